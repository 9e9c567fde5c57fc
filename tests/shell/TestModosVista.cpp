/*
 * Tests view-mode logic without a real window. It covers PanelesVista, which hides panels on
 * entering whole-window mode and restores them on leaving; PantallaCompleta, driven over a logging
 * window; OrdenDeTecla, which maps a key, its modifiers and the full-screen flag to a command; and
 * the colour and font conversions of AjustesPrincipal. PanelesVista receives a byte of visible
 * marks and a callback, and the tests record each callback as +Name or -Name and compare the
 * sequence. VentanaFalsa logs every request in order, so the tests check both the final geometry
 * and the order of the calls.
 */
#include "AjustesPrincipal.h"
#include "ModosVista.h"

#include <QTest>

namespace {

// Names used both in the data rows and in the callback log; any value outside the switch gives an
// empty string, which no order in aplica matches.
QString Nombre(MarcaPanel marca)
{
    switch (marca) {
    case MarcaExplorador: return QStringLiteral("Explorador");
    case MarcaArbol: return QStringLiteral("Arbol");
    case MarcaBiblia: return QStringLiteral("Biblia");
    case MarcaUtilidades: return QStringLiteral("Utilidades");
    case MarcaBusqueda: return QStringLiteral("Busqueda");
    case MarcaApuntes: return QStringLiteral("Apuntes");
    }
    return {};
}

// Una ventana que anota lo que le piden; su gestor de ventanas puede negar la pantalla completa.
class VentanaFalsa : public VentanaPantalla
{
public:
    // Starting geometry, which the full-screen tests expect back exactly after leaving.
    QRect geometria{100, 50, 968, 718};
    Qt::WindowStates estado = Qt::WindowNoState;
    bool barras = true;
    // When false, PonPantallaCompleta logs the request but refuses it, leaving state and geometry
    // untouched.
    bool concede = true;
    // Every override appends one entry, so a test can compare the exact order of calls made on the
    // window.
    QStringList registro;

    QRect Geometria() const override { return geometria; }
    Qt::WindowStates Estado() const override { return estado; }
    void PonEstado(Qt::WindowStates e) override
    {
        registro << QStringLiteral("estado %1").arg(int(e));
        estado = e;
        // Maximizing replaces the geometry; a restore that set the geometry first and the
        // maximized state second would therefore lose the saved geometry.
        if (e & Qt::WindowMaximized)
            geometria = QRect(0, 0, 1920, 1040);
    }
    void PonGeometria(const QRect &g) override
    {
        registro << QStringLiteral("geometría");
        geometria = g;
    }
    bool PonPantallaCompleta() override
    {
        registro << QStringLiteral("pantalla completa");
        if (!concede)
            return false;
        // The flag is added to the existing state, so a maximized window stays marked maximized
        // while in full screen.
        estado |= Qt::WindowFullScreen;
        geometria = QRect(0, 0, 1920, 1080);
        return true;
    }
    void MuestraBarras(bool v) override
    {
        registro << (v ? QStringLiteral("muestra barras") : QStringLiteral("oculta barras"));
        barras = v;
    }
    void Repinta() override { registro << QStringLiteral("repinta"); }
};

} // namespace

