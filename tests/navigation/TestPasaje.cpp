/*
 * Checks the Pasaje helpers behind passage navigation and the reference fields. DaPaso moves a
 * reference by book, chapter or verse within a verse table. LeeCampos turns book, chapter and
 * verse text into a reference or an error, CaracterAdmitido filters typed characters, and
 * ValorArribaAbajo steps a number between bounds. Most step cases share one in-memory Bible with
 * three verses in every chapter, so a test that moves that table's cursor affects the next one,
 * and pasos rewinds it first. Tests that render pages or need gaps build their own table.
 */
#include "Biblias.h"
#include "EscritorRtf.h"
#include "Paginas.h"
#include "Pasaje.h"
#include "TablaMemoria.h"

#include <QTest>

using Pasaje::Paso;

namespace {

// Biblia completa de 3 versículos por capítulo; Génesis tiene 50 capítulos, Malaquías 4, Apocalipsis 22.
TablaVersos &Completa()
{
    // The function-local static builds the table on the first call and keeps it for the whole run,
    // so every caller gets the same object, cursor position included.
    static auto tabla = TablaMemoria(FixturaTextos::BibliaCompleta(3));
    return *tabla;
}

} // namespace

// Registers Paso with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry it as
// row data.
Q_DECLARE_METATYPE(Pasaje::Paso)

