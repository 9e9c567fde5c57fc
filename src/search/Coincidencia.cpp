/*
 * Case folding through a lookup table of upper-case forms for every UTF-16 code unit, with
 * optional accent removal, plus a plain substring search that reports a 1-based start and whether
 * the match is a whole word and exactly equal. Folding maps each code unit to one code unit, so
 * positions in the folded text are positions in the original.
 */
#include "Coincidencia.h"

#include "SinAcentos.h"

#include <array>

namespace {

const std::array<char16_t, 65536> &TablaMayusculas()
{
    // Built once, on first use, from QChar::toUpper; characters outside the BMP are therefore
    // never folded.
    static const auto tabla = [] {
        std::array<char16_t, 65536> t{};
        for (char32_t c = 0; c < 65536; ++c)
            t[c] = QChar::isSurrogate(c) ? char16_t(c) : char16_t(QChar::toUpper(c));
        return t;
    }();
    return tabla;
}

} // namespace

char16_t Mayuscula(char16_t c)
{
    return TablaMayusculas()[c];
}

QString Mayusculas(QStringView texto)
{
    const auto &tabla = TablaMayusculas();
    // Same length as the input, which keeps match offsets valid in the unfolded text.
    QString r(texto.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < texto.size(); ++i)
        d[i] = tabla[texto[i].unicode()];
    return r;
}

char16_t Pliega(char16_t c, bool sinAcentos)
{
    const char16_t m = Mayuscula(c);
    // Accents are removed after upper-casing, so SinAcento only sees upper-case letters.
    return sinAcentos ? SinAcento(m) : m;
}

QString Pliega(QStringView texto, bool sinAcentos)
{
    QString r = Mayusculas(texto);
    if (sinAcentos) {
        char16_t *d = reinterpret_cast<char16_t *>(r.data());
        for (qsizetype i = 0; i < r.size(); ++i)
            d[i] = SinAcento(d[i]);
    }
    return r;
}

bool EsLetraPalabra(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII letters and the accented vowels and ñ listed below count as letters; every other
    // character marks a word boundary.
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    switch (u) {
    case u'Á': case u'É': case u'Í': case u'Ñ': case u'Ó': case u'Ú':
    case u'á': case u'é': case u'í': case u'ñ': case u'ó': case u'ú':
        return true;
    default:
        return false;
    }
}

bool EsPalabraCompleta(QStringView contexto)
{
    // An empty context counts as a whole word.
    if (contexto.isEmpty())
        return true;
    return !EsLetraPalabra(contexto.front()) && !EsLetraPalabra(contexto.back());
}

QStringView RecortaBlancos(QStringView texto)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    // Spaces and control characters (code ≤ 32) are trimmed from both ends.
    while (i < f && texto[i].unicode() <= 32)
        ++i;
    while (f > i && texto[f - 1].unicode() <= 32)
        --f;
    return texto.sliced(i, f - i);
}

namespace {

TCoincidencia Busca(QStringView texto, QStringView termino, bool sinAcentos)
{
    TCoincidencia r;
    if (termino.isEmpty())
        return r;
    const qsizetype pos = QStringView(Pliega(texto, sinAcentos)).indexOf(Pliega(termino, sinAcentos));
    if (pos < 0)
        return r;
    const qsizetype largo = termino.size();
    // 1-based: a match at offset 0 gives Inicio 1.
    r.Inicio = qint32(pos + 1);
    // Text edges count as spaces. Example: "Dios" in "Dios es" is whole; in "Diosa" the 'a' after
    // it makes it not whole.
    const QChar antes = pos > 0 ? texto[pos - 1] : QChar(u' ');
    const QChar despues = pos + largo < texto.size() ? texto[pos + largo] : QChar(u' ');
    r.Completa = EsPalabraCompleta(antes + texto.sliced(pos, largo).toString() + despues);
    const QStringView hallado = RecortaBlancos(texto.sliced(pos, largo));
    const QStringView buscado = RecortaBlancos(termino);
    // Exact means case must match too; with sinAcentos only accent differences are forgiven, so
    // "DIOS" against "Dios" is not exact.
    r.Exacta = sinAcentos ? SinAcentos(hallado) == SinAcentos(buscado) : hallado == buscado;
    return r;
}

} // namespace

TCoincidencia BuscaPalabra(QStringView texto, QStringView termino)
{
    return Busca(texto, termino, false);
}

TCoincidencia BuscaPalabraSinAcentos(QStringView texto, QStringView termino)
{
    return Busca(texto, termino, true);
}
