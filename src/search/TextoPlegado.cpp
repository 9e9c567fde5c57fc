#include "TextoPlegado.h"

#include "Coincidencia.h"
#include "SinAcentos.h"
#include "TablaVersos.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// La primera aparición de `aguja` (m bytes) en `pajar` (n bytes), o nullptr. memmem se frena con agujas cortas de
// letras frecuentes ("AMOR" tarda el triple que "JEHOVA"); aquí se miran de a 16 posiciones el primer y el último
// byte a la vez y solo se comparan enteras las que coinciden en ambos.
const char *BuscaBytes(const char *pajar, size_t n, const char *aguja, size_t m)
{
    if (m == 0 || n < m)
        return nullptr;
    if (m == 1)
        return static_cast<const char *>(std::memchr(pajar, aguja[0], n));
#if defined(__SSE2__)
    const __m128i primero = _mm_set1_epi8(aguja[0]);
    const __m128i ultimo = _mm_set1_epi8(aguja[m - 1]);
    size_t i = 0;
    for (; i + m - 1 + 16 <= n; i += 16) {
        const __m128i inicio = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pajar + i));
        const __m128i fin = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pajar + i + m - 1));
        unsigned mascara = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(inicio, primero), _mm_cmpeq_epi8(fin, ultimo))));
        while (mascara) {
            const int bit = __builtin_ctz(mascara);
            if (std::memcmp(pajar + i + bit + 1, aguja + 1, m - 2) == 0)
                return pajar + i + bit;
            mascara &= mascara - 1;
        }
    }
    for (; i + m <= n; ++i) {
        if (pajar[i] == aguja[0] && std::memcmp(pajar + i + 1, aguja + 1, m - 1) == 0)
            return pajar + i;
    }
    return nullptr;
#else
    return static_cast<const char *>(memmem(pajar, n, aguja, m));
#endif
}

} // namespace

char TextoPlegado::BytePlegado(char16_t c)
{
    const char16_t m = Mayuscula(c);
    return m < 256 ? char(m) : Comodin;
}

char TextoPlegado::BytePlegado(char16_t c, bool sinAcentos)
{
    // Las vocales con acento y su vocal llana están en Latin-1: el comodín sigue siendo comodín.
    const char b = BytePlegado(c);
    return sinAcentos ? char(SinAcento(uchar(b))) : b;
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
    m_sinAcentos.resize(largo);
    std::transform(m_plegado.cbegin(), m_plegado.cend(), m_sinAcentos.begin(),
                   [](char b) { return char(SinAcento(uchar(b))); });
}

QByteArrayView TextoPlegado::TextoUtf8(int verso) const
{
    return QByteArrayView(m_utf8.constData() + m_inicioUtf8[verso], m_inicioUtf8[verso + 1] - m_inicioUtf8[verso]);
}

qsizetype TextoPlegado::BytesOcupados() const
{
    return m_plegado.capacity() + m_sinAcentos.capacity() + (m_inicioUtf8.capacity() + m_inicios.capacity()) * qsizetype(sizeof(quint32));
}

int TextoPlegado::VersoEn(qsizetype pos, int desde) const
{
    // Los hallazgos llegan en orden y casi siempre pocos versos más allá: primero unos pasos cortos.
    const int ultimo = Versos() - 1;
    for (int k = 0; k < 8 && desde < ultimo; ++k, ++desde) {
        if (m_inicios[desde + 1] > pos)
            return desde;
    }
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

bool VersoDecodificado::Igual(int verso, qsizetype pos, QStringView termino, bool sinAcentos)
{
    const auto igual = [sinAcentos](char16_t a, char16_t b) {
        return sinAcentos ? SinAcento(a) == SinAcento(b) : a == b;
    };
    if (m_texto.Raro(verso)) {
        const QStringView tramo = Tramo(verso, pos, termino.size());
        return std::equal(tramo.begin(), tramo.end(), termino.begin(), termino.end(),
                          [&](QChar a, QChar b) { return igual(a.unicode(), b.unicode()); });
    }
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
        if (!igual(c, t.unicode()))
            return false;
    }
    return true;
}

TerminoPlegado::TerminoPlegado(const QString &termino, bool sinAcentos)
    : m_termino(termino), m_plegadoUtf16(Pliega(termino, sinAcentos)), m_sinAcentos(sinAcentos)
{
    m_plegado.resize(m_termino.size());
    for (qsizetype i = 0; i < m_termino.size(); ++i) {
        m_plegado[i] = TextoPlegado::BytePlegado(m_termino[i].unicode(), sinAcentos);
        m_conComodin = m_conComodin || m_plegado[i] == TextoPlegado::Comodin;
    }
}

qsizetype TerminoPlegado::Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta,
                                VersoDecodificado &verso) const
{
    const qsizetype m = m_plegado.size();
    if (m == 0)
        return -1;
    const char *base = texto.Plegado(m_sinAcentos);
    const auto *may = reinterpret_cast<const char16_t *>(m_plegadoUtf16.constData());
    while (hasta - desde >= m) {
        const char *hallado = BuscaBytes(base + desde, size_t(hasta - desde), m_plegado.constData(), size_t(m));
        if (!hallado)
            return -1;
        const qsizetype pos = hallado - base;
        // Fuera del comodín, bytes iguales son mayúsculas iguales; el comodín junta caracteres distintos y se
        // compara en UTF-16.
        if (!m_conComodin)
            return pos;
        const int v = texto.VersoEn(pos, 0);
        if (pos + m > texto.Fin(v))
            return pos;
        const QStringView original = verso.Tramo(v, pos, m);
        qsizetype j = 0;
        while (j < m && Pliega(original[j].unicode(), m_sinAcentos) == may[j])
            ++j;
        if (j == m)
            return pos;
        desde = pos + 1;
    }
    return -1;
}

std::shared_ptr<const TextoPlegado> TextoPlegadoDe(const TablaVersos &tabla)
{
    return tabla.Derivado<TextoPlegado>([](const TablaVersos &t) { return std::make_shared<const TextoPlegado>(t); });
}
