#pragma once

#include "EscritorRtf.h"
#include "EstilosTexto.h"
#include "Pasaje.h"
#include "VerseRef.h"

#include <QList>
#include <QObject>
#include <QString>


class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QWidget;
class EstadoLectura;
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
    // El dueño de los mensajes.
    QWidget *Ventana = nullptr;
};

// La página del capítulo, la de comparación y la navegación por pasajes sobre los controles de la ventana.
class LecturaVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LecturaVentana)

public:
    LecturaVentana(const ControlesLectura &controles, EstadoLectura &estado, QObject *parent = nullptr);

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
    void TextosTCChange(int indice);
    void VerTextoDobleExecute();
    // Última pestaña elegida, la de comparación incluida, para los ajustes.
    int TabIndex() const { return m_tabIndex; }

    static inline const QString MensajeActualizacion =
        QStringLiteral("Hubo un error en la actualización de la cita bíblica");
    static inline const QString Todas = QStringLiteral("Todas");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Mensaje(const QString &texto) const;
    void Error(const QString &texto) const;

    ControlesLectura m_c;
    EstadoLectura &m_estado;
    int m_tabIndex = 0;
};
