/*
 * Implements the shared base of the info windows: a fixed-size dialog with a pixel-sized font, and
 * a key hook `FormKeyDown` that sees key presses both on the dialog and, through an event filter,
 * on its child controls.
 */
#include "FormaInformacion.h"

#include <QKeyEvent>

FormaInformacion::FormaInformacion(const QString &nombre, const QString &titulo, const QString &familia, QSize tamano,
                                   Qt::WindowFlags banderas, QWidget *parent)
    : QDialog(parent, banderas | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setFont(Letra(familia, 11));
    setFixedSize(tamano);
}

QFont FormaInformacion::Letra(const QString &familia, int pixeles, bool negrita)
{
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

void FormaInformacion::PrevisualizaTeclas()
{
    // Only controls that exist at call time get the filter; children created later are not
    // watched.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

bool FormaInformacion::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true swallows the key, so the focused control never receives it.
    if (evento->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void FormaInformacion::keyPressEvent(QKeyEvent *evento)
{
    // Unconsumed keys get `QDialog`'s default handling.
    if (!FormKeyDown(evento))
        QDialog::keyPressEvent(evento);
}
