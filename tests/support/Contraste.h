#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// Cuánto se distinguen dos colores, de 1 a 21: la razón de sus luminancias relativas. Las pruebas la miden por su
// cuenta, sin la del programa, para no dar por buena una regla con la misma regla.
inline double Contraste(const QColor &a, const QColor &b)
{
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
