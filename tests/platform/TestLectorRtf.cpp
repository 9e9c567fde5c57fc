#include "EscritorRtf.h"
#include "LectorRtf.h"
#include "MuestraRtf.h"
#include "OficinaRtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

QByteArray Dato(const char *nombre)
{
    QFile f(QStringLiteral(ORVELA_DATOS_PRUEBA "/") + QLatin1StringView(nombre));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("falta el dato de prueba %s", nombre);
    return f.readAll();
}

QString Alineacion(Qt::Alignment a)
{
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
    if (f.background().style() != Qt::NoBrush)
        efectos += QStringLiteral(" fondo ") + f.background().color().name();
    return efectos;
}

// Un renglón por tramo, con lo que el RTF debe conservar; la cara y el tamaño que faltan son los del documento.
QStringList Describe(const QTextDocument &documento)
{
    QStringList salida;
    const QFont base = documento.defaultFont();
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        salida.append(QStringLiteral("¶ ") + Alineacion(bloque.blockFormat().alignment()) + Lista(bloque));
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList caras = f.fontFamilies().toStringList();
            const QString color = f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                         : f.foreground().color().name();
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
    QString texto;
    QString cara;
    double puntos = 0;
    QColor color;
    bool negrita = false, cursiva = false, subrayado = false;
};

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
    documento.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&documento);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centro);
    Agrega(cursor, {QStringLiteral("Génesis"), QStringLiteral("Liberation Serif"), 18, Qt::darkBlue, true});
    QTextBlockFormat izquierda;
    izquierda.setAlignment(Qt::AlignLeft);
    cursor.insertBlock(izquierda);
    Agrega(cursor, {QStringLiteral("En el "), QString(), 0, QColor()});
    Agrega(cursor, {QStringLiteral("principio"), QStringLiteral("Liberation Sans"), 12, QColor(0xC0, 0, 0), false,
                    true});
    Agrega(cursor, {QStringLiteral(" creó a "), QString(), 0, QColor()});
    Agrega(cursor, {QStringLiteral("niños"), QString(), 0, QColor(), false, false, true});
    QTextBlockFormat derecha;
    derecha.setAlignment(Qt::AlignRight);
    cursor.insertBlock(derecha);
    Agrega(cursor, {QStringLiteral("λόγος %1\U0001F600 € {llave} \\barra").arg(hebreo ? QStringLiteral("שלום ") : QString()),
                    QStringLiteral("DejaVu Sans"), 9,
                    QColor(0, 0x80, 0), true, true, true});
    cursor.insertBlock(izquierda);
    QTextListFormat vinetas;
    vinetas.setStyle(QTextListFormat::ListDisc);
    cursor.createList(vinetas);
    Agrega(cursor, {QStringLiteral("Primera viñeta"), QString(), 0, QColor()});
    cursor.insertBlock();
    Agrega(cursor, {QStringLiteral("Segunda viñeta"), QString(), 0, QColor()});
    cursor.insertBlock(izquierda);
    cursor.insertBlock(izquierda);
    Agrega(cursor, {QStringLiteral("Tras un párrafo vacío"), QString(), 0, QColor()});
    // Listas numeradas de cada estilo, con sus afijos; dos seguidas con el mismo formato siguen siendo dos.
    Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."),
                         {QStringLiteral("Uno"), QStringLiteral("Dos")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListDecimal, QString(), QStringLiteral("."), {QStringLiteral("Otra")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListLowerAlpha, QString(), QStringLiteral(")"),
                         {QStringLiteral("Ala"), QStringLiteral("Bala")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListUpperAlpha, QStringLiteral("("), QStringLiteral(")"),
                         {QStringLiteral("Mayor")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListLowerRoman, QString(), QStringLiteral("."),
                         {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")});
    Muestra::AgregaLista(cursor, QTextListFormat::ListUpperRoman, QString(), QStringLiteral(")"),
                         {QStringLiteral("R1"), QStringLiteral("R2")});
    Muestra::AgregaEfectos(cursor);
}

// Lee "VmHWM" o "VmRSS" de /proc/self/status, en kB.
long MemoriaKb(const char *campo)
{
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
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// La vista previa de un versículo hallado, tal como la arma la búsqueda, con "luz" resaltada.
QByteArray VistaPrevia()
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl}{\\colortbl");
    const int tabla[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                              {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto &c : tabla)
        rtf += "\\red" + QByteArray::number(c[0]) + "\\green" + QByteArray::number(c[1]) + "\\blue"
               + QByteArray::number(c[2]) + ";";
    rtf += "}";
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\b\\cf12 G\\'e9nesis 1.3  \\par ";
    rtf += "\r\n\\pard\\plain\\f0\\fs16\\cf0 \r\n\\pard\\plain\\f0\\fs18\\cf0 Y dijo Dios: Sea la ";
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\cf9 luz\r\n\\pard\\plain\\f0\\fs18\\cf0 ; y fue la ";
    rtf += "\r\n\\pard\\plain\\f0\\fs18\\cf9 luz\r\n\\pard\\plain\\f0\\fs18\\cf0 .\\par ";
    rtf += "\r\n}}";
    return rtf;
}

// Ante lo dañado se queda con lo que pudo leer.
void FilasDanadas()
{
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
    QTest::newRow("bin enorme") << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << QStringLiteral("a");
    QTest::newRow("bin negativo") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    QTest::newRow("palabra larguísima") << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + " b}"
                                        << QStringLiteral("ab");
    QTest::newRow("cero en medio") << QByteArray("{\\rtf1 a\0b}", 11) << QStringLiteral("ab");
    QTest::newRow("nada antes de la llave") << QByteArray("basura {\\rtf1 a}") << QStringLiteral("a");
    QTest::newRow("anidado sin fin") << QByteArray("{\\rtf1 a") + QByteArray(1000000, '{') + "b"
                                            + QByteArray(1000000, '}') + "c}"
                                     << QStringLiteral("ac");
}

} // namespace

class TestLectorRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vista_previa_de_la_busqueda()
    {
        QTextDocument documento;
        documento.setDefaultFont(QFont(QStringLiteral("Verdana"), 11));
        LeeRtf(VistaPrevia(), &documento);
        // Sin tabla de fuentes ningún tramo nombra cara: manda la fuente de la caja.
        QCOMPARE(Describe(documento),
                 QStringList({QStringLiteral("¶ izquierda"), QStringLiteral("Génesis 1.3  |Verdana|9|#0000ff|N"),
                              QStringLiteral("¶ izquierda"), QStringLiteral("Y dijo Dios: Sea la |Verdana|9|#000000|"),
                              QStringLiteral("luz|Verdana|9|#ff0000|"), QStringLiteral("; y fue la |Verdana|9|#000000|"),
                              QStringLiteral("luz|Verdana|9|#ff0000|"), QStringLiteral(".|Verdana|9|#000000|")}));
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::FontFamilies));
        }
    }

    void ida_y_vuelta_del_documento()
    {
        QTextDocument original;
        LlenaMuestra(original);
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
        escritor.FijaFuente(QFont(QStringLiteral("Verdana"), 10, QFont::Bold), QColor(0x80, 0, 0));
        escritor.AgregaTexto(u"3  ");
        escritor.FijaFuente(QStringLiteral("Verdana"), 12, QColor(0, 0x80, 0x80));
        escritor.AgregaTexto(u"Y dijo Dios: «Sea la luz»");
        escritor.TerminaParrafo();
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
        LeeRtf(Dato("lo_notas.rtf"), &documento);
        QCOMPARE(Parrafos(documento),
                 QStringList({QStringLiteral("Génesis 1"),
                              QStringLiteral("En el principio creó Dios los cielos y la tierra."),
                              QStringLiteral("Año, niño, ¿qué? ¡Sí! € “comillas”"), QStringLiteral("Primera viñeta "),
                              QStringLiteral("Segunda viñeta "), QStringLiteral("Uno "), QStringLiteral("Dos "),
                              QStringLiteral("Griego λόγος y hebreo שלום y \U0001F600")}));
        const QStringList d = Describe(documento);
        QVERIFY2(d.contains(QStringLiteral("Génesis 1|Liberation Serif|18|auto|N")), qPrintable(d.join(u'\n')));
        QVERIFY(d.contains(QStringLiteral("principio|Liberation Sans|12|auto|N")));
        QVERIFY(d.contains(QStringLiteral("Dios|Liberation Sans|12|auto|C")));
        QVERIFY(d.contains(QStringLiteral("cielos|Liberation Sans|12|auto|S")));
        QVERIFY(d.contains(QStringLiteral("tierra|Liberation Sans|12|#ff0000|")));
        QVERIFY(d.contains(QStringLiteral("Año, niño, ¿qué? ¡Sí! € “comillas”|DejaVu Sans|12|#0000ff|")));
        QCOMPARE(d.filter(QStringLiteral("¶")),
                 QStringList({QStringLiteral("¶ centro"), QStringLiteral("¶ izquierda"), QStringLiteral("¶ derecha"),
                              QStringLiteral("¶ izquierda viñeta"), QStringLiteral("¶ izquierda viñeta"),
                              QStringLiteral("¶ izquierda 1."), QStringLiteral("¶ izquierda 2."),
                              QStringLiteral("¶ izquierda")}));
        // Las dos viñetas son una sola lista; los números, otra.
        QCOMPARE(documento.findBlockByNumber(3).textList(), documento.findBlockByNumber(4).textList());
        QVERIFY(documento.findBlockByNumber(4).textList() != documento.findBlockByNumber(5).textList());
    }

    void archivo_de_otro_procesador_con_tabla()
    {
        QTextDocument documento;
        LeeRtf(Dato("lo_tabla.rtf"), &documento);
        QCOMPARE(Parrafos(documento),
                 QStringList({QStringLiteral("Primera línea\u2028segunda línea"), QStringLiteral("Libro\tCapítulo"),
                              QStringLiteral("Éxodo\t20"), QStringLiteral("3No tendrás otros dioses ajenos.")}));
        QTextCursor cursor(&documento);
        const auto formatoDe = [&](const QString &texto) {
            cursor = documento.find(texto);
            return cursor.charFormat();
        };
        QCOMPARE(formatoDe(QStringLiteral("segunda")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Liberation Mono")});
        QCOMPARE(formatoDe(QStringLiteral("segunda")).fontPointSize(), 10.0);
        QCOMPARE(formatoDe(QStringLiteral("3")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QVERIFY(formatoDe(QStringLiteral("otros")).fontStrikeOut());
        QCOMPARE(formatoDe(QStringLiteral("ajenos")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    }

    void archivo_de_otro_procesador_desde_texto()
    {
        QTextDocument documento;
        LeeRtf(Dato("lo_texto.rtf"), &documento);
        QCOMPARE(documento.toPlainText() + u'\n', QString::fromUtf8(Dato("lo_texto.txt")));
        QCOMPARE(documento.firstBlock().begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Liberation Mono")});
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
        const QTextBlock bloque = documento.find(parrafo).block();
        QCOMPARE(bloque.text(), parrafo);
        QCOMPARE(Lista(bloque).trimmed(), numero);
    }

    // Numeración escrita a mano: \\pn de los procesadores antiguos y casos límite de la tabla de listas.
    void numeracion_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("numeros");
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
        QTest::newRow("ls sin tabla es viñeta") << QByteArray("{\\rtf1\\ls1 a\\par}")
                                                << QStringList({QStringLiteral("viñeta")});
        QTest::newRow("ls de la tabla") << QByteArray("{\\rtf1" + tabla + "\\ls2 a\\par b\\par\\pard c\\par}")
                                        << QStringList({QStringLiteral("a)"), QStringLiteral("b)"), QString()});
        QTest::newRow("nivel sin número no es lista") << QByteArray("{\\rtf1" + tabla + "\\ls2\\ilvl1 a\\par}")
                                                      << QStringList({QString()});
        QTest::newRow("nivel de más toma el último") << QByteArray("{\\rtf1" + tabla + "\\ls2\\ilvl99 a\\par}")
                                                     << QStringList({QString()});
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
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
            leidos.append(Lista(b).trimmed());
        QCOMPARE(leidos, numeros);
    }

    void efectos_de_otro_procesador()
    {
        QTextDocument documento;
        LeeRtf(Dato("lo_listas.rtf"), &documento);
        QStringList efectos;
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
        QCOMPARE(Describe(nuestro).join(u'\n'), Describe(suyo).join(u'\n'));
    }

    // Lo que escribimos, abierto y guardado por otro procesador de textos, vuelve con el mismo formato.
    void otro_procesador_conserva_el_formato()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        QTextDocument original;
        LlenaMuestra(original, false);
        QString error;
        const QByteArray suyo = Oficina::Convierte(RtfDesdeDocumento(original), QStringLiteral("rtf"),
                                                   QStringLiteral("rtf"), &error);
        QVERIFY2(!suyo.isEmpty(), qPrintable(error));
        QTextDocument leido;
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
        QTest::newRow("sustituto suelto") << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("a\uFFFDb");
        QTest::newRow("hex de 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'80\\'f1\\'93}")
                                     << QStringLiteral("€ñ“");
        QTest::newRow("hex de 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'e8\\'f0}")
                                     << QStringLiteral("Мир");
        QTest::newRow("charset de la fuente")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}\\'e1{\\f1\\'e1}}")
            << QStringLiteral("áα");
        QTest::newRow("bytes crudos de 8 bits") << QByteArray("{\\rtf1 ni\xf1o}") << QStringLiteral("niño");
        QTest::newRow("destino con asterisco") << QByteArray("{\\rtf1 a{\\*\\generator Algo 1.0;}b}")
                                               << QStringLiteral("ab");
        QTest::newRow("destinos conocidos")
            << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a{\\pict\\wmetafile8 0a0b}b}")
            << QStringLiteral("ab");
        QTest::newRow("bin con llaves dentro") << QByteArray("{\\rtf1 a{\\pict\\bin4 }{\\}b}c}")
                                               << QStringLiteral("ac");
        QTest::newRow("campo: el resultado, no la orden")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt enlace}}}")
            << QStringLiteral("enlace");
        QTest::newRow("escapes") << QByteArray("{\\rtf1 \\\\\\{\\}\\~\\_\\-x}")
                                 << QStringLiteral("\\{}\u00A0\u2011x");
        QTest::newRow("especiales")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << QStringLiteral("—–•‘’“”");
        QTest::newRow("tab y línea") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\u2028c");
        QTest::newRow("pard no parte el párrafo") << QByteArray("{\\rtf1 a\\pard b\\par}") << QStringLiteral("ab");
        QTest::newRow("barra y salto es par") << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
        QTest::newRow("par final sin bloque vacío") << QByteArray("{\\rtf1 a\\par b\\par}") << QStringLiteral("a\nb");
        QTest::newRow("dos par dejan uno vacío") << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n");
        QTest::newRow("retorno y salto en hex son un párrafo") << QByteArray("{\\rtf1 a\\'0d\\'0ab\\'0ac\\'0d}")
                                                           << QStringLiteral("a\nb\nc");
        QTest::newRow("separador de párrafo") << QByteArray("{\\rtf1 a\\u8233?b}") << QStringLiteral("a\nb");
        QTest::newRow("marcas de marco no son texto") << QByteArray("{\\rtf1 a\\u-560?b\\u-559?}")
                                                  << QStringLiteral("a\uFFFDb\uFFFD");
        QTest::newRow("texto oculto") << QByteArray("{\\rtf1 a{\\v oculto}b}") << QStringLiteral("ab");
        QTest::newRow("saltos de línea crudos no cuentan") << QByteArray("{\\rtf1 a\r\nb}") << QStringLiteral("ab");
        QTest::newRow("lo de después del cierre") << QByteArray("{\\rtf1 a}b}") << QStringLiteral("a");
        FilasDanadas();
    }
    void fuente_sin_tabla_queda_sin_cara()
    {
        QTextDocument documento;
        LeeRtf(QByteArray("{\\rtf1\\deff0{\\fonttbl}\\f0 a}"), &documento);
        QVERIFY(!documento.firstBlock().begin().fragment().charFormat().hasProperty(QTextFormat::FontFamilies));
        LeeRtf(QByteArray("{\\rtf1\\deff1{\\fonttbl\\f0 Arial;\\f1 Courier New;}a\\f0 b}"), &documento);
        QCOMPARE(Describe(documento).mid(1).join(u'\n').remove(QRegularExpression(QStringLiteral("\\|12.*"))),
                 QStringLiteral("a|Courier New\nb|Arial"));
    }

    void texto_plano_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("esRtf");
        QTest::addColumn<QString>("texto");
        QTest::newRow("utf-8") << QByteArray("Señor\nDios") << false << QStringLiteral("Señor\nDios");
        QTest::newRow("utf-8 con BOM y CRLF") << QByteArray("\xEF\xBB\xBFSe\xC3\xB1or\r\nDios\rfin") << false
                                              << QStringLiteral("Señor\nDios\nfin");
        QTest::newRow("1252") << QByteArray("Se\xF1or \x80") << false << QStringLiteral("Señor €");
        QTest::newRow("utf-8 cortado es 1252") << QByteArray("a\xC3") << false << QStringLiteral("aÃ");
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
        LeeRtf(QByteArray("{\\rtf1{\\fonttbl\\f0 Courier;}\\f0\\b antes}"), &documento);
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
        LeeRtf(QByteArray("{\\rtf1{\\colortbl;\\red999\\green-4\\blue255;}\\fs999999999\\cf1 a\\fs-7 b"
                          "\\cf99999999999 c\\f88888888888 d}"),
               &documento);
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
        const int alTope = (1 << 18) + 1;
        QTest::newRow("texto") << QByteArray() << QByteArray("Jehov\\'e1 es mi pastor; nada me faltar\\'e1. ") << 100 << 1;
        QTest::newRow("llaves abiertas") << QByteArray() << QByteArray("{") << 100 << 1;
        QTest::newRow("párrafos vacíos") << QByteArray() << QByteArray("\\par ") << 16 << alTope;
        QTest::newRow("viñetas") << QByteArray() << QByteArray("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}x\\par ") << 16
                                 << alTope;
        QTest::newRow("grupos con formato") << QByteArray() << QByteArray("{\\b\\fs30 x}{\\i y}") << 16 << 1;
        // Los caracteres que QTextDocument toma por fin de párrafo también cuentan para el tope.
        QTest::newRow("salto de línea en hex") << QByteArray() << QByteArray("\\'0a") << 16 << alTope;
        QTest::newRow("retorno en hex") << QByteArray() << QByteArray("\\'0d") << 16 << alTope;
        QTest::newRow("retorno y salto en hex") << QByteArray() << QByteArray("x\\'0d\\'0a") << 16 << alTope;
        QTest::newRow("separador de párrafo") << QByteArray() << QByteArray("\\u8233?") << 16 << alTope;
        QTest::newRow("inicio de marco") << QByteArray() << QByteArray("\\u-560?") << 16 << 1;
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
        const qsizetype veces = (qsizetype(megas) << 20) / patron.size();
        QByteArray rtf("{\\rtf1\\ansi " + inicio);
        rtf.reserve(rtf.size() + veces * patron.size());
        for (qsizetype i = 0; i < veces; ++i)
            rtf.append(patron);
        const bool medible = ReiniciaPico();
        const long antes = MemoriaKb("VmRSS:");
        {
            QTextDocument documento;
            LeeRtf(rtf, &documento);
            QCOMPARE(documento.blockCount(), parrafos);
            QVERIFY(documento.characterCount() >= 1);
        }
        if (!medible)
            QSKIP("el sistema no deja medir el pico de memoria");
#if defined(__SANITIZE_ADDRESS__)
        // ASan guarda cada bloque liberado un tiempo: el pico mide al sanitizador, no al lector.
        QSKIP("con ASan el pico de memoria no es el del lector");
#endif
        const long crecimientoMb = (MemoriaKb("VmHWM:") - antes) / 1024;
        qInfo("el pico de memoria creció %ld MB", crecimientoMb);
        QVERIFY2(crecimientoMb < 8 * megas, qPrintable(QString::number(crecimientoMb)));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestLectorRtf prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "TestLectorRtf.moc"
