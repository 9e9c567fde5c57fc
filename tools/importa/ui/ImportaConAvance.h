#pragma once

#include "ModuloSword.h"

class QWidget;

// Importa los `modulos` en `dirTextos` desde otro hilo, con una ventana de avance que nombra las versiones que se
// están importando y se puede cancelar; la interfaz sigue respondiendo mientras tanto. Devuelve si quedaron
// importadas; si no, el catálogo y las versiones que había quedan como estaban. Un fallo se dice con un mensaje;
// una cancelación, no.
bool ImportaConAvance(const QString &dirTextos, const QList<ModuloInstalado> &modulos, QWidget *padre);
