/*
 * Turns a stored font setting into a pixel height and into a QFont for the controls.
 */
#include "EstilosTexto.h"

int FuenteTexto::Height() const
{
    // Redondeo de MulDiv(Size, 96, 72).
    const int numerador = Size * 96;
    // Adding or subtracting half of 72 makes the division round to nearest: 14 points gives 1344,
    // then 1380 / 72 = 19.
    const int alto = (numerador >= 0 ? numerador + 36 : numerador - 36) / 72;
    return -alto;
}

QFont FuenteTexto::AQFont() const
{
    QFont fuente(Name);
    fuente.setPixelSize(qMax(1, qAbs(Height())));
    fuente.setBold(Negrita);
    fuente.setItalic(Cursiva);
    fuente.setUnderline(Subrayado);
    fuente.setStrikeOut(Tachado);
    if (Pitch == fpFixed)
        fuente.setFixedPitch(true);
    return fuente;
}
