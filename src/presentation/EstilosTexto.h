#pragma once

#include "ColoresTexto.h"

#include <QFont>
#include <QString>

// Una fuente con su color, como la guardan los ajustes. En las fuentes de la página `Size` es el
// tamaño HTML (1 a 7); en `FontLib`, puntos.
struct FuenteTexto
{
    enum Paso { fpDefault, fpVariable, fpFixed };

    QString Name;
    int Size = 0;
    PalabraColor Color = ColoresTexto::Negro;
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayado = false;
    bool Tachado = false;
    int Charset = 1;
    Paso Pitch = fpDefault;

    // Alto en píxeles a 96 ppp, negativo como lo guardan los ajustes: 14 puntos son -19.
    int Height() const;
    // Para los controles: alto en píxeles, no en puntos.
    QFont AQFont() const;

    friend bool operator==(const FuenteTexto &, const FuenteTexto &) = default;
};

// Los siete ajustes de estilo del texto y sus valores por omisión.
struct EstilosTexto
{
    FuenteTexto FontText{QStringLiteral("Verdana"), 3, ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOWTEXT)};
    FuenteTexto FontNum{QStringLiteral("Verdana"), 2, ColoresTexto::Rojo, true};
    FuenteTexto FontVer{QStringLiteral("Verdana"), 3, ColoresTexto::Azul};
    FuenteTexto FontLib{QStringLiteral("Arial"), 14, ColoresTexto::Blanco, true};
    PalabraColor ColorFondoTex = ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_INFOBK);
    PalabraColor ColorFondoLib = 12673280;
    PalabraColor ColorFondoCam = ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW);

    friend bool operator==(const EstilosTexto &, const EstilosTexto &) = default;
};
