#pragma once

#include "VerseRef.h"

#include <QString>

// Las tablas fijas de los 66 libros, indexadas de 1 a 66. Un número fuera de 1–66 (un archivo dañado, una cita
// vieja) da textos vacíos y 0 capítulos, nunca una lectura fuera de las tablas.
namespace BookTables {

constexpr int NumLibros = 66;
constexpr int PrimerLibroNT = 40;

constexpr bool EsLibro(qint64 libro) { return libro >= 1 && libro <= NumLibros; }

QString NombresLibros(int libro);
QString NombresSimples(int libro);
QString Abreviaturas(int libro);
QString AbreviaturasCortas(int libro);
int CapitulosLibro(int libro);

} // namespace BookTables

// 0 cuando ningún libro coincide. Solo las letras a–z se comparan sin distinguir mayúsculas.
int LibroPorNombre(QStringView nombre);
int LibroPorNombreSimple(QStringView nombre);
int LibroPorAbreviatura(QStringView abreviatura);

// El libro escrito de cualquier forma que se entienda: nombre completo o simple, una de sus dos abreviaturas, con
// o sin acentos, en cualquier caja, con o sin blancos (entre la cifra y el nombre) y con un punto al final;
// 0 si no es ninguno.
int LibroFlexible(QStringView texto);

QString NombreLibro(int libro);
QString AbreviaturaLibro(int libro);
// La cita como la lee el usuario: "Juan 3.16".
QString TextoCita(const VerseRef &cita);

// La igualdad de las búsquedas de libros: mismo largo, y solo a–z plegadas a mayúsculas.
bool IgualesSinMayusculasAZ(QStringView a, QStringView b);
