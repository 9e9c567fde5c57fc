/*
 * Tests how system colour indices and colour words convert to `QColor` and to RGB words. A system
 * index reads its colour from the matching role in the application palette, and indices with no
 * role fall back to a fixed classic table. Plain words keep red in the low byte, and `DeQColor`
 * drops the high byte. `init` resets the palette before each case, so a colour set by one row does
 * not leak into the next.
 */
#include "ColoresSistema.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace ColoresSistema;

class TestColoresSistema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A default palette here undoes the custom palette that `SistemaSigueLaPaleta` installs
        // for each row.
        QGuiApplication::setPalette(QPalette());
    }

    // Cada color de sistema sigue al papel de la paleta que le corresponde.
    void SistemaSigueLaPaleta_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("papel");
        QTest::newRow("ventana") << int(COLOR_WINDOW) << int(QPalette::Active) << int(QPalette::Base);
        QTest::newRow("texto de ventana") << int(COLOR_WINDOWTEXT) << int(QPalette::Active) << int(QPalette::Text);
        QTest::newRow("fondo de ayuda") << int(COLOR_INFOBK) << int(QPalette::Active) << int(QPalette::ToolTipBase);
        QTest::newRow("texto de ayuda") << int(COLOR_INFOTEXT) << int(QPalette::Active) << int(QPalette::ToolTipText);
        QTest::newRow("título activo") << int(COLOR_ACTIVECAPTION) << int(QPalette::Active) << int(QPalette::Highlight);
        // Grey text is the one row read from the Disabled group instead of Active.
        QTest::newRow("texto gris") << int(COLOR_GRAYTEXT) << int(QPalette::Disabled) << int(QPalette::WindowText);
        QTest::newRow("cara de botón") << int(COLOR_BTNFACE) << int(QPalette::Active) << int(QPalette::Button);
        QTest::newRow("resaltado") << int(COLOR_HIGHLIGHT) << int(QPalette::Active) << int(QPalette::Highlight);
        QTest::newRow("texto resaltado") << int(COLOR_HIGHLIGHTTEXT) << int(QPalette::Active) << int(QPalette::HighlightedText);
        QTest::newRow("degradado inactivo") << int(COLOR_GRADIENTINACTIVECAPTION) << int(QPalette::Active) << int(QPalette::Mid);
    }
    void SistemaSigueLaPaleta()
    {
        QFETCH(int, indice);
        QFETCH(int, grupo);
        QFETCH(int, papel);
        // Colores que ningún tema trae, para ver que se leen de la paleta en uso.
        const QColor propio(17 + indice, 101, 203 - indice);
        QPalette paleta;
        // Only this group and role are changed, so a match proves the index reads exactly this
        // role.
        paleta.setColor(QPalette::ColorGroup(grupo), QPalette::ColorRole(papel), propio);
        QGuiApplication::setPalette(paleta);

        QCOMPARE(AQColor(ColorDeSistema(indice)), propio);
        // The RGB word packs red, green and blue from low byte to high, so a system index resolves
        // to a plain word in that layout.
        QCOMPARE(ARgb(ColorDeSistema(indice)), PalabraColor(propio.red() | propio.green() << 8 | propio.blue() << 16));
    }

    // Los índices sin papel en la paleta dan su valor clásico.
    void SinPapelDaElClasico_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QColor>("esperado");
        QTest::newRow("escritorio") << int(COLOR_BACKGROUND) << QColor(58, 110, 165);
        QTest::newRow("degradado activo") << int(COLOR_GRADIENTACTIVECAPTION) << QColor(166, 202, 240);
        QTest::newRow("texto de título inactivo") << int(COLOR_INACTIVECAPTIONTEXT) << QColor(212, 208, 200);
        // An index outside the table falls back to black, both through `ColorDeSistema` and
        // through `ColorClasico`.
        QTest::newRow("fuera de la tabla") << 77 << QColor(Qt::black);
    }
    void SinPapelDaElClasico()
    {
        QFETCH(int, indice);
        QFETCH(QColor, esperado);
        QCOMPARE(AQColor(ColorDeSistema(indice)), esperado);
        QCOMPARE(ColorClasico(indice), esperado);
    }

    void ClasicosConocidos_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QColor>("esperado");
        // These rows include indices that have palette roles: `ColorClasico` still returns the
        // fixed value, whatever the palette holds.
        QTest::newRow("fondo de ayuda") << int(COLOR_INFOBK) << QColor(255, 255, 225);
        QTest::newRow("ventana") << int(COLOR_WINDOW) << QColor(Qt::white);
        QTest::newRow("texto de ventana") << int(COLOR_WINDOWTEXT) << QColor(Qt::black);
        QTest::newRow("título activo") << int(COLOR_ACTIVECAPTION) << QColor(10, 36, 106);
        QTest::newRow("texto gris") << int(COLOR_GRAYTEXT) << QColor(128, 128, 128);
        QTest::newRow("degradado inactivo") << int(COLOR_GRADIENTINACTIVECAPTION) << QColor(192, 192, 192);
        QTest::newRow("barra de menú") << int(COLOR_MENUBAR) << QColor(212, 208, 200);
    }
    void ClasicosConocidos()
    {
        QFETCH(int, indice);
        QFETCH(QColor, esperado);
        QCOMPARE(ColorClasico(indice), esperado);
    }

    // Palabras de color simples: rojo en el byte bajo; el byte alto no cuenta para el QColor.
    void PalabrasSimples_data()
    {
        QTest::addColumn<quint32>("palabra");
        QTest::addColumn<QColor>("color");
        QTest::newRow("rojo") << quint32(0x000000FF) << QColor(255, 0, 0);
        QTest::newRow("verde") << quint32(0x0000FF00) << QColor(0, 255, 0);
        QTest::newRow("azul") << quint32(0x00FF0000) << QColor(0, 0, 255);
        // 12673280 is 0x00C16100: blue 0xC1, green 0x61 and red 0, read from low byte to high.
        QTest::newRow("cabecera del libro") << quint32(12673280) << QColor(0x00, 0x61, 0xC1);
        QTest::newRow("negro") << quint32(0) << QColor(0, 0, 0);
        // With 0x02 in the high byte, the word is still not a system colour: `ARgb` returns it
        // unchanged, and only the low three bytes reach the `QColor`.
        QTest::newRow("byte alto 2") << quint32(0x02123456) << QColor(0x56, 0x34, 0x12);
    }
    void PalabrasSimples()
    {
        QFETCH(quint32, palabra);
        QFETCH(QColor, color);
        QCOMPARE(AQColor(palabra), color);
        QCOMPARE(ARgb(palabra), palabra);
        // Going back from the colour loses the high byte, so only 0x00123456 is compared for the
        // last row.
        QCOMPARE(DeQColor(color), palabra & 0x00FFFFFFu);
    }

    void SinColor()
    {
        // "No colour" has no colour to show and gives an invalid `QColor`, and an invalid `QColor`
        // turns back into `SinColor`.
        QVERIFY(!AQColor(ColoresSistema::SinColor).isValid());
        QCOMPARE(DeQColor(QColor()), ColoresSistema::SinColor);
        QVERIFY(!EsColorDeSistema(ColoresSistema::SinColor));
        // Como en la conversión de la plataforma, "sin color" no es de sistema y pasa tal cual.
        QCOMPARE(ARgb(ColoresSistema::SinColor), ColoresSistema::SinColor);
    }

    // Los ajustes guardan la palabra como entero con signo: 0xFF000018 es -16777192.
    void PalabraGuardadaConSigno()
    {
        // Casting the signed stored value back to a colour word must give the same bits as the
        // system index, or saved settings would not restore.
        const auto palabra = PalabraColor(qint32(-16777192));
        QVERIFY(EsColorDeSistema(palabra));
        QCOMPARE(palabra, ColorDeSistema(COLOR_INFOBK));
    }
};

QTEST_MAIN(TestColoresSistema)
#include "TestColoresSistema.moc"
