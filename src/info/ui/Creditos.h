#pragma once

#include "FormaInformacion.h"

class PanelCreditos;
class QLabel;
class QSlider;

// Los créditos que suben solos, con una barra para su velocidad. Un clic, Intro o Escape (con cualquier tecla de
// control) los cierran.
class TCreditosForm : public FormaInformacion
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCreditosForm)

public:
    static inline const QString Titulo = QStringLiteral("Créditos");
    static constexpr int PosicionInicial = 5;

    explicit TCreditosForm(QWidget *parent);

protected:
    bool FormKeyDown(QKeyEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    void FormCreate();
    void VelocidadTrackChange();
    void FormClick();

    PanelCreditos *ScrollCredits = nullptr;
    QSlider *VelocidadTrack = nullptr;
    QLabel *MaxLbl = nullptr;
    QLabel *MinLbl = nullptr;
};
