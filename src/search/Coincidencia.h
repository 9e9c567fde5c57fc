#pragma once

#include <QString>

// El resultado de probar un término contra el texto de un versículo.
struct TCoincidencia
{
    qint32 Inicio = -1; // desde 1; -1 si el término no aparece
    bool Completa = false;
    bool Exacta = false;
};

// Mayúscula simple, un carácter UTF-16 por otro: las posiciones del texto plegado son las del original.
char16_t Mayuscula(char16_t c);
QString Mayusculas(QStringView texto);
// La mayúscula y, con `sinAcentos`, además sin acento: la forma en que se comparan texto y término.
char16_t Pliega(char16_t c, bool sinAcentos);
QString Pliega(QStringView texto, bool sinAcentos);

// A–Z, a–z y ÁÉÍÑÓÚáéíñóú; todo lo demás (ü incluida) separa palabras.
bool EsLetraPalabra(QChar c);
// `contexto` es la aparición con un carácter vecino a cada lado.
bool EsPalabraCompleta(QStringView contexto);

// Solo se prueba la primera aparición, sin distinguir mayúsculas.
TCoincidencia BuscaPalabra(QStringView texto, QStringView termino);
// Lo mismo sin distinguir tampoco los acentos: la primera aparición así plegada; `Exacta` distingue mayúsculas,
// no acentos.
TCoincidencia BuscaPalabraSinAcentos(QStringView texto, QStringView termino);

// Quita de ambos extremos los caracteres de código 32 o menor.
QStringView RecortaBlancos(QStringView texto);
