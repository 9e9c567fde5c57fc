/*
 * Picks a line index from a clock-seeded generator, or from a given source when there is one,
 * never choosing the last line.
 */
#include "SorteoCitas.h"

#include <QtGlobal>

#include <chrono>

namespace {

QRandomGenerator SembradoConElReloj()
{
    const auto ahora = std::chrono::system_clock::now().time_since_epoch().count();
    // The 64-bit tick count split into two 32-bit seed words.
    const quint32 semilla[] = {quint32(quint64(ahora)), quint32(quint64(ahora) >> 32)};
    return QRandomGenerator(semilla, 2);
}

} // namespace

SorteoCitas::SorteoCitas(Fuente fuente)
    : m_fuente(std::move(fuente))
    , m_generador(SembradoConElReloj())
{
}

std::optional<int> SorteoCitas::Elige(int lineas)
{
    if (lineas <= 0)
        return std::nullopt;
    if (lineas == 1)
        return 0;
    const int tope = lineas - 1;
    // With 5 lines, tope is 4 and bounded(4) gives 0 to 3; the clamp keeps a test source within
    // that range too.
    const int indice = m_fuente ? m_fuente(tope) : int(m_generador.bounded(tope));
    // Una fuente de prueba fuera de su intervalo no saca la última línea.
    return qBound(0, indice, tope - 1);
}
