/*
 * Drives the main window's Options dialog the way a user would, through Ctrl+O, clicks and typed
 * keys, and checks what each way of closing it leaves in the page styles, UI theme, voice engine,
 * toolbar, settings file and version catalog. initTestCase prepares the program folder and a
 * two-row catalog once, and each test gets a fresh window from the shared bench in init that is
 * dropped again in cleanup. Abre registers a handler with the test dialog service before sending
 * the shortcut, so the handler's body acts inside the open dialog. The helpers in the anonymous
 * namespace clear and type into editable combos, read a file's raw bytes, and gather the six color
 * selectors into one scheme for comparison.
 */
#include "AjustesLimpios.h"
#include "AjustesOpciones.h"
#include "AjustesPrincipal.h"
#include "BaseDatos.h"
#include "AlmacenAjustes.h"
#include "Catalogo.h"
#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "GuardaFormaPrincipal.h"
#include "MotorVoz.h"
#include "Opciones.h"
#include "PaginaMuestra.h"
#include "Principal.h"
#include "SelectorColor.h"
#include "Temas.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

#ifdef ORVELA_IMPORTA_VERSIONES
// Follows ORVELA_IMPORTA_VERSIONES so the opening test expects the "Import versions" button
// exactly when the build defines it.
constexpr bool kImportador = true;
#else
constexpr bool kImportador = false;
#endif

using Usuario = std::function<void(TOpcionesForm &)>;

// Escribe en la parte editable de una lista, como el usuario: cada tecla avisa.
void Teclea(QComboBox *caja, const QString &texto)
{
    // keyClicks inserts at the cursor, so the edit is emptied first; without this the typed name
    // would be appended to the current item's text and match no entry.
    caja->lineEdit()->selectAll();
    caja->lineEdit()->del();
    QTest::keyClicks(caja->lineEdit(), texto);
}

// An unreadable file yields an empty array, so two reads of an absent file compare equal rather
// than failing the test.
QByteArray Contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The braced list fills ColoresEsquema in member order, so the six object names must stay in this
// order for comparisons against TablaTemas::Esquema and ColoresPersonales to hold.
ColoresEsquema Selectores(const TOpcionesForm &d)
{
    const auto c = [&d](const char *n) { return En<SelectorColor>(d, QString::fromLatin1(n))->SelectedColor(); };
    return {c("ColorTexCB"), c("ColorNumCB"), c("ColorVerCB"), c("ColorFonCB"), c("ColorLibCB"), c("ColorFondoLibCB")};
}

} // namespace

// Each private slot is one test; the _data slots feed rows to the test of the same name, which
// runs once per row.
class TestOpcionesVentana : public QObject
{
    Q_OBJECT

private:
    // Outlives every test: it holds the prepared folder and the dialog service whose recorded
    // requests the tests inspect.
    BancoVentana m_banco;
    // Replaced before each test and reset after it; one test also rebuilds it by hand.
    std::unique_ptr<VentanaPrueba> m_v;
    // Path of Textos.stb inside the prepared folder, set once in initTestCase and used for byte
    // comparisons and ShowDe.
    QString m_catalogo;

    DialogosPrueba &Dialogos() const { return m_banco.Dialogos(); }
    const EstilosTexto &Estilos() const { return m_v->Ventana().EstilosPagina(); }
    // The UI theme held by the Temas child, which is not the same as Ventana().Tema(): the latter
    // reports the text scheme name, such as "Zafiro" or "Personalizado".
    QString Tema() const { return m_v->Ventana().findChild<Temas *>(u"Temas"_qs)->Tema(); }

    // Abre "Opciones" con Ctrl+O y deja que `usuario` lo maneje; sin cerrarlo, se cierra con el botón de la ventana.
    int Abre(const Usuario &usuario)
    {
        // Stays -1 when the key press records no "Opciones" dialog request, so QCOMPARE(Abre(...),
        // 1) fails if the shortcut opens nothing.
        int resultado = -1;
        // The handler must be queued before the key press because the dialog runs while keyClick
        // is still inside the call; the cast assumes the next dialog is the options form.
        Dialogos().SiguienteDialogo([&usuario](QDialog &d) { usuario(static_cast<TOpcionesForm &>(d)); });
        // Only requests recorded after this count is taken are scanned, so an earlier opening in
        // the same test cannot satisfy the check.
        const qsizetype antes = Dialogos().Pedidos().size();
        QTest::keyClick(&m_v->Ventana(), Qt::Key_O, Qt::ControlModifier);
        const QList<DialogosPrueba::Pedido> &pedidos = Dialogos().Pedidos();
        for (qsizetype i = antes; i < pedidos.size(); ++i) {
            if (pedidos[i].tipo == DialogosPrueba::Tipo::Dialogo && pedidos[i].texto == u"Opciones")
                resultado = 1;
        }
        return resultado;
    }

