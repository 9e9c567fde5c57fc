/*
 * Holds the scheme names, the color table for the nine fixed schemes and the entry lists for the
 * color selectors. Positions in Nombres match indexes in Esquema, and the tenth name,
 * "Personalizado", has no table row, so Esquema gives nullopt for it. The palettes are
 * EntradaColor lists built from "#RRGGBB" strings through DeHex. Fondo ends with a colorless entry
 * whose position matches EntradaMasColores.
 */
#include "TablaTemas.h"

#include <array>

namespace TablaTemas {

QStringList Nombres()
{
    return {QStringLiteral("Default"),      QStringLiteral("Papel"),  QStringLiteral("Océano"),
            QStringLiteral("Bosque"),       QStringLiteral("Zafiro"), QStringLiteral("Esmeralda"),
            QStringLiteral("Rubí"),         QStringLiteral("Madera"), QStringLiteral("Ónice"),
            QStringLiteral("Personalizado")};
}

std::optional<ColoresEsquema> Esquema(int indice)
{
    // El fondo de "Default" es el color de ventana del sistema: sigue al escritorio.
    static constexpr std::array<ColoresEsquema, 9> tabla = {{
        {0, 10776320, 8421376, ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW), 16777215, 10776320},
        {128, 255, 255, 15793151, 16777215, 128},
        {16711680, 255, 8388736, 16777194, 16777215, 11039232},
        {32768, 255, 128, 12320750, 16777215, 32768},
        {65535, 65280, 16777215, 9003018, 16777215, 9003018},
        {65535, 16776960, 16777215, 28928, 16777215, 27648},
        {65535, 16776960, 16777215, 217, 16777215, 217},
        {65535, 16711935, 16777215, 128, 16777215, 128},
        {65535, 16776960, 16777215, 0, 16777215, 0},
    }};
    // Catches -1, given for typed text that is no scheme, and 9, "Personalizado".
    if (indice < 0 || indice >= int(tabla.size()))
        return std::nullopt;
    return tabla[std::size_t(indice)];
}

} // namespace TablaTemas

namespace PaletasColor {

PalabraColor DeHex(QStringView hex)
{
    // mid(1) drops the leading '#', and the rest is read as base 16; a rest that is not
    // hexadecimal gives 0.
    const uint rgb = hex.mid(1).toUInt(nullptr, 16);
    return ColoresTexto::Rgb(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

const QList<EntradaColor> &Texto()
{
    // Built once, on the first call, and returned by reference; every text selector shares this
    // list.
    static const QList<EntradaColor> entradas = [] {
        // "Automático" comes first, takes the full width and carries the black color word.
        QList<EntradaColor> e{{QStringLiteral("Automático"), QStringLiteral("Color"), ColoresTexto::Negro, true}};
        const std::pair<const char16_t *, const char16_t *> muestras[] = {
            {u"Black", u"#000000"}, {u"Gray", u"#808080"},   {u"Maroon", u"#800000"}, {u"Olive", u"#808000"},
            {u"Green", u"#008000"}, {u"Teal", u"#008080"},   {u"Navy", u"#000080"},   {u"Purple", u"#800080"},
            {u"White", u"#FFFFFF"}, {u"Silver", u"#C0C0C0"}, {u"Red", u"#FF0000"},    {u"Yellow", u"#FFFF00"},
            {u"Lime", u"#00FF00"},  {u"Aqua", u"#00FFFF"},   {u"Blue", u"#0000FF"},   {u"Fuchsia", u"#FF00FF"},
        };
        for (const auto &[nombre, hex] : muestras)
            e.append({{}, QString::fromUtf16(nombre), DeHex(QStringView(hex))});
        return e;
    }();
    return entradas;
}

// Rebuilt on each call, because the last entry's text differs per caller ("Más colores..." or "Más
// Colores...").
QList<EntradaColor> Fondo(const QString &textoMas)
{
    static const char16_t *const muestras[] = {
        u"#000000", u"#993300", u"#333300", u"#003300", u"#003366", u"#000080", u"#333335", u"#333333",
        u"#800000", u"#FF6600", u"#808000", u"#008000", u"#008080", u"#0000FF", u"#666699", u"#808080",
        u"#FF0000", u"#FF9900", u"#99CC00", u"#339966", u"#33CCCC", u"#3366FF", u"#800080", u"#999999",
        u"#FF00FF", u"#FFCC00", u"#FFFF00", u"#00FF00", u"#00FFFF", u"#00CCFF", u"#993366", u"#C0C0C0",
        u"#FF99CC", u"#FFCC99", u"#FFFF99", u"#CCFFCC", u"#CCFFFF", u"#99CCFF", u"#CC99FF", u"#FFFFFF",
    };
    // The layout is index 0 "Automático", 1 to 40 the samples and 41 the dialog entry, which is
    // why EntradaMasColores is 41.
    QList<EntradaColor> e{{QStringLiteral("Automático"), QStringLiteral("Automatic"), ColoresTexto::Negro, true}};
    for (const char16_t *hex : muestras) {
        const QString rgb = QString::fromUtf16(hex);
        e.append({{}, rgb, DeHex(rgb)});
    }
    // The indication is the text without "...", so "Más colores..." gives "Más colores"; the entry
    // has no color and takes the full width.
    QString indicacion = textoMas;
    indicacion.remove(QStringLiteral("..."));
    e.append({textoMas, indicacion, std::nullopt, true});
    return e;
}

} // namespace PaletasColor
