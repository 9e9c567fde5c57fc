#pragma once

#include "ColoresSistema.h"

#include <QColor>
#include <QString>

using ColoresSistema::PalabraColor;

namespace ColoresTexto {

constexpr PalabraColor Rgb(int rojo, int verde, int azul)
{
    return PalabraColor(rojo & 0xFF) | PalabraColor(verde & 0xFF) << 8 | PalabraColor(azul & 0xFF) << 16;
}

constexpr PalabraColor Negro = Rgb(0, 0, 0);
constexpr PalabraColor Rojo = Rgb(0xFF, 0, 0);
constexpr PalabraColor Azul = Rgb(0, 0, 0xFF);
constexpr PalabraColor Blanco = Rgb(0xFF, 0xFF, 0xFF);
constexpr PalabraColor Gris = Rgb(0x80, 0x80, 0x80);
constexpr PalabraColor GranateOscuro = Rgb(0x80, 0, 0);
constexpr PalabraColor VerdeAzulado = Rgb(0, 0x80, 0x80);

// El RGB actual del color de sistema `indice`. Se puede redirigir (pruebas, otra paleta).
using ResolutorSistema = QRgb (*)(int indice);
void FijaResolutorSistema(ResolutorSistema resolutor);
QRgb RgbSistema(int indice);

// Conversión de la plataforma: el color de sistema a su RGB; cualquier otro valor, sus tres bytes bajos.
QRgb ARgb(PalabraColor c);

} // namespace ColoresTexto

struct ComponentesRgb
{
    quint8 rojo = 0;
    quint8 verde = 0;
    quint8 azul = 0;
    friend bool operator==(const ComponentesRgb &, const ComponentesRgb &) = default;
};

// ` color="#RRGGBB">`: la cola de una etiqueta font que fija ese color.
QString EtiquetaColor(PalabraColor color);
// Byte alto 0xFF: color de sistema; mayor que 2: negro; si no, el valor tal cual.
ComponentesRgb ComponentesColor(PalabraColor color);
bool EsColorClaro(PalabraColor color);
// El color de ComponentesColor para dibujar o escribir en RTF.
QColor ColorQt(PalabraColor color);
