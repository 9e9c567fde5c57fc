/*
 * Tests how a window's settings store restores and saves a window's placement and field values
 * through a settings file kept in a temporary folder. Each test either writes that file by hand
 * and checks what a new `Ventana` shows, or drives a `Ventana` and reads back the text its store
 * wrote. `Ventana` registers one text property, one plain value and a restore callback on its
 * `AlmacenVentana`, and logs the order of restore and show events. `init` points the store at a
 * fresh folder and removes the file, so each test starts from design values unless it writes its
 * own file.
 */
#include "AjustesLimpios.h"
#include "AlmacenVentana.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same key goes to the window's store and to `RutaClave` in `init`, so the tests read and
// write the exact file the store uses.
const QString Clave = QStringLiteral("Software\\Brovan\\Orvela 3");

// Una ventana que anota qué texto veía su propio manejador de mostrar.
class Ventana : public QWidget
{
public:
    Ventana()
    {
        campo = new QLineEdit(QStringLiteral("Genesis"), this);
        // Property, saved value and callback are all registered in the constructor, before any
        // show, so they are in place when the store restores on first show.
        almacen = new AlmacenVentana(this, QStringLiteral("GuardaForma"), Clave, QStringLiteral("Principal"), true);
        // The property name holds a dot, but the file lines the tests write and read use
        // `LibroCB_Text`.
        almacen->Almacen().PropiedadTexto(
            QStringLiteral("LibroCB.Text"), [this] { return campo->text(); },
            [this](const QString &t) { campo->setText(t); });
        // Without a saved `TabIndex`, the callback reads this default "0"; the first test's file
        // overrides it with 2.
        almacen->Almacen().ValorGuardado(QStringLiteral("TabIndex"), QStringLiteral("0"));
        almacen->AlRestaurar([this] {
            registro << QStringLiteral("restaura:") + campo->text() + u'/' + almacen->LeeValor(QStringLiteral("TabIndex"));
        });
        // 400x300 is the design size that the tests on bad placements expect to survive.
        resize(400, 300);
    }

    QLineEdit *campo;
    AlmacenVentana *almacen;
    QStringList registro;

protected:
    void showEvent(QShowEvent *e) override
    {
        registro << QStringLiteral("muestra:") + campo->text();
        QWidget::showEvent(e);
    }
};

