/*
 * Checks the ArbolLibros helpers against BookTables. TextosCapitulos lists a book's chapters as
 * strings. NodoDeCita maps a reference to a tree node. FilaCapitulo gives a chapter's row under
 * its book. DestinoNodo turns a book abbreviation and a chapter label back into a reference.
 * Data-driven tests pair a _data table with a slot that fetches each column and compares.
 */
#include "ArbolLibros.h"

#include "BookTables.h"

#include <QTest>

// VerseRef is declared as a metatype so QTest::addColumn<VerseRef> and QFETCH can carry it in data
// rows.
Q_DECLARE_METATYPE(VerseRef)

using ArbolLibros::Nodo;

class TestArbolLibros : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capitulos_del_arbol()
    {
        int total = 0;
        // The chapter counts of every book from 1 through NumLibros must add up to 1189, so any
        // short or padded list fails here.
        for (int libro = 1; libro <= BookTables::NumLibros; ++libro)
            total += int(ArbolLibros::TextosCapitulos(libro).size());
        QCOMPARE(total, 1189);
        const QStringList salmos = ArbolLibros::TextosCapitulos(19);
        QCOMPARE(salmos.size(), 150);
        QCOMPARE(salmos.first(), u"1"_qs);
        QCOMPARE(salmos.last(), u"150"_qs);
        // Book 31 has a single chapter, so its list is just "1".
        QCOMPARE(ArbolLibros::TextosCapitulos(31), QStringList{u"1"_qs});
        // Books outside the range (0 and 67) give empty lists rather than failing.
        QVERIFY(ArbolLibros::TextosCapitulos(0).isEmpty());
        QVERIFY(ArbolLibros::TextosCapitulos(67).isEmpty());
    }

    void nodo_de_la_cita_data()
    {
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<int>("libro");
        QTest::addColumn<int>("capitulo");
        // "hay" says whether any node exists; when one does, libro and capitulo give the expected
        // Nodo, and capitulo 0 means the book's own node.
        QTest::newRow("Juan 3") << VerseRef{43, 3, 16} << true << 43 << 3;
        QTest::newRow("primer capítulo") << VerseRef{1, 1, 1} << true << 1 << 1;
        QTest::newRow("último capítulo de la Biblia") << VerseRef{66, 22, 21} << true << 66 << 22;
        QTest::newRow("Salmos 150") << VerseRef{19, 150, 1} << true << 19 << 150;
        // A chapter past the book's last (151 in book 19, 23 in book 66) or a chapter of 0 or
        // below falls back to the book node {libro, 0}. Only a book out of range gives no node.
        QTest::newRow("Salmos 151: nodo del libro") << VerseRef{19, 151, 1} << true << 19 << 0;
        QTest::newRow("más allá del último nodo") << VerseRef{66, 23, 1} << true << 66 << 0;
        QTest::newRow("capítulo 0") << VerseRef{40, 0, 1} << true << 40 << 0;
        QTest::newRow("capítulo negativo") << VerseRef{40, -3, 1} << true << 40 << 0;
        QTest::newRow("libro 0") << VerseRef{0, 1, 1} << false << 0 << 0;
        QTest::newRow("libro 67") << VerseRef{67, 1, 1} << false << 0 << 0;
    }
    void nodo_de_la_cita()
    {
        QFETCH(VerseRef, cita);
        QFETCH(bool, hay);
        QFETCH(int, libro);
        QFETCH(int, capitulo);
        const std::optional<Nodo> nodo = ArbolLibros::NodoDeCita(cita);
        QCOMPARE(nodo.has_value(), hay);
        if (hay)
            QCOMPARE(*nodo, (Nodo{libro, capitulo}));
    }

    void fila_del_capitulo_data()
    {
        QTest::addColumn<int>("libro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<int>("fila");
        // The row is the chapter minus one: Juan 3 is row 2 and Salmos 150 is row 149. Anything
        // without a chapter node gives -1.
        QTest::newRow("Juan 3") << 43 << 3 << 2;
        QTest::newRow("Salmos 150") << 19 << 150 << 149;
        QTest::newRow("Salmos 151") << 19 << 151 << -1;
        QTest::newRow("capítulo 0") << 19 << 0 << -1;
        QTest::newRow("libro 0") << 0 << 1 << -1;
    }
    void fila_del_capitulo()
    {
        QFETCH(int, libro);
        QFETCH(int, capitulo);
        QFETCH(int, fila);
        QCOMPARE(ArbolLibros::FilaCapitulo(libro, capitulo), fila);
    }

    void destino_de_un_nodo()
    {
        // The second argument is a chapter label, and the destination always starts at verse 1 in
        // these cases.
        QCOMPARE(ArbolLibros::DestinoNodo(u"Sal", u"150"), (VerseRef{19, 150, 1}));
        QCOMPARE(ArbolLibros::DestinoNodo(u"1Sam", u"1"), (VerseRef{9, 1, 1}));
        QCOMPARE(ArbolLibros::DestinoNodo(u"File", u"1"), (VerseRef{57, 1, 1}));
    }
};

QTEST_GUILESS_MAIN(TestArbolLibros)
#include "TestArbolLibros.moc"
