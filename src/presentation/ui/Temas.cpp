/*
 * Holds a fixed table of named color schemes and turns each into an application-wide QPalette and
 * a stylesheet on top of the Fusion style. Busca looks up a row by exact name; Paleta and Hoja
 * derive palette roles and gradient rules from it; AplicaEnAplicacion installs them and records
 * the name in g_temaAplicado. AplicaAntesDeCrear can run before any widget exists, and the Temas
 * object created later adopts that name instead of applying its default again. PonTema applies a
 * new name at runtime and emits TemaCambiado, which backs the Theme property.
 */
#include "Temas.h"

#include "ColoresSistema.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>

namespace {

// One row per theme: the colors feed both the palette and the stylesheet, and rayas switches the
// bar background from a vertical gradient to stripes.
struct DefTema {
    const char *nombre;
    QRgb ventana;       // fondo de paneles y barras
    QRgb texto;         // texto sobre la ventana
    QRgb base;          // fondo de campos y listas
    QRgb textoBase;
    QRgb boton;
    QRgb resaltado;
    QRgb textoResaltado;
    QRgb enlace;
    QRgb ayudaFondo;    // fondo de las sugerencias y, por omisión, de la página
    QRgb barraArriba;   // degradado de barras y títulos de panel
    QRgb barraAbajo;
    QRgb borde;
    QRgb pestana;
    bool rayas;
};

// Colores propios, pensados para leer con calma: fondos suaves y un acento por tema.
constexpr std::array<DefTema, 10> Tabla = {{
    {"Default", 0xEFEFEF, 0x1E1E1E, 0xFFFFFF, 0x1E1E1E, 0xE6E6E6, 0x308CC6, 0xFFFFFF, 0x0B5FA5, 0xFFFFDC,
     0xF6F6F6, 0xE2E2E2, 0xB9B9B9, 0xE4E4E4, false},
    {"Office2003", 0xDCE6F4, 0x10203A, 0xFFFFFF, 0x10203A, 0xD3E1F5, 0xF2B049, 0x1B1B1B, 0x0A4FA8, 0xFFF9E3,
     0xE3EEFD, 0xA9C4EC, 0x6F8FC4, 0xC4D7F2, false},
    {"Office2007", 0xE3ECF7, 0x15283F, 0xFFFFFF, 0x15283F, 0xDAE6F5, 0x3D7BC8, 0xFFFFFF, 0x1C5FAF, 0xFFFBE8,
     0xF0F5FC, 0xC6D9F1, 0x8DABD6, 0xD3E2F5, false},
    {"OfficeK", 0xE9EAEE, 0x24272D, 0xFDFDFE, 0x24272D, 0xE0E2E7, 0x5B7FA6, 0xFFFFFF, 0x3C6591, 0xF8F6EE,
     0xF7F8FA, 0xD2D5DC, 0x9CA2AE, 0xDCDFE5, false},
    {"Aluminum", 0xD6D7D9, 0x202124, 0xF7F7F7, 0x202124, 0xCDCFD2, 0x5E6E80, 0xFFFFFF, 0x2F5F8A, 0xF4F1E6,
     0xE9EAEC, 0xBFC1C5, 0x8D9096, 0xC6C8CC, false},
    {"Nexos3", 0xE4EFEC, 0x16302B, 0xFBFEFD, 0x16302B, 0xD9E8E4, 0x2E8B7A, 0xFFFFFF, 0x1D6F61, 0xF3FAF0,
     0xEEF6F4, 0xC5DDD7, 0x86ADA4, 0xD2E5E0, false},
    {"SentimoX", 0xF1EBE2, 0x3A2A1C, 0xFFFDF9, 0x3A2A1C, 0xEADFD0, 0xB5651D, 0xFFFFFF, 0x8E4A12, 0xFFF6E6,
     0xF8F3EC, 0xE2D4C1, 0xBFA68A, 0xE8DCCB, false},
    {"Stripes", 0xEEF1F5, 0x1F2833, 0xFFFFFF, 0x1F2833, 0xE4E9EF, 0x4A6FA5, 0xFFFFFF, 0x2D5690, 0xFDFBF2,
     0xF4F6F9, 0xDCE3EC, 0xA5B3C4, 0xDDE4ED, true},
    {"Athen", 0xF3F4F2, 0x1B2A3A, 0xFFFFFF, 0x1B2A3A, 0xE9ECEA, 0x1F5FA8, 0xFFFFFF, 0x174F8F, 0xFBF9F3,
     0xFAFAF8, 0xE3E6E4, 0xB4BCC2, 0xE6E9E7, false},
    {"Eos", 0x2F2B33, 0xECE4E0, 0x26222A, 0xF2E9E4, 0x3A353F, 0xE07A5F, 0x1A1414, 0xF2A07B, 0x3A3340,
     0x3D3742, 0x2B2730, 0x56505C, 0x38333E, false},
}};

// Linear search with an exact, case-sensitive match; nullptr for an unknown name.
const DefTema *Busca(const QString &nombre)
{
    for (const DefTema &tema : Tabla)
        if (nombre == QLatin1String(tema.nombre))
            return &tema;
    return nullptr;
}

QColor Mezcla(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

QPalette Paleta(const DefTema &tema)
{
    const QColor ventana(tema.ventana), texto(tema.texto), base(tema.base), textoBase(tema.textoBase),
        boton(tema.boton), resaltado(tema.resaltado);
    // Shading of the bevel roles depends on whether the window color's lightness is below 0.5.
    const bool oscuro = ventana.lightnessF() < 0.5;
    QPalette p;
    p.setColor(QPalette::Window, ventana);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, base);
    // AlternateBase sits halfway between the field and panel backgrounds.
    p.setColor(QPalette::AlternateBase, Mezcla(base, ventana, 0.5));
    p.setColor(QPalette::Text, textoBase);
    p.setColor(QPalette::Button, boton);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::BrightText, QColor(0xD0, 0x20, 0x20));
    p.setColor(QPalette::Highlight, resaltado);
    p.setColor(QPalette::HighlightedText, QColor(tema.textoResaltado));
    p.setColor(QPalette::Link, QColor(tema.enlace));
    p.setColor(QPalette::LinkVisited, Mezcla(QColor(tema.enlace), texto, 0.3));
    p.setColor(QPalette::ToolTipBase, QColor(tema.ayudaFondo));
    p.setColor(QPalette::ToolTipText, textoBase);
    p.setColor(QPalette::PlaceholderText, Mezcla(textoBase, base, 0.45));
    // Light, Mid and Shadow are derived from the button color so bevels follow each theme; with a
    // dark window, Mid is lightened instead of darkened.
    p.setColor(QPalette::Light, oscuro ? boton.lighter(140) : boton.lighter(125));
    p.setColor(QPalette::Midlight, Mezcla(boton, p.color(QPalette::Light), 0.5));
    p.setColor(QPalette::Mid, oscuro ? boton.lighter(120) : boton.darker(125));
    p.setColor(QPalette::Dark, oscuro ? boton.darker(160) : boton.darker(160));
    p.setColor(QPalette::Shadow, oscuro ? QColor(0x0C, 0x0A, 0x0E) : boton.darker(300));
    // Lo deshabilitado a medio camino entre el texto y su fondo: gris en cualquier tema.
    for (auto [papel, fondo] : {std::pair{QPalette::WindowText, ventana}, std::pair{QPalette::Text, base},
                                std::pair{QPalette::ButtonText, boton}})
        p.setColor(QPalette::Disabled, papel, Mezcla(p.color(QPalette::Active, papel), fondo, 0.55));
    // A disabled selection fades 60% toward the window color and an unfocused one 25%, so both
    // stay visible but apart from the active one.
    p.setColor(QPalette::Disabled, QPalette::Highlight, Mezcla(resaltado, ventana, 0.6));
    p.setColor(QPalette::Inactive, QPalette::Highlight, Mezcla(resaltado, ventana, 0.25));
    return p;
}

