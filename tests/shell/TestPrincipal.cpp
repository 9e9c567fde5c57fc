/*
 * Tests the program's main window through the VentanaPrueba helper and QtTest. initTestCase builds
 * one temporary program folder with three catalogued versions, a hidden fourth and a quotes file.
 * Before each test, init clears the settings and the recorded dialogs and creates the window
 * without showing it, so a test that needs restored settings, the first page or the font list must
 * call Muestra itself. Helper functions lay out broken program folders and turn menus and toolbars
 * into token strings to compare against expected layouts. The tests cover widgets, actions,
 * shortcuts, status bar, tabs, help and themes, then startup failures, degraded startups and the
 * real binary run as a child process.
 */
#include "AjustesLimpios.h"
#include "Arranque.h"
#include "CodePage1252.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "FlechasNumero.h"
#include "Inicia.h"
#include "LoQueSeVe.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "SinPrivilegios.h"
#include "Temas.h"
#include "VentanaAyuda.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Con las dos citas de "Citas.ini" que pueden salir al arrancar: la cita del día no avisa de nada.
QList<VersoFixtura> Versos(const QString &marca)
{
    // Each text starts with the given prefix, so a test can tell which version's text is on the
    // page; 1288 looks for "A En el principio". The three passages match the three lines of the
    // quotes file written at 414 (Jn 3.16, Sal 23.1, Génesis 1.1), so whichever quote of the day
    // is picked finds its verse.
    return {{1, 1, 1, marca + u" En el principio"_qs},
            {19, 23, 1, marca + u" Jehová es mi pastor"_qs},
            {43, 3, 16, marca + u" Porque de tal manera"_qs}};
}

// Una carpeta de programa con tres versiones y sus citas.
void ProgramaCompleto(const QString &dir)
{
    // Every Version call below writes one .bbl file under dir/Textos; the catalogue written at 410
    // decides which of them the window loads and in what order.
    FixturaTextos f(dir + u"/Textos"_qs);
    f.Version(u"RV.bbl"_qs, Versos(u"RV"_qs));
    f.Version(u"KJV.bbl"_qs, Versos(u"KJV"_qs));
    f.Version(u"WEB.bbl"_qs, Versos(u"WEB"_qs));
    // Only this row sets informacion, and propiedades expects that text as the last line of its
    // message.
    FilaCatalogo rv(u"RV.bbl"_qs, 1, u"RV1909"_qs, u"Reina-Valera 1909"_qs, u"Reina-Valera, revisión de 1909"_qs);
    rv.informacion = u"Texto de dominio público"_qs;
    // Catalogue order sets tab order: RV1909, KJV, WEB, then Compara. OCULTA has flag 0 and no
    // file written, so it never becomes a tab, and estado_inicial counts 3 versions.
    f.Catalogo({rv,
                {u"KJV.bbl"_qs, 1, u"KJV"_qs, u"King James Version"_qs, u"Versión inglesa de 1611"_qs},
                {u"OCULTA.bbl"_qs, 0, u"OC"_qs, u"Oculta"_qs},
                {u"WEB.bbl"_qs, 1, u"WEB"_qs, u"World English Bible"_qs, u"Inglés moderno"_qs}});
    // Lines are CRLF-separated and the accented letter is a single non-ASCII byte, so
    // citas_en_1252 only sees "Génesis 1.1" if the file is decoded as code page 1252.
    QVERIFY(FixturaTextos::Citas(dir, QByteArray("Jn 3.16\r\nSal 23.1\r\nG\xe9nesis 1.1\r\n")));
}

// Carpetas de programa que fallan al crear la ventana, y la completa.
void CarpetaDeCaso(const QString &dir, const QString &caso)
{
    // Returns before the default one-line quotes file at 475, so the complete program keeps its
    // three quotes.
    if (caso == u"completo") {
        ProgramaCompleto(dir);
        return;
    }
    // Each case starts from an empty Textos fixture. A name that matches no branch, such as
    // "sincatalogo", gets no catalogue at all, only the quotes file from 475.
    FixturaTextos f(dir + u"/Textos"_qs);
    if (caso == u"vacio") {
        // An empty catalogue: fallos_al_crear expects error code 100 and the message telling the
        // user to install a module.
        f.Catalogo({});
    } else if (caso == u"ocultas") {
        // The file exists but its flag is 0, so no version is shown and creation fails with
        // "Ninguna versión de la Biblia".
        f.Version(u"A.bbl"_qs, Versos(u"A"_qs));
        f.Catalogo({{u"A.bbl"_qs, 0, u"A"_qs}});
    } else if (caso == u"ausentes") {
        // Both rows are visible but neither file is written, which gives the same failure as the
        // hidden case.
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}, {u"B.bbl"_qs, 1, u"B"_qs}});
    } else if (caso == u"sintabla") {
        // The file exists without the verse table. The display name "Antigua dañada" is what the
        // failure message must mention.
        f.VersionSinTabla(u"A.bbl"_qs);
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs, u"Antigua dañada"_qs}});
    } else if (caso == u"primeradanada") {
        // A damaged first version followed by a good one: arranca_con_lo_que_hay expects startup
        // to go on with only B and Compara as tabs.
        f.VersionSinTabla(u"A.bbl"_qs);
        f.Version(u"B.bbl"_qs, Versos(u"B"_qs));
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs, u"Antigua dañada"_qs}, {u"B.bbl"_qs, 1, u"B"_qs, u"Buena"_qs}});
    } else if (caso == u"sincitas" || caso == u"citascarpeta") {
        // Both cases return before 475, so no Citas.ini file is written; citascarpeta also creates
        // a folder with that name in its place.
        f.Version(u"A.bbl"_qs, Versos(u"A"_qs));
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
        if (caso == u"citascarpeta")
            QVERIFY(QDir(dir).mkpath(u"Citas.ini"_qs));
        return;
    } else if (caso == u"htmlcatalogo") {
        // HTML en los textos del catálogo (llegan de la descripción de un módulo): leer /dev/zero no acaba nunca.
        const QString imagen = u"<img src=\"/dev/zero\">"_qs;
        // The image tag pointing to /dev/zero goes into the abbreviation, name, description and
        // informacion. If any of them were rendered as rich text and the image loaded, reading it
        // would never end, and programa_real would hit its 30-second limit instead of seeing
        // "mostrada ".
        f.Version(u"A.bbl"_qs, Versos(u"A"_qs));
        FilaCatalogo fila(u"A.bbl"_qs, 1, imagen + u"A"_qs, u"<b>RV</b>"_qs + imagen, imagen);
        fila.informacion = imagen;
        f.Catalogo({fila});
    } else if (caso == u"vistasinfin") {
        // A view over an unbounded recursive query: reading every row would never finish, so the
        // program must refuse it and say Bible is a view.
        f.BaseHecha(u"A.bbl"_qs, {"create view Bible as with recursive n(i) as (select 1 union all select i + 1 "
                                  "from n) select 1 as BOOK, 1 as CHAPTER, i as VERSE, 'otra vez' as TEXT from n"});
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
    } else if (caso == u"versiculoenorme") {
        // hex() doubles the length: 24,000,000 zero bytes become a 48,000,000-character verse, far
        // past the 16384-byte limit per row named in the expected message.
        f.BaseHecha(u"A.bbl"_qs, {"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)",
                                  "insert into Bible values (1, 1, 1, hex(zeroblob(24000000)))"});
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
    } else if (caso == u"capituloenorme") {
        // 2000 verses of hex(zeroblob(8192)) are 16384 characters each, no more than the per-row
        // limit, but together they make 2000 × 16384 = 32,768,000 bytes in Genesis 1, over the 256
        // KiB chapter limit.
        f.BaseHecha(u"A.bbl"_qs, {"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)",
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                  "insert into Bible select 1, 1, i, hex(zeroblob(8192)) from n"});
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
    } else if (caso == u"carpetailegible") {
        // A complete program whose Textos folder then has every permission removed; programa_real
        // gives the owner's permissions back at 1445 so the temporary folder can be deleted.
        ProgramaCompleto(dir);
        QVERIFY(QFile::setPermissions(dir + u"/Textos"_qs, {}));
        return;
    } else if (caso == u"temahtml") {
        // The saved theme name carries an image tag; the settings file sits under dir/config,
        // which programa_real sets as XDG_CONFIG_HOME, so the child process reads it at startup.
        ProgramaCompleto(dir);
        QVERIFY(EscribeAjustesAMano(dir + u"/config/Brovan/Orvela 3.ini"_qs,
                                    "[Principal]\nTema=\"<img src=/dev/zero>\"\n"));
        return;
    }
    // Cases that did not return above get a single-quote file, so their failures come from the
    // texts alone.
    QVERIFY(FixturaTextos::Citas(dir, "Jn 3.16\r\n"));
}

// Una acción de la barra, o el botón suelto que la muestra.
QString NombreEnBarra(QAction *a, QToolBar *barra)
{
    // A named action, or a name looked up with no toolbar given, is answered directly. Otherwise
    // the action stands for a widget placed on the toolbar, and its button's default action
    // supplies the name.
    if (!a->objectName().isEmpty() || !barra)
        return a->objectName();
    // An unnamed action whose widget is not a tool button, or a button with no default action,
    // yields an empty name; Lugares skips those entries.
    auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(a));
    return boton && boton->defaultAction() ? boton->defaultAction()->objectName() : QString();
}

