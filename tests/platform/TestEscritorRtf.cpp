/*
 * Tests the RTF writer at three levels: escaping of single strings, the exact bytes of a
 * hand-built chapter, and RtfDesdeDocumento output from QTextDocument. Round trips read the output
 * back with LeeRtf and compare Describe summaries, then write again and expect identical bytes.
 * Slots that need the external office converter (Oficina) skip when it is absent. Otherwise they
 * convert the written RTF to text or HTML and compare what the other program read. Muestra
 * supplies the shared sample documents and their summaries.
 */
#include "EscritorRtf.h"
#include "LectorRtf.h"
#include "MuestraRtf.h"
#include "OficinaRtf.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

class TestEscritorRtf : public QObject
{
    Q_OBJECT

private:
    // Lo que un documento rico debe conservar: el texto, las tablas, las imágenes, los enlaces y la disposición.
    static QStringList Describe(const QTextDocument &documento)
    {
        // Images are left out of this summary. The round-trip slot compares them separately with
        // Muestra::Imagenes.
        return QStringList{documento.toPlainText()} + Muestra::Tablas(documento) + Muestra::Enlaces(documento)
               + Muestra::Disposiciones(documento);
    }

private Q_SLOTS:
    void escapa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("rtf");
        // A backslash or a brace gets a backslash in front of it.
        QTest::newRow("llaves y barra") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
        // Characters in 1252 above 0x7F become \'hh with their 1252 code, so é is \'e9.
        QTest::newRow("acentos y eñe") << QStringLiteral("Génesis niño") << QByteArray("G\\'e9nesis ni\\'f1o");
        QTest::newRow("propios de 1252") << QStringLiteral("€“—") << QByteArray("\\'80\\'93\\'97");
        QTest::newRow("fuera de 1252") << QStringLiteral("αΩ") << QByteArray("\\u945?\\u937?");
        // N is a signed 16-bit value: U+FFFD is 65533, and 65533 − 65536 = −3.
        QTest::newRow("por encima de 7FFF") << QStringLiteral("\uFFFD") << QByteArray("\\u-3?");
        // A non-BMP character is written as its two UTF-16 units, each signed: 0xD83D (55357)
        // gives −10179, and 0xDE00 (56832) gives −8704.
        QTest::newRow("par sustituto") << QStringLiteral("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
        // La letra tras \tab no puede pegarse a la palabra de control.
        QTest::newRow("tabulador") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
        QTest::newRow("salto de línea") << QStringLiteral("a\n1") << QByteArray("a\\line 1");
        QTest::newRow("tabulador al final") << QStringLiteral("a\t") << QByteArray("a\\tab ");
        // Other control characters, here U+0001 and CR, are dropped.
        QTest::newRow("controles fuera") << QStringLiteral("a\x01\rb") << QByteArray("ab");
    }
    void escapa()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, rtf);
        QCOMPARE(EscritorRtf::EscapaTexto(texto), rtf);
    }

    void capitulo_completo()
    {
        EscritorRtf escritor;
        QVERIFY(escritor.Vacio());
        // The expected bytes show fonts numbered in first-use order (Verdana f0, Arial f1). The
        // color table opens with an empty entry, so the first color is cf1. Sizes are in half
        // points: 10 gives fs20 and 12 gives fs24. The true flag adds \b.
        escritor.FijaFuente(QStringLiteral("Verdana"), 10, QColor(0x80, 0, 0), true);
        escritor.AgregaTexto(u"1  ");
        escritor.FijaFuente(QStringLiteral("Verdana"), 12, QColor(0, 0, 0));
        escritor.AgregaTexto(u"En el principio");
        escritor.TerminaParrafo();
        escritor.FijaFuente(QStringLiteral("Arial"), 12, QColor(0x80, 0, 0));
        // A font change followed by an empty paragraph still writes a \plain run and \par.
        escritor.TerminaParrafo();
        QCOMPARE(escritor.Rtf(),
                 QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                            "{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil\\fcharset0 Arial;}}"
                            "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue0;}\r\n"
                            "\\pard\\ql \\plain\\f0\\fs20\\cf1\\b 1  \\plain\\f0\\fs24\\cf2 En el principio\\par\r\n"
                            "\\pard\\ql \\plain\\f1\\fs24\\cf1 \\par\r\n"
                            "}\r\n"));
        // After Vacia the writer is empty again, and the old font table is gone from Rtf().
        escritor.Vacia();
        QVERIFY(escritor.Vacio());
        QVERIFY(!escritor.Rtf().contains("Verdana"));
    }

    void formato_de_parrafo_y_tramos()
    {
        QTextDocument documento;
        // The Arial 10 default is what yields \f0\fs20 in the expected runs.
        documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        QTextCursor cursor(&documento);
        QTextBlockFormat centrado;
        centrado.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centrado);
        QTextCharFormat rojo;
        rojo.setForeground(QColor(255, 0, 0));
        rojo.setFontItalic(true);
        cursor.insertText(QStringLiteral("Título"), rojo);
        QTextBlockFormat derecha;
        derecha.setAlignment(Qt::AlignRight);
        cursor.insertBlock(derecha);
        cursor.insertText(QStringLiteral("derecha"), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat());
        QTextListFormat lista;
        lista.setStyle(QTextListFormat::ListDisc);
        cursor.createList(lista);
        cursor.insertText(QStringLiteral("viñeta"));

        const QByteArray rtf = RtfDesdeDocumento(documento);
        // Centering gives \qc, the red italic run gives \cf1\i, and í is \'ed.
        QVERIFY2(rtf.contains("\\pard\\qc \\plain\\f0\\fs20\\cf1\\i T\\'edtulo\\par"), rtf.constData());
        // The plain run uses \cf0, since red is the only entry in the color table.
        QVERIFY2(rtf.contains("\\pard\\qr \\plain\\f0\\fs20\\cf0 derecha\\par"), rtf.constData());
        // La viñeta va en la tabla de listas, y en \\listtext para quien no la lea.
        QVERIFY2(rtf.contains("{\\listlevel\\levelnfc23\\levelnfcn23"), rtf.constData());
        QVERIFY2(rtf.contains("{\\leveltext\\'01\\'95;}"), rtf.constData());
        QVERIFY2(rtf.contains("{\\listoverride\\listid1\\listoverridecount0\\ls1}"), rtf.constData());
        QVERIFY2(rtf.contains("{\\listtext\\plain \\'95\\tab}\\ls1\\ilvl0"), rtf.constData());
        QVERIFY2(rtf.contains("vi\\'f1eta\\par"), rtf.constData());
        QVERIFY(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
    }

    // Lo que escribimos, abierto por otro procesador de textos, da el mismo texto.
    void otro_procesador_lee_el_mismo_texto()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument documento;
        QTextCursor cursor(&documento);
        const QStringList lineas = {
            QStringLiteral("En el principio creó Dios los cielos y la tierra."),
            QStringLiteral("Llaves {así}, barra \\ y año €5 — «comillas»"),
            QStringLiteral("Griego λόγος, hebreo שָׁלוֹם y \U0001F600"),
            QStringLiteral("ÁÉÍÓÚ áéíóú Üü Ññ ¿¡"),
        };
        QTextCharFormat negrita;
        negrita.setFontWeight(QFont::Bold);
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            // Odd-numbered lines are bold, so plain and bold runs alternate.
            cursor.insertText(lineas[i], i % 2 ? negrita : QTextCharFormat());
        }
        QString error;
        const QByteArray texto = Oficina::Convierte(RtfDesdeDocumento(documento), QStringLiteral("rtf"),
                                                    QStringLiteral("txt:Text (encoded):UTF8"), &error);
        QVERIFY2(!texto.isEmpty(), qPrintable(error));
        QString leido = QString::fromUtf8(texto);
        // A leading byte-order mark is dropped and CRLF is normalised, so only the line text is
        // compared.
        if (leido.startsWith(QChar(0xFEFF)))
            leido.remove(0, 1);
        leido.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The lines include braces, a backslash, non-1252 scripts and a non-BMP character, so
        // every escape path must survive the other reader.
        QCOMPARE(leido.split(u'\n', Qt::SkipEmptyParts), lineas);
    }

    // Las listas que escribimos, abiertas por otro procesador de textos, se numeran igual; dos listas
    // seguidas con el mismo formato empiezan cada una en 1.
    void otro_procesador_numera_las_listas()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument documento;
        QTextCursor cursor(&documento);
        cursor.insertText(QStringLiteral("Antes"));
        // The arguments are style, prefix, suffix and items. This list and the next share a
        // format, and the expected output requires the second one to restart at 1.
        Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."),
                             {QStringLiteral("Uno"), QStringLiteral("Dos")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."),
                             {QStringLiteral("Otra")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListLowerAlpha, QString(), QStringLiteral(")"),
                             {QStringLiteral("Ala"), QStringLiteral("Bala")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListUpperAlpha, QStringLiteral("("), QStringLiteral(")"),
                             {QStringLiteral("Mayor")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListLowerRoman, QString(), QStringLiteral("."),
                             {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I4")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListUpperRoman, QString(), QStringLiteral(")"),
                             {QStringLiteral("R1"), QStringLiteral("R2")});
        Muestra::AgregaLista(cursor, QTextListFormat::ListDisc, QString(), QString(), {QStringLiteral("Viñeta")});
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("Después"));
        QString error;
        const QByteArray texto = Oficina::Convierte(RtfDesdeDocumento(documento), QStringLiteral("rtf"),
                                                    QStringLiteral("txt:Text (encoded):UTF8"), &error);
        QVERIFY2(!texto.isEmpty(), qPrintable(error));
        QStringList lineas;
        // Lines are trimmed so that whitespace around list markers does not affect the comparison.
        for (const QString &linea : QString::fromUtf8(texto).remove(QChar(0xFEFF)).split(u'\n', Qt::SkipEmptyParts))
            lineas.append(linea.trimmed());
        QCOMPARE(lineas, QStringList({QStringLiteral("Antes"), QStringLiteral("1. Uno"), QStringLiteral("2. Dos"),
                                      QStringLiteral("1. Otra"), QStringLiteral("a) Ala"), QStringLiteral("b) Bala"),
                                      QStringLiteral("(A) Mayor"), QStringLiteral("i. I1"), QStringLiteral("ii. I2"),
                                      QStringLiteral("iii. I3"), QStringLiteral("iv. I4"), QStringLiteral("I) R1"),
                                      QStringLiteral("II) R2"), QStringLiteral("• Viñeta"),
                                      QStringLiteral("Después")}));
    }

    // Tablas, imágenes, enlaces, sangrías y espacios: escritos y vueltos a leer, iguales; y otra vuelta da los
    // mismos bytes.
    void ida_y_vuelta_de_tablas_imagenes_y_enlaces()
    {
        QTextDocument original;
        Muestra::LlenaRica(original);
        const QByteArray rtf = RtfDesdeDocumento(original);
        QTextDocument leido;
        // Reading is expected to report the same as a default-constructed Perdidas.
        QCOMPARE(LeeRtf(rtf, &leido), Perdidas());
        QCOMPARE(Describe(leido), Describe(original));
        // Las tres con su tamaño a la vista y sus bytes; la de data: pasa a ser del documento, con su tamaño.
        const auto bytes = [](int ancho, int alto, const char *formato) {
            return QString::number(Muestra::Imagen(ancho, alto, formato).size());
        };
        // Each entry gives the displayed size, the natural size and the byte count. The first is
        // shown at 80x60 from a 40x30 PNG.
        QCOMPARE(Muestra::Imagenes(leido), QStringList({u"80x60 40x30 "_qs + bytes(40, 30, "PNG") + u" bytes"_qs,
                                                        u"64x48 64x48 "_qs + bytes(64, 48, "JPEG") + u" bytes"_qs,
                                                        u"20x10 20x10 "_qs + bytes(20, 10, "PNG") + u" bytes"_qs}));
        // Writing the document that was read back must reproduce the first RTF byte for byte.
        QCOMPARE(RtfDesdeDocumento(leido), rtf);
    }

    // LibreOffice abre lo que escribimos con la tabla, sus celdas y su celda doble, las imágenes con su tamaño,
    // los enlaces y las sangrías.
    void otro_procesador_lee_tablas_imagenes_y_enlaces()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument documento;
        Muestra::LlenaRica(documento);
        QString error;
        const QString html = QString::fromUtf8(
            Oficina::Convierte(RtfDesdeDocumento(documento), QStringLiteral("rtf"), QStringLiteral("html"), &error));
        QVERIFY2(!html.isEmpty(), qPrintable(error));
        const Oficina::Estructura e = Oficina::EstructuraHtml(html);
        // Each cell appears as row,column=text. The cell at 2,0 carries its span as [1x2].
        QCOMPARE(e.tablas, QStringList{u"3x2 0,0=Libro 0,1=Capítulo 1,0=Éxodo 1,1=20 y 21 2,0[1x2]=Una celda doble"_qs});
        QCOMPARE(e.imagenes, QStringList({u"80x60"_qs, u"64x48"_qs, u"20x10"_qs}));
        QCOMPARE(e.enlaces, QStringList({u"https://example.org/ruta?x=1"_qs, u"mailto:alguien@example.org"_qs}));
        QCOMPARE(e.sangrias, QStringList{u"Con sangría: 96 48 -24 16 8 150"_qs});
    }

    // Los tamaños que trae un HTML pegado (los siete de <font size> y los píxeles) salen en puntos, no en los de
    // la letra del documento.
    void tamanos_de_html_pegado_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("medios");
        // The column holds half points: font size 3 expects 20, which is 10 pt. 24 px expects 36,
        // since 24 × 0.75 = 18 pt.
        QTest::newRow("size 1") << u"<font size=\"1\">x</font>"_qs << 14;
        QTest::newRow("size 3") << u"<font size=\"3\">x</font>"_qs << 20;
        QTest::newRow("size 5") << u"<font size=\"5\">x</font>"_qs << 30;
        QTest::newRow("size 7") << u"<font size=\"7\">x</font>"_qs << 48;
        QTest::newRow("24 px") << u"<span style=\"font-size:24px\">x</span>"_qs << 36;
        QTest::newRow("14 pt") << u"<span style=\"font-size:14pt\">x</span>"_qs << 28;
    }
    void tamanos_de_html_pegado()
    {
        QFETCH(QString, html);
        QFETCH(int, medios);
        QTextDocument documento;
        documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        documento.setHtml(html);
        const QByteArray rtf = RtfDesdeDocumento(documento);
        // Captures the \fs of the run whose \cf is followed directly by the text "x". [^\\]* keeps
        // the match from crossing into another control word.
        const QRegularExpression tamano(QStringLiteral("\\\\fs(\\d+)[^\\\\]*\\\\cf\\d+ x"));
        const QRegularExpressionMatch m = tamano.match(QString::fromLatin1(rtf));
        QVERIFY2(m.hasMatch(), rtf.constData());
        QCOMPARE(m.captured(1).toInt(), medios);
    }

    // Una imagen cuyo nombre es un archivo o una dirección de red no se escribe: no se lee nada de fuera. La de
    // una dirección data: sí.
    void imagenes_de_fuera_no_se_leen_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("escrita");
        // A device path, a file URL, a relative name and a network URL are all expected to be
        // skipped. Only the data: row, a base64 2x2 PNG, is expected in the output.
        QTest::newRow("dispositivo") << u"/dev/zero"_qs << false;
        QTest::newRow("archivo") << u"file:///etc/hostname"_qs << false;
        QTest::newRow("relativo") << u"imagen.png"_qs << false;
        QTest::newRow("red") << u"http://127.0.0.1:9/x.png"_qs << false;
        QTest::newRow("data") << u"data:image/png;base64,"_qs + QString::fromLatin1(Muestra::Imagen(2, 2, "PNG").toBase64())
                              << true;
    }
    void imagenes_de_fuera_no_se_leen()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, escrita);
        QTextDocument documento;
        QTextCursor cursor(&documento);
        cursor.insertText(QStringLiteral("a"));
        QTextImageFormat imagen;
        imagen.setName(nombre);
        cursor.insertImage(imagen);
        const QByteArray rtf = RtfDesdeDocumento(documento);
        // The presence of \pict tells whether the image was written.
        QCOMPARE(rtf.contains("\\pict"), escrita);
        if (escrita)
            QVERIFY(rtf.contains("\\pngblip\\picw2\\pich2\\picwgoal30\\pichgoal30"));
    }

    // Tachado, índices y fondo llegan a otro procesador, en un solo párrafo.
    void otro_procesador_lee_los_efectos()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument documento;
        QTextCursor cursor(&documento);
        Muestra::AgregaEfectos(cursor);
        QString error;
        const QString html = QString::fromUtf8(Oficina::Convierte(RtfDesdeDocumento(documento), QStringLiteral("rtf"),
                                                                  QStringLiteral("html"), &error));
        QVERIFY2(!html.isEmpty(), qPrintable(error));
        // Only the part after the opening of <body is searched, so nothing from the head can
        // match.
        const QString cuerpo = html.section(QStringLiteral("<body"), 1);
        // Entre la marca y el texto van las de cara y tamaño.
        for (const char *patron : {"<strike>(<[^/][^>]*>)*tachada<", "<sup>(<[^/][^>]*>)*sobre<",
                                   "<sub>(<[^/][^>]*>)*bajo<", "background: #ffff00\">resaltado<"}) {
            QVERIFY2(cuerpo.contains(QRegularExpression(QString::fromUtf8(patron))),
                     qPrintable(patron + QStringLiteral(" en ") + cuerpo));
        }
        // LibreOffice partía el primer párrafo ante un \\super suelto.
        const QString entreEfectos = cuerpo.section(QStringLiteral("tachada"), 1).section(QStringLiteral("resaltado"), 0, 0);
        // No paragraph may start between "tachada" and "resaltado", so the effects stay in a
        // single paragraph.
        QVERIFY2(!entreEfectos.contains(QStringLiteral("<p")), qPrintable(entreEfectos));
        // Neither "normal" nor "fin" may sit inside an open strike, sup or sub tag with no other
        // tag in between.
        for (const char *fuera : {"normal", "fin"}) {
            const QRegularExpression conEfecto(QStringLiteral("<(strike|sup|sub)>(<[^/][^>]*>)*[^<]*")
                                               + QLatin1StringView(fuera));
            QVERIFY2(!cuerpo.contains(conEfecto), fuera);
        }
    }
};

int main(int argc, char **argv)
{
    // The QGuiApplication is created before qExec runs the test object.
    QGuiApplication app(argc, argv);
    TestEscritorRtf prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "TestEscritorRtf.moc"