QString Hoja(const DefTema &tema)
{
    const auto c = [](QRgb rgb) { return QColor(rgb).name(); };
    // The striped fill repeats a short diagonal vector with hard stops at 0.5 and 0.51, giving
    // two-color bands instead of a blend.
    const QString barra = tema.rayas
        ? QStringLiteral("qlineargradient(spread:repeat, x1:0, y1:0, x2:0.04, y2:0.06, stop:0 %1, stop:0.5 %1, "
                         "stop:0.51 %2, stop:1 %2)")
              .arg(c(tema.barraArriba), c(tema.barraAbajo))
        : QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
              .arg(c(tema.barraArriba), c(tema.barraAbajo));
    // Menu bar, dock titles and status bar always use the plain vertical gradient, even for a
    // striped theme.
    const QString titulo = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                               .arg(c(tema.barraArriba), c(tema.barraAbajo));
    // Placeholders: %1 toolbar fill, %2 plain gradient, %3 border, %4 highlight, %5 window, %6
    // unselected tab, %7 highlighted text, %8 text, %9 base for the selected tab.
    return QStringLiteral(
               "QToolBar { background: %1; border: none; border-bottom: 1px solid %3; padding: 2px; spacing: 2px; }\n"
               "QMenuBar { background: %2; border-bottom: 1px solid %3; }\n"
               "QMenuBar::item { padding: 4px 9px; background: transparent; }\n"
               "QMenuBar::item:selected { background: %4; color: %7; border-radius: 3px; }\n"
               "QDockWidget { color: %8; }\n"
               "QDockWidget::title { background: %2; border: 1px solid %3; padding: 4px 6px; text-align: left; }\n"
               "QMainWindow::separator { background: %5; width: 4px; height: 4px; }\n"
               "QStatusBar { background: %2; border-top: 1px solid %3; color: %8; }\n"
               "QStatusBar::item { border: none; border-left: 1px solid %3; }\n"
               "QTabBar::tab { background: %6; color: %8; border: 1px solid %3; border-bottom: none; "
               "padding: 4px 12px; margin-right: 1px; border-top-left-radius: 4px; border-top-right-radius: 4px; }\n"
               "QTabBar::tab:selected { background: %9; }\n"
               "QTabBar::tab:!selected:hover { background: %2; }\n")
        .arg(barra, titulo, c(tema.borde), c(tema.resaltado), c(tema.ventana), c(tema.pestana),
             c(tema.textoResaltado), c(tema.texto), c(tema.base));
}

} // namespace