class TestModosVista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lo que oculta "Toda la ventana" y lo que vuelve al quitarla, con cambios hechos antes y durante el modo.
    void toda_la_ventana_data()
    {
        QTest::addColumn<int>("encendidos");
        QTest::addColumn<QString>("antes");   // órdenes antes del modo: "-X" cierra X, "vX"/"nX" la acción
        QTest::addColumn<QString>("durante"); // lo mismo, con el modo puesto
        QTest::addColumn<QStringList>("oculta");
        QTest::addColumn<QStringList>("muestra");

        // Starting set for the rows that change panels: Explorador, Biblia, Utilidades and
        // Busqueda.
        const int inicio = MarcaExplorador | MarcaBiblia | MarcaUtilidades | MarcaBusqueda;
        QTest::newRow("explorador y búsqueda")
            << int(MarcaExplorador | MarcaBusqueda) << QString() << QString()
            << QStringList{u"Explorador"_qs, u"Busqueda"_qs} << QStringList{u"Explorador"_qs, u"Busqueda"_qs};
        // Callbacks are expected in this order, with Busqueda after Apuntes, in both directions.
        QTest::newRow("todos, búsqueda la última")
            << 63 << QString() << QString()
            << QStringList{u"Explorador"_qs, u"Arbol"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Apuntes"_qs, u"Busqueda"_qs}
            << QStringList{u"Explorador"_qs, u"Arbol"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Apuntes"_qs, u"Busqueda"_qs};
        QTest::newRow("búsqueda cerrada antes")
            << inicio << u"-Busqueda"_qs << QString()
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs}
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs};
        // Closing search while the mode is on keeps it off afterwards: it was hidden on entry but
        // is not shown on exit.
        QTest::newRow("búsqueda cerrada durante el modo")
            << inicio << QString() << u"-Busqueda"_qs
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Busqueda"_qs}
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs};
        // A panel turned on during the mode was never hidden, yet it is shown on exit along with
        // the others.
        QTest::newRow("árbol encendido durante el modo")
            << inicio << QString() << u"vArbol"_qs
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Busqueda"_qs}
            << QStringList{u"Explorador"_qs, u"Arbol"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Busqueda"_qs};
        // Unchecking a panel's action during the mode drops it from what comes back on exit.
        QTest::newRow("biblia apagada con su acción durante el modo")
            << inicio << QString() << u"nBiblia"_qs
            << QStringList{u"Explorador"_qs, u"Biblia"_qs, u"Utilidades"_qs, u"Busqueda"_qs}
            << QStringList{u"Explorador"_qs, u"Utilidades"_qs, u"Busqueda"_qs};
        QTest::newRow("ninguno") << 0 << QString() << QString() << QStringList() << QStringList();
    }
    void toda_la_ventana()
    {
        QFETCH(int, encendidos);
        QFETCH(QString, antes);
        QFETCH(QString, durante);
        QFETCH(QStringList, oculta);
        QFETCH(QStringList, muestra);

        quint8 visibles = 0;
        QStringList registro;
        PanelesVista paneles(visibles, [&](MarcaPanel m, bool v) { registro << (v ? u'+' : u'-') + Nombre(m); });
        // Seeds the visible byte from the row's bitmask, one mark at a time.
        for (MarcaPanel m : PanelesVista::Orden)
            paneles.Recuerda(m, encendidos & m);

        // The first character picks the call: '-' calls Cerrado, 'v' calls Ver with true, and any
        // other character calls Ver with false. The rest of the order names the panel, and an
        // empty order does nothing.
        auto aplica = [&](const QString &orden) {
            for (MarcaPanel m : PanelesVista::Orden) {
                if (orden.isEmpty() || Nombre(m) != orden.mid(1))
                    continue;
                if (orden[0] == u'-')
                    paneles.Cerrado(m);
                else
                    paneles.Ver(m, orden[0] == u'v');
            }
        };
        auto con = [](QChar signo, const QStringList &nombres) {
            QStringList r;
            for (const QString &n : nombres)
                r << signo + n;
            return r;
        };
        aplica(antes);
        // Cleared so that only the callbacks from switching the mode are compared, not those
        // caused by aplica.
        registro.clear();
        paneles.TodaLaVentana(true);
        QCOMPARE(registro, con(u'-', oculta));
        aplica(durante);
        registro.clear();
        paneles.TodaLaVentana(false);
        QCOMPARE(registro, con(u'+', muestra));
    }

    void recuerda_solo_anade()
    {
        // Recuerda with false leaves a bit that is already set. Apuntes stays set, Arbol stays
        // clear and Explorador is added, so the byte ends as Apuntes | Explorador.
        quint8 visibles = MarcaApuntes;
        PanelesVista paneles(visibles, [](MarcaPanel, bool) {});
        paneles.Recuerda(MarcaExplorador, true);
        paneles.Recuerda(MarcaApuntes, false);
        paneles.Recuerda(MarcaArbol, false);
        QCOMPARE(int(visibles), int(MarcaApuntes | MarcaExplorador));
    }

    void ida_y_vuelta_deja_la_geometria_exacta()
    {
        VentanaFalsa v;
        PantallaCompleta pc(v);
        // Three rounds show that repeated entries and exits do not drift the saved geometry.
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            pc.EntraPantallaCompleta();
            QVERIFY(pc.Activa());
            QVERIFY(!v.barras);
            QCOMPARE(v.geometria, QRect(0, 0, 1920, 1080));
            // Un segundo F11 no debe guardar la geometría de pantalla completa como la normal.
            pc.EntraPantallaCompleta();
            pc.SalePantallaCompleta();
            QVERIFY(!pc.Activa());
            QVERIFY(v.barras);
            QCOMPARE(v.geometria, QRect(100, 50, 968, 718));
            QCOMPARE(v.estado, Qt::WindowStates(Qt::WindowNoState));
        }
        QCOMPARE(v.registro.last(), u"repinta"_qs);
    }

    void maximizada_vuelve_maximizada_y_en_orden()
    {
        VentanaFalsa v;
        v.estado = Qt::WindowMaximized;
        PantallaCompleta pc(v);
        pc.EntraPantallaCompleta();
        // Entering records the maximized state so that leaving can restore it.
        QCOMPARE(pc.Guardada().Estado, Qt::WindowStates(Qt::WindowMaximized));
        v.registro.clear();
        pc.SalePantallaCompleta();
        // State comes before geometry because setting the maximized state replaces the geometry;
        // the bars return next, and the repaint comes last.
        QCOMPARE(v.registro, (QStringList{QStringLiteral("estado %1").arg(int(Qt::WindowMaximized)),
                                          u"geometría"_qs, u"muestra barras"_qs, u"repinta"_qs}));
        QCOMPARE(v.estado, Qt::WindowStates(Qt::WindowMaximized));
    }

    void pantalla_negada_sale_enseguida()
    {
        VentanaFalsa v;
        v.concede = false;
        PantallaCompleta pc(v);
        pc.EntraPantallaCompleta();
        // A refused request leaves the mode inactive, never hides the bars and keeps the original
        // geometry.
        QVERIFY(!pc.Activa());
        QVERIFY(v.barras);
        QVERIFY(!v.registro.contains(u"oculta barras"_qs));
        QCOMPARE(v.geometria, QRect(100, 50, 968, 718));
    }

    void salir_sin_haber_entrado_no_toca_la_ventana()
    {
        VentanaFalsa v;
        PantallaCompleta pc(v);
        pc.SalePantallaCompleta();
        // Leaving without a saved state makes no call at all on the window.
        QVERIFY(v.registro.isEmpty());
    }

    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("pantalla");
        QTest::addColumn<int>("orden");
        const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier, mayus = Qt::ShiftModifier;
        // F11 enters only outside full screen and Escape leaves only inside it. Alt blocks both,
        // while Ctrl+Shift still enters. Alt+X asks for text focus with or without Shift and in
        // either screen state.
        QTest::newRow("F11 entra") << int(Qt::Key_F11) << 0 << false << int(OrdenTecla::EntraPantallaCompleta);
        QTest::newRow("F11 dentro no sale") << int(Qt::Key_F11) << 0 << true << int(OrdenTecla::Ninguna);
        QTest::newRow("Escape sale") << int(Qt::Key_Escape) << 0 << true << int(OrdenTecla::SalePantallaCompleta);
        QTest::newRow("Escape fuera nada") << int(Qt::Key_Escape) << 0 << false << int(OrdenTecla::Ninguna);
        QTest::newRow("Ctrl+Mayús+F11 entra") << int(Qt::Key_F11) << (ctrl | mayus) << false
                                               << int(OrdenTecla::EntraPantallaCompleta);
        QTest::newRow("Alt+F11 nada") << int(Qt::Key_F11) << alt << false << int(OrdenTecla::Ninguna);
        QTest::newRow("Alt+Escape nada") << int(Qt::Key_Escape) << alt << true << int(OrdenTecla::Ninguna);
        QTest::newRow("Alt+X foco") << int(Qt::Key_X) << alt << false << int(OrdenTecla::FocoTexto);
        QTest::newRow("Alt+Mayús+X foco") << int(Qt::Key_X) << (alt | mayus) << true << int(OrdenTecla::FocoTexto);
        QTest::newRow("X sola nada") << int(Qt::Key_X) << 0 << false << int(OrdenTecla::Ninguna);
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, pantalla);
        QFETCH(int, orden);
        QCOMPARE(int(OrdenDeTecla(tecla, Qt::KeyboardModifiers(modificadores), pantalla)), orden);
    }

    void colores_validos_data()
    {
        // Words are stored as qint64 and narrowed back to qint32 at the call, so each word reaches
        // EsColorValido as the same 32-bit pattern, including words with the high bit set.
        QTest::addColumn<qint64>("palabra");
        QTest::addColumn<bool>("valido");
        QTest::newRow("rgb") << qint64(12673280) << true;
        QTest::newRow("ventana de sistema") << qint64(qint32(0xFF000005)) << true;
        QTest::newRow("sistema 30") << qint64(qint32(0xFF00001E)) << true;
        QTest::newRow("sistema 31") << qint64(qint32(0xFF00001F)) << false;
        QTest::newRow("ningún color") << qint64(0x1FFFFFFF) << true;
        QTest::newRow("byte alto suelto") << qint64(0x05000000) << false;
        QTest::newRow("sistema con relleno") << qint64(qint32(0xFF010005)) << false;
    }
    void colores_validos()
    {
        QFETCH(qint64, palabra);
        QFETCH(bool, valido);
        QCOMPARE(AjustesPrincipal::EsColorValido(qint32(palabra)), valido);
    }

    void fuente_ida_y_vuelta_y_color_malo()
    {
        // Saving and then reading back gives an equal font, including the pitch set after
        // construction; a valid stored colour takes nothing from the base.
        FuenteTexto f{u"Tahoma"_qs, 5, ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOWTEXT), true, true};
        f.Pitch = FuenteTexto::fpFixed;
        QCOMPARE(AjustesPrincipal::DeFuenteGuardada(AjustesPrincipal::AFuenteGuardada(f), FuenteTexto{}), f);

        FormatoAjustes::Fuente g = AjustesPrincipal::AFuenteGuardada(f);
        // A colour word the validator rejects is replaced by the base font's colour, here blue.
        g.Color = 0x7F000000;
        const FuenteTexto base{u"Verdana"_qs, 3, ColoresTexto::Azul};
        QCOMPARE(AjustesPrincipal::DeFuenteGuardada(g, base).Color, ColoresTexto::Azul);
    }
};

QTEST_GUILESS_MAIN(TestModosVista)
#include "TestModosVista.moc"
