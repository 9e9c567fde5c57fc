#pragma once

#include <QStringList>

class QAbstractItemView;
class QDockWidget;

// El ancho que necesita una lista para mostrar enteros estos textos, con su barra vertical y su marco;
// `sangria`: lo que el árbol corre a la derecha sus nodos más hondos.
int AnchoParaTextos(const QAbstractItemView *vista, const QStringList &textos, int sangria = 0);

// El panel no baja de su ancho de diseño ni del que necesita su contenido.
void PonAnchoMinimoPanel(QDockWidget *panel, int anchoDiseno);
