#pragma once

#include "EscritorRtf.h"
#include "EstilosTexto.h"
#include "Pasaje.h"
#include "VerseRef.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QWidget;
class TablaVersos;
struct TBiblia3;
class VisorHtml;

// Los controles de la ventana principal que usan las páginas y los campos de la cita; los crea la ventana.
struct ControlesLectura
{
    VisorHtml *Visor = nullptr;
    VisorHtml *Visor2 = nullptr;
    QWidget *Fondo = nullptr;
    QWidget *LibroFondo = nullptr;
    QLabel *LibroLbl = nullptr;
    QWidget *BibliaPanel = nullptr; // su título es el de la versión
    QLabel *Estado0 = nullptr;
    QLabel *Estado1 = nullptr;
    QTabBar *TextosTC = nullptr;
    QComboBox *LibroCB = nullptr;
    QLineEdit *CapituloEdit = nullptr;
    QLineEdit *VersoEdit = nullptr;
    QAbstractButton *IrHacia = nullptr;
    QAction *VerLibAnt = nullptr;
    QAction *VerCapAnt = nullptr;
    QAction *VerVerAnt = nullptr;
    QAction *VerVerSig = nullptr;
    QAction *VerCapSig = nullptr;
    QAction *VerLibSig = nullptr;
    QAction *VerTextoDoble = nullptr;
    // Los campos que toman `ColorFondoCam`, en su orden.
    QList<QWidget *> CamposFondo;
};

// El estado de la ventana que leen y escriben, y lo que piden a los demás subsistemas.
struct EnlaceLectura
{
    VerseRef *CitaActual = nullptr;
    bool *Restaurando = nullptr;
    bool *CursorListo = nullptr;
    bool *Cargando = nullptr;
    TablaVersos **TablaActual = nullptr;
    int *BibliaActual = nullptr;
    std::vector<std::unique_ptr<TBiblia3>> *Biblias = nullptr;
    std::function<void()> GuardaAtras;
    std::function<void()> SincronizaArbol;
    std::function<void()> SincronizaExplorador;
    std::function<void(int)> GuardaTabIndex;
    // Mensaje llano y mensaje con el icono de error, un solo botón.
    std::function<void(const QString &)> Mensaje;
    std::function<void(const QString &)> Error;
};

// La página del capítulo, la de comparación y la navegación por pasajes sobre los controles de la ventana.
class LecturaVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LecturaVentana)

public:
    LecturaVentana(const ControlesLectura &controles, EnlaceLectura enlace, QObject *parent = nullptr);

    EstilosTexto Estilos;
    // La copia RTF de la última página, la que se imprime.
    EscritorRtf Rich;

    bool MuestraCapitulo();
    bool MuestraCompara();
    bool MuestraCita();
    void ActualizaCita();
    void AplicaEstilos();
    bool EsPestanaCompara() const;

    void IrHaciaBtnClick();
    void VerLibAntExecute() { Paso(Pasaje::Paso::LibroAnterior); }
    void VerCapAntExecute() { Paso(Pasaje::Paso::CapituloAnterior); }
    void VerVerAntExecute() { Paso(Pasaje::Paso::VersoAnterior); }
    void VerVerSigExecute() { Paso(Pasaje::Paso::VersoSiguiente); }
    void VerCapSigExecute() { Paso(Pasaje::Paso::CapituloSiguiente); }
    void VerLibSigExecute() { Paso(Pasaje::Paso::LibroSiguiente); }
    void TextosTCChange(int indice);
    void VerTextoDobleExecute();

    static inline const QString MensajeActualizacion =
        QStringLiteral("Hubo un error en la actualización de la cita bíblica");
    static inline const QString Todas = QStringLiteral("Todas");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Paso(Pasaje::Paso paso);
    void Sincroniza();

    ControlesLectura m_c;
    EnlaceLectura m_e;
};
