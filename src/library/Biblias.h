#pragma once

#include "BaseDatos.h"
#include "Catalogo.h"
#include "TablaVersos.h"

#include <functional>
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
    std::unique_ptr<Catalogo> catalogo;
    // Posición i-1 = versión i.
    std::vector<std::unique_ptr<TBiblia3>> biblias;
};

inline const QString TituloCompara = QStringLiteral(" Compara ");
inline const QString IndicacionCompara = QStringLiteral("Compara todas las versiones");

// Abre el catálogo de `dirTextos` y copia en memoria cada versión marcada con Show = 1 cuyo archivo exista.
// `trasCadaVersion` se llama después de cada versión cargada. Lanza ErrorCatalogoVacio o ErrorBaseDatos.
Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion = {});

// Abre una base de versión y copia su tabla "Bible" a memoria.
std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero);
