#include "EnrutadorAtajos.h"

#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QWidget>

EnrutadorAtajos::EnrutadorAtajos(QWidget *ventana, QList<QKeyCombination> teclas, Eleccion eleccion)
    : QObject(ventana), m_ventana(ventana), m_teclas(std::move(teclas)), m_eleccion(std::move(eleccion))
{
}

bool EnrutadorAtajos::EsDeLaVentana(QObject *objeto) const
{
    // Un panel flotante es otra ventana, pero sigue siendo parte de la principal; un diálogo no.
    for (auto *w = qobject_cast<QWidget *>(objeto); w; w = w->parentWidget()) {
        if (w == m_ventana)
            return true;
        if (w->isWindow() && !qobject_cast<QDockWidget *>(w))
            return false;
    }
    return false;
}

bool EnrutadorAtajos::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const QKeyCombination combinacion = tecla->keyCombination();
    if (!Atiende(combinacion) || !objeto->isWidgetType() || !EsDeLaVentana(objeto))
        return false;
    if (tipo == QEvent::ShortcutOverride) {
        // Aceptarla aquí aparta la tecla de los atajos de Qt y del control: llega como pulsación.
        tecla->accept();
        return true;
    }
    if (QAction *accion = Elige(combinacion, static_cast<QWidget *>(objeto)); accion && accion->isEnabled())
        accion->trigger();
    return true;
}
