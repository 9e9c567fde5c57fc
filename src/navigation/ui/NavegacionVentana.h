#pragma once

#include "Historia.h"
#include "VerseRef.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Los controles de la ventana principal que usa la navegación; los crea la ventana.
struct ControlesNavegacion
{
    QLineEdit *CitaEdit = nullptr;
    QAbstractButton *IrCitaBtn = nullptr;
    QTreeWidget *ArbolTV = nullptr;
    QListWidget *LibrosLB = nullptr;
    QListWidget *CapitulosLB = nullptr;
    QAbstractButton *ENormalBtn = nullptr;
    QAbstractButton *EAlfabeticoBtn = nullptr;
    QAction *VerAtras = nullptr;
    QAction *VerAdelante = nullptr;
};

// Lo que la navegación pide a la ventana principal: su posición, la bandera de restauración,
// la página y los campos de la cita, y los mensajes.
struct EnlaceVentana
{
    VerseRef *CitaActual = nullptr;
    bool *Restaurando = nullptr;
    std::function<bool()> MuestraCita;
    std::function<void()> ActualizaCita;
    // Mensaje llano con un solo botón.
    std::function<void(const QString &)> Mensaje;
};

// La historia, la cita corta, el árbol de libros y el explorador, sobre los controles de la ventana.
class NavegacionVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavegacionVentana)

public:
    NavegacionVentana(const ControlesNavegacion &controles, EnlaceVentana enlace, QObject *parent = nullptr);

    ::Historia &Historia() { return m_historia; }
    // Para quien arma las páginas después de crear la navegación.
    void PonPaginas(std::function<bool()> muestraCita, std::function<void()> actualizaCita);

    void GuardaAtras();
    void GuardaAdelante();
    void VerAtrasExecute();
    void VerAdelanteExecute();

    void IrCitaBtnClick();

    void LlenaArbol();
    void SincronizaArbol();
    void SincronizaExplorador();
    void IrArbol();
    void LibrosLBClick();
    void CapitulosLBClick();
    void ENormalBtnClick();
    void EAlfabeticoBtnClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Conecta();
    // Sin páginas puestas no hay página construida: nada se sincroniza.
    bool MuestraCita();
    void ActualizaCita();
    void VuelveA(const std::optional<VerseRef> &cita);
    // Tras una página construida por la historia o la cita corta.
    void ActualizaTodo();
    bool HonraRestaurando();
    void LlenaLibros();
    void ArbolPulsado(QTreeWidgetItem *item);
    // Un nodo de libro cede su lugar a su capítulo 1; luego `IrArbol`.
    void EligeNodoArbol();
    bool SobreTextoDeNodo(const QPoint &punto) const;

    ControlesNavegacion m_c;
    EnlaceVentana m_enlace;
    ::Historia m_historia;
    // Si la última pulsación del ratón en el árbol cumple la regla para navegar.
    bool m_pulsacionValida = false;
};
