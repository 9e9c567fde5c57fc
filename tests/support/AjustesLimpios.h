#pragma once

#include "AlmacenAjustes.h"

#include <QTemporaryDir>

// Cada prueba que muestra la ventana principal lee y guarda sus ajustes en una carpeta propia y vacía:
// lo que guarda una prueba al cerrar no se cuela en la siguiente.
inline void AjustesLimpios(const QTemporaryDir &base)
{
    static int numero = 0;
    AlmacenAjustes::EstableceCarpeta(base.filePath(QStringLiteral("ajustes-%1").arg(++numero)));
}
