/*
 * Builds the sample rich-text documents used by the RTF tests, and reduces any document to plain
 * string lists that a test can compare with QCOMPARE. AgregaLista, AgregaEfectos and LlenaRica
 * write through a QTextCursor, and Imagen supplies the encoded image bytes they insert. LlenaRica
 * registers each PNG and JPEG twice: the decoded QImage as an ImageResource, and the encoded bytes
 * under TextoRico::RecursoOriginal with the name from TextoRico::OriginalDe. Imagenes reads both
 * back under those same names. Tablas, Imagenes, Enlaces and Disposiciones only read the document;
 * the last three visit every block in document order, table cells included.
 */
#include "MuestraRtf.h"

#include "TextoRico.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace Muestra {

void AgregaLista(QTextCursor &cursor, QTextListFormat::Style estilo, const QString &prefijo, const QString &sufijo,
                 const QStringList &elementos)
{
    QTextListFormat formato;
    formato.setStyle(estilo);
    formato.setNumberPrefix(prefijo);
    formato.setNumberSuffix(sufijo);
    // A new block with empty block and character formats keeps the list from inheriting the
    // formatting of the cursor's paragraph. createList then turns that block into the first item.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.createList(formato);
    // Each further item gets its own block, and that block stays in the list because a new block
    // copies the current block's format. {"a","b"} gives two items, and an empty list still leaves
    // one empty item.
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(elementos[i]);
    }
}

void AgregaEfectos(QTextCursor &cursor)
{
    // The cursor's block is reused only when it has no text, so calling this right after an empty
    // paragraph does not leave a blank one.
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Agua "));
    QTextCharFormat efecto;
    efecto.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("tachada"), efecto);
    // Resetting the format keeps the strike-out out of the raised text.
    efecto = QTextCharFormat();
    efecto.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("sobre"), efecto);
    // Only the vertical alignment changes, so "bajo" is subscript and not also superscript.
    efecto.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("bajo"), efecto);
    cursor.insertText(QStringLiteral(" normal "), QTextCharFormat());
    // Con color propio: al resaltado de color automático LibreOffice le escribe negro.
    efecto = QTextCharFormat();
    efecto.setForeground(QColor(0x80, 0, 0));
    efecto.setBackground(QColor(0xFF, 0xFF, 0));
    cursor.insertText(QStringLiteral("resaltado"), efecto);
    cursor.insertText(QStringLiteral(" fin"), QTextCharFormat());
}

QStringList Tablas(const QTextDocument &documento)
{
    QStringList salida;
    // Only tables that are direct children of the root frame are listed, in document order; a
    // table nested inside a cell is not.
    for (QTextFrame *marco : documento.rootFrame()->childFrames()) {
        const auto *tabla = qobject_cast<QTextTable *>(marco);
        if (!tabla)
            continue;
        QStringList celdas;
        for (int f = 0; f < tabla->rows(); ++f) {
            for (int c = 0; c < tabla->columns(); ++c) {
                const QTextTableCell celda = tabla->cellAt(f, c);
                // For a merged area, cellAt returns the covering cell at every position, so only
                // its top-left position is printed. In LlenaRica's table, position 2,1 returns the
                // cell at 2,0 and is skipped, giving "3x2 0,0=Libro 0,1=Capítulo 1,0=Éxodo 1,1=20
                // y 21 2,0[1x2]=Una celda doble".
                if (celda.row() != f || celda.column() != c)
                    continue;
                QStringList parrafos;
                for (auto it = celda.begin(); !it.atEnd(); ++it) {
                    // The cell iterator also yields nested frames, so only valid blocks add a
                    // paragraph; an empty cell adds one empty paragraph.
                    if (it.currentBlock().isValid())
                        parrafos.append(it.currentBlock().text());
                }
                const QString cubre = celda.rowSpan() > 1 || celda.columnSpan() > 1
                                          ? QStringLiteral("[%1x%2]").arg(celda.rowSpan()).arg(celda.columnSpan())
                                          : QString();
                // The cell text goes in through the two-argument arg, filled in one pass, so a '%'
                // inside the text is never read as a placeholder.
                celdas.append(QStringLiteral("%1,%2%3=%4").arg(f).arg(c).arg(cubre, parrafos.join(u'/')));
            }
        }
        salida.append(QStringLiteral("%1x%2 ").arg(tabla->rows()).arg(tabla->columns()) + celdas.join(u' '));
    }
    return salida;
}

