#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class TOrvelaForm;

// Nombre de aplicación, tema de iconos de respaldo y archivo de escritorio. Va antes de crear cualquier
// ventana: el escritorio fija la clase de una ventana al crearla.
void PreparaAplicacion();

// Los momentos del arranque en el reloj monótono (ns), para medirlo por partes.
struct MarcasArranque
{
    qint64 inicio = 0;   // la aplicación ya existe
    qint64 tema = 0;     // el tema guardado, puesto
    qint64 ventana = 0;  // los widgets de la ventana, creados
    qint64 carga = 0;    // la primera versión, cargada
    qint64 pintada = 0;  // la primera página, pintada
    qint64 completa = 0; // las demás versiones, cargadas
};
qint64 AhoraNs();

// Todo el arranque y el bucle de mensajes; devuelve el código de salida del proceso.
// `dirPrograma` vacío: la carpeta del ejecutable.
// `trasCargar` corre una vez, con la primera página pintada y todas las versiones cargadas (para medir).
// `alPintar` corre en cuanto la primera página está pintada, antes de lo que queda del arranque (para las pruebas).
int EjecutaOrvela(const QString &dirPrograma = {},
                  const std::function<void(TOrvelaForm &, const MarcasArranque &)> &trasCargar = {},
                  const std::function<void(TOrvelaForm &)> &alPintar = {});
