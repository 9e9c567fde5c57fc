#pragma once

#include "EstilosTexto.h"
#include "VerseRef.h"

#include <QList>
#include <QString>

#include <memory>
#include <span>

class EscritorRtf;
class TablaVersos;
struct TBiblia3;

// Lo que una página deja en la ventana además de la copia RTF.
struct PaginaTexto
{
    QString Html;
    QString Cabecera; // LibroLbl
    QString Estado;   // panel 0 de la barra de estado
};

// Una fila de la página en paralelo: un versículo y lo que cada columna tiene de él.
struct FilaParalela
{
    enum class Celda : quint8 {
        Texto, // el versículo con su texto
        Vacio, // el versículo está, sin texto: la nota gris de la página del capítulo
        Falta, // la versión no lo tiene: la marca de omitido de la comparación
    };
    qint32 Versiculo = 0;
    QList<Celda> Celdas; // una por columna
};

struct PaginaParalela : PaginaTexto
{
    // Las filas en el orden de la tabla de la página (tras la de los nombres de las versiones).
    QList<FilaParalela> Filas;
    // La fila del versículo de la cita, o -1 si ninguna columna lo tiene.
    int FilaActual = -1;
};

namespace Paginas {

inline const QString MensajeOmitido = QStringLiteral("El versículo fue omitido en esta traducción");

// Busca `cita`; si falta y el cursor no viene ya colocado, el versículo pasa a 1 y da true (hay que avisar).
bool CompruebaOmitido(TablaVersos &tabla, VerseRef &cita, bool cursorListo);

// La página del capítulo de `cita` y su copia en `rich`. Deja el cursor tras el capítulo (Eof en el último).
PaginaTexto Capitulo(TablaVersos &tabla, const VerseRef &cita, const EstilosTexto &estilos, EscritorRtf &rich);

// El versículo `cita` en todas las versiones, en el orden de las pestañas.
PaginaTexto Compara(std::span<const std::unique_ptr<TBiblia3>> biblias, const VerseRef &cita,
                    const EstilosTexto &estilos, EscritorRtf &rich);

// Los colores de la página en papel o en otra página clara: los claros, pensados para un fondo oscuro, pasan a uno
// oscuro (el número a granate, el versículo actual a verde azulado, el texto a negro).
struct ColoresEnPapel
{
    PalabraColor numero;
    PalabraColor verso;
    PalabraColor texto;
};
ColoresEnPapel EnPapel(const EstilosTexto &estilos);

// El capítulo de `cita` en las versiones `columnas`, lado a lado: una tabla con los nombres arriba y una fila por
// versículo que alguna tenga, en orden de número. Cada columna toma el capítulo como lo muestra su propia página
// (desde el versículo 1). El versículo actual no va en el HTML: la ventana lo pinta encima, así moverlo no rehace la
// página; sí va en la copia RTF. No mueve el cursor de ninguna tabla.
// El ancho de la tabla de la copia RTF, en veintavos de punto (15,9 cm).
inline constexpr int AnchoTablaRtf = 9000;
PaginaParalela Paralelo(std::span<const TBiblia3 *const> columnas, const VerseRef &cita, const EstilosTexto &estilos,
                        EscritorRtf &rich);

// Deja el cursor de `tabla` donde lo deja la página del capítulo de `cita`: tras el capítulo (Eof en el último).
void RecorreCapitulo(TablaVersos &tabla, const VerseRef &cita);

// "Génesis  1"
QString Cabecera(const VerseRef &cita);
// "Génesis 1.3"
QString Estado(const VerseRef &cita);

// "<font face=" con la cara entre comillas (las comillas internas dobladas).
QString CaraHtml(const QString &cara);

} // namespace Paginas
