#include "ColoresTexto.h"

#include <QGuiApplication>
#include <QPalette>

namespace ColoresTexto {

namespace {

QRgb RgbPaleta(int indice)
{
    const QPalette paleta = QGuiApplication::palette();
    auto rol = [&](QPalette::ColorRole r) { return paleta.color(QPalette::Active, r).rgb(); };
    switch (indice) {
    case 0: case 15: return rol(QPalette::Button);
    case 1: case 4: case 10: case 11: case 30: return rol(QPalette::Window);
    case 2: case 13: case 27: case 29: return rol(QPalette::Highlight);
    case 3: case 28: return rol(QPalette::Mid);
    case Window: return rol(QPalette::Base);
    case 6: case 21: return rol(QPalette::Shadow);
    case 7: case 19: return rol(QPalette::WindowText);
    case WindowText: return rol(QPalette::Text);
    case 9: case 14: return rol(QPalette::HighlightedText);
    case 12: case 16: return rol(QPalette::Dark);
    case 17: return paleta.color(QPalette::Disabled, QPalette::Text).rgb();
    case 18: return rol(QPalette::ButtonText);
    case 20: return rol(QPalette::Light);
    case 22: return rol(QPalette::Midlight);
    case 23: return rol(QPalette::ToolTipText);
    case InfoBk: return rol(QPalette::ToolTipBase);
    case 26: return rol(QPalette::Link);
    default: return qRgb(0, 0, 0);
    }
}

ResolutorSistema g_resolutor = &RgbPaleta;

} // namespace

void FijaResolutorSistema(ResolutorSistema resolutor) { g_resolutor = resolutor ? resolutor : &RgbPaleta; }

QRgb RgbSistema(int indice) { return g_resolutor(indice) | 0xFF000000u; }

QRgb ARgb(PalabraColor c)
{
    if (EsSistema(c))
        return RgbSistema(int(c & 0xFF));
    return qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

} // namespace ColoresTexto

QString EtiquetaColor(PalabraColor color)
{
    const QRgb rgb = ColoresTexto::ARgb(color);
    static const char16_t kHex[] = u"0123456789ABCDEF";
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
    if (ColoresTexto::EsSistema(color))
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
    return 1.0 - (0.299 * c.rojo + 0.587 * c.verde + 0.114 * c.azul) / 255.0 < 0.5;
}

QColor ColorQt(PalabraColor color)
{
    const ComponentesRgb c = ComponentesColor(color);
    return QColor(c.rojo, c.verde, c.azul);
}
