/*
 * Checks VentanaAyuda, a non-modal help window that shows one topic, chosen by number, in a
 * VisorHtml named "TextoAyuda" and keeps an index list named "IndiceAyuda" in step with it. Tests
 * switch topics through MuestraTema, the index and a link click, and check how TemaDe finds the
 * topic of a widget.
 */
#include "VentanaAyuda.h"
#include "VisorHtml.h"

#include <QListWidget>
#include <QTest>

class TestVentanaAyuda : public QObject
{
    Q_OBJECT

private:
    // Looks the text viewer up by object name; findChild gives null if it is absent.
    static VisorHtml *Texto(VentanaAyuda &ayuda) { return ayuda.findChild<VisorHtml *>(QStringLiteral("TextoAyuda")); }

private Q_SLOTS:
    void EmpiezaEnElTemaPrincipal()
    {
        VentanaAyuda ayuda;
        QVERIFY(ayuda.isWindow());
        QVERIFY(!ayuda.isModal());
        // 9999 is the main-window topic, shown on opening.
        QCOMPARE(ayuda.TemaActual(), 9999);
        QVERIFY(Texto(ayuda)->toPlainText().contains(QStringLiteral("F4 / F9")));
    }

    // Cada número de tema de la ventana y de sus paneles tiene su texto.
    void RespondeATemas_data()
    {
        QTest::addColumn<int>("tema");
        QTest::addColumn<QString>("frase");
        QTest::newRow("ventana principal") << 9999 << QStringLiteral("Moverse por el texto");
        QTest::newRow("cita") << 6 << QStringLiteral("mt 6.33");
        QTest::newRow("árbol") << 5 << QStringLiteral("Explorador");
        QTest::newRow("buscar") << 8 << QStringLiteral("Sólo palabras completas");
        QTest::newRow("apuntes") << 7 << QStringLiteral("RTF");
        QTest::newRow("opciones") << 10 << QStringLiteral("Tema de la interfaz");
        QTest::newRow("impresión") << 11 << QStringLiteral("Vista preliminar");
        QTest::newRow("cita del día") << 12 << QStringLiteral("Siguiente");
    }
    void RespondeATemas()
    {
        QFETCH(int, tema);
        QFETCH(QString, frase);
        VentanaAyuda ayuda;
        // Shows some other topic first, so the check proves that MuestraTema switched.
        ayuda.MuestraTema(tema == 9999 ? 8 : 9999);
        QVERIFY(ayuda.MuestraTema(tema));
        QCOMPARE(ayuda.TemaActual(), tema);
        QVERIFY(Texto(ayuda)->toPlainText().contains(frase));
        auto *indice = ayuda.findChild<QListWidget *>(QStringLiteral("IndiceAyuda"));
        // The selected index row holds the topic number in Qt::UserRole.
        QCOMPARE(indice->currentItem()->data(Qt::UserRole).toInt(), tema);
        QVERIFY(VentanaAyuda::Temas().contains(tema));
    }

    void TemaDesconocido()
    {
        VentanaAyuda ayuda;
        ayuda.MuestraTema(8);
        // An unknown number returns false, keeps the previous topic number and puts a notice in
        // the text.
        QVERIFY(!ayuda.MuestraTema(4242));
        QCOMPARE(ayuda.TemaActual(), 8);
        QVERIFY(Texto(ayuda)->toPlainText().contains(QStringLiteral("No hay ayuda para el tema 4242")));
    }

    void ElIndiceYLosEnlacesLlevanATemas()
    {
        VentanaAyuda ayuda;
        ayuda.resize(800, 600);
        ayuda.show();
        // Waits until the window is on screen so cursor rectangles match real pixel positions.
        QVERIFY(QTest::qWaitForWindowExposed(&ayuda));

        auto *indice = ayuda.findChild<QListWidget *>(QStringLiteral("IndiceAyuda"));
        // Selecting the "Apuntes" row is enough to switch the topic to 7.
        for (int i = 0; i < indice->count(); ++i)
            if (indice->item(i)->text() == QStringLiteral("Apuntes"))
                indice->setCurrentRow(i);
        QCOMPARE(ayuda.TemaActual(), 7);

        // Un clic en el enlace "Buscar" de la página principal abre ese tema.
        ayuda.MuestraTema(9999);
        VisorHtml *texto = Texto(ayuda);
        QVERIFY(texto->MuestraPrimeraAparicion(QStringLiteral("explorador, Buscar")));
        QTextCursor cursor = texto->textCursor();
        // Steps three characters left from where the search leaves the cursor, so the click point
        // falls on the link text.
        cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 3);
        const QPoint punto = texto->cursorRect(cursor).center();
        QTest::mouseClick(texto->viewport(), Qt::LeftButton, {}, punto);
        QCOMPARE(ayuda.TemaActual(), 8);
    }

    void TemaDelControl()
    {
        // TemaDe climbs from the widget through its parents to the nearest "TemaAyuda" property; a
        // widget without one anywhere, or a null pointer, gives 9999.
        QWidget ventana;
        ventana.setProperty("TemaAyuda", 9999);
        QWidget panel(&ventana);
        panel.setProperty("TemaAyuda", 6);
        QWidget campo(&panel);
        QWidget suelto;
        QCOMPARE(VentanaAyuda::TemaDe(&campo), 6);
        QCOMPARE(VentanaAyuda::TemaDe(&ventana), 9999);
        QCOMPARE(VentanaAyuda::TemaDe(&suelto), 9999);
        QCOMPARE(VentanaAyuda::TemaDe(nullptr), 9999);
    }
};

QTEST_MAIN(TestVentanaAyuda)
#include "TestVentanaAyuda.moc"
