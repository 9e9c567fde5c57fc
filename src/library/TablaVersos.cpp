/*
 * Loads verse rows with their UTF-8 texts appended to one shared buffer, then Termina builds the
 * reference index and resets the cursor. The cursor keeps m_actual plus the Bof and Eof flags, and
 * Locate jumps to a row through the index. The index-based accessors read rows without moving the
 * cursor. Derived data is dropped whenever the rows change or Termina runs.
 */
#include "TablaVersos.h"

#include <QStringList>

namespace {
// What RefEn returns for an index outside the rows.
const VerseRef kSinFila{0, 0, 0};
}

void TablaVersos::Reserva(qsizetype filas, qsizetype bytesTexto)
{
    m_filas.reserve(filas);
    m_textos.reserve(bytesTexto);
}

void TablaVersos::Agrega(qint32 libro, qint32 capitulo, qint32 versiculo, QByteArrayView textoUtf8)
{
    if (!m_derivados.empty())
        OlvidaDerivados();
    // Offset and length are taken before the append; e.g. with 120 bytes already loaded, a 30-byte
    // text gets inicio 120 and largo 30, both stored as 32-bit values.
    FilaVerso fila{libro, capitulo, versiculo, quint32(m_textos.size()), quint32(textoUtf8.size())};
    m_textos.append(textoUtf8);
    m_filas.append(fila);
}

void TablaVersos::OlvidaDerivados()
{
    const std::lock_guard bloqueo(m_mutexDerivados);
    m_derivados.clear();
}

void TablaVersos::Termina()
{
    OlvidaDerivados();
    m_filas.squeeze();
    m_textos.squeeze();
    // The index is rebuilt from scratch, so Termina can run again after further Agrega calls.
    m_indice.clear();
    m_indice.reserve(m_filas.size());
    // With duplicate references the earliest row wins, so later duplicates are reached only by
    // moving the cursor or by index.
    for (int i = 0; i < m_filas.size(); ++i) {
        const VerseRef ref = RefEn(i);
        if (!m_indice.contains(ref)) // conserva la primera aparición
            m_indice.insert(ref, i);
    }
    First();
}

const TablaVersos::FilaVerso &TablaVersos::Fila(int indice) const
{
    static const FilaVerso vacia;
    return (indice >= 0 && indice < m_filas.size()) ? m_filas[indice] : vacia;
}

void TablaVersos::First()
{
    // Bof is set even on a non-empty table, so a Prior right after First does nothing; Eof is set
    // only when there is no row.
    m_actual = m_filas.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_filas.isEmpty();
}

void TablaVersos::Last()
{
    // Eof is set while sitting on the last row, so a following Next does nothing; on an empty
    // table m_actual becomes -1.
    m_actual = int(m_filas.size()) - 1;
    m_eof = true;
    m_bof = m_filas.isEmpty();
}

void TablaVersos::Next()
{
    if (m_eof)
        return;
    m_bof = false;
    // Stepping past the last row only raises Eof; the cursor stays on that row instead of going
    // beyond it.
    if (m_actual + 1 < m_filas.size())
        ++m_actual;
    else
        m_eof = true;
}

void TablaVersos::Prior()
{
    if (m_bof)
        return;
    m_eof = false;
    if (m_actual > 0)
        --m_actual;
    else
        m_bof = true;
}

void TablaVersos::SetRecNo(int recNo)
{
    // recNo is 1-based, as RecNo returns it; out-of-range values leave the cursor and flags
    // untouched.
    if (recNo < 1 || recNo > m_filas.size())
        return;
    m_actual = recNo - 1;
    m_bof = false;
    m_eof = false;
}

bool TablaVersos::Locate(qint32 libro, qint32 capitulo, qint32 versiculo)
{
    // An empty table has no last row to fall back to, so both flags are raised and there is no
    // current row.
    if (m_filas.isEmpty()) {
        m_actual = -1;
        m_bof = m_eof = true;
        return false;
    }
    m_bof = m_eof = false;
    const auto it = m_indice.constFind(VerseRef{libro, capitulo, versiculo});
    if (it == m_indice.cend()) {
        m_actual = int(m_filas.size()) - 1;
        return false;
    }
    m_actual = it.value();
    return true;
}

bool TablaVersos::Locate(QStringView claves, const QVariantList &valores)
{
    // Solo se busca por la clave completa del versículo.
    const auto nombres = claves.split(u';');
    // Any other key list fails, including another order such as VERSE;CHAPTER;BOOK, the TEXT
    // column, or names with spaces around them. The cursor then goes to the last row, and the
    // flags are cleared unless the table is empty.
    if (nombres.size() != 3 || valores.size() != 3 || Columna(nombres[0]) != 0 || Columna(nombres[1]) != 1
        || Columna(nombres[2]) != 2) {
        m_actual = int(m_filas.size()) - 1;
        m_bof = m_eof = m_filas.isEmpty();
        return false;
    }
    // Values go through toInt; one that does not convert becomes 0.
    return Locate(valores[0].toInt(), valores[1].toInt(), valores[2].toInt());
}

int TablaVersos::Columna(QStringView nombre) const
{
    // Column numbers come from this order: 0 BOOK, 1 CHAPTER, 2 VERSE, 3 TEXT. FieldByName and the
    // key check in Locate both rely on it.
    static const char16_t *const kNombres[] = {u"BOOK", u"CHAPTER", u"VERSE", u"TEXT"};
    for (int i = 0; i < 4; ++i) {
        if (nombre.compare(QStringView(kNombres[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TablaVersos::FieldByName(QStringView nombre) const
{
    // With no current row, every name gives a null QVariant.
    if (m_actual < 0)
        return QVariant();
    const FilaVerso &fila = m_filas[m_actual];
    switch (Columna(nombre)) {
    case 0:
        return fila.libro;
    case 1:
        return fila.capitulo;
    case 2:
        return fila.versiculo;
    case 3:
        // TEXT is decoded from UTF-8 into a new QString on each call.
        return Texto();
    default:
        return QVariant();
    }
}

VerseRef TablaVersos::RefEn(int indice) const
{
    if (indice < 0 || indice >= m_filas.size())
        return kSinFila;
    const FilaVerso &fila = m_filas[indice];
    return VerseRef{fila.libro, fila.capitulo, fila.versiculo};
}

QByteArrayView TablaVersos::TextoUtf8En(int indice) const
{
    if (indice < 0 || indice >= m_filas.size())
        return {};
    const FilaVerso &fila = m_filas[indice];
    // The view points into m_textos and stays valid only until that buffer reallocates, as on a
    // later Agrega or squeeze.
    return QByteArrayView(m_textos.constData() + fila.inicio, fila.largo);
}

qsizetype TablaVersos::BytesOcupados() const
{
    // Un nodo del índice: clave, valor y el puntero y la porción de cubeta que le tocan.
    constexpr qsizetype kPorEntradaIndice = sizeof(VerseRef) + sizeof(int) + 16;
    // Counts reserved capacity, not used size: e.g. 31,000 row slots of 20 bytes each are 620,000
    // bytes, plus the text capacity, plus 12+4+16 = 32 bytes per index slot.
    return m_filas.capacity() * qsizetype(sizeof(FilaVerso)) + m_textos.capacity()
         + m_indice.capacity() * kPorEntradaIndice;
}
