#pragma once

#include "AlmacenAjustes.h"
#include "EstilosTexto.h"
#include "FormatoAjustes.h"

#include <QString>

#include <span>
#include <variant>

// Lo que la ventana principal guarda en la sección "Principal", en el orden en que se restaura.
namespace AjustesPrincipal {

inline const QString Clave = AlmacenAjustes::ClavePrograma;
inline const QString Seccion = QStringLiteral("Principal");

// Medidas de diseño de los paneles, en píxeles.
constexpr qint32 AnchoBusqueda = 210;
constexpr qint32 AnchoBiblia = 180;
constexpr qint32 AltoApuntes = 180;
constexpr qint32 AnchoArbol = 170;
constexpr qint32 AnchoExplorador = 150;

struct Color
{
    PalabraColor palabra;
    friend bool operator==(const Color &, const Color &) = default;
};
using ValorDiseno = std::variant<QString, qint32, bool, FuenteTexto, Color>;

struct Propiedad
{
    QString nombre;
    ValorDiseno porDefecto;
};
std::span<const Propiedad> Propiedades();

struct Valor
{
    QString nombre;
    QString porDefecto;
};
std::span<const Valor> Valores();

// Un color que la ventana sabe dibujar: RGB, color de sistema o ningún color.
bool EsColorValido(qint32 palabra);

FormatoAjustes::Fuente AFuenteGuardada(const FuenteTexto &fuente);
// Lo ilegible de `guardada` (color fuera de rango, tamaño absurdo) se queda como en `base`.
FuenteTexto DeFuenteGuardada(const FormatoAjustes::Fuente &guardada, const FuenteTexto &base);

} // namespace AjustesPrincipal
