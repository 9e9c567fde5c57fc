#include "CopiaConCita.h"

#include "BookTables.h"
#include "Paginas.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <utility>
#include <vector>

QString CitaDeCopia(const VerseRef &desde, qint32 hasta, const QString &version)
{
    QString cita = NombreLibro(desde.book) + u' ' + QString::number(desde.chapter) + u':' + QString::number(desde.verse);
    if (hasta > desde.verse)
        cita += u'-' + QString::number(hasta);
    if (!version.isEmpty())
        cita += QStringLiteral(", ") + version;
    return cita;
}

namespace {

bool EsBlancoFinal(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Qt escribe el sobrescrito solo como estilo ("vertical-align:super"), que LibreOffice no lee al pegar: cada tramo
// sobrescrito va además dentro de <sup>, y sin el estilo, para no subirlo dos veces.
QString ConSup(const QString &html)
{
    static const QRegularExpression sobrescrito(
        QStringLiteral("<span style=\"([^\"]*) vertical-align:super;([^\"]*)\">([^<]*)</span>"));
    QString r = html;
    r.replace(sobrescrito, QStringLiteral("<sup><span style=\"\\1\\2\">\\3</span></sup>"));
    return r;
}

} // namespace

QMimeData *CopiaConCita(const QTextDocumentFragment &copiado, const QString &cita, const EstilosTexto &estilos)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertFragment(copiado);
    // Un salto de línea seleccionado al final no separa el texto de su cita.
    cursor.movePosition(QTextCursor::End);
    while (cursor.position() > 0 && EsBlancoFinal(doc.characterAt(cursor.position() - 1)))
        cursor.deletePreviousChar();

    // Cada color de la página por el que toma en papel.
    const Paginas::ColoresEnPapel papel = Paginas::EnPapel(estilos);
    const std::vector<std::pair<QColor, QColor>> sustitutos = {
        {ColorQt(estilos.FontNum.Color), ColorQt(papel.numero)},
        {ColorQt(estilos.FontVer.Color), ColorQt(papel.verso)},
        {ColorQt(estilos.FontText.Color), ColorQt(papel.texto)},
    };
    for (QTextBlock bloque = doc.begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                continue;
            const QColor color = fragmento.charFormat().foreground().color();
            for (const auto &[pagina, enPapel] : sustitutos) {
                if (color != pagina)
                    continue;
                QTextCursor tramo(&doc);
                tramo.setPosition(fragmento.position());
                tramo.setPosition(fragmento.position() + fragmento.length(), QTextCursor::KeepAnchor);
                QTextCharFormat formato;
                formato.setForeground(enPapel);
                tramo.mergeCharFormat(formato);
                break;
            }
        }
    }

    if (!cita.isEmpty()) {
        // La cita en la letra del texto, sin el sobrescrito ni la negrita de un número al final de lo copiado.
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat formato = cursor.charFormat();
        formato.setVerticalAlignment(QTextCharFormat::AlignNormal);
        formato.setFontWeight(QFont::Normal);
        formato.setForeground(ColorQt(papel.texto));
        cursor.insertText(QStringLiteral(" (") + cita + u')', formato);
    }

    auto *mime = new QMimeData;
    mime->setText(doc.toPlainText());
    mime->setHtml(ConSup(doc.toHtml()));
    return mime;
}
