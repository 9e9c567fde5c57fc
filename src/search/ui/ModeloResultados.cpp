#include "ModeloResultados.h"

void ModeloResultados::Fija(ResultadoBusqueda resultado)
{
    beginResetModel();
    m_resultado = std::move(resultado);
    endResetModel();
}

int ModeloResultados::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_resultado.Resultados.size());
}

QVariant ModeloResultados::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || rol != Qt::DisplayRole)
        return {};
    return m_resultado.Linea(indice.row());
}
