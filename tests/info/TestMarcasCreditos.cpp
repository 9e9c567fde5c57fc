/*
 * Checks how AnalizaLineaCreditos turns one raw credits line into its visible text, bold, italic
 * and underline flags and optional colour, and how IntervaloCreditos maps a slider position to a
 * scroll interval. Table-driven rows cover well-formed and broken markers. A seeded random run
 * tries many broken lines. A last test parses every fixed line from LineasCreditos and checks the
 * lines the user reads.
 */
#include "MarcasCreditos.h"
#include "VersionPrograma.h"

#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

// Las marcas de una línea de créditos y la velocidad según la barra.
class TestMarcasCreditos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a raw line, the text expected after the markers are removed, the style
    // letters expected and the colour name. When style or colour is left empty, all three flags
    // must be false and there must be no colour.
    void marcas_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("estilo"); // "b", "i", "u" presentes
        QTest::addColumn<QString>("color"); // nombre del color o vacío

        // Style and colour default to empty, so the plain-text rows can leave them out.
        const auto fila = [](const char *nombre, const QString &linea, const QString &texto, const QString &estilo = {},
                             const QString &color = {}) { QTest::newRow(nombre) << linea << texto << estilo << color; };
        fila("sin marcas", u"Hace uso de diversos componentes"_qs, u"Hace uso de diversos componentes"_qs);
        fila("vacía", {}, {});
        // Markers may come first: "&b&u" sets bold and underline, and "&c255,0,0;" sets a colour
        // that QColor::name writes as "#ff0000".
        fila("la primera línea", u"&b&u&c255,0,0;Brovan Orvela 3.3"_qs, u"Brovan Orvela 3.3"_qs, u"bu"_qs,
             u"#ff0000"_qs);
        fila("mayúsculas", u"&B&I&U&C0,0,255;Azul"_qs, u"Azul"_qs, u"biu"_qs, u"#0000ff"_qs);
        fila("marca en medio de la línea", u"Hola &imundo"_qs, u"Hola mundo"_qs, u"i"_qs);
        fila("solo marcas", u"&b&u"_qs, {}, u"bu"_qs);
        // "&&" is one literal ampersand and does not start a marker, so "&&b" shows "&b" and does
        // not turn on bold.
        fila("doble ampersand", u"Tom && Jerry"_qs, u"Tom & Jerry"_qs);
        fila("doble ampersand antes de letra", u"&&b"_qs, u"&b"_qs);
        // An ampersand followed by a blank, the end of the line or a non-ASCII letter stays in the
        // text.
        fila("ampersand con blanco", u"A & B"_qs, u"A & B"_qs);
        fila("ampersand al final", u"Fin&"_qs, u"Fin&"_qs);
        fila("ampersand antes de letra no ASCII", u"&éxito"_qs, u"&éxito"_qs);
        // An unknown ASCII letter is dropped together with its ampersand.
        fila("marca desconocida", u"&xHola"_qs, u"Hola"_qs);
        // With several colours the last valid one wins. An invalid one, such as 300, is skipped
        // and leaves the earlier colour in place.
        fila("dos colores: el último", u"&c255,0,0;&c0,128,0;X"_qs, u"X"_qs, {}, u"#008000"_qs);
        fila("un color malo no borra el bueno", u"&c255,0,0;&c300,0,0;X"_qs, u"X"_qs, {}, u"#ff0000"_qs);
        // Without a closing semicolon no colour is set, but the run of digits and commas is still
        // removed.
        fila("color sin cierre", u"&c255,0,0Hola"_qs, u"Hola"_qs);
        // Only the digits and commas after "&c" are removed. The scan stops at the blank, so the
        // later semicolon does not swallow " y más".
        fila("color sin cierre no se come el texto", u"&c12 y más;"_qs, u" y más;"_qs);
        // Each of these malformed colours leaves no colour, and its marker still vanishes from the
        // text.
        fila("componente de más de 255", u"&c256,0,0;X"_qs, u"X"_qs);
        fila("dos componentes", u"&c1,2;X"_qs, u"X"_qs);
        fila("cuatro componentes", u"&c1,2,3,4;X"_qs, u"X"_qs);
        fila("componente vacío", u"&c1,,3;X"_qs, u"X"_qs);
        fila("color vacío", u"&c;X"_qs, u"X"_qs);
        fila("color al final de la línea", u"X&c"_qs, u"X"_qs);
        // A component 5000 digits long must be rejected rather than wrap around to a value in
        // range.
        fila("cifras sin fin", u"&c"_qs + QString(5000, u'9') + u";X"_qs, u"X"_qs);
        // Leading zeros are read as decimal: 010 is ten, which gives the hex pair "0a" in
        // "#000aff".
        fila("ceros a la izquierda", u"&c000,010,255;X"_qs, u"X"_qs, {}, u"#000aff"_qs);
    }
    // Each flag is expected true exactly when its letter appears in the row's style string.
    void marcas()
    {
        QFETCH(QString, linea);
        QFETCH(QString, texto);
        QFETCH(QString, estilo);
        QFETCH(QString, color);
        const LineaCreditos l = AnalizaLineaCreditos(linea);
        QCOMPARE(l.texto, texto);
        QCOMPARE(l.negrita, estilo.contains(u'b'));
        QCOMPARE(l.cursiva, estilo.contains(u'i'));
        QCOMPARE(l.subrayado, estilo.contains(u'u'));
        // A missing colour is compared as an empty name, so a row with no colour also fails if one
        // was set.
        QCOMPARE(l.color ? l.color->name() : QString(), color);
    }

    // Cualquier mezcla de marcas rotas: nunca se cae y nunca muestra más de lo que había.
    void marcas_al_azar()
    {
        // Ampersands, commas and semicolons appear more than once, so markers and separators come
        // up more often than letters.
        const QString alfabeto = u"&&&bBcCiIuUx0123456789,,;; a"_qs;
        // The fixed seed repeats the same 20000 lines on every run, and each failure prints the
        // line that caused it.
        QRandomGenerator azar(1909);
        for (int i = 0; i < 20000; ++i) {
            QString linea;
            const int largo = azar.bounded(0, 24);
            for (int j = 0; j < largo; ++j)
                linea += alfabeto[azar.bounded(alfabeto.size())];
            const LineaCreditos l = AnalizaLineaCreditos(linea);
            // Parsing only removes characters, "&&" included, so the text is never longer than the
            // input.
            QVERIFY2(l.texto.size() <= linea.size(), qPrintable(linea));
        }
    }

    // The rows follow 5 ms per step (1→5, 5→25, 9→45). The top position gives 1 ms, not 0, and
    // only position 10 stops the scroll with 0.
    void intervalos_data()
    {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<int>("ms");
        QTest::newRow("arriba, lo más rápido") << 0 << 1;
        QTest::newRow("1") << 1 << 5;
        QTest::newRow("la de diseño") << 5 << 25;
        QTest::newRow("9") << 9 << 45;
        QTest::newRow("abajo, detenido") << 10 << 0;
    }
    void intervalos()
    {
        QFETCH(int, posicion);
        QFETCH(int, ms);
        QCOMPARE(IntervaloCreditos(posicion), ms);
    }

    // Lo que ve el usuario en las líneas fijas, y el aviso propio en azul con su segunda línea en negrita.
    void lineas()
    {
        // The list must hold exactly 24 lines, and no parsed text may keep an '&'.
        const QStringList lineas = LineasCreditos();
        QCOMPARE(lineas.size(), 24);
        QList<LineaCreditos> l;
        for (const QString &linea : lineas) {
            l << AnalizaLineaCreditos(linea);
            QVERIFY2(!l.last().texto.contains(u'&'), qPrintable(linea));
        }
        // Indexes start at zero, and the failure messages print i + 1.
        QCOMPARE(l[0].texto, u"Brovan Orvela 3.3"_qs);
        QCOMPARE(l[1].texto, u"Biblia Electrónica"_qs);
        QCOMPARE(l[7].texto, u"Jefe de desarrollo"_qs);
        QCOMPARE(l[11].texto, u"Hace uso de diversos componentes"_qs);
        QCOMPARE(l[12].texto, u"desarrollados por:"_qs);
        QCOMPARE(l[21].texto, u"Mis agradecimientos a todos ellos."_qs);
        // These lines are blank spacers.
        for (int i : {6, 9, 10, 13, 20, 22})
            QVERIFY2(l[i].texto.isEmpty(), qPrintable(QString::number(i + 1)));
        for (int i = 2; i <= 5; ++i) {
            QCOMPARE(l[i].color.value_or(QColor()), QColor(0, 0, 255));
            QCOMPARE(l[i].negrita, i == 3);
        }
        QCOMPARE(l[5].texto, QUrl(Programa::Sitio()).host());
        QVERIFY(l[8].negrita && l[8].color == QColor(0, 0, 255));
        for (int i = 14; i <= 19; ++i)
            QVERIFY2(!l[i].texto.isEmpty(), qPrintable(QString::number(i + 1)));
    }
};

// The test runs without a GUI application. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestMarcasCreditos)
#include "TestMarcasCreditos.moc"
