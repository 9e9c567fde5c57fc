#pragma once

#include <QString>

class QWidget;

// Sin ninguna versión todavía: ofrece importar las Biblias instaladas en el sistema (las de español primero, así
// el programa abre en una de ellas), con una ventana de avance que nombra las que se están importando y se
// puede cancelar. Devuelve si quedaron importadas; si no, la carpeta queda como estaba.
bool OfreceImportarBiblias(const QString &dirTextos, QWidget *padre = nullptr);