class TestPasaje : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasos_data()
    {
        // Only when mueve says DaPaso returned a destination does the row go on to check hasta and
        // cursorListo.
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<VerseRef>("desde");
        QTest::addColumn<bool>("mueve");
        QTest::addColumn<VerseRef>("hasta");
        QTest::addColumn<bool>("cursorListo");

        // Book steps here never mark the cursor ready. LibroAnterior from Exodus 3:3 lands on
        // Genesis 1:1, and from Genesis, the first book, it gives nothing.
        QTest::newRow("F4 en Génesis no hace nada") << Paso::LibroAnterior << VerseRef{1, 5, 2} << false << VerseRef{} << false;
        QTest::newRow("F4 de Éxodo a Génesis 1:1") << Paso::LibroAnterior << VerseRef{2, 3, 3} << true << VerseRef{1, 1, 1} << false;
        QTest::newRow("F9 en Apocalipsis no hace nada") << Paso::LibroSiguiente << VerseRef{66, 1, 1} << false << VerseRef{} << false;
        QTest::newRow("F9 de Malaquías a Mateo") << Paso::LibroSiguiente << VerseRef{39, 4, 3} << true << VerseRef{40, 1, 1} << false;
        // CapituloAnterior in the first chapter does not fail: it goes to verse 1 of that same
        // chapter.
        QTest::newRow("F5 en Génesis 1 va a Génesis 1:1") << Paso::CapituloAnterior << VerseRef{1, 1, 3} << true << VerseRef{1, 1, 1} << true;
        QTest::newRow("F5 de Éxodo 1 al último de Génesis") << Paso::CapituloAnterior << VerseRef{2, 1, 2} << true << VerseRef{1, 50, 1} << true;
        // A start that is not in the table gives no destination for the backward steps and for
        // VersoSiguiente; Genesis has only 50 chapters here, so Genesis 51 is such a start.
        // CapituloSiguiente from the same place instead goes to the last verse, 66:22:3.
        QTest::newRow("F5 desde un capítulo que falta") << Paso::CapituloAnterior << VerseRef{1, 51, 1} << false << VerseRef{} << false;
        // VersoAnterior at the very first verse, like VersoSiguiente at 66:22:3, still reports a
        // destination: the same reference.
        QTest::newRow("F6 en Génesis 1:1 se queda") << Paso::VersoAnterior << VerseRef{1, 1, 1} << true << VerseRef{1, 1, 1} << true;
        QTest::newRow("F6 cruza capítulo hacia atrás") << Paso::VersoAnterior << VerseRef{1, 2, 1} << true << VerseRef{1, 1, 3} << true;
        QTest::newRow("F6 desde un versículo que falta") << Paso::VersoAnterior << VerseRef{1, 1, 9} << false << VerseRef{} << false;
        QTest::newRow("F7 cruza de 39 a 40") << Paso::VersoSiguiente << VerseRef{39, 4, 3} << true << VerseRef{40, 1, 1} << true;
        // With three verses per chapter, verse 3 is the last of Psalm 119, so the next verse is
        // 120:1.
        QTest::newRow("F7 último de capítulo") << Paso::VersoSiguiente << VerseRef{19, 119, 3} << true << VerseRef{19, 120, 1} << true;
        QTest::newRow("F7 final de la Biblia se queda") << Paso::VersoSiguiente << VerseRef{66, 22, 3} << true << VerseRef{66, 22, 3} << true;
        QTest::newRow("F7 desde un versículo que falta") << Paso::VersoSiguiente << VerseRef{0, 1, 1} << false << VerseRef{} << false;
        // The next chapter starts at verse 1 whatever the starting verse, and after Genesis 50 it
        // crosses into Exodus 1.
        QTest::newRow("F8 desde el versículo 3") << Paso::CapituloSiguiente << VerseRef{5, 7, 3} << true << VerseRef{5, 8, 1} << true;
        QTest::newRow("F8 último capítulo de un libro") << Paso::CapituloSiguiente << VerseRef{1, 50, 2} << true << VerseRef{2, 1, 1} << true;
        QTest::newRow("F8 desde un lugar que falta va al final") << Paso::CapituloSiguiente << VerseRef{1, 51, 1} << true << VerseRef{66, 22, 3} << true;
    }
    void pasos()
    {
        QFETCH(Paso, paso);
        QFETCH(VerseRef, desde);
        QFETCH(bool, mueve);
        QFETCH(VerseRef, hasta);
        QFETCH(bool, cursorListo);
        TablaVersos &tabla = Completa();
        // Rewinds the shared table so the result does not depend on where an earlier row or test
        // left its cursor.
        tabla.First();
        const auto destino = Pasaje::DaPaso(paso, tabla, desde);
        QCOMPARE(destino.has_value(), mueve);
        if (!destino)
            return;
        QCOMPARE(destino->cita, hasta);
        QCOMPARE(destino->cursorListo, cursorListo);
    }

    // La página que sigue a un paso con el cursor listo lista el capítulo del destino.
    void f5_deja_el_cursor_en_el_capitulo_nuevo()
    {
        TablaVersos &tabla = Completa();
        // From Matthew 1:2 the previous chapter is Malachi 4, the last chapter of book 39 in this
        // fixture. The second check shows DaPaso leaves the table cursor on the destination.
        const auto d = Pasaje::DaPaso(Paso::CapituloAnterior, tabla, {40, 1, 2});
        QVERIFY(d);
        QCOMPARE(d->cita, (VerseRef{39, 4, 1}));
        QCOMPARE(tabla.Referencia(), (VerseRef{39, 4, 1}));
    }

    // Apocalipsis 22: en una pestaña de versión la página deja Eof y F8 no hace nada; en la
    // comparación cada F8 va al último versículo.
    void f8_tras_apocalipsis_22()
    {
        // A separate table, because rendering a page moves its cursor.
        auto tabla = TablaMemoria(FixturaTextos::BibliaCompleta(3));
        EscritorRtf rich;
        VerseRef cita{66, 22, 2};
        Paginas::Capitulo(*tabla, cita, EstilosTexto(), rich);
        // After Paginas::Capitulo lists Revelation 22, the chapter step gives nothing.
        QVERIFY(!Pasaje::DaPaso(Paso::CapituloSiguiente, *tabla, cita));

        // Algo más movió el cursor (una búsqueda): el primer F8 va al final, el segundo ya no.
        tabla->First();
        // Once the cursor is rewound, the same step from 66:22:2 reaches the last verse.
        auto d = Pasaje::DaPaso(Paso::CapituloSiguiente, *tabla, cita);
        QVERIFY(d);
        QCOMPARE(d->cita, (VerseRef{66, 22, 3}));
        QVERIFY(!Pasaje::DaPaso(Paso::CapituloSiguiente, *tabla, d->cita));

        std::vector<std::unique_ptr<TBiblia3>> biblias;
        biblias.push_back(std::make_unique<TBiblia3>());
        // The table moves into the TBiblia3; from here on it is reached only through actual.
        biblias[0]->Versos = std::move(tabla);
        TablaVersos &actual = *biblias[0]->Versos;
        // Three rounds show that after each comparison page the step still reaches 66:22:3, even
        // when starting from it. The round number labels a failure.
        for (int vez = 0; vez < 3; ++vez) {
            Paginas::Compara(biblias, cita, EstilosTexto(), rich);
            d = Pasaje::DaPaso(Paso::CapituloSiguiente, actual, cita);
            QVERIFY2(d, qPrintable(QString::number(vez)));
            QCOMPARE(d->cita, (VerseRef{66, 22, 3}));
            cita = d->cita;
        }
    }

    // Una versión con huecos: los pasos siguen el orden de la tabla.
    void version_con_huecos()
    {
        // Genesis 1 has verses 1 and 2, Genesis 2 is missing, Genesis 3 has only verse 1, and
        // Matthew 1:1 ends the table.
        auto tabla = TablaMemoria({{1, 1, 1, QStringLiteral("a")}, {1, 1, 2, QStringLiteral("b")},
                                   {1, 3, 1, QStringLiteral("c")}, {40, 1, 1, QStringLiteral("d")}});
        // Each of these steps skips the missing Genesis 2 and lands on 1:3:1, the next or previous
        // row present.
        QCOMPARE(Pasaje::DaPaso(Paso::VersoSiguiente, *tabla, {1, 1, 2})->cita, (VerseRef{1, 3, 1}));
        QCOMPARE(Pasaje::DaPaso(Paso::CapituloSiguiente, *tabla, {1, 1, 1})->cita, (VerseRef{1, 3, 1}));
        QCOMPARE(Pasaje::DaPaso(Paso::CapituloAnterior, *tabla, {40, 1, 1})->cita, (VerseRef{1, 3, 1}));
        // F9 no mira la versión: el libro siguiente puede faltar.
        QCOMPARE(Pasaje::DaPaso(Paso::LibroSiguiente, *tabla, {1, 3, 1})->cita, (VerseRef{2, 1, 1}));
    }

    void campos_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::addColumn<QString>("capitulo");
        QTest::addColumn<QString>("versiculo");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<VerseRef>("cita");
        using L = Pasaje::LecturaCampos;
        // The error column holds the LecturaCampos value as an int. The message is empty when
        // there is no error.
        QTest::newRow("romanos en minúsculas") << "romanos" << "8" << "28" << int(L::Ninguno) << QString() << VerseRef{45, 8, 28};
        QTest::newRow("nombre simple sin acento") << "Genesis" << "1" << "1" << int(L::Ninguno) << QString() << VerseRef{1, 1, 1};
        // Chapter 176 comes back as typed, not limited.
        QTest::newRow("capítulo 176 sin recortar") << "Salmos" << "176" << "1" << int(L::Ninguno) << QString() << VerseRef{19, 176, 1};
        QTest::newRow("libro desconocido") << "Romans" << "8" << "28" << int(L::LibroIncorrecto) << "Libro incorrecto" << VerseRef{};
        // Book names match without regard to case but with regard to accents: "Genesis" is
        // accepted, "Génesis" is not.
        QTest::newRow("nombre con acento no es simple") << "Génesis" << "1" << "1" << int(L::LibroIncorrecto) << "Libro incorrecto" << VerseRef{};
        QTest::newRow("capítulo vacío") << "Juan" << "" << "16" << int(L::EnteroInvalido) << "'' no es un valor entero válido" << VerseRef{};
        // A value beyond 32 bits fails like empty or lettered text, with the text quoted in the
        // message. 2147483647, the largest 32-bit int, is accepted.
        QTest::newRow("versículo enorme") << "Juan" << "3" << "99999999999" << int(L::EnteroInvalido)
                                          << "'99999999999' no es un valor entero válido" << VerseRef{};
        QTest::newRow("máximo de 32 bits") << "Juan" << "3" << "2147483647" << int(L::Ninguno) << QString() << VerseRef{43, 3, 2147483647};
        QTest::newRow("letras") << "Juan" << "3a" << "1" << int(L::EnteroInvalido) << "'3a' no es un valor entero válido" << VerseRef{};
    }
    void campos()
    {
        QFETCH(QString, libro);
        QFETCH(QString, capitulo);
        QFETCH(QString, versiculo);
        QFETCH(int, error);
        QFETCH(QString, mensaje);
        QFETCH(VerseRef, cita);
        const Pasaje::LecturaCampos l = Pasaje::LeeCampos(libro, capitulo, versiculo);
        QCOMPARE(int(l.error), error);
        QCOMPARE(l.mensaje, mensaje);
        // The reference is only compared when there is no error.
        if (error == Pasaje::LecturaCampos::Ninguno)
            QCOMPARE(l.cita, cita);
    }

    void caracteres_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("pasa");
        // Digits, backspace (8) and carriage return (13) pass. Letters, space, signs and non-ASCII
        // digits such as U+0663 are refused.
        QTest::newRow("0") << QChar(u'0') << true;
        QTest::newRow("9") << QChar(u'9') << true;
        QTest::newRow("retroceso") << QChar(8) << true;
        QTest::newRow("intro") << QChar(13) << true;
        QTest::newRow("letra") << QChar(u'a') << false;
        QTest::newRow("blanco") << QChar(u' ') << false;
        QTest::newRow("signo") << QChar(u'-') << false;
        QTest::newRow("dígito árabe-índico") << QChar(0x0663) << false;
    }
    void caracteres()
    {
        QFETCH(QChar, c);
        QFETCH(bool, pasa);
        QCOMPARE(Pasaje::CaracterAdmitido(c), pasa);
    }

    void arriba_abajo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("paso");
        QTest::addColumn<int>("valor");
        // Every row uses bounds 1 and 150. Steps stop at either bound, a typed 176 stepped down
        // comes back as 150, and empty text stepped up gives 1.
        QTest::newRow("sube") << "5" << 1 << 6;
        QTest::newRow("baja") << "5" << -1 << 4;
        QTest::newRow("tope inferior") << "1" << -1 << 1;
        QTest::newRow("tope superior") << "150" << 1 << 150;
        QTest::newRow("tecleado por encima") << "176" << -1 << 150;
        QTest::newRow("vacío") << "" << 1 << 1;
    }
    void arriba_abajo()
    {
        QFETCH(QString, texto);
        QFETCH(int, paso);
        QFETCH(int, valor);
        QCOMPARE(Pasaje::ValorArribaAbajo(texto, paso, 1, 150), valor);
    }
};

QTEST_MAIN(TestPasaje)
#include "TestPasaje.moc"
