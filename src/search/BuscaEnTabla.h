#pragma once

#include "Terminos.h"
#include "VerseRef.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class TablaVersos;
class TextoPlegado;

enum class Ambito { Toda, AT, NT };

struct OpcionesBusqueda
{
    bool Completas = false; // solo palabras completas
    bool Coincidir = false; // coincidir mayúsculas y minúsculas
    Ambito ambito = Ambito::Toda;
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
