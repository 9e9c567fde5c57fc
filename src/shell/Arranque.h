#pragma once

#include <QString>

// Nombre de aplicación, tema de iconos de respaldo y archivo de escritorio.
void PreparaAplicacion();

// Todo el arranque y el bucle de mensajes; devuelve el código de salida del proceso.
// `dirPrograma` vacío: la carpeta del ejecutable.
int EjecutaOrvela(const QString &dirPrograma = {});
