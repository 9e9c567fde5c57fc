#pragma once

#include <QObject>
#include <QString>

class EstadoLectura;
class ListaVoces;
class MotorVoz;
class QAction;
class QWidget;
class VisorHtml;

struct ControlesVoz
{
    QAction *HerramientasTextoVoz = nullptr;
    QAction *HerramientasPausa = nullptr;
    QAction *HerramientasDetener = nullptr;
    // El texto principal: su selección es lo que se lee.
    VisorHtml *Visor = nullptr;
    // Sobre ella salen las cajas de error del motor.
    QWidget *Ventana = nullptr;
};

// Leer en voz alta: "Texto a voz", "Pausar voz" y "Detener voz" sobre el motor de la ventana.
// La pausa la recuerda `VozEnPausa`, no el motor: "Detener voz" en pausa deja la pausa puesta.
class LecturaEnVoz final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LecturaEnVoz)

public:
    LecturaEnVoz(const ControlesVoz &controles, MotorVoz &motor, EstadoLectura &estado, QObject *parent = nullptr);

    // La selección de `Visor` sin cifras ni corchetes; sin selección, el versículo actual tal como está guardado
    // (vacío si la versión no lo tiene).
    QString TextoADecir() const;
    bool EnPausa() const { return VozEnPausa; }
    // Sin ninguna voz instalada no hay nada que decir: las tres órdenes quedan deshabilitadas.
    void PonVoces(const ListaVoces &voces);

    void HerramientasTextoVozExecute();
    void HerramientasPausaExecute();
    void HerramientasDetenerExecute();

private:
    ControlesVoz m_c;
    MotorVoz &SpVoz;
    EstadoLectura &m_estado;
    bool VozEnPausa = false;
};
