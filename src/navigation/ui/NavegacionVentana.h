#pragma once

#include "VerseRef.h"

#include <QObject>
#include <QPoint>


class EstadoLectura;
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
    // El dueño de los mensajes.
    QWidget *Ventana = nullptr;
};

// La historia, la cita corta, el árbol de libros y el explorador, sobre los controles de la ventana.
class NavegacionVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavegacionVentana)

public:
    NavegacionVentana(const ControlesNavegacion &controles, EstadoLectura &estado, QObject *parent = nullptr);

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
    void LlenaLibros();
    // El libro de una fila de la lista de libros (lo guarda la fila, no su texto).
    int LibroDeFila(int fila) const;
    void ArbolPulsado(QTreeWidgetItem *item);
    // Un nodo de libro cede su lugar a su capítulo 1; luego `IrArbol`.
    void EligeNodoArbol();
    bool SobreTextoDeNodo(const QPoint &punto) const;

    ControlesNavegacion m_c;
    EstadoLectura &m_estado;
    // Si la última pulsación del ratón en el árbol cumple la regla para navegar.
    bool m_pulsacionValida = false;
    // La lista de capítulos tomó el foco sin fila actual.
    bool m_focoSinFila = false;
};
