#pragma once

#include <QEvent>
#include <QKeyEvent>

// Intro o la Intro del teclado numérico, sin Mayúsculas, Control ni Alt: la tecla que confirma un campo.
inline bool EsIntroSola(const QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto *tecla = static_cast<const QKeyEvent *>(evento);
    const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    return intro && !(tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}
