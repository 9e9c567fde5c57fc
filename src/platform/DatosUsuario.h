#pragma once

#include <QString>

// La carpeta de datos del usuario ("~/.local/share/Brovan/Orvela/"): lo que el programa guarda por su cuenta
// entre una ejecución y otra.
namespace DatosUsuario {

// Termina en '/'. No la crea: la crea quien escribe.
QString Carpeta();
// Un archivo de esa carpeta.
QString Archivo(const QString &nombre);
// Las pruebas dirigen los datos a una carpeta propia; vacía vuelve a la del usuario.
void EstableceCarpeta(const QString &carpeta);

} // namespace DatosUsuario
