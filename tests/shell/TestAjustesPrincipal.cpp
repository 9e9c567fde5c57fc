/*
 * Tests that the main window's settings carry over from one startup to the next, and that its view
 * modes behave. initTestCase builds a temporary program folder with three versions and their
 * quotation data, and installs a recording dialog double once; init wipes the saved settings and
 * that recorder before each test. Each test either starts with no settings file or writes one by
 * hand, opens the window through Abre, acts on named controls and actions, and closes it. It then
 * reads the settings file back as text, and often reopens the window to check what was restored.
 * The recorder's messages let each test assert that no error dialog appeared.
 */
#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "EstilosTexto.h"
#include "FixturaTextos.h"
#include "GuardaFormaPrincipal.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "Temas.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"
#include "VistaPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// Builds the same verse layout for every version: Genesis 1.1–3, John 1.1–3 and John 3.1–16, which
// is 22 verses. Each text starts with `marca`, so the viewer's content shows which version is on
// screen. For example, with marca "RV", Genesis 1:1 reads "RV Génesis 1", which primer_arranque
// looks for.
QList<VersoFixtura> Versos(const QString &marca)
{
    QList<VersoFixtura> v;
    for (int i = 1; i <= 3; ++i)
        v.append({1, 1, i, marca + u" Génesis "_qs + QString::number(i)});
    for (int i = 1; i <= 3; ++i)
        v.append({43, 1, i, marca + u" Juan 1."_qs + QString::number(i)});
    for (int i = 1; i <= 16; ++i)
        v.append({43, 3, i, marca + u" Juan 3."_qs + QString::number(i)});
    return v;
}

// Returns the whole file decoded as UTF-8, or an empty string when it cannot be opened. A missing
// settings file therefore makes the later `contains` checks fail instead of aborting the test.
QString Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Los ajustes de la ventana principal de un arranque al siguiente, y sus modos de vista.
class TestAjustesPrincipal : public QObject
{
    Q_OBJECT

private:
    // Root of the program folder. It is also passed to AjustesLimpios before every test.
    QTemporaryDir m_tmp;
    QString m_programa;
    // Path of the settings file for AjustesPrincipal::Clave, recomputed in init after the cleanup.
    // Tests read it, overwrite it by hand, or put a folder in its place.
    QString m_ini;
    // The recorder returned by InstalaDialogosPrueba. It is not owned here, and cleanupTestCase
    // unhooks it with Dialogos::Usa(nullptr).
    DialogosPrueba *m_dialogos = nullptr;

    // Un arranque del programa sobre la carpeta de prueba, con la ventana a la vista. Como el programa, pone el
    // tema guardado antes de crear la ventana: si no, valdría el del arranque anterior de este mismo proceso.
    std::unique_ptr<VentanaPrueba> Abre() const
    {
        // The theme is read from the same store the tests write by hand, so a Temas_Theme line in
        // a hand-made file takes effect at this point.
        Temas::AplicaAntesDeCrear(
            AlmacenAjustes(AjustesPrincipal::Clave, AjustesPrincipal::Seccion).Lee(QStringLiteral("Temas_Theme")));
        return std::make_unique<VentanaPrueba>(m_programa);
    }

    // Looks up a control by object name through VentanaPrueba::Control, converting the Latin-1
    // name; the type defaults to QWidget.
    template<typename T = QWidget>
    static T *C(const VentanaPrueba &v, const char *nombre)
    {
        return v.Control<T>(QString::fromLatin1(nombre));
    }
    static QString Texto(const VentanaPrueba &v, const char *etiqueta) { return C<QLabel>(v, etiqueta)->text(); }
    static QDockWidget *Panel(const VentanaPrueba &v, const char *nombre) { return C<QDockWidget>(v, nombre); }
    static QAction *Accion(const VentanaPrueba &v, const char *nombre) { return v.Accion(QString::fromLatin1(nombre)); }
    static void Dispara(const VentanaPrueba &v, const char *nombre) { v.Dispara(QString::fromLatin1(nombre)); }

