#pragma once

#include <QDockWidget>

class AlmacenSeparadores;
class EstadoLectura;
class QAction;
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
    // Las órdenes de la lista (menú contextual y teclas, con el foco en ella).
    QAction *CambiarNombreSeparador = nullptr; // F2
    QAction *QuitarSeparador = nullptr;        // Supr
    QAction *SubirSeparador = nullptr;         // Ctrl+Arriba
    QAction *BajarSeparador = nullptr;         // Ctrl+Abajo
};

// El panel "Utilidades": el enlace a las opciones, los de los separadores y su lista. Es dueño de la tabla de
// separadores, que se guarda sola en la carpeta de datos del usuario: la lista la muestra, elegir una línea va a
// su cita, y en ella se cambia el nombre, se quita o se cambia de lugar un separador (también arrastrándolo).
class PanelUtilidades : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelUtilidades)

public:
    explicit PanelUtilidades(EstadoLectura &estado, QWidget *parent = nullptr);

    const ControlesUtilidades &Controles() const { return m_c; }
    const Separadores &Tabla() const { return *m_tabla; }
    const AlmacenSeparadores &Almacen() const { return *m_almacen; }

    // Pone en la lista los separadores guardados; el mensaje, si lo hay, es para mostrarlo cuando se pueda.
    QString CargaGuardados();

    // Las órdenes de los separadores, también para las acciones de la ventana.
    void AsignaSeparador();
    void SeleccionaSeparador();
    void GuardaSeparadores();
    void AbreSeparadores();
    // Va a la entrada `indice` + 1 sin dejar historia.
    void IrASeparador(int indice);
    // Las órdenes de la lista sobre la línea actual.
    void CambiaNombreSeparador();
    void QuitaSeparador();
    void MueveSeparador(int paso);

private:
    void MuestraLista();
    void LineaElegida(int fila, bool porClic);
    void NombreEditado(int fila);
    void Arrastrado(int desde, int hasta);
    void ActualizaOrdenes();
    // La línea actual sin elegirla: no lleva a su cita.
    void PonActual(int fila);
    // Los diálogos se centran en la ventana principal, aunque el panel flote.
    QWidget *Dueno() const;
    void Informa(bool hecho, const QString &mensaje);

    EstadoLectura &m_estado;
    Separadores *m_tabla = nullptr;
    AlmacenSeparadores *m_almacen = nullptr;
    ControlesUtilidades m_c;
};