    // Tests write this file by hand before opening the dialog, and read it back after Accept.
    QString Ini() const { return AlmacenAjustes::RutaClave(AjustesPrincipal::Clave); }
    int ShowDe(int fila) const
    {
        // A separate Catalogo opened on the folder, apart from the window's own connection, so the
        // value reflects what reached the file.
        Catalogo c;
        c.Abre(QFileInfo(m_catalogo).absolutePath());
        return c.Valor(fila, u"Show").toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Any failure here aborts the whole suite, since every test needs the prepared folder.
        QVERIFY(m_banco.Prepara(2));
        // Dos filas con la misma abreviatura: la segunda no tiene archivo y no se carga.
        m_catalogo = m_banco.Carpeta(u"programa/Textos/Textos.stb"_qs);
        FixturaTextos f(m_banco.Carpeta(u"programa/Textos"_qs));
        // Rows are file, Show, abbreviation and name; Show 1 and 0 appear in the dialog as item 0
        // checked and item 1 unchecked.
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}, {u"Otra.bbl"_qs, 0, u"RV"_qs, u"Otra"_qs}});
    }
    // Every test starts from a new window, so state shown in the window never carries over.
    void init() { m_v = m_banco.Nueva(); }
    void cleanup() { m_v.reset(); }

    void se_abre_con_ctrl_o_y_con_el_enlace()
    {
        bool visto = false;
        // The handler runs while the dialog is open; visto proves it really ran, because a handler
        // that never runs would check nothing.
        QCOMPARE(Abre([&](TOpcionesForm &d) {
                     visto = true;
                     QCOMPARE(d.windowTitle(), u"Opciones"_qs);
                     QCOMPARE(d.size(), QSize(734, 516));
                     QVERIFY(d.isModal() || d.isVisible());
                     QCOMPARE(d.property("TemaAyuda").toInt(), 10);
                     QVERIFY(En<QPushButton>(d, u"AceptarBtn"_qs)->isDefault());
                     auto *temas = En<QComboBox>(d, u"TemasCB"_qs);
                     QVERIFY(temas->isEditable());
                     QCOMPARE(temas->count(), 10);
                     QCOMPARE(temas->currentText(), u"Office2007"_qs);
                     QCOMPARE(En<QButtonGroup>(d, u"IconosRG"_qs)->checkedId(), 0);
                     auto *textos = En<QComboBox>(d, u"TextosCB"_qs);
                     QCOMPARE(textos->currentText(), u"Default"_qs);
                     QCOMPARE(textos->count(), 10);
                     QVERIFY(En<QComboBox>(d, u"FuenteVerCB"_qs)->isHidden());
                     QVERIFY(!En<QComboBox>(d, u"FuenteTexCB"_qs)->isHidden());
                     QCOMPARE(En<QComboBox>(d, u"FuenteTexCB"_qs)->currentText(), QString());
                     QCOMPARE(En<QLabel>(d, u"LibroL"_qs)->text(), u"Apocalipsis"_qs);
                     QCOMPARE(En<QFrame>(d, u"LibroP"_qs)->height(), 30);
                     auto *biblias = En<QListWidget>(d, u"BibliasCLB"_qs);
                     QCOMPARE(biblias->count(), 2);
                     // "Importar versiones..." solo existe con el importador compilado.
                     QCOMPARE(d.findChild<QPushButton *>(u"ImportarVersionesBtn"_qs) != nullptr, kImportador);
                     QCOMPARE(biblias->item(0)->checkState(), Qt::Checked);
                     QCOMPARE(biblias->item(1)->checkState(), Qt::Unchecked);
                     QCOMPARE(En<QSlider>(d, u"VelocidadTB"_qs)->minimum(), -10);
                     QCOMPARE(En<QSlider>(d, u"VelocidadTB"_qs)->maximum(), 10);
                     QCOMPARE(En<QSlider>(d, u"VolumenTB"_qs)->maximum(), 100);
                     QCOMPARE(En<QLabel>(d, u"VelocidadLbl"_qs)->text(),
                              u"Velocidad: "_qs + QString::number(m_v->Ventana().Voz().Rate()));
                     QCOMPARE(En<QLabel>(d, u"VolumenLbl"_qs)->text(),
                              u"Volumen: "_qs + QString::number(m_v->Ventana().Voz().Volume()));
                     QCOMPARE(En<QComboBox>(d, u"VocesCB"_qs)->count(), m_v->Ventana().VocesInstaladas().Count());
                     // La barra de muestra copia la principal y no dispara nada.
                     auto *muestra = En<QToolBar>(d, u"MuestraToolbar"_qs);
                     QVERIFY(!muestra->actions().isEmpty());
                     // Triggering every action of the sample toolbar must not reach the main
                     // window's Options action, so the toolbar holds copies that are not wired to
                     // the real commands.
                     QSignalSpy opciones(m_v->Accion(u"HerramOpciones"_qs), &QAction::triggered);
                     for (QAction *a : muestra->actions())
                         a->trigger();
                     QCOMPARE(opciones.size(), 0);
                     // A freshly opened dialog already reports the style marks as pending, with no
                     // other change bits set.
                     QCOMPARE(d.CambiosPendientes(), MarcasEstilo);
                 }),
                 1);
        QVERIFY(visto);
        // Con el enlace del panel de utilidades, el mismo diálogo.
        Dialogos().SiguienteDialogo([](QDialog &) {});
        // The empty handler leaves the dialog to close through the window button; only the
        // recorded request text is checked.
        m_v->Control<QPushButton>(u"BuscarLink"_qs)->click();
        QCOMPARE(Dialogos().Pedidos().last().texto, u"Opciones"_qs);
    }

    void aceptar_sin_tocar()
    {
        // Lo que dejó una vez anterior: "Zafiro" y una letra para el texto.
        QVERIFY(EscribeAjustesAMano(Ini(), "[Opciones]\nTextosCB_ItemIndex=4\nFuenteTexCB_Text=Georgia\n"));
        // Snapshots taken before opening, so that after Accept only the values named in the
        // hand-written settings may differ.
        const EstilosTexto antes = Estilos();
        const QString tema = Tema();
        const QString voz = m_v->Control<QLabel>(u"PanelEstado2"_qs)->text();
        const int velocidad = m_v->Ventana().Voz().Rate();
        const int volumen = m_v->Ventana().Voz().Volume();
        const QByteArray catalogo = Contenido(m_catalogo);
        // Overwriting the panel first proves that Accept itself writes the scheme name there, not
        // just leaves an earlier value.
        m_v->Control<QLabel>(u"PanelEstado3"_qs)->setText(u"otro"_qs);
        Abre([](TOpcionesForm &d) { Pulsa(d, "AceptarBtn"); });

        const EstilosTexto &e = Estilos();
        QCOMPARE(e.FontText.Name, u"Georgia"_qs);
        QCOMPARE(e.FontNum.Name, antes.FontNum.Name);
        QCOMPARE(e.FontText.Size, antes.FontText.Size);
        QCOMPARE(e.FontText.Color, 65535u);
        QCOMPARE(e.FontNum.Color, 65280u);
        QCOMPARE(e.FontVer.Color, 16777215u);
        QCOMPARE(e.ColorFondoTex, 9003018u);
        QCOMPARE(e.FontLib.Color, 16777215u);
        QCOMPARE(e.ColorFondoLib, 9003018u);
        // La página se volvió a construir con ellos.
        auto *visor = m_v->Control<VisorHtml>(u"Visor"_qs);
        // Accept rebuilds the page HTML from the new styles; the face and color attributes prove
        // the scheme and font reached the visor.
        QVERIFY(visor->TextoDocumento().contains(u"face=\"Georgia\""_qs));
        QVERIFY(visor->TextoDocumento().contains(u"color=\"#00FF00\""_qs));
        QCOMPARE(visor->FondoPredeterminado(), 9003018u);
        QCOMPARE(m_v->Control<QLabel>(u"PanelEstado3"_qs)->text(), u"Zafiro"_qs);
        QCOMPARE(m_v->Ventana().Tema(), u"Zafiro"_qs);
        QCOMPARE(m_v->Ventana().AjustesVentana().LeeValor(u"Tema"_qs), u"Zafiro"_qs);
        // Lo demás, intacto; la transacción vacía, cerrada.
        QCOMPARE(Tema(), tema);
        QCOMPARE(m_v->Ventana().AjustesVentana().LeeValor(u"SizeIcons"_qs), u"0"_qs);
        QCOMPARE(m_v->Control<QToolBar>(u"BarraHerramientas"_qs)->iconSize(), QSize(24, 24));
        QCOMPARE(m_v->Control<QLabel>(u"PanelEstado2"_qs)->text(), voz);
        QCOMPARE(m_v->Ventana().Voz().Rate(), velocidad);
        QCOMPARE(m_v->Ventana().Voz().Volume(), volumen);
        // Accept with untouched versions must close the catalog's transaction and leave the file
        // byte for byte as it was.
        QVERIFY(!m_v->Estado().Catalogo()->EnTransaccion());
        QCOMPARE(Contenido(m_catalogo), catalogo);
    }

    void tema_y_tres_cierres_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<bool>("quedaEos");
        // Cancel and Escape both restore the theme held when the dialog opened; only closing with
        // the window button keeps the one typed live.
        QTest::newRow("Cancelar") << u"Cancelar"_qs << false;
        QTest::newRow("Escape") << u"Escape"_qs << false;
        QTest::newRow("botón de cerrar") << u"cerrar"_qs << true;
    }
    void tema_y_tres_cierres()
    {
        QFETCH(QString, cierre);
        QFETCH(bool, quedaEos);
        const QString antes = Tema();
        // The check needs a starting theme other than "Eos", or a reverted and a kept theme would
        // look the same.
        QVERIFY(antes != u"Eos");
        Abre([&](TOpcionesForm &d) {
            Teclea(En<QComboBox>(d, u"TemasCB"_qs), u"Eos"_qs);
            // The theme applies while typing, before any button is pressed.
            QCOMPARE(Tema(), u"Eos"_qs);
            if (cierre == u"Cancelar")
                Pulsa(d, "CancelarBtn");
            else if (cierre == u"Escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(Tema(), quedaEos ? u"Eos"_qs : antes);
        // La lista vuelve a abrir con el tema en vigor.
        Abre([&](TOpcionesForm &d) { QCOMPARE(En<QComboBox>(d, u"TemasCB"_qs)->currentText(), Tema()); });
    }

    void versiones_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::newRow("Cancelar") << u"CancelarBtn"_qs;
        QTest::newRow("botón de cerrar") << QString();
    }
    void versiones()
    {
        QFETCH(QString, cierre);
        const QByteArray antes = Contenido(m_catalogo);
        Abre([&](TOpcionesForm &d) {
            auto *biblias = En<QListWidget>(d, u"BibliasCLB"_qs);
            // La segunda "RV": cambia su propia fila, no la primera con esa abreviatura.
            biblias->setCurrentRow(0);
            biblias->item(1)->setCheckState(Qt::Checked);
            // Checking writes Show into the window's catalog at once, inside its open transaction;
            // row 0 keeps 1 although it has the same abbreviation.
            QCOMPARE(m_v->Estado().Catalogo()->Valor(1, u"Show").toInt(), 1);
            QCOMPARE(m_v->Estado().Catalogo()->Valor(0, u"Show").toInt(), 1);
            biblias->item(0)->setCheckState(Qt::Unchecked);
            QVERIFY(d.CambiosPendientes() & caBiblias);
            if (cierre.isEmpty())
                d.close();
            else
                Pulsa(d, "CancelarBtn");
        });
        // Discarding rolls the transaction back: the file bytes match, no transaction stays open,
        // and the rows read 1 and 0 again.
        QCOMPARE(Contenido(m_catalogo), antes);
        QVERIFY(!m_v->Estado().Catalogo()->EnTransaccion());
        QCOMPARE(m_v->Estado().Catalogo()->Valor(0, u"Show").toInt(), 1);
        QCOMPARE(m_v->Estado().Catalogo()->Valor(1, u"Show").toInt(), 0);
    }

    void versiones_aceptadas()
    {
        Abre([](TOpcionesForm &d) {
            En<QListWidget>(d, u"BibliasCLB"_qs)->item(1)->setCheckState(Qt::Checked);
            Pulsa(d, "AceptarBtn");
        });
        // A successful Accept shows no message, and both rows read 1 from the file.
        QVERIFY(Dialogos().Mensajes().isEmpty());
        QCOMPARE(ShowDe(0), 1);
        QCOMPARE(ShowDe(1), 1);
        // Todas sin marcar: se niega, marca la primera en el archivo y lo dice.
        Abre([](TOpcionesForm &d) {
            auto *biblias = En<QListWidget>(d, u"BibliasCLB"_qs);
            biblias->item(0)->setCheckState(Qt::Unchecked);
            biblias->item(1)->setCheckState(Qt::Unchecked);
            Pulsa(d, "AceptarBtn");
        });
        // With every version unchecked the dialog shows exactly one error message, and the file
        // ends with row 0 at 1 and row 1 at 0.
        QCOMPARE(Dialogos().Mensajes(), QStringList{Versiones::MensajeNinguna});
        QCOMPARE(Dialogos().Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        QCOMPARE(ShowDe(0), 1);
        QCOMPARE(ShowDe(1), 0);
    }

    void velocidad_y_volumen_detienen_la_voz_antes_data()
    {
        QTest::addColumn<QString>("deslizador");
        QTest::addColumn<int>("detenciones");
        QTest::newRow("velocidad") << u"VelocidadTB"_qs << 1;
        QTest::newRow("volumen") << u"VolumenTB"_qs << 1;
        // With neither slider moved, Accept must not stop the voice at all.
        QTest::newRow("ninguno") << QString() << 0;
    }
    void velocidad_y_volumen_detienen_la_voz_antes()
    {
        QFETCH(QString, deslizador);
        QFETCH(int, detenciones);
        MotorVoz &voz = m_v->Ventana().Voz();
        const int velocidad = voz.Rate();
        const int volumen = voz.Volume();
        QList<std::pair<int, int>> alDetener;
        // Records rate and volume at the moment the stop action fires; matching the old values
        // shows the voice is stopped before the new value reaches the engine.
        connect(m_v->Accion(u"HerramientasDetener"_qs), &QAction::triggered, this, [&] {
            alDetener.append({voz.Rate(), voz.Volume()});
        });
        Abre([&](TOpcionesForm &d) {
            if (!deslizador.isEmpty()) {
                auto *d1 = En<QSlider>(d, deslizador);
                d1->setFocus();
                // One Left press lowers the slider by one step, so a rate of 0 becomes -1 after
                // Accept, and a volume of 100 becomes 99.
                QTest::keyClick(d1, Qt::Key_Left);
            }
            Pulsa(d, "AceptarBtn");
        });
        QCOMPARE(alDetener.size(), detenciones);
        for (const auto &[r, v] : alDetener) {
            QCOMPARE(r, velocidad);
            QCOMPARE(v, volumen);
        }
        QCOMPARE(voz.Rate(), deslizador == u"VelocidadTB" ? velocidad - 1 : velocidad);
        QCOMPARE(voz.Volume(), deslizador == u"VolumenTB" ? volumen - 1 : volumen);
    }

    void reiniciar_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("y Cancelar") << false;
        QTest::newRow("y Aceptar") << true;
    }
    void reiniciar()
    {
        QFETCH(bool, acepta);
        // Unos estilos que no son los de fábrica: "Ónice" con otras letras.
        QVERIFY(EscribeAjustesAMano(Ini(),
                                    "[Opciones]\nTextosCB_ItemIndex=8\nFuenteTexCB_Text=Georgia\n"
                                    "FuenteLibCB_Text=Tahoma\n"));
        // A first Accept applies the hand-written "Ónice" settings, whose text background reads 0.
        Abre([](TOpcionesForm &d) { Pulsa(d, "AceptarBtn"); });
        const EstilosTexto antes = Estilos();
        QCOMPARE(antes.ColorFondoTex, 0u);
        const QString tema = Tema();
        Abre([&](TOpcionesForm &d) {
            // Reset only fills the controls with factory values: the list shows "Office2003" but
            // the theme in force stays as it was until Accept.
            Pulsa(d, "ReiniciarBtn");
            QCOMPARE(En<QComboBox>(d, u"TemasCB"_qs)->currentText(), u"Office2003"_qs);
            QCOMPARE(Tema(), tema);
            QCOMPARE(En<QComboBox>(d, u"TextosCB"_qs)->currentText(), u"Personalizado"_qs);
            Pulsa(d, acepta ? "AceptarBtn" : "CancelarBtn");
        });
        const EstilosTexto &e = Estilos();
        if (!acepta) {
            // Cancel after reset brings back the whole style set and the theme unchanged.
            QCOMPARE(e, antes);
            QCOMPARE(Tema(), tema);
            return;
        }
        using namespace ColoresSistema;
        QCOMPARE(Tema(), u"Office2003"_qs);
        // Factory styles mix fixed colors with system colors, so the expected values are read from
        // ColorDeSistema on the machine running the test.
        QCOMPARE(e.FontLib, (FuenteTexto{u"Arial"_qs, 14, 0xFFFFFF, true}));
        QCOMPARE(e.ColorFondoLib, ColorDeSistema(COLOR_ACTIVECAPTION));
        QCOMPARE(e.FontText, (FuenteTexto{u"Verdana"_qs, 3, ColorDeSistema(COLOR_WINDOWTEXT)}));
        QCOMPARE(e.FontNum, (FuenteTexto{u"Verdana"_qs, 2, 0x0000FF, true}));
        QCOMPARE(e.FontVer, (FuenteTexto{u"Verdana"_qs, 3, 0xFF0000}));
        QCOMPARE(e.ColorFondoTex, ColorDeSistema(COLOR_INFOBK));
        QCOMPARE(e.ColorFondoCam, ColorDeSistema(COLOR_WINDOW));
        // After reset and Accept, the text scheme name reported is "Personalizado".
        QCOMPARE(m_v->Ventana().Tema(), u"Personalizado"_qs);
    }

    void esquemas_en_la_muestra_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<quint32>("fondo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("verso");
        QTest::newRow("Ónice") << u"Ónice"_qs << 0u << u"#FFFF00"_qs << u"#00FFFF"_qs << u"#FFFFFF"_qs;
        QTest::newRow("Default") << u"Default"_qs << ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW)
                                 << u"#000000"_qs << u"#006FA4"_qs << u"#008080"_qs;
    }
    void esquemas_en_la_muestra()
    {
        QFETCH(QString, esquema);
        QFETCH(quint32, fondo);
        QFETCH(QString, texto);
        QFETCH(QString, numero);
        QFETCH(QString, verso);
        Abre([&](TOpcionesForm &d) {
            auto *textos = En<QComboBox>(d, u"TextosCB"_qs);
            // Typing "Papel" first makes the change to the row's scheme a real change, even for
            // "Default", which the dialog already shows on opening.
            Teclea(textos, u"Papel"_qs);
            Teclea(textos, esquema);
            QCOMPARE(d.CambiosPendientes() & MarcasEstilo, MarcasEstilo);
            auto *muestra = En<VisorHtml>(d, u"Visor"_qs);
            QCOMPARE(muestra->FondoPredeterminado(), fondo);
            // The sample's base color must follow the scheme background, not only the HTML
            // default.
            QCOMPARE(muestra->palette().color(QPalette::Base), ColorQt(fondo));
            const QString html = muestra->TextoDocumento();
            // Verses 16, 17 and 18 of the sample each carry the verse, text and number colors of
            // the chosen scheme.
            QVERIFY(html.contains(u"<sup>16 </sup></B></font> <font color=\""_qs + verso + u"\">"_qs));
            QVERIFY(html.contains(u"<sup>17 </sup></B></font> <font color=\""_qs + texto + u"\">"_qs));
            QVERIFY(html.contains(u"size=\"3\" color=\""_qs + numero + u"\"><B><sup>18 "_qs));
            QVERIFY(muestra->toPlainText().contains(PaginaMuestra::Versiculo(16)));
            // The scheme is looked up by the list index of its name, and the pointer is
            // dereferenced on the assumption that the name is found.
            const ColoresEsquema c = *TablaTemas::Esquema(textos->findText(esquema));
            QCOMPARE(Selectores(d), c);
            QVERIFY(En<QFrame>(d, u"LibroF"_qs)->styleSheet().contains(ColorQt(c.LibroFondo).name()));
        });
    }

    void una_eleccion_y_personalizado()
    {
        Abre([](TOpcionesForm &d) {
            auto *textos = En<QComboBox>(d, u"TextosCB"_qs);
            auto *numeros = En<SelectorColor>(d, u"ColorNumCB"_qs);
            // Como el usuario: abre la paleta y pulsa "Red".
            auto *rojo = En<QAbstractButton>(*numeros->Desplegable(), u"Entrada11"_qs);
            QCOMPARE(rojo->toolTip(), u"Red"_qs);
            rojo->click();
            QCOMPARE(numeros->SelectedColor(), 255u);
            QCOMPARE(textos->currentText(), u"Personalizado"_qs);
            // Index 9 holds "Personalizado"; any manual color choice switches the list there.
            QCOMPARE(textos->currentIndex(), 9);
            // The personal set follows the selectors as soon as the scheme becomes
            // "Personalizado".
            QCOMPARE(d.ColoresPersonales(), Selectores(d));
            QVERIFY(En<VisorHtml>(d, u"Visor"_qs)->TextoDocumento().contains(u"size=\"3\" color=\"#FF0000\""_qs));
            const ColoresEsquema personales = Selectores(d);
            // Un esquema no toca los personales; "Personalizado" los vuelve a poner.
            Teclea(textos, u"Ónice"_qs);
            // "Ónice" sits at index 8, and choosing it leaves the saved personal colors untouched,
            // so returning to "Personalizado" restores them.
            QCOMPARE(Selectores(d), *TablaTemas::Esquema(8));
            Teclea(textos, u"Personalizado"_qs);
            QCOMPARE(Selectores(d), personales);
            // Un texto que no es un esquema deja los selectores.
            Teclea(textos, u"Ónice"_qs);
            // "Ónix" names no scheme, so the selectors keep the "Ónice" colors.
            Teclea(textos, u"Ónix"_qs);
            QCOMPARE(Selectores(d), *TablaTemas::Esquema(8));
            // Una letra no mueve la lista.
            Teclea(En<QComboBox>(d, u"FuenteNumCB"_qs), u"Arial"_qs);
            // A font change does not switch the list to "Personalizado"; it still shows the
            // unmatched "Ónix".
            QCOMPARE(textos->currentText(), u"Ónix"_qs);
        });
    }

    void mas_colores_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("fondo, confirmado") << u"ColorFonCB"_qs << true;
        QTest::newRow("fondo, cancelado") << u"ColorFonCB"_qs << false;
        QTest::newRow("fondo del libro, cancelado") << u"ColorFondoLibCB"_qs << false;
    }
    void mas_colores()
    {
        QFETCH(QString, selector);
        QFETCH(bool, confirma);
        // Value on opening, compared after a cancelled dialog to show the edit was dropped.
        PalabraColor alAbrir = 0;
        Abre([&](TOpcionesForm &d) {
            auto *s = En<SelectorColor>(d, selector);
            alAbrir = s->SelectedColor();
            // Un color fuera de la rejilla, como el de diseño del fondo del libro.
            s->PonColor(0x00916200);
            if (confirma)
                Dialogos().SiguienteRespuesta(QColor(0x12, 0x34, 0x56));
            // Entrada41 opens the color dialog seeded with the current color.
            En<QAbstractButton>(*s->Desplegable(), u"Entrada41"_qs)->click();
            QCOMPARE(Dialogos().Pedidos().last().tipo, DialogosPrueba::Tipo::Color);
            // The stored word keeps red in its low byte: 0x00916200 has red 00, green 62 and blue
            // 91, so the dialog is seeded with "#006291".
            QCOMPARE(Dialogos().Pedidos().last().texto, u"#006291"_qs);
            // Likewise the answer QColor(0x12, 0x34, 0x56) is stored as 0x563412.
            QCOMPARE(s->SelectedColor(), confirma ? 0x563412u : 0x00916200u);
            QCOMPARE(En<QComboBox>(d, u"TextosCB"_qs)->currentText(), u"Personalizado"_qs);
            // Each background selector sets its own change bit: caFondoTexto for the text,
            // caFondoLibro for the book.
            QVERIFY(d.CambiosPendientes() & (selector == u"ColorFonCB" ? caFondoTexto : caFondoLibro));
            Pulsa(d, "CancelarBtn");
        });
        // Lo no aceptado no vuelve.
        Abre([&](TOpcionesForm &d) {
            QCOMPARE(En<SelectorColor>(d, selector)->SelectedColor(), alAbrir);
            QCOMPARE(En<QComboBox>(d, u"TextosCB"_qs)->currentText(), u"Default"_qs);
            Pulsa(d, "AceptarBtn");
        });
        // Accept after the reopened, untouched dialog keeps the default text background.
        QCOMPARE(Estilos().ColorFondoTex, 16777215u);
    }

    void letras_escritas()
    {
        Abre([](TOpcionesForm &d) {
            Teclea(En<QComboBox>(d, u"FuenteTexCB"_qs), u"Mi \"Letra\""_qs);
            Teclea(En<QComboBox>(d, u"FuenteLibCB"_qs), u"NoInstalada Sans"_qs);
            QVERIFY(d.CambiosPendientes() & caLibro);
            QVERIFY(En<VisorHtml>(d, u"Visor"_qs)
                        ->TextoDocumento()
                        .startsWith(u"<font face=\"Mi \"\"Letra\"\"\" size=\"4\">"_qs));
            // A family that is not installed is still set on the book label as typed.
            QCOMPARE(En<QLabel>(d, u"LibroL"_qs)->font().family(), u"NoInstalada Sans"_qs);
            Pulsa(d, "AceptarBtn");
        });
        // The stored names keep the text exactly as typed, without doubled quotes.
        QCOMPARE(Estilos().FontText.Name, u"Mi \"Letra\""_qs);
        QCOMPARE(Estilos().FontLib.Name, u"NoInstalada Sans"_qs);
    }

    void colores_personales_al_volver_a_abrir()
    {
        Abre([](TOpcionesForm &d) {
            // Entry 11 is the same "Red" entry the palette test clicks.
            En<SelectorColor>(d, u"ColorTexCB"_qs)->Elige(11); // "Red"
            Pulsa(d, "AceptarBtn");
        });
        // Read straight from the file that Accept wrote.
        QSettings ini(Ini(), QSettings::IniFormat);
        QCOMPARE(ini.value(u"Opciones/TemaTexto"_qs).toString(), u"255"_qs);
        QCOMPARE(ini.value(u"Opciones/TemaNumero"_qs).toString(), u"9527808"_qs);
        // Item index 9, "Personalizado", is saved so the next opening restores the personal set.
        QCOMPARE(ini.value(u"Opciones/TextosCB_ItemIndex"_qs).toString(), u"9"_qs);
        QCOMPARE(ini.value(u"Opciones/ColorTexCB_SelectedColor"_qs).toString(), u"255"_qs);
        // Sin lugar de ventana, y las entradas en su sitio.
        QVERIFY(!ini.contains(u"Opciones/NormPos"_qs));
        // Each listed property must have a key, with dots turned into underscores:
        // "TextosCB.ItemIndex" becomes "Opciones/TextosCB_ItemIndex".
        for (const QString &p : AjustesOpciones::Propiedades())
            QVERIFY2(ini.contains(u"Opciones/"_qs + QString(p).replace(u'.', u'_')), qPrintable(p));
        Abre([](TOpcionesForm &d) {
            auto *textos = En<QComboBox>(d, u"TextosCB"_qs);
            QCOMPARE(textos->currentText(), u"Personalizado"_qs);
            QCOMPARE(d.ColoresPersonales().Texto, 255u);
            Teclea(textos, u"Bosque"_qs);
            // Moving to another scheme and back restores the saved personal text color.
            Teclea(textos, u"Personalizado"_qs);
            QCOMPARE(En<SelectorColor>(d, u"ColorTexCB"_qs)->SelectedColor(), 255u);
        });
    }

    void fondo_de_los_campos()
    {
        Abre([this](TOpcionesForm &d) {
            // The queued color answers the field-color dialog that the button opens.
            Dialogos().SiguienteRespuesta(QColor(0xEE, 0xDD, 0xCC));
            Pulsa(d, "ColorCampoBtn");
            QVERIFY(d.CambiosPendientes() & caFondoCampos);
            Pulsa(d, "AceptarBtn");
        });
        // QColor(0xEE, 0xDD, 0xCC) is stored with red in the low byte as 0xCCDDEE, and the quote
        // field shows it at once.
        QCOMPARE(Estilos().ColorFondoCam, 0xCCDDEEu);
        QCOMPARE(m_v->Control<QLineEdit>(u"CitaEdit"_qs)->palette().color(QPalette::Base), QColor(0xEE, 0xDD, 0xCC));
        // Cancelado, el color de los campos vuelve.
        Abre([this](TOpcionesForm &d) {
            Dialogos().SiguienteRespuesta(QColor(0x11, 0x22, 0x33));
            Pulsa(d, "ColorCampoBtn");
            // The field color applies live before any Accept, and Cancel puts the previous one
            // back.
            QCOMPARE(Estilos().ColorFondoCam, 0x332211u);
            Pulsa(d, "CancelarBtn");
        });
        QCOMPARE(Estilos().ColorFondoCam, 0xCCDDEEu);
    }

    void iconos()
    {
        Abre([](TOpcionesForm &d) {
            // The second radio button selects id 1, which sets 16x16 icons on the sample and,
            // after Accept, on the main toolbar, saved as "1".
            En<QAbstractButton>(d, u"IconosRG1"_qs)->click();
            QCOMPARE(En<QToolBar>(d, u"MuestraToolbar"_qs)->iconSize(), QSize(16, 16));
            Pulsa(d, "AceptarBtn");
        });
        QCOMPARE(m_v->Control<QToolBar>(u"BarraHerramientas"_qs)->iconSize(), QSize(16, 16));
        QCOMPARE(m_v->Ventana().AjustesVentana().LeeValor(u"SizeIcons"_qs), u"1"_qs);
        Abre([](TOpcionesForm &d) {
            QCOMPARE(En<QButtonGroup>(d, u"IconosRG"_qs)->checkedId(), 1);
            // Reopening with the saved size must not flag an icon change.
            QVERIFY(!(d.CambiosPendientes() & caIconos));
        });
    }

    void velocidad_y_volumen_guardados_llegan_al_motor_al_arrancar()
    {
        // The window is destroyed before the settings are rewritten, so the next one reads the
        // hand-written values when it starts.
        m_v.reset();
        QVERIFY(EscribeAjustesAMano(Ini(), "[Opciones]\nVelocidadTB_Position=-3\nVolumenTB_Position=40\n"));
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
        // The engine may receive the saved values after construction returns, so the rate is
        // polled until it arrives.
        QTRY_COMPARE(m_v->Ventana().Voz().Rate(), -3);
        QCOMPARE(m_v->Ventana().Voz().Volume(), 40);
        Abre([](TOpcionesForm &d) {
            QCOMPARE(En<QSlider>(d, u"VelocidadTB"_qs)->value(), -3);
            QCOMPARE(En<QSlider>(d, u"VolumenTB"_qs)->value(), 40);
        });
    }

    void fallos_del_catalogo_data()
    {
        QTest::addColumn<bool>("alMarcar");
        QTest::newRow("al marcar") << true;
        QTest::newRow("al confirmar") << false;
    }
    void fallos_del_catalogo()
    {
        QFETCH(bool, alMarcar);
        // Otra conexión que no suelta el catálogo: escribiendo, o leyendo a mitad de una consulta.
        BaseDatos otra;
        otra.Abre(QFileInfo(m_catalogo).absolutePath(), Catalogo::NombreArchivo);
        std::optional<Sentencia> lectura;
        if (alMarcar) {
            // An immediate transaction takes the write lock, so saving Show when the box is
            // checked fails and the dialog reverts the check.
            otra.Ejecuta("begin immediate");
        } else {
            otra.Ejecuta("begin");
            // A stepped query inside an open transaction keeps a read in progress; here the check
            // is accepted and the failure appears only at Accept.
            lectura.emplace(otra.Prepara("select * from Scriptures"));
            QVERIFY(lectura->Paso());
        }
        Abre([&](TOpcionesForm &d) {
            auto *entrada = En<QListWidget>(d, u"BibliasCLB"_qs)->item(1);
            entrada->setCheckState(Qt::Checked);
            QCOMPARE(entrada->checkState(), alMarcar ? Qt::Unchecked : Qt::Checked);
            QCOMPARE(bool(d.CambiosPendientes() & caBiblias), !alMarcar);
            Pulsa(d, "AceptarBtn");
        });
        // The statement is released before the rollback, so the second connection can end its
        // transaction.
        lectura.reset();
        otra.Ejecuta("rollback");
        // Either way exactly one error message, carrying SQLite's "database is locked" text,
        // reaches the user.
        QCOMPARE(Dialogos().Mensajes().size(), 1);
        QVERIFY2(Dialogos().Mensajes().first().contains(u"database is locked"_qs),
                 qPrintable(Dialogos().Mensajes().first()));
        QCOMPARE(Dialogos().Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        QVERIFY(!m_v->Estado().Catalogo()->EnTransaccion());
        // Row 1 stays at 0 both in the window's catalog and in the file, with no transaction left
        // open.
        QCOMPARE(m_v->Estado().Catalogo()->Valor(1, u"Show").toInt(), 0);
        QCOMPARE(ShowDe(1), 0);
    }

    void voz_elegida()
    {
        const ListaVoces &voces = m_v->Ventana().VocesInstaladas();
        // Switching voices needs at least two installed; with fewer the test is skipped, not
        // failed.
        if (voces.Count() < 2)
            QSKIP("hacen falta dos voces instaladas");
        int elegida = -1;
        Abre([&](TOpcionesForm &d) {
            auto *lista = En<QComboBox>(d, u"VocesCB"_qs);
            // Case is ignored because the list text and the engine's description may differ only
            // in case.
            QCOMPARE(lista->currentText().toLower(), m_v->Ventana().Voz().Voice().GetDescription().toLower());
            // The neighbouring index is chosen so that a single arrow key reaches it from the
            // current one.
            elegida = lista->currentIndex() == 0 ? 1 : 0;
            lista->setFocus();
            QTest::keyClick(lista, elegida == 1 ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(lista->currentIndex(), elegida);
            QVERIFY(d.CambiosPendientes() & caVoz);
            Pulsa(d, "AceptarBtn");
        });
        QCOMPARE(m_v->Ventana().Voz().Voice(), voces.Item(elegida));
        QCOMPARE(m_v->Control<QLabel>(u"PanelEstado2"_qs)->text(), voces.Item(elegida).GetDescription());
        // The window stores the chosen voice as its index in the installed list.
        QCOMPARE(m_v->Ventana().AjustesVentana().LeeValor(u"Voz"_qs), QString::number(elegida));
    }
};

// Creates the application and runs every private slot in order, with init and cleanup around each.
QTEST_MAIN(TestOpcionesVentana)
#include "TestOpcionesVentana.moc"
