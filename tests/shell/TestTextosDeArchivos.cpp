#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "LoQueSeVe.h"
#include "MotorVoz.h"
#include "SalidaMemoria.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace {

// La indicación que aparece con el ratón sobre la pestaña.
QLabel *IndicacionDePestana(QTabBar *pestanas, int indice)
{
    return MuestraIndicacion(pestanas, pestanas->tabRect(indice).center());
}

QList<VersoFixtura> Versos(const QString &marca)
{
    return {{1, 1, 1, marca + u" En el principio"_qs}, {43, 3, 16, marca + u" Porque de tal manera"_qs}};
}

} // namespace

// Los textos que vienen de archivos (nombre, abreviatura, descripción e información de una versión en el catálogo,
// el tema en el archivo de ajustes) se ven en la ventana tal como están escritos, aunque parezcan HTML: ni negritas
// ni imágenes cargadas de un archivo.
class TestTextosDeArchivos : public QObject
{
    Q_OBJECT

private:
    // Corto: el motor guarda los nombres en pocos bytes. La imagen, relativa a la carpeta actual.
    static inline const QString NombreVoz = u"<b>V</b><img src=m.png>"_qs;
    QTemporaryDir m_tmp;
    QString m_imagen;
    DialogosPrueba *m_dialogos = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_imagen = m_tmp.filePath(u"magenta.png"_qs);
        QVERIFY(GuardaImagenMagenta(m_imagen));
        QVERIFY(GuardaImagenMagenta(m_tmp.filePath(u"m.png"_qs)));

