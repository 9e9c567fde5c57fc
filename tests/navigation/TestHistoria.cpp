/*
 * Checks the two-list history behind back and forward navigation, using only its public calls and
 * the EstadoCambiado signal. A move saves the place being left with GuardaAtras. Atras files the
 * current place on the forward list and returns the newest saved place; Adelante does the reverse.
 * The back list holds at most Historia::Capacidad entries and drops the oldest first. Each change
 * to either list emits EstadoCambiado with whether each list still has entries.
 */
#include "Historia.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// El lugar número n de un recorrido de prueba.
VerseRef Lugar(int n)
{
    // Only the chapter varies, so two places compare equal exactly when their numbers n match.
    return VerseRef{19, n, 1};
}

// Simula un comando que navega: guarda el lugar que deja y pasa al siguiente.
void Navega(Historia &h, VerseRef &actual, const VerseRef &destino)
{
    // The place being left must be saved before `actual` is overwritten, or the list would record
    // the destination instead.
    h.GuardaAtras(actual);
    actual = destino;
}

} // namespace

class TestHistoria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void veintiuna_movidas_y_veinte_atras()
    {
        Historia h;
        QVERIFY(!h.AtrasHabilitado());
        QVERIFY(!h.AdelanteHabilitado());

        VerseRef actual = Lugar(0);
        for (int n = 1; n <= 21; ++n)
            Navega(h, actual, Lugar(n));

        // Quedan los lugares previos a las últimas veinte movidas; el de antes de la primera se perdió.
        QCOMPARE(h.ListaAtras().size(), Historia::Capacidad);
        // Twenty-one moves save places 0 to 20. The list holds twenty, so the oldest, place 0, is
        // dropped and the list runs from 1 to 20.
        QCOMPARE(h.ListaAtras().first(), Lugar(1));
        QCOMPARE(h.ListaAtras().last(), Lugar(20));
        QVERIFY(!h.ListaAtras().contains(Lugar(0)));

        for (int paso = 1; paso <= 20; ++paso) {
            const std::optional<VerseRef> previo = h.Atras(actual);
            QVERIFY(previo.has_value());
            // Each step returns the newest saved place: from 21 the first step gives 20, and the
            // twentieth gives 1.
            QCOMPARE(*previo, Lugar(21 - paso));
            actual = *previo;
            QVERIFY(h.AdelanteHabilitado());
            QCOMPARE(h.AtrasHabilitado(), paso < 20);
        }
        QCOMPARE(actual, Lugar(1));
        QCOMPARE(h.ListaAdelante().size(), 20);
        // The forward list keeps filing order, so its first entry is 21, the first place handed
        // over. Adelante takes from its other end and returns 2 first.
        QCOMPARE(h.ListaAdelante().first(), Lugar(21));

        // Adelante recorre el camino de vuelta.
        for (int n = 2; n <= 21; ++n) {
            const std::optional<VerseRef> siguiente = h.Adelante(actual);
            QVERIFY(siguiente.has_value());
            QCOMPARE(*siguiente, Lugar(n));
            actual = *siguiente;
        }
        QVERIFY(!h.AdelanteHabilitado());
        QVERIFY(h.AtrasHabilitado());
    }

    void atras_y_luego_un_paso_conserva_adelante()
    {
        Historia h;
        VerseRef actual = Lugar(1);
        Navega(h, actual, Lugar(2));
        Navega(h, actual, Lugar(3));

        actual = *h.Atras(actual);
        QCOMPARE(actual, Lugar(2));

        // Navigating after Atras leaves the forward list as it was, so place 3 can still be
        // reached from 7.
        Navega(h, actual, Lugar(7));
        QVERIFY(h.AdelanteHabilitado());
        QCOMPARE(h.ListaAtras(), (QList<VerseRef>{Lugar(1), Lugar(2)}));

        const std::optional<VerseRef> adelante = h.Adelante(actual);
        QVERIFY(adelante.has_value());
        QCOMPARE(*adelante, Lugar(3));
        QCOMPARE(h.ListaAtras().last(), Lugar(7));
    }

    void entradas_iguales_se_recorren_una_a_una()
    {
        Historia h;
        VerseRef actual{1, 1, 1};
        for (int i = 0; i < 3; ++i)
            h.GuardaAtras(actual);
        QCOMPARE(h.ListaAtras().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(h.AtrasHabilitado());
            // Three equal saves make three entries. Each Atras removes one and also files the
            // current place forward.
            QCOMPARE(h.Atras(actual), std::optional<VerseRef>(VerseRef{1, 1, 1}));
        }
        QVERIFY(!h.AtrasHabilitado());
        QCOMPARE(h.ListaAdelante().size(), 3);
    }

    // Con la lista vacía no hay adónde ir, pero el lugar dejado ya quedó en la otra lista.
    void atras_con_lista_vacia()
    {
        Historia h;
        QSignalSpy estado(&h, &Historia::EstadoCambiado);
        QVERIFY(!h.Atras(Lugar(5)).has_value());
        QCOMPARE(h.ListaAdelante(), QList<VerseRef>{Lugar(5)});
        QVERIFY(h.ListaAtras().isEmpty());
        // Even with nothing to return, Atras emits twice and ends with back off and forward on. A
        // SacaHistoria on the empty list still emits once more.
        QCOMPARE(estado.size(), 2);
        QCOMPARE(estado.last(), (QVariantList{false, true}));
        QVERIFY(!h.SacaHistoria(Historia::Lista::Atras).has_value());
        QCOMPARE(estado.size(), 3);
    }

    void estado_de_las_acciones()
    {
        Historia h;
        QSignalSpy estado(&h, &Historia::EstadoCambiado);
        h.GuardaAtras(Lugar(1));
        QCOMPARE(estado.last(), (QVariantList{true, false}));
        h.GuardaAdelante(Lugar(2));
        QCOMPARE(estado.last(), (QVariantList{true, true}));
        QCOMPARE(h.SacaHistoria(Historia::Lista::Atras), std::optional<VerseRef>(Lugar(1)));
        QCOMPARE(estado.last(), (QVariantList{false, true}));
        QCOMPARE(h.SacaHistoria(Historia::Lista::Adelante), std::optional<VerseRef>(Lugar(2)));
        QCOMPARE(estado.last(), (QVariantList{false, false}));
        // There is one signal per call, each carrying the state of both lists after the change.
        QCOMPARE(estado.size(), 4);
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestHistoria)
#include "TestHistoria.moc"
