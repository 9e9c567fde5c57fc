#pragma once

#include "TablaVersos.h"

// Las tres ubicaciones de la ventana principal sobre la tabla de la versión actual.
bool UbicaVersiculo(TablaVersos &tabla, const VerseRef &cita);
// Versículo 1 del capítulo (el número 1, no el menor que tenga el capítulo).
bool UbicaInicioCapitulo(TablaVersos &tabla, const VerseRef &cita);
// Primera fila después del capítulo de `cita`; el resultado es el de su Locate inicial.
bool UbicaCapituloSiguiente(TablaVersos &tabla, const VerseRef &cita);
