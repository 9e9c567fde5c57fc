/*
 * Exercises TablaVersos, an in-memory verse table filled with Agrega and closed with Termina, and
 * its dataset-style cursor: First, Last, Next, Prior, Locate, RecNo (1-based) and the Bof and Eof
 * flags. The CursorVersos functions that move the cursor to a verse, to a chapter's start or to
 * the next chapter are checked on the same tables. m_biblia is filled once in initTestCase and
 * shared by the tests, so each test positions the cursor itself before checking it.
 */
#include "CursorVersos.h"
#include "FixturaTextos.h"
#include "TablaVersos.h"

#include <QTest>

namespace {

// Texts go in as UTF-8; Termina closes the filling, and every table here is finished before any
// cursor call.
void Llena(TablaVersos &t, const QList<VersoFixtura> &versos)
{
    for (const auto &v : versos)
        t.Agrega(v.libro, v.capitulo, v.versiculo, v.texto.toUtf8());
    t.Termina();
}

// Formats the cursor as book:chapter:verse followed by B or - for Bof and E or - for Eof, so one
// compare checks the position and both flags.
QString Donde(const TablaVersos &t)
{
    const VerseRef r = t.Referencia();
    return QStringLiteral("%1:%2:%3 %4%5").arg(r.book).arg(r.chapter).arg(r.verse)
        .arg(t.Bof() ? u"B" : u"-", t.Eof() ? u"E" : u"-");
}

} // namespace

class TestTablaVersos : public QObject
{
    Q_OBJECT

private:
    TablaVersos m_biblia;

private Q_SLOTS:
    // BibliaCompleta(3) gives three verses per chapter, so the last row is 66:22:3.
    void initTestCase() { Llena(m_biblia, FixturaTextos::BibliaCompleta(3)); }

    void extremos_del_cursor()
    {
        TablaVersos &t = m_biblia;
        QVERIFY(t.Locate(1, 1, 1));
        QCOMPARE(t.RecNo(), 1);
        QCOMPARE(Donde(t), QStringLiteral("1:1:1 --"));
        // Prior on the first row stays there and only sets Bof; a second Prior changes nothing.
        // Next on the last row likewise only sets Eof.
        t.Prior();
        QCOMPARE(Donde(t), QStringLiteral("1:1:1 B-"));
        t.Prior();
        QCOMPARE(Donde(t), QStringLiteral("1:1:1 B-"));
        t.Next();
        QCOMPARE(Donde(t), QStringLiteral("1:1:2 --"));

        t.Last();
        QCOMPARE(Donde(t), QStringLiteral("66:22:3 -E"));
        t.Next();
        QCOMPARE(Donde(t), QStringLiteral("66:22:3 -E"));
        t.Prior();
        QCOMPARE(Donde(t), QStringLiteral("66:22:2 --"));
        // Locate clears the flags, so Next from the last row must set Eof again.
        QVERIFY(t.Locate(66, 22, 3));
        t.Next();
        QCOMPARE(Donde(t), QStringLiteral("66:22:3 -E"));
        QVERIFY(t.Locate(2, 1, 1));
        QCOMPARE(Donde(t), QStringLiteral("2:1:1 --"));
        t.First();
        QCOMPARE(Donde(t), QStringLiteral("1:1:1 B-"));
        // SetRecNo to the last row lands there without setting Eof, unlike Last.
        t.SetRecNo(t.RecordCount());
        QCOMPARE(Donde(t), QStringLiteral("66:22:3 --"));
    }

    void locate_fallido_queda_en_la_ultima_fila()
    {
        TablaVersos &t = m_biblia;
        t.First();
        // Genesis has 50 chapters, so 1:51:1 is absent; a failed Locate leaves the cursor on the
        // last row with no Eof, and RecNo equals RecordCount.
        QVERIFY(!t.Locate(1, 51, 1));
        QCOMPARE(Donde(t), QStringLiteral("66:22:3 --"));
        QVERIFY(!t.Locate(u"BOOK;CHAPTER;VERSE", {1, 1, 4}));
        QCOMPARE(t.RecNo(), t.RecordCount());
        // The field-list Locate and the field getters match names regardless of case;
        // BibliaCompleta's texts read book.chapter.verse, and an unknown field gives an invalid
        // value.
        QVERIFY(t.Locate(u"book;Chapter;VERSE", {43, 3, 2}));
        QCOMPARE(t.AsString(u"Text"), QStringLiteral("43.3.2"));
        QCOMPARE(t.AsInteger(u"verse"), 2);
        QVERIFY(!t.FieldByName(u"NADA").isValid());
    }

    void tabla_vacia()
    {
        TablaVersos t;
        t.Termina();
        // On a finished empty table, First, Last and a failed Locate all leave no row, with both
        // flags set.
        for (int paso = 0; paso < 3; ++paso) {
            if (paso == 0)
                t.First();
            else if (paso == 1)
                t.Last();
            else
                QVERIFY(!t.Locate(1, 1, 1));
            QVERIFY(!t.HayFila());
            QVERIFY(t.Bof());
            QVERIFY(t.Eof());
        }
        QVERIFY(!t.FieldByName(u"TEXT").isValid());
    }