// Cómo se ven las acciones colocadas en un menú o una barra, para compararlas con lo esperado.
QString Secuencia(const QList<QAction *> &acciones, QWidget *dueno = nullptr)
{
    // Builds one space-separated token per action: "-" for a separator, "[Title" then the
    // submenu's tokens and "]" for a submenu, or the action's name. A "+" prefix marks a button
    // with text beside its icon and "~" a hidden action, so "~-" in the expected toolbar is a
    // hidden separator.
    QStringList partes;
    auto *barra = qobject_cast<QToolBar *>(dueno);
    for (QAction *a : acciones) {
        // Buttons are only looked up when the owner is a toolbar; plain menus and nested calls
        // pass none, so their tokens never get "+".
        QWidget *boton = barra ? barra->widgetForAction(a) : nullptr;
        const bool oculto = !a->isVisible();
        QString p = a->isSeparator() ? u"-"_qs : a->menu() ? u"["_qs + a->menu()->title() : NombreEnBarra(a, barra);
        // "+" is added before "~", so an action that is both hidden and text-beside-icon reads
        // "~+Name".
        if (auto *tb = qobject_cast<QToolButton *>(boton); tb && tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            p.prepend(u'+');
        if (oculto)
            p.prepend(u'~');
        partes << p;
        // A submenu's actions follow its own "[Title" token. A toolbar button with a drop-down
        // menu instead gets a bare "[" and "]" around them, as in "ArchivoVistaPreliminar [
        // ArchivoBiblia ArchivoApunte ]".
        if (a->menu())
            partes << Secuencia(a->menu()->actions()) << u"]"_qs;
        else if (auto *tb = qobject_cast<QToolButton *>(boton); tb && tb->menu())
            partes << u"["_qs << Secuencia(tb->menu()->actions()) << u"]"_qs;
    }
    return partes.join(u' ');
}

} // namespace

// Tests of the main window built from the complete program folder. Almost every test works on the
// window that init creates fresh and unshown. Tests about startup build their own folder from
// CarpetaDeCaso and their own window or process.
class TestPrincipal : public QObject
{
    Q_OBJECT

private:
    // Holds the complete program folder and every per-case folder for the whole run.
    QTemporaryDir m_tmp;
    QString m_programa;
    // Recreated by init for each test and destroyed by cleanup; tests that need a different folder
    // reset it first so two windows never coexist.
    std::unique_ptr<VentanaPrueba> m_v;
    // Fake dialog layer from InstalaDialogosPrueba: it records every message and dialog request
    // and answers them, and init clears it before each test.
    DialogosPrueba *m_dialogos = nullptr;

    TOrvelaForm &F() const { return m_v->Ventana(); }
    // Looks up a child by its object name, converting from Latin-1, and casts it to T.
    template<typename T = QWidget>
    T *C(const char *nombre) const
    {
        return m_v->Control<T>(QString::fromLatin1(nombre));
    }
    QLabel *PanelEstado(int i) const { return m_v->Control<QLabel>(u"PanelEstado%1"_qs.arg(i)); }

    // Sin gestor de ventanas (Xvfb) nadie activa la ventana: se pide.
    bool MuestraActiva()
    {
        // Without a window manager nothing activates the window, so it is shown and activated
        // explicitly; the result is false if it never became active in time, and callers wrap it
        // in QVERIFY.
        F().show();
        F().activateWindow();
        return QTest::qWaitForWindowActive(&F());
    }

    QAction *Accion(const QString &nombre) const { return m_v->Accion(nombre); }

