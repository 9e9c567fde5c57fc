/*
 * Checks the Temas object, which applies a named colour theme to the whole application through its
 * palette, its style sheet, the TemaCambiado signal and the "Theme" property. A Ventana gives each
 * test a main window whose central panel, named "TextoPanel", starts in a known classic colour.
 * Tests read pixels actually painted to see what a theme changed. The desktop palette is stored
 * once in initTestCase, before any Temas exists, because creating Temas already replaces the
 * application palette.
 */
#include "ColoresSistema.h"
#include "Contraste.h"
#include "Temas.h"
#include "VisorHtml.h"

#include <QApplication>
#include <QFrame>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace {

// Ventana mínima con el panel central que el tema "Eos" pinta de gris.
struct Ventana {
    // ventana takes ownership of panel through setCentralWidget and deletes it when destroyed.
    QMainWindow ventana;
    QFrame *panel = new QFrame;
    // Starting colour of the panel; tests compare against it to see whether a theme repainted it.
    const QColor inicial = ColoresSistema::ColorClasico(ColoresSistema::COLOR_GRADIENTINACTIVECAPTION);

    Ventana()
    {
        panel->setObjectName(QStringLiteral("TextoPanel"));
        QPalette paleta = panel->palette();
        paleta.setColor(QPalette::Window, inicial);
        panel->setPalette(paleta);
        // Without auto fill the palette's Window colour would not be painted behind the frame.
        panel->setAutoFillBackground(true);
        ventana.setCentralWidget(panel);
    }
    // El color que se ve: lo pintado en una esquina del panel.
    QColor ColorPanel() const { return QColor(panel->grab().toImage().pixel(2, 2)); }
};

// Theme names in the exact order Temas::Nombres must return them; Eos is the one that paints the
// panel.
const QStringList Diez = {QStringLiteral("Default"), QStringLiteral("Office2003"), QStringLiteral("Office2007"),
                          QStringLiteral("OfficeK"), QStringLiteral("Aluminum"), QStringLiteral("Nexos3"),
                          QStringLiteral("SentimoX"), QStringLiteral("Stripes"), QStringLiteral("Athen"),
                          QStringLiteral("Eos")};

} // namespace

class TestTemas : public QObject
{
    Q_OBJECT

private:
    // La paleta del escritorio, antes de ningún tema.
    QPalette m_escritorio;

private Q_SLOTS:
    // Runs once, before any Temas is built.
    void initTestCase() { m_escritorio = QApplication::palette(); }

    void ArrancaConOffice2007()
    {
        Ventana v;
        Temas temas(&v.ventana);
        QCOMPARE(temas.objectName(), QStringLiteral("Temas"));
        // A new Temas starts on Office2007 and applies it right away.
        QCOMPARE(temas.Tema(), QStringLiteral("Office2007"));
        QCOMPARE(QApplication::palette(), Temas::PaletaDe(QStringLiteral("Office2007")));
        QCOMPARE(Temas::Nombres(), Diez);
    }

    // Cada tema se aplica a toda la aplicación y se distingue de los demás.
    void CadaTemaEsDistinto()
    {
        Ventana v;
        Temas temas(&v.ventana);
        QSet<QString> firmas;
        QSet<QString> hojas;
        for (const QString &nombre : Diez) {
            // A fresh spy per theme so each PonTema is counted alone; each must emit exactly one
            // TemaCambiado carrying its name.
            QSignalSpy cambios(&temas, &Temas::TemaCambiado);
            temas.PonTema(nombre);
            QCOMPARE(cambios.size(), 1);
            QCOMPARE(cambios.first().first().toString(), nombre);
            QCOMPARE(temas.Tema(), nombre);
            const QPalette paleta = QApplication::palette();
            QCOMPARE(paleta, Temas::PaletaDe(nombre));
            // The main window follows the application palette.
            QCOMPARE(v.ventana.palette().color(QPalette::Window), paleta.color(QPalette::Window));
            QCOMPARE(qApp->styleSheet(), Temas::HojaDeEstiloDe(nombre));
            firmas.insert(paleta.color(QPalette::Window).name() + paleta.color(QPalette::Highlight).name()
                          + paleta.color(QPalette::ToolTipBase).name());
            hojas.insert(qApp->styleSheet());
        }
        // As many distinct colour signatures and style sheets as themes, so no two themes share
        // either.
        QCOMPARE(firmas.size(), Diez.size());
        QCOMPARE(hojas.size(), Diez.size());
    }

