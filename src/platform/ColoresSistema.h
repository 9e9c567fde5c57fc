#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Palabra de color: 0x00BBGGRR (rojo en el byte bajo), 0xFF0000nn para el color de sistema nn,
// 0x1FFFFFFF para "sin color". Así la guardan los ajustes (entero de 32 bits con signo).
namespace ColoresSistema {

using PalabraColor = quint32;

inline constexpr PalabraColor SinColor = 0x1FFFFFFFu;

// Índices de los colores de sistema clásicos.
enum Indice : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

inline constexpr PalabraColor ColorDeSistema(int indice)
{
    return 0xFF000000u | (quint32(indice) & 0xFFu);
}

inline constexpr bool EsColorDeSistema(PalabraColor palabra)
{
    return (palabra >> 24) == 0xFFu;
}

// Un color que se sabe dibujar: RGB (0x00BBGGRR) o un color de sistema de índice conocido.
inline constexpr bool EsColorDibujable(PalabraColor palabra)
{
    if (EsColorDeSistema(palabra))
        return (palabra & 0x00FFFF00u) == 0 && (palabra & 0xFFu) <= COLOR_MENUBAR;
    return (palabra >> 24) == 0;
}

// Valor clásico (el de un escritorio sin tema); negro para un índice que no existe.
QColor ColorClasico(int indice);

// Color actual del sistema: el papel que le corresponde en la paleta del escritorio (la fijada con
// `FijaPaletaEscritorio`; sin ella, la de la aplicación), o el valor clásico cuando no hay aplicación gráfica
// o el índice no tiene papel.
QColor ColorActual(int indice);

// La paleta del escritorio, la que tenía la aplicación antes de ponerse un tema de la interfaz. El tema viste las
// barras y los paneles; los colores de sistema de la página y de los campos siguen siendo los del escritorio, así
// un esquema de texto negro no queda sobre el fondo oscuro de un tema.
void FijaPaletaEscritorio(const QPalette &paleta);

// Convierte a 0x00BBGGRR resolviendo los colores de sistema; lo demás queda como está.
PalabraColor ARgb(PalabraColor palabra);

// "Sin color" da un QColor inválido; el byte alto de un color simple no cuenta.
QColor AQColor(PalabraColor palabra);

// Un QColor inválido da "sin color".
PalabraColor DeQColor(const QColor &color);

} // namespace ColoresSistema