QString Lee(const QString &ruta)
{
    QFile f(ruta);
    // An unreadable or missing file gives an empty string, so `contains` checks fail instead of
    // crashing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestAlmacenVentana : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_ruta;

private Q_SLOTS:
    void init()
    {
        AlmacenAjustes::EstableceCarpeta(m_tmp.path());
        m_ruta = AlmacenAjustes::RutaClave(Clave);
        QFile::remove(m_ruta);
    }

    void restaura_una_vez_antes_del_manejador_de_la_ventana()
    {
        // The file says Juan while the design text is Genesis, so the log shows whether the value
        // was restored before the window's own show handler ran.
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nLibroCB_Text=Juan\nTabIndex=2\n"));
        Ventana v;
        QCOMPARE(v.campo->text(), u"Genesis"_qs);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.hide();
        v.campo->setText(u"Rut"_qs);
        v.show();
        // One restore entry and two show entries prove the restore runs once, on first show only;
        // the second show keeps the user's "Rut".
        QCOMPARE(v.registro, (QStringList{u"restaura:Juan/2"_qs, u"muestra:Juan"_qs, u"muestra:Rut"_qs}));
    }

    void colocacion_ida_y_vuelta()
    {
        {
            Ventana v;
            v.show();
            QVERIFY(QTest::qWaitForWindowExposed(&v));
            v.setGeometry(120, 80, 500, 400);
            QTRY_COMPARE(v.geometry(), QRect(120, 80, 500, 400));
            QVERIFY(v.almacen->Guarda());
        }
        const QString ini = Lee(m_ruta);
        // `NormPos` is stored as left,top,right,bottom: a geometry of 120,80 and 500x400 is saved
        // as 120,80,620,480.
        for (const char *linea : {"NormPos=\"120,80,620,480\"", "ShowCmd=1", "Visible=0", "FormVersion=0", "Flags=0"})
            QVERIFY2(ini.contains(QString::fromUtf8(linea)), linea);
        QVERIFY(ini.contains(u"PixelsPerInch="_qs));

        Ventana w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.geometry(), QRect(120, 80, 500, 400));
    }

    void colocacion_rara_deja_la_de_diseno_data()
    {
        QTest::addColumn<QByteArray>("normPos");
        QTest::newRow("fuera de toda pantalla") << QByteArray("-90000,-90000,-89000,-89000");
        QTest::newRow("no son números") << QByteArray("a,b,c,d");
        QTest::newRow("al revés") << QByteArray("500,500,100,100");
        QTest::newRow("tres números") << QByteArray("1,2,3");
        // -2000000000 to 2000000000 is a width of 4000000000, which does not fit in a 32-bit int.
        QTest::newRow("ancho que no cabe en un entero") << QByteArray("-2000000000,0,2000000000,300");
    }
    void colocacion_rara_deja_la_de_diseno()
    {
        QFETCH(QByteArray, normPos);
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nNormPos=\"" + normPos + "\"\nLibroCB_Text=Juan\n"));
        Ventana v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // A rejected placement leaves the design size while the other values, like the text, are
        // still restored.
        QCOMPARE(v.size(), QSize(400, 300));
        QVERIFY(v.geometry().intersects(v.screen()->availableGeometry()));
        QCOMPARE(v.campo->text(), u"Juan"_qs);
    }

    // Más grande que la pantalla, o saliéndose de ella: se achica y se mete en la pantalla, y así se guarda.
    void colocacion_mayor_que_la_pantalla_data()
    {
        QTest::addColumn<QByteArray>("normPos");
        QTest::newRow("enorme") << QByteArray("0,0,2000000000,2000000000");
        QTest::newRow("más ancha que la pantalla") << QByteArray("10,10,100000,310");
        QTest::newRow("se sale por abajo a la derecha") << QByteArray("-300,-200,100000,100000");
    }
    void colocacion_mayor_que_la_pantalla()
    {
        QFETCH(QByteArray, normPos);
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nNormPos=\"" + normPos + "\"\n"));
        Ventana v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QRect pantalla = v.screen()->availableGeometry();
        const QRect marco = v.frameGeometry();
        QVERIFY2(pantalla.contains(marco), qPrintable(u"%1,%2 %3x%4 en %5x%6"_qs.arg(marco.x()).arg(marco.y()).arg(marco.width())
                                                          .arg(marco.height()).arg(pantalla.width()).arg(pantalla.height())));
        QVERIFY(v.almacen->Guarda());
        const QString ini = Lee(m_ruta);
        // 9 is the length of `NormPos="`, so `desde` points at the first digit of the saved
        // rectangle.
        const qsizetype desde = ini.indexOf(u"NormPos=\""_qs) + 9;
        const auto guardado = AlmacenFormulario::LeeRectangulo(ini.mid(desde, ini.indexOf(u'"', desde) - desde));
        QVERIFY(guardado);
        QVERIFY2(pantalla.contains(*guardado), qPrintable(ini));
    }

    void maximizada_se_restaura_maximizada()
    {
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nShowCmd=3\nNormPos=\"10,20,410,320\"\n"));
        Ventana v;
        v.show();
        // `ShowCmd=3` restores the window maximized.
        QTRY_VERIFY(v.windowState() & Qt::WindowMaximized);
        QVERIFY(v.almacen->Guarda());
        const QString ini = Lee(m_ruta);
        QVERIFY(ini.contains(u"ShowCmd=3"_qs));
        // The saved rectangle is still the normal one from the file, not the maximized geometry.
        QVERIFY(ini.contains(u"NormPos=\"10,20,410,320\""_qs));
    }

    void guarda_al_destruirse_solo_si_no_guardo()
    {
        {
            Ventana v;
            v.show();
            v.campo->setText(u"Juan"_qs);
            // Schedules a save on destruction, and it happens because nothing was saved before.
            v.almacen->GuardaSiFalta();
        }
        QVERIFY(Lee(m_ruta).contains(u"LibroCB_Text=Juan"_qs));
        {
            Ventana v;
            v.show();
            QVERIFY(v.almacen->Guarda());
            v.campo->setText(u"Rut"_qs);
            // An explicit `Guarda` already ran, so destruction writes nothing and the later "Rut"
            // is lost.
            v.almacen->GuardaSiFalta();
        }
        QVERIFY(Lee(m_ruta).contains(u"LibroCB_Text=Juan"_qs));
        {
            Ventana nuncaMostrada;
            // A window that was never shown holds only design values, so nothing is written.
            nuncaMostrada.almacen->GuardaSiFalta();
        }
        QVERIFY(Lee(m_ruta).contains(u"LibroCB_Text=Juan"_qs));
        // Tampoco al cerrarla sin haberla mostrado: lo que tiene es lo de diseño, no lo que el usuario dejó.
        {
            Ventana nuncaMostrada;
            QVERIFY(nuncaMostrada.almacen->Guarda());
        }
        QVERIFY(Lee(m_ruta).contains(u"LibroCB_Text=Juan"_qs));
    }
};

QTEST_MAIN(TestAlmacenVentana)
#include "TestAlmacenVentana.moc"
