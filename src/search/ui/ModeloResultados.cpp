/*
 * Flattens one or more search results into list rows. Each Fija resets the model and keeps every
 * result in a group. It builds m_filas, holding each row's group and hit index (or -1 for a title
 * row), and m_hallazgos, the row of each hit in order. Display text, flags and HallazgoEn all read
 * through m_filas.
 */
#include "ModeloResultados.h"

#include "VistaPrevia.h"

#include <QFont>

QString ModeloResultados::TituloVersion(const QString &abreviatura, qsizetype cuenta)
{
    // The singular is used only for exactly 1: ("RV1909", 1) gives "RV1909: 1 referencia", while 0
    // or 12 take the plural.
    return cuenta == 1 ? QStringLiteral("%1: 1 referencia").arg(abreviatura)
                       : QStringLiteral("%1: %2 referencias").arg(abreviatura).arg(cuenta);
}

void ModeloResultados::Fija(ResultadoBusqueda resultado)
{
    beginResetModel();
    m_grupos.clear();
    m_filas.clear();
    m_hallazgos.clear();
    const qsizetype n = resultado.Resultados.size();
    // The single-version group has biblia 0 and an empty title and gets no title row, so row k is
    // hit k.
    m_grupos.push_back({0, QString(), std::move(resultado)});
    m_filas.reserve(n);
    m_hallazgos.reserve(n);
    for (int k = 0; k < n; ++k) {
        m_hallazgos.append(int(m_filas.size()));
        m_filas.append({0, k});
    }
    endResetModel();
}

void ModeloResultados::Fija(ResultadoVersiones resultado, const QStringList &abreviaturas)
{
    beginResetModel();
    m_grupos.clear();
    m_filas.clear();
    m_hallazgos.clear();
    for (HallazgosVersion &v : resultado.versiones) {
        const int grupo = int(m_grupos.size());
        const qsizetype n = v.resultado.Resultados.size();
        // value() yields an empty string for a version with no abbreviation, so the title still
        // shows its count.
        m_grupos.push_back({v.biblia, TituloVersion(abreviaturas.value(v.biblia - 1), n), std::move(v.resultado)});
        // The title row goes first, then the version's hits; a version with no hits still gets its
        // title. Two versions with 2 and 1 hits give rows T,0,1,T,0 and m_hallazgos [1,2,4].
        m_filas.append({grupo, -1});
        for (int k = 0; k < n; ++k) {
            m_hallazgos.append(int(m_filas.size()));
            m_filas.append({grupo, k});
        }
    }
    endResetModel();
}

std::optional<ModeloResultados::Hallazgo> ModeloResultados::HallazgoEn(int fila) const
{
    if (fila < 0 || fila >= m_filas.size() || m_filas[fila].hallazgo < 0)
        return std::nullopt;
    const Fila &f = m_filas[fila];
    const Grupo &g = m_grupos[size_t(f.grupo)];
    const VerseRef ref = g.resultado.Resultados[f.hallazgo];
    const QString linea = g.resultado.Linea(f.hallazgo);
    // m_hallazgos is ascending, so lower_bound on the row gives the hit number across all
    // versions: with [1,2,4], row 4 gives 2.
    return Hallazgo{g.biblia, int(std::lower_bound(m_hallazgos.cbegin(), m_hallazgos.cend(), fila) - m_hallazgos.cbegin()),
                    ref, TextoDeLinea(linea, ref).toString()};
}

QList<std::pair<int, qsizetype>> ModeloResultados::Cuentas() const
{
    QList<std::pair<int, qsizetype>> r;
    for (const Grupo &g : m_grupos)
        r.append({g.biblia, g.resultado.Resultados.size()});
    return r;
}

QList<VerseRef> ModeloResultados::Referencias(int biblia) const
{
    for (const Grupo &g : m_grupos) {
        if (g.biblia == biblia)
            return g.resultado.Resultados;
    }
    return {};
}

int ModeloResultados::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

QVariant ModeloResultados::data(const QModelIndex &indice, int rol) const
{
    // Rows outside the flat list return no data.
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const Fila &f = m_filas[indice.row()];
    const Grupo &g = m_grupos[size_t(f.grupo)];
    if (rol == Qt::DisplayRole)
        return f.hallazgo < 0 ? g.titulo : g.resultado.Linea(f.hallazgo);
    if (rol == Qt::FontRole && f.hallazgo < 0) {
        QFont negrita;
        negrita.setBold(true);
        return negrita;
    }
    return {};
}

Qt::ItemFlags ModeloResultados::flags(const QModelIndex &indice) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return Qt::NoItemFlags;
    // La línea de título se ve como las demás, pero no se elige.
    if (m_filas[indice.row()].hallazgo < 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
