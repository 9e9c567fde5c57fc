/*
 * Drives EstadoLectura through navigation orders and logs every visible effect in order. The Banco
 * fixture loads two in-memory versions. It turns each history change, the Navegando, CitaCambiada
 * and VersionCambiada signals, the three refresh signals and each page build into a line in pasos.
 * Tests compare those lines to check the order of effects: the entry for the place being left
 * comes before the move, the page is built after the cita changes, and refresh signals follow only
 * a page that was built. Restauracion is a scoped guard whose flag keeps AtrasSalvoRestaurando
 * orders out of the history.
 */
#include "EstadoLectura.h"
#include "TablaMemoria.h"

#include <QMetaEnum>
#include <QTest>

using Origen = EstadoLectura::Origen;
using Historial = EstadoLectura::Historial;
using Tras = EstadoLectura::Tras;
using Pasaje::Paso;

// These metatypes let the enums serve as data columns.
Q_DECLARE_METATYPE(EstadoLectura::Historial)
Q_DECLARE_METATYPE(EstadoLectura::Tras)
Q_DECLARE_METATYPE(Pasaje::Paso)

namespace {

// Formats a reference as book:chapter:verse, the form used in every expected line.
QString Texto(const VerseRef &r)
{
    return QStringLiteral("%1:%2:%3").arg(r.book).arg(r.chapter).arg(r.verse);
}

// Un estado con dos versiones (completa y solo NT, tres versículos por capítulo) que anota cada paso visible
// en el orden en que ocurre: la historia (con la posición de ese momento), la posición, la página y las señales.
struct Banco
{
    // Construida makes the page builder report success and Fallida makes it report failure;
    // Ninguna installs no builder at all.
    enum class Pagina { Construida, Fallida, Ninguna };

    EstadoLectura estado;
    QStringList pasos;
    // The last seen sizes of each history list, so the change handler can tell an added entry from
    // a removed one.
    qsizetype atras = 0;
    qsizetype adelante = 0;

    explicit Banco(Pagina pagina = Pagina::Construida)
    {
        Biblioteca bib;
        bib.biblias.push_back(VersionMemoria(QStringLiteral("V1"), QStringLiteral("Completa"),
                                             FixturaTextos::BibliaCompleta(3)));
        bib.biblias.push_back(VersionMemoria(QStringLiteral("NT"), QStringLiteral("Solo NT"),
                                             FixturaTextos::NuevoTestamento(3)));
        estado.PonBiblioteca(std::move(bib));

        // On each history change, compares each list's size with its stored size. Growth logs the
        // new last entry with the position current at that moment. Shrinkage logs only a minus,
        // and an equal size logs nothing.
        QObject::connect(&estado.Historia(), &Historia::EstadoCambiado, &estado, [this] {
            const Historia &h = estado.Historia();
            for (auto [lista, nombre, antes] : {std::tuple{&h.ListaAtras(), u"atrás"_qs, &atras},
                                                std::tuple{&h.ListaAdelante(), u"adelante"_qs, &adelante}}) {
                if (lista->size() > *antes)
                    pasos << QStringLiteral("%1 +%2 en %3").arg(nombre, Texto(lista->last()), Texto(estado.CitaActual()));
                else if (lista->size() < *antes)
                    pasos << nombre + u" -"_qs;
                *antes = lista->size();
            }
        });
        QObject::connect(&estado, &EstadoLectura::Navegando, &estado, [this](Origen o, const VerseRef &destino) {
            pasos << QStringLiteral("navegando %1 %2")
                         .arg(QString::fromLatin1(QMetaEnum::fromType<Origen>().valueToKey(int(o))), Texto(destino));
        });
        QObject::connect(&estado, &EstadoLectura::CitaCambiada, &estado,
                         [this](const VerseRef &c) { pasos << QStringLiteral("cita ") + Texto(c); });
        QObject::connect(&estado, &EstadoLectura::VersionCambiada, &estado,
                         [this](int v) { pasos << QStringLiteral("versión %1").arg(v); });
        QObject::connect(&estado, &EstadoLectura::ActualizaCampos, &estado, [this] { pasos << u"campos"_qs; });
        QObject::connect(&estado, &EstadoLectura::SincronizaArbol, &estado, [this] { pasos << u"árbol"_qs; });
        QObject::connect(&estado, &EstadoLectura::SincronizaExplorador, &estado, [this] { pasos << u"explorador"_qs; });
        if (pagina != Pagina::Ninguna) {
            // The page callback logs the position it is asked to show and whether the cursor flag
            // was set, then returns success according to the Pagina mode.
            estado.PonPagina([this, pagina] {
                // La página lee la bandera como lo hace la de capítulo.
                const bool listo = estado.TomaCursorListo();
                pasos << QStringLiteral("página %1%2").arg(Texto(estado.CitaActual()), listo ? u" lista"_qs : QString());
                return pagina == Pagina::Construida;
            });
        }
    }

