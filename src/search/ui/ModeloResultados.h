#pragma once

#include "BuscaEnTabla.h"

#include <QAbstractListModel>

// Las líneas de la lista de resultados: un modelo plano para que miles de filas no pesen.
class ModeloResultados final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloResultados)

public:
    using QAbstractListModel::QAbstractListModel;

    void Fija(ResultadoBusqueda resultado);
    void Vacia() { Fija({}); }
    QString Linea(int fila) const { return m_resultado.Linea(fila); }

    int rowCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;

private:
    ResultadoBusqueda m_resultado;
};
