#pragma once

#include <QDockWidget>

class EstadoLectura;
class QListWidget;
class Separadores;
class QPushButton;

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesUtilidades
{
    QPushButton *BuscarLink = nullptr;
    QPushButton *AsignaSeparadorLink = nullptr;
    QPushButton *GuardarSeparadorLink = nullptr;
    QPushButton *AbrirLink = nullptr;
    QListWidget *SeparadoresLB = nullptr;
};

// El panel "Utilidades": el enlace a las opciones, los de los separadores y su lista. Es dueño de la tabla de
// separadores: la lista la muestra y elegir una línea va a su cita.
class PanelUtilidades : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelUtilidades)

public:
    explicit PanelUtilidades(EstadoLectura &estado, QWidget *parent = nullptr);

    const ControlesUtilidades &Controles() const { return m_c; }
    const Separadores &Tabla() const { return *m_tabla; }

    // Las órdenes de los separadores, también para las acciones de la ventana.
    void AsignaSeparador();
    void SeleccionaSeparador();
    void GuardaSeparadores();
    void AbreSeparadores();
    // Va a la entrada `indice` + 1 sin dejar historia.
    void IrASeparador(int indice);

private:
    void MuestraLista();
    void LineaElegida(int fila, bool porClic);
    // Los diálogos se centran en la ventana principal, aunque el panel flote.
    QWidget *Dueno() const;
    void Informa(bool hecho, const QString &mensaje);

    EstadoLectura &m_estado;
    Separadores *m_tabla = nullptr;
    ControlesUtilidades m_c;
};
