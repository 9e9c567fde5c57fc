/*
 * Builds the text of result lines and counts, and the RTF preview of a verse with its terms
 * highlighted. DocumentoVistaPrevia splits the verse into segments one term at a time, then writes
 * header, reference and segments, with text escaped into Windows-1252 by AgregaTexto.
 * TramosResaltados finds the same matches as merged character ranges instead of markup.
 * TextoDeLinea depends on ReferenciaLinea producing exactly the prefix LineaResultado put before
 * the text.
 */
#include "VistaPrevia.h"

#include "BookTables.h"
#include "CodePage1252.h"
#include "Coincidencia.h"

#include <algorithm>
#include <vector>

namespace {

// Book, space, chapter, dot, verse and two spaces: book "Gen" with chapter 1, verse 1 gives "Gen
// 1.1  ".
QString Referencia(const QString &libro, const VerseRef &ref)
{
    QString r = libro;
    r += u' ';
    r += QString::number(ref.chapter);
    r += u'.';
    r += QString::number(ref.verse);
    r += QLatin1String("  ");
    return r;
}

} // namespace

QString ReferenciaLinea(const VerseRef &ref)
{
    return Referencia(AbreviaturaLibro(ref.book), ref);
}

QString LineaResultado(const VerseRef &ref, QStringView texto)
{
    QString r = ReferenciaLinea(ref);
    r += texto;
    return r;
}

QStringView TextoDeLinea(QStringView linea, const VerseRef &ref)
{
    // Only the prefix length is rebuilt, so the result is right only for a line made with this
    // same ref; a line shorter than the prefix gives an empty view.
    const qsizetype n = ReferenciaLinea(ref).size();
    return n <= linea.size() ? linea.sliced(n) : QStringView();
}

QString TextoReferencias(qsizetype hallados)
{
    return QStringLiteral("Se hallaron %1 referencias").arg(hallados);
}

QString TextoReferenciasVersiones(qsizetype hallados, const QList<std::pair<QString, qsizetype>> &porVersion)
{
    QStringList partes;
    for (const auto &[version, cuenta] : porVersion)
        partes << QStringLiteral("%1: %2").arg(version).arg(cuenta);
    return TextoReferencias(hallados) + QStringLiteral(" (") + partes.join(QStringLiteral(", ")) + u')';
}

QString TextoContador(qsizetype indice, qsizetype total)
{
    return QStringLiteral("%1/%2").arg(indice).arg(total);
}

namespace {

// \cf indexes this table from 0: entry 0 is black, 9 is pure red (used by kRojo) and 12 pure blue
// (used by the heading).
constexpr char kCabecera[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl}{\\colortbl"
                             "\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red0\\green128\\blue0;"
                             "\\red128\\green128\\blue0;\\red0\\green0\\blue128;\\red128\\green0\\blue128;"
                             "\\red0\\green128\\blue128;\\red128\\green128\\blue128;\\red192\\green192\\blue192;"
                             "\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;"
                             "\\red0\\green0\\blue255;\\red255\\green0\\blue255;\\red0\\green255\\blue255;"
                             "\\red255\\green255\\blue255;}";
constexpr char kEncabezado[] = "\r\n\\pard\\plain\\f0\\fs18\\b\\cf12 ";
constexpr char kVerso[] = "\r\n\\pard\\plain\\f0\\fs16\\cf0 \r\n\\pard\\plain\\f0\\fs18\\cf0 ";
constexpr char kRojo[] = "\r\n\\pard\\plain\\f0\\fs18\\cf9 ";
constexpr char kNegro[] = "\r\n\\pard\\plain\\f0\\fs18\\cf0 ";
constexpr char kFinParrafo[] = "\\par ";
constexpr char kCierre[] = "\r\n}}";

// Texto en 1252; la barra y las llaves se escapan para que el documento no se rompa, y lo que 1252 no tiene va
// como \uN?.
void AgregaTexto(QByteArray &rtf, QStringView texto)
{
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += '\\';
            rtf += char(u);
            continue;
        }
        const int codigo = Cp1252::Codigo(u);
        if (codigo >= 0 && !c.isSurrogate()) {
            rtf += char(codigo);
        } else {
            rtf += "\\u";
            rtf += QByteArray::number(qint16(u));
            rtf += '?';
        }
    }
}

