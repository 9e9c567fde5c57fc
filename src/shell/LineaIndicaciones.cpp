/*
 * Shows a help text in a status label while a registered control has focus and resets the label to
 * the indent when focus leaves, by filtering each registered control's focus events.
 */
#include "LineaIndicaciones.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

LineaIndicaciones::LineaIndicaciones(QLabel *linea, QObject *parent)
    : QObject(parent)
    , m_linea(linea)
{
}

void LineaIndicaciones::Registra(QWidget *control, const QString &indicacion)
{
    m_indicaciones.insert(control, indicacion);
    if (!indicacion.isEmpty()) {
        control->setToolTip(indicacion);
        // Lo que dice la línea de indicaciones lo lee también un lector de pantalla.
        if (control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(indicacion);
    }
    control->installEventFilter(this);
    // Drops the entry when the control is destroyed, so the hash never keeps a dangling key.
    connect(control, &QObject::destroyed, this, [this](QObject *o) { m_indicaciones.remove(o); });
}

void LineaIndicaciones::Entrar(QWidget *control)
{
    if (m_linea)
        m_linea->setText(Sangria + m_indicaciones.value(control));
}

void LineaIndicaciones::Salir(QWidget *)
{
    if (m_linea)
        m_linea->setText(Sangria);
}

bool LineaIndicaciones::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        Entrar(static_cast<QWidget *>(objeto));
    else if (evento->type() == QEvent::FocusOut)
        Salir(static_cast<QWidget *>(objeto));
    // Returning false lets every event go on to the control.
    return false;
}
