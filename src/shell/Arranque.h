#pragma once

#include <QString>

#include <functional>

class TOrvelaForm;

// Nombre de aplicación, tema de iconos de respaldo y archivo de escritorio.
void PreparaAplicacion();

// Todo el arranque y el bucle de mensajes; devuelve el código de salida del proceso.
// `dirPrograma` vacío: la carpeta del ejecutable.
// `trasMostrar` corre una vez, cuando la ventana ya se mostró y pintó (para medir el arranque).
int EjecutaOrvela(const QString &dirPrograma = {}, const std::function<void(TOrvelaForm &)> &trasMostrar = {});