    // Una clave repetida: se toma la primera en el orden de la tabla; el orden guardado se respeta.
    void orden_guardado_y_primera_coincidencia()
    {
        TablaVersos t;
        // Rows keep their insertion order and are not sorted: Locate(2, 1, 1) stops at row 1, not
        // at the duplicate in row 3.
        Llena(t, {{2, 1, 1, u"b"_qs}, {1, 1, 1, u"a"_qs}, {2, 1, 1, u"repetido"_qs}, {1, 1, 2, u"ñandú"_qs}});
        QVERIFY(t.Locate(2, 1, 1));
        QCOMPARE(t.RecNo(), 1);
        t.Next();
        QCOMPARE(t.Texto(), QStringLiteral("a"));
        QVERIFY(t.Locate(1, 1, 2));
        QCOMPARE(t.Texto(), QStringLiteral("ñandú"));
    }

    // La búsqueda sin cursor da la fila de `Locate` en cada fila de la tabla, con claves repetidas y ausentes,
    // y deja el cursor y sus banderas como estaban (Bof tras First, Eof tras Last).
    void indice_de_coincide_con_locate()
    {
        TablaVersos repetida;
        Llena(repetida, {{2, 1, 1, u"b"_qs}, {1, 1, 1, u"a"_qs}, {2, 1, 1, u"repetido"_qs}, {66, 22, 21, u"z"_qs}});
        const QList<VerseRef> ausentes = {{1, 51, 1}, {1, 1, 4}, {0, 0, 0}, {66, 22, 4}, {67, 1, 1}, {-1, 1, 1}};
        // For every key in the table plus the absent ones, and from both ends, IndiceDe must equal
        // the RecNo - 1 of a successful Locate, or -1 when it fails, without moving the cursor or
        // touching its flags. First or Last runs again before each key because the preceding
        // Locate moved the cursor.
        for (TablaVersos *t : {&m_biblia, &repetida}) {
            QList<VerseRef> claves = ausentes;
            for (int i = 0; i < t->RecordCount(); ++i)
                claves << t->RefEn(i);
            for (const VerseRef &ref : std::as_const(claves)) {
                for (const bool alFinal : {false, true}) {
                    alFinal ? t->Last() : t->First();
                    const QString antes = Donde(*t);
                    const int indice = t->IndiceDe(ref);
                    QCOMPARE(Donde(*t), antes);
                    const bool hallado = t->Locate(ref);
                    QCOMPARE(indice, hallado ? t->RecNo() - 1 : -1);
                }
            }
        }
        TablaVersos vacia;
        vacia.Termina();
        QCOMPARE(vacia.IndiceDe(VerseRef{1, 1, 1}), -1);
    }

    void capitulo_siguiente_data()
    {
        QTest::addColumn<int>("libro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<int>("versiculo");
        QTest::addColumn<bool>("hallado");
        QTest::addColumn<QString>("destino");
        // From any verse of 1:1 the next chapter starts at 1:2:1; from chapter 50 of book 1 it
        // moves to 2:1:1.
        QTest::newRow("último versículo") << 1 << 1 << 3 << true << "1:2:1 --";
        QTest::newRow("primer versículo") << 1 << 1 << 1 << true << "1:2:1 --";
        QTest::newRow("último capítulo del libro") << 1 << 50 << 2 << true << "2:1:1 --";
        // From the table's last chapter the result is still true, with the cursor on the last row
        // and Eof set; an absent start returns false, with Eof set only when the absent verse lies
        // in that last chapter.
        QTest::newRow("último capítulo de la tabla") << 66 << 22 << 1 << true << "66:22:3 -E";
        QTest::newRow("lugar que no existe") << 1 << 51 << 1 << false << "66:22:3 --";
        QTest::newRow("no existe en el último capítulo") << 66 << 22 << 9 << false << "66:22:3 -E";
        QTest::newRow("del AT al NT") << 39 << 4 << 3 << true << "40:1:1 --";
    }
    void capitulo_siguiente()
    {
        QFETCH(int, libro);
        QFETCH(int, capitulo);
        QFETCH(int, versiculo);
        QFETCH(bool, hallado);
        QFETCH(QString, destino);
        QCOMPARE(UbicaCapituloSiguiente(m_biblia, VerseRef{libro, capitulo, versiculo}), hallado);
        QCOMPARE(Donde(m_biblia), destino);
    }

    void inicio_de_capitulo()
    {
        TablaVersos t;
        // Chapter 2 has no verse 1, so UbicaInicioCapitulo fails and, like a failed Locate, leaves
        // RecNo on the last row (3); asked from 1:1:7, it disregards the verse and lands on 1:1:1.
        Llena(t, {{1, 1, 1, u"a"_qs}, {1, 2, 2, u"sin el 1"_qs}, {1, 2, 3, u"c"_qs}});
        QVERIFY(!UbicaInicioCapitulo(t, VerseRef{1, 2, 3}));
        QCOMPARE(t.RecNo(), 3);
        QVERIFY(UbicaVersiculo(t, VerseRef{1, 2, 2}));
        QVERIFY(UbicaInicioCapitulo(t, VerseRef{1, 1, 7}));
        QCOMPARE(t.RecNo(), 1);

        TablaVersos nt;
        // NuevoTestamento(2) starts at book 40, so book 19 is absent and 40:1:1 is row 1.
        Llena(nt, FixturaTextos::NuevoTestamento(2));
        QVERIFY(!UbicaVersiculo(nt, VerseRef{19, 23, 1}));
        QVERIFY(UbicaVersiculo(nt, VerseRef{40, 1, 1}));
        QCOMPARE(nt.RecNo(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTablaVersos)
#include "TestTablaVersos.moc"