// Un tramo del cuerpo: texto del verso (donde se busca) o códigos de formato (donde nunca se busca).
struct Tramo
{
    // Empty when `codigo` is set.
    QString texto;
    // Non-null marks a formatting segment whose bytes are written as they are.
    const char *codigo = nullptr;
};

} // namespace

QByteArray DocumentoVistaPrevia(const VerseRef &ref, QStringView textoVerso, const Palabras &palabras, bool sinAcentos)
{
    // Cada término se busca en cada tramo de texto por separado, también en el de un resaltado anterior, pero
    // nunca a través de sus códigos.
    std::vector<Tramo> tramos{{textoVerso.toString()}};
    // An empty term ends the list, as in CuentaPalabras.
    for (const QString &termino : palabras) {
        if (termino.isEmpty())
            break;
        const QString buscado = Pliega(termino, sinAcentos);
        const QString mayusculas = Mayusculas(termino);
        std::vector<Tramo> nuevos;
        for (Tramo &tramo : tramos) {
            // Formatting segments pass through untouched, so a later term can never match inside
            // RTF codes.
            if (tramo.codigo) {
                nuevos.push_back(std::move(tramo));
                continue;
            }
            // Folding keeps one UTF-16 unit per character, so positions in `plegado` index
            // `tramo.texto` directly.
            const QString plegado = Pliega(tramo.texto, sinAcentos);
            qsizetype desde = 0;
            qsizetype pos;
            while ((pos = plegado.indexOf(buscado, desde)) >= 0) {
                if (pos > desde)
                    nuevos.push_back({tramo.texto.mid(desde, pos - desde)});
                nuevos.push_back({{}, kRojo});
                // Lo que solo se halla sin acentos se muestra como está en el versículo.
                const QString original = tramo.texto.mid(pos, termino.size());
                // The term as typed is shown when it differs from the verse only in case. With
                // "jehova" against "Jehová" the uppercase forms differ, so "Jehová" is kept.
                nuevos.push_back({Mayusculas(original) == mayusculas ? termino : original});
                nuevos.push_back({{}, kNegro});
                // Matches of one term never overlap: the next search starts right after this one.
                desde = pos + termino.size();
            }
            // `desde` stays 0 only when nothing matched, and then the segment is moved unchanged;
            // otherwise only the unmatched tail is added.
            if (desde == 0)
                nuevos.push_back(std::move(tramo));
            else if (desde < tramo.texto.size())
                nuevos.push_back({tramo.texto.mid(desde)});
        }
        tramos = std::move(nuevos);
    }

    QByteArray rtf;
    rtf.reserve(1024 + textoVerso.size() * 2);
    rtf += kCabecera;
    rtf += kEncabezado;
    // The heading uses the full book name, while result lines use the abbreviation.
    AgregaTexto(rtf, Referencia(NombreLibro(ref.book), ref));
    rtf += kFinParrafo;
    rtf += kVerso;
    for (const Tramo &tramo : tramos) {
        if (tramo.codigo)
            rtf += tramo.codigo;
        else
            AgregaTexto(rtf, tramo.texto);
    }
    rtf += kFinParrafo;
    rtf += kCierre;
    return rtf;
}

QList<std::pair<qsizetype, qsizetype>> TramosResaltados(QStringView texto, const Palabras &palabras, bool sinAcentos)
{
    std::vector<std::pair<qsizetype, qsizetype>> tramos;
    const QString plegado = Pliega(texto, sinAcentos);
    for (const QString &termino : palabras) {
        if (termino.isEmpty())
            break;
        const QString buscado = Pliega(termino, sinAcentos);
        // Ranges of one term don't overlap, but ranges of different terms can; they are merged
        // below.
        for (qsizetype pos = plegado.indexOf(buscado); pos >= 0; pos = plegado.indexOf(buscado, pos + buscado.size()))
            tramos.emplace_back(pos, pos + buscado.size());
    }
    // Sorting by start (then end) lets one forward pass merge everything.
    std::sort(tramos.begin(), tramos.end());
    QList<std::pair<qsizetype, qsizetype>> r;
    for (const auto &[inicio, fin] : tramos) {
        // Touching ranges merge too. (2,5) and then (5,8) give r = {2,3}, then 5 <= 5, so the
        // length becomes max(3, 8-2) = 6.
        if (!r.isEmpty() && inicio <= r.last().first + r.last().second)
            r.last().second = std::max(r.last().second, fin - r.last().first);
        else
            r.append({inicio, fin - inicio});
    }
    return r;
}
