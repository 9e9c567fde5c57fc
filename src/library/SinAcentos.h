#pragma once

#include <QString>

// Á É Í Ó Ú Ü y sus minúsculas dan su vocal llana, con su misma caja; la ñ y todo lo demás quedan como están.
// Un carácter por otro: las posiciones del texto plegado son las del original.
constexpr char16_t SinAcento(char16_t c)
{
    switch (c) {
    case u'Á': return u'A';
    case u'É': return u'E';
    case u'Í': return u'I';
    case u'Ó': return u'O';
    case u'Ú': case u'Ü': return u'U';
    case u'á': return u'a';
    case u'é': return u'e';
    case u'í': return u'i';
    case u'ó': return u'o';
    case u'ú': case u'ü': return u'u';
    default: return c;
    }
}

QString SinAcentos(QStringView texto);
