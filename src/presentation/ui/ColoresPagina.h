#pragma once

#include <QColor>

class QWidget;

// Los colores que el lector elige para la página y para los campos llegan a los controles solo por aquí, como
// hoja de estilo propia de cada control. Una paleta puesta a mano no llega a la vista de un área con barras
// (visor, lista, árbol) mientras la aplicación tiene hoja de estilo, y cada cambio de tema la repone; la hoja
// propia del control pasa por encima de la del tema y sobrevive a sus cambios.
namespace ColoresPagina {

// El fondo de una página: un visor, el panel que lo rodea, la muestra de las opciones.
void PonFondo(QWidget *control, const QColor &fondo);

// El fondo de un campo o una lista, y un texto que se lea sobre él: el del propio control (el gris de la cita
// corta) o el de sistema, y si no se distingue del fondo, negro o blanco.
void PonCampo(QWidget *control, const QColor &fondo);

} // namespace ColoresPagina