namespace {

// Cada tramo del documento, con su formato.
template<typename F>
void PorTramo(const QTextDocument &documento, F &&hacer)
{
    // Within a block, each fragment is a run of characters sharing one format, and an inline image
    // is a fragment of its own.
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            hacer(it.fragment(), it.fragment().charFormat());
    }
}

} // namespace

QStringList Imagenes(const QTextDocument &documento)
{
    QStringList salida;
    PorTramo(documento, [&](const QTextFragment &, const QTextCharFormat &f) {
        if (!f.isImageFormat())
            return;
        const QTextImageFormat imagen = f.toImageFormat();
        const QUrl nombre(imagen.name());
        // A name with nothing registered gives an invalid variant, which reads as a 0x0 image; a
        // missing original likewise reads as 0 bytes. LlenaRica's first image gives "80x60 40x30 N
        // bytes", where N is the PNG's encoded size.
        const QImage pixeles = documento.resource(QTextDocument::ImageResource, nombre).value<QImage>();
        const QByteArray bytes =
            documento.resource(TextoRico::RecursoOriginal, TextoRico::OriginalDe(nombre)).toByteArray();
        salida.append(QStringLiteral("%1x%2 %3x%4 %5 bytes")
                          .arg(imagen.width())
                          .arg(imagen.height())
                          .arg(pixeles.width())
                          .arg(pixeles.height())
                          .arg(bytes.size()));
    });
    return salida;
}

QStringList Enlaces(const QTextDocument &documento)
{
    QStringList salida;
    PorTramo(documento, [&](const QTextFragment &tramo, const QTextCharFormat &f) {
        // Adjacent characters with the same anchor format form one fragment, so "el sitio" is a
        // single entry; a link split by a format change gives one entry per piece.
        if (f.isAnchor())
            salida.append(tramo.text() + u'→' + f.anchorHref());
    });
    return salida;
}

QByteArray Imagen(int ancho, int alto, const char *formato)
{
    // RGB32 has no alpha channel. The red rectangle takes the top-left quarter by integer
    // division: for 40 × 30 it is 20 × 15.
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter(&imagen).fillRect(0, 0, ancho / 2, alto / 2, Qt::red);
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into datos, and the format string ("PNG", "JPEG") picks the
    // encoder.
    imagen.save(&buffer, formato);
    return datos;
}

QStringList Disposiciones(const QTextDocument &documento)
{
    QStringList salida;
    // The line-height type prints as the enum's number. LlenaRica's indented block gives "Con
    // sangría: 96 48 -24 16 8 150 1", and a plain block ends in seven zeros.
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        salida.append(QStringLiteral("%1: %2 %3 %4 %5 %6 %7 %8")
                          .arg(b.text())
                          .arg(f.leftMargin())
                          .arg(f.rightMargin())
                          .arg(f.textIndent())
                          .arg(f.topMargin())
                          .arg(f.bottomMargin())
                          .arg(f.lineHeight())
                          .arg(f.lineHeightType()));
    }
    return salida;
}

