#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "GuardaFormaPrincipal.h"
#include "LecturaVentana.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "Temas.h"
#include "VisorHtml.h"
#include "VistaPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QFile>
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
    QTemporaryDir m_tmp;
    QString m_programa;
    QString m_ini;
    DialogosPrueba *m_dialogos = nullptr;

    std::unique_ptr<TOrvelaForm> Abre()
    {
        auto f = std::make_unique<TOrvelaForm>(m_programa);
        f->FormCreate();
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("la ventana no llegó a mostrarse");
        return f;
    }

    static void VaA(TOrvelaForm &f, const QString &libro, const QString &capitulo, const QString &verso)
    {
        f.LibroCB->setCurrentText(libro);
        f.CapituloEdit->setText(capitulo);
        f.VersoEdit->setText(verso);
        f.IrHacia->click();
    }

    static QAction *Accion(TOrvelaForm &f, const char *nombre) { return f.Accion(QString::fromLatin1(nombre)); }

private Q_SLOTS:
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
        AjustesLimpios(m_tmp);
        m_ini = AlmacenAjustes::RutaClave(AjustesPrincipal::Clave);
        m_dialogos->Limpia();
    }

    void primer_arranque()
    {
        auto f = Abre();
        QCOMPARE(f->CitaActual, (VerseRef{1, 1, 1}));
        QCOMPARE(f->TextosTC->currentIndex(), 0);
        QCOMPARE(f->BibliaActual, 1);
        QVERIFY(f->Visor->TextoDocumento().contains(u"RV Génesis 1"_qs));
        QCOMPARE(f->BarraHerramientas->iconSize(), QSize(24, 24));
        QCOMPARE(f->TemaActual, u"Default"_qs);
        QCOMPARE(f->PanelEstado[3]->text(), u"Default"_qs);
        QCOMPARE(f->PanelEstado[2]->text(), f->SpVoz->Voice().GetDescription());
        QCOMPARE(f->Temas->Tema(), u"Office2007"_qs);
        QVERIFY(!f->Restaurando);
        // El panel de apuntes sigue oculto aunque su acción (entrada posterior) quede marcada.
        QVERIFY(f->ApuntesDP->isHidden());
        QVERIFY(Accion(*f, "VerApuntes")->isChecked());
        QVERIFY(!Accion(*f, "ArchivoGuardar")->isEnabled());
        QVERIFY(!Accion(*f, "ArchivoGuardarComo")->isEnabled());
        QCOMPARE(int(f->PanelesVisibles), MarcaExplorador | MarcaBiblia | MarcaUtilidades | MarcaBusqueda);
        for (const AjustesPrincipal::Propiedad &p : AjustesPrincipal::Propiedades()) {
            if (!std::holds_alternative<qint32>(p.porDefecto))
                QVERIFY2(f->Ajustes->Valor(p.nombre) == p.porDefecto, qPrintable(p.nombre));
        }
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        f->close();
        const QString ini = Lee(m_ini);
        for (const char *linea : {"[Principal]", "FormVersion=0", "Temas_Theme=Office2007", "LibroCB_Text=Genesis",
                                  "FontNum_FontStyle=[fsBold]", "FontText_FontStyle=[]", "FontNum_FontName=Verdana",
                                  "FontNum_FontSize=2", "FontNum_FontPitch=fpDefault", "FontText_FontColor=-16777208",
                                  "ColorFondoTex_Color=-16777192", "ColorFondoLib_Color=12673280",
                                  "ApuntesDP_Visible=False", "VerApuntes_Checked=True", "ArbolPanel_Visible=False",
                                  "SizeIcons=0", "TabIndex=0", "MostrarCita=True", "Voz=0", "Tema=Default",
                                  "ShowCmd=1", "Visible=0"})
            QVERIFY2(ini.contains(QString::fromUtf8(linea)), linea);
    }

    void vuelve_donde_se_cerro_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<int>("pestanaAlVolver");
        QTest::newRow("Juan 3:16 en la segunda versión") << 1 << VerseRef{43, 3, 16} << 1;
        QTest::newRow("en la comparación vuelve a la primera") << 3 << VerseRef{43, 3, 16} << 0;
        QTest::newRow("en la tercera") << 2 << VerseRef{43, 3, 16} << 2;
    }
    void vuelve_donde_se_cerro()
    {
        QFETCH(int, pestana);
        QFETCH(VerseRef, cita);
        QFETCH(int, pestanaAlVolver);
        {
            auto f = Abre();
            VaA(*f, u"Juan"_qs, u"3"_qs, u"16"_qs);
            f->TextosTC->setCurrentIndex(pestana);
            f->close();
        }
        const QString ini = Lee(m_ini);
        for (const QString &linea : {u"LibroCB_Text=Juan"_qs, u"CapituloEdit_Text=3"_qs, u"VersoEdit_Text=16"_qs,
                                     u"TabIndex=%1"_qs.arg(pestana)})
            QVERIFY2(ini.contains(linea), qPrintable(linea));

        auto g = Abre();
        QCOMPARE(g->CitaActual, cita);
        QCOMPARE(g->TextosTC->currentIndex(), pestanaAlVolver);
        QCOMPARE(g->BibliaActual, pestanaAlVolver + 1);
        QCOMPARE(g->LibroCB->currentText(), u"Juan"_qs);
        // La restauración no deja historia.
        QVERIFY(!Accion(*g, "VerAtras")->isEnabled());
        QVERIFY(m_dialogos->Mensajes().isEmpty());
    }

    void fuentes_con_y_sin_estilo()
    {
        {
            auto f = Abre();
            f->Lectura->Estilos.FontText.Negrita = true;
            f->Lectura->Estilos.FontText.Cursiva = true;
            f->Lectura->Estilos.FontNum.Negrita = false;
            f->close();
        }
        const QString ini = Lee(m_ini);
        QVERIFY(ini.contains(u"FontText_FontStyle=\"[fsBold,fsItalic]\""_qs));
        QVERIFY(ini.contains(u"FontNum_FontStyle=[]"_qs));
        auto g = Abre();
        QVERIFY(g->Lectura->Estilos.FontText.Negrita && g->Lectura->Estilos.FontText.Cursiva);
        QVERIFY(!g->Lectura->Estilos.FontNum.Negrita);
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

        const quint32 fondo = EstilosTexto().ColorFondoTex;
        QTest::newRow("libro desconocido")
            << QByteArray("[Principal]\nLibroCB_Text=Juann\nCapituloEdit_Text=3\nVersoEdit_Text=16\n")
            << VerseRef{1, 1, 1} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        QTest::newRow("capítulo no numérico")
            << QByteArray("[Principal]\nLibroCB_Text=Juan\nCapituloEdit_Text=tres\nVersoEdit_Text=2\n")
            << VerseRef{43, 1, 2} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        QTest::newRow("color y tamaño fuera de rango")
            << QByteArray("[Principal]\nColorFondoTex_Color=99999999999\nFontText_FontSize=9999\n"
                          "ColorFondoLib_Color=-5\nTabIndex=2\n")
            << VerseRef{1, 1, 1} << 2 << 24 << 3 << fondo << u"Office2007"_qs;
        QTest::newRow("valores válidos")
            << QByteArray("[Principal]\nColorFondoTex_Color=255\nFontText_FontSize=5\nSizeIcons=1\n"
                          "Temas_Theme=Eos\nVoz=999\n")
            << VerseRef{1, 1, 1} << 0 << 16 << 5 << quint32(255) << u"Eos"_qs;
        QTest::newRow("pestaña, iconos y tema imposibles")
            << QByteArray("[Principal]\nTabIndex=7\nSizeIcons=5\nTemas_Theme=Inventado\nVoz=x\n")
            << VerseRef{1, 1, 1} << 0 << 24 << 3 << fondo << u"Office2007"_qs;
        QTest::newRow("sin grupo") << QByteArray("LibroCB_Text=Juan\nTabIndex=1\n") << VerseRef{1, 1, 1} << 0 << 24
                                   << 3 << fondo << u"Office2007"_qs;
        QTest::newRow("no es INI") << QByteArray("\x00\x01\xFF{]]]\n=\n[[[", 14) << VerseRef{1, 1, 1} << 0 << 24 << 3
                                   << fondo << u"Office2007"_qs;
    }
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
        auto f = Abre();
        QCOMPARE(f->CitaActual, cita);
        QCOMPARE(f->TextosTC->currentIndex(), pestana);
        QCOMPARE(f->BarraHerramientas->iconSize(), QSize(iconos, iconos));
        QCOMPARE(f->Lectura->Estilos.FontText.Size, tamanoTexto);
        QCOMPARE(f->Lectura->Estilos.ColorFondoTex, fondoTexto);
        QCOMPARE(f->Lectura->Estilos.ColorFondoLib, EstilosTexto().ColorFondoLib);
        QCOMPARE(f->Temas->Tema(), tema);
        QVERIFY(!f->Visor->TextoDocumento().isEmpty());
        QVERIFY(!f->Restaurando);
        QVERIFY(!f->PanelEstado[2]->text().isEmpty());
        QCOMPARE(f->PanelEstado[2]->text(), f->SpVoz->Voice().GetDescription());
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        // Lo que se guarda después es un INI sano.
        f->close();
        QVERIFY(Lee(m_ini).contains(u"[Principal]"_qs));
        QVERIFY(Lee(m_ini).contains(u"FontText_FontSize=%1"_qs.arg(tamanoTexto)));
    }

    void paneles_guardados()
    {
        QVERIFY(EscribeAjustesAMano(m_ini, "[Principal]\nApuntesDP_Visible=True\nArbolPanel_Visible=True\nVerArbol_Checked=True\n"
                "BusquedaPanel_Visible=False\nVerBusqueda_Checked=False\n"));
        auto f = Abre();
        QVERIFY(f->ApuntesDP->isVisible());
        QVERIFY(f->ArbolPanel->isVisible());
        QVERIFY(!f->BusquedaPanel->isVisible());
        QVERIFY(!Accion(*f, "VerBusqueda")->isChecked());
        QVERIFY(Accion(*f, "ArchivoGuardar")->isEnabled());
        QVERIFY(Accion(*f, "ArchivoGuardarComo")->isEnabled());
        QCOMPARE(int(f->PanelesVisibles),
                 MarcaExplorador | MarcaArbol | MarcaBiblia | MarcaUtilidades | MarcaApuntes);

        // "Toda la ventana" también quita los apuntes, y los devuelve.
        Accion(*f, "HerramientasVentana")->trigger();
        QVERIFY(f->ApuntesDP->isHidden());
        QVERIFY(!Accion(*f, "ArchivoGuardar")->isEnabled());
        Accion(*f, "HerramientasVentana")->trigger();
        QVERIFY(f->ApuntesDP->isVisible());
        QVERIFY(Accion(*f, "ArchivoGuardar")->isEnabled());
        QVERIFY(!f->BusquedaPanel->isVisible());
    }

    void ancho_de_panel_guardado()
    {
        {
            auto f = Abre();
            f->resizeDocks({f->BusquedaPanel}, {320}, Qt::Horizontal);
            QTRY_COMPARE(f->BusquedaPanel->width(), 320);
            f->close();
        }
        QVERIFY(Lee(m_ini).contains(u"BusquedaPanel_Width=320"_qs));
        auto g = Abre();
        QTRY_COMPARE(g->BusquedaPanel->width(), 320);
    }

    void toda_la_ventana_con_un_panel_cerrado()
    {
        auto f = Abre();
        // Ocultar desde el código no es cerrar: la acción sigue marcada.
        f->BusquedaPanel->hide();
        QVERIFY(Accion(*f, "VerBusqueda")->isChecked());
        f->BusquedaPanel->show();

        auto *cerrar = f->BusquedaPanel->findChild<QAbstractButton *>(u"qt_dockwidget_closebutton"_qs);
        QVERIFY(cerrar);
        cerrar->click();
        QVERIFY(f->BusquedaPanel->isHidden());
        QVERIFY(!Accion(*f, "VerBusqueda")->isChecked());
        QCOMPARE(int(f->PanelesVisibles), MarcaExplorador | MarcaBiblia | MarcaUtilidades);

        QAction *toda = Accion(*f, "HerramientasVentana");
        toda->trigger();
        QVERIFY(toda->isChecked());
        for (QDockWidget *d : {f->ExploradorPanel, f->BibliaPanel, f->UtilidadesPanel, f->BusquedaPanel})
            QVERIFY2(d->isHidden(), qPrintable(d->objectName()));
        toda->trigger();
        for (QDockWidget *d : {f->ExploradorPanel, f->BibliaPanel, f->UtilidadesPanel})
            QVERIFY2(d->isVisible(), qPrintable(d->objectName()));
        QVERIFY(f->BusquedaPanel->isHidden());
        QVERIFY(!Accion(*f, "VerBusqueda")->isChecked());
        QVERIFY(f->ArbolPanel->isHidden());
    }

    void cerrar_en_toda_la_ventana_guarda_los_paneles_encendidos()
    {
        {
            auto f = Abre();
            Accion(*f, "HerramientasVentana")->trigger();
            f->close();
        }
        const QString ini = Lee(m_ini);
        QVERIFY(ini.contains(u"ExploradorPanel_Visible=True"_qs));
        QVERIFY(ini.contains(u"BusquedaPanel_Visible=True"_qs));
    }

    void barra_de_herramientas()
    {
        auto f = Abre();
        QToolButton *cerrar = f->Vista->CerrarBarra();
        QCOMPARE(cerrar->parentWidget(), f->BarraHerramientas);
        cerrar->click();
        QVERIFY(f->BarraHerramientas->isHidden());
        QVERIFY(!Accion(*f, "VerBarra")->isChecked());
        Accion(*f, "VerBarra")->trigger();
        QVERIFY(f->BarraHerramientas->isVisible());
        QVERIFY(Accion(*f, "VerBarra")->isChecked());
        Accion(*f, "VerBarra")->trigger();
        QVERIFY(f->BarraHerramientas->isHidden());
    }

    void pantalla_completa()
    {
        auto f = Abre();
        const QRect normal(50, 40, 1000, 700);
        f->setGeometry(normal);
        QTRY_COMPARE(f->geometry(), normal);
        QAction *completa = Accion(*f, "HerramientasFullScreen");

        QTest::keyClick(f->Visor, Qt::Key_Escape);
        QVERIFY(!completa->isChecked());
        QVERIFY(!(f->windowState() & Qt::WindowFullScreen));

        QTest::keyClick(f->Visor, Qt::Key_F11);
        QVERIFY(completa->isChecked());
        QTRY_VERIFY(f->windowState() & Qt::WindowFullScreen);
        QVERIFY(f->menuBar()->isHidden());
        QVERIFY(f->BarraHerramientas->isHidden());
        QVERIFY(f->BarraEstado->isHidden());
        QVERIFY(f->IndicacionesPanel->isVisible());
        QTest::keyClick(f->Visor, Qt::Key_F11);
        QVERIFY(completa->isChecked());
        QCOMPARE(f->Vista->Guardada().Geometria, normal);

        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QTest::keyClick(f->Visor, Qt::Key_Escape);
            QVERIFY(!completa->isChecked());
            QTRY_VERIFY(!(f->windowState() & Qt::WindowFullScreen));
            // Exactamente donde estaba, sin crecer por la barra de título.
            QTRY_COMPARE(f->geometry(), normal);
            QVERIFY(f->menuBar()->isVisible());
            QVERIFY(f->BarraHerramientas->isVisible());
            QVERIFY(f->BarraEstado->isVisible());
            completa->trigger();
            QTRY_VERIFY(f->windowState() & Qt::WindowFullScreen);
        }

        // Cerrar en pantalla completa guarda la ventana normal y sale de ella.
        f->close();
        QVERIFY(!(f->windowState() & Qt::WindowFullScreen));
        QVERIFY(!completa->isChecked());
        const QString ini = Lee(m_ini);
        QVERIFY(ini.contains(u"NormPos=\"50,40,1050,740\""_qs));
        QVERIFY(ini.contains(u"ShowCmd=1"_qs));
    }

    void barra_oculta_sigue_oculta_al_salir_de_pantalla_completa()
    {
        auto f = Abre();
        Accion(*f, "VerBarra")->trigger();
        QTest::keyClick(f->Visor, Qt::Key_F11);
        QTest::keyClick(f->Visor, Qt::Key_Escape);
        QVERIFY(f->menuBar()->isVisible());
        QVERIFY(f->BarraHerramientas->isHidden());
    }

    void zoom_sin_limites()
    {
        auto f = Abre();
        EstilosTexto &e = f->Lectura->Estilos;
        for (int i = 0; i < 5; ++i)
            Accion(*f, "HerramientasZoomMas")->trigger();
        QCOMPARE(e.FontText.Size, 8);
        QCOMPARE(e.FontVer.Size, 8);
        QCOMPARE(e.FontNum.Size, 7);
        QVERIFY(f->Visor->TextoDocumento().contains(u"size=\"8\""_qs));
        for (int i = 0; i < 10; ++i)
            Accion(*f, "HerramientasZoomMenos")->trigger();
        QCOMPARE(e.FontText.Size, -2);
        QCOMPARE(e.FontVer.Size, -2);
        QCOMPARE(e.FontNum.Size, -3);
        QVERIFY(f->Visor->TextoDocumento().contains(u"size=\"-3\""_qs));
        f->close();
        QVERIFY(Lee(m_ini).contains(u"FontNum_FontSize=-3"_qs));
    }

    void atajos_de_foco()
    {
        auto f = Abre();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        struct Caso
        {
            QKeyCombination tecla;
            QWidget *control;
        };
        const QList<Caso> casos = {{Qt::CTRL | Qt::Key_K, f->CitaEdit},  {Qt::CTRL | Qt::Key_L, f->LibroCB},
                                   {Qt::CTRL | Qt::Key_T, f->Visor},     {Qt::CTRL | Qt::Key_H, f->LibrosLB},
                                   {Qt::CTRL | Qt::Key_J, f->SeparadoresLB}, {Qt::CTRL | Qt::Key_F, f->TextoCB},
                                   {Qt::ALT | Qt::Key_X, f->TextoCB}};
        for (const Caso &c : casos) {
            f->Visor->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.tecla.key(), c.tecla.keyboardModifiers());
            QTRY_VERIFY2(c.control->hasFocus() || c.control->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(c.control->objectName()));
        }
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        // Con el panel de búsqueda apagado, su cuadro no puede tomar el foco.
        Accion(*f, "VerBusqueda")->trigger();
        QVERIFY(f->BusquedaPanel->isHidden());
        f->CitaEdit->setFocus();
        QTest::keyClick(f->CitaEdit, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{VistaPrincipal::MensajeFoco});
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Error);
        QVERIFY(f->CitaEdit->hasFocus());
    }
};

QTEST_MAIN(TestAjustesPrincipal)
#include "TestAjustesPrincipal.moc"
