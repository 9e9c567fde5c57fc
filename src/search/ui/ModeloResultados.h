#pragma once

#include "BuscaEnTabla.h"

#include <QAbstractListModel>

#include <optional>

// Las líneas de la lista de resultados: un modelo plano para que miles de filas no pesen. Con una búsqueda en
// todas las versiones, cada versión empieza con una línea de título (que no se elige) con su abreviatura y su
// cuenta, seguida de sus hallazgos.
class ModeloResultados final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloResultados)

public:
    using QAbstractListModel::QAbstractListModel;

    // Un hallazgo de la lista: su versión (0 en la búsqueda de una sola) y su número entre los hallazgos.
    struct Hallazgo
    {
        int biblia = 0;
        int indice = 0;
        VerseRef ref;
        QString texto;
    };

    void Fija(ResultadoBusqueda resultado);
    // `abreviaturas[i]` es la de la versión i + 1.
    void Fija(ResultadoVersiones resultado, const QStringList &abreviaturas);
    void Vacia() { Fija(ResultadoBusqueda{}); }

    int Hallazgos() const { return int(m_hallazgos.size()); }
    // El hallazgo de la fila; nada en una línea de título.
    std::optional<Hallazgo> HallazgoEn(int fila) const;
    int FilaDe(int hallazgo) const { return m_hallazgos.value(hallazgo, -1); }
    // Los hallazgos de cada versión, en el orden de la lista: (biblia, cuenta).
    QList<std::pair<int, qsizetype>> Cuentas() const;
    // Las referencias de los hallazgos de la versión (0: la de la búsqueda en una sola).
    QList<VerseRef> Referencias(int biblia) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

    // "RV1909: 12 referencias"
    static QString TituloVersion(const QString &abreviatura, qsizetype cuenta);

private:
    struct Grupo
    {
        int biblia = 0;
        QString titulo; // vacío: sin línea de título
        ResultadoBusqueda resultado;
    };
    // Cada fila: su grupo y su hallazgo dentro de él (-1 en la línea de título).
    struct Fila
    {
        int grupo = 0;
        int hallazgo = -1;
    };

    std::vector<Grupo> m_grupos;
    QList<Fila> m_filas;
    // La fila de cada hallazgo, en orden.
    QList<int> m_hallazgos;
};
