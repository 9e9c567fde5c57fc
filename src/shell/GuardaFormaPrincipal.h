#pragma once

#include "AjustesPrincipal.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSet>

#include <functional>
#include <optional>

class AlmacenVentana;
class QDockWidget;
class TOrvelaForm;
class VistaPrincipal;

// Los ajustes de la ventana principal: su componente de almacén `GuardaForma` con las 28 propiedades y los
// cinco valores de "Principal", y el manejador que arranca la ventana tras restaurarlos.
class GuardaFormaPrincipal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardaFormaPrincipal)

public:
    GuardaFormaPrincipal(TOrvelaForm &ventana, VistaPrincipal &vista);

    AlmacenVentana &GuardaForma() const { return *m_guardaForma; }
    QString LeeValor(const QString &nombre) const;
    void PonValor(const QString &nombre, const QString &valor);

    void GuardaFormaRestorePlacement();
    // Con la primera página a la vista, el motor arrancado y las demás versiones cargadas: la cita del día (si
    // toca y la ventana no se está cerrando) y, cuando se cierra, la voz guardada.
    void TerminaArranque();
    // Tras aceptar el cierre; y desde el destructor de la ventana si no llegó a cerrarse.
    void Guarda();
    void GuardaSiFalta();

    // El valor que tiene ahora la propiedad guardada `nombre`.
    AjustesPrincipal::ValorDiseno Valor(const QString &nombre) const;

    // El diálogo de la cita del día; sin él el paso no hace nada.
    std::function<void()> MuestraCitaDia;

private:
    struct Enlace
    {
        std::function<AjustesPrincipal::ValorDiseno()> lee;
        std::function<void(const AjustesPrincipal::ValorDiseno &)> pone;
    };
    Enlace EnlaceDe(const QString &nombre);
    static Enlace Desconocido(const QString &nombre, const AjustesPrincipal::ValorDiseno &diseno);
    void Registra();
    void PonVoz();

    TOrvelaForm &f;
    VistaPrincipal &m_vista;
    AlmacenVentana *m_guardaForma = nullptr;
    QHash<QString, Enlace> m_enlaces;
    // Hasta terminar de restaurar, las medidas de los paneles aún no existen: valen las de diseño.
    bool m_restaurando = true;
    // La medida restaurada (o la de diseño) de cada panel, y los paneles que llegaron a mostrarse.
    QHash<QString, qint32> m_medidas;
    QSet<const QDockWidget *> m_mostrados;
    std::optional<std::pair<QRect, Qt::WindowStates>> m_lugarAlCerrar;
};
