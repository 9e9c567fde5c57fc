#pragma once

#include <QString>

// Dónde están las versiones. Junto al programa si allí hay una carpeta "Textos" (el programa llevado en una
// carpeta propia); si no (instalado, en una carpeta de solo lectura), en la carpeta de datos del usuario, donde
// el programa puede escribir el catálogo. Termina en '/'.
QString UbicacionTextos(const QString &dirPrograma);
// La de la carpeta de datos del usuario: ~/.local/share/Brovan/Orvela/Textos/.
QString TextosDelUsuario();
