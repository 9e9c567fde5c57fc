#pragma once

#include "Arranque.h"
#include "Principal.h"

#include <QCoreApplication>
#include <QTextStream>

// Lo común de las mediciones en la ventana principal de verdad.
namespace VentanaMedida {

// La carpeta del programa: el primer argumento o la de la compilación.
inline QString Programa(int argc, char **argv, const char *porOmision)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(porOmision);
}

// Crea la ventana y la muestra; si no arranca, lo dice en `salida`.
inline bool Muestra(TOrvelaForm &form, QTextStream &salida)
{
    try {
        form.FormCreate();
    } catch (const ErrorArranque &e) {
        salida << e.Mensaje() << '\n';
        return false;
    }
    form.show();
    QCoreApplication::processEvents();
    return true;
}

} // namespace VentanaMedida
