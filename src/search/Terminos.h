#pragma once

#include <QString>

#include <array>

// Los términos de la última búsqueda: la frase o hasta diez palabras. La primera posición vacía cierra la lista.
using Palabras = std::array<QString, 10>;

// Cuántos términos hay antes de la primera posición vacía.
int CuentaPalabras(const Palabras &palabras);

// Parte una consulta ya recortada en palabras separadas por blancos; a partir de la undécima se descartan.
void SeparaPalabras(QStringView consulta, Palabras &palabras);

// Los términos de la consulta tal como se escribió: una frase si empieza con comillas, si no sus palabras.
Palabras TerminosDeConsulta(QStringView consulta);
