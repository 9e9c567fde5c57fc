/*
 * Measures the width a list or tree view needs to show its longest text in full, and sets a dock
 * panel's minimum width from it. AnchoParaTextos adds up the widest text, the item margins, the
 * indentation, the vertical scroll bar and the frame.
 */
#include "AnchoListas.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

int AnchoParaTextos(const QAbstractItemView *vista, const QStringList &textos, int sangria)
{
    const QFontMetrics medidas(vista->font());
    int texto = 0;
    for (const QString &t : textos)
        texto = std::max(texto, medidas.horizontalAdvance(t));
    const QStyle *estilo = vista->style();
    // El margen que el dibujante de elementos deja a cada lado del texto antes de recortarlo con "…".
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // A scroll bar that can appear takes room from the viewport, so its width counts unless the
    // policy is always off.
    const int barra = vista->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                          ? 0
                          : estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista->verticalScrollBar());
    return texto + 2 * margen + sangria + barra + 2 * vista->frameWidth() + 2;
}

void PonAnchoMinimoPanel(QDockWidget *panel, int anchoDiseno)
{
    // The earlier minimum is cleared first, so the width can shrink as well as grow on each call.
    panel->setMinimumWidth(0);
    const int contenido = panel->minimumSizeHint().width();
    panel->setMinimumWidth(std::max(anchoDiseno, contenido));
}