    // Dónde aparece cada acción: menús, barras y el menú del visor.
    QMap<QAction *, QStringList> Lugares() const
    {
        // Maps each action to every place it appears. Menu places are title paths such as
        // "&Archivo/Vista preliminar"; a toolbar button's drop-down menu gives
        // "BarraHerramientas/ArchivoVistaPreliminar". An action that appears nowhere has no entry,
        // so value() returns an empty list.
        QMap<QAction *, QStringList> lugares;
        std::function<void(QMenu *, const QString &)> menu = [&](QMenu *m, const QString &donde) {
            for (QAction *a : m->actions()) {
                if (a->menu())
                    menu(a->menu(), donde + u'/' + a->menu()->title());
                else if (!a->isSeparator())
                    lugares[a] << donde;
            }
        };
        // Assumes every entry of the menu bar carries a menu, which menu_principal confirms.
        for (QAction *a : F().menuBar()->actions())
            menu(a->menu(), a->menu()->title());
        menu(C<QMenu>("RichPopup"), u"RichPopup"_qs);
        for (QToolBar *barra : {C<QToolBar>("BarraHerramientas"), C<QToolBar>("TBXToolbar1"), C<QToolBar>("ApToolbar")}) {
            for (QAction *a : barra->actions()) {
                const QString nombre = NombreEnBarra(a, barra);
                // Separators and entries with no resolvable name, such as widgets that are not
                // tool buttons, take no part in placement.
                if (a->isSeparator() || nombre.isEmpty())
                    continue;
                // The name is looked up again through Accion so a button standing for an action is
                // credited to the registered action itself.
                lugares[Accion(nombre)] << barra->objectName();
                // The drop-down path uses the toolbar action's own object name, giving
                // "TBXToolbar1/HerramientasTextoVoz" for the voice submenu.
                if (auto *tb = qobject_cast<QToolButton *>(barra->widgetForAction(a)); tb && tb->menu())
                    menu(tb->menu(), barra->objectName() + u'/' + a->objectName());
            }
        }
        return lugares;
    }

private Q_SLOTS:
    // Runs once: the application is prepared before the fake dialogs are installed, and the
    // complete program folder is written a single time for all tests.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        ProgramaCompleto(m_programa);
    }

    void init()
    {
        // Settings are wiped before every test so no window size, panel state or theme from the
        // previous test leaks in.
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        // Creada y sin mostrar: la restauración de los ajustes y la primera página llegan al mostrarla.
        m_v = std::make_unique<VentanaPrueba>(m_programa, false);
    }

    // Destroys the window after every test, including failed ones.
    void cleanup() { m_v.reset(); }

    // Checks the state right after creation, before the window is shown, then shows it to check
    // the font list at the end.
    void estado_inicial()
    {
        const TOrvelaForm &f = F();
        EstadoLectura &estado = m_v->Estado();
        QCOMPARE(f.objectName(), u"TOrvelaForm"_qs);
        QCOMPARE(f.DirPrograma(), m_programa + u'/');
        QCOMPARE(f.DirTextos(), m_programa + u"/Textos/"_qs);
        QCOMPARE(estado.NumBiblias(), 3);
        QCOMPARE(estado.BibliaActual(), 1);
        // The current table must be the one belonging to version 1, with its cursor on the first
        // record and the quote at book 1, chapter 1, verse 1.
        QCOMPARE(estado.TablaActual(), estado.Biblia(1).Versos.get());
        QCOMPARE(estado.TablaActual()->RecNo(), 1);
        QCOMPARE(estado.CitaActual(), (VerseRef{1, 1, 1}));
        QVERIFY(!estado.Cargando());
        QVERIFY(!estado.Restaurando());
        QVERIFY(!estado.TomaCursorListo());
        QVERIFY(!f.ImprimeApuntes());
        QVERIFY(estado.Historia().ListaAtras().isEmpty());
        QVERIFY(estado.Historia().ListaAdelante().isEmpty());
        // No panel flag is set yet on a window that has not been shown.
        QCOMPARE(f.Paneles(), quint8(0));
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
        QVERIFY(!Accion(u"VerAdelante"_qs)->isEnabled());
        QCOMPARE(f.windowTitle(), u"Brovan Orvela 3.3"_qs);
        QCOMPARE(QCoreApplication::applicationName(), u"Brovan Orvela 3.1"_qs);
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
        QCOMPARE(C<QDockWidget>("BibliaPanel")->windowTitle(), u"Reina-Valera 1909"_qs);
        QCOMPARE(C<QDockWidget>("ApuntesDP")->windowTitle(), u"Apuntes - Nota.rtf"_qs);
        QCOMPARE(f.Apunte(), u"Nota.rtf"_qs);
        QVERIFY(f.EsApunteNuevo() && !f.EsApunteModificado());
        QCOMPARE(C<QComboBox>("TipoLetra")->currentText(), u"Arial"_qs);
        QCOMPARE(C<QLabel>("IndicacionesPanel")->text(), u"   Indicaciones"_qs);
        QVERIFY(C("Visor2")->isHidden());
        QVERIFY(m_v->TextoPagina().isEmpty());
        // La lista de letras se llena justo después de la primera página, sin cambiar la elegida.
        QCOMPARE(C<QComboBox>("TipoLetra")->count(), 0);
        // Showing brings the first page; the font list fills then while keeping "Arial" selected.
        m_v->Muestra();
        QVERIFY(C<QComboBox>("TipoLetra")->count() > 0);
        QCOMPARE(C<QComboBox>("TipoLetra")->currentText(), u"Arial"_qs);
    }

    // The callback given to FormCreate runs once per version added; reading the last tab each time
    // proves tabs appear one by one in catalogue order and that the hidden OC version never
    // produces one.
    void repinta_tras_cada_version()
    {
        // Su propia ventana: la fixtura no pasa nada a la creación.
        EstadoLectura estado;
        // A separate window because the fixture's window has already been created and offers no
        // hook into FormCreate.
        TOrvelaForm form(estado, m_programa);
        auto *tc = form.findChild<QTabBar *>(u"TextosTC"_qs);
        QVERIFY(tc);
        QStringList pestanas;
        form.FormCreate([&] { pestanas << tc->tabText(tc->count() - 1); });
        QCOMPARE(pestanas, QStringList({u" RV1909 "_qs, u" KJV "_qs, u" WEB "_qs}));
    }

    // Hovering IrHacia may put a temporary message on the status bar; moving onto the text must
    // clear it and leave the permanent panel visible instead of covered.
    void la_barra_de_estado_no_se_tapa_sobre_el_texto()
    {
        QVERIFY(MuestraActiva());
        auto *visor = C<VisorHtml>("Visor");
        QTest::mouseMove(C("IrHacia"));
        QTest::mouseMove(visor->viewport());
        QTRY_VERIFY(visor->viewport()->underMouse());
        QVERIFY(F().statusBar()->currentMessage().isEmpty());
        QVERIFY(PanelEstado(1)->isVisible());
    }

    void citas_en_1252()
    {
        // Shows the quotes list reads back correctly from the CRLF, code page 1252 file written at
        // 414.
        QCOMPARE(F().ListaCitas(), QStringList({u"Jn 3.16"_qs, u"Sal 23.1"_qs, u"Génesis 1.1"_qs}));
    }

    // Four tabs exist even before showing: the three visible versions and Compara. Each tooltip
    // comes from the catalogue description, except Compara's.
    void pestanas()
    {
        QTabBar *tc = C<QTabBar>("TextosTC");
        const QStringList titulos{u" RV1909 "_qs, u" KJV "_qs, u" WEB "_qs, u" Compara "_qs};
        const QStringList indicaciones{u"Reina-Valera, revisión de 1909"_qs, u"Versión inglesa de 1611"_qs,
                                       u"Inglés moderno"_qs, u"Compara todas las versiones"_qs};
        QCOMPARE(tc->count(), 4);
        m_v->Muestra();
        for (int i = 0; i < tc->count(); ++i) {
            QCOMPARE(tc->tabText(i), titulos[i]);
            // La indicación que aparece con el ratón encima.
            QCOMPARE(LoQueSeLee(MuestraIndicacion(tc, tc->tabRect(i).center())), indicaciones[i]);
        }
        // Hides the last tooltip so it cannot leak into the following test.
        QToolTip::hideText();
        QCOMPARE(tc->currentIndex(), 0);
        QVERIFY(!F().EsPestanaCompara());
    }

    // Four label panels sit on the status bar: the quote, the version name, the voice and the
    // theme.
    void barra_de_estado()
    {
        QCOMPARE(F().statusBar()->objectName(), u"BarraEstado"_qs);
        const QStringList textos{u"Cita"_qs, u"Reina-Valera 1909"_qs, u"Tema"_qs};
        const int anchos[] = {150, 150, 300, 150};
        for (int i = 0; i < 4; ++i) {
            // Panel 2 shows the voice and is checked later. For the rest, i - (i > 2) maps the
            // panel number onto the three expected texts: 0 → "Cita", 1 → "Reina-Valera 1909", 3 →
            // textos[2] = "Tema".
            if (i != 2)
                QCOMPARE(PanelEstado(i)->text(), textos[i - (i > 2)]);
            QCOMPARE(PanelEstado(i)->parentWidget(), F().statusBar());
        }
        // The voice panel may grow to 400 px although its design width is 300.
        QCOMPARE(PanelEstado(2)->maximumWidth(), 400);

        // La voz en uso, tomada de la lista de voces instaladas que se lee tras la primera página.
        m_v->Muestra();
        // Con sitio, cada panel tiene su ancho de diseño (en una ventana angosta ceden: test_paneles_principal).
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE(PanelEstado(i)->width(), anchos[i]);
        // The installed voices are read after the first page, so this only holds once Muestra has
        // run; the voice panel must show the description of one of them.
        const ListaVoces &voces = F().VocesInstaladas();
        QVERIFY(voces.Count() > 0);
        QCOMPARE(F().Voz().EventInterests(), 33790);
        QStringList descripciones;
        for (int i = 0; i < voces.Count(); ++i)
            descripciones << voces.Item(i).GetDescription();
        QVERIFY(!PanelEstado(2)->text().isEmpty());
        QVERIFY2(descripciones.contains(PanelEstado(2)->text()), qPrintable(PanelEstado(2)->text()));
    }

    void controles_y_paneles_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("dentroDe");
        // Each row pairs a control with an ancestor expected to contain it; "TOrvelaForm" means
        // the window itself.
        const char *filas[][2] = {
            {"LibroCB", "BibliaPanel"}, {"CapituloEdit", "BibliaPanel"}, {"UpDown1", "BibliaPanel"},
            {"VersoEdit", "BibliaPanel"}, {"UpDown2", "BibliaPanel"}, {"IrHacia", "BibliaPanel"},
            {"CitaEdit", "BibliaPanel"}, {"IrCitaBtn", "BibliaPanel"}, {"BuscarLink", "UtilidadesPanel"},
            {"AsignaSeparadorLink", "UtilidadesPanel"}, {"GuardarSeparadorLink", "UtilidadesPanel"},
            {"AbrirLink", "UtilidadesPanel"}, {"SeparadoresLB", "UtilidadesPanel"}, {"ArbolTV", "ArbolPanel"},
            {"LibrosLB", "ExploradorPanel"}, {"CapitulosLB", "ExploradorPanel"}, {"ArbolTV2", "ExploradorPanel"},
            {"ENormalBtn", "ExploradorPanel"}, {"EAlfabeticoBtn", "ExploradorPanel"},
            {"TextoCB", "BusquedaPanel"}, {"BuscarBtn", "BusquedaPanel"}, {"BorrarBtn", "BusquedaPanel"},
            {"CompletasCB", "BusquedaPanel"}, {"CoincidirCB", "BusquedaPanel"}, {"TodaCB", "BusquedaPanel"},
            {"ATCB", "BusquedaPanel"}, {"NTCB", "BusquedaPanel"}, {"ReferenciasLbl", "BusquedaPanel"},
            {"ContadorLbl", "BusquedaPanel"}, {"VersosLB", "BusquedaPanel"}, {"VersoRE", "BusquedaPanel"},
            {"ProgresoBar2", "BusquedaPanel"}, {"ApuntesRE", "ApuntesDP"}, {"ApToolbar", "ApuntesDP"},
            {"TipoLetra", "ApuntesDP"}, {"Tamano", "ApuntesDP"}, {"Colores", "ApuntesDP"},
            {"TBXImageTabSet1", "ApuntesDP"}, {"NotasPanel", "ApuntesDP"}, {"LibroPanel", "TextoPanel"},
            {"LibroFondo", "TextoPanel"}, {"LibroLbl", "TextoPanel"}, {"TBXToolbar1", "TextoPanel"},
            {"TextosTC", "TextoPanel"}, {"Fondo", "TextoPanel"}, {"SeparaTexto", "TextoPanel"},
            {"Visor", "TextoPanel"}, {"Visor2", "TextoPanel"}, {"IndicacionesPanel", "TOrvelaForm"},
            {"BarraHerramientas", "TOrvelaForm"}, {"MenuPrincipal", "TOrvelaForm"}, {"BarraEstado", "TOrvelaForm"},
        };
        for (const auto &f : filas)
            QTest::newRow(f[0]) << QString::fromLatin1(f[0]) << QString::fromLatin1(f[1]);
    }

    void controles_y_paneles()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, dentroDe);
        // Exactly one widget with that name must exist, so duplicated names also fail here.
        const QList<QWidget *> hallados = F().findChildren<QWidget *>(nombre);
        QCOMPARE(hallados.size(), 1);
        bool dentro = false;
        // Walks the whole parent chain, so the control can sit at any depth below the expected
        // ancestor.
        for (QObject *o = hallados.first(); o; o = o->parent())
            dentro = dentro || o->objectName() == dentroDe;
        QVERIFY2(dentro, qPrintable(nombre + u" no está en "_qs + dentroDe));
    }

    void paneles_acoplables_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("zona");
        QTest::addColumn<bool>("visible");
        // The last column is visibility after showing: ArbolPanel and ApuntesDP start hidden.
        QTest::newRow("ArbolPanel") << u"ArbolPanel"_qs << u"Arbol"_qs << int(Qt::LeftDockWidgetArea) << false;
        QTest::newRow("ExploradorPanel") << u"ExploradorPanel"_qs << u"Explorador"_qs << int(Qt::LeftDockWidgetArea) << true;
        QTest::newRow("BibliaPanel") << u"BibliaPanel"_qs << u"Reina-Valera 1909"_qs << int(Qt::LeftDockWidgetArea) << true;
        QTest::newRow("UtilidadesPanel") << u"UtilidadesPanel"_qs << u"Utilidades"_qs << int(Qt::LeftDockWidgetArea) << true;
        QTest::newRow("BusquedaPanel") << u"BusquedaPanel"_qs << u"Buscar"_qs << int(Qt::RightDockWidgetArea) << true;
        QTest::newRow("ApuntesDP") << u"ApuntesDP"_qs << u"Apuntes - Nota.rtf"_qs << int(Qt::BottomDockWidgetArea) << false;
    }

    void paneles_acoplables()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, titulo);
        QFETCH(int, zona);
        QFETCH(bool, visible);
        auto *panel = m_v->Control<QDockWidget>(nombre);
        QCOMPARE(panel->windowTitle(), titulo);
        QCOMPARE(int(F().dockWidgetArea(panel)), zona);
        // Every panel can be closed, floated and moved, but none may dock at the top.
        QVERIFY(panel->features().testFlags(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable
                                            | QDockWidget::DockWidgetMovable));
        QVERIFY(!panel->isAreaAllowed(Qt::TopDockWidgetArea));
        // Visibility is only checked after showing, because the panels' saved state is restored
        // when the window is shown.
        m_v->Muestra();
        QCOMPARE(panel->isVisible(), visible);
    }

    void acciones_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("consejo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("atajo");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("lugares");
        // nombre ¦ categoría ¦ título ¦ indicación ¦ atajo ¦ marca ¦,lugares
        const QString tabla = QStringLiteral(R"(
ArchivoNuevo¦Archivo¦&Nuevo apunte¦Nuevo¦Ctrl+N¦¦&Archivo,ApToolbar
ArchivoAbrir¦Archivo¦&Abrir apunte¦Abrir|Abre un archivo existente¦Ctrl+A¦¦&Archivo,ApToolbar
ArchivoGuardar¦Archivo¦&Guardar apunte¦Guardar¦Ctrl+G¦¦&Archivo,ApToolbar
ArchivoGuardarComo¦Archivo¦Guardar &como...¦Guardar como|Guarda ael archivo activo con un nuevo nombre¦¦¦&Archivo
ArchivoPagina¦Archivo¦Configurar &página...¦¦¦¦&Archivo
ArchivoConfigurar¦Archivo¦C&onfigurar impresora...¦Configurar Impresora¦¦¦&Archivo
ArchivoVistaPreliminar¦Archivo¦&Vista preliminar¦Vista preliminar¦¦¦BarraHerramientas
ArchivoBiblia¦Archivo¦Texto bíblico¦¦¦¦&Archivo/Vista preliminar,BarraHerramientas/ArchivoVistaPreliminar
ArchivoApunte¦Archivo¦Apuntes¦¦¦¦&Archivo/Vista preliminar,BarraHerramientas/ArchivoVistaPreliminar
ArchivoImprimir¦Archivo¦&Imprimir¦Imprimir¦Ctrl+P¦¦&Archivo,BarraHerramientas
ArchivoSalir¦Archivo¦&Salir¦Salir|Termina la aplicación¦¦¦&Archivo,BarraHerramientas
AyudaContenido¦Ayuda¦&Contenido¦Contenido de la ayuda¦¦¦
VerCapAnt¦Ver¦Cap¦Capítulo anterior¦F5¦¦&Ver,BarraHerramientas,RichPopup
VerCapSig¦Ver¦Cap¦Capítulo siguiente¦F8¦¦&Ver,BarraHerramientas,RichPopup
VerVerAnt¦Ver¦Ver¦Verso anterior¦F6¦¦&Ver,BarraHerramientas,RichPopup
VerVerSig¦Ver¦Ver¦Verso siguiente¦F7¦¦&Ver,BarraHerramientas,RichPopup
VerLibAnt¦Ver¦Lib¦Libro anterior¦F4¦¦&Ver,BarraHerramientas,RichPopup
VerLibSig¦Ver¦Lib¦Libro siguiente¦F9¦¦&Ver,BarraHerramientas,RichPopup
VerAtras¦Ver¦Atrás¦¦¦¦&Ver,BarraHerramientas
VerAdelante¦Ver¦Adelante¦¦¦¦&Ver,BarraHerramientas
VerBusqueda¦Ver¦Búsqueda¦Ver el panel de Búsqueda¦¦marcada¦&Ver,BarraHerramientas
HerramOpciones¦Herramientas¦&Opciones¦Opciones del programa¦Ctrl+O¦¦&Herramientas
EdicionCopiar¦Edicion¦&Copiar¦Copiar|Copia lo seleccionado y lo coloca en el Portapapeles¦Ctrl+C¦¦&Edición,BarraHerramientas
EdicionCortar¦Edicion¦C&ortar¦Cortar|Corta lo seleccionado y lo pone en el Portapapeles¦Ctrl+R¦¦&Edición,BarraHerramientas
EdicionPegar¦Edicion¦&Pegar¦Pegar|Inserta el contenido del Portapepeles¦Ctrl+V¦¦&Edición,BarraHerramientas
EdicionSeleccionar¦Edicion¦Seleccionar &todo¦Seleccionar todo|Selecciona el documento entero¦Ctrl+E¦¦&Edición
VerTextoDoble¦Ver¦Texto doble¦Ver texto doble¦¦alterna¦&Ver
VerApuntes¦Ver¦Apun&tes¦Ver el panel de Apuntes¦¦marcada¦&Ver,BarraHerramientas
VerArbol¦Ver¦Arbol¦Ver el Explorador¦¦alterna¦&Ver,BarraHerramientas
VerPropiedades¦Ver¦Propi&edades del texto¦¦¦¦&Ver,RichPopup
HerramSeparador¦Herramientas¦&Asignar Separador¦¦¦¦&Herramientas
HerramSeleccionar¦Herramientas¦&Seleccionar Separador¦¦¦¦&Herramientas
FormaNegrita¦Forma¦&Negrita¦Negrita¦Ctrl+B¦alterna¦
FormaCursiva¦Forma¦&Cursiva¦Cursiva¦Ctrl+I¦alterna¦
FormaSubrayado¦Forma¦&Subrayado¦Subrayado¦Ctrl+U¦alterna¦
FormaIzquierda¦Forma¦Alinear &Izquierda¦Alinear izquierda|Alínea el texto a la izquierda¦¦alterna¦
FormaCentrado¦Forma¦&Centrado¦Centrar|Centra el texto entre los márgenes¦¦alterna¦
FormaDerecha¦Forma¦Alinear &Derecha¦Alinear derecha|Alínea el texto a la derecha¦¦alterna¦
FormaVinetas¦Forma¦&Viñetas¦Viñetas|Inserta una viñeta a la línea actual¦¦alterna¦
FormatoNegrita¦Formato¦&Negrita¦¦Ctrl+B¦alterna¦ApToolbar
FormatoCursiva¦Formato¦&Cursiva¦¦Ctrl+I¦alterna¦ApToolbar
FormatoSubrayado¦Formato¦&Subrayado¦¦Ctrl+U¦alterna¦ApToolbar
FormatoVinetas¦Formato¦&Viñetas¦¦¦alterna¦ApToolbar
FormatoIzquierda¦Formato¦Alinear &Izquierda¦¦¦marcada¦ApToolbar
FormatoCentrado¦Formato¦C&entrado¦¦¦alterna¦ApToolbar
FormatoDerecha¦Formato¦Alinear &Derecha¦¦¦alterna¦ApToolbar
AyudaContenido1¦Ayuda¦&Contenido¦¦¦¦Ay&uda,BarraHerramientas
AyudaCita¦Ayuda¦Cita del día...¦¦¦¦Ay&uda
AyudaAcerca¦Ayuda¦Acerca de...¦¦¦¦Ay&uda
VerBarra¦Ver¦Barra de &herramientas¦¦¦marcada¦&Ver
VerCitaPanel¦Ver¦&Citas¦¦¦marcada¦&Ver,BarraHerramientas
VerUtilidadPanel¦Ver¦&Utilidades¦¦¦marcada¦&Ver,BarraHerramientas
VerExplorador¦Ver¦Explorador¦Ver explorador nuevo¦¦marcada¦&Ver,BarraHerramientas
HerramientasVentana¦Herramientas¦Toda la ventana¦¦¦alterna¦&Herramientas,TBXToolbar1
HerramientasZoomMas¦Herramientas¦Aumentar¦¦¦¦&Herramientas,TBXToolbar1
HerramientasZoomMenos¦Herramientas¦Disminuir¦¦¦¦&Herramientas,TBXToolbar1
HerramientasFullScreen¦Herramientas¦Pantalla completa¦¦¦alterna¦TBXToolbar1
IrBuscar¦Ir a¦Ir a buscar¦Ctrl+F¦Ctrl+F¦¦
IrTexto¦Ir a¦Ir al texto¦Ctrl+T¦Ctrl+T¦¦
IrCitaCorta¦Ir a¦Ir a la cita corta¦¦Ctrl+K¦¦
IrCita¦Ir a¦Ir a cita¦Ctrl+L¦Ctrl+L¦¦
IrExplorador¦Ir a¦Ir al explorador¦Ctrl+H¦Ctrl+H¦¦
HCopiar¦Edicion¦Copiar¦¦Ctrl+C¦¦RichPopup
HSeleccionaTodo¦Edicion¦Seleccionar &todo¦¦Ctrl+E¦¦RichPopup
HerramientasTextoVoz¦Herramientas¦Texto a voz¦¦¦¦&Herramientas,TBXToolbar1
HerramientasPausa¦Herramientas¦Pausar voz¦¦¦¦&Herramientas,TBXToolbar1/HerramientasTextoVoz
HerramientasDetener¦Herramientas¦Detener voz¦¦¦¦&Herramientas,TBXToolbar1/HerramientasTextoVoz
AyudaActualiza¦Ayuda¦Actualizar...¦¦¦¦Ay&uda
IrListadoCitas¦Ir a¦Ir a lista de citas¦¦Ctrl+J¦¦
CopiarVersiculo¦Edicion¦Copiar &versículo¦Copiar versículo|Copia el versículo actual, o lo seleccionado, con su cita¦Ctrl+Shift+C¦¦&Edición,RichPopup
BuscarSiguiente¦Edicion¦Hallazgo &siguiente¦Hallazgo siguiente|Abre el hallazgo siguiente de la búsqueda¦F3¦¦&Edición
BuscarAnterior¦Edicion¦Hallazgo &anterior¦Hallazgo anterior|Abre el hallazgo anterior de la búsqueda¦Shift+F3¦¦&Edición
)");
        // SkipEmptyParts drops the empty lines left by the raw string's opening and closing
        // newlines.
        for (const QString &linea : tabla.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = linea.split(u'¦');
            QCOMPARE(c.size(), 7);
            // With a "|", the part before it is the tooltip and the rest the status tip. Without
            // one, both get the whole field. "Abrir|Abre un archivo existente" gives tooltip
            // "Abrir" and status tip "Abre un archivo existente"; "Nuevo" gives "Nuevo" for both;
            // an empty field gives empty for both.
            const qsizetype barra = c[3].indexOf(u'|');
            const QString consejo = barra < 0 ? c[3] : c[3].left(barra);
            const QString estado = barra < 0 ? c[3] : c[3].mid(barra + 1);
            // Places are sorted on both sides, so their order in the table does not matter.
            QStringList lugares = c[6].split(u',', Qt::SkipEmptyParts);
            lugares.sort();
            // nombre¦…¦lugares separados por comas
            QTest::newRow(qPrintable(c[0])) << c[0] << c[1] << c[2] << consejo << estado << c[4] << c[5]
                                            << lugares.join(u',');
        }
    }

    void acciones()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, categoria);
        QFETCH(QString, titulo);
        QFETCH(QString, consejo);
        QFETCH(QString, estado);
        QFETCH(QString, atajo);
        QFETCH(QString, marca);
        QFETCH(QString, lugares);
        QAction *a = Accion(nombre);
        QVERIFY(a);
        QCOMPARE(a->property("categoria").toString(), categoria);
        QCOMPARE(a->text(), titulo);
        // An empty tooltip field leaves the tooltip unchecked, while the status tip must still be
        // empty.
        if (!consejo.isEmpty())
            QCOMPARE(a->toolTip(), consejo);
        QCOMPARE(a->statusTip(), estado);
        // PortableText gives the same spelling on every platform, such as "Ctrl+Shift+C" and
        // "Shift+F3".
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), atajo);
        // The mark column sets two rules: empty means not checkable, "alterna" means checkable but
        // unchecked, and "marcada" means checkable and checked.
        QCOMPARE(a->isCheckable(), !marca.isEmpty());
        QCOMPARE(a->isChecked(), marca == u"marcada");
        // Every action belongs to the window itself; atajos relies on this when it hides the menu
        // bar and toolbars and expects the shortcuts to keep working.
        QVERIFY2(F().actions().contains(a), "la acción no está en la ventana");
        // An action listed nowhere, such as IrBuscar, must appear in no menu or bar, and the empty
        // places field encodes exactly that.
        QStringList dondeEsta = Lugares().value(a);
        dondeEsta.sort();
        QCOMPARE(dondeEsta.join(u','), lugares);
    }

    void orden_de_las_acciones()
    {
        // La lista de acciones tiene 72, en el orden de la tabla y sin nombres repetidos.
        QStringList nombres;
        for (QAction *a : F().ListaAcciones())
            nombres << a->objectName();
        // 72 entries, the same count as the table in acciones_data, with fixed actions at the
        // first, 45th, 68th and last positions.
        QCOMPARE(nombres.size(), 72);
        QCOMPARE(nombres.first(), u"ArchivoNuevo"_qs);
        QCOMPARE(nombres.at(45), u"FormatoDerecha"_qs);
        QCOMPARE(nombres.at(68), u"IrListadoCitas"_qs);
        QCOMPARE(nombres.last(), u"BuscarAnterior"_qs);
        // The set keeps only distinct names, so 72 here means no name is repeated.
        QCOMPARE(QSet<QString>(nombres.begin(), nombres.end()).size(), 72);
    }

    void colocacion_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("esperado");
        // Expected strings use Secuencia's tokens: "-" separators, "[Title … ]" submenus, "+" text
        // beside the icon, "~" hidden.
        QTest::newRow("Archivo") << u"&Archivo"_qs
            << u"ArchivoNuevo ArchivoAbrir ArchivoGuardar ArchivoGuardarComo - ArchivoPagina ArchivoConfigurar "
               "[Vista preliminar ArchivoBiblia ArchivoApunte ] ArchivoImprimir - ArchivoSalir"_qs;
        QTest::newRow("Edición") << u"&Edición"_qs
            << u"EdicionCopiar CopiarVersiculo EdicionCortar EdicionPegar - EdicionSeleccionar - BuscarSiguiente "
               "BuscarAnterior"_qs;
        QTest::newRow("Ver") << u"&Ver"_qs
            << u"VerAtras VerAdelante - VerLibAnt VerCapAnt VerVerAnt VerVerSig VerCapSig VerLibSig - VerArbol "
               "VerExplorador VerCitaPanel VerUtilidadPanel VerBusqueda VerApuntes VerTextoDoble - VerBarra - "
               "VerPropiedades"_qs;
        QTest::newRow("Herramientas") << u"&Herramientas"_qs
            << u"HerramOpciones - HerramSeparador HerramSeleccionar - HerramientasZoomMas HerramientasZoomMenos "
               "HerramientasVentana - HerramientasTextoVoz HerramientasPausa HerramientasDetener"_qs;
        QTest::newRow("Ayuda") << u"Ay&uda"_qs << u"AyudaContenido1 AyudaCita - AyudaActualiza AyudaAcerca"_qs;
        // The trailing "~- ~AyudaContenido1" is a hidden separator and action on the main toolbar,
        // and the last two tokens are widgets that carry their own names.
        QTest::newRow("barra") << u"BarraHerramientas"_qs
            << u"+VerAtras VerAdelante - ArchivoVistaPreliminar [ ArchivoBiblia ArchivoApunte ] ArchivoImprimir - "
               "VerArbol VerExplorador VerBusqueda VerCitaPanel VerUtilidadPanel VerApuntes - EdicionCortar "
               "EdicionCopiar EdicionPegar - +VerLibAnt +VerCapAnt +VerVerAnt +VerVerSig +VerCapSig +VerLibSig "
               "~- ~AyudaContenido1 - ArchivoSalir BarraHerramientasEspacio BarraHerramientasCerrar"_qs;
        QTest::newRow("cabecera") << u"TBXToolbar1"_qs
            << u"HerramientasZoomMas HerramientasZoomMenos HerramientasVentana HerramientasFullScreen "
               "HerramientasTextoVoz [ HerramientasPausa HerramientasDetener ]"_qs;
        QTest::newRow("contextual") << u"RichPopup"_qs
            << u"HCopiar CopiarVersiculo - HSeleccionaTodo - VerLibAnt VerCapAnt VerVerAnt VerVerSig VerCapSig "
               "VerLibSig - VerPropiedades"_qs;
    }

    void colocacion()
    {
        QFETCH(QString, donde);
        QFETCH(QString, esperado);
        QString hallado;
        // A toolbar name is tried first, then the context menu, then a menu-bar title; a name
        // matching none leaves the result empty and fails the comparison.
        if (auto *barra = F().findChild<QToolBar *>(donde))
            hallado = Secuencia(barra->actions(), barra);
        else if (donde == u"RichPopup")
            hallado = Secuencia(C<QMenu>("RichPopup")->actions());
        else {
            for (QAction *a : F().menuBar()->actions()) {
                if (a->menu()->title() == donde)
                    hallado = Secuencia(a->menu()->actions());
            }
        }
        QCOMPARE(hallado, esperado);
    }

    void menu_principal()
    {
        QStringList titulos;
        for (QAction *a : F().menuBar()->actions())
            titulos << a->text();
        QCOMPARE(titulos, QStringList({u"&Archivo"_qs, u"&Edición"_qs, u"&Ver"_qs, u"&Herramientas"_qs, u"Ay&uda"_qs}));
        QCOMPARE(F().menuBar()->objectName(), u"MenuPrincipal"_qs);
        // Main toolbar icons are 24 px and header toolbar icons 32 px; the viewer's context menu
        // must be RichPopup itself.
        QCOMPARE(C<QToolBar>("BarraHerramientas")->iconSize(), QSize(24, 24));
        QCOMPARE(C<QToolBar>("TBXToolbar1")->iconSize(), QSize(32, 32));
        QCOMPARE(C<VisorHtml>("Visor")->MenuContextual(), C<QMenu>("RichPopup"));
    }

    void linea_de_indicaciones_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("indicacion");
        const QString arbol = u"Haga clic sobre un libro y capítulo"_qs;
        QTest::newRow("LibroCB") << u"LibroCB"_qs << u"Seleccione un libro de la Biblia (Ctrl+L)"_qs;
        QTest::newRow("CapituloEdit") << u"CapituloEdit"_qs << u"Escriba el número de Capítulo"_qs;
        QTest::newRow("VersoEdit") << u"VersoEdit"_qs << u"El número de Versículo"_qs;
        QTest::newRow("IrHacia") << u"IrHacia"_qs << u"Muestra la cita bíblica escrita en los campos anteriores"_qs;
        QTest::newRow("CitaEdit") << u"CitaEdit"_qs
                                  << u"Introduzca una cita bíblica en formato corto. Ej: 'mt 6.33' (sin apóstrofes) (Ctrl+K)"_qs;
        QTest::newRow("BuscarLink") << u"BuscarLink"_qs << u"Abre el diálogo de Opciones."_qs;
        QTest::newRow("AsignaSeparadorLink") << u"AsignaSeparadorLink"_qs << u"Guardar un separador a la cita activa."_qs;
        QTest::newRow("Visor") << u"Visor"_qs << u"Texto bíblico activo (Ctrl+T)"_qs;
        QTest::newRow("Visor2") << u"Visor2"_qs << u"Texto bíblico secundario"_qs;
        QTest::newRow("ApuntesRE") << u"ApuntesRE"_qs << u"Escriba aquí sus notas personales sobre el Texto bíblico"_qs;
        QTest::newRow("VersosLB") << u"VersosLB"_qs
                                  << u"Seleccione una referencia o de doble clic para ver el texto completo"_qs;
        QTest::newRow("TextoCB") << u"TextoCB"_qs << u"Escriba la(s) palabra(s) o la frase a buscar (Ctrl+F)"_qs;
        QTest::newRow("BuscarBtn") << u"BuscarBtn"_qs << u"Inicia la búsqueda"_qs;
        QTest::newRow("BorrarBtn") << u"BorrarBtn"_qs << u"Elimina toda información de búsqueda"_qs;
        QTest::newRow("VersoRE") << u"VersoRE"_qs << u"Texto del versículo seleccionado"_qs;
        QTest::newRow("ArbolTV") << u"ArbolTV"_qs << arbol;
        QTest::newRow("ArbolTV2") << u"ArbolTV2"_qs << arbol;
        QTest::newRow("LibrosLB") << u"LibrosLB"_qs << u"Haga clic sobre un libro (Ctrl+H)"_qs;
        QTest::newRow("CapitulosLB") << u"CapitulosLB"_qs << u"Haga clic sobre un capítulo"_qs;
        // These two controls clear the hint line on focus but have no hint or tooltip of their
        // own.
        QTest::newRow("GuardarSeparadorLink") << u"GuardarSeparadorLink"_qs << QString();
        QTest::newRow("AbrirLink") << u"AbrirLink"_qs << QString();
    }

    // Focus events are sent straight to the control, so this runs on the unshown window without
    // real focus.
    void linea_de_indicaciones()
    {
        QFETCH(QString, control);
        QFETCH(QString, indicacion);
        QWidget *w = m_v->Control(control);
        auto *linea = C<QLabel>("IndicacionesPanel");
        // The line starts with three spaces before "Indicaciones"; focus-in shows three spaces
        // plus the hint, and focus-out leaves only the three spaces.
        QCOMPARE(linea->text(), u"   Indicaciones"_qs);
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &entra);
        QCOMPARE(linea->text(), u"   "_qs + indicacion);
        // A control with a hint carries the same text as its tooltip.
        if (!indicacion.isEmpty())
            QCOMPARE(w->toolTip(), indicacion);
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &sale);
        QCOMPARE(linea->text(), u"   "_qs);
    }

    // Real focus this time: after showing, the viewer takes focus and its hint appears. Focusing
    // SeparadoresLB, which has no hint, leaves the line blank.
    void foco_real_y_visor_al_abrir()
    {
        QVERIFY(MuestraActiva());
        auto *linea = C<QLabel>("IndicacionesPanel");
        QTRY_COMPARE(QApplication::focusWidget(), C("Visor"));
        QTRY_COMPARE(linea->text(), u"   Texto bíblico activo (Ctrl+T)"_qs);
        C("CitaEdit")->setFocus();
        QTRY_COMPARE(linea->text(),
                     u"   Introduzca una cita bíblica en formato corto. Ej: 'mt 6.33' (sin apóstrofes) (Ctrl+K)"_qs);
        C("SeparadoresLB")->setFocus(); // no es de la línea de indicaciones
        QTRY_COMPARE(linea->text(), u"   "_qs);
    }

    void atajos_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QKeyCombination>("tecla");
        QTest::addColumn<QString>("accion");
        // The last column hides the menu bar, both toolbars and the context menu before the key is
        // pressed.
        QTest::addColumn<bool>("sinBarras");
        const auto ctrl = [](Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); };
        QTest::newRow("Ctrl+A en un campo abre apunte") << u"CitaEdit"_qs << ctrl(Qt::Key_A) << u"ArchivoAbrir"_qs << false;
        QTest::newRow("Ctrl+A en el visor") << u"Visor"_qs << ctrl(Qt::Key_A) << u"ArchivoAbrir"_qs << false;
        QTest::newRow("Ctrl+C en el visor") << u"Visor"_qs << ctrl(Qt::Key_C) << u"HCopiar"_qs << false;
        QTest::newRow("Ctrl+C en una lista") << u"LibrosLB"_qs << ctrl(Qt::Key_C) << u"HCopiar"_qs << false;
        QTest::newRow("Ctrl+C en un campo") << u"CitaEdit"_qs << ctrl(Qt::Key_C) << u"EdicionCopiar"_qs << false;
        QTest::newRow("Ctrl+C en las notas") << u"ApuntesRE"_qs << ctrl(Qt::Key_C) << u"EdicionCopiar"_qs << false;
        QTest::newRow("Ctrl+E en el visor") << u"Visor"_qs << ctrl(Qt::Key_E) << u"HSeleccionaTodo"_qs << false;
        QTest::newRow("Ctrl+E en la búsqueda") << u"TextoCB"_qs << ctrl(Qt::Key_E) << u"EdicionSeleccionar"_qs << false;
        QTest::newRow("Ctrl+E en un campo") << u"CapituloEdit"_qs << ctrl(Qt::Key_E) << u"EdicionSeleccionar"_qs << false;
        QTest::newRow("Ctrl+B en las notas") << u"ApuntesRE"_qs << ctrl(Qt::Key_B) << u"FormatoNegrita"_qs << false;
        QTest::newRow("Ctrl+I en las notas") << u"ApuntesRE"_qs << ctrl(Qt::Key_I) << u"FormatoCursiva"_qs << false;
        QTest::newRow("Ctrl+U en las notas") << u"ApuntesRE"_qs << ctrl(Qt::Key_U) << u"FormatoSubrayado"_qs << false;
        // Fuera de las notas van a las órdenes del editor enriquecido con el foco: ni un campo ni el visor de
        // solo lectura lo son, y quedan deshabilitadas.
        QTest::newRow("Ctrl+U en un campo") << u"CitaEdit"_qs << ctrl(Qt::Key_U) << QString() << false;
        QTest::newRow("Ctrl+B fuera de las notas") << u"Visor"_qs << ctrl(Qt::Key_B) << QString() << false;
        QTest::newRow("F5 en un campo") << u"CitaEdit"_qs << QKeyCombination(Qt::Key_F5) << u"VerCapAnt"_qs << false;
        QTest::newRow("Ctrl+O sin barras") << u"Visor"_qs << ctrl(Qt::Key_O) << u"HerramOpciones"_qs << true;
        QTest::newRow("F9 sin barras") << u"LibrosLB"_qs << QKeyCombination(Qt::Key_F9) << u"VerLibSig"_qs << true;
        QTest::newRow("Ctrl+J sin barras") << u"Visor"_qs << ctrl(Qt::Key_J) << u"IrListadoCitas"_qs << true;
        QTest::newRow("Ctrl+C sin barras") << u"Visor"_qs << ctrl(Qt::Key_C) << u"HCopiar"_qs << true;
    }

    void atajos()
    {
        QFETCH(QString, control);
        QFETCH(QKeyCombination, tecla);
        QFETCH(QString, accion);
        QFETCH(bool, sinBarras);
        // The notes panel starts hidden; it is shown so ApuntesRE can take focus.
        C("ApuntesDP")->show();
        F().show();
        if (sinBarras) {
            F().menuBar()->hide();
            C("BarraHerramientas")->hide();
            C("TBXToolbar1")->hide();
            C("RichPopup")->hide();
        }
        QVERIFY(MuestraActiva());
        QWidget *w = m_v->Control(control);
        w->setFocus();
        // Focus may land in a child of the control, such as the line edit inside an editable combo
        // box.
        QTRY_VERIFY(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));

        // One spy per action catches any other action that fires by mistake, so only the expected
        // one may fire.
        std::vector<std::pair<QAction *, std::unique_ptr<QSignalSpy>>> espias;
        for (QAction *a : F().ListaAcciones())
            espias.emplace_back(a, std::make_unique<QSignalSpy>(a, &QAction::triggered));
        // The key goes to the widget that actually holds focus, which may be a child of the named
        // control.
        QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
        QStringList disparadas;
        for (const auto &[a, espia] : espias) {
            if (espia->count() > 0)
                disparadas << a->objectName();
        }
        QCOMPARE(disparadas, accion.isEmpty() ? QStringList{} : QStringList{accion});
    }

    // A floating dock is its own top-level window, yet Ctrl+A in its field must still open notes,
    // and only once.
    void atajos_en_un_panel_flotante_y_en_un_dialogo()
    {
        QVERIFY(MuestraActiva());
        QSignalSpy abrir(Accion(u"ArchivoAbrir"_qs), &QAction::triggered);
        auto *biblia = C<QDockWidget>("BibliaPanel");
        QWidget *cita = C("CitaEdit");
        biblia->setFloating(true);
        biblia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(biblia));
        cita->setFocus();
        QTRY_VERIFY(cita->hasFocus());
        QTest::keyClick(cita, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(abrir.count(), 1);

        // En un diálogo de la ventana el campo conserva sus teclas.
        QDialog dialogo(&F());
        auto *campo = new QLineEdit(u"texto"_qs, &dialogo);
        dialogo.show();
        dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(abrir.count(), 1);
        QCOMPARE(campo->selectedText(), u"texto"_qs);
    }

    void copiar_y_seleccionar_en_el_visor()
    {
        // The HTML is loaded directly, so no page or window has to be shown.
        C<VisorHtml>("Visor")->CargaHtml(u"<p>En el principio creó Dios los cielos y la tierra.</p>"_qs);
        QGuiApplication::clipboard()->setText(u"anterior"_qs);
        // With nothing selected, copying must leave the clipboard's earlier text untouched.
        m_v->Dispara(u"HCopiar"_qs);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"anterior"_qs);
        m_v->Dispara(u"HSeleccionaTodo"_qs);
        m_v->Dispara(u"HCopiar"_qs);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"En el principio creó Dios los cielos y la tierra."_qs);
    }

    void edicion_en_el_campo_con_foco()
    {
        QVERIFY(MuestraActiva());
        auto *cita = C<QLineEdit>("CitaEdit");
        // The final false in Escribe leaves the text in the field without going to the quote, so
        // the field keeps "jn 3.16" and the focus.
        m_v->Escribe(u"CitaEdit"_qs, u"jn 3.16"_qs, false);
        QTRY_VERIFY(cita->hasFocus());
        m_v->Dispara(u"EdicionSeleccionar"_qs);
        QCOMPARE(cita->selectedText(), u"jn 3.16"_qs);
        m_v->Dispara(u"EdicionCortar"_qs);
        QVERIFY(cita->text().isEmpty());
        m_v->Dispara(u"EdicionPegar"_qs);
        // Cut emptied the field and left the text on the clipboard, so two pastes give "jn 3.16jn
        // 3.16".
        m_v->Dispara(u"EdicionPegar"_qs);
        QCOMPARE(cita->text(), u"jn 3.16jn 3.16"_qs);
    }

    void propiedades()
    {
        m_v->Dispara(u"VerPropiedades"_qs);
        // Fields are joined by carriage returns: abbreviation, name, description, "Dominio
        // público", then the catalogue's informacion from 409.
        QCOMPARE(m_dialogos->Mensajes(),
                 QStringList{u"RV1909\rReina-Valera 1909\rReina-Valera, revisión de 1909\rDominio público\r"
                             "Texto de dominio público"_qs});
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Informacion);
        m_dialogos->Limpia();
        auto *tc = C<QTabBar>("TextosTC");
        // The last tab is Compara, which belongs to no single version, so properties must show no
        // dialog at all.
        tc->setCurrentIndex(tc->count() - 1);
        QVERIFY(F().EsPestanaCompara());
        m_v->Dispara(u"VerPropiedades"_qs);
        QVERIFY(m_dialogos->Pedidos().isEmpty());
    }

    void enlace_de_opciones()
    {
        // The options link on the utilities panel works by triggering the options action.
        QSignalSpy opciones(Accion(u"HerramOpciones"_qs), &QAction::triggered);
        C<QPushButton>("BuscarLink")->click();
        QCOMPARE(opciones.count(), 1);
    }

    void ayuda_por_temas()
    {
        // Each control maps to a fixed help topic, and the viewer maps to 9999.
        QCOMPARE(VentanaAyuda::TemaDe(C("ArbolTV")), 5);
        QCOMPARE(VentanaAyuda::TemaDe(C("TextoCB")), 8);
        QCOMPARE(VentanaAyuda::TemaDe(C("ApuntesRE")), 7);
        QCOMPARE(VentanaAyuda::TemaDe(C("LibroCB")), 6);
        QCOMPARE(VentanaAyuda::TemaDe(C("Visor")), 9999);
        m_v->Muestra();
        // Triggering help twice must reuse one window rather than open a second.
        m_v->Dispara(u"AyudaContenido1"_qs);
        m_v->Dispara(u"AyudaContenido1"_qs);
        const QList<VentanaAyuda *> ayudas = F().findChildren<VentanaAyuda *>();
        QCOMPARE(ayudas.size(), 1);
        QVERIFY(ayudas.first()->isVisible());
        QCOMPARE(ayudas.first()->TemaActual(), 9999);
        // Centrada sobre la ventana principal, como un diálogo; Escape la cierra, esté el foco donde esté dentro.
        const QPoint desvio = ayudas.first()->frameGeometry().center() - F().frameGeometry().center();
        // The help window's centre may lie at most 2 px away from the main window's centre,
        // counting x and y together.
        QVERIFY2(desvio.manhattanLength() <= 2, qPrintable(u"%1,%2"_qs.arg(desvio.x()).arg(desvio.y())));
        // Escape may delete the help window, so a QPointer guards the check that follows.
        QPointer<VentanaAyuda> ayuda = ayudas.first();
        QWidget *indice = ayuda->findChild<QWidget *>(u"IndiceAyuda"_qs);
        QTest::keyClick(indice, Qt::Key_Escape);
        QTRY_VERIFY(!ayuda || !ayuda->isVisible());
    }

    void temas_de_la_interfaz()
    {
        auto *temas = C<Temas>("Temas");
        QWidget *texto = C("TextoPanel");
        // The default theme is Office2007; an unknown name is ignored and leaves it in place.
        QCOMPARE(temas->Tema(), u"Office2007"_qs);
        const QColor antes = texto->palette().color(QPalette::Window);
        temas->PonTema(u"NoExiste"_qs);
        QCOMPARE(temas->Tema(), u"Office2007"_qs);
        temas->PonTema(u"Eos"_qs);
        const QColor gris = texto->palette().color(QPalette::Window);
        QVERIFY(gris.rgba() != antes.rgba());
        temas->PonTema(u"Aluminum"_qs);
        // Eos changes the window colour of the text panel, and Aluminum yields the very same
        // colour as Eos.
        QCOMPARE(texto->palette().color(QPalette::Window).rgba(), gris.rgba());
        temas->PonTema(u"Office2007"_qs);
    }

    void flechas_solo_cambian_el_numero()
    {
        // Stepping chapter 7 up gives 8; verse 100 stays 100 because the arrows do not go past
        // that value.
        m_v->Escribe(u"CapituloEdit"_qs, u"7"_qs, false);
        C<FlechasNumero>("UpDown1")->stepUp();
        QCOMPARE(C<QLineEdit>("CapituloEdit")->text(), u"8"_qs);
        m_v->Escribe(u"VersoEdit"_qs, u"100"_qs, false);
        C<FlechasNumero>("UpDown2")->stepUp();
        QCOMPARE(C<QLineEdit>("VersoEdit")->text(), u"100"_qs);
        // The arrows only edit the number: the current quote stays at book 1, chapter 1, verse 1.
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{1, 1, 1}));
    }

    void salir_y_boton_de_cerrar_data()
    {
        QTest::addColumn<bool>("conSalir");
        QTest::newRow("&Salir") << true;
        QTest::newRow("botón de cerrar") << false;
    }

    void salir_y_boton_de_cerrar()
    {
        QFETCH(bool, conSalir);
        m_v->Muestra();
        // Both ways of closing must emit Cerrando exactly once and hide the window.
        QSignalSpy cerrando(&F(), &TOrvelaForm::Cerrando);
        if (conSalir)
            m_v->Dispara(u"ArchivoSalir"_qs);
        else
            QVERIFY(F().close());
        QVERIFY(!F().isVisible());
        QCOMPARE(cerrando.count(), 1);
    }

    void inicio()
    {
        // The splash window is a frameless 378 × 378 square with the version label at a fixed
        // place and font.
        TIniciaForm inicio;
        QCOMPARE(inicio.size(), QSize(378, 378));
        QVERIFY(inicio.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(inicio.VersionLbl->text(), u"Versión 3.3"_qs);
        QCOMPARE(inicio.VersionLbl->pos(), QPoint(149, 120));
        QCOMPARE(inicio.VersionLbl->font().pixelSize(), 16);
        QVERIFY(inicio.VersionLbl->font().bold());
        QCOMPARE(inicio.VersionLbl->font().family(), u"Arial"_qs);
        const QImage dibujo = inicio.grab().toImage();
        QCOMPARE(dibujo.size(), QSize(378, 378));
        // Two pixels with different colours show the grab holds a drawn image and not a flat fill.
        QVERIFY(dibujo.pixelColor(10, 10) != dibujo.pixelColor(189, 280));
    }

    // Una versión hecha a propósito que no es la primera se lee después de la primera página: la ventana sigue, y
    // el mensaje dice cuál y por qué, en lugar de quedarse leyendo filas sin fin.
    void version_hecha_a_proposito_tras_la_primera_pagina_data()
    {
        QTest::addColumn<QByteArrayList>("ordenes");
        QTest::addColumn<QString>("motivo");
        const QByteArray tabla = "create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)";
        QTest::newRow("vista sin fin")
            << QByteArrayList{"create view Bible as with recursive n(i) as (select 1 union all select i + 1 from n) "
                              "select 1 as BOOK, 1 as CHAPTER, i as VERSE, 'otra vez' as TEXT from n"}
            << u"no sirve: Bible es una vista, no una tabla"_qs;
        // 24,000,000 zero bytes in hex make a 48 MB verse; 2000 verses of 16384 characters make
        // about 32 MB of Genesis 1.
        QTest::newRow("versículo de 48 MB") << QByteArrayList{tabla, "insert into Bible values (1, 1, 1, "
                                                                     "hex(zeroblob(24000000)))"}
                                            << u"la fila 1 de la tabla Bible tiene un texto de más de 16384 bytes"_qs;
        QTest::newRow("capítulo de 32 MB")
            << QByteArrayList{tabla, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                     "insert into Bible select 1, 1, i, hex(zeroblob(8192)) from n"}
            << u"Génesis 1 tiene más de 256 KiB de texto"_qs;
    }
    void version_hecha_a_proposito_tras_la_primera_pagina()
    {
        QFETCH(QByteArrayList, ordenes);
        QFETCH(QString, motivo);
        // Each data row gets its own folder, named after its tag.
        const QString dir = m_tmp.filePath(u"tras "_qs + QString::fromUtf8(QTest::currentDataTag()));
        FixturaTextos f(dir + u"/Textos"_qs);
        f.Version(u"A.bbl"_qs, Versos(u"A"_qs));
        f.BaseHecha(u"B.bbl"_qs, ordenes);
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs, u"Versión A"_qs}, {u"B.bbl"_qs, 1, u"B"_qs, u"Versión B"_qs}});
        QVERIFY(FixturaTextos::Citas(dir, "Jn 3.16\r\n"));
        // The default window is destroyed and the records cleared first, so the only window and
        // the only message belong to this folder.
        m_v.reset();
        m_dialogos->Limpia();
        VentanaPrueba v(dir);
        const QStringList mensajes = m_dialogos->Mensajes();
        QCOMPARE(mensajes.size(), 1);
        // The message names the display name of the failing version, then after "\r" its path with
        // native separators and the reason.
        QVERIFY2(mensajes[0].startsWith(u"No se pudo cargar la versión Versión B:\r"_qs), qPrintable(mensajes[0]));
        QVERIFY2(mensajes[0].contains(QDir::toNativeSeparators(dir + u"/Textos/B.bbl"_qs)), qPrintable(mensajes[0]));
        QVERIFY2(mensajes[0].contains(motivo), qPrintable(mensajes[0]));
        // La primera versión sigue a la vista.
        QVERIFY(v.TextoPagina().contains(u"A En el principio"_qs));
    }

    void fallos_al_crear_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        // An empty catalogue fails with code 100; every other case fails with code 1.
        QTest::newRow("catálogo vacío") << u"vacio"_qs << 100 << u"La base de datos de Textos está vacía\rInstale un módulo\r(una Biblia en español: sudo apt install sword-text-sparv)"_qs;
        QTest::newRow("todas ocultas") << u"ocultas"_qs << 1 << u"Ninguna versión de la Biblia"_qs;
        QTest::newRow("archivos ausentes") << u"ausentes"_qs << 1 << u"Ninguna versión de la Biblia"_qs;
        QTest::newRow("sin catálogo") << u"sincatalogo"_qs << 1 << u"Textos.stb"_qs;
        // La única versión, dañada: ninguna que mostrar, y el mensaje dice cuál falló.
        QTest::newRow("versión sin tabla") << u"sintabla"_qs << 1 << u"No se pudo cargar la versión Antigua dañada"_qs;
    }

    void fallos_al_crear()
    {
        QFETCH(QString, caso);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        // Each case builds its own folder below the shared temporary folder, named after the case.
        const QString dir = m_tmp.filePath(caso);
        CarpetaDeCaso(dir, caso);

        // Su propia ventana: la creación tiene que fallar y la ventana quedar para mirarla.
        EstadoLectura estado;
        TOrvelaForm form(estado, dir);
        // FormCreate must throw ErrorArranque; returning normally fails the test.
        try {
            form.FormCreate();
            QFAIL("la creación debía fallar");
        } catch (const ErrorArranque &e) {
            QCOMPARE(e.Codigo(), codigo);
            QVERIFY2(e.Mensaje().contains(mensaje), qPrintable(e.Mensaje()));
        }
        // Los pasos siguientes no corrieron.
        QVERIFY(form.windowTitle() != TOrvelaForm::TituloVentana);
        QVERIFY(form.ListaCitas().isEmpty());
    }

    // Lo que no impide arrancar: se arranca con lo que hay y se dice una vez qué faltó.
    void arranca_con_lo_que_hay_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("pestanas");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("conCita");
        // Each row gives the tabs expected, a piece of the single error message, and whether the
        // quote of the day is asked for.
        QTest::newRow("primera versión dañada")
            << u"primeradanada"_qs << QStringList{u" B "_qs, TituloCompara}
            << u"No se pudo cargar la versión Antigua dañada"_qs << true;
        QTest::newRow("sin Citas.ini") << u"sincitas"_qs << QStringList{u" A "_qs, TituloCompara}
                                       << u"Citas.ini"_qs << false;
        QTest::newRow("Citas.ini es una carpeta") << u"citascarpeta"_qs << QStringList{u" A "_qs, TituloCompara}
                                                  << u"Citas.ini"_qs << false;
    }

    void arranca_con_lo_que_hay()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, pestanas);
        QFETCH(QString, mensaje);
        QFETCH(bool, conCita);
        const QString dir = m_tmp.filePath(caso);
        CarpetaDeCaso(dir, caso);
        m_v.reset();
        m_dialogos->Limpia();
        // The window is shown, so any problem is reported through the fake dialogs during startup.
        m_v = std::make_unique<VentanaPrueba>(dir);
        QStringList titulos;
        for (int i = 0; i < C<QTabBar>("TextosTC")->count(); ++i)
            titulos << C<QTabBar>("TextosTC")->tabText(i);
        QCOMPARE(titulos, pestanas);
        QVERIFY(!m_v->TextoPagina().isEmpty());
        // Una sola vez, y antes de la cita del día si la hay.
        const QStringList mensajes = m_dialogos->Mensajes();
        // Exactly one message, and the first recorded request must be that error, which puts it
        // before the quote of the day.
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.first().contains(mensaje), qPrintable(mensajes.first()));
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Error);
        const bool pidioCita = std::any_of(m_dialogos->Pedidos().cbegin(), m_dialogos->Pedidos().cend(),
                                           [](const DialogosPrueba::Pedido &p) { return p.tipo == DialogosPrueba::Tipo::Dialogo; });
        QCOMPARE(pidioCita, conCita);
        // Without a usable Citas.ini, the quote-of-the-day action is disabled and the message says
        // so.
        QCOMPARE(Accion(u"AyudaCita"_qs)->isEnabled(), conCita);
        if (!conCita)
            QVERIFY2(mensajes.first().contains(u"sin la cita del día"_qs), qPrintable(mensajes.first()));
        // Panel 1 shows the name of version 1; in primeradanada that is B, the first version that
        // loaded.
        QCOMPARE(PanelEstado(1)->text(), m_v->Estado().Biblia(1).Name);
    }

    void programa_real_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("error");
        // These variables select a run with no dialogs and with measurement output, which the rows
        // below read from stdout and stderr.
        const QStringList medicion{u"ORVELA_SIN_DIALOGOS"_qs, u"ORVELA_MEDICION"_qs};
        // Rows give the case, the variables, the exit code, a piece of the output, and whether
        // "Error:" must appear in it.
        QTest::newRow("catálogo vacío") << u"vacio"_qs << medicion << 100 << u"Error: La base de datos de Textos está vacía\rInstale un módulo\r(una Biblia en español: sudo apt install sword-text-sparv)"_qs << true;
        // Arranca, dice que falta, y termina con 0.
        QTest::newRow("sin Citas.ini") << u"sincitas"_qs << medicion << 0 << u"Error: No se pudo leer el archivo de citas"_qs << true;
        // Se muestra, se cierra y termina con 0 sin ningún mensaje.
        QTest::newRow("completo") << u"completo"_qs << medicion << 0 << u"mostrada "_qs << false;
        // Lo que viene de archivos se muestra como texto: una imagen en él nunca se carga.
        QTest::newRow("HTML en el catálogo") << u"htmlcatalogo"_qs << medicion << 0 << u"mostrada "_qs << false;
        QTest::newRow("HTML en el tema guardado") << u"temahtml"_qs << medicion << 0 << u"mostrada "_qs << false;
        // Una versión hecha a propósito no deja el arranque esperando: se dice cuál y por qué.
        QTest::newRow("vista sin fin") << u"vistasinfin"_qs << medicion << 1 << u"A.bbl no sirve: Bible es una vista"_qs
                                       << true;
        QTest::newRow("versículo de 48 MB") << u"versiculoenorme"_qs << medicion << 1
                                            << u"A.bbl no se puede cargar: la fila 1 de la tabla Bible tiene un "
                                               "texto de más de 16384 bytes"_qs
                                            << true;
        QTest::newRow("capítulo de 32 MB") << u"capituloenorme"_qs << medicion << 1
                                           << u"A.bbl no se puede cargar: Génesis 1 tiene más de 256 KiB de texto"_qs
                                           << true;
        QTest::newRow("carpeta Textos sin permiso")
            << u"carpetailegible"_qs << medicion << 1 << u"No se puede leer la carpeta de versiones"_qs << true;
        // Cerrada entre la primera página y la cita del día como al terminar la sesión (se cierran las ventanas
        // sin pedir que el programa termine), con los diálogos de verdad: no se abre nada más, los ajustes quedan
        // guardados y el proceso termina.
        QTest::newRow("cerrada al pintar") << u"completo"_qs << QStringList{u"ORVELA_CIERRA_AL_PINTAR"_qs} << 0
                                           << QString() << false;
    }

    void programa_real()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, variables);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        QFETCH(bool, error);
        // El programa lee su carpeta de donde está el ejecutable: se copia a una carpeta de prueba.
        QTemporaryDir dir;
        // The program finds its Textos folder beside its executable, so the binary is copied into
        // the case folder.
        CarpetaDeCaso(dir.path(), caso);
        const QString binario = dir.filePath(u"Orvela"_qs);
        // ORVELA_BINARIO is a macro holding the path of the built program.
        QVERIFY(QFile::copy(QStringLiteral(ORVELA_BINARIO), binario));
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // offscreen needs no display, and XDG_CONFIG_HOME points the program's settings into the
        // temporary folder.
        entorno.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        entorno.insert(u"XDG_CONFIG_HOME"_qs, dir.filePath(u"config"_qs));
        // Variables inherited from the test's own environment are removed first, so only the row's
        // list, each set to "1", takes effect.
        for (const char *variable : {"ORVELA_SIN_DIALOGOS", "ORVELA_MEDICION", "ORVELA_CIERRA_AL_PINTAR"})
            entorno.remove(QString::fromLatin1(variable));
        for (const QString &variable : variables)
            entorno.insert(variable, u"1"_qs);
        proceso.setProcessEnvironment(entorno);
        // Unas notas que estaban abiertas al cerrar la vez anterior: su ruta sigue guardada aunque esta vez se
        // cierre antes de volver a abrirlas.
        const QString notas = dir.filePath(u"Notas de ayer.rtf"_qs);
        const QString ini = dir.filePath(u"config/Brovan/Orvela 3.ini"_qs);
        // Only runs expected to end with 0 get a notes file and a saved path to it, checked at
        // 1456 to survive a run that closes before reopening the notes.
        if (codigo == 0) {
            QFile archivo(notas);
            QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.write("{\\rtf1\\ansi Ayer\\par}") > 0);
            QSettings previos(ini, QSettings::IniFormat);
            previos.setValue(u"Principal/Apunte"_qs, notas);
        }
        // Los permisos de la carpeta valen también para root.
        proceso.setChildProcessModifier(QuitaPrivilegiosDeLecturaAlHijo);
        proceso.start(binario, {});
        // Waits at most 30 seconds, then kills the process so a hang fails at 1446 instead of
        // blocking the suite.
        const bool termino = proceso.waitForFinished(30000);
        if (!termino)
            proceso.kill();
        // Permissions are restored before any check can return early, so the temporary folder can
        // always be deleted.
        QFile::setPermissions(dir.filePath(u"Textos"_qs), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(termino, "el proceso no terminó");
        QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proceso.exitCode(), codigo);
        // Both streams are read together, since a message may go to either one.
        const QString salida = QString::fromUtf8(proceso.readAllStandardError() + proceso.readAllStandardOutput());
        QVERIFY2(salida.contains(mensaje), qPrintable(salida));
        // Runs marked as errors must print "Error:", and runs marked clean must not print it
        // anywhere.
        QCOMPARE(salida.contains(u"Error:"_qs), error);
        if (codigo == 0) {
            QFile ajustes(dir.filePath(u"config/Brovan/Orvela 3.ini"_qs));
            QVERIFY(ajustes.open(QIODevice::ReadOnly));
            // A clean exit must leave a settings file with the [Principal] section and the notes
            // path from 1437 unchanged.
            QVERIFY(ajustes.readAll().contains("[Principal]"));
            QCOMPARE(QSettings(ini, QSettings::IniFormat).value(u"Principal/Apunte"_qs).toString(), notas);
        }
    }
};

QTEST_MAIN(TestPrincipal)
#include "TestPrincipal.moc"
