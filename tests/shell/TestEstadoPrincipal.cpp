/*
 * Tests of the main window driven through VentanaPrueba. initTestCase builds one program folder
 * for the whole run, with two versions, a catalogue and a citation file; init resets the settings
 * and installs fresh test dialogs, so each test opens a new window over the same texts. The
 * data-driven test runs each order that leads to a passage and checks, through a QSignalSpy on
 * EstadoLectura::Navegando, one emission with the expected origin and destination, plus the change
 * in the back and forward history lists. The other tests cover a saved position that is missing,
 * chapter-list focus, overflow tooltips, toolbar button styles, the search label, saving notes on
 * close and dock sizes kept across two starts.
 */
#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "AlmacenAjustes.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "LectorRtf.h"
#include "Paginas.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

// Needed so VerseRef can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(VerseRef)

namespace {

// Una versión con huecos: el paso de verso y de capítulo salta entre libros.
QList<VersoFixtura> VersosPrincipal(const QString &marca)
{
    // The marca prefix tells the versions apart. The gaps make each step jump: from Exodus 1:1 the
    // previous verse is Genesis 2:1, and the next one is Matthew 6:33, because nothing lies
    // between them.
    return {{1, 1, 1, marca + u" En el principio"_qs},
            {1, 1, 2, marca + u" Y la tierra estaba desordenada"_qs},
            {1, 2, 1, marca + u" Y fueron acabados los cielos"_qs},
            {2, 1, 1, marca + u" Estos son los nombres"_qs},
            {40, 6, 33, marca + u" Mas buscad primeramente el reino"_qs},
            {43, 3, 16, marca + u" Porque de tal manera amó Dios"_qs}};
}

} // namespace

// Toda orden que lleva a un pasaje pasa por la operación única del estado de lectura.
class TestEstadoPrincipal : public QObject
{
    Q_OBJECT

private:
    // Holds the program folder and the settings for the whole test case; it is removed only when
    // the test object is destroyed.
    QTemporaryDir m_tmp;
    QString m_programa;
    // Replaced in every init, so messages and requests from one test never reach the next.
    DialogosPrueba *m_dialogos = nullptr;

