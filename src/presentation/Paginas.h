#pragma once

#include "EstilosTexto.h"
#include "VerseRef.h"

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

// "Génesis  1"
QString Cabecera(const VerseRef &cita);
// "Génesis 1.3"
QString Estado(const VerseRef &cita);

// "<font face=" con la cara entre comillas (las comillas internas dobladas).
QString CaraHtml(const QString &cara);

} // namespace Paginas
