#pragma once

class QWidget;

// Nombres para los lectores de pantalla que Qt no deduce solo: el de la etiqueta que señala a un control (a
// toda clase de control, no solo a los campos) y, para el campo de una caja editable, el de la caja. No toca
// los nombres ya puestos.
void NombraParaLectores(QWidget *raiz);