    // Una posición de partida sin historia ni página.
    void Desde(const VerseRef &cita)
    {
        // The log is cleared so that signals from setting the start position do not appear in the
        // expected lists.
        estado.PonCita(cita);
        pasos.clear();
    }
    bool Va(const VerseRef &destino, Historial historial = Historial::Atras)
    {
        // Issues an order from Origen::Campos with the given history mode and the remaining fields
        // left at their defaults.
        return estado.IrA({destino, Origen::Campos, historial});
    }
    const QList<VerseRef> &Atras() { return estado.Historia().ListaAtras(); }
    const QList<VerseRef> &Adelante() { return estado.Historia().ListaAdelante(); }
};

} // namespace

class TestEstadoLectura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ir_a_data()
    {
        QTest::addColumn<Historial>("historial");
        QTest::addColumn<Tras>("tras");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("cursorListo");
        QTest::addColumn<QStringList>("esperados");

        // Every row moves from 19:23:1 to 43:3:16. "guarda" is the entry for the place being left,
        // logged while the position is still 19:23:1.
        const QString entra = u"navegando Busqueda 43:3:16"_qs;
        const QString guarda = u"atrás +19:23:1 en 19:23:1"_qs;
        const QString cita = u"cita 43:3:16"_qs;
        const QString pagina = u"página 43:3:16"_qs;
        const auto construida = int(Banco::Pagina::Construida);
        QTest::newRow("historia, página y las tres señales")
            << Historial::Atras << Tras::CamposArbolExplorador << construida << false
            << QStringList{entra, guarda, cita, pagina, u"campos"_qs, u"árbol"_qs, u"explorador"_qs};
        // Ninguno drops the history line. AtrasSalvoRestaurando still records when no restoration
        // is active. Tras chooses which of campos, árbol and explorador follow.
        QTest::newRow("sin historia") << Historial::Ninguno << Tras::CamposArbolExplorador << construida << false
                                      << QStringList{entra, cita, pagina, u"campos"_qs, u"árbol"_qs, u"explorador"_qs};
        QTest::newRow("sin restaurar, anota") << Historial::AtrasSalvoRestaurando << Tras::ArbolExplorador
                                              << construida << false
                                              << QStringList{entra, guarda, cita, pagina, u"árbol"_qs, u"explorador"_qs};
        QTest::newRow("solo los campos") << Historial::Atras << Tras::Campos << construida << false
                                         << QStringList{entra, guarda, cita, pagina, u"campos"_qs};
        // A cursorListo set on the order reaches the page, which logs " lista".
        QTest::newRow("la página ve el cursor listo") << Historial::Atras << Tras::Campos << construida << true
                                                      << QStringList{entra, guarda, cita, pagina + u" lista"_qs,
                                                                     u"campos"_qs};
        // A failed page still changes the cita but sends no refresh signal. With no builder there
        // is no page line either, and the order reports false.
        QTest::newRow("página fallida: sin señales")
            << Historial::Atras << Tras::CamposArbolExplorador << int(Banco::Pagina::Fallida) << false
            << QStringList{entra, guarda, cita, pagina};
        QTest::newRow("sin quien construya la página")
            << Historial::Atras << Tras::CamposArbolExplorador << int(Banco::Pagina::Ninguna) << true
            << QStringList{entra, guarda, cita};
    }
    // La entrada de historia guarda el lugar que se deja antes de moverse; las señales siguen a una página hecha.
    void ir_a()
    {
        QFETCH(Historial, historial);
        QFETCH(Tras, tras);
        QFETCH(int, pagina);
        QFETCH(bool, cursorListo);
        QFETCH(QStringList, esperados);
        Banco b{Banco::Pagina(pagina)};
        b.Desde({19, 23, 1});
        const bool hecha = b.estado.IrA({{43, 3, 16}, Origen::Busqueda, historial, tras, cursorListo});
        QCOMPARE(b.pasos, esperados);
        QCOMPARE(hecha, pagina == int(Banco::Pagina::Construida));
        // The position moves to the destination even when the page is not built.
        QCOMPARE(b.estado.CitaActual(), (VerseRef{43, 3, 16}));
        // Ninguna página deja la bandera encendida para la siguiente, tampoco la que no se construyó.
        QVERIFY(!b.estado.TomaCursorListo());
    }

    void restauracion_data()
    {
        QTest::addColumn<Historial>("historial");
        QTest::addColumn<int>("entradas");
        QTest::addColumn<bool>("sigueRestaurando");
        // Inside a Restauracion, an AtrasSalvoRestaurando order records nothing and clears the
        // flag. Atras records and leaves the flag on. Ninguno neither records nor clears.
        QTest::newRow("la orden que la honra no anota y la apaga") << Historial::AtrasSalvoRestaurando << 0 << false;
        QTest::newRow("una orden que siempre anota") << Historial::Atras << 1 << true;
        QTest::newRow("una orden sin historia") << Historial::Ninguno << 0 << true;
    }
    void restauracion()
    {
        QFETCH(Historial, historial);
        QFETCH(int, entradas);
        QFETCH(bool, sigueRestaurando);
        Banco b;
        b.Desde({1, 1, 1});
        {
            // Restaurando is true while the guard lives and false once it leaves scope, whatever
            // happened inside.
            const EstadoLectura::Restauracion restauracion(b.estado);
            QVERIFY(b.estado.Restaurando());
            QVERIFY(b.Va({19, 23, 1}, historial));
            QCOMPARE(b.Atras().size(), entradas);
            QCOMPARE(b.estado.Restaurando(), sigueRestaurando);
            // Apagada la bandera, la próxima orden que la honra ya anota.
            if (!sigueRestaurando) {
                // With the flag cleared, the next order of this kind records the place left,
                // 19:23:1.
                QVERIFY(b.Va({43, 3, 16}, Historial::AtrasSalvoRestaurando));
                QCOMPARE(b.Atras(), QList<VerseRef>{(VerseRef{19, 23, 1})});
            }
        }
        QVERIFY(!b.estado.Restaurando());
    }

    // Una restauración que no llega a navegar (campos erróneos) no deja la bandera encendida.
    void restauracion_sin_movimiento_se_apaga_al_terminar()
    {
        Banco b;
        b.Desde({1, 1, 1});
        {
            const EstadoLectura::Restauracion restauracion(b.estado);
            QVERIFY(b.estado.Restaurando());
        }
        QVERIFY(!b.estado.Restaurando());
        // After the guard, this order records 1:1:1 normally.
        QVERIFY(b.Va({19, 23, 1}, Historial::AtrasSalvoRestaurando));
        QCOMPARE(b.Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});
    }

    void pasos_en_los_extremos_data()
    {
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<VerseRef>("desde");
        QTest::addColumn<QStringList>("esperados");
        // At either end of the Bible a verse step stays in place but still navigates, records the
        // same place and rebuilds the page with the cursor flag set. A book step past either end
        // does nothing and returns false.
        QTest::newRow("versículo atrás en Génesis 1:1 se queda y anota")
            << Paso::VersoAnterior << VerseRef{1, 1, 1}
            << QStringList{u"navegando Paso 1:1:1"_qs, u"atrás +1:1:1 en 1:1:1"_qs, u"cita 1:1:1"_qs,
                           u"página 1:1:1 lista"_qs, u"campos"_qs, u"árbol"_qs, u"explorador"_qs};
        QTest::newRow("versículo adelante en el último se queda y anota")
            << Paso::VersoSiguiente << VerseRef{66, 22, 3}
            << QStringList{u"navegando Paso 66:22:3"_qs, u"atrás +66:22:3 en 66:22:3"_qs, u"cita 66:22:3"_qs,
                           u"página 66:22:3 lista"_qs, u"campos"_qs, u"árbol"_qs, u"explorador"_qs};
        QTest::newRow("libro atrás en el libro 1 no hace nada") << Paso::LibroAnterior << VerseRef{1, 2, 3}
                                                                << QStringList{};
        QTest::newRow("libro adelante en el 66 no hace nada") << Paso::LibroSiguiente << VerseRef{66, 22, 1}
                                                              << QStringList{};
    }
    void pasos_en_los_extremos()
    {
        QFETCH(Paso, paso);
        QFETCH(VerseRef, desde);
        QFETCH(QStringList, esperados);
        Banco b;
        b.Desde(desde);
        QCOMPARE(b.estado.DaPaso(paso), !esperados.isEmpty());
        QCOMPARE(b.pasos, esperados);
        QCOMPARE(b.estado.CitaActual(), desde);
        QCOMPARE(b.Atras().size(), esperados.isEmpty() ? 0 : 1);
        // Repetido, cada paso que se queda anota otra entrada igual.
        b.estado.DaPaso(paso);
        // A second step that stays in place adds another identical entry, so entries are not
        // merged.
        QCOMPARE(b.Atras().size(), esperados.isEmpty() ? 0 : 2);
        QCOMPARE(b.estado.CitaActual(), desde);
    }

    // With no versions loaded, DaPaso returns false, emits no Navegando and leaves the reference
    // at its default.
    void paso_sin_versiones_no_hace_nada()
    {
        EstadoLectura estado;
        bool navega = false;
        QObject::connect(&estado, &EstadoLectura::Navegando, &estado, [&navega] { navega = true; });
        QVERIFY(!estado.DaPaso(Paso::LibroSiguiente));
        QVERIFY(!navega);
        QCOMPARE(estado.CitaActual(), VerseRef{});
    }

    void atras_y_adelante()
    {
        Banco b;
        b.Desde({1, 1, 1});
        b.Va({19, 23, 1});
        b.Va({43, 3, 16});
        b.pasos.clear();

        // Going back first pushes the current place onto the forward list, then pops the back
        // list, then navigates from Origen Atras to the popped entry.
        QVERIFY(b.estado.VuelveAtras());
        QCOMPARE(b.pasos, (QStringList{u"adelante +43:3:16 en 43:3:16"_qs, u"atrás -"_qs,
                                       u"navegando Atras 19:23:1"_qs, u"cita 19:23:1"_qs, u"página 19:23:1"_qs,
                                       u"campos"_qs, u"árbol"_qs, u"explorador"_qs}));
        QCOMPARE(b.Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});
        QCOMPARE(b.Adelante(), QList<VerseRef>{(VerseRef{43, 3, 16})});

        // Otra orden no vacía la lista de adelante.
        b.Va({40, 5, 3});
        QCOMPARE(b.Adelante(), QList<VerseRef>{(VerseRef{43, 3, 16})});
        b.pasos.clear();
        // Going forward mirrors it: the current place goes onto the back list and the forward list
        // is popped.
        QVERIFY(b.estado.VuelveAdelante());
        QCOMPARE(b.pasos, (QStringList{u"atrás +40:5:3 en 40:5:3"_qs, u"adelante -"_qs,
                                       u"navegando Adelante 43:3:16"_qs, u"cita 43:3:16"_qs, u"página 43:3:16"_qs,
                                       u"campos"_qs, u"árbol"_qs, u"explorador"_qs}));
        QCOMPARE(b.Atras(), (QList<VerseRef>{{1, 1, 1}, {19, 23, 1}, {40, 5, 3}}));
        QVERIFY(b.Adelante().isEmpty());
    }

    // Con la lista vacía el lugar que se deja pasa igual a la otra lista, y no se navega.
    void atras_y_adelante_con_la_lista_vacia()
    {
        Banco b;
        b.Desde({19, 23, 1});
        // With an empty forward list the current place still moves to the back list, but the call
        // returns false and nothing navigates.
        QVERIFY(!b.estado.VuelveAdelante());
        QCOMPARE(b.pasos, (QStringList{u"atrás +19:23:1 en 19:23:1"_qs}));
        b.pasos.clear();
        // Going back pops that same entry, returns true, keeps the position and pushes the place
        // onto the forward list.
        QVERIFY(b.estado.VuelveAtras());
        QCOMPARE(b.estado.CitaActual(), (VerseRef{19, 23, 1}));
        QCOMPARE(b.Adelante(), QList<VerseRef>{(VerseRef{19, 23, 1})});
        b.pasos.clear();
        QVERIFY(b.Atras().isEmpty());
        // With the back list empty, the place is again pushed forward and the call returns false,
        // leaving the position as it was.
        QVERIFY(!b.estado.VuelveAtras());
        QCOMPARE(b.pasos, (QStringList{u"adelante +19:23:1 en 19:23:1"_qs}));
        QCOMPARE(b.estado.CitaActual(), (VerseRef{19, 23, 1}));
    }

    void cambia_pestana_sin_historia()
    {
        Banco b;
        b.Desde({40, 1, 2});
        TablaVersos *primera = b.estado.TablaActual();
        // Tab 1 makes BibliaActual 2. VersionCambiada comes before the navigation from Origen
        // Version, and no history is recorded.
        QVERIFY(b.estado.CambiaPestana(1, false));
        QCOMPARE(b.pasos, (QStringList{u"versión 2"_qs, u"navegando Version 40:1:2"_qs, u"cita 40:1:2"_qs,
                                       u"página 40:1:2"_qs, u"campos"_qs, u"árbol"_qs, u"explorador"_qs}));
        QCOMPARE(b.estado.BibliaActual(), 2);
        // TablaActual now points at the Versos table of version 2, which is a different table from
        // the first one's.
        QCOMPARE(b.estado.TablaActual(), b.estado.Biblia(2).Versos.get());
        QVERIFY(b.estado.TablaActual() != primera);

        // La comparación deja la versión y la tabla de la última elegida.
        b.pasos.clear();
        QVERIFY(b.estado.CambiaPestana(2, true));
        // With the second argument true, no VersionCambiada is sent, yet the same navigation and
        // refresh still run.
        QCOMPARE(b.pasos, (QStringList{u"navegando Version 40:1:2"_qs, u"cita 40:1:2"_qs, u"página 40:1:2"_qs,
                                       u"campos"_qs, u"árbol"_qs, u"explorador"_qs}));
        QCOMPARE(b.estado.BibliaActual(), 2);
        QCOMPARE(b.estado.TablaActual(), b.estado.Biblia(2).Versos.get());
        // Neither tab change touched the back or forward list.
        QVERIFY(b.Atras().isEmpty());
        QVERIFY(b.Adelante().isEmpty());
    }
};

QTEST_MAIN(TestEstadoLectura)
#include "TestEstadoLectura.moc"
