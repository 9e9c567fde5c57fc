/*
 * Checks that the real message boxes show their text verbatim rather than as rich text.
 * initTestCase writes a magenta image into a temporary directory. Each row puts that image's path
 * into an HTML template and opens an information, error or question box through DialogosQt.
 * MiraCaja captures the box, and the row passes when the shown text equals the input and the
 * captured picture has no magenta.
 */
#include "Dialogos.h"
#include "LoQueSeVe.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Las cajas de mensaje de verdad muestran el texto tal cual: los mensajes llevan nombres de archivos y textos de
// los catálogos, y un "<img src=...>" en ellos no ha de cargar nada.
class TestDialogos : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole test case so the image stays on disk for every row.
    QTemporaryDir m_tmp;
    QString m_imagen;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_imagen = m_tmp.filePath(u"magenta.png"_qs);
        QVERIFY(GuardaImagenMagenta(m_imagen));
    }

    void mensajes_tal_cual_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("plantilla"); // %1: la ruta de una imagen magenta
        const QStringList plantillas{
            u"<b>RV</b><img src=\"%1\">"_qs,
            u"No se pudo abrir el archivo <img src=\"file://%1\">.rtf"_qs,
            u"<table><tr><td><img src=%1 width=200 height=200></td></tr></table>"_qs,
            u"<qt><h1>Versión</h1><img src='%1'></qt>"_qs,
        };
        // Three kinds times four templates gives twelve rows, named like "error 2".
        const std::pair<const char *, DialogosPrueba::Tipo> tipos[] = {
            {"información", DialogosPrueba::Tipo::Informacion},
            {"error", DialogosPrueba::Tipo::Error},
            {"pregunta", DialogosPrueba::Tipo::Pregunta}};
        for (const auto &[nombre, tipo] : tipos) {
            for (int i = 0; i < plantillas.size(); ++i)
                QTest::addRow("%s %d", nombre, i + 1) << int(tipo) << plantillas[i];
        }
    }
    void mensajes_tal_cual()
    {
        QFETCH(int, tipo);
        QFETCH(QString, plantilla);
        // %1 in the template becomes the image path.
        const QString texto = plantilla.arg(m_imagen);
        DialogosQt reales;
        const CajaVista vista = MiraCaja([&] {
            switch (DialogosPrueba::Tipo(tipo)) {
            case DialogosPrueba::Tipo::Informacion:
                reales.Informacion(nullptr, texto);
                break;
            case DialogosPrueba::Tipo::Error:
                reales.Error(nullptr, texto);
                break;
            default:
                reales.Pregunta(nullptr, texto, QMessageBox::Yes | QMessageBox::No);
                break;
            }
        });
        // A null capture would trivially lack magenta, so it is rejected first.
        QVERIFY(!vista.imagen.isNull());
        QCOMPARE(vista.texto, texto);
        QVERIFY2(!TieneColor(vista.imagen, Magenta), "la imagen del texto se cargó");
    }
};

// QTEST_MAIN provides a QApplication, which the boxes need.
QTEST_MAIN(TestDialogos)
#include "TestDialogos.moc"