void LlenaRica(QTextDocument &documento)
{
    documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&documento);
    cursor.insertText(QStringLiteral("Antes"));
    QTextTableFormat formatoTabla;
    formatoTabla.setBorderCollapse(true);
    formatoTabla.setBorder(0);
    formatoTabla.setCellSpacing(0);
    formatoTabla.setCellPadding(4);
    formatoTabla.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
    // The table follows the "Antes" paragraph, with fixed column widths of 100 and 200.
    QTextTable *tabla = cursor.insertTable(3, 2, formatoTabla);
    const QStringList textos = {QStringLiteral("Libro"), QStringLiteral("Capítulo"), QStringLiteral("Éxodo"),
                                QStringLiteral("20 y 21"), QStringLiteral("Una celda doble")};
    for (int i = 0; i < textos.size(); ++i) {
        // i/2 and i%2 fill the cells row by row: i = 0..4 give 0,0 0,1 1,0 1,1 2,0, so 2,1 stays
        // empty and without a border format until the merge.
        QTextTableCell celda = tabla->cellAt(i / 2, i % 2);
        QTextTableCellFormat f = celda.format().toTableCellFormat();
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setBorderBrush(QColor(0x80, 0x80, 0x80));
        // Only the second cell, "Capítulo", gets the background and bold text.
        if (i == 1)
            f.setBackground(QColor(0xff, 0xff, 0xcc));
        celda.setFormat(f);
        QTextCharFormat texto;
        texto.setFontWeight(i == 1 ? QFont::Bold : QFont::Normal);
        celda.firstCursorPosition().insertText(textos[i], texto);
    }
    // Merging after filling joins the empty 2,1 into 2,0, which keeps its text and format as one
    // cell spanning the last row.
    tabla->mergeCells(2, 0, 1, 2);
    // Every frame in a QTextDocument is followed by a block; moving into it puts the next text
    // after the table instead of inside its last cell.
    cursor = tabla->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);

    cursor.insertText(QStringLiteral("Cuadro "));
    const auto imagen = [&](const QString &nombre, double ancho, double alto) {
        QTextImageFormat f;
        f.setName(nombre);
        f.setWidth(ancho);
        f.setHeight(alto);
        cursor.insertImage(f);
    };
    const QUrl png = TextoRico::NombreImagenNueva();
    const QByteArray bytesPng = Imagen(40, 30, "PNG");
    // Both resources are added before insertImage, under names derived from the same URL, so the
    // image format finds its pixels and Imagenes finds the original bytes.
    documento.addResource(QTextDocument::ImageResource, png, QImage::fromData(bytesPng));
    documento.addResource(TextoRico::RecursoOriginal, TextoRico::OriginalDe(png), bytesPng);
    // The 40 × 30 PNG is shown at twice its size, 80 × 60, while the JPEG is shown at its own 64 ×
    // 48.
    imagen(png.toString(), 80, 60);
    cursor.insertText(QStringLiteral(" foto "));
    const QUrl jpeg = TextoRico::NombreImagenNueva();
    const QByteArray bytesJpeg = Imagen(64, 48, "JPEG");
    documento.addResource(QTextDocument::ImageResource, jpeg, QImage::fromData(bytesJpeg));
    documento.addResource(TextoRico::RecursoOriginal, TextoRico::OriginalDe(jpeg), bytesJpeg);
    imagen(jpeg.toString(), 64, 48);
    cursor.insertText(QStringLiteral(" y pegada "));
    // No resource is registered for this image: its data: name carries the PNG bytes itself, and
    // width and height are stored as 0.
    imagen(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Imagen(20, 10, "PNG").toBase64()), 0, 0);

    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Vea "));
    QTextCharFormat enlace;
    enlace.setAnchor(true);
    enlace.setAnchorHref(QStringLiteral("https://example.org/ruta?x=1"));
    enlace.setFontUnderline(true);
    enlace.setForeground(QColor(0, 0, 0x80));
    // The same link format is reused for the second link with only the address changed; the
    // default formats in between keep the plain text out of both anchors.
    cursor.insertText(QStringLiteral("el sitio"), enlace);
    cursor.insertText(QStringLiteral(" o escriba a "), QTextCharFormat());
    enlace.setAnchorHref(QStringLiteral("mailto:alguien@example.org"));
    cursor.insertText(QStringLiteral("alguien"), enlace);
    cursor.insertText(QStringLiteral("."), QTextCharFormat());

    QTextBlockFormat sangria;
    sangria.setLeftMargin(96);
    sangria.setRightMargin(48);
    sangria.setTextIndent(-24);
    sangria.setTopMargin(16);
    sangria.setBottomMargin(8);
    sangria.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // insertBlock gives the indent format to the new block only: 96 left, 48 right, a first line
    // pulled 24 back, 16 above, 8 below and 150 % proportional line height.
    cursor.insertBlock(sangria, QTextCharFormat());
    cursor.insertText(QStringLiteral("Con sangría"));
    // A default-format block follows, so "Fin" carries none of those settings.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Fin"));
}

} // namespace Muestra
