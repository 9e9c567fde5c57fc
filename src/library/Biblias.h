#pragma once

#include "BaseDatos.h"
#include "Catalogo.h"
#include "TablaVersos.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Una versión cargada.
struct TBiblia3
{
    std::unique_ptr<BaseDatos> Conexion;
    std::unique_ptr<TablaVersos> Versos;
    QString Abbreviation;
    QString Name;
    QString Description;
    QString Copyright;
    QString Information;
    // El archivo de la versión en "Textos": con él se cargan las filas de una carga diferida.
    QString Archivo;

    // La pestaña de la versión: un blanco, la abreviatura y otro blanco; su indicación es la descripción.
    QString TituloPestana() const { return u' ' + Abbreviation + u' '; }
};

class ErrorCatalogoVacio : public std::runtime_error
{
public:
    ErrorCatalogoVacio()
        : std::runtime_error("catalogo vacio")
    {
    }
};

struct Biblioteca
{
    QString dirTextos;
    std::unique_ptr<Catalogo> catalogo;
    // Posición i-1 = versión i.
    std::vector<std::unique_ptr<TBiblia3>> biblias;
};

inline const QString TituloCompara = QStringLiteral(" Compara ");
inline const QString IndicacionCompara = QStringLiteral("Compara todas las versiones");

// Abre el catálogo de `dirTextos` y copia en memoria cada versión marcada con Show = 1 cuyo archivo exista.
// `trasCadaVersion` se llama después de cada versión. Solo las `cargarAhora` primeras leen sus filas; las
// demás quedan con sus datos del catálogo y sin tabla, para `CompletaVersion`. Lanza ErrorCatalogoVacio o
// ErrorBaseDatos.
// `mientrasCarga` se llama cada tantas filas leídas (para mostrar la ventana de inicio si la carga se alarga).
Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion = {},
                        int cargarAhora = std::numeric_limits<int>::max(),
                        const std::function<void()> &mientrasCarga = {});

// Lee las filas de una versión que se dejó sin tabla. Lanza ErrorBaseDatos.
void CompletaVersion(TBiblia3 &biblia, const QString &dirTextos);

// Abre una base de versión y copia su tabla "Bible" a memoria.
std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero,
                                       const std::function<void()> &mientrasCarga = {});
