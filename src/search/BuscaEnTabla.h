#pragma once

#include "Terminos.h"
#include "VerseRef.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class TablaVersos;
class TextoPlegado;

// `Versiones`: cada versión cargada entera; sobre una sola tabla vale lo mismo que `Toda`.
enum class Ambito { Toda, AT, NT, Versiones };

struct OpcionesBusqueda
{
    bool Completas = false; // solo palabras completas
    bool Coincidir = false; // coincidir mayúsculas y minúsculas
    Ambito ambito = Ambito::Toda;
    // Un término vale también si aparece con otros acentos (á é í ó ú ü o su vocal llana; la ñ no se pliega):
    // el versículo que se halla sin la opción se halla con ella, y además el que solo difiere en los acentos.
    bool SinAcentos = false;
};

struct ResultadoBusqueda
{
    Palabras palabras;
    QList<VerseRef> Resultados; // una referencia por línea, en el mismo orden
    // Las líneas se arman al pedirlas: con miles de hallazgos solo se escriben las que se ven.
    QList<int> versos;
    std::shared_ptr<const TextoPlegado> texto;

    QString Linea(qsizetype i) const;
    QStringList Lineas() const;
};

// Recibe la nueva posición de la barra (0 a 100) cada vez que avanza.
using ProgresoBusqueda = std::function<void(int)>;

// Números de registro (desde 1) del primero y el último que se visitan; ninguno si hasta < desde.
struct AmbitoRegistros
{
    int desde = 1;
    int hasta = 0;
};
AmbitoRegistros FijaAmbito(TablaVersos &tabla, Ambito ambito);

// Recorre la tabla con la consulta y las opciones, y deja el cursor en `citaActual`.
// La consulta vacía no se trata aparte: no halla nada.
ResultadoBusqueda BuscaEnTabla(TablaVersos &tabla, QStringView consulta, const OpcionesBusqueda &opciones,
                               const VerseRef &citaActual, const ProgresoBusqueda &progreso = {});

// Los hallazgos de una versión en una búsqueda en todas.
struct HallazgosVersion
{
    int biblia = 0; // 1..NumBiblias
    ResultadoBusqueda resultado;
};

struct ResultadoVersiones
{
    Palabras palabras;
    // Una entrada por versión buscada, en el orden de las pestañas, también las que no hallaron nada.
    std::vector<HallazgosVersion> versiones;

    qsizetype Total() const;
};

// La consulta en cada tabla entera (la versión i es tablas[i-1]); cada cursor queda en `citaActual`. La barra
// avanza de 0 a 100 a lo largo de todas.
ResultadoVersiones BuscaEnVersiones(std::span<TablaVersos *const> tablas, QStringView consulta,
                                    const OpcionesBusqueda &opciones, const VerseRef &citaActual,
                                    const ProgresoBusqueda &progreso = {});
