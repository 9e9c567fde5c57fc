/*
 * Reads a printed PDF by running the poppler-utils tools pdfinfo and pdftotext and parsing their
 * standard output. Ejecuta is the one place a tool is run; Info pulls a single field from pdfinfo.
 * Paginas, Papel, Textos and Palabras turn that output into a count, a size, page texts and word
 * boxes. A tool that fails gives empty output, so results fall back to 0, an empty size or empty
 * lists.
 */
#include "LecturaPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QXmlStreamReader>

namespace LecturaPdf {

namespace {

QByteArray Ejecuta(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // A timeout and a nonzero exit code both give an empty array, the same as a tool that printed
    // nothing.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    return proceso.readAllStandardOutput();
}

QString Info(const QString &pdf, const QString &campo)
{
    const QString salida = QString::fromUtf8(Ejecuta(QStringLiteral("pdfinfo"), {pdf}));
    // MultilineOption makes ^ and $ match at each line, so the field is found anywhere in
    // pdfinfo's listing.
    const QRegularExpression linea(QStringLiteral("^%1:\\s*(.*)$").arg(campo), QRegularExpression::MultilineOption);
    return linea.match(salida).captured(1).trimmed();
}

} // namespace

int Paginas(const QString &pdf)
{
    return Info(pdf, QStringLiteral("Pages")).toInt();
}

QSizeF Papel(const QString &pdf)
{
    // "Page size:      612 x 792 pts (letter)"
    const QStringList partes = Info(pdf, QStringLiteral("Page size")).split(u' ', Qt::SkipEmptyParts);
    if (partes.size() < 3)
        return {};
    // Splitting the size line yields "612", "x", "792", "pts" and so on, so parts 0 and 2 are the
    // width and the height.
    return {partes[0].toDouble(), partes[2].toDouble()};
}

QStringList Textos(const QString &pdf)
{
    const QString todo = QString::fromUtf8(
        Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    // pdftotext separates pages with form feeds.
    QStringList paginas = todo.split(u'\f');
    // Tras la última página pdftotext deja un salto de página.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QList<Palabra> Palabras(const QString &pdf)
{
    QXmlStreamReader xml(Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<Palabra> palabras;
    int pagina = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            // The counter goes up at each page element, so words on the first page get 1.
            ++pagina;
        } else if (xml.name() == u"word") {
            const auto a = xml.attributes();
            const auto n = [&a](const char *nombre) { return a.value(QLatin1StringView(nombre)).toDouble(); };
            const QRectF caja(QPointF(n("xMin"), n("yMin")), QPointF(n("xMax"), n("yMax")));
            // readElementText takes the word's text and moves past its end element.
            palabras.append({pagina, xml.readElementText(), caja});
        }
    }
    return palabras;
}

} // namespace LecturaPdf
