#pragma once

class QWidget;

enum class OrdenEdicion { Copiar, Cortar, Pegar, SeleccionarTodo };

// Las órdenes de edición sobre el control con el foco: campos, cajas editables y editores de texto.
// Devuelve si el control sabía hacerla.
bool EjecutaEdicion(QWidget *foco, OrdenEdicion orden);
