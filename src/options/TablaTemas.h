#pragma once

#include "ColoresTexto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Los seis colores de un esquema, en el orden de sus selectores: texto, números, verso activo, fondo de la
// página, texto del libro y fondo del libro. Los colores personales tienen la misma forma.
struct ColoresEsquema
{
    PalabraColor Texto = 0;
    PalabraColor Numero = 0;
    PalabraColor Verso = 0;
    PalabraColor Fondo = 0;
    PalabraColor Libro = 0;
    PalabraColor LibroFondo = 0;

    friend bool operator==(const ColoresEsquema &, const ColoresEsquema &) = default;
};

namespace TablaTemas {

// Los diez nombres de la lista de esquemas; el último es el de los colores elegidos uno a uno.
QStringList Nombres();
constexpr int Personalizado = 9;
inline const QString TextoDiseno = QStringLiteral("Default");

// Los esquemas 0 a 8; ninguno para "Personalizado" ni para un índice fuera de la tabla.
std::optional<ColoresEsquema> Esquema(int indice);

// Los colores personales mientras no se guardó ninguno.
constexpr ColoresEsquema PersonalesDiseno{0, 10776320, 8421376, 16777215, 16777215, 10776320};

// Lo que muestran los selectores antes de restaurar nada.
constexpr ColoresEsquema SelectoresDiseno{0, 9527808, 8421376, 16777215, 16777215, 9527808};

} // namespace TablaTemas

// Una entrada de un selector de color: las de color eligen ese color; la de "Más colores..." no tiene color.
struct EntradaColor
{
    QString texto; // vacío en las muestras
    QString indicacion;
    std::optional<PalabraColor> color;
    bool anchoCompleto = false;
};

namespace PaletasColor {

// Los selectores del color del texto: "Automático" y 16 muestras.
const QList<EntradaColor> &Texto();
// Los del fondo: "Automático", 40 muestras y la entrada que abre el diálogo de color, con su propio texto.
QList<EntradaColor> Fondo(const QString &textoMas);
constexpr int EntradaMasColores = 41;
inline const QString MasColores = QStringLiteral("Más colores...");
inline const QString MasColoresLibro = QStringLiteral("Más Colores...");

// "#RRGGBB" a palabra de color.
PalabraColor DeHex(QStringView hex);

} // namespace PaletasColor