        // Los datos del motor de voz de siempre, con una voz más cuyo nombre parece HTML. El motor lee la carpeta
        // de la variable al arrancar, antes de la primera ventana.
        const QDir datos(QStringLiteral(ORVELA_DATOS_ESPEAK));
        QVERIFY2(datos.exists(), ORVELA_DATOS_ESPEAK);
        const QString capa = m_tmp.filePath(u"espeak/espeak-ng-data"_qs);
        QVERIFY(QDir().mkpath(capa + u"/lang"_qs));
        const auto filtro = QDir::AllEntries | QDir::NoDotAndDotDot;
        for (const QFileInfo &e : datos.entryInfoList(filtro)) {
            if (e.fileName() != u"lang")
                QVERIFY(QFile::link(e.filePath(), capa + u'/' + e.fileName()));
        }
        for (const QFileInfo &e : QDir(datos.filePath(u"lang"_qs)).entryInfoList(filtro))
            QVERIFY(QFile::link(e.filePath(), capa + u"/lang/"_qs + e.fileName()));
        QFile voz(capa + u"/lang/zz"_qs);
        QVERIFY(voz.open(QIODevice::WriteOnly));
        voz.write("name " + NombreVoz.toUtf8() + "\nlanguage zz\n");
        voz.close();
        qputenv("ESPEAK_DATA_PATH", QFile::encodeName(m_tmp.filePath(u"espeak"_qs)));
    }
    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void tal_como_estan_escritos_data()
    {
        QTest::addColumn<QString>("plantilla"); // %1: la ruta de una imagen magenta
        QTest::newRow("negrita e imagen") << u"<b>RV</b><img src=\"%1\">"_qs;
        QTest::newRow("imagen file://") << u"<img src=\"file://%1\"> Reina-Valera"_qs;
        QTest::newRow("imagen en una tabla") << u"<table><tr><td><img src=%1 width=200 height=200></td></tr></table>"_qs;
        QTest::newRow("documento qt") << u"<qt><h1>RV</h1><img src='%1'></qt>"_qs;
    }
    void tal_como_estan_escritos()
    {
        QFETCH(QString, plantilla);
        const QString texto = plantilla.arg(m_imagen);
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        const QString programa = m_tmp.filePath(QString::fromUtf8(QTest::currentDataTag()));
        FixturaTextos f(programa + u"/Textos"_qs);
        f.Version(u"A.bbl"_qs, Versos(u"A"_qs));
        f.Version(u"B.bbl"_qs, Versos(u"B"_qs));
        FilaCatalogo hostil(u"A.bbl"_qs, 1, texto, texto, texto);
        hostil.copyright = texto;
        hostil.informacion = texto;
        f.Catalogo({hostil, {u"B.bbl"_qs, 1, u"B"_qs, u"Versión B"_qs}});
        QVERIFY(FixturaTextos::Citas(programa, "Gn 1.1\r\n"));
        QSettings(AlmacenAjustes::RutaClave(AjustesPrincipal::Clave), QSettings::IniFormat)
            .setValue(u"Principal/Tema"_qs, texto);

        VentanaPrueba v(programa, true, new MotorVoz(std::make_unique<SalidaMemoria>()));
        // La barra de estado: la versión y el tema.
        QCOMPARE(LoQueSeLee(v.Control<QLabel>(u"PanelEstado1"_qs)), texto);
        QCOMPARE(LoQueSeLee(v.Control<QLabel>(u"PanelEstado3"_qs)), texto);
        QVERIFY2(!TieneColor(v.Control<QStatusBar>(u"BarraEstado"_qs)->grab().toImage(), Magenta), "imagen en la barra de estado");
        QCOMPARE(v.Control<QDockWidget>(u"BibliaPanel"_qs)->windowTitle(), texto);

        // La pestaña y su indicación.
        auto *pestanas = v.Control<QTabBar>(u"TextosTC"_qs);
        QCOMPARE(pestanas->tabText(0), u' ' + texto + u' ');
        QLabel *indicacion = IndicacionDePestana(pestanas, 0);
        QVERIFY(indicacion);
        QCOMPARE(LoQueSeLee(indicacion), texto);
        QVERIFY2(!TieneColor(indicacion->grab().toImage(), Magenta), "imagen en la indicación de la pestaña");
        QToolTip::hideText();

        // "Propiedades del texto" en una caja de verdad.
        Dialogos::Usa(std::make_unique<DialogosQt>());
        const CajaVista caja = MiraCaja([&] { v.Dispara(u"VerPropiedades"_qs); });
        m_dialogos = InstalaDialogosPrueba();
        QVERIFY(!caja.imagen.isNull());
        QCOMPARE(caja.texto, QStringList(5, texto).join(u'\n'));
        QVERIFY2(!TieneColor(caja.imagen, Magenta), "imagen en las propiedades del texto");

        // La página de comparación nombra la versión tal cual.
        pestanas->setCurrentIndex(pestanas->count() - 1);
        QVERIFY2(v.Control<VisorHtml>(u"Visor"_qs)->document()->toPlainText().contains(texto),
                 qPrintable(v.Control<VisorHtml>(u"Visor"_qs)->document()->toPlainText()));
    }

    // El nombre de una voz sale de los datos del motor: la barra de estado lo muestra tal cual.
    void nombre_de_voz()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        const QString programa = m_tmp.filePath(u"voz"_qs);
        QVERIFY(FixturaTextos::ProgramaDeUnaVersion(programa, Versos(u"A"_qs)));
        int indice = -1;
        {
            MotorVoz motor(std::make_unique<SalidaMemoria>());
            const ListaVoces voces = motor.GetVoices();
            for (int i = 0; i < voces.Count() && indice < 0; ++i) {
                if (voces.Item(i).GetDescription() == NombreVoz)
                    indice = i;
            }
        }
        QVERIFY2(indice >= 0, "el motor no lista la voz de prueba");
        QSettings(AlmacenAjustes::RutaClave(AjustesPrincipal::Clave), QSettings::IniFormat)
            .setValue(u"Principal/Voz"_qs, indice);

        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_tmp.path()));
        {
            VentanaPrueba v(programa, true, new MotorVoz(std::make_unique<SalidaMemoria>()));
            QCOMPARE(LoQueSeLee(v.Control<QLabel>(u"PanelEstado2"_qs)), NombreVoz);
            QVERIFY2(!TieneColor(v.Control<QStatusBar>(u"BarraEstado"_qs)->grab().toImage(), Magenta),
                     "imagen en la barra de estado");
        }
        QDir::setCurrent(antes);
    }
};

QTEST_MAIN(TestTextosDeArchivos)
#include "TestTextosDeArchivos.moc"
