/*
 * Tests for the RTF reader and writer, built on the Qt Test framework. Each case reads RTF with
 * LeeRtf or CargaTextoEnriquecido into a QTextDocument and checks it through small text summaries:
 * Describe for fragment formats, and Parrafos or Texto for paragraph text. Tables, images, links
 * and layout are checked through the Muestra helpers. Round-trip cases write with
 * RtfDesdeDocumento and read the result again, expecting the same summary and sometimes identical
 * bytes. Data-driven cases pair each slot with a `_data` slot whose columns must match the QFETCH
 * calls. The largest inputs also bound peak memory using the process status files.
 */
#include "EscritorRtf.h"
#include "LectorRtf.h"
#include "MuestraRtf.h"
#include "OficinaRtf.h"

#include "TextoRico.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using Muestra::Enlaces;
using Muestra::Imagenes;
using Muestra::Tablas;

namespace {

// Loads a fixture from the test data directory named by ORVELA_DATOS_PRUEBA, joining it to the
// file name with a slash.
QByteArray Dato(const char *nombre)
{
    QFile f(QStringLiteral(ORVELA_DATOS_PRUEBA "/") + QLatin1StringView(nombre));
    // A missing fixture stops the whole run with qFatal instead of failing only the current slot,
    // so every test that uses this needs its file present.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("falta el dato de prueba %s", nombre);
    return f.readAll();
}

// Maps a block alignment to the word used in Describe lines. Any value without the center, right
// or justify bits counts as left, including Qt::AlignLeft and an unset alignment.
QString Alineacion(Qt::Alignment a)
{
    // The checks run in a fixed order, so a value carrying several horizontal bits reports the
    // first one matched: center, then right, then justify.
    if (a & Qt::AlignHCenter)
        return QStringLiteral("centro");
    if (a & Qt::AlignRight)
        return QStringLiteral("derecha");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justificado");
    return QStringLiteral("izquierda");
}

// " viñeta", o el número del elemento tal como se ve ("2.", "b)"), que dice estilo, afijos y lista.
QString Lista(const QTextBlock &bloque)
{
    const QTextList *lista = bloque.textList();
    if (!lista)
        return QString();
    if (lista->format().style() == QTextListFormat::ListDisc)
        return QStringLiteral(" viñeta");
    // itemText gives the marker as Qt renders it for this block, so a second decimal item with
    // suffix "." yields " 2." and a lower-alpha item with ")" yields " b)". The leading space lets
    // Describe append it straight after the alignment.
    return u' ' + lista->itemText(bloque);
}

// "T" tachado, "^" índice, "_" subíndice y el color de fondo; vacío sin ninguno.
QString Efectos(const QTextCharFormat &f)
{
    QString efectos;
    if (f.fontStrikeOut())
        efectos += u'T';
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        efectos += u'^';
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        efectos += u'_';
    // Only a background with a brush style is reported, written as the color's #rrggbb name, for
    // example " fondo #ffff00" for highlighted text.
    if (f.background().style() != Qt::NoBrush)
        efectos += QStringLiteral(" fondo ") + f.background().color().name();
    return efectos;
}

// Un renglón por tramo, con lo que el RTF debe conservar; la cara y el tamaño que faltan son los del documento.
QStringList Describe(const QTextDocument &documento)
{
    QStringList salida;
    // A fragment with no family or point size of its own falls back to the document's default
    // font. Two documents compare equal only if their defaults match, which is why some tests set
    // the default before reading.
    const QFont base = documento.defaultFont();
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        // Each block gives one "¶" line such as "¶ derecha" or "¶ izquierda 1.", followed by one
        // line per fragment. Tests use filter("¶") to pick out only the paragraph lines.
        salida.append(QStringLiteral("¶ ") + Alineacion(bloque.blockFormat().alignment()) + Lista(bloque));
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList caras = f.fontFamilies().toStringList();
            // "auto" means the fragment has no foreground brush at all, which differs from an
            // explicit black "#000000".
            const QString color = f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                         : f.foreground().color().name();
            // The chained arg calls fill %1–%2, then %3, then %4–%8 in turn. A bold fragment in
            // Verdana at 9 points and pure blue gives "text|Verdana|9|#0000ff|N". Weight counts as
            // bold from DemiBold up, and the letters N, C, S and the effects follow with no
            // separators.
            salida.append(QStringLiteral("%1|%2|%3|%4|%5%6%7%8")
                              .arg(it.fragment().text(), caras.isEmpty() ? base.family() : caras.first())
                              .arg(f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF())
                              .arg(color, f.fontWeight() >= QFont::DemiBold ? QStringLiteral("N") : QString(),
                                   f.fontItalic() ? QStringLiteral("C") : QString(),
                                   f.fontUnderline() ? QStringLiteral("S") : QString(), Efectos(f)));
        }
    }
    return salida;
}

// Collects the raw text of every block in order. An empty paragraph gives an empty string, so a
// table at the start or end of a document shows up as empty entries.
QStringList Parrafos(const QTextDocument &documento)
{
    QStringList parrafos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        parrafos.append(b.text());
    return parrafos;
}

// El texto tal cual, sin lo que toPlainText() cambia (espacio duro, salto de línea).
QString Texto(const QTextDocument &documento)
{
    return Parrafos(documento).join(u'\n');
}

// Los tramos de un documento de muestra: texto, cara, puntos, color, negrita, cursiva, subrayado.
struct Tramo {
    // The field order fixes aggregate initialization in LlenaMuestra: text, face, points, color,
    // then the three flags. For example {"niños", QString(), 0, QColor(), false, false, true}
    // makes a fragment that is only underlined.
    QString texto;
    QString cara;
    // Zero or less means "no size of its own", and Agrega then leaves the property unset.
    double puntos = 0;
    // A default QColor is invalid, which Agrega reads as "no color of its own", so Describe prints
    // "auto".
    QColor color;
    bool negrita = false, cursiva = false, subrayado = false;
};

// Inserts one fragment at the cursor. Empty face, non-positive size and invalid color are left
// unset, so the document default shows through. Weight, italic and underline are always set, even
// when false.
void Agrega(QTextCursor &cursor, const Tramo &t)
{
    QTextCharFormat f;
    if (!t.cara.isEmpty())
        f.setFontFamilies({t.cara});
    if (t.puntos > 0)
        f.setFontPointSize(t.puntos);
    if (t.color.isValid())
        f.setForeground(t.color);
    f.setFontWeight(t.negrita ? QFont::Bold : QFont::Normal);
    f.setFontItalic(t.cursiva);
    f.setFontUnderline(t.subrayado);
    cursor.insertText(t.texto, f);
}

