#pragma once

#include "VerseRef.h"

#include <QStringList>

#include <optional>

// Lo que el árbol de libros y el explorador calculan sin tocar ningún control.
namespace ArbolLibros {

// Un nodo del árbol: capitulo 0 es el nodo del libro.
struct Nodo
{
    int libro = 0;
    int capitulo = 0;

    friend bool operator==(const Nodo &, const Nodo &) = default;
};

// Los textos de los nodos hijos de un libro y de las filas de la lista de capítulos: "1" … su número
// de capítulos. Vacía fuera de 1–66.
QStringList TextosCapitulos(int libro);

// El nodo que se selecciona para `cita`. Sin valor si el libro no existe (el árbol queda como está).
// Un capítulo de 0 o menos, o mayor que los del libro (Salmos 151), da el nodo del libro.
std::optional<Nodo> NodoDeCita(const VerseRef &cita);

// Fila de la lista de capítulos para `capitulo`, o -1 si la lista no la tiene.
int FilaCapitulo(int libro, int capitulo);

// Adónde lleva un nodo de capítulo: el libro por la abreviatura del padre, el capítulo por su texto,
// versículo 1.
VerseRef DestinoNodo(QStringView textoLibro, QStringView textoCapitulo);

} // namespace ArbolLibros
