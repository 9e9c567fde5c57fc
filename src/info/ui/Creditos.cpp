/*
 * Builds the credits window: a scrolling credits panel, a vertical speed slider with "Max"/"Min"
 * labels, and keys and clicks that close the window. The slider value passes through
 * `IntervaloCreditos` to become the panel's timer interval. A click on the panel reaches
 * `FormClick` through `Pulsado`, and a click elsewhere reaches it through `mouseReleaseEvent`.
 */
#include "Creditos.h"

#include "MarcasCreditos.h"
#include "PanelCreditos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

TCreditosForm::TCreditosForm(QWidget *parent)
    : FormaInformacion(QStringLiteral("TCreditosForm"), Titulo, QStringLiteral("MS Sans Serif"), QSize(460, 301),
                       Qt::Tool, parent)
{

    ScrollCredits = new PanelCreditos(LineasCreditos(), this);
    ScrollCredits->setObjectName(QStringLiteral("ScrollCredits"));
    ScrollCredits->setGeometry(9, 10, 396, 278);
    // A click on the scrolling panel closes the window just like a click on the form.
    connect(ScrollCredits, &PanelCreditos::Pulsado, this, &TCreditosForm::FormClick);

    MaxLbl = new QLabel(QStringLiteral("Max:"), this);
    MaxLbl->setObjectName(QStringLiteral("MaxLbl"));
    MaxLbl->setGeometry(413, 58, 40, 16);

    // Arriba el 0, lo más rápido, como dice "Max:".
    VelocidadTrack = new QSlider(Qt::Vertical, this);
    VelocidadTrack->setObjectName(QStringLiteral("VelocidadTrack"));
    VelocidadTrack->setGeometry(413, 77, 32, 150);
    VelocidadTrack->setRange(0, 10);
    // With a page step of 1, clicking the track moves one notch.
    VelocidadTrack->setPageStep(1);
    VelocidadTrack->setInvertedAppearance(true);
    // Inverting the controls as well as the appearance keeps the arrow keys moving the same way
    // the handle looks.
    VelocidadTrack->setInvertedControls(true);
    VelocidadTrack->setTickPosition(QSlider::TicksRight);
    // The value is set before `valueChanged` is connected, so no signal fires here. That is why
    // `FormCreate` applies the speed explicitly.
    VelocidadTrack->setValue(PosicionInicial);
    VelocidadTrack->setAccessibleName(QStringLiteral("Velocidad"));
    connect(VelocidadTrack, &QSlider::valueChanged, this, &TCreditosForm::VelocidadTrackChange);

    MinLbl = new QLabel(QStringLiteral("Min"), this);
    MinLbl->setObjectName(QStringLiteral("MinLbl"));
    MinLbl->setGeometry(413, 230, 40, 16);

    FormCreate();
    // Called last, so the panel and the slider already exist and get the key filter.
    PrevisualizaTeclas();
}

void TCreditosForm::FormCreate()
{
    VelocidadTrackChange();
}

void TCreditosForm::VelocidadTrackChange()
{
    // The slider's 0–10 position becomes a milliseconds-per-pixel value. If the mapping yields 0,
    // the panel stops scrolling.
    ScrollCredits->PonIntervalo(IntervaloCreditos(VelocidadTrack->value()));
}

void TCreditosForm::FormClick()
{
    reject();
}

// Unlike the license window, these keys close the window whatever modifiers are held.
bool TCreditosForm::FormKeyDown(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        evento->accept();
        reject();
        return true;
    default: return false;
    }
}

void TCreditosForm::mouseReleaseEvent(QMouseEvent *evento)
{
    // Only a left-button release closes the window; other buttons go to the default handling.
    if (evento->button() == Qt::LeftButton) {
        FormClick();
        return;
    }
    FormaInformacion::mouseReleaseEvent(evento);
}
