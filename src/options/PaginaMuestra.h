#pragma once

#include "ColoresTexto.h"

#include <QString>

// La página de muestra de las opciones: tres versículos de Apocalipsis 1 con las letras y colores elegidos,
// el 16 como verso activo. Los tamaños HTML son fijos (4 el texto, 3 los números), sean cuales sean los de la
// ventana principal.
namespace PaginaMuestra {

inline const QString Libro = QStringLiteral("Apocalipsis");
QString Versiculo(int numero); // 16, 17 o 18

struct Eleccion
{
    QString fuenteTexto;
    QString fuenteNumero;
    PalabraColor numero = 0;
    PalabraColor verso = 0;
    PalabraColor texto = 0;
};

QString Html(const Eleccion &eleccion);

} // namespace PaginaMuestra
