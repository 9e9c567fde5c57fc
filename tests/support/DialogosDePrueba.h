#pragma once

#include "Dialogos.h"

#include <memory>

// Las ventanas de prueba nunca abren una caja de verdad: las respuestas salen de una cola.
inline DialogosPrueba *InstalaDialogosPrueba()
{
    auto dialogos = std::make_unique<DialogosPrueba>();
    DialogosPrueba *puntero = dialogos.get();
    Dialogos::Usa(std::move(dialogos));
    return puntero;
}
