#include "TextoPlegado.h"

#include "Coincidencia.h"
#include "TablaVersos.h"

#include <QStringDecoder>

#include <unordered_map>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
constexpr char kComodin = 0x1A;
}

char TextoPlegado::BytePlegado(char16_t c)
{
    const char16_t m = Mayuscula(c);
    return m < 256 ? char(m) : kComodin;
}

TextoPlegado::TextoPlegado(const TablaVersos &tabla)
{
    const int n = tabla.RecordCount();
    inicios_.reserve(n + 1);
    qsizetype bytes = 0;
    for (int i = 0; i < n; ++i)
        bytes += tabla.TextoUtf8En(i).size();
    // Un UTF-8 nunca da más unidades UTF-16 que bytes; cada verso se decodifica por separado, como TextoEn.
    original_.resize(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar *const base = original_.data();
    QChar *fin = base;
    for (int i = 0; i < n; ++i) {
        inicios_.append(fin - base);
        fin = utf8.appendToBuffer(fin, tabla.TextoUtf8En(i));
    }
    inicios_.append(fin - base);
    original_.truncate(fin - base);
    original_.squeeze();

    plegado_.resize(original_.size());
    const char16_t *o = reinterpret_cast<const char16_t *>(original_.constData());
    char *p = plegado_.data();
    for (qsizetype i = 0; i < original_.size(); ++i)
        p[i] = BytePlegado(o[i]);
}

int TextoPlegado::VersoEn(qsizetype pos, int desde) const
{
    const auto it = std::upper_bound(inicios_.cbegin() + desde, inicios_.cend(), pos);
    return int(it - inicios_.cbegin()) - 1;
}

TerminoPlegado::TerminoPlegado(const QString &termino)
    : termino_(termino), mayusculas_(Mayusculas(termino))
{
    plegado_.resize(termino_.size());
    for (qsizetype i = 0; i < termino_.size(); ++i)
        plegado_[i] = TextoPlegado::BytePlegado(termino_[i].unicode());
}

qsizetype TerminoPlegado::Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta) const
{
    const qsizetype m = plegado_.size();
    if (m == 0)
        return -1;
    const char *base = texto.Plegado();
    const char16_t *orig = reinterpret_cast<const char16_t *>(texto.Original().constData());
    const char16_t *may = reinterpret_cast<const char16_t *>(mayusculas_.constData());
    while (hasta - desde >= m) {
        const void *hallado = m == 1 ? std::memchr(base + desde, plegado_[0], size_t(hasta - desde))
                                     : memmem(base + desde, size_t(hasta - desde), plegado_.constData(), size_t(m));
        if (!hallado)
            return -1;
        const qsizetype pos = static_cast<const char *>(hallado) - base;
        // El byte solo filtra: el comodín junta caracteres distintos, la comparación final es en UTF-16.
        qsizetype j = 0;
        while (j < m && Mayuscula(orig[pos + j]) == may[j])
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