    // Texto legible en cada tema.
    void ContrasteSuficiente_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const QString &nombre : Diez)
            QTest::newRow(qPrintable(nombre)) << nombre;
    }
    void ContrasteSuficiente()
    {
        QFETCH(QString, nombre);
        const QPalette p = Temas::PaletaDe(nombre);
        // Text on base, window and tooltip needs a ratio of at least 7 by Contraste, buttons 4.5
        // and highlighted text 3.
        QVERIFY(Contraste(p.color(QPalette::Text), p.color(QPalette::Base)) >= 7.0);
        QVERIFY(Contraste(p.color(QPalette::WindowText), p.color(QPalette::Window)) >= 7.0);
        QVERIFY(Contraste(p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)) >= 7.0);
        QVERIFY(Contraste(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)) >= 3.0);
        QVERIFY(Contraste(p.color(QPalette::ButtonText), p.color(QPalette::Button)) >= 4.5);
        // El texto deshabilitado se distingue del normal.
        QVERIFY(p.color(QPalette::Disabled, QPalette::WindowText) != p.color(QPalette::Active, QPalette::WindowText));
    }

    // Names are matched exactly: lower case, a prefix and an empty string all count as unknown.
    void NombreDesconocidoNoCambiaNada_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("inventado") << QStringLiteral("Nocturno");
        QTest::newRow("minúsculas") << QStringLiteral("eos");
        QTest::newRow("a medio escribir") << QStringLiteral("Office200");
        QTest::newRow("vacío") << QString();
    }
    void NombreDesconocidoNoCambiaNada()
    {
        QFETCH(QString, nombre);
        Ventana v;
        Temas temas(&v.ventana);
        temas.PonTema(QStringLiteral("SentimoX"));
        const QPalette antes = QApplication::palette();
        const QString hoja = qApp->styleSheet();
        QSignalSpy cambios(&temas, &Temas::TemaCambiado);

        temas.PonTema(nombre);
        QCOMPARE(temas.Tema(), QStringLiteral("SentimoX"));
        QCOMPARE(QApplication::palette(), antes);
        QCOMPARE(qApp->styleSheet(), hoja);
        QCOMPARE(cambios.size(), 0);
        // The panel keeps its starting colour.
        QCOMPARE(v.ColorPanel(), v.inicial);
        QVERIFY(!Temas::Existe(nombre));
    }

    // Tras "Eos", el panel del texto queda con el gris de sistema (el del escritorio) aunque cambie el tema.
    void EosDejaGrisElPanel()
    {
        Ventana v;
        Temas temas(&v.ventana);
        temas.PonTema(QStringLiteral("Athen"));
        QCOMPARE(v.ColorPanel(), v.inicial);

        temas.PonTema(QStringLiteral("Eos"));
        // The grey comes from the current system colour and must equal the desktop's disabled
        // window text, not the theme's.
        const QColor gris(ColoresSistema::ColorActual(ColoresSistema::COLOR_GRAYTEXT).rgb());
        QCOMPARE(gris.rgb(), m_escritorio.color(QPalette::Disabled, QPalette::WindowText).rgb());
        QCOMPARE(v.ColorPanel(), gris);

        // Later themes do not repaint the panel back.
        for (const QString &nombre : {QStringLiteral("Default"), QStringLiteral("Office2007"), QStringLiteral("Stripes")}) {
            temas.PonTema(nombre);
            QCOMPARE(v.ColorPanel(), gris);
        }
    }

    // El fondo pintado del visor, un color simple o uno de sistema, sobrevive a los cambios de tema: el de
    // sistema es el del escritorio, no el del tema.
    void FondoDelVisorTrasCambiarDeTema()
    {
        Ventana v;
        Temas temas(&v.ventana);
        // Both viewers are children of the panel; the window is shown so their viewports are
        // really painted.
        auto *activo = new VisorHtml(VisorHtml::Tipo::Activo, v.panel);
        auto *secundario = new VisorHtml(VisorHtml::Tipo::Secundario, v.panel);
        v.ventana.show();
        temas.PonTema(QStringLiteral("Athen"));
        // 0x00CCEEFF has red in the low byte and paints as FF, EE, CC.
        activo->PonFondoPredeterminado(0x00CCEEFFu);
        secundario->PonFondoPredeterminado(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_INFOBK));
        // Samples the pixel four in from the bottom-right corner of the viewport.
        const auto pintado = [](const VisorHtml *visor) {
            const QImage imagen = visor->viewport()->grab().toImage();
            return imagen.pixelColor(imagen.width() - 4, imagen.height() - 4);
        };
        const QColor ayuda = m_escritorio.color(QPalette::ToolTipBase);
        // Eos's tooltip colour differs from the desktop one, so the check below can tell them
        // apart.
        QVERIFY(Temas::PaletaDe(QStringLiteral("Eos")).color(QPalette::ToolTipBase) != ayuda);
        for (const QString &nombre : {QStringLiteral("Eos"), QStringLiteral("Stripes"), QStringLiteral("Default")}) {
            temas.PonTema(nombre);
            QCOMPARE(pintado(activo), QColor(0xFF, 0xEE, 0xCC));
            QCOMPARE(pintado(secundario), ayuda);
        }
    }

    // Los ajustes leen y escriben el tema por la propiedad "Theme".
    void PropiedadTheme()
    {
        Ventana v;
        Temas temas(&v.ventana);
        // setProperty returns true only for a declared Q_PROPERTY, so "Theme" is a real property
        // of Temas and not a dynamic one.
        QVERIFY(temas.setProperty("Theme", QStringLiteral("Nexos3")));
        QCOMPARE(temas.Tema(), QStringLiteral("Nexos3"));
        QCOMPARE(QApplication::palette(), Temas::PaletaDe(QStringLiteral("Nexos3")));
        QCOMPARE(temas.property("Theme").toString(), QStringLiteral("Nexos3"));
    }
};

QTEST_MAIN(TestTemas)
#include "TestTemas.moc"
