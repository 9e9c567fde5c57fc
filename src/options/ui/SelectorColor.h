#pragma once

#include "TablaTemas.h"

#include <QList>
#include <QToolButton>

class QMenu;

// Un selector de color desplegable de las opciones: entradas de ancho completo ("Automático", "Más colores...")
// y muestras con su indicación. Guarda cualquier palabra de color, también un color de sistema o uno que no está
// entre sus muestras. Solo la elección del usuario avisa.
class SelectorColor final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectorColor)

public:
    SelectorColor(QList<EntradaColor> entradas, int columnas, QWidget *parent = nullptr);

    PalabraColor SelectedColor() const { return m_color; }
    // Sin aviso.
    void PonColor(PalabraColor color);
    const QList<EntradaColor> &Entradas() const { return m_entradas; }
    QMenu *Desplegable() const { return m_menu; }

    // El usuario eligió la entrada `indice`: el selector toma su color, si la entrada lo tiene, y avisa.
    void Elige(int indice);

Q_SIGNALS:
    void Seleccionado(int entrada);

private:
    void PintaBoton();

    QList<EntradaColor> m_entradas;
    PalabraColor m_color = 0;
    QMenu *m_menu = nullptr;
};
