/*
 * Builds the "Acerca" dialog. A 430×437 picture fills the window, and the link labels and version
 * text sit over it at fixed pixel positions. The "Licencia" and "Créditos" links open those
 * dialogs through Dialogos, and the site link opens the browser. A left click on the picture or a
 * plain Escape closes the dialog with reject.
 */
#include "Acerca.h"

#include "ArteInformacion.h"
#include "Creditos.h"
#include "Dialogos.h"
#include "EtiquetaEnlace.h"
#include "Licencia.h"
#include "VersionPrograma.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace {

const QColor Amarillo(Qt::yellow);

} // namespace

TAcercaForm::TAcercaForm(const QString &dirPrograma, QWidget *parent)
    : FormaInformacion(QStringLiteral("TAcercaForm"), Titulo, QStringLiteral("Tahoma"), QSize(430, 437), Qt::Dialog,
                       parent)
    , m_dirPrograma(dirPrograma)
{
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setAutoFillBackground(true);

    // Image1 is created first, so the labels created later are stacked above it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 430, 437);
    Image1->setPixmap(QPixmap::fromImage(ArteAcerca(QSize(430, 437))));

    const QFont pequena = Letra(QStringLiteral("Tahoma"), 11);
    LicenciaLbl = new EtiquetaEnlace(QStringLiteral("Licencia"), pequena, Amarillo, this);
    LicenciaLbl->setObjectName(QStringLiteral("LicenciaLbl"));
    // Each label keeps its top-left position, and adjustSize fits its width to the text.
    LicenciaLbl->move(112, 168);
    LicenciaLbl->adjustSize();
    connect(LicenciaLbl, &EtiquetaEnlace::Pulsada, this, &TAcercaForm::LicenciaLblClick);

    CreditosLbl = new EtiquetaEnlace(QStringLiteral("Créditos"), pequena, Amarillo, this);
    CreditosLbl->setObjectName(QStringLiteral("CreditosLbl"));
    CreditosLbl->move(166, 200);
    CreditosLbl->adjustSize();
    connect(CreditosLbl, &EtiquetaEnlace::Pulsada, this, &TAcercaForm::CreditosLblClick);

    VersionLabel = new QLabel(TextoVersion, this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    const QFont grande = Letra(QStringLiteral("Arial"), 16, true);
    VersionLabel->setFont(grande);
    QPalette amarillo = VersionLabel->palette();
    amarillo.setColor(QPalette::WindowText, Amarillo);
    VersionLabel->setPalette(amarillo);
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Alineado a la derecha: el borde derecho del texto de diseño queda fijo y la versión crece hacia la izquierda.
    const QFontMetrics medidas(grande);
    // With AlignRight the label spans from x = 0 to derecha, so the text always ends where the
    // design text alone would end. If TextoVersion measures 96 px, the right edge is 400 and the
    // appended version extends leftward.
    const int derecha = 304 + medidas.horizontalAdvance(TextoVersion);
    VersionLabel->setGeometry(0, 128, derecha, medidas.height());
    // The label covers the picture from the left edge, so it lets clicks pass to Image1
    // underneath.
    VersionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QUrl sitio(Programa::Sitio());
    SitioHLbl = new EtiquetaEnlace(sitio.host(), Letra(QStringLiteral("Tahoma"), 12), Qt::white, this);
    SitioHLbl->setObjectName(QStringLiteral("SitioHLbl"));
    SitioHLbl->PonColorEncima(Qt::red);
    SitioHLbl->setToolTip(sitio.toDisplayString());
    SitioHLbl->move(286, 275);
    SitioHLbl->adjustSize();
    connect(SitioHLbl, &EtiquetaEnlace::Pulsada, this, &TAcercaForm::SitioHLblClick);

    // FormCreate writes the full version text only after the geometry has been fixed from the text
    // without it.
    FormCreate();
    PrevisualizaTeclas();
}

void TAcercaForm::FormCreate()
{
    VersionLabel->setText(TextoVersion + Programa::Version());
}

void TAcercaForm::CreditosLblClick()
{
    // The dialog lives only for the duration of this call.
    TCreditosForm creditos(this);
    Dialogos::Actual().Ejecuta(creditos);
}

void TAcercaForm::LicenciaLblClick()
{
    TLicenciaForm licencia(m_dirPrograma, this);
    Dialogos::Actual().Ejecuta(licencia);
}

void TAcercaForm::SitioHLblClick()
{
    QDesktopServices::openUrl(QUrl(Programa::Sitio()));
}

void TAcercaForm::Image1Click()
{
    reject();
}

bool TAcercaForm::FormKeyDown(QKeyEvent *evento)
{
    // Other keys return false and are left to other handlers.
    if (evento->key() != Qt::Key_Escape)
        return false;
    // Escape con Mayúsculas, Control o Alt no cierra.
    if (evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return true;
    reject();
    return true;
}

bool TAcercaForm::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a left-button release on the picture closes the dialog, and that event is consumed;
    // everything else goes on to FormaInformacion.
    if (objeto == Image1 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return FormaInformacion::eventFilter(objeto, evento);
}
