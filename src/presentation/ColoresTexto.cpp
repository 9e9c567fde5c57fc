/*
 * Turns color words into RGB. System colors go through a replaceable resolver that defaults to the
 * current system palette. Other colors are unpacked with red in the low byte, then green, then
 * blue.
 */
#include "ColoresTexto.h"

#include "ColoresSistema.h"

namespace ColoresTexto {

namespace {

QRgb RgbPaleta(int indice)
{
    return ColoresSistema::ColorActual(indice).rgb();
}

ResolutorSistema g_resolutor = &RgbPaleta;

} // namespace

// Passing a null resolver restores the palette lookup.
void FijaResolutorSistema(ResolutorSistema resolutor) { g_resolutor = resolutor ? resolutor : &RgbPaleta; }

// The alpha is forced opaque, whatever the resolver returns.
QRgb RgbSistema(int indice) { return g_resolutor(indice) | 0xFF000000u; }

QRgb ARgb(PalabraColor c)
{
    if (ColoresSistema::EsColorDeSistema(c))
        return RgbSistema(int(c & 0xFF));
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

} // namespace ColoresTexto

QString EtiquetaColor(PalabraColor color)
{
    const QRgb rgb = ColoresTexto::ARgb(color);
    static const char16_t kHex[] = u"0123456789ABCDEF";
    // The six zeros sit at indices 9 to 14. Each channel writes its high and low hex digit there,
    // so red 0xC8 becomes 'C' at 9 and '8' at 10.
    QString etiqueta = QStringLiteral(" color=\"#000000\">");
    const int bytes[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    for (int i = 0; i < 3; ++i) {
        etiqueta[9 + 2 * i] = QChar(kHex[bytes[i] >> 4]);
        etiqueta[10 + 2 * i] = QChar(kHex[bytes[i] & 0xF]);
    }
    return etiqueta;
}

ComponentesRgb ComponentesColor(PalabraColor color)
{
    QRgb rgb;
    if (ColoresSistema::EsColorDeSistema(color))
        rgb = ColoresTexto::RgbSistema(int(color & 0xFF));
    else if ((color >> 24) > 2)
        rgb = qRgb(0, 0, 0);
    else
        rgb = qRgb(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
    return {quint8(qRed(rgb)), quint8(qGreen(rgb)), quint8(qBlue(rgb))};
}

bool EsColorClaro(PalabraColor color)
{
    const ComponentesRgb c = ComponentesColor(color);
    // A color counts as light when its darkness, 1 minus the luminance, is under 0.5. White gives
    // 0, so it is light.
    return 1.0 - (0.299 * c.rojo + 0.587 * c.verde + 0.114 * c.azul) / 255.0 < 0.5;
}

QColor ColorQt(PalabraColor color)
{
    const ComponentesRgb c = ComponentesColor(color);
    return QColor(c.rojo, c.verde, c.azul);
}
