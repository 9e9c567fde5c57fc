/*
 * Tests two parsers of typed references. AnalizaCitaCorta reads the strict short form:
 * abbreviation, chapter, separator, verse. AnalizaCitaFlexible also accepts full names, a missing
 * verse, commas and verse ranges. Both return a ResultadoCitaCorta whose Mensaje() holds the error
 * and whose cita, plus hasta for ranges, holds the destination. analiza_flexible runs every input
 * through the strict parser as well and requires the same answer wherever that parser succeeds.
 * The last two tests walk every book in BookTables through each of its name forms.
 */
#include "CitaCorta.h"

#include "BookTables.h"

#include <QTest>

// The metatype declaration lets VerseRef be used as a column type in analiza_flexible_data.
Q_DECLARE_METATYPE(VerseRef)

class TestCitaCorta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void analiza_data()
    {
        // Each row holds the input and either an empty message with the expected book, chapter and
        // verse, or the expected error with zeros that analiza never compares.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("libro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<int>("versiculo");

        auto bien = [](const char *fila, const QString &texto, int l, int c, int v) {
            QTest::newRow(fila) << texto << QString() << l << c << v;
        };
        auto mal = [](const char *fila, const QString &texto, const QString &mensaje) {
            QTest::newRow(fila) << texto << mensaje << 0 << 0 << 0;
        };

        // Case is ignored, the separator may be a dot or a colon, and the blank after the
        // abbreviation is optional.
        bien("mt 6.33", u"mt 6.33"_qs, 40, 6, 33);
        bien("Mt6:33", u"Mt6:33"_qs, 40, 6, 33);
        bien("GN 1.1", u"GN 1.1"_qs, 1, 1, 1);
        bien("Gen 1.1", u"Gen 1.1"_qs, 1, 1, 1);
        bien("1co 13.4", u"1co 13.4"_qs, 46, 13, 4);
        bien("1S3.4", u"1S3.4"_qs, 9, 3, 4);
        bien("1S 3.4", u"1S 3.4"_qs, 9, 3, 4);
        bien("Sal 119.105", u"Sal 119.105"_qs, 19, 119, 105);
        bien("Ex1.1", u"Ex1.1"_qs, 2, 1, 1);
        bien("ap 22.99", u"ap 22.99"_qs, 66, 22, 99);
        // The rows show which inputs give which message. Too little text gives "Cita errónea".
        // Book text not found gives "Libro incorrecto". A missing or comma separator gives "Cita
        // incorrecta". Numbers that fail to parse give "Capítulo o versículo erróneos".
        mal("Gn", u"Gn"_qs, u"Cita errónea"_qs);
        mal("Mateo 5.3", u"Mateo 5.3"_qs, u"Libro incorrecto"_qs);
        mal("Sal 023.1", u"Sal 023.1"_qs, u"Libro incorrecto"_qs);
        mal("1 Jn 1.1", u"1 Jn 1.1"_qs, u"Libro incorrecto"_qs);
        mal("Sal 23", u"Sal 23"_qs, u"Cita incorrecta"_qs);
        mal("mt 6,33", u"mt 6,33"_qs, u"Cita incorrecta"_qs);
        mal("mt 6.x", u"mt 6.x"_qs, u"Capítulo o versículo erróneos"_qs);
        // The strict form takes no range and no second separator; both fail as bad numbers.
        mal("mt 6.33-34", u"mt 6.33-34"_qs, u"Capítulo o versículo erróneos"_qs);
        mal("mt 6:3.3", u"mt 6:3.3"_qs, u"Capítulo o versículo erróneos"_qs);

        // Surrounding blanks, including tab and CR LF, are trimmed before parsing.
        bien("blancos alrededor", u"  jn 3.16  "_qs, 43, 3, 16);
        bien("tabulador y salto", u"\tjn 3.16\r\n"_qs, 43, 3, 16);
        // Three characters such as "Gn1" give "Cita incorrecta". Empty text, text that trims to
        // two characters, "Gn 0.0" and a digit in the second position give "Cita errónea".
        mal("tres caracteres", u"Gn1"_qs, u"Cita incorrecta"_qs);
        mal("vacío", QString(), u"Cita errónea"_qs);
        mal("solo blancos alrededor de dos", u"   Gn   "_qs, u"Cita errónea"_qs);
        mal("solo ceros", u"Gn 0.0"_qs, u"Cita errónea"_qs);
        mal("cifra en la segunda posición", u"G1"_qs, u"Cita errónea"_qs);
        // A leading digit joins the abbreviation, so "3jn" is book 64, and four-letter forms like
        // "FILE" are accepted.
        bien("numerado de tres letras", u"3jn 1.4"_qs, 64, 1, 4);
        bien("abreviatura de cuatro", u"FILE 1.2"_qs, 57, 1, 2);
        // The numbers are not bounded by the book. A verse of -1 or 0, and chapter 151 of book 19,
        // come back exactly as given.
        bien("versículo negativo", u"jn 3.-1"_qs, 43, 3, -1);
        bien("versículo cero", u"jn 3.0"_qs, 43, 3, 0);
        // In "jn 0.1" the 0 is taken as part of the book text, so the lookup fails with "Libro
        // incorrecto" rather than a number error.
        mal("capítulo cero: el 0 queda en el libro", u"jn 0.1"_qs, u"Libro incorrecto"_qs);
        bien("capítulo demasiado grande", u"Sal 151.1"_qs, 19, 151, 1);
        // A leading plus sign is accepted. Per its row label, every occurrence of the book text is
        // removed, so "Jn 3.jn 16" still gives 43, 3, 16.
        bien("signo más", u"jn 3.+16"_qs, 43, 3, 16);
        bien("se quitan todas las apariciones", u"Jn 3.jn 16"_qs, 43, 3, 16);
        bien("dos puntos si no hay punto", u"jn 3:16"_qs, 43, 3, 16);
        mal("nombre simple", u"Genesis 1.1"_qs, u"Libro incorrecto"_qs);
        mal("versículo vacío", u"jn 3."_qs, u"Capítulo o versículo erróneos"_qs);
        // Each number must fit a signed 32-bit int. 2147483647 and -2147483648 pass, while
        // 99999999999 fails as a bad number.
        mal("desborde", u"jn 3.99999999999"_qs, u"Capítulo o versículo erróneos"_qs);
        bien("mayor de 32 bits con signo", u"jn 3.2147483647"_qs, 43, 3, 2147483647);
        bien("menor de 32 bits con signo", u"jn 3.-2147483648"_qs, 43, 3, -2147483648);
        bien("blanco tras el separador", u"jn 3. 16"_qs, 43, 3, 16);
        // The "0x" prefix is rejected, so the numbers are read in base 10 only.
        mal("cifras hexadecimales", u"jn 3.0x10"_qs, u"Capítulo o versículo erróneos"_qs);
    }

    void analiza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, libro);
        QFETCH(int, capitulo);
        QFETCH(int, versiculo);

        const ResultadoCitaCorta r = AnalizaCitaCorta(texto);
        QCOMPARE(r.Mensaje(), mensaje);
        // Valida() must agree with an empty message; the reference fields are compared only for
        // valid results.
        QCOMPARE(r.Valida(), mensaje.isEmpty());
        if (r.Valida()) {
            QCOMPARE(r.cita.book, libro);
            QCOMPARE(r.cita.chapter, capitulo);
            QCOMPARE(r.cita.verse, versiculo);
        }
    }

    // Cada fila de la cita corta, y las formas que se escriben a mano. Lo que la cita corta acepta da lo mismo; lo
    // que rechazaba y ahora se entiende lleva su destino; lo demás sigue con un mensaje de siempre.
    void analiza_flexible_data()
    {
        // cita is compared as a whole VerseRef. hasta is the last verse of a range, or 0 when
        // there is none.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<int>("hasta");

        auto bien = [](const char *fila, const QString &texto, VerseRef cita, int hasta = 0) {
            QTest::newRow(fila) << texto << QString() << cita << hasta;
        };
        auto mal = [](const char *fila, const QString &texto, const QString &mensaje) {
            QTest::newRow(fila) << texto << mensaje << VerseRef{} << 0;
        };
        const QString errores = u"Capítulo o versículo erróneos"_qs;

        // Las de la cita corta.
        bien("mt 6.33", u"mt 6.33"_qs, {40, 6, 33});
        bien("Mt6:33", u"Mt6:33"_qs, {40, 6, 33});
        bien("GN 1.1", u"GN 1.1"_qs, {1, 1, 1});
        bien("Gen 1.1", u"Gen 1.1"_qs, {1, 1, 1});
        bien("1co 13.4", u"1co 13.4"_qs, {46, 13, 4});
        bien("1S3.4", u"1S3.4"_qs, {9, 3, 4});
        bien("1S 3.4", u"1S 3.4"_qs, {9, 3, 4});
        bien("Sal 119.105", u"Sal 119.105"_qs, {19, 119, 105});
        bien("Ex1.1", u"Ex1.1"_qs, {2, 1, 1});
        bien("ap 22.99", u"ap 22.99"_qs, {66, 22, 99});
        mal("Gn", u"Gn"_qs, u"Cita errónea"_qs);
        // Rows the strict parser rejected now resolve: a full name, a leading-zero chapter, "1 Jn"
        // with a blank, a chapter alone meaning verse 1, and a comma separator.
        bien("Mateo 5.3", u"Mateo 5.3"_qs, {40, 5, 3});
        bien("Sal 023.1", u"Sal 023.1"_qs, {19, 23, 1});
        bien("1 Jn 1.1", u"1 Jn 1.1"_qs, {62, 1, 1});
        bien("Sal 23", u"Sal 23"_qs, {19, 23, 1});
        bien("mt 6,33", u"mt 6,33"_qs, {40, 6, 33});
        // What still fails: letters, a second separator, chapter 0, an empty verse, overflow and
        // hex, all with the number message. "Gn 0.0" moves from "Cita errónea" to that message.
        mal("mt 6.x", u"mt 6.x"_qs, errores);
        // "33-34" keeps the start in cita and puts the end verse, 34, in hasta.
        bien("mt 6.33-34", u"mt 6.33-34"_qs, {40, 6, 33}, 34);
        mal("mt 6:3.3", u"mt 6:3.3"_qs, errores);
        bien("blancos alrededor", u"  jn 3.16  "_qs, {43, 3, 16});
        bien("tabulador y salto", u"\tjn 3.16\r\n"_qs, {43, 3, 16});
        // "Gn1" is read as Gn chapter 1, verse 1.
        bien("tres caracteres", u"Gn1"_qs, {1, 1, 1});
        mal("vacío", QString(), u"Cita errónea"_qs);
        mal("solo blancos alrededor de dos", u"   Gn   "_qs, u"Cita errónea"_qs);
        mal("solo ceros", u"Gn 0.0"_qs, errores);
        mal("cifra en la segunda posición", u"G1"_qs, u"Cita errónea"_qs);
        bien("numerado de tres letras", u"3jn 1.4"_qs, {64, 1, 4});
        bien("abreviatura de cuatro", u"FILE 1.2"_qs, {57, 1, 2});
        bien("versículo negativo", u"jn 3.-1"_qs, {43, 3, -1});
        bien("versículo cero", u"jn 3.0"_qs, {43, 3, 0});
        mal("capítulo cero", u"jn 0.1"_qs, errores);
        bien("capítulo demasiado grande", u"Sal 151.1"_qs, {19, 151, 1});
        bien("signo más", u"jn 3.+16"_qs, {43, 3, 16});
        bien("se quitan todas las apariciones", u"Jn 3.jn 16"_qs, {43, 3, 16});
        bien("dos puntos si no hay punto", u"jn 3:16"_qs, {43, 3, 16});
        bien("nombre simple", u"Genesis 1.1"_qs, {1, 1, 1});
        mal("versículo vacío", u"jn 3."_qs, errores);
        mal("desborde", u"jn 3.99999999999"_qs, errores);
        bien("mayor de 32 bits con signo", u"jn 3.2147483647"_qs, {43, 3, 2147483647});
        bien("menor de 32 bits con signo", u"jn 3.-2147483648"_qs, {43, 3, -2147483648});
        bien("blanco tras el separador", u"jn 3. 16"_qs, {43, 3, 16});
        mal("cifras hexadecimales", u"jn 3.0x10"_qs, errores);

        // Las que se escriben a mano.
        bien("1 co 13", u"1 co 13"_qs, {46, 13, 1});
        bien("sal 23", u"sal 23"_qs, {19, 23, 1});
        bien("juan 3.16", u"juan 3.16"_qs, {43, 3, 16});
        bien("Juan 3:16", u"Juan 3:16"_qs, {43, 3, 16});
        bien("jn 3,16", u"jn 3,16"_qs, {43, 3, 16});
        // Accents and case are ignored: "éxodo", "ÉXODO", "exodo" and even "Mateó" all match.
        bien("Éxodo 20", u"Éxodo 20"_qs, {2, 20, 1});
        bien("1 Corintios 13.4-7", u"1 Corintios 13.4-7"_qs, {46, 13, 4}, 7);
        bien("éxodo en minúsculas", u"éxodo 20.3"_qs, {2, 20, 3});
        bien("ÉXODO en mayúsculas", u"ÉXODO 20.3"_qs, {2, 20, 3});
        bien("exodo sin tilde", u"exodo 20.3"_qs, {2, 20, 3});
        bien("tilde donde no va", u"Mateó 5.3"_qs, {40, 5, 3});
        bien("nombre numerado sin blanco", u"1Corintios 13.4"_qs, {46, 13, 4});
        bien("abreviatura con blanco", u"1 Cor 13.4"_qs, {46, 13, 4});
        bien("abreviatura con punto", u"Mt. 5.3"_qs, {40, 5, 3});
        // Blanks around the separator and dash are allowed, and an en dash works like a hyphen.
        bien("blancos en los números", u"Juan 3 : 16 - 18"_qs, {43, 3, 16}, 18);
        bien("raya en el rango", u"jn 3:16–18"_qs, {43, 3, 16}, 18);
        // A range that ends on its own first verse leaves hasta at 0.
        bien("rango de un versículo", u"jn 3.16-16"_qs, {43, 3, 16});
        bien("capítulo sin versículo de un libro de un capítulo", u"Judas 1"_qs, {65, 1, 1});
        bien("cero a la izquierda del versículo", u"Juan 3:016"_qs, {43, 3, 16});
        // A range must go forward inside one chapter, so 16-14 and 16-4.2 fail.
        mal("rango al revés", u"jn 3.16-14"_qs, errores);
        mal("rango entre capítulos", u"jn 3.16-4.2"_qs, errores);
        mal("capítulo y dos puntos", u"Juan 3:"_qs, errores);
        mal("rango sin final", u"Juan 3:16-"_qs, errores);
        mal("letra tras el número", u"Juan 3a"_qs, errores);
        // Names outside BookTables, including "4 Reyes", give "Libro incorrecto". A book with no
        // numbers gives "Cita errónea", and numbers with no book give "Libro incorrecto".
        mal("libro en inglés", u"Romans 8.28"_qs, u"Libro incorrecto"_qs);
        mal("libro en inglés sin versículo", u"Romans 8"_qs, u"Libro incorrecto"_qs);
        mal("libro solo", u"Mateo"_qs, u"Cita errónea"_qs);
        mal("cuarto de reyes", u"4 Reyes 1.1"_qs, u"Libro incorrecto"_qs);
        mal("solo números", u"3:16"_qs, u"Libro incorrecto"_qs);
    }

    void analiza_flexible()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(VerseRef, cita);
        QFETCH(int, hasta);

        const ResultadoCitaCorta r = AnalizaCitaFlexible(texto);
        QCOMPARE(r.Mensaje(), mensaje);
        if (r.Valida()) {
            QCOMPARE(r.cita, cita);
            QCOMPARE(r.hasta, hasta);
        }
        // Lo que la cita corta acepta da exactamente lo mismo.
        const ResultadoCitaCorta estricta = AnalizaCitaCorta(texto);
        // When the strict parser also accepts, the flexible result must give the same reference
        // and no range, so the two parsers never disagree.
        if (estricta.Valida()) {
            QCOMPARE(r.cita, estricta.cita);
            QCOMPARE(r.hasta, 0);
        }
    }

    // Cada libro por cada una de sus formas, en varias cajas, con y sin acentos y con cada separador.
    void todas_las_formas_de_cada_libro()
    {
        for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
            // The four name lists of each book seed the forms, and each form is then added again
            // lowercased and uppercased.
            QStringList formas = {BookTables::NombresLibros(libro), BookTables::NombresSimples(libro),
                                  BookTables::Abreviaturas(libro), BookTables::AbreviaturasCortas(libro)};
            // Looping over a copy keeps the forms appended inside from feeding back into the same
            // loop.
            for (const QString &f : QStringList(formas)) {
                formas << f.toLower() << f.toUpper();
                // La cifra de los numerados, también separada por un blanco o pegada.
                if (f[0].isDigit())
                    formas << (f[1] == u' ' ? QString(f).remove(1, 1) : f.left(1) + u' ' + f.mid(1));
            }
            for (const QString &forma : std::as_const(formas)) {
                QCOMPARE(LibroFlexible(forma), libro);
                // Each form gets each numeric tail. " 2" alone means chapter 2, verse 1, and the
                // tail ending in 5 expects hasta 5.
                for (const QString &numeros : {u" 2.3"_qs, u" 2:3"_qs, u"2,3"_qs, u" 2"_qs, u" 2:3-5"_qs}) {
                    const ResultadoCitaCorta r = AnalizaCitaFlexible(forma + numeros);
                    QVERIFY2(r.Valida(), qPrintable(forma + numeros + u": "_qs + r.Mensaje()));
                    QCOMPARE(r.cita, (VerseRef{libro, 2, numeros == u" 2" ? 1 : 3}));
                    QCOMPARE(r.hasta, numeros.endsWith(u'5') ? 5 : 0);
                }
            }
        }
        // An unknown or empty name gives 0, while "Jua n", with a blank inside the name, still
        // matches book 43.
        QCOMPARE(LibroFlexible(u"Romans"), 0);
        QCOMPARE(LibroFlexible(u""), 0);
        QCOMPARE(LibroFlexible(u"Jua n"), 43);
    }

    // Cada abreviatura de las dos tablas, en cualquier caja, lleva a su libro.
    void todas_las_abreviaturas()
    {
        // Runs the strict parser over both abbreviation tables. Each abbreviation is tried as
        // written with a blank, lowercased and joined with a colon, and uppercased with a trailing
        // blank; all must give chapter 2, verse 3.
        for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
            for (const QString &abrev : {BookTables::AbreviaturasCortas(libro), BookTables::Abreviaturas(libro)}) {
                for (const QString &texto : {abrev + QStringLiteral(" 2.3"), abrev.toLower() + QStringLiteral("2:3"),
                                             abrev.toUpper() + QStringLiteral(" 2.3 ")}) {
                    const ResultadoCitaCorta r = AnalizaCitaCorta(texto);
                    QVERIFY2(r.Valida(), qPrintable(texto));
                    QCOMPARE(r.cita, (VerseRef{libro, 2, 3}));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCitaCorta)
#include "TestCitaCorta.moc"
