/*
 * Appends a query unless an identical, case-sensitive entry already exists.
 */
#include "HistorialConsultas.h"

bool HistorialConsultas::Agrega(const QString &consulta)
{
    if (m_entradas.contains(consulta, Qt::CaseSensitive))
        return false;
    m_entradas.append(consulta);
    return true;
}
