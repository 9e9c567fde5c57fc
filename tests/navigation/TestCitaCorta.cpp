#include "CitaCorta.h"

#include "BookTables.h"

#include <QTest>

class TestCitaCorta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void analiza_data()
    {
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
        mal("Gn", u"Gn"_qs, u"Cita errónea"_qs);
        mal("Mateo 5.3", u"Mateo 5.3"_qs, u"Libro incorrecto"_qs);
        mal("Sal 023.1", u"Sal 023.1"_qs, u"Libro incorrecto"_qs);
        mal("1 Jn 1.1", u"1 Jn 1.1"_qs, u"Libro incorrecto"_qs);
        mal("Sal 23", u"Sal 23"_qs, u"Cita incorrecta"_qs);
        mal("mt 6,33", u"mt 6,33"_qs, u"Cita incorrecta"_qs);
        mal("mt 6.x", u"mt 6.x"_qs, u"Capítulo o versículo erróneos"_qs);
        mal("mt 6.33-34", u"mt 6.33-34"_qs, u"Capítulo o versículo erróneos"_qs);
        mal("mt 6:3.3", u"mt 6:3.3"_qs, u"Capítulo o versículo erróneos"_qs);

        bien("blancos alrededor", u"  jn 3.16  "_qs, 43, 3, 16);
        bien("tabulador y salto", u"\tjn 3.16\r\n"_qs, 43, 3, 16);
        mal("tres caracteres", u"Gn1"_qs, u"Cita incorrecta"_qs);
        mal("vacío", QString(), u"Cita errónea"_qs);
        mal("solo blancos alrededor de dos", u"   Gn   "_qs, u"Cita errónea"_qs);
        mal("solo ceros", u"Gn 0.0"_qs, u"Cita errónea"_qs);
        mal("cifra en la segunda posición", u"G1"_qs, u"Cita errónea"_qs);
        bien("numerado de tres letras", u"3jn 1.4"_qs, 64, 1, 4);
        bien("abreviatura de cuatro", u"FILE 1.2"_qs, 57, 1, 2);
        bien("versículo negativo", u"jn 3.-1"_qs, 43, 3, -1);
        bien("versículo cero", u"jn 3.0"_qs, 43, 3, 0);
        mal("capítulo cero: el 0 queda en el libro", u"jn 0.1"_qs, u"Libro incorrecto"_qs);
        bien("capítulo demasiado grande", u"Sal 151.1"_qs, 19, 151, 1);
        bien("signo más", u"jn 3.+16"_qs, 43, 3, 16);
        bien("se quitan todas las apariciones", u"Jn 3.jn 16"_qs, 43, 3, 16);
        bien("dos puntos si no hay punto", u"jn 3:16"_qs, 43, 3, 16);
        mal("nombre simple", u"Genesis 1.1"_qs, u"Libro incorrecto"_qs);
        mal("versículo vacío", u"jn 3."_qs, u"Capítulo o versículo erróneos"_qs);
        mal("desborde", u"jn 3.99999999999"_qs, u"Capítulo o versículo erróneos"_qs);
        bien("mayor de 32 bits con signo", u"jn 3.2147483647"_qs, 43, 3, 2147483647);
        bien("menor de 32 bits con signo", u"jn 3.-2147483648"_qs, 43, 3, -2147483648);
        bien("blanco tras el separador", u"jn 3. 16"_qs, 43, 3, 16);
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
        QCOMPARE(r.Valida(), mensaje.isEmpty());
        if (r.Valida()) {
            QCOMPARE(r.cita.book, libro);
            QCOMPARE(r.cita.chapter, capitulo);
            QCOMPARE(r.cita.verse, versiculo);
        }
    }

    // Cada abreviatura de las dos tablas, en cualquier caja, lleva a su libro.
    void todas_las_abreviaturas()
    {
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