    // Fills in book, chapter and verse, then presses IrHacia. The jump therefore goes through the
    // same button a user would press.
    static void VaA(const VentanaPrueba &v, const QString &libro, const QString &capitulo, const QString &verso)
    {
        v.Escribe(u"LibroCB"_qs, libro, false);
        v.Escribe(u"CapituloEdit"_qs, capitulo, false);
        v.Escribe(u"VersoEdit"_qs, verso, false);
        C<QPushButton>(v, "IrHacia")->click();
    }

private Q_SLOTS:
    // The catalogue lists RV, KJV and WEB in that order, so tab 0 is RV and BibliaActual is the
    // tab index plus one. If the quotation data cannot be built, the whole case stops here.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        FixturaTextos t(m_programa + u"/Textos"_qs);
        t.Version(u"RV.bbl"_qs, Versos(u"RV"_qs));
        t.Version(u"KJV.bbl"_qs, Versos(u"KJV"_qs));
        t.Version(u"WEB.bbl"_qs, Versos(u"WEB"_qs));
        t.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs},
                    {u"KJV.bbl"_qs, 1, u"KJV"_qs, u"King James"_qs},
                    {u"WEB.bbl"_qs, 1, u"WEB"_qs, u"World English"_qs}});
        QVERIFY(FixturaTextos::Citas(m_programa));
    }

    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    // Cada prueba empieza sin ajustes guardados.
    void init()
    {
        // Settings are cleared before m_ini is computed, and the recorder is emptied, so Mensajes
        // and Pedidos only hold what the current test produced.
        AjustesLimpios(m_tmp);
        m_ini = AlmacenAjustes::RutaClave(AjustesPrincipal::Clave);
        m_dialogos->Limpia();
    }

    // With no settings file, the window opens at Genesis 1:1 in the first tab, with 24-pixel
    // toolbar icons and the Default and Office2007 themes. It must also show no message.
    void primer_arranque()
    {
        auto v = Abre();
        const TOrvelaForm &f = v->Ventana();
        QCOMPARE(v->Estado().CitaActual(), (VerseRef{1, 1, 1}));
        QCOMPARE(C<QTabBar>(*v, "TextosTC")->currentIndex(), 0);
        QCOMPARE(v->Estado().BibliaActual(), 1);
        QVERIFY(C<VisorHtml>(*v, "Visor")->TextoDocumento().contains(u"RV Génesis 1"_qs));
        QCOMPARE(C<QToolBar>(*v, "BarraHerramientas")->iconSize(), QSize(24, 24));
        QCOMPARE(f.Tema(), u"Default"_qs);
        QCOMPARE(Texto(*v, "PanelEstado3"), u"Default"_qs);
        QCOMPARE(Texto(*v, "PanelEstado2"), f.Voz().Voice().GetDescription());
        QCOMPARE(C<Temas>(*v, "Temas")->Tema(), u"Office2007"_qs);
        QVERIFY(!v->Estado().Restaurando());
        // El panel de apuntes sigue oculto y su acción lo dice, aunque su entrada guardada de diseño la marque.
        QVERIFY(Panel(*v, "ApuntesDP")->isHidden());
        QVERIFY(!Accion(*v, "VerApuntes")->isChecked());
        QVERIFY(!Accion(*v, "ArchivoGuardar")->isEnabled());
        QVERIFY(!Accion(*v, "ArchivoGuardarComo")->isEnabled());
        QCOMPARE(int(f.Paneles()), MarcaExplorador | MarcaBiblia | MarcaUtilidades | MarcaBusqueda);
        // Every stored property must equal its design default. Properties whose default is a
        // qint32 are skipped. The notes flag is compared against the hidden-panel value instead.
        for (const AjustesPrincipal::Propiedad &p : AjustesPrincipal::Propiedades()) {
            // La marca de "Apuntes" es la del panel oculto, no la de diseño.
            if (p.nombre == u"VerApuntes.Checked")
                QVERIFY(f.AjustesVentana().Valor(p.nombre) == AjustesPrincipal::ValorDiseno(false));
            else if (!std::holds_alternative<qint32>(p.porDefecto))
                QVERIFY2(f.AjustesVentana().Valor(p.nombre) == p.porDefecto, qPrintable(p.nombre));
        }
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        // On closing, the file must hold the design values in their written forms: font styles as
        // bracketed sets like [fsBold], booleans as True/False, and colours and sizes as plain
        // integers.
        v->Cierra();
        const QString ini = Lee(m_ini);
        for (const char *linea : {"[Principal]", "FormVersion=0", "Temas_Theme=Office2007", "LibroCB_Text=Genesis",
                                  "FontNum_FontStyle=[fsBold]", "FontText_FontStyle=[]", "FontNum_FontName=Verdana",
                                  "FontNum_FontSize=2", "FontNum_FontPitch=fpDefault", "FontText_FontColor=-16777208",
                                  "ColorFondoTex_Color=-16777192", "ColorFondoLib_Color=12673280",
                                  "ApuntesDP_Visible=False", "VerApuntes_Checked=False", "ArbolPanel_Visible=False",
                                  "SizeIcons=0", "TabIndex=0", "MostrarCita=True", "Voz=0", "Tema=Default",
                                  "ShowCmd=1", "Visible=0"})
            QVERIFY2(ini.contains(QString::fromUtf8(linea)), linea);
    }

    // Tab 3 is the one the row name calls the comparison. Returning from it lands on tab 0, while
    // tabs 1 and 2 are restored as they were.
    void vuelve_donde_se_cerro_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<int>("pestanaAlVolver");
        QTest::newRow("Juan 3:16 en la segunda versión") << 1 << VerseRef{43, 3, 16} << 1;
        QTest::newRow("en la comparación vuelve a la primera") << 3 << VerseRef{43, 3, 16} << 0;
        QTest::newRow("en la tercera") << 2 << VerseRef{43, 3, 16} << 2;
    }
    // The first window lives in its own scope, so it is destroyed before the file is read and the
    // second window opens.
    void vuelve_donde_se_cerro()
    {
        QFETCH(int, pestana);
        QFETCH(VerseRef, cita);
        QFETCH(int, pestanaAlVolver);
        {
            auto v = Abre();
            VaA(*v, u"Juan"_qs, u"3"_qs, u"16"_qs);
            C<QTabBar>(*v, "TextosTC")->setCurrentIndex(pestana);
            v->Cierra();
        }
        const QString ini = Lee(m_ini);
        for (const QString &linea : {u"LibroCB_Text=Juan"_qs, u"CapituloEdit_Text=3"_qs, u"VersoEdit_Text=16"_qs,
                                     u"TabIndex=%1"_qs.arg(pestana)})
            QVERIFY2(ini.contains(linea), qPrintable(linea));

        auto g = Abre();
        QCOMPARE(g->Estado().CitaActual(), cita);
        QCOMPARE(C<QTabBar>(*g, "TextosTC")->currentIndex(), pestanaAlVolver);
        // BibliaActual is one-based against the zero-based tab index: tab 2 gives version 3, which
        // is WEB.
        QCOMPARE(g->Estado().BibliaActual(), pestanaAlVolver + 1);
        QCOMPARE(C<QComboBox>(*g, "LibroCB")->currentText(), u"Juan"_qs);
        // La restauración no deja historia.
        QVERIFY(!Accion(*g, "VerAtras")->isEnabled());
        QVERIFY(m_dialogos->Mensajes().isEmpty());
    }

    void fuentes_con_y_sin_estilo()
    {
        // Los estilos llegan de un archivo escrito a mano, con espacios y en otro orden: al guardar se
        // escriben en la forma de siempre.
        QVERIFY(EscribeAjustesAMano(m_ini, "[Principal]\nFontText_FontStyle=\"[ fsItalic , fsBold ]\"\n"
                                           "FontNum_FontStyle=[]\n"));
        {
            // First session: the loosely written style set must parse to bold plus italic for the
            // text, and to no style for the numbers.
            auto v = Abre();
            const EstilosTexto &e = v->Ventana().EstilosPagina();
            QVERIFY(e.FontText.Negrita && e.FontText.Cursiva);
            QVERIFY(!e.FontNum.Negrita);
            v->Cierra();
        }
        // After saving, the set is written in its normal quoted order, and the empty set without
        // quotes. Reopening proves the normal form reads back to the same styles.
        const QString ini = Lee(m_ini);
        QVERIFY(ini.contains(u"FontText_FontStyle=\"[fsBold,fsItalic]\""_qs));
        QVERIFY(ini.contains(u"FontNum_FontStyle=[]"_qs));
        auto g = Abre();
        const EstilosTexto &e = g->Ventana().EstilosPagina();
        QVERIFY(e.FontText.Negrita && e.FontText.Cursiva);
        QVERIFY(!e.FontNum.Negrita);
    }

    // Archivos tocados a mano: lo ilegible vuelve a su valor de diseño, lo demás se aplica y la ventana arranca.
    void archivos_rotos_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("iconos");
        QTest::addColumn<int>("tamanoTexto");
        QTest::addColumn<quint32>("fondoTexto");
        QTest::addColumn<QString>("tema");

        // Design background colour taken from a default EstilosTexto. It is expected in every row
        // whose file colour is rejected.
        const quint32 fondo = EstilosTexto().ColorFondoTex;
        // An unknown book name throws away the whole reference, so the window opens at Genesis
        // 1:1.
        QTest::newRow("libro desconocido")
            << QByteArray("[Principal]\nLibroCB_Text=Juann\nCapituloEdit_Text=3\nVersoEdit_Text=16\n")
            << VerseRef{1, 1, 1} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        // A non-numeric chapter keeps the book and the verse but falls back to chapter 1: John,
        // "tres", 2 becomes {43, 1, 2}.
        QTest::newRow("capítulo no numérico")
            << QByteArray("[Principal]\nLibroCB_Text=Juan\nCapituloEdit_Text=tres\nVersoEdit_Text=2\n")
            << VerseRef{43, 1, 2} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        // The out-of-range colour and size fall back to design (size 3), but the valid TabIndex=2
        // still applies. Bad values are rejected one by one, not file by file.
        QTest::newRow("color y tamaño fuera de rango")
            << QByteArray("[Principal]\nColorFondoTex_Color=99999999999\nFontText_FontSize=9999\n"
                          "ColorFondoLib_Color=-5\nTabIndex=2\n")
            << VerseRef{1, 1, 1} << 2 << 24 << 3 << fondo << u"Office2007"_qs;
        // SizeIcons=1 gives 16-pixel icons. An unknown voice number (999) still leaves a voice
        // description in the status bar, which archivos_rotos checks.
        QTest::newRow("valores válidos")
            << QByteArray("[Principal]\nColorFondoTex_Color=255\nFontText_FontSize=5\nSizeIcons=1\n"
                          "Temas_Theme=Eos\nVoz=999\n")
            << VerseRef{1, 1, 1} << 0 << 16 << 5 << quint32(255) << u"Eos"_qs;
        // Tab 7, icon setting 5 and an unknown theme each fall back to their design value.
        QTest::newRow("pestaña, iconos y tema imposibles")
            << QByteArray("[Principal]\nTabIndex=7\nSizeIcons=5\nTemas_Theme=Inventado\nVoz=x\n")
            << VerseRef{1, 1, 1} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        // Without the [Principal] group heading, the keys are not read at all, so TabIndex=1 is
        // ignored.
        QTest::newRow("sin grupo") << QByteArray("LibroCB_Text=Juan\nTabIndex=1\n") << VerseRef{1, 1, 1} << 0 << 24
                                   << 3 << fondo << u"Office2007"_qs;
        // The explicit length of 14 keeps every byte, including those after the leading NUL, which
        // a plain C-string constructor would cut off.
        QTest::newRow("no es INI") << QByteArray("\x00\x01\xFF{]]]\n=\n[[[", 14) << VerseRef{1, 1, 1} << 0 << 24 << 3
                                   << fondo << u"Office2007"_qs;
    }
    // Besides each row's expectations, every row checks these: the book background stays at design
    // (the -5 row), the viewer has text, the voice label is filled, and no message was shown.
    // After closing, the saved text size is the value in effect, e.g. 3 after 9999 was rejected.
    void archivos_rotos()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(VerseRef, cita);
        QFETCH(int, pestana);
        QFETCH(int, iconos);
        QFETCH(int, tamanoTexto);
        QFETCH(quint32, fondoTexto);
        QFETCH(QString, tema);
        QVERIFY(EscribeAjustesAMano(m_ini, contenido));
        auto v = Abre();
        const TOrvelaForm &f = v->Ventana();
        QCOMPARE(v->Estado().CitaActual(), cita);
        QCOMPARE(C<QTabBar>(*v, "TextosTC")->currentIndex(), pestana);
        QCOMPARE(C<QToolBar>(*v, "BarraHerramientas")->iconSize(), QSize(iconos, iconos));
        QCOMPARE(f.EstilosPagina().FontText.Size, tamanoTexto);
        QCOMPARE(f.EstilosPagina().ColorFondoTex, fondoTexto);
        QCOMPARE(f.EstilosPagina().ColorFondoLib, EstilosTexto().ColorFondoLib);
        QCOMPARE(C<Temas>(*v, "Temas")->Tema(), tema);
        QVERIFY(!C<VisorHtml>(*v, "Visor")->TextoDocumento().isEmpty());
        QVERIFY(!v->Estado().Restaurando());
        QVERIFY(!Texto(*v, "PanelEstado2").isEmpty());
        QCOMPARE(Texto(*v, "PanelEstado2"), f.Voz().Voice().GetDescription());
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        // Lo que se guarda después es un INI sano.
        v->Cierra();
        QVERIFY(Lee(m_ini).contains(u"[Principal]"_qs));
        QVERIFY(Lee(m_ini).contains(u"FontText_FontSize=%1"_qs.arg(tamanoTexto)));
    }

    // Donde no se puede escribir el archivo de ajustes: al cerrar se dice una vez, en español, cuál es; y el que
    // había queda como estaba.
    void ajustes_que_no_se_pueden_guardar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("una carpeta en lugar del archivo") << u"carpeta"_qs;
        QTest::newRow("un archivo en lugar de su carpeta") << u"archivo"_qs;
    }
    // Two ways to make the file unwritable: a directory at the file's own path, or a regular file
    // where its folder should be, with that folder's parent created first. Opening reports
    // nothing; closing must report exactly one error naming the path with native separators.
    void ajustes_que_no_se_pueden_guardar()
    {
        QFETCH(QString, caso);
        const QString carpeta = QFileInfo(m_ini).absolutePath();
        if (caso == u"carpeta") {
            QVERIFY(QDir().mkpath(m_ini));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(carpeta).absolutePath()));
            QVERIFY(EscribeAjustesAMano(carpeta, "no soy una carpeta"));
        }
        auto v = Abre();
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        VaA(*v, u"Juan"_qs, u"3"_qs, u"16"_qs);
        v->Cierra();
        const QStringList mensajes = m_dialogos->Mensajes();
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.first().startsWith(u"No se pudieron guardar los ajustes"_qs), qPrintable(mensajes.first()));
        QVERIFY2(mensajes.first().contains(QDir::toNativeSeparators(m_ini)), qPrintable(mensajes.first()));
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        // The obstacle is left as it was: still a folder in the first case, and still a plain file
        // in the second.
        QCOMPARE(QFileInfo(caso == u"carpeta" ? m_ini : carpeta).isDir(), caso == u"carpeta");
    }

    // Cerrada antes de mostrarse nunca (el fin de la sesión durante la carga): no leyó los ajustes, así que
    // tampoco los escribe con los de diseño encima de los del usuario.
    void cerrada_sin_mostrarse_no_pisa_los_ajustes()
    {
        const QByteArray guardados("[Principal]\nLibroCB_Text=Juan\nCapituloEdit_Text=3\nVersoEdit_Text=16\nTabIndex=2\n");
        QVERIFY(EscribeAjustesAMano(m_ini, guardados));
        {
            // Built with false and closed directly, so it is never shown.
            VentanaPrueba v(m_programa, false);
            QVERIFY(v.Ventana().close());
        }
        // The file must match byte for byte what was written by hand.
        QCOMPARE(Lee(m_ini).toUtf8(), guardados);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        auto v = Abre();
        QCOMPARE(v->Estado().CitaActual(), (VerseRef{43, 3, 16}));
    }

    // The file turns on notes and tree and turns off search. Both save actions are enabled only
    // while the notes panel is visible, which is checked again when "whole window" hides and
    // restores it.
    void paneles_guardados()
    {
        QVERIFY(EscribeAjustesAMano(m_ini, "[Principal]\nApuntesDP_Visible=True\nArbolPanel_Visible=True\nVerArbol_Checked=True\n"
                "BusquedaPanel_Visible=False\nVerBusqueda_Checked=False\n"));
        auto v = Abre();
        QDockWidget *apuntes = Panel(*v, "ApuntesDP");
        QDockWidget *busqueda = Panel(*v, "BusquedaPanel");
        QVERIFY(apuntes->isVisible());
        QVERIFY(Panel(*v, "ArbolPanel")->isVisible());
        QVERIFY(!busqueda->isVisible());
        QVERIFY(!Accion(*v, "VerBusqueda")->isChecked());
        QVERIFY(Accion(*v, "ArchivoGuardar")->isEnabled());
        QVERIFY(Accion(*v, "ArchivoGuardarComo")->isEnabled());
        QCOMPARE(int(v->Ventana().Paneles()),
                 MarcaExplorador | MarcaArbol | MarcaBiblia | MarcaUtilidades | MarcaApuntes);

        // "Toda la ventana" también quita los apuntes, y los devuelve.
        Dispara(*v, "HerramientasVentana");
        QVERIFY(apuntes->isHidden());
        QVERIFY(!Accion(*v, "ArchivoGuardar")->isEnabled());
        Dispara(*v, "HerramientasVentana");
        QVERIFY(apuntes->isVisible());
        QVERIFY(Accion(*v, "ArchivoGuardar")->isEnabled());
        QVERIFY(!busqueda->isVisible());
    }

    // The window is made wide first so the dock can grow to 320. QTRY_COMPARE retries because the
    // new size only settles after events are processed.
    void ancho_de_panel_guardado()
    {
        {
            auto v = Abre();
            QDockWidget *busqueda = Panel(*v, "BusquedaPanel");
            // Con sitio para ensanchar el panel sin quitárselo a la columna de texto.
            v->Ventana().resize(1300, 718);
            QTRY_COMPARE(v->Ventana().width(), 1300);
            v->Ventana().resizeDocks({busqueda}, {320}, Qt::Horizontal);
            QTRY_COMPARE(busqueda->width(), 320);
            v->Cierra();
        }
        // The width is saved under BusquedaPanel_Width, and the reopened window waits until the
        // dock reaches that same width.
        QVERIFY(Lee(m_ini).contains(u"BusquedaPanel_Width=320"_qs));
        auto g = Abre();
        QTRY_COMPARE(Panel(*g, "BusquedaPanel")->width(), 320);
    }

    // Hiding from code leaves the action checked, while the dock's own close button unchecks it
    // and drops the search bit from Paneles. "Whole window" then hides the four docks and checks
    // itself. A second trigger brings back only the docks that were on, so search and tree stay
    // hidden.
    void toda_la_ventana_con_un_panel_cerrado()
    {
        auto v = Abre();
        QDockWidget *busqueda = Panel(*v, "BusquedaPanel");
        // Ocultar desde el código no es cerrar: la acción sigue marcada.
        busqueda->hide();
        QVERIFY(Accion(*v, "VerBusqueda")->isChecked());
        busqueda->show();

        auto *cerrar = busqueda->findChild<QAbstractButton *>(u"qt_dockwidget_closebutton"_qs);
        QVERIFY(cerrar);
        cerrar->click();
        QVERIFY(busqueda->isHidden());
        QVERIFY(!Accion(*v, "VerBusqueda")->isChecked());
        QCOMPARE(int(v->Ventana().Paneles()), MarcaExplorador | MarcaBiblia | MarcaUtilidades);

        QAction *toda = Accion(*v, "HerramientasVentana");
        Dispara(*v, "HerramientasVentana");
        QVERIFY(toda->isChecked());
        for (const char *nombre : {"ExploradorPanel", "BibliaPanel", "UtilidadesPanel", "BusquedaPanel"})
            QVERIFY2(Panel(*v, nombre)->isHidden(), nombre);
        Dispara(*v, "HerramientasVentana");
        for (const char *nombre : {"ExploradorPanel", "BibliaPanel", "UtilidadesPanel"})
            QVERIFY2(Panel(*v, nombre)->isVisible(), nombre);
        QVERIFY(busqueda->isHidden());
        QVERIFY(!Accion(*v, "VerBusqueda")->isChecked());
        QVERIFY(Panel(*v, "ArbolPanel")->isHidden());
    }

    // Closing while "whole window" is active saves the docks it hid as visible, so the next
    // startup shows them.
    void cerrar_en_toda_la_ventana_guarda_los_paneles_encendidos()
    {
        {
            auto v = Abre();
            Dispara(*v, "HerramientasVentana");
            v->Cierra();
        }
        const QString ini = Lee(m_ini);
        QVERIFY(ini.contains(u"ExploradorPanel_Visible=True"_qs));
        QVERIFY(ini.contains(u"BusquedaPanel_Visible=True"_qs));
    }

    // The toolbar's close button is its own child. Clicking it hides the bar and unchecks
    // VerBarra, and VerBarra then toggles the bar both ways.
    void barra_de_herramientas()
    {
        auto v = Abre();
        auto *barra = C<QToolBar>(*v, "BarraHerramientas");
        auto *cerrar = C<QToolButton>(*v, "BarraHerramientasCerrar");
        QCOMPARE(cerrar->parentWidget(), barra);
        cerrar->click();
        QVERIFY(barra->isHidden());
        QVERIFY(!Accion(*v, "VerBarra")->isChecked());
        Dispara(*v, "VerBarra");
        QVERIFY(barra->isVisible());
        QVERIFY(Accion(*v, "VerBarra")->isChecked());
        Dispara(*v, "VerBarra");
        QVERIFY(barra->isHidden());
    }

    // Escape does nothing outside full screen. F11 enters it, hiding the menu, toolbar and status
    // bar and showing IndicacionesPanel. A second F11 does not leave full screen, and the saved
    // geometry stays the normal one.
    void pantalla_completa()
    {
        auto v = Abre();
        TOrvelaForm &f = v->Ventana();
        QWidget *visor = C(*v, "Visor");
        auto *barra = C<QToolBar>(*v, "BarraHerramientas");
        QStatusBar *estado = f.statusBar();
        const QRect normal(50, 40, 1150, 700);
        f.setGeometry(normal);
        QTRY_COMPARE(f.geometry(), normal);
        QAction *completa = Accion(*v, "HerramientasFullScreen");

        QTest::keyClick(visor, Qt::Key_Escape);
        QVERIFY(!completa->isChecked());
        QVERIFY(!(f.windowState() & Qt::WindowFullScreen));

        QTest::keyClick(visor, Qt::Key_F11);
        QVERIFY(completa->isChecked());
        QTRY_VERIFY(f.windowState() & Qt::WindowFullScreen);
        QVERIFY(f.menuBar()->isHidden());
        QVERIFY(barra->isHidden());
        QVERIFY(estado->isHidden());
        QVERIFY(C(*v, "IndicacionesPanel")->isVisible());
        QTest::keyClick(visor, Qt::Key_F11);
        QVERIFY(completa->isChecked());
        QCOMPARE(f.Vistas().Guardada().Geometria, normal);

        // Two rounds, to prove that leaving restores the exact geometry every time, and that the
        // action re-enters full screen after Escape.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QTest::keyClick(visor, Qt::Key_Escape);
            QVERIFY(!completa->isChecked());
            QTRY_VERIFY(!(f.windowState() & Qt::WindowFullScreen));
            // Exactamente donde estaba, sin crecer por la barra de título.
            QTRY_COMPARE(f.geometry(), normal);
            QVERIFY(f.menuBar()->isVisible());
            QVERIFY(barra->isVisible());
            QVERIFY(estado->isVisible());
            Dispara(*v, "HerramientasFullScreen");
            QTRY_VERIFY(f.windowState() & Qt::WindowFullScreen);
        }

        // Cerrar en pantalla completa guarda la ventana normal y sale de ella.
        f.close();
        QVERIFY(!(f.windowState() & Qt::WindowFullScreen));
        QVERIFY(!completa->isChecked());
        const QString ini = Lee(m_ini);
        // NormPos holds left, top, right and bottom: 50 + 1150 = 1200 and 40 + 700 = 740.
        QVERIFY(ini.contains(u"NormPos=\"50,40,1200,740\""_qs));
        QVERIFY(ini.contains(u"ShowCmd=1"_qs));
    }

    // A toolbar hidden before full screen stays hidden after Escape, while the menu bar comes
    // back.
    void barra_oculta_sigue_oculta_al_salir_de_pantalla_completa()
    {
        auto v = Abre();
        QWidget *visor = C(*v, "Visor");
        Dispara(*v, "VerBarra");
        QTest::keyClick(visor, Qt::Key_F11);
        QTest::keyClick(visor, Qt::Key_Escape);
        QVERIFY(v->Ventana().menuBar()->isVisible());
        QVERIFY(C<QToolBar>(*v, "BarraHerramientas")->isHidden());
    }

    // The design sizes are 3 for text and 2 for numbers. Five zoom steps in give 8 and 7; ten
    // steps out give -2 and -3. There is no clamping in either direction, the viewer HTML carries
    // the same sizes, and -3 is saved.
    void zoom_sin_limites()
    {
        auto v = Abre();
        const EstilosTexto &e = v->Ventana().EstilosPagina();
        auto *visor = C<VisorHtml>(*v, "Visor");
        for (int i = 0; i < 5; ++i)
            Dispara(*v, "HerramientasZoomMas");
        QCOMPARE(e.FontText.Size, 8);
        QCOMPARE(e.FontVer.Size, 8);
        QCOMPARE(e.FontNum.Size, 7);
        QVERIFY(visor->TextoDocumento().contains(u"size=\"8\""_qs));
        for (int i = 0; i < 10; ++i)
            Dispara(*v, "HerramientasZoomMenos");
        QCOMPARE(e.FontText.Size, -2);
        QCOMPARE(e.FontVer.Size, -2);
        QCOMPARE(e.FontNum.Size, -3);
        QVERIFY(visor->TextoDocumento().contains(u"size=\"-3\""_qs));
        v->Cierra();
        QVERIFY(Lee(m_ini).contains(u"FontNum_FontSize=-3"_qs));
    }

    // La marca de cada acción de ver dice si su panel está a la vista desde el arranque, aunque las entradas
    // guardadas digan otra cosa; así el primer clic siempre cambia algo que se ve.
    void marcas_de_ver_dicen_la_verdad_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QByteArray>("ajustes");
        QTest::newRow("apuntes de diseño") << u"VerApuntes"_qs << u"ApuntesDP"_qs << QByteArray("[Principal]\n");
        QTest::newRow("búsqueda a la vista sin marca")
            << u"VerBusqueda"_qs << u"BusquedaPanel"_qs << QByteArray("[Principal]\nVerBusqueda_Checked=False\n");
        QTest::newRow("árbol oculto con marca")
            << u"VerArbol"_qs << u"ArbolPanel"_qs << QByteArray("[Principal]\nVerArbol_Checked=True\n");
        QTest::newRow("explorador oculto con marca")
            << u"VerExplorador"_qs << u"ExploradorPanel"_qs
            << QByteArray("[Principal]\nExploradorPanel_Visible=False\nVerExplorador_Checked=True\n");
        QTest::newRow("cita oculta con marca")
            << u"VerCitaPanel"_qs << u"BibliaPanel"_qs << QByteArray("[Principal]\nBibliaPanel_Visible=False\n");
        QTest::newRow("utilidades a la vista sin marca") << u"VerUtilidadPanel"_qs << u"UtilidadesPanel"_qs
                                                         << QByteArray("[Principal]\nVerUtilidadPanel_Checked=False\n");
    }
    // The startup visibility is read first, and the action's mark must agree with it. Each trigger
    // then flips both the panel and the mark, and a second trigger brings the panel back.
    void marcas_de_ver_dicen_la_verdad()
    {
        QFETCH(QString, accion);
        QFETCH(QString, panel);
        QFETCH(QByteArray, ajustes);
        QVERIFY(EscribeAjustesAMano(m_ini, ajustes));
        auto v = Abre();
        QDockWidget *p = v->Control<QDockWidget>(panel);
        QAction *a = v->Accion(accion);
        const bool visible = !p->isHidden();
        QCOMPARE(a->isChecked(), visible);
        v->Dispara(accion);
        QCOMPARE(p->isHidden(), visible);
        QCOMPARE(a->isChecked(), !visible);
        v->Dispara(accion);
        QCOMPARE(p->isHidden(), !visible);
    }

    // El atajo de un campo elige lo escrito aunque el foco ya esté en él (tras un mensaje como "Libro incorrecto"):
    // lo que se escribe después reemplaza el texto, no se agrega detrás.
    void atajo_de_foco_elige_lo_escrito_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("erroneo");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("mensaje");
        // "1 cx 13" has an unrecognised book and raises "Libro incorrecto". The search row expects
        // no message.
        QTest::newRow("cita corta, Ctrl+K")
            << u"CitaEdit"_qs << int(Qt::Key_K) << u"1 cx 13"_qs << u"1co 13.4"_qs << u"Libro incorrecto"_qs;
        QTest::newRow("libro, Ctrl+L") << u"LibroCB"_qs << int(Qt::Key_L) << u"Libro X"_qs << u"Juan"_qs << u"Libro incorrecto"_qs;
        QTest::newRow("búsqueda, Ctrl+F") << u"TextoCB"_qs << int(Qt::Key_F) << u"amor"_qs << u"fe"_qs << QString();
    }
    // The window must be active for shortcuts to reach it. After the bad entry, focus stays in the
    // field. The shortcut must then select the text, so that typing replaces it and the field ends
    // holding exactly `nuevo`.
    void atajo_de_foco_elige_lo_escrito()
    {
        QFETCH(QString, campo);
        QFETCH(int, tecla);
        QFETCH(QString, erroneo);
        QFETCH(QString, nuevo);
        QFETCH(QString, mensaje);
        auto v = Abre();
        v->Ventana().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v->Ventana()));
        QWidget *control = v->Control(campo);
        auto *caja = qobject_cast<QComboBox *>(control);
        QLineEdit *linea = caja ? caja->lineEdit() : qobject_cast<QLineEdit *>(control);
        QVERIFY(linea);
        v->Escribe(campo, erroneo);
        if (!mensaje.isEmpty())
            QCOMPARE(m_dialogos->Mensajes(), QStringList{mensaje});
        QVERIFY(linea->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::ControlModifier);
        QTRY_VERIFY(linea->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), nuevo);
        QCOMPARE(linea->text(), nuevo);
    }

    void atajos_de_foco()
    {
        auto v = Abre();
        v->Ventana().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v->Ventana()));
        struct Caso
        {
            QKeyCombination tecla;
            const char *control;
        };
        // Ctrl+F and Alt+X both lead to the search box. Combo boxes can take focus through a
        // child, which the check accepts.
        const QList<Caso> casos = {{Qt::CTRL | Qt::Key_K, "CitaEdit"},      {Qt::CTRL | Qt::Key_L, "LibroCB"},
                                   {Qt::CTRL | Qt::Key_T, "Visor"},         {Qt::CTRL | Qt::Key_H, "LibrosLB"},
                                   {Qt::CTRL | Qt::Key_J, "SeparadoresLB"}, {Qt::CTRL | Qt::Key_F, "TextoCB"},
                                   {Qt::ALT | Qt::Key_X, "TextoCB"}};
        QWidget *visor = C(*v, "Visor");
        // Each case starts with focus on the viewer and sends the key to whatever widget has
        // focus, as a real key press would.
        for (const Caso &c : casos) {
            QWidget *control = C(*v, c.control);
            visor->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.tecla.key(), c.tecla.keyboardModifiers());
            QTRY_VERIFY2(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()), c.control);
        }
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        // Con el panel de búsqueda apagado, su cuadro no puede tomar el foco.
        Dispara(*v, "VerBusqueda");
        QVERIFY(Panel(*v, "BusquedaPanel")->isHidden());
        auto *cita = C<QLineEdit>(*v, "CitaEdit");
        cita->setFocus();
        QTest::keyClick(cita, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{VistaPrincipal::MensajeFoco});
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        QVERIFY(cita->hasFocus());
    }
};

QTEST_MAIN(TestAjustesPrincipal)
#include "TestAjustesPrincipal.moc"
