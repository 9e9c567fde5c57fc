#pragma once

#include "TablaTemas.h"

#include <QSize>
#include <QString>

#include <optional>
#include <span>

// Lo que el diálogo de opciones guarda en la sección "Opciones", sin colocación de ventana.
namespace AjustesOpciones {

inline const QString Seccion = QStringLiteral("Opciones");

// Las propiedades guardadas, en su orden.
std::span<const QString> Propiedades();

struct Valor
{
    QString nombre;
    PalabraColor ColoresEsquema::*campo;
    PalabraColor porDefecto;
};
// Los colores personales, uno por campo.
std::span<const Valor> Valores();

// La velocidad y el volumen que dejaron las opciones, si están guardados y en su rango; el motor los toma al
// arrancar, tras la voz.
struct VozGuardada
{
    std::optional<int> velocidad;
    std::optional<int> volumen;
};
VozGuardada LeeVozGuardada(const QString &clave);

// El tamaño de los iconos de la barra según "SizeIcons": 0 grandes, 1 pequeños; otro valor no es ninguno.
QSize LadoIconos(int indice);

} // namespace AjustesOpciones
