#pragma once

#include <QStringList>

// Las consultas anteriores de esta ejecución, tal como se escribieron: sin recortar, distinguiendo mayúsculas
// y sin límite.
class HistorialConsultas
{
public:
    // Agrega al final si no hay una igual; devuelve si la agregó.
    bool Agrega(const QString &consulta);
    const QStringList &Entradas() const { return m_entradas; }

private:
    QStringList m_entradas;
};