namespace {

// El tema puesto en la aplicación: antes de crear la ventana, el guardado; luego el que se elija.
QString g_temaAplicado;

// Cambiar la hoja de estilo repule todos los widgets: solo se hace si cambia.
void AplicaEnAplicacion(const DefTema &tema)
{
    // Una sola vez: cambiar de estilo repule todos los widgets y les quita colores propios.
    static bool conFusion = false;
    // Only the first call records the desktop palette and switches to Fusion; later calls only
    // swap palette and stylesheet.
    if (!conFusion) {
        // Los colores de sistema quedan los del escritorio: el tema no los cambia.
        ColoresSistema::FijaPaletaEscritorio(QApplication::palette());
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        conFusion = true;
    }
    const QPalette paleta = Paleta(tema);
    // Palette and stylesheet are each compared first, so reapplying the current theme repolishes
    // nothing.
    if (QApplication::palette() != paleta)
        QApplication::setPalette(paleta);
    const QString hoja = Hoja(tema);
    if (qApp->styleSheet() != hoja)
        qApp->setStyleSheet(hoja);
    // The name is recorded so a Temas object built later can adopt it.
    g_temaAplicado = QLatin1String(tema.nombre);
}

} // namespace

void Temas::AplicaAntesDeCrear(const QString &nombre)
{
    const DefTema *tema = Busca(nombre);
    // An unknown saved name falls back to Office2007, which is in the table.
    AplicaEnAplicacion(tema ? *tema : *Busca(QStringLiteral("Office2007")));
}

// The parent is the main window, held through a QPointer for the Eos panel change; when a theme
// was applied before the widgets, it is only recorded here, with no repolish and no TemaCambiado.
Temas::Temas(QWidget *ventana)
    : QObject(ventana)
    , Ventana(ventana)
{
    setObjectName(QStringLiteral("Temas"));
    // El de diseño, salvo que ya haya uno puesto antes de crear los widgets: los ajustes pondrán el suyo.
    if (g_temaAplicado.isEmpty())
        PonTema(QStringLiteral("Office2007"));
    else
        Actual = g_temaAplicado;
}

QStringList Temas::Nombres()
{
    QStringList nombres;
    // Names come out in table order.
    for (const DefTema &tema : Tabla)
        nombres << QLatin1String(tema.nombre);
    return nombres;
}

bool Temas::Existe(const QString &nombre)
{
    return Busca(nombre) != nullptr;
}

QPalette Temas::PaletaDe(const QString &nombre)
{
    const DefTema *tema = Busca(nombre);
    return tema ? Paleta(*tema) : QPalette();
}

QString Temas::HojaDeEstiloDe(const QString &nombre)
{
    const DefTema *tema = Busca(nombre);
    // An unknown name gives an empty stylesheet.
    return tema ? Hoja(*tema) : QString();
}

void Temas::PonTema(const QString &nombre)
{
    const DefTema *tema = Busca(nombre);
    // No TemaCambiado is emitted in this case either.
    if (!tema)
        return;
    AplicaEnAplicacion(*tema);
    Actual = nombre;

    if (nombre == QLatin1String("Eos") && Ventana) {
        // The panel is found by object name anywhere under the main window; if it is absent, Eos
        // applies without the gray fill.
        if (auto *panel = Ventana->findChild<QWidget *>(QStringLiteral("TextoPanel"))) {
            // Con hoja de estilo propia: los cambios de tema reponen las paletas guardadas, no esto.
            const QColor gris = ColoresSistema::ColorActual(ColoresSistema::COLOR_GRAYTEXT);
            QPalette paleta = panel->palette();
            paleta.setColor(QPalette::Window, gris);
            panel->setPalette(paleta);
            panel->setAutoFillBackground(true);
            // Both the palette and a stylesheet rule on the panel's own id carry the system
            // gray-text color as the fill.
            panel->setStyleSheet(QStringLiteral("#TextoPanel { background-color: %1; }").arg(gris.name()));
        }
    }
    // Emitted on every successful call, even when the name equals the current theme.
    Q_EMIT TemaCambiado(nombre);
}
