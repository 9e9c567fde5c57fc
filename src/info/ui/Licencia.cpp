/*
 * Implements the license window: a read-only rich-text box filled from the license text in the
 * program folder, and a Close button. Enter and Escape without Shift, Ctrl or Alt reject the
 * dialog. The window is centred on the screen the first time it is shown.
 */
#include "Licencia.h"

#include "AlmacenVentana.h"
#include "Dialogos.h"
#include "LectorRtf.h"
#include "TextoLicencia.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

TLicenciaForm::TLicenciaForm(const QString &dirPrograma, QWidget *parent)
    : FormaInformacion(QStringLiteral("TLicenciaForm"), Titulo, QStringLiteral("Tahoma"), QSize(543, 374), Qt::Tool,
                       parent)
    , m_dirPrograma(dirPrograma)
{

    LicenciaRE = new QTextEdit(this);
    LicenciaRE->setObjectName(QStringLiteral("LicenciaRE"));
    LicenciaRE->setGeometry(17, 17, 508, 321);
    LicenciaRE->setReadOnly(true);
    LicenciaRE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LicenciaRE->setAccessibleName(Titulo);

    CerrarBtn = new QPushButton(QStringLiteral("Cerrar"), this);
    CerrarBtn->setObjectName(QStringLiteral("CerrarBtn"));
    CerrarBtn->setGeometry(234, 344, 75, 25);
    // Not auto-default, so Enter is not taken by this button. It is handled by `FormKeyDown`
    // instead, which keeps its modifier rule.
    CerrarBtn->setAutoDefault(false);
    connect(CerrarBtn, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
    PrevisualizaTeclas();
}

void TLicenciaForm::FormCreate()
{
    const TextoLicencia texto = LeeLicencia(m_dirPrograma);
    // On a read error, a message is shown over the parent window and the text box is left empty.
    // The window still opens.
    if (!texto.error.isEmpty()) {
        Dialogos::Actual().Error(parentWidget(), texto.Mensaje());
        return;
    }
    // The raw file data is parsed as rich text straight into the edit box's document.
    CargaTextoEnriquecido(texto.datos, LicenciaRE->document());
}

bool TLicenciaForm::FormKeyDown(QKeyEvent *evento)
{
    const int tecla = evento->key();
    // Any other key is left to the control that has the focus.
    if (tecla != Qt::Key_Escape && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    // Con Mayúsculas, Control o Alt la tecla sigue su camino (Ctrl+Intro no cierra).
    if (evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    reject();
    return true;
}

void TLicenciaForm::showEvent(QShowEvent *evento)
{
    FormaInformacion::showEvent(evento);
    // En el centro de la pantalla, no de la ventana que la abre.
    if (!m_centrada) {
        m_centrada = true;
        CentraEnPantalla(*this, parentWidget() ? parentWidget()->screen() : screen());
    }
}
