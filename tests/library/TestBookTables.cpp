/*
 * Checks the fixed tables of the 66 books: the lookups from full name, simple name or abbreviation
 * to a book number, which give 0 when nothing matches; the reverse lookups from number to text;
 * the chapter counts; and the results for numbers outside 1–66. The rows show that only A–Z are
 * folded for case: é matches é, but É is not folded to é, and no blanks are trimmed.
 */
#include "BookTables.h"

#include <QTest>

#include <climits>

class TestBookTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busquedas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("libro");
        // Simple names keep the blank in 1 Samuel and drop accents (Isaias, Genesis), while full
        // names require them; an empty text or a leading blank finds nothing.
        QTest::newRow("simple con blanco") << "simple" << "1 Samuel" << 9;
        QTest::newRow("simple sin blanco") << "simple" << "1Samuel" << 0;
        QTest::newRow("nombre con tilde") << "nombre" << "Isaías" << 23;
        QTest::newRow("nombre sin tilde") << "nombre" << "Isaias" << 0;
        QTest::newRow("simple en minúsculas") << "simple" << "isaias" << 23;
        QTest::newRow("minúsculas con tilde") << "nombre" << "génesis" << 1;
        QTest::newRow("mayúsculas menos la tilde") << "nombre" << "GéNESIS" << 1;
        QTest::newRow("É no se pliega") << "nombre" << "GÉNESIS" << 0;
        QTest::newRow("Genesis en nombres") << "nombre" << "Genesis" << 0;
        QTest::newRow("Genesis en simples") << "simple" << "Genesis" << 1;
        // Abbreviation lookup accepts the long forms (file, APO, 1jua) in any A–Z case, but not
        // the short form Flm.
        QTest::newRow("abreviatura minúscula") << "abrev" << "file" << 57;
        QTest::newRow("abreviatura corta no vale") << "abrev" << "Flm" << 0;
        QTest::newRow("sin recortar blancos") << "simple" << " Genesis" << 0;
        QTest::newRow("é distinta de É") << "nombre" << "éxodo" << 0;
        QTest::newRow("vacío") << "nombre" << "" << 0;
        QTest::newRow("último") << "abrev" << "APO" << 66;
        QTest::newRow("numerado") << "abrev" << "1jua" << 62;
    }
    void busquedas()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, texto);
        QFETCH(int, libro);
        const int hallado = tabla == u"nombre" ? LibroPorNombre(texto)
                          : tabla == u"simple" ? LibroPorNombreSimple(texto)
                                               : LibroPorAbreviatura(texto);
        QCOMPARE(hallado, libro);
    }

    void tablas()
    {
        QCOMPARE(NombreLibro(66), QStringLiteral("Apocalipsis"));
        QCOMPARE(AbreviaturaLibro(9), QStringLiteral("1Sam"));
        QCOMPARE(BookTables::CapitulosLibro(19), 150);
        QCOMPARE(BookTables::CapitulosLibro(31), 1);
        // total adds every book's chapters; at adds only books 1–39, i.e. 929 of the 1189.
        int total = 0, at = 0;
        for (int l = 1; l <= 66; ++l) {
            total += BookTables::CapitulosLibro(l);
            if (l < 40)
                at += BookTables::CapitulosLibro(l);
        }
        QCOMPARE(total, 1189);
        QCOMPARE(at, 929);
    }

    // Un número de libro fuera de 1–66 no lee fuera de las tablas: textos vacíos y ningún capítulo.
    void fuera_de_la_tabla_data()
    {
        QTest::addColumn<int>("libro");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("67") << 67;
        QTest::newRow("INT_MIN") << INT_MIN;
        QTest::newRow("INT_MAX") << INT_MAX;
        QTest::newRow("INT_MIN + 1") << INT_MIN + 1;
    }
    // Each boundary and extreme must give false from EsLibro, empty texts from every table and 0
    // chapters.
    void fuera_de_la_tabla()
    {
        QFETCH(int, libro);
        QVERIFY(!BookTables::EsLibro(libro));
        QCOMPARE(NombreLibro(libro), QString());
        QCOMPARE(AbreviaturaLibro(libro), QString());
        QCOMPARE(BookTables::NombresLibros(libro), QString());
        QCOMPARE(BookTables::NombresSimples(libro), QString());
        QCOMPARE(BookTables::Abreviaturas(libro), QString());
        QCOMPARE(BookTables::AbreviaturasCortas(libro), QString());
        QCOMPARE(BookTables::CapitulosLibro(libro), 0);
    }

    // Cada texto de cada tabla devuelve su libro, y ningún libro comparte nombre con otro.
    void cada_texto_lleva_a_su_libro()
    {
        // Round trip for every book and table, including the lower-cased simple name; the inner
        // loop then checks that no short abbreviation equals, ignoring A–Z case, another book's
        // short or long one, so a lookup by abbreviation can never be ambiguous.
        for (int l = 1; l <= 66; ++l) {
            QVERIFY(BookTables::EsLibro(l));
            QCOMPARE(LibroPorNombre(BookTables::NombresLibros(l)), l);
            QCOMPARE(LibroPorNombreSimple(BookTables::NombresSimples(l)), l);
            QCOMPARE(LibroPorAbreviatura(BookTables::Abreviaturas(l)), l);
            QCOMPARE(LibroPorNombreSimple(BookTables::NombresSimples(l).toLower()), l);
            const QString corta = BookTables::AbreviaturasCortas(l);
            for (int otro = 1; otro <= 66; ++otro) {
                if (otro == l)
                    continue;
                QVERIFY(!IgualesSinMayusculasAZ(corta, BookTables::AbreviaturasCortas(otro)));
                QVERIFY(!IgualesSinMayusculasAZ(corta, BookTables::Abreviaturas(otro)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBookTables)
#include "TestBookTables.moc"