    // Converts the qsizetype size to int so the difference compares directly with the int columns
    // atras and adelante.
    static int Entradas(const QList<VerseRef> &lista) { return int(lista.size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered at run time as well.
        qRegisterMetaType<VerseRef>();
        QVERIFY(m_tmp.isValid());
        m_programa = m_tmp.filePath(u"programa"_qs);
        FixturaTextos f(m_programa + u"/Textos"_qs);
        f.Version(u"RV.bbl"_qs, VersosPrincipal(u"RV"_qs));
        // La segunda versión no tiene Juan 3:16.
        QList<VersoFixtura> otra = VersosPrincipal(u"KJV"_qs);
        // The last fixture entry is John 3:16, so removeLast leaves KJV without it while RV keeps
        // it.
        otra.removeLast();
        f.Version(u"KJV.bbl"_qs, otra);
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}, {u"KJV.bbl"_qs, 1, u"KJV"_qs, u"King James"_qs}});
        // Writes a citation file holding a single line, ended with CRLF.
        QVERIFY(FixturaTextos::Citas(m_programa, "Jn 3.16\r\n"));
    }

    void init()
    {
        // Clears the saved settings so no window reopens at the position or panel layout a
        // previous test left behind.
        AjustesLimpios(m_tmp);
        m_dialogos = InstalaDialogosPrueba();
    }

    void cada_orden_pasa_una_vez_por_la_operacion_y_deja_su_historia_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("origen");
        QTest::addColumn<VerseRef>("destino");
        QTest::addColumn<int>("atras");    // entradas que gana (o pierde) la lista de atrás
        QTest::addColumn<int>("adelante"); // y la de adelante

        using O = EstadoLectura::Origen;
        // Todas parten de Éxodo 1:1, con Génesis 1:2 en la historia.
        QTest::newRow("F4 libro anterior") << u"VerLibAnt"_qs << int(O::Paso) << VerseRef{1, 1, 1} << 1 << 0;
        QTest::newRow("F5 capítulo anterior") << u"VerCapAnt"_qs << int(O::Paso) << VerseRef{1, 2, 1} << 1 << 0;
        QTest::newRow("F6 verso anterior") << u"VerVerAnt"_qs << int(O::Paso) << VerseRef{1, 2, 1} << 1 << 0;
        QTest::newRow("F7 verso siguiente") << u"VerVerSig"_qs << int(O::Paso) << VerseRef{40, 6, 33} << 1 << 0;
        QTest::newRow("F8 capítulo siguiente") << u"VerCapSig"_qs << int(O::Paso) << VerseRef{40, 6, 33} << 1 << 0;
        QTest::newRow("F9 libro siguiente") << u"VerLibSig"_qs << int(O::Paso) << VerseRef{3, 1, 1} << 1 << 0;
        QTest::newRow("Ir hacia") << u"IrHacia"_qs << int(O::Campos) << VerseRef{43, 3, 16} << 1 << 0;
        QTest::newRow("cita corta") << u"CitaCorta"_qs << int(O::CitaCorta) << VerseRef{40, 6, 33} << 1 << 0;
        // Atrás returns to Genesis 1:2, moving one entry from the back list to the forward list
        // (-1, +1).
        QTest::newRow("atrás") << u"VerAtras"_qs << int(O::Atras) << VerseRef{1, 1, 2} << -1 << 1;
        // After the setup step back, Adelante returns to Exodus 1:1, so the forward list loses the
        // entry the back list regains.
        QTest::newRow("adelante") << u"VerAdelante"_qs << int(O::Adelante) << VerseRef{2, 1, 1} << 1 << -1;
        // Both the tree and the explorer pick book 40, chapter 6, and land on its first verse, not
        // on 6:33.
        QTest::newRow("árbol") << u"Arbol"_qs << int(O::Arbol) << VerseRef{40, 6, 1} << 1 << 0;
        QTest::newRow("explorador") << u"Explorador"_qs << int(O::Explorador) << VerseRef{40, 6, 1} << 1 << 0;
        QTest::newRow("hallazgo de la búsqueda") << u"Busqueda"_qs << int(O::Busqueda) << VerseRef{43, 3, 16} << 1 << 0;
        // Changing version keeps the current verse and adds no history in either direction.
        QTest::newRow("otra versión") << u"Version"_qs << int(O::Version) << VerseRef{2, 1, 1} << 0 << 0;
    }

    void cada_orden_pasa_una_vez_por_la_operacion_y_deja_su_historia()
    {
        QFETCH(QString, orden);
        QFETCH(int, origen);
        QFETCH(VerseRef, destino);
        QFETCH(int, atras);
        QFETCH(int, adelante);

        VentanaPrueba v(m_programa);
        EstadoLectura &estado = v.Estado();
        // Two typed citations leave Genesis 1:2 behind Exodus 1:1 in the history, which is the
        // start point every row assumes.
        v.EscribeCita(u"gn 1.2"_qs);
        v.EscribeCita(u"ex 1.1"_qs);
        // "Adelante" necesita un "Atrás" antes: vuelve a Éxodo 1:1.
        if (orden == u"VerAdelante") {
            v.Dispara(u"VerAtras"_qs);
            QCOMPARE(estado.CitaActual(), (VerseRef{1, 1, 2}));
        }
        // No dialog may have appeared during setup, so a failure below cannot be blamed on an
        // earlier message.
        QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        // Counts are taken after the setup, so the deltas reflect only the order under test.
        const int antesAtras = Entradas(estado.Historia().ListaAtras());
        const int antesAdelante = Entradas(estado.Historia().ListaAdelante());
        // The spy is created after setup, so the setup navigations are not counted.
        QSignalSpy navegando(&estado, &EstadoLectura::Navegando);

        if (orden == u"IrHacia") {
            v.Escribe(u"LibroCB"_qs, u"juan"_qs, false);
            v.Escribe(u"CapituloEdit"_qs, u"3"_qs, false);
            v.Escribe(u"VersoEdit"_qs, u"16"_qs, false);
            v.Control<QPushButton>(u"IrHacia"_qs)->click();
        } else if (orden == u"CitaCorta") {
            v.EscribeCita(u"mt 6.33"_qs);
        } else if (orden == u"Arbol") {
            auto *arbol = v.Control<QTreeWidget>(u"ArbolTV"_qs);
            // Index 39 is the fortieth top-level item, matching book 40. Its child 5 is chapter 6.
            QTreeWidgetItem *mateo = arbol->topLevelItem(39);
            QVERIFY(mateo);
            arbol->setCurrentItem(mateo->child(5));
            arbol->setFocus();
            QTest::keyClick(arbol, Qt::Key_Return);
        } else if (orden == u"Explorador") {
            auto *libros = v.Control<QListWidget>(u"LibrosLB"_qs);
            auto *capitulos = v.Control<QListWidget>(u"CapitulosLB"_qs);
            // Choosing Matthew only fills its 28 chapters; it must not navigate, and only the
            // chapter click does.
            libros->setCurrentRow(39);
            QCOMPARE(capitulos->count(), 28);
            QCOMPARE(navegando.count(), 0);
            QTest::mouseClick(capitulos->viewport(), Qt::LeftButton, {},
                              capitulos->visualItemRect(capitulos->item(5)).center());
        } else if (orden == u"Busqueda") {
            v.Escribe(u"TextoCB"_qs, u"porque"_qs);
            auto *lista = v.Control<QListView>(u"VersosLB"_qs);
            // The search finds only one verse. Making it current does not navigate; Return does.
            QCOMPARE(lista->model()->rowCount(), 1);
            lista->setCurrentIndex(lista->model()->index(0, 0));
            QCOMPARE(navegando.count(), 0);
            QTest::keyClick(lista, Qt::Key_Return);
        } else if (orden == u"Version") {
            // Tab 1 is the second catalogue entry, KJV.
            v.Control<QTabBar>(u"TextosTC"_qs)->setCurrentIndex(1);
        } else {
            // The remaining orders are actions, triggered by their object name.
            v.Dispara(orden);
        }

        QCOMPARE(navegando.count(), 1);
        // The first signal argument is the Origen, converted to int because the column stores it
        // as int.
        QCOMPARE(int(navegando.first().at(0).value<EstadoLectura::Origen>()), origen);
        QCOMPARE(estado.CitaActual(), destino);
        QCOMPARE(Entradas(estado.Historia().ListaAtras()) - antesAtras, atras);
        QCOMPARE(Entradas(estado.Historia().ListaAdelante()) - antesAdelante, adelante);
    }

    // La posición guardada no está en la primera versión: el aviso sale una sola vez al abrir.
    void posicion_guardada_que_falta_avisa_una_vez()
    {
        // Writes a saved position of John 3:17, which neither version contains.
        QVERIFY(EscribeAjustesAMano(AlmacenAjustes::RutaClave(AjustesPrincipal::Clave),
                                    "[Principal]\nLibroCB_Text=Juan\nCapituloEdit_Text=3\nVersoEdit_Text=17\n"));
        VentanaPrueba v(m_programa);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{Paginas::MensajeOmitido});
        // The window falls back to the start of the saved chapter, 43:3:1, after showing the
        // warning exactly once.
        QCOMPARE(v.Estado().CitaActual(), (VerseRef{43, 3, 1}));
        // Restoring the position at startup is not history, so Atrás stays disabled.
        QCOMPARE(v.Estado().Historia().ListaAtras(), QList<VerseRef>{});
        QVERIFY(!v.Accion(u"VerAtras"_qs)->isEnabled());
    }

    // La lista de capítulos recién llenada no navega al tomar el foco: solo la elección del usuario.
    void el_foco_en_la_lista_de_capitulos_no_navega()
    {
        VentanaPrueba v(m_programa);
        auto *libros = v.Control<QListWidget>(u"LibrosLB"_qs);
        auto *capitulos = v.Control<QListWidget>(u"CapitulosLB"_qs);
        // Activating the window lets focus and key events reach the lists.
        v.Ventana().activateWindow();
        libros->setFocus();
        QTest::keyClick(libros, Qt::Key_Down);
        // Down moves from the first book to the second, Exodus, and the chapter list is filled
        // with no current row.
        QCOMPARE(libros->currentRow(), 1);
        QCOMPARE(capitulos->currentRow(), -1);
        QSignalSpy navegando(&v.Estado(), &EstadoLectura::Navegando);
        // Tab alone moves focus into the chapter list; gaining focus must neither navigate nor add
        // history.
        QTest::keyClick(libros, Qt::Key_Tab);
        QTRY_VERIFY(capitulos->hasFocus());
        QCOMPARE(navegando.count(), 0);
        QCOMPARE(v.Estado().Historia().ListaAtras(), QList<VerseRef>{});
        // La primera flecha elige el capítulo 1, no el 2.
        QTest::keyClick(capitulos, Qt::Key_Down);
        QCOMPARE(navegando.count(), 1);
        // The first Down picks chapter 1 of Exodus, giving 2:1:1.
        QCOMPARE(v.Estado().CitaActual(), (VerseRef{2, 1, 1}));
    }

    // Los botones de desborde de las barras llevan su indicación.
    void indicacion_de_los_botones_de_desborde_data()
    {
        QTest::addColumn<QString>("barra");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("indicacion");
        // The tooltips are compared exactly, and the main toolbar's text differs from the other
        // two in capitalisation.
        QTest::newRow("menú") << u"MenuPrincipal"_qs << u"qt_menubar_ext_button"_qs << u"Más Botones"_qs;
        QTest::newRow("barra principal") << u"BarraHerramientas"_qs << u"qt_toolbar_ext_button"_qs << u"Más botones"_qs;
        QTest::newRow("barra de apuntes") << u"ApToolbar"_qs << u"qt_toolbar_ext_button"_qs << u"Más Botones"_qs;
    }

    void indicacion_de_los_botones_de_desborde()
    {
        QFETCH(QString, barra);
        QFETCH(QString, boton);
        QFETCH(QString, indicacion);
        VentanaPrueba v(m_programa);
        // The overflow buttons carry these Qt object names and are direct children of their bar.
        auto *desborde = v.Control(barra)->findChild<QToolButton *>(boton, Qt::FindDirectChildrenOnly);
        QVERIFY(desborde);
        QCOMPARE(desborde->toolTip(), indicacion);
        QCOMPARE(desborde->statusTip(), QString());
    }

    // Con imagen y rótulo solo "Atrás" y los seis pasos; "Adelante" y los demás, solo imagen.
    void botones_de_la_barra_con_rotulo_o_solo_imagen()
    {
        VentanaPrueba v(m_programa);
        auto *barra = v.Control<QToolBar>(u"BarraHerramientas"_qs);
        const QStringList conRotulo{u"VerAtras"_qs,  u"VerLibAnt"_qs, u"VerCapAnt"_qs, u"VerVerAnt"_qs,
                                    u"VerVerSig"_qs, u"VerCapSig"_qs, u"VerLibSig"_qs};
        int vistos = 0;
        for (QAction *accion : barra->actions()) {
            auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(accion));
            // Skips separators, actions shown by a non-button widget and unnamed actions, which
            // the style rule does not cover.
            if (!boton || accion->isSeparator() || accion->objectName().isEmpty())
                continue;
            ++vistos;
            const Qt::ToolButtonStyle esperado =
                conRotulo.contains(accion->objectName()) ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
            QVERIFY2(boton->toolButtonStyle() == esperado, qPrintable(accion->objectName()));
        }
        // More than seven buttons seen proves at least one icon-only button was checked too.
        QVERIFY(vistos > conRotulo.size());
    }

    // Pulsar el rótulo "Texto" del panel de búsqueda lleva al cuadro, como Alt+X.
    void el_rotulo_texto_lleva_al_cuadro_de_busqueda()
    {
        VentanaPrueba v(m_programa);
        v.Ventana().activateWindow();
        auto *cuadro = v.Control<QComboBox>(u"TextoCB"_qs);
        // Focus is moved away first, so gaining focus afterwards can only come from the label
        // click.
        v.Control(u"Visor"_qs)->setFocus();
        QTRY_VERIFY(!cuadro->hasFocus());
        QTest::mouseClick(v.Control(u"TextLabel"_qs), Qt::LeftButton);
        QTRY_VERIFY(cuadro->hasFocus());
    }

    // Al cerrar, las notas escritas se guardan sin preguntar (sin nombre, con el diálogo); sin cambios, nada.
    void cerrar_guarda_las_notas_escritas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("elige");
        QTest::addColumn<int>("dialogos");
        // No text means no save dialog and no file. With text, the dialog appears once, and only
        // choosing a path writes the file.
        QTest::newRow("sin cambios") << QString() << true << 0;
        QTest::newRow("escritas, elige archivo") << u"Notas de Juan"_qs << true << 1;
        QTest::newRow("escritas, cancela") << u"Notas de Juan"_qs << false << 1;
    }

    void cerrar_guarda_las_notas_escritas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, elige);
        QFETCH(int, dialogos);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"mis notas.rtf"_qs);
        VentanaPrueba v(m_programa);
        auto *notas = v.Control<QTextEdit>(u"ApuntesRE"_qs);
        if (!texto.isEmpty())
            QTest::keyClicks(notas, texto);
        // An empty answer acts as cancelling the save dialog.
        m_dialogos->SiguienteRespuesta(elige ? ruta : QString());
        v.Cierra();
        int pedidos = 0;
        for (const DialogosPrueba::Pedido &p : m_dialogos->Pedidos()) {
            if (p.tipo == DialogosPrueba::Tipo::GuardarArchivo) {
                ++pedidos;
                // Every save request must propose the default name Nota.rtf.
                QCOMPARE(p.propuesto, u"Nota.rtf"_qs);
            }
        }
        QCOMPARE(pedidos, dialogos);
        QCOMPARE(QFile::exists(ruta), !texto.isEmpty() && elige);
        if (QFile::exists(ruta)) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTextDocument leido;
            // The written file is read back as RTF; its plain text must equal what was typed.
            LeeRtf(f.readAll(), &leido);
            QCOMPARE(leido.toPlainText(), texto);
        }
    }

    // Un panel que no se mostró en toda la sesión guarda la medida con la que se restauró (o la de diseño),
    // no el tamaño provisional de Qt; y sigue así tras otro arranque.
    void panel_nunca_mostrado_guarda_su_medida_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("medida");
        QTest::addColumn<int>("guardada"); // 0: sin ajustes, vale la de diseño
        QTest::addColumn<int>("esperada");
        QTest::newRow("árbol, de diseño") << u"ArbolPanel"_qs << u"Width"_qs << 0 << int(AjustesPrincipal::AnchoArbol);
        QTest::newRow("árbol, restaurada") << u"ArbolPanel"_qs << u"Width"_qs << 233 << 233;
        QTest::newRow("apuntes, de diseño") << u"ApuntesDP"_qs << u"Height"_qs << 0 << int(AjustesPrincipal::AltoApuntes);
        QTest::newRow("apuntes, restaurada") << u"ApuntesDP"_qs << u"Height"_qs << 241 << 241;
        // Por encima de lo que el panel necesita mostrar: una medida menor se guarda como ese mínimo.
        QTest::newRow("búsqueda") << u"BusquedaPanel"_qs << u"Width"_qs << 351 << 351;
        QTest::newRow("cita") << u"BibliaPanel"_qs << u"Width"_qs << 222 << 222;
        QTest::newRow("explorador") << u"ExploradorPanel"_qs << u"Width"_qs << 163 << 163;
    }

    void panel_nunca_mostrado_guarda_su_medida()
    {
        QFETCH(QString, panel);
        QFETCH(QString, medida);
        QFETCH(int, guardada);
        QFETCH(int, esperada);
        const QString ini = AlmacenAjustes::RutaClave(AjustesPrincipal::Clave);
        const QString entrada = panel + u'_' + medida;
        // The panel is saved as hidden, so it is never shown during the session.
        QByteArray contenido = "[Principal]\n" + (panel + u"_Visible=False\n"_qs).toUtf8();
        // A guardada of 0 writes no size, leaving the design default to apply.
        if (guardada > 0)
            contenido += (entrada + u'=' + QString::number(guardada) + u'\n').toUtf8();
        QVERIFY(EscribeAjustesAMano(ini, contenido));
        // The second start checks that the size written by the first close survives another round
        // unchanged.
        for (int arranque = 0; arranque < 2; ++arranque) {
            VentanaPrueba v(m_programa);
            QVERIFY(v.Control<QDockWidget>(panel)->isHidden());
            v.Cierra();
            QSettings leido(ini, QSettings::IniFormat);
            // For example, ArbolPanel_Width=233 must read back as "233", not the provisional size
            // Qt gives a hidden dock.
            QCOMPARE(leido.value(u"Principal/"_qs + entrada).toString(), QString::number(esperada));
            QCOMPARE(leido.value(u"Principal/"_qs + panel + u"_Visible"_qs).toString(), u"False"_qs);
        }
    }
};

// QTEST_MAIN creates a full application, because the widget tests need one.
QTEST_MAIN(TestEstadoPrincipal)
#include "TestEstadoPrincipal.moc"
