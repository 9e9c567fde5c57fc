/*
 * Computes what the book tree and chapter list show and where their nodes lead, using only the
 * BookTables counts.
 */
#include "ArbolLibros.h"

#include "BookTables.h"

namespace ArbolLibros {

namespace {

bool LibroValido(int libro)
{
    return libro >= 1 && libro <= BookTables::NumLibros;
}

} // namespace

QStringList TextosCapitulos(int libro)
{
    QStringList textos;
    if (!LibroValido(libro))
        return textos;
    const int capitulos = BookTables::CapitulosLibro(libro);
    textos.reserve(capitulos);
    for (int c = 1; c <= capitulos; ++c)
        textos.append(QString::number(c));
    return textos;
}

std::optional<Nodo> NodoDeCita(const VerseRef &cita)
{
    if (!LibroValido(cita.book))
        return std::nullopt;
    Nodo nodo{cita.book, 0};
    if (cita.chapter >= 1 && cita.chapter <= BookTables::CapitulosLibro(cita.book))
        nodo.capitulo = cita.chapter;
    return nodo;
}

int FilaCapitulo(int libro, int capitulo)
{
    if (!LibroValido(libro) || capitulo < 1 || capitulo > BookTables::CapitulosLibro(libro))
        return -1;
    // List rows are 0-based, so chapter 3 is row 2.
    return capitulo - 1;
}

VerseRef DestinoNodo(QStringView textoLibro, QStringView textoCapitulo)
{
    // Neither value is range-checked here: chapter text that is not a number gives 0 through
    // toInt, and the book is whatever LibroPorAbreviatura returns.
    return VerseRef{LibroPorAbreviatura(textoLibro), textoCapitulo.toInt(), 1};
}

} // namespace ArbolLibros
