#include "HistorialConsultas.h"

bool HistorialConsultas::Agrega(const QString &consulta)
{
    if (entradas_.contains(consulta, Qt::CaseSensitive))
        return false;
    entradas_.append(consulta);
    return true;
}
