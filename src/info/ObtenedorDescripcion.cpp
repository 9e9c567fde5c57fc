/*
 * Keeps one process-wide factory in a function-local static: Usa replaces it, and Nuevo calls it,
 * or returns nullptr if none is set.
 */
#include "ObtenedorDescripcion.h"

namespace {

ObtenedorDescripcion::Fabrica &Instalada()
{
    static ObtenedorDescripcion::Fabrica fabrica;
    return fabrica;
}

} // namespace

void ObtenedorDescripcion::Usa(Fabrica fabrica)
{
    Instalada() = std::move(fabrica);
}

std::unique_ptr<ObtenedorDescripcion> ObtenedorDescripcion::Nuevo()
{
    return Instalada() ? Instalada()() : nullptr;
}
