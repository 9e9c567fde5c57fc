/*
 * Checks how a 32-bit color word is converted into the HTML color attribute, the RGB components,
 * the light/dark test and a QColor. System colors are taken either from a fixed resolver or from
 * the application palette, and the default text styles are checked too. init installs SistemaFijo
 * before each test and cleanup removes it, so every data row sees the same system colors.
 * sistema_desde_paleta clears the resolver itself so that it reaches the palette.
 */
#include "ColoresTexto.h"
#include "EstilosTexto.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

namespace {

// Gives the four indices the table uses known values; any other index returns 0x102030, a color
// that no row expects.
QRgb SistemaFijo(int indice)
{
    switch (indice) {
    case ColoresSistema::COLOR_WINDOWTEXT: return qRgb(0, 0, 0);
    case ColoresSistema::COLOR_WINDOW: return qRgb(0xFF, 0xFF, 0xFF);
    case ColoresSistema::COLOR_INFOBK: return qRgb(0xFF, 0xFF, 0xE1);
    case ColoresSistema::COLOR_ACTIVECAPTION: return qRgb(0x00, 0x54, 0xE3);
    default: return qRgb(0x10, 0x20, 0x30);
    }
}

} // namespace

class TestColoresTexto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ColoresTexto::FijaResolutorSistema(&SistemaFijo); }
    void cleanup() { ColoresTexto::FijaResolutorSistema(nullptr); }

    void operaciones_data()
    {
        QTest::addColumn<quint32>("palabra");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<int>("rojo");
        QTest::addColumn<int>("verde");
        QTest::addColumn<int>("azul");
        QTest::addColumn<bool>("claro");

        // Builds the expected attribute as a space, color="#, the six hex digits, a closing quote
        // and >, then adds the data row.
        auto fila = [](const char *nombre, quint32 palabra, const char *hex, int r, int g, int b, bool claro) {
            QTest::newRow(nombre) << palabra << (QStringLiteral(" color=\"#") + QLatin1String(hex) + u'"' + u'>')
                                  << r << g << b << claro;
        };
        // El rojo va en el byte bajo.
        fila("rojo puro", 0x0000FF, "FF0000", 255, 0, 0, false);
        fila("azul", 0xFF0000, "0000FF", 0, 0, 255, false);
        fila("amarillo", 0x00FFFF, "FFFF00", 255, 255, 0, true);
        // 12673280 is 0xC16100: the low byte 0x00 is red, then 0x61 is green and 0xC1 is blue,
        // giving #0061C1.
        fila("banda del libro", 12673280, "0061C1", 0, 0x61, 0xC1, false);
        fila("hexadecimal en mayúsculas", 0xABCDEF, "EFCDAB", 0xEF, 0xCD, 0xAB, true);
        fila("ceros a la izquierda", 0x010203, "030201", 3, 2, 1, false);
        // The two grays pin the light threshold: 128 counts as light and 127 does not.
        fila("gris 128 es claro", 0x808080, "808080", 128, 128, 128, true);
        fila("gris 127 no es claro", 0x7F7F7F, "7F7F7F", 127, 127, 127, false);
        // A high byte of 0xFF marks a system color, so the label and the components come from the
        // resolver; the expectations are exactly what SistemaFijo returns.
        fila("sistema: texto de ventana", 0xFF000008, "000000", 0, 0, 0, false);
        fila("sistema: ventana", 0xFF000005, "FFFFFF", 255, 255, 255, true);
        fila("sistema: fondo de sugerencias", 0xFF000018, "FFFFE1", 255, 255, 0xE1, true);
        fila("sistema: título activo", 0xFF000002, "0054E3", 0, 0x54, 0xE3, false);
        // Byte alto 1 o 2: el valor tal cual; mayor que 2 (y no 0xFF): negro para los componentes,
        // mientras la etiqueta sigue la conversión de la plataforma (los tres bytes bajos).
        fila("byte alto 2", 0x02FFFFFF, "FFFFFF", 255, 255, 255, true);
        // Same low bytes as the row above but with high byte 3: the label stays #FFFFFF while the
        // components, lightness and QColor all fall to black.
        fila("byte alto 3", 0x03FFFFFF, "FFFFFF", 0, 0, 0, false);
        fila("ningún color", 0x1FFFFFFF, "FFFFFF", 0, 0, 0, false);
    }
    void operaciones()
    {
        QFETCH(quint32, palabra);
        QFETCH(QString, etiqueta);
        QFETCH(int, rojo);
        QFETCH(int, verde);
        QFETCH(int, azul);
        QFETCH(bool, claro);

        // One word must give consistent results through all four conversions.
        QCOMPARE(EtiquetaColor(palabra), etiqueta);
        QCOMPARE(ComponentesColor(palabra), (ComponentesRgb{quint8(rojo), quint8(verde), quint8(azul)}));
        QCOMPARE(EsColorClaro(palabra), claro);
        QCOMPARE(ColorQt(palabra), QColor(rojo, verde, azul));
    }

    // Sin resolutor propio, los colores de sistema salen de la paleta actual.
    void sistema_desde_paleta()
    {
        // init installed SistemaFijo, and it has to be removed here or the palette colors set
        // below would never be read.
        ColoresTexto::FijaResolutorSistema(nullptr);
        QPalette paleta = QGuiApplication::palette();
        paleta.setColor(QPalette::Text, QColor(0x11, 0x22, 0x33));
        paleta.setColor(QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
        paleta.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        QGuiApplication::setPalette(paleta);

        // Window text follows QPalette::Text, the window follows Base and the tooltip background
        // follows ToolTipBase, as the three distinct colors set above show.
        QCOMPARE(EtiquetaColor(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOWTEXT)), QStringLiteral(" color=\"#112233\">"));
        QCOMPARE(ColorQt(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW)), QColor(0xFE, 0xFD, 0xFC));
        QCOMPARE(ColorQt(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_INFOBK)), QColor(0xFF, 0xFF, 0xE1));

        // The palette is changed after the first lookups, so the system color is looked up again
        // on each call: 0xEEEEEE now tests as light.
        paleta.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        QGuiApplication::setPalette(paleta);
        QVERIFY(EsColorClaro(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOWTEXT)));
    }

    void estilos_por_omision()
    {
        // In a default-constructed style, system words stay symbolic (0xFF000008 for text,
        // 0xFF000018 and 0xFF000005 for the backgrounds) and are compared as raw words.
        const EstilosTexto e;
        QCOMPARE(e.FontText.Name, QStringLiteral("Verdana"));
        QCOMPARE(e.FontText.Size, 3);
        QCOMPARE(e.FontText.Color, 0xFF000008u);
        QVERIFY(!e.FontText.Negrita && !e.FontText.Cursiva);
        QCOMPARE(e.FontNum.Size, 2);
        QCOMPARE(EtiquetaColor(e.FontNum.Color), QStringLiteral(" color=\"#FF0000\">"));
        QVERIFY(e.FontNum.Negrita);
        QCOMPARE(e.FontVer.Size, 3);
        QCOMPARE(EtiquetaColor(e.FontVer.Color), QStringLiteral(" color=\"#0000FF\">"));
        QCOMPARE(e.FontLib.Name, QStringLiteral("Arial"));
        QCOMPARE(e.FontLib.Size, 14);
        // Size 14 gives a negative Height of -19 and a QFont pixel size of 19.
        QCOMPARE(e.FontLib.Height(), -19);
        QCOMPARE(e.FontLib.AQFont().pixelSize(), 19);
        QVERIFY(e.FontLib.AQFont().bold());
        QCOMPARE(EtiquetaColor(e.FontLib.Color), QStringLiteral(" color=\"#FFFFFF\">"));
        QCOMPARE(e.ColorFondoTex, 0xFF000018u);
        QCOMPARE(EtiquetaColor(e.ColorFondoLib), QStringLiteral(" color=\"#0061C1\">"));
        QCOMPARE(e.ColorFondoCam, 0xFF000005u);
    }
};

QTEST_MAIN(TestColoresTexto)
#include "TestColoresTexto.moc"