// Documento de notas con todo lo que el RTF debe llevar y traer. El hebreo de derecha a izquierda toma en
// otros procesadores el formato "asociado" (\af, \afs…), que no escribimos: `hebreo` lo deja fuera.
void LlenaMuestra(QTextDocument &documento, bool hebreo = true)
{
    // Describe fills missing faces and sizes from this Arial 10 default. Any document compared
    // against this sample must carry the same default.
    documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&documento);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    // The first block already exists in an empty document, so its format is set in place rather
    // than by inserting a block.
    cursor.setBlockFormat(centro);
    Agrega(cursor, {QStringLiteral("Génesis"), QStringLiteral("Liberation Serif"), 18, Qt::darkBlue, true});
    QTextBlockFormat izquierda;
    izquierda.setAlignment(Qt::AlignLeft);
    // insertBlock with an explicit format starts each new paragraph. Passing izquierda here gives
    // a plain left-aligned paragraph with none of the title's settings.
    cursor.insertBlock(izquierda);
    Agrega(cursor, {QStringLiteral("En el "), QString(), 0, QColor()});
    Agrega(cursor, {QStringLiteral("principio"), QStringLiteral("Liberation Sans"), 12, QColor(0xC0, 0, 0), false,
                    true});
    Agrega(cursor, {QStringLiteral(" creó a "), QString(), 0, QColor()});
    Agrega(cursor, {QStringLiteral("niños"), QString(), 0, QColor(), false, false, true});
    QTextBlockFormat derecha;
    derecha.setAlignment(Qt::AlignRight);
    cursor.insertBlock(derecha);
    // With hebreo true the Hebrew word and its trailing space go before the emoji. With false the
    // argument is empty and the text runs straight from "λόγος " into the emoji.
    Agrega(cursor, {QStringLiteral("λόγος %1\U0001F600 € {llave} \\barra").arg(hebreo ? QStringLiteral("שלום ") : QString()),
                    QStringLiteral("DejaVu Sans"), 9,
                    QColor(0, 0x80, 0), true, true, true});
    cursor.insertBlock(izquierda);
    QTextListFormat vinetas;
    vinetas.setStyle(QTextListFormat::ListDisc);
    // createList turns the current block into the first item of a new disc-style list.
    cursor.createList(vinetas);
    Agrega(cursor, {QStringLiteral("Primera viñeta"), QString(), 0, QColor()});
    // insertBlock with no argument reuses the current block format, so the second bullet stays in
    // the same list. The next insertBlock(izquierda) leaves the list.
    cursor.insertBlock();
    Agrega(cursor, {QStringLiteral("Segunda viñeta"), QString(), 0, QColor()});
    cursor.insertBlock(izquierda);
    // Two insertBlock calls in a row leave an empty paragraph between the bullets and the next
    // text, so the round trip also covers a paragraph with no fragments.
    cursor.insertBlock(izquierda);
    Agrega(cursor, {QStringLiteral("Tras un párrafo vacío"), QString(), 0, QColor()});
    // Listas numeradas de cada estilo, con sus afijos; dos seguidas con el mismo formato siguen siendo dos.
    Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."),
                         {QStringLiteral("Uno"), QStringLiteral("Dos")});
    // Same style and affixes as the list just before, yet it must read back as a separate list
    // that starts again at 1.
    Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."), {QStringLiteral("Otra")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListLowerAlpha, QString(), QStringLiteral(")"),
                         {QStringLiteral("Ala"), QStringLiteral("Bala")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListUpperAlpha, QStringLiteral("("), QStringLiteral(")"),
                         {QStringLiteral("Mayor")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListLowerRoman, QString(), QStringLiteral("."),
                         {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListUpperRoman, QString(), QStringLiteral(")"),
                         {QStringLiteral("R1"), QStringLiteral("R2")});
    // Adds the strike-out, superscript, subscript and background samples, so the round trip covers
    // the Efectos codes too.
    Muestra::AgregaEfectos(cursor);
}

// Lee "VmHWM" o "VmRSS" de /proc/self/status, en kB.
long MemoriaKb(const char *campo)
{
    // Returns -1 when the status file can't be opened or has no line with the field, so callers on
    // systems without /proc get -1.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo))
            return linea.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Escribir 5 en clear_refs devuelve el pico de memoria al uso de ahora.
bool ReiniciaPico()
{
    // Succeeds only if the file opens for writing and exactly one byte is written. entrada_enorme
    // skips its memory check when this fails.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// La vista previa de un versículo hallado, tal como la arma la búsqueda, con "luz" resaltada.
QByteArray VistaPrevia()
{
    // Builds the search-result preview by hand: an empty font table and a 16-entry color table.
    // Because the font table is empty, no fragment may end up with a face of its own.
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl}{\\colortbl");
    const int tabla[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                              {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // Each row of the table becomes one "\redR\greenG\blueB;" entry, so \cfN later selects row N
    // of the array counting from 0.
    for (const auto &c : tabla)
        rtf += "\\red" + QByteArray::number(c[0]) + "\\green" + QByteArray::number(c[1]) + "\\blue"
               + QByteArray::number(c[2]) + ";";
    rtf += "}";
    // \fs18 is 18 half-points, so the test expects 9 points. \cf12 picks row 12, {0, 0, 255},
    // which Describe prints as #0000ff.
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\b\\cf12 G\\'e9nesis 1.3  \\par ";
    // \pard resets paragraph properties but does not end the paragraph, so all the text after the
    // first \par stays in one block. The empty \fs16 run adds no fragment.
    rtf += "\r\n\\pard\\plain\\f0\\fs16\\cf0 \r\n\\pard\\plain\\f0\\fs18\\cf0 Y dijo Dios: Sea la ";
    // \cf9 picks row 9, {255, 0, 0}, so each highlighted "luz" reads as #ff0000 between black
    // runs.
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\cf9 luz\r\n\\pard\\plain\\f0\\fs18\\cf0 ; y fue la ";
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\cf9 luz\r\n\\pard\\plain\\f0\\fs18\\cf0 .\\par ";
    rtf += "\r\n}}";
    return rtf;
}

// Ante lo dañado se queda con lo que pudo leer.
void FilasDanadas()
{
    // These rows go into fragmentos_data, which already declared the rtf and texto columns. Each
    // row pairs a damaged input with the text the reader is expected to recover from it.
    QTest::newRow("sin cerrar") << QByteArray("{\\rtf1 abc{\\b def") << QStringLiteral("abcdef");
    QTest::newRow("cierres de más") << QByteArray("{\\rtf1 a}}}}") << QStringLiteral("a");
    QTest::newRow("cortado en hex") << QByteArray("{\\rtf1 a\\'e") << QStringLiteral("a");
    QTest::newRow("cortado en barra") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("cortado en u") << QByteArray("{\\rtf1 a\\u") << QStringLiteral("a");
    QTest::newRow("hex sin dígitos") << QByteArray("{\\rtf1 a\\'zz}") << QStringLiteral("azz");
    QTest::newRow("u absurdo") << QByteArray("{\\rtf1 a\\u-99999999?b}") << QStringLiteral("a\uFFFDb");
    QTest::newRow("u enorme") << QByteArray("{\\rtf1 a\\u99999999999999999999?b}") << QStringLiteral("a\uFFFDb");
    QTest::newRow("uc enorme calla solo su grupo")
        << QByteArray("{\\rtf1 a{\\uc999999999\\u945 nada de esto}b}") << QStringLiteral("aαb");
    // A \bin length larger than the data available consumes the rest of the input, so nothing
    // after it survives. A negative length skips nothing.
    QTest::newRow("bin enorme") << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << QStringLiteral("a");
    QTest::newRow("bin negativo") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    QTest::newRow("palabra larguísima") << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + " b}"
                                        << QStringLiteral("ab");
    // The explicit length of 11 keeps the embedded NUL byte, which the C-string constructor would
    // stop at. The expected text shows the NUL is dropped.
    QTest::newRow("cero en medio") << QByteArray("{\\rtf1 a\0b}", 11) << QStringLiteral("ab");
    QTest::newRow("nada antes de la llave") << QByteArray("basura {\\rtf1 a}") << QStringLiteral("a");
    // A million nested opening braces followed by as many closing ones. "b" is expected to vanish
    // while "c", outside the nesting, still reads.
    QTest::newRow("anidado sin fin") << QByteArray("{\\rtf1 a") + QByteArray(1000000, '{') + "b"
                                            + QByteArray(1000000, '}') + "c}"
                                     << QStringLiteral("ac");
    // La lista del primer párrafo desaparece antes del segundo, que la buscaba.
    QTest::newRow("viñeta sin grupo tras una fila suelta")
        << QByteArray("{\\rtf\\cellx\\listtext\\cell\\row\\trowd\nd\\\n.") << QStringLiteral("\n\n\n\n");
}

} // namespace

// The test class. Each private slot is a test, and a slot whose name ends in _data feeds rows to
// the slot of the same name without it.
class TestLectorRtf : public QObject
{
    Q_OBJECT

private:
    // Lee `rtf` sin perder nada y compara lo que `describe` dice del documento, también tras escribirlo y volver
    // a leerlo.
    template<typename Describe>
    static void LeidoYVuelto(const QByteArray &rtf, Describe describe, const QStringList &esperado)
    {
        QTextDocument documento;
        // The first read must report an empty Perdidas, meaning nothing was dropped. The describe
        // summary is then checked on the read document and again on a copy written and read back.
        QCOMPARE(LeeRtf(rtf, &documento), Perdidas());
        QCOMPARE(describe(documento), esperado);
        QTextDocument otra;
        // Losses from the second read are not checked. Only the summary after the round trip must
        // match.
        LeeRtf(RtfDesdeDocumento(documento), &otra);
        QCOMPARE(describe(otra), esperado);
    }

private Q_SLOTS:
    void vista_previa_de_la_busqueda()
    {
        QTextDocument documento;
        documento.setDefaultFont(QFont(QStringLiteral("Verdana"), 11));
        // The Verdana 11 default stands in for the font of the widget showing the preview. The
        // expected lines show it is used for every fragment, with each size taken from \fs18.
        LeeRtf(VistaPrevia(), &documento);
        // Sin tabla de fuentes ningún tramo nombra cara: manda la fuente de la caja.
        QCOMPARE(Describe(documento),
                 QStringList({QStringLiteral("¶ izquierda"), QStringLiteral("Génesis 1.3  |Verdana|9|#0000ff|N"),
                              QStringLiteral("¶ izquierda"), QStringLiteral("Y dijo Dios: Sea la |Verdana|9|#000000|"),
                              QStringLiteral("luz|Verdana|9|#ff0000|"), QStringLiteral("; y fue la |Verdana|9|#000000|"),
                              QStringLiteral("luz|Verdana|9|#ff0000|"), QStringLiteral(".|Verdana|9|#000000|")}));
        // Checks the property itself rather than the printed face, since a fragment that named
        // Verdana explicitly would print the same.
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::FontFamilies));
        }
    }

    void ida_y_vuelta_del_documento()
    {
        QTextDocument original;
        LlenaMuestra(original);
        // The document is written once, read back and described. The second write must equal the
        // first byte for byte, so reading what the writer produced loses nothing the writer uses.
        const QByteArray rtf = RtfDesdeDocumento(original);
        QTextDocument leido;
        LeeRtf(rtf, &leido);
        QCOMPARE(Describe(leido), Describe(original));
        // Y otra vuelta sobre lo leído da los mismos bytes.
        QCOMPARE(RtfDesdeDocumento(leido), rtf);
    }

    void ida_y_vuelta_del_escritor_pequeno()
    {
        EscritorRtf escritor;
        // Both FijaFuente overloads are used, one taking a QFont and one taking family and size,
        // so each must set bold, size and color that read back as shown in the expected lines.
        escritor.FijaFuente(QFont(QStringLiteral("Verdana"), 10, QFont::Bold), QColor(0x80, 0, 0));
        escritor.AgregaTexto(u"3  ");
        escritor.FijaFuente(QStringLiteral("Verdana"), 12, QColor(0, 0x80, 0x80));
        escritor.AgregaTexto(u"Y dijo Dios: «Sea la luz»");
        escritor.TerminaParrafo();
        // The second TerminaParrafo closes a paragraph with no text. It reads back as a trailing
        // "¶ izquierda" block with no fragment lines.
        escritor.TerminaParrafo();
        QTextDocument documento;
        LeeRtf(escritor.Rtf(), &documento);
        QCOMPARE(Describe(documento),
                 QStringList({QStringLiteral("¶ izquierda"), QStringLiteral("3  |Verdana|10|#800000|N"),
                              QStringLiteral("Y dijo Dios: «Sea la luz»|Verdana|12|#008080|"),
                              QStringLiteral("¶ izquierda")}));
        // El párrafo vacío conserva su tamaño: de él depende su altura al imprimir.
        QCOMPARE(documento.lastBlock().charFormat().fontPointSize(), 12.0);
    }

    // Archivos escritos por LibreOffice a partir de datos/lo_*.html y datos/lo_texto.txt.
    void archivo_de_otro_procesador_con_formato()
    {
        QTextDocument documento;
        // The expected paragraph texts include the trailing spaces the other processor leaves
        // after list items.
        LeeRtf(Dato("lo_notas.rtf"), &documento);
        QCOMPARE(Parrafos(documento),
                 QStringList({QStringLiteral("Génesis 1"),
                              QStringLiteral("En el principio creó Dios los cielos y la tierra."),
                              QStringLiteral("Año, niño, ¿qué? ¡Sí! € “comillas”"), QStringLiteral("Primera viñeta "),
                              QStringLiteral("Segunda viñeta "), QStringLiteral("Uno "), QStringLiteral("Dos "),
                              QStringLiteral("Griego λόγος y hebreo שלום y \U0001F600")}));
        const QStringList d = Describe(documento);
        // The first check prints the whole description when it fails, to show why the later
        // contains checks would not match.
        QVERIFY2(d.contains(QStringLiteral("Génesis 1|Liberation Serif|18|auto|N")), qPrintable(d.join(u'\n')));
        QVERIFY(d.contains(QStringLiteral("principio|Liberation Sans|12|auto|N")));
        QVERIFY(d.contains(QStringLiteral("Dios|Liberation Sans|12|auto|C")));
        QVERIFY(d.contains(QStringLiteral("cielos|Liberation Sans|12|auto|S")));
        QVERIFY(d.contains(QStringLiteral("tierra|Liberation Sans|12|#ff0000|")));
        QVERIFY(d.contains(QStringLiteral("Año, niño, ¿qué? ¡Sí! € “comillas”|DejaVu Sans|12|#0000ff|")));
        // Only the paragraph lines are compared. Eight blocks are expected: centered title, left
        // body, right, two bullets, two numbered items and a final left paragraph.
        QCOMPARE(d.filter(QStringLiteral("¶")),
                 QStringList({QStringLiteral("¶ centro"), QStringLiteral("¶ izquierda"), QStringLiteral("¶ derecha"),
                              QStringLiteral("¶ izquierda viñeta"), QStringLiteral("¶ izquierda viñeta"),
                              QStringLiteral("¶ izquierda 1."), QStringLiteral("¶ izquierda 2."),
                              QStringLiteral("¶ izquierda")}));
        // Las dos viñetas son una sola lista; los números, otra.
        QCOMPARE(documento.findBlockByNumber(3).textList(), documento.findBlockByNumber(4).textList());
        // Blocks 3 and 4 share one QTextList pointer, while block 5, the first numbered item, has
        // a different one.
        QVERIFY(documento.findBlockByNumber(4).textList() != documento.findBlockByNumber(5).textList());
    }

    void archivo_de_otro_procesador_con_tabla()
    {
        QTextDocument documento;
        // This file must read with no losses. The line break inside the first paragraph comes back
        // as U+2028 within a single block, not as a second paragraph.
        QCOMPARE(LeeRtf(Dato("lo_tabla.rtf"), &documento), Perdidas());
        QCOMPARE(Parrafos(documento),
                 QStringList({QStringLiteral("Primera línea\u2028segunda línea"), QStringLiteral("Libro"),
                              QStringLiteral("Capítulo"), QStringLiteral("Éxodo"), QStringLiteral("20"),
                              QStringLiteral("3No tendrás otros dioses ajenos.")}));
        QCOMPARE(Tablas(documento), QStringList{QStringLiteral("2x2 0,0=Libro 0,1=Capítulo 1,0=Éxodo 1,1=20")});
        QTextCursor cursor(&documento);
        // find leaves the cursor's selection over the first match, and charFormat reports the
        // character just before its position, which is the last character of the match.
        const auto formatoDe = [&](const QString &texto) {
            cursor = documento.find(texto);
            return cursor.charFormat();
        };
        QCOMPARE(formatoDe(QStringLiteral("segunda")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Liberation Mono")});
        QCOMPARE(formatoDe(QStringLiteral("segunda")).fontPointSize(), 10.0);
        // The first "3" in the document is the verse number before "No tendrás", which must be
        // superscript.
        QCOMPARE(formatoDe(QStringLiteral("3")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QVERIFY(formatoDe(QStringLiteral("otros")).fontStrikeOut());
        QCOMPARE(formatoDe(QStringLiteral("ajenos")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    }

    void archivo_de_otro_procesador_desde_texto()
    {
        QTextDocument documento;
        LeeRtf(Dato("lo_texto.rtf"), &documento);
        // The text file ends with a newline that does not become an extra empty paragraph, so one
        // is appended before comparing.
        QCOMPARE(documento.toPlainText() + u'\n', QString::fromUtf8(Dato("lo_texto.txt")));
        QCOMPARE(documento.firstBlock().begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Liberation Mono")});
    }

    // Tablas escritas a mano: la rejilla une los bordes de todas las filas; una celda que cubre varias columnas
    // o filas se une; lo que sobra agrega columnas; una tabla dentro de otra queda como texto de su celda.
    void tablas_data()
    {
        // In the expected table strings "RxC" is the grid size, "r,c=" gives each cell's text,
        // "[RxC]" marks a cell spanning several rows or columns, and "/" separates paragraphs
        // inside a cell.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("parrafos");
        QTest::addColumn<QStringList>("tablas");
        // Una celda que cubre columnas sale en el RTF con un solo borde: al volver, la columna que ninguna fila
        // parte no existe.
        QTest::addColumn<QStringList>("vuelta");
        // A row definition with two cells whose right borders are at 1000 and 2000 twips, reused
        // in several rows below.
        const QByteArray dos("\\trowd\\cellx1000\\cellx2000");
        // With text before and after, no empty paragraphs appear around the table. An empty
        // "vuelta" means the round trip must give the same tables.
        QTest::newRow("sencilla") << QByteArray("{\\rtf1 antes\\par" + dos + "\\intbl a\\cell b\\cell\\row" + dos
                                                + "\\intbl c\\cell d\\cell\\row\\pard despues\\par}")
                                  << QStringList({u"antes"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"despues"_qs})
                                  << QStringList{u"2x2 0,0=a 0,1=b 1,0=c 1,1=d"_qs} << QStringList();
        // The table starts the document, so an empty paragraph comes before it and another after,
        // and both count in the expected list.
        QTest::newRow("celda de dos párrafos")
            << QByteArray("{\\rtf1" + dos + "\\intbl a\\par b\\cell c\\cell\\row\\pard}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"c"_qs, QString()}) << QStringList{u"1x2 0,0=a/b 0,1=c"_qs} << QStringList();
        // The second row has no border at 2000, so its second cell spans columns 1 and 2 and is
        // listed as 1,1[1x2].
        QTest::newRow("celda que cubre dos columnas")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
                          "\\trowd\\cellx1000\\cellx3000\\intbl d\\cell e\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, QString()})
            << QStringList{u"2x3 0,0=a 0,1=b 0,2=c 1,0=d 1,1[1x2]=e"_qs} << QStringList();
        // The reverse case: a border that appears only in the second row splits the first row's
        // second cell into a span.
        QTest::newRow("borde nuevo en la segunda fila")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, QString()})
            << QStringList{u"2x3 0,0=a 0,1[1x2]=b 1,0=c 1,1=d 1,2=e"_qs} << QStringList();
        // The first row lacks a cell for the second column, so it gains an empty cell, shown as
        // "0,1=" and as an empty paragraph.
        QTest::newRow("fila más ancha")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx1000\\cellx2000\\intbl b\\cell "
                          "c\\cell\\row}")
            << QStringList({QString(), u"a"_qs, QString(), u"b"_qs, u"c"_qs, QString()})
            << QStringList{u"2x2 0,0=a 0,1= 1,0=b 1,1=c"_qs} << QStringList();
        // \clmgf and \clmrg merge the first two cells. Written back, the merged cell has one
        // border, so the column edge at 1000 disappears and the table becomes 1x2.
        QTest::newRow("unida a la izquierda")
            << QByteArray("{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell\\cell b\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, QString()}) << QStringList{u"1x3 0,0[1x2]=a 0,2=b"_qs}
            << QStringList{u"1x2 0,0=a 0,1=b"_qs};
        // \clvmgf and \clvmrg merge downward. The merged cell in the second row holds no text, so
        // c is the only new paragraph.
        QTest::newRow("unida hacia abajo")
            << QByteArray("{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"c"_qs, QString()})
            << QStringList{u"2x2 0,0[2x1]=a 0,1=b 1,1=c"_qs} << QStringList();
        QTest::newRow("celdas de más")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell b\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, QString()}) << QStringList{u"1x2 0,0=a 0,1=b"_qs} << QStringList();
        // Cells with no \trowd still form a one-row table. \pard ends it, and c is the final
        // paragraph, so no empty one follows.
        QTest::newRow("sin definición")
            << QByteArray("{\\rtf1\\intbl a\\cell b\\cell\\row\\pard c}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"c"_qs}) << QStringList{u"1x2 0,0=a 0,1=b"_qs} << QStringList();
        QTest::newRow("dos tablas")
            << QByteArray("{\\rtf1" + dos + "\\intbl a\\cell b\\cell\\row\\pard medio\\par" + dos
                          + "\\intbl c\\cell d\\cell\\row\\pard fin}")
            << QStringList({QString(), u"a"_qs, u"b"_qs, u"medio"_qs, u"c"_qs, u"d"_qs, u"fin"_qs})
            << QStringList({u"1x2 0,0=a 0,1=b"_qs, u"1x2 0,0=c 0,1=d"_qs}) << QStringList();
        // The inner \itap2 table is flattened into its outer cell, with its cells joined by a tab,
        // giving "x\ty" and then "z" as a second paragraph in the same cell.
        QTest::newRow("anidada")
            << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell\\pard\\intbl\\itap2 x\\nestcell "
                          "y\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\cellx5000\\nestrow}{\\nonesttables\\par}"
                          "\\pard\\intbl\\itap1 z\\cell\\row}")
            << QStringList({QString(), u"a"_qs, u"x\ty"_qs, u"z"_qs, QString()})
            << QStringList{u"1x2 0,0=a 0,1=x\ty/z"_qs} << QStringList();
    }
    void tablas()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, parrafos);
        QFETCH(QStringList, tablas);
        QFETCH(QStringList, vuelta);
        QTextDocument documento;
        // The losses are kept so the nested-table flag can be compared after the paragraph and
        // table checks.
        const Perdidas perdidas = LeeRtf(rtf, &documento);
        QCOMPARE(Parrafos(documento), parrafos);
        QCOMPARE(Tablas(documento), tablas);
        // The TablasAnidadas flag must be set exactly when the input contains a nested table,
        // which here means exactly the rows whose RTF contains "itap2".
        QCOMPARE(perdidas.testFlag(Perdida::TablasAnidadas), rtf.contains("itap2"));
        // Escrito y vuelto a leer, igual: la tabla que empieza el documento no gana un párrafo delante.
        QTextDocument otra;
        LeeRtf(RtfDesdeDocumento(documento), &otra);
        QCOMPARE(Parrafos(otra), parrafos);
        // The round trip falls back to the "tablas" column unless the row gives its own expected
        // shape.
        QCOMPARE(Tablas(otra), vuelta.isEmpty() ? tablas : vuelta);
    }

    // Lo que el documento no puede guardar se salta, se dice qué fue y el texto de alrededor queda.
    void perdidas_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("perdidas");
        QTest::addColumn<int>("imagenes");
        // A valid 4x3 PNG as hex digits, for the rows that must keep an image.
        const QByteArray png = Muestra::Imagen(4, 3, "PNG").toHex();
        // Perdidas goes into an int column, so each row stores toInt() and the test compares
        // integers.
        const auto fila = [](const char *nombre, const QByteArray &rtf, const QString &texto, Perdidas p,
                             int imagenes = 0) {
            QTest::newRow(nombre) << rtf << texto << int(p.toInt()) << imagenes;
        };
        fila("objeto", "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result b}}c}", u"ac"_qs, Perdida::Objetos);
        fila("wmf", "{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0102}b}", u"ab"_qs, Perdida::ImagenesWmf);
        fila("emf", "{\\rtf1 a{\\pict\\emfblip 0102}b}", u"ab"_qs, Perdida::ImagenesEmf);
        fila("mapa de bits de Windows", "{\\rtf1 a{\\pict\\dibitmap0 0102}b}", u"ab"_qs, Perdida::OtrasImagenes);
        // The hex digits here do not form an image, so the picture is dropped and reported as
        // OtrasImagenes rather than as a PNG.
        fila("png dañado", "{\\rtf1 a{\\pict\\pngblip 0102}b}", u"ab"_qs, Perdida::OtrasImagenes);
        fila("nota al pie", "{\\rtf1 a{\\super\\chftn{\\*\\footnote\\pard\\plain{\\super\\chftn} nota}}c}", u"ac"_qs,
             Perdida::NotasAlPie);
        // A header with text is dropped and reported. The empty header further down is dropped
        // without any report.
        fila("encabezado con texto", "{\\rtf1{\\header\\pard x\\par}a}", u"a"_qs, Perdida::Encabezados);
        fila("pie con imagen", "{\\rtf1{\\footer\\pard{\\pict\\pngblip " + png + "}\\par}a}", u"a"_qs,
             Perdida::Encabezados);
        // The field's result text stays in the document, but the field itself is reported as lost.
        // The bookmark link below does the same.
        fila("campo de fecha", "{\\rtf1 a{\\field{\\*\\fldinst DATE \\\\@ \"d/M/yyyy\"}{\\fldrslt 1/1/2024}}}",
             u"a1/1/2024"_qs, Perdida::Campos);
        fila("enlace a un marcador", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\l \"marca\"}{\\fldrslt ir}}}",
             u"ir"_qs, Perdida::Campos);
        fila("comentario", "{\\rtf1 a{\\*\\atnid x}{\\*\\annotation{\\*\\atnref 1}b}c}", u"ac"_qs,
             Perdida::Comentarios);
        fila("dibujo", "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}{\\shprslt x}}b}", u"ab"_qs,
             Perdida::Dibujos);
        fila("cuadro de texto", "{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt hola}}}b}", u"ab"_qs, Perdida::Dibujos);
        fila("varias", "{\\rtf1 a{\\pict\\wmetafile8 01}{\\*\\footnote x}b}", u"ab"_qs,
             Perdida::ImagenesWmf | Perdida::NotasAlPie);
        // Lo que no pierde nada.
        fila("encabezado vacío", "{\\rtf1{\\header\\pard\\par}a}", u"a"_qs, {});
        fila("separador de notas", "{\\rtf1{\\*\\ftnsep\\chftnsep}a}", u"a"_qs, {});
        fila("enlace", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"https://x.org\"}{\\fldrslt ir}}}", u"ir"_qs, {});
        // With \shppict beside \nonshppict, only the PNG is kept. It appears in the text as
        // U+FFFC, the object replacement character, and counts as one image.
        fila("imagen con su forma pobre", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + png
                                              + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}",
             u"a\uFFFCb"_qs, {}, 1);
        // The PNG inside the shape's "pib" property is kept, and the WMF in \shprslt is not added
        // as a second image.
        fila("imagen de una forma", "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv{\\pict\\pngblip " + png
                                        + "}}}}{\\shprslt{\\pict\\wmetafile8 01}}}b}",
             u"a\uFFFCb"_qs, {}, 1);
    }
    void perdidas()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, texto);
        QFETCH(int, perdidas);
        QFETCH(int, imagenes);
        QTextDocument documento;
        // The loss flags, the text and the number of images must all match the row.
        QCOMPARE(int(LeeRtf(rtf, &documento).toInt()), perdidas);
        QCOMPARE(Texto(documento), texto);
        QCOMPARE(Imagenes(documento).size(), imagenes);
    }

    // Imágenes PNG y JPEG en hexadecimal o en binario: el tamaño a la vista sale de \\picwgoal y \\pichgoal (en
    // veintavos de punto, 15 por píxel) y de la escala; sin ellos, de los píxeles. Los bytes quedan tal cual.
    void imagenes_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("imagenes");
        // Raw image bytes. Each expected line reads as view size, pixel size and byte count; the
        // byte count shows the data is kept unchanged.
        const QByteArray png = Muestra::Imagen(40, 30, "PNG");
        const QByteArray jpeg = Muestra::Imagen(64, 48, "JPEG");
        const QString bytesPng = QString::number(png.size());
        // Without goal sizes, the view size equals the 40x30 pixels. The line break before the hex
        // digits must be ignored.
        QTest::newRow("png a su tamaño") << QByteArray("{\\rtf1{\\pict\\pngblip\\picw40\\pich30\r\n" + png.toHex() + "}}")
                                         << QStringList{u"40x30 40x30 "_qs + bytesPng + u" bytes"_qs};
        // Goal 600 and 450 twips divided by 15 give 40x30, and 200% scale on each axis gives
        // 80x60, while the pixels stay 40x30.
        QTest::newRow("png al doble") << QByteArray("{\\rtf1{\\pict\\picscalex200\\picscaley200\\picwgoal600\\pichgoal450"
                                                    "\\pngblip " + png.toHex() + "}}")
                                      << QStringList{u"80x60 40x30 "_qs + bytesPng + u" bytes"_qs};
        // 1500 and 750 twips divided by 15 give 100x50, even though the JPEG is 64x48. The
        // uppercase hex checks that digits of either case are read.
        QTest::newRow("jpeg con medida") << QByteArray("{\\rtf1{\\pict\\jpegblip\\picwgoal1500\\pichgoal750 "
                                                       + jpeg.toHex().toUpper() + "}}")
                                         << QStringList{QStringLiteral("100x50 64x48 %1 bytes").arg(jpeg.size())};
        QByteArray partido = png.toHex();
        // Separators go in every 7 digits, working back from the end so that earlier positions
        // stay valid. For 20 digits, position 13 gets "\r\n" and position 6 gets a space.
        for (qsizetype i = partido.size() - 7; i > 0; i -= 7)
            partido.insert(i, i % 2 ? "\r\n" : " ");
        QTest::newRow("cifras partidas") << QByteArray("{\\rtf1{\\pict\\pngblip " + partido + "}}")
                                         << QStringList{u"40x30 40x30 "_qs + bytesPng + u" bytes"_qs};
        // \bin takes the exact byte count. The single space ends the control word, and then the
        // raw PNG bytes follow.
        QTest::newRow("binario") << QByteArray("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " "
                                               + png + "}}")
                                 << QStringList{u"40x30 40x30 "_qs + bytesPng + u" bytes"_qs};
        // A \picprop group before \pngblip must not disturb the image that follows it.
        QTest::newRow("propiedades dentro") << QByteArray("{\\rtf1{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv cafe}}}"
                                                          "\\pngblip " + png.toHex() + "}}")
                                            << QStringList{u"40x30 40x30 "_qs + bytesPng + u" bytes"_qs};
    }
    void imagenes()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, imagenes);
        // Imagenes is the summary function, so the image lines must survive both the first read
        // and the round trip.
        LeidoYVuelto(rtf, Imagenes, imagenes);
    }

    // Los enlaces de un campo HYPERLINK quedan en su resultado, con el formato que traiga.
    void enlaces_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("enlaces");
        // The URL includes a query string, and the text around the field must stay as it is.
        QTest::newRow("entre comillas") << QByteArray("{\\rtf1 ver {\\field{\\*\\fldinst HYPERLINK \"https://a.org/b?c=1&d=2\"}"
                                                      "{\\fldrslt el sitio}} y más}")
                                        << QStringList{u"el sitio→https://a.org/b?c=1&d=2"_qs};
        QTest::newRow("sin comillas") << QByteArray("{\\rtf1{\\field{\\fldinst HYPERLINK http://x.org }{\\fldrslt x}}}")
                                      << QStringList{u"x→http://x.org"_qs};
        QTest::newRow("con título detrás")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x.org\" \\\\o \"Título\"}{\\fldrslt x}}}")
            << QStringList{u"x→http://x.org"_qs};
        QTest::newRow("con título delante")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\o \"Título\" \"http://x.org\"}{\\fldrslt x}}}")
            << QStringList{u"x→http://x.org"_qs};
        // The instruction sits inside an inner group and the result carries \plain\b. The link
        // must still be found, with the bold result as its text.
        QTest::newRow("correo") << QByteArray("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"mailto:a@b.org\"}}{\\fldrslt{\\plain\\b a}}}}")
                                << QStringList{u"a→mailto:a@b.org"_qs};
        QTest::newRow("dos seguidos") << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt a}}"
                                                    "{\\field{\\*\\fldinst HYPERLINK \"http://b\"}{\\fldrslt b}}c}")
                                      << QStringList({u"a→http://a"_qs, u"b→http://b"_qs});
    }
    void enlaces()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, enlaces);
        QTextDocument documento;
        LeeRtf(rtf, &documento);
        // The expected list is the link lines followed by the document's own text, read once here.
        // The text is not spelled out; the round trip just has to keep it.
        LeidoYVuelto(rtf, [](const QTextDocument &d) { return Enlaces(d) << Texto(d); }, enlaces << Texto(documento));
    }

    // Sangrías, espacios e interlineado en píxeles del documento (15 veintavos de punto cada uno).
    void disposicion_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("disposicion");  // izquierda derecha primera antes después interlineado tipo
        // Twips divided by 15: 1440→96, 720→48, -360→-24, 240→16, 120→8. No line spacing is set,
        // so the last two fields are 0.
        QTest::newRow("sangrías y espacios") << QByteArray("{\\rtf1\\li1440\\ri720\\fi-360\\sb240\\sa120 a\\par}")
                                             << u"96 48 -24 16 8 0 0"_qs;
        // \sl360 with \slmult1 is 360/240 of a line, which gives 150 with type 1.
        QTest::newRow("interlineado proporcional") << QByteArray("{\\rtf1\\sl360\\slmult1 a\\par}")
                                                   << u"0 0 0 0 0 150 1"_qs;
        // A negative \sl gives exact spacing of 300/15 = 20 with type 2. A positive \sl with no
        // \slmult gives a minimum of 20 with type 3.
        QTest::newRow("interlineado exacto") << QByteArray("{\\rtf1\\sl-300\\slmult0 a\\par}") << u"0 0 0 0 0 20 2"_qs;
        QTest::newRow("interlineado mínimo") << QByteArray("{\\rtf1\\sl300 a\\par}") << u"0 0 0 0 0 20 3"_qs;
        // The \pard before "a" clears the indents and spacing set for the paragraph before it.
        QTest::newRow("pard lo quita") << QByteArray("{\\rtf1\\li1440\\sb240 b\\par\\pard a}") << u"0 0 0 0 0 0 0"_qs;
        // En una lista la sangría la pone la lista.
        QTest::newRow("elemento de lista") << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}\\li720\\fi-360\\sa120 a\\par}")
                                           << u"0 0 0 0 8 0 0"_qs;
    }
    void disposicion()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, disposicion);
        // Only the last block's line is kept, so each row checks only the paragraph "a".
        LeidoYVuelto(rtf, [](const QTextDocument &d) { return Muestra::Disposiciones(d).mid(d.blockCount() - 1); },
                     QStringList{u"a: "_qs + disposicion});
    }

    // Un archivo de LibreOffice (datos/lo_rico.rtf, de datos/lo_rico.html) con tabla, imágenes, enlaces y
    // párrafos con sangría.
    void archivo_de_otro_procesador_con_imagenes_y_enlaces()
    {
        QTextDocument documento;
        // This file must read with no losses, and both tables and images have to come through.
        QCOMPARE(LeeRtf(Dato("lo_rico.rtf"), &documento), Perdidas());
        QCOMPARE(Tablas(documento), QStringList{u"2x2 0,0=Libro 0,1=Capítulo 1,0=Éxodo 1,1=20 y 21"_qs});
        const QStringList imagenes = Imagenes(documento);
        QCOMPARE(imagenes.size(), 2);
        // The first image shows at twice its pixel size, and the second at its own size.
        QVERIFY2(imagenes[0].startsWith(u"80x60 40x30 "_qs), qPrintable(imagenes.join(u'\n')));
        QVERIFY2(imagenes[1].startsWith(u"64x48 64x48 "_qs), qPrintable(imagenes.join(u'\n')));
        QCOMPARE(Enlaces(documento), QStringList({u"el sitio→https://example.org/ruta?x=1"_qs,
                                                  u"alguien→mailto:alguien@example.org"_qs}));
        // The numbers match the "sangrías y espacios" row in disposicion: 96, 48, -24, 16 and 8
        // pixels, plus 150% line height.
        const QTextBlockFormat sangria = documento.find(u"sangría"_qs).blockFormat();
        QCOMPARE(sangria.leftMargin(), 96.0);
        QCOMPARE(sangria.rightMargin(), 48.0);
        QCOMPARE(sangria.textIndent(), -24.0);
        QCOMPARE(sangria.topMargin(), 16.0);
        QCOMPARE(sangria.bottomMargin(), 8.0);
        QCOMPARE(sangria.lineHeight(), 150.0);
        QVERIFY(documento.find(u"Capítulo"_qs).charFormat().fontWeight() >= QFont::Bold);
    }

    // datos/lo_especial.rtf (de datos/lo_especial.html): una nota al pie y un dibujo WMF que no se conservan.
    void archivo_de_otro_procesador_con_lo_que_no_se_conserva()
    {
        QTextDocument documento;
        // Only the footnote and WMF flags are expected. Any other flag, or either one missing,
        // fails.
        QCOMPARE(LeeRtf(Dato("lo_especial.rtf"), &documento), Perdida::NotasAlPie | Perdida::ImagenesWmf);
        // The double space marks where the drawing was.
        QCOMPARE(Texto(documento), u"Texto con nota y dibujo  fin."_qs);
    }

    // Pasado el tope de párrafos los que siguen son saltos de línea; guardar y volver a abrir no agrega ninguno.
    void sobre_el_tope_guardar_no_agrega_saltos()
    {
        QByteArray rtf("{\\rtf1\\ansi ");
        // (1 << 18) + 3 = 262147 paragraphs, three more than a limit of 1 << 18.
        for (int i = 0; i < (1 << 18) + 3; ++i)
            rtf += "p" + QByteArray::number(i) + "\\par ";
        rtf += "}";
        QTextDocument primero;
        LeeRtf(rtf, &primero);
        // The last block ends with the last paragraph, "p262146", so the text past the limit is
        // kept rather than cut.
        QVERIFY(primero.lastBlock().text().endsWith(u"p262146"_qs));
        const QByteArray guardado = RtfDesdeDocumento(primero);
        QTextDocument segundo;
        LeeRtf(guardado, &segundo);
        QCOMPARE(segundo.blockCount(), primero.blockCount());
        QCOMPARE(segundo.lastBlock().text(), primero.lastBlock().text());
        // A second save of what was read must give the same bytes, so nothing grows with each save
        // and reopen.
        QCOMPARE(RtfDesdeDocumento(segundo), guardado);
    }

    // Lo que mide MideTextoEnriquecido sin leer es lo que la lectura pone en el documento: bloques, y del
    // mayor, caracteres y tramos.
    void medida_igual_a_lo_leido_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::newRow("otro procesador") << Dato("lo_notas.rtf");
        QTest::newRow("tabla") << Dato("lo_tabla.rtf");
        QTest::newRow("listas") << Dato("lo_listas.rtf");
        QTest::newRow("imágenes y enlaces") << Dato("lo_rico.rtf");
        // A table at the start or at the end of the document adds empty blocks, which the
        // measurement must count in the same way.
        QTest::newRow("tabla al principio") << QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row\\pard b\\par}");
        QTest::newRow("tabla al final") << QByteArray("{\\rtf1 a\\par\\trowd\\cellx1000\\intbl b\\cell\\row}");
        // 500 repetitions alternating bold and italic give a single paragraph with many fragments.
        QTest::newRow("un párrafo de muchos tramos") << QByteArray("{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(500) + "}");
        QTest::newRow("muchos párrafos") << QByteArray("{\\rtf1 " + QByteArray("x\\par ").repeated(3000) + "y}");
        QTest::newRow("primero largo") << QByteArray("{\\rtf1 " + QByteArray(5000, 'x') + "\\par y\\par z}");
        QTest::newRow("último largo") << QByteArray("{\\rtf1 y\\par z\\par " + QByteArray(5000, 'x') + "}");
        // Input without an RTF header, and empty input, go through CargaTextoEnriquecido as plain
        // text, and must measure the same.
        QTest::newRow("texto plano") << QByteArray("uno\ndos\r\n" + QByteArray(300, 'x') + "\n");
        QTest::newRow("vacío") << QByteArray();
    }
    void medida_igual_a_lo_leido()
    {
        QFETCH(QByteArray, datos);
        QTextDocument documento;
        // CargaTextoEnriquecido accepts RTF and plain text alike, so the same rows cover both
        // paths.
        CargaTextoEnriquecido(datos, &documento);
        MedidaTexto leida;
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
            ++leida.parrafos;
            // length() counts the block separator, so one is subtracted to count only characters.
            leida.caracteres += b.length() - 1;
            leida.caracteresParrafo = std::max<qsizetype>(leida.caracteresParrafo, b.length() - 1);
            qsizetype n = 0;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                ++n;
            leida.tramos += n;
            // peso adds each block's characters times its fragments. A block of 5 characters in 2
            // fragments adds 10.
            leida.peso += qint64(b.length() - 1) * n;
            leida.tramosParrafo = std::max(leida.tramosParrafo, n);
        }
        // MideTextoEnriquecido works from the bytes alone, and each of its fields must equal the
        // count taken from the document built above.
        const MedidaTexto medida = MideTextoEnriquecido(datos);
        QCOMPARE(medida.parrafos, leida.parrafos);
        QCOMPARE(medida.caracteres, leida.caracteres);
        QCOMPARE(medida.tramos, leida.tramos);
        QCOMPARE(medida.peso, leida.peso);
        QCOMPARE(medida.caracteresParrafo, leida.caracteresParrafo);
        QCOMPARE(medida.tramosParrafo, leida.tramosParrafo);
    }

    // datos/lo_listas.rtf: LibreOffice a partir de datos/lo_listas.fodt.
    void listas_de_otro_procesador_data()
    {
        QTest::addColumn<QString>("parrafo");
        QTest::addColumn<QString>("numero");
        QTest::newRow("fuera de lista") << QStringLiteral("Listas") << QString();
        QTest::newRow("decimal") << QStringLiteral("Uno") << QStringLiteral("1.");
        QTest::newRow("decimal, segundo") << QStringLiteral("Dos") << QStringLiteral("2.");
        QTest::newRow("letras con paréntesis") << QStringLiteral("Primero") << QStringLiteral("a)");
        QTest::newRow("letras, segundo") << QStringLiteral("Segundo") << QStringLiteral("b)");
        QTest::newRow("romanos") << QStringLiteral("Alfa") << QStringLiteral("i.");
        QTest::newRow("romanos, tercero") << QStringLiteral("Gamma") << QStringLiteral("iii.");
        QTest::newRow("mayúsculas con prefijo") << QStringLiteral("Mayúscula") << QStringLiteral("(A)");
        QTest::newRow("romanos mayúsculos") << QStringLiteral("Otro") << QStringLiteral("II)");
        // La misma \\ls tras un párrafo suelto sigue la cuenta, como la sigue LibreOffice al abrirlo.
        QTest::newRow("la lista sigue tras otro párrafo") << QStringLiteral("Otra vez uno") << QStringLiteral("3.");
    }
    void listas_de_otro_procesador()
    {
        QFETCH(QString, parrafo);
        QFETCH(QString, numero);
        QTextDocument documento;
        LeeRtf(Dato("lo_listas.rtf"), &documento);
        // find matches substrings, so the comparison of block text that follows checks that it hit
        // a whole paragraph.
        const QTextBlock bloque = documento.find(parrafo).block();
        QCOMPARE(bloque.text(), parrafo);
        QCOMPARE(Lista(bloque).trimmed(), numero);
    }

    // Numeración escrita a mano: \\pn de los procesadores antiguos y casos límite de la tabla de listas.
    void numeracion_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("numeros");
        // List id 5 has two levels. Level 0 uses \levelnfc4, read as lowercase letters with a ")"
        // suffix, and level 1 uses \levelnfc255, with no number. \ls2 maps to it through the
        // override table.
        const QByteArray tabla("{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}}"
                               "{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid5}}"
                               "{\\listoverridetable{\\listoverride\\listid5\\ls2}}");
        QTest::newRow("pn de letras con sufijo")
            << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta )}}a\\par{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta )}}b\\par}")
            << QStringList({QStringLiteral("a)"), QStringLiteral("b)")});
        QTest::newRow("pn de romanos con prefijo")
            << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxtb (}{\\pntxta )}}a\\par}")
            << QStringList({QStringLiteral("(I)")});
        QTest::newRow("pn de viñeta sin afijos") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}a\\par}")
                                                 << QStringList({QStringLiteral("viñeta")});
        // \ls with no list table still makes a list item, and the expected result is a bullet.
        QTest::newRow("ls sin tabla es viñeta") << QByteArray("{\\rtf1\\ls1 a\\par}")
                                                << QStringList({QStringLiteral("viñeta")});
        // Two items number a) and b). After \pard the third paragraph is outside the list, so it
        // has an empty marker.
        QTest::newRow("ls de la tabla") << QByteArray("{\\rtf1" + tabla + "\\ls2 a\\par b\\par\\pard c\\par}")
                                        << QStringList({QStringLiteral("a)"), QStringLiteral("b)"), QString()});
        QTest::newRow("nivel sin número no es lista") << QByteArray("{\\rtf1" + tabla + "\\ls2\\ilvl1 a\\par}")
                                                      << QStringList({QString()});
        // A level past the last one defined takes the last, here the level with no number, so the
        // paragraph is not a list item.
        QTest::newRow("nivel de más toma el último") << QByteArray("{\\rtf1" + tabla + "\\ls2\\ilvl99 a\\par}")
                                                     << QStringList({QString()});
        // An \ls missing from the override table falls back to a bullet, just as when there is no
        // table.
        QTest::newRow("ls desconocido en la tabla es viñeta") << QByteArray("{\\rtf1" + tabla + "\\ls7 a\\par}")
                                                              << QStringList({QStringLiteral("viñeta")});
    }
    void numeracion()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, numeros);
        QTextDocument documento;
        LeeRtf(rtf, &documento);
        QStringList leidos;
        // Lista starts with a space, which trim removes so the markers compare as plain "a)".
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
            leidos.append(Lista(b).trimmed());
        QCOMPARE(leidos, numeros);
    }

    void efectos_de_otro_procesador()
    {
        QTextDocument documento;
        LeeRtf(Dato("lo_listas.rtf"), &documento);
        QStringList efectos;
        // The paragraph containing "Agua" is found through the position of the match, and its
        // fragments are listed in order with their effect codes.
        for (auto it = documento.findBlock(documento.find(QStringLiteral("Agua")).position()).begin(); !it.atEnd();
             ++it)
            efectos.append(it.fragment().text() + u'|' + Efectos(it.fragment().charFormat()));
        QCOMPARE(efectos, QStringList({QStringLiteral("Agua |"), QStringLiteral("tachada|T"), QStringLiteral(", m|"),
                                       QStringLiteral("2|^"), QStringLiteral(", H|"), QStringLiteral("2|_"),
                                       QStringLiteral("O y |"), QStringLiteral("resaltado| fondo #ffff00"),
                                       QStringLiteral(".|")}));
    }

    // Lo de otro procesador, guardado por nosotros y vuelto a leer, no pierde listas ni efectos.
    void ida_y_vuelta_de_otro_procesador()
    {
        QTextDocument suyo;
        LeeRtf(Dato("lo_listas.rtf"), &suyo);
        QTextDocument nuestro;
        LeeRtf(RtfDesdeDocumento(suyo), &nuestro);
        // The joined strings show the whole difference on failure instead of the first different
        // element.
        QCOMPARE(Describe(nuestro).join(u'\n'), Describe(suyo).join(u'\n'));
    }

    // Lo que escribimos, abierto y guardado por otro procesador de textos, vuelve con el mismo formato.
    void otro_procesador_conserva_el_formato()
    {
        // The test skips when the external office suite is not available, so it only runs where
        // soffice is installed.
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument original;
        LlenaMuestra(original, false);
        QString error;
        // The RTF written here goes through the other processor and comes back as RTF. An empty
        // result counts as a failure, and its error text is shown.
        const QByteArray suyo = Oficina::Convierte(RtfDesdeDocumento(original), QStringLiteral("rtf"),
                                                   QStringLiteral("rtf"), &error);
        QVERIFY2(!suyo.isEmpty(), qPrintable(error));
        QTextDocument leido;
        // The default font must match the original's for the "missing means default" rule in
        // Describe to produce comparable lines.
        leido.setDefaultFont(original.defaultFont());
        LeeRtf(suyo, &leido);
        QCOMPARE(Describe(leido), Describe(original));
    }

    void fragmentos_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("texto");
        QTest::newRow("uc1 salta el sustituto") << QByteArray("{\\rtf1 a\\u945?b}") << QStringLiteral("aαb");
        QTest::newRow("uc2 salta dos") << QByteArray("{\\rtf1\\uc2 a\\u945\\'e1\\'e2b}") << QStringLiteral("aαb");
        QTest::newRow("uc0 no salta") << QByteArray("{\\rtf1\\uc0 a\\u945 b}") << QStringLiteral("aαb");
        QTest::newRow("uc vale por grupo") << QByteArray("{\\rtf1{\\uc0 \\u945 x}\\u946 yz}")
                                           << QStringLiteral("αxβz");
        QTest::newRow("salto cortado por el grupo") << QByteArray("{\\rtf1\\uc3\\u945{b}c}") << QStringLiteral("αbc");
        QTest::newRow("u negativo") << QByteArray("{\\rtf1\\u-3?}") << QStringLiteral("\uFFFD");
        QTest::newRow("par sustituto") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}")
                                       << QStringLiteral("\U0001F600");
        // A high surrogate with no low surrogate after it becomes U+FFFD.
        QTest::newRow("sustituto suelto") << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("a\uFFFDb");
        // Hex bytes follow \ansicpg: the same kind of escape gives the Windows-1252 "€ñ“" in one
        // row and Cyrillic in the next.
        QTest::newRow("hex de 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'80\\'f1\\'93}")
                                     << QStringLiteral("€ñ“");
        QTest::newRow("hex de 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'e8\\'f0}")
                                     << QStringLiteral("Мир");
        // \fcharset on a font overrides the document's code page only where that font is selected,
        // so the same byte reads as á outside the group and α inside.
        QTest::newRow("charset de la fuente")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}\\'e1{\\f1\\'e1}}")
            << QStringLiteral("áα");
        // A raw byte above 127 is read as Windows-1252 when there is no \ansicpg.
        QTest::newRow("bytes crudos de 8 bits") << QByteArray("{\\rtf1 ni\xf1o}") << QStringLiteral("niño");
        QTest::newRow("destino con asterisco") << QByteArray("{\\rtf1 a{\\*\\generator Algo 1.0;}b}")
                                               << QStringLiteral("ab");
        QTest::newRow("destinos conocidos")
            << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a{\\pict\\wmetafile8 0a0b}b}")
            << QStringLiteral("ab");
        // \bin4 takes the next four bytes, braces included, as binary, so those braces don't
        // change the nesting and "c" outside the picture group survives.
        QTest::newRow("bin con llaves dentro") << QByteArray("{\\rtf1 a{\\pict\\bin4 }{\\}b}c}")
                                               << QStringLiteral("ac");
        QTest::newRow("campo: el resultado, no la orden")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt enlace}}}")
            << QStringLiteral("enlace");
        // \~ becomes a no-break space and \_ becomes U+2011, while the optional hyphen \- leaves
        // nothing.
        QTest::newRow("escapes") << QByteArray("{\\rtf1 \\\\\\{\\}\\~\\_\\-x}")
                                 << QStringLiteral("\\{}\u00A0\u2011x");
        QTest::newRow("especiales")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << QStringLiteral("—–•‘’“”");
        QTest::newRow("tab y línea") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\u2028c");
        QTest::newRow("pard no parte el párrafo") << QByteArray("{\\rtf1 a\\pard b\\par}") << QStringLiteral("ab");
        // A backslash followed by a line feed ends the paragraph, just as \par does.
        QTest::newRow("barra y salto es par") << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
        // A final \par does not leave an empty last block, but two \par in a row leave one empty
        // paragraph.
        QTest::newRow("par final sin bloque vacío") << QByteArray("{\\rtf1 a\\par b\\par}") << QStringLiteral("a\nb");
        QTest::newRow("dos par dejan uno vacío") << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n");
        QTest::newRow("retorno y salto en hex son un párrafo") << QByteArray("{\\rtf1 a\\'0d\\'0ab\\'0ac\\'0d}")
                                                           << QStringLiteral("a\nb\nc");
        QTest::newRow("separador de párrafo") << QByteArray("{\\rtf1 a\\u8233?b}") << QStringLiteral("a\nb");
        QTest::newRow("marcas de marco no son texto") << QByteArray("{\\rtf1 a\\u-560?b\\u-559?}")
                                                  << QStringLiteral("a\uFFFDb\uFFFD");
        QTest::newRow("texto oculto") << QByteArray("{\\rtf1 a{\\v oculto}b}") << QStringLiteral("ab");
        // Raw line breaks in the RTF source are ignored. Anything after the brace that closes the
        // document is dropped.
        QTest::newRow("saltos de línea crudos no cuentan") << QByteArray("{\\rtf1 a\r\nb}") << QStringLiteral("ab");
        QTest::newRow("lo de después del cierre") << QByteArray("{\\rtf1 a}b}") << QStringLiteral("a");
        // The damaged-input rows come from FilasDanadas, so they run in the same fragmentos slot.
        FilasDanadas();
    }
    void fuente_sin_tabla_queda_sin_cara()
    {
        QTextDocument documento;
        // An empty font table leaves \f0 pointing nowhere, and the fragment gets no family
        // property at all.
        LeeRtf(QByteArray("{\\rtf1\\deff0{\\fonttbl}\\f0 a}"), &documento);
        QVERIFY(!documento.firstBlock().begin().fragment().charFormat().hasProperty(QTextFormat::FontFamilies));
        // The same document is read again. \deff1 applies Courier New to "a" before any \f, and
        // \f0 switches "b" to Arial.
        LeeRtf(QByteArray("{\\rtf1\\deff1{\\fonttbl\\f0 Arial;\\f1 Courier New;}a\\f0 b}"), &documento);
        // mid(1) drops the paragraph line. The regex removes the "|12" size field and everything
        // after it; since "." does not cross a newline, each line loses only its own tail.
        QCOMPARE(Describe(documento).mid(1).join(u'\n').remove(QRegularExpression(QStringLiteral("\\|12.*"))),
                 QStringLiteral("a|Courier New\nb|Arial"));
    }

    void texto_plano_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("esRtf");
        QTest::addColumn<QString>("texto");
        // UTF-8 is read as is. A BOM is dropped, and CRLF or CR alone become paragraph breaks.
        QTest::newRow("utf-8") << QByteArray("Señor\nDios") << false << QStringLiteral("Señor\nDios");
        QTest::newRow("utf-8 con BOM y CRLF") << QByteArray("\xEF\xBB\xBFSe\xC3\xB1or\r\nDios\rfin") << false
                                              << QStringLiteral("Señor\nDios\nfin");
        QTest::newRow("1252") << QByteArray("Se\xF1or \x80") << false << QStringLiteral("Señor €");
        // A truncated UTF-8 sequence makes the whole input fall back to Windows-1252, so the lone
        // byte reads as "Ã".
        QTest::newRow("utf-8 cortado es 1252") << QByteArray("a\xC3") << false << QStringLiteral("aÃ");
        // Without the backslash the input is not RTF and loads literally. Leading whitespace or a
        // BOM before a real "{\rtf" is still accepted.
        QTest::newRow("casi rtf") << QByteArray("{rtf1 a}") << false << QStringLiteral("{rtf1 a}");
        QTest::newRow("rtf tras blancos") << QByteArray(" \r\n{\\rtf1 a}") << true << QStringLiteral("a");
        QTest::newRow("rtf tras BOM") << QByteArray("\xEF\xBB\xBF{\\rtf1 a}") << true << QStringLiteral("a");
        QTest::newRow("vacío") << QByteArray() << false << QString();
    }
    void texto_plano()
    {
        QFETCH(QByteArray, datos);
        QFETCH(bool, esRtf);
        QFETCH(QString, texto);
        QCOMPARE(EsRtf(datos), esRtf);
        QTextDocument documento;
        documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        // The document first gets bold Courier text, so the plain-text rows can show that none of
        // it remains after loading.
        LeeRtf(QByteArray("{\\rtf1{\\fonttbl\\f0 Courier;}\\f0\\b antes}"), &documento);
        // Loads into the same document that already holds the bold Courier text.
        CargaTextoEnriquecido(datos, &documento);
        QCOMPARE(Texto(documento), texto);
        if (!esRtf) {
            // Sin formato: el del editor manda, nada del documento anterior queda.
            const QTextCharFormat f = documento.firstBlock().charFormat();
            QVERIFY(!f.hasProperty(QTextFormat::FontFamilies));
            QVERIFY(!f.hasProperty(QTextFormat::FontWeight));
        }
    }

    void fragmentos()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, texto);
        QTextDocument documento;
        LeeRtf(rtf, &documento);
        QCOMPARE(Texto(documento), texto);
    }

    void numeros_absurdos_se_acotan()
    {
        QTextDocument documento;
        // The color components are out of range, and so are the size and the font and color
        // indices.
        LeeRtf(QByteArray("{\\rtf1{\\colortbl;\\red999\\green-4\\blue255;}\\fs999999999\\cf1 a\\fs-7 b"
                          "\\cf99999999999 c\\f88888888888 d}"),
               &documento);
        // Components are clamped to 0–255, giving #ff00ff. The huge \fs caps at 1638 points, and
        // \fs-7 gives 1 point. The unknown color index becomes auto, and the unknown font leaves
        // the default, so "c" and "d" merge into one fragment.
        QCOMPARE(Describe(documento).mid(1),
                 QStringList({QStringLiteral("a|%1|1638|#ff00ff|").arg(documento.defaultFont().family()),
                              QStringLiteral("b|%1|1|#ff00ff|").arg(documento.defaultFont().family()),
                              QStringLiteral("cd|%1|1|auto|").arg(documento.defaultFont().family())}));
    }

    // Entradas enormes: ni se cuelgan ni piden memoria fuera de proporción. Las de mucha estructura llegan a
    // los topes de párrafos y listas con menos megas.
    void entrada_enorme_data()
    {
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QByteArray>("patron");
        QTest::addColumn<int>("megas");
        QTest::addColumn<int>("parrafos");
        // Pasado el tope lo que sigue queda en un bloque más, con saltos de línea; si ya no hay texto, no hay
        // bloque de más.
        const int alTope = (1 << 18) + 1;
        // The paragraph limit. Rows ending in empty paragraphs stop exactly here, while rows whose
        // text continues past it expect one extra block holding the rest.
        const int tope = 1 << 18;
        // 100 MB of ordinary text must stay in one paragraph, and so must a flood of unclosed
        // braces.
        QTest::newRow("texto") << QByteArray() << QByteArray("Jehov\\'e1 es mi pastor; nada me faltar\\'e1. ") << 100 << 1;
        QTest::newRow("llaves abiertas") << QByteArray() << QByteArray("{") << 100 << 1;
        QTest::newRow("párrafos vacíos") << QByteArray() << QByteArray("\\par ") << 16 << tope;
        // Each bullet item has text, so the items past the limit leave one extra block.
        QTest::newRow("viñetas") << QByteArray() << QByteArray("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}x\\par ") << 16
                                 << alTope;
        QTest::newRow("grupos con formato") << QByteArray() << QByteArray("{\\b\\fs30 x}{\\i y}") << 16 << 1;
        // Los caracteres que QTextDocument toma por fin de párrafo también cuentan para el tope.
        QTest::newRow("salto de línea en hex") << QByteArray() << QByteArray("\\'0a") << 16 << tope;
        QTest::newRow("retorno en hex") << QByteArray() << QByteArray("\\'0d") << 16 << tope;
        // "x" followed by CR LF: the pair counts as one paragraph break, and the text after the
        // limit adds one more block.
        QTest::newRow("retorno y salto en hex") << QByteArray() << QByteArray("x\\'0d\\'0a") << 16 << alTope;
        QTest::newRow("separador de párrafo") << QByteArray() << QByteArray("\\u8233?") << 16 << tope;
        QTest::newRow("inicio de marco") << QByteArray() << QByteArray("\\u-560?") << 16 << 1;
        // A color table of millions of entries. The second row gives each entry a value, and
        // either way no paragraph is added.
        QTest::newRow("tabla de colores") << QByteArray("{\\colortbl") << QByteArray(";") << 16 << 1;
        QTest::newRow("elementos de una lista de la tabla")
            << QByteArray("{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}}\\listid1}}"
                          "{\\listoverridetable{\\listoverride\\listid1\\ls1}}")
            << QByteArray("\\ls1 x\\par ") << 16 << alTope;
        QTest::newRow("colores con valor") << QByteArray("{\\colortbl") << QByteArray("\\red1;") << 16 << 1;
    }
    void entrada_enorme()
    {
        QFETCH(QByteArray, inicio);
        QFETCH(QByteArray, patron);
        QFETCH(int, megas);
        QFETCH(int, parrafos);
        // The number of whole patterns that fit in megas MiB. For "\\par " (5 bytes) and 16,
        // 16777216 / 5 gives 3355443 repetitions.
        const qsizetype veces = (qsizetype(megas) << 20) / patron.size();
        QByteArray rtf("{\\rtf1\\ansi " + inicio);
        rtf.reserve(rtf.size() + veces * patron.size());
        for (qsizetype i = 0; i < veces; ++i)
            rtf.append(patron);
        // The peak is reset after the input is built, so the growth measured covers only the
        // reading.
        const bool medible = ReiniciaPico();
        const long antes = MemoriaKb("VmRSS:");
        {
            QTextDocument documento;
            LeeRtf(rtf, &documento);
            // The document is destroyed at the end of this block, but the high-water mark measured
            // below still holds the peak reached while reading.
            QCOMPARE(documento.blockCount(), parrafos);
            QVERIFY(documento.characterCount() >= 1);
        }
        if (!medible)
            QSKIP("el sistema no deja medir el pico de memoria");
#if defined(__SANITIZE_ADDRESS__)
        // ASan guarda cada bloque liberado un tiempo: el pico mide al sanitizador, no al lector.
        QSKIP("con ASan el pico de memoria no es el del lector");
#endif
        // Peak memory minus resident memory before reading, in kB, converted to MB. It must stay
        // under 8 MB for each MB of input.
        const long crecimientoMb = (MemoriaKb("VmHWM:") - antes) / 1024;
        qInfo("el pico de memoria creció %ld MB", crecimientoMb);
        QVERIFY2(crecimientoMb < 8 * megas, qPrintable(QString::number(crecimientoMb)));
    }
};

int main(int argc, char **argv)
{
    // QTextDocument fonts and the image helpers need a GUI application object, so one is created
    // before the tests run with qExec.
    QGuiApplication app(argc, argv);
    TestLectorRtf prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "TestLectorRtf.moc"
