#include "TextoPlegado.h"

#include "Coincidencia.h"
#include "TablaVersos.h"

#include <QStringDecoder>

#include <unordered_map>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// Si es letra de palabra el carácter de Latin-1 cuyo byte plegado es el índice; no vale en los versos raros.
const std::array<bool, 256> &LetraDeByte()
{
    static const auto tabla = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = EsLetraPalabra(QChar(char16_t(b)));
        return t;
    }();
    return tabla;
}

bool EsContinuacion(char b)
{
    return (uchar(b) & 0xC0) == 0x80;
}

} // namespace

char TextoPlegado::BytePlegado(char16_t c)
{
    const char16_t m = Mayuscula(c);
    return m < 256 ? char(m) : Comodin;
}

TextoPlegado::TextoPlegado(const TablaVersos &tabla)
    : m_utf8(tabla.BloqueUtf8())
{
    const int n = tabla.RecordCount();
    m_inicioUtf8.reserve(n + 1);
    m_inicios.reserve(n + 1);
    // Un UTF-8 nunca da más unidades UTF-16 que bytes; cada verso se decodifica por separado, como TextoEn, para
    // que las posiciones sean las de su texto.
    m_plegado.resize(m_utf8.size());
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    m_raros.resize(n);
    const auto &letra = LetraDeByte();
    QString verso;
    char *p = m_plegado.data();
    qsizetype largo = 0;
    for (int i = 0; i < n; ++i) {
        const QByteArrayView bytes = tabla.TextoUtf8En(i);
        m_inicioUtf8.append(quint32(bytes.data() - m_utf8.constData()));
        m_inicios.append(quint32(largo));
        if (verso.size() < bytes.size())
            verso.resize(bytes.size());
        const QChar *fin = utf8.appendToBuffer(verso.data(), bytes);
        const auto *o = reinterpret_cast<const char16_t *>(verso.constData());
        const auto *f = reinterpret_cast<const char16_t *>(fin);
        // Sin caracteres de reemplazo ni de cuatro bytes, el carácter k del verso es la secuencia UTF-8 k.
        const qsizetype secuencias = std::count_if(bytes.begin(), bytes.end(), [](char b) { return !EsContinuacion(b); });
        bool raro = secuencias != f - o;
        for (const char16_t *c = o; c != f; ++c) {
            const char b = BytePlegado(*c);
            p[largo++] = b;
            raro = raro || *c == 0xFFFD || letra[uchar(b)] != EsLetraPalabra(QChar(*c));
        }
        m_raros.setBit(i, raro);
    }
    m_inicioUtf8.append(quint32(m_utf8.size()));
    m_inicios.append(quint32(largo));
    m_plegado.truncate(largo);
    m_plegado.squeeze();
}

QByteArrayView TextoPlegado::TextoUtf8(int verso) const
{
    return QByteArrayView(m_utf8.constData() + m_inicioUtf8[verso], m_inicioUtf8[verso + 1] - m_inicioUtf8[verso]);
}

qsizetype TextoPlegado::BytesOcupados() const
{
    return m_plegado.capacity() + (m_inicioUtf8.capacity() + m_inicios.capacity()) * qsizetype(sizeof(quint32));
}

int TextoPlegado::VersoEn(qsizetype pos, int desde) const
{
    const auto it = std::upper_bound(m_inicios.cbegin() + desde, m_inicios.cend(), quint32(pos));
    return int(it - m_inicios.cbegin()) - 1;
}

QStringView VersoDecodificado::De(int verso)
{
    if (verso != m_verso) {
        const QByteArrayView bytes = m_texto.TextoUtf8(verso);
        if (m_buffer.size() < bytes.size())
            m_buffer.resize(bytes.size());
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        m_largo = utf8.appendToBuffer(m_buffer.data(), bytes) - m_buffer.constData();
        m_verso = verso;
    }
    return QStringView(m_buffer).first(m_largo);
}

bool VersoDecodificado::EsLetra(int verso, qsizetype pos)
{
    if (m_texto.Raro(verso))
        return EsLetraPalabra(Tramo(verso, pos, 1)[0]);
    return LetraDeByte()[uchar(m_texto.Plegado()[pos])];
}

