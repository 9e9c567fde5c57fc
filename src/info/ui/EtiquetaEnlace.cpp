/*
 * Implements a label that acts as a link. A left-button release inside the label, or Space with
 * the focus on it, emits `Pulsada`. Hover enter and leave events update `m_encima`, and `Pinta`
 * derives the colour and underline from that flag together with the optional hover colour.
 */
#include "EtiquetaEnlace.h"

#include <QKeyEvent>
#include <QMouseEvent>

EtiquetaEnlace::EtiquetaEnlace(const QString &texto, const QFont &letra, const QColor &color, QWidget *parent)
    : QLabel(texto, parent)
    , m_letra(letra)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: the label can be reached from the keyboard, but a click does not take the
    // focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(texto);
    Pinta();
}

void EtiquetaEnlace::PonColorEncima(const QColor &color)
{
    m_colorEncima = color;
    Pinta();
}

void EtiquetaEnlace::mouseReleaseEvent(QMouseEvent *evento)
{
    // The release must land inside the label, so pressing and then dragging off cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) {
        evento->accept();
        Q_EMIT Pulsada();
        return;
    }
    QLabel::mouseReleaseEvent(evento);
}

void EtiquetaEnlace::keyPressEvent(QKeyEvent *evento)
{
    // Only plain Space activates the label; Shift+Space and similar combinations go to `QLabel`.
    if (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        Q_EMIT Pulsada();
        return;
    }
    QLabel::keyPressEvent(evento);
}

void EtiquetaEnlace::enterEvent(QEnterEvent *evento)
{
    m_encima = true;
    Pinta();
    QLabel::enterEvent(evento);
}

void EtiquetaEnlace::leaveEvent(QEvent *evento)
{
    m_encima = false;
    Pinta();
    QLabel::leaveEvent(evento);
}

void EtiquetaEnlace::Pinta()
{
    // Con color de paso, el subrayado es solo de paso; sin él, el rótulo va siempre subrayado.
    const bool resaltada = m_encima && m_colorEncima;
    // The palette is copied and only `WindowText` is changed, so every other colour role is kept.
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, resaltada ? *m_colorEncima : m_color);
    setPalette(paleta);
    QFont f = m_letra;
    // With a hover colour set, the label is underlined only while the pointer is over it.
    f.setUnderline(!m_colorEncima || resaltada);
    setFont(f);
}
