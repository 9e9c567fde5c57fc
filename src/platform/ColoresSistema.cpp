#include "ColoresSistema.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace ColoresSistema {

namespace {

// Esquema clásico de escritorio (gris 212,208,200; títulos azul marino).
constexpr std::array<QRgb, 31> Clasicos = {
    qRgb(212, 208, 200), // 0 barra de desplazamiento
    qRgb(58, 110, 165),  // 1 escritorio
    qRgb(10, 36, 106),   // 2 título activo
    qRgb(128, 128, 128), // 3 título inactivo
    qRgb(212, 208, 200), // 4 menú
    qRgb(255, 255, 255), // 5 ventana
    qRgb(0, 0, 0),       // 6 marco
    qRgb(0, 0, 0),       // 7 texto de menú
    qRgb(0, 0, 0),       // 8 texto de ventana
    qRgb(255, 255, 255), // 9 texto de título
    qRgb(212, 208, 200), // 10 borde activo
    qRgb(212, 208, 200), // 11 borde inactivo
    qRgb(128, 128, 128), // 12 área de trabajo
    qRgb(10, 36, 106),   // 13 resaltado
    qRgb(255, 255, 255), // 14 texto resaltado
    qRgb(212, 208, 200), // 15 cara de botón
    qRgb(128, 128, 128), // 16 sombra de botón
    qRgb(128, 128, 128), // 17 texto gris
    qRgb(0, 0, 0),       // 18 texto de botón
    qRgb(212, 208, 200), // 19 texto de título inactivo
    qRgb(255, 255, 255), // 20 luz de botón
    qRgb(64, 64, 64),    // 21 sombra oscura 3D
    qRgb(212, 208, 200), // 22 luz 3D
    qRgb(0, 0, 0),       // 23 texto de ayuda emergente
    qRgb(255, 255, 225), // 24 fondo de ayuda emergente
    qRgb(0, 0, 0),       // 25 sin uso
    qRgb(0, 0, 128),     // 26 enlace activo
    qRgb(166, 202, 240), // 27 degradado del título activo
    qRgb(192, 192, 192), // 28 degradado del título inactivo
    qRgb(10, 36, 106),   // 29 resaltado de menú
    qRgb(212, 208, 200), // 30 barra de menú
};

struct Papel {
    QPalette::ColorGroup grupo;
    QPalette::ColorRole papel;
};

std::optional<Papel> PapelDe(int indice)
{
    using P = QPalette;
    switch (indice) {
    case COLOR_SCROLLBAR: return Papel{P::Active, P::Button};
    case COLOR_ACTIVECAPTION: return Papel{P::Active, P::Highlight};
    case COLOR_INACTIVECAPTION: return Papel{P::Active, P::Dark};
    case COLOR_MENU: return Papel{P::Active, P::Window};
    case COLOR_WINDOW: return Papel{P::Active, P::Base};
    case COLOR_WINDOWFRAME: return Papel{P::Active, P::Shadow};
    case COLOR_MENUTEXT: return Papel{P::Active, P::WindowText};
    case COLOR_WINDOWTEXT: return Papel{P::Active, P::Text};
    case COLOR_CAPTIONTEXT: return Papel{P::Active, P::HighlightedText};
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return Papel{P::Active, P::Window};
    case COLOR_APPWORKSPACE: return Papel{P::Active, P::Dark};
    case COLOR_HIGHLIGHT: return Papel{P::Active, P::Highlight};
    case COLOR_HIGHLIGHTTEXT: return Papel{P::Active, P::HighlightedText};
    case COLOR_BTNFACE: return Papel{P::Active, P::Button};
    case COLOR_BTNSHADOW: return Papel{P::Active, P::Dark};
    case COLOR_GRAYTEXT: return Papel{P::Disabled, P::WindowText};
    case COLOR_BTNTEXT: return Papel{P::Active, P::ButtonText};
    case COLOR_BTNHIGHLIGHT: return Papel{P::Active, P::Light};
    case COLOR_3DDKSHADOW: return Papel{P::Active, P::Shadow};
    case COLOR_3DLIGHT: return Papel{P::Active, P::Midlight};
    case COLOR_INFOTEXT: return Papel{P::Active, P::ToolTipText};
    case COLOR_INFOBK: return Papel{P::Active, P::ToolTipBase};
    case COLOR_HOTLIGHT: return Papel{P::Active, P::Link};
    case COLOR_GRADIENTINACTIVECAPTION: return Papel{P::Active, P::Mid};
    case COLOR_MENUHILIGHT: return Papel{P::Active, P::Highlight};
    case COLOR_MENUBAR: return Papel{P::Active, P::Window};
    default: return std::nullopt;
    }
}

std::optional<QPalette> &PaletaEscritorio()
{
    static std::optional<QPalette> paleta;
    return paleta;
}

} // namespace

void FijaPaletaEscritorio(const QPalette &paleta)
{
    PaletaEscritorio() = paleta;
}

QColor ColorClasico(int indice)
{
    if (indice < 0 || indice >= int(Clasicos.size()))
        return QColor(Qt::black);
    return QColor(Clasicos[std::size_t(indice)]);
}

QColor ColorActual(int indice)
{
    const auto papel = PapelDe(indice);
    if (!papel || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ColorClasico(indice);
    const std::optional<QPalette> &escritorio = PaletaEscritorio();
    return (escritorio ? *escritorio : QGuiApplication::palette()).color(papel->grupo, papel->papel);
}

PalabraColor ARgb(PalabraColor palabra)
{
    if (!EsColorDeSistema(palabra))
        return palabra;
    return DeQColor(ColorActual(int(palabra & 0xFFu)));
}

QColor AQColor(PalabraColor palabra)
{
    if (palabra == SinColor)
        return QColor();
    if (EsColorDeSistema(palabra))
        return ColorActual(int(palabra & 0xFFu));
    return QColor(int(palabra & 0xFFu), int((palabra >> 8) & 0xFFu), int((palabra >> 16) & 0xFFu));
}

PalabraColor DeQColor(const QColor &color)
{
    if (!color.isValid())
        return SinColor;
    return PalabraColor(color.red()) | (PalabraColor(color.green()) << 8) | (PalabraColor(color.blue()) << 16);
}

} // namespace ColoresSistema