bool VersoDecodificado::Igual(int verso, qsizetype pos, QStringView termino)
{
    if (m_texto.Raro(verso))
        return Tramo(verso, pos, termino.size()) == termino;
    // Verso de secuencias válidas de uno a tres bytes: se salta hasta el carácter y se decodifica solo el tramo.
    const QByteArrayView b = m_texto.TextoUtf8(verso);
    qsizetype i = 0;
    for (qsizetype k = pos - m_texto.Inicio(verso); k > 0; --k) {
        ++i;
        while (i < b.size() && EsContinuacion(b[i]))
            ++i;
    }
    for (const QChar t : termino) {
        const uchar c0 = uchar(b[i]);
        char16_t c;
        if (c0 < 0x80) {
            c = c0;
            i += 1;
        } else if (c0 < 0xE0) {
            c = char16_t(((c0 & 0x1F) << 6) | (uchar(b[i + 1]) & 0x3F));
            i += 2;
        } else {
            c = char16_t(((c0 & 0x0F) << 12) | ((uchar(b[i + 1]) & 0x3F) << 6) | (uchar(b[i + 2]) & 0x3F));
            i += 3;
        }
        if (c != t.unicode())
            return false;
    }
    return true;
}

TerminoPlegado::TerminoPlegado(const QString &termino)
    : m_termino(termino), m_mayusculas(Mayusculas(termino))
{
    m_plegado.resize(m_termino.size());
    for (qsizetype i = 0; i < m_termino.size(); ++i) {
        m_plegado[i] = TextoPlegado::BytePlegado(m_termino[i].unicode());
        m_conComodin = m_conComodin || m_plegado[i] == TextoPlegado::Comodin;
    }
}

qsizetype TerminoPlegado::Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta,
                                VersoDecodificado &verso) const
{
    const qsizetype m = m_plegado.size();
    if (m == 0)
        return -1;
    const char *base = texto.Plegado();
    const auto *may = reinterpret_cast<const char16_t *>(m_mayusculas.constData());
    while (hasta - desde >= m) {
        const void *hallado = m == 1 ? std::memchr(base + desde, m_plegado[0], size_t(hasta - desde))
                                     : memmem(base + desde, size_t(hasta - desde), m_plegado.constData(), size_t(m));
        if (!hallado)
            return -1;
        const qsizetype pos = static_cast<const char *>(hallado) - base;
        // Fuera del comodín, bytes iguales son mayúsculas iguales; el comodín junta caracteres distintos y se
        // compara en UTF-16.
        if (!m_conComodin)
            return pos;
        const int v = texto.VersoEn(pos, 0);
        if (pos + m > texto.Fin(v))
            return pos;
        const QStringView original = verso.Tramo(v, pos, m);
        qsizetype j = 0;
        while (j < m && Mayuscula(original[j].unicode()) == may[j])
            ++j;
        if (j == m)
            return pos;
        desde = pos + 1;
    }
    return -1;
}

namespace {

struct Entrada
{
    // Huella para no confundir una tabla nueva que ocupe la dirección de otra ya destruida.
    int filas = 0;
    const char *primerTexto = nullptr;
    std::shared_ptr<const TextoPlegado> texto;
};

std::unordered_map<const TablaVersos *, Entrada> &Cache()
{
    static std::unordered_map<const TablaVersos *, Entrada> cache;
    return cache;
}

const char *PrimerTexto(const TablaVersos &tabla)
{
    return tabla.RecordCount() > 0 ? tabla.TextoUtf8En(0).data() : nullptr;
}

} // namespace

std::shared_ptr<const TextoPlegado> TextoPlegadoDe(const TablaVersos &tabla)
{
    Entrada &e = Cache()[&tabla];
    if (!e.texto || e.filas != tabla.RecordCount() || e.primerTexto != PrimerTexto(tabla)) {
        e.texto = std::make_shared<const TextoPlegado>(tabla);
        e.filas = tabla.RecordCount();
        e.primerTexto = PrimerTexto(tabla);
    }
    return e.texto;
}

void OlvidaTextoPlegado(const TablaVersos &tabla)
{
    Cache().erase(&tabla);
}
