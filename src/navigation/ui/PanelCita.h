#pragma once

#include <QDockWidget>

class EstadoLectura;
class FlechasNumero;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesCita
{
    QComboBox *LibroCB = nullptr;
    QLineEdit *CapituloEdit = nullptr;
    FlechasNumero *UpDown1 = nullptr;
    QLineEdit *VersoEdit = nullptr;
    FlechasNumero *UpDown2 = nullptr;
    QPushButton *IrHacia = nullptr;
    QLineEdit *CitaEdit = nullptr;
    QToolButton *IrCitaBtn = nullptr;
};

// El panel "Cita": libro, capítulo y versículo con "Ir hacia", y la cita corta. Lleva al pasaje escrito con la
// operación de navegación del estado de lectura y muestra en sus campos el pasaje al que se llegó.
class PanelCita : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelCita)

public:
    explicit PanelCita(EstadoLectura &estado, QWidget *parent = nullptr);

    const ControlesCita &Controles() const { return m_c; }

    // Va al pasaje de los campos (el botón "Ir hacia" e Intro en cualquiera de ellos).
    void IrHaciaBtnClick();
    // Va a la cita corta escrita.
    void IrCitaBtnClick();
    // Copia la posición actual en los campos.
    void ActualizaCita();

    static inline const QString MensajeActualizacion =
        QStringLiteral("Hubo un error en la actualización de la cita bíblica");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CreaControles();

    EstadoLectura &m_estado;
    ControlesCita m_c;
};
