#pragma once

#include <QDockWidget>
#include <QPoint>

class EstadoLectura;
class QTreeWidget;
class QTreeWidgetItem;

// El panel "Arbol": los libros con sus capítulos. Un capítulo elegido lleva a su versículo 1 por la operación
// de navegación del estado; el árbol sigue al pasaje actual.
class PanelArbol : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelArbol)

public:
    explicit PanelArbol(EstadoLectura &estado, QWidget *parent = nullptr);

    QTreeWidget *ArbolTV() const { return m_arbol; }
    void LlenaArbol();
    void SincronizaArbol();
    // Va al capítulo del nodo actual.
    void IrArbol();
    // El panel no baja de este ancho ni del que necesitan sus nodos.
    void PonAnchoDiseno(int ancho);

    // Cada nodo guarda su libro y su capítulo: el texto mostrado puede cambiar.
    static constexpr int RolLibro = Qt::UserRole;
    static constexpr int RolCapitulo = Qt::UserRole + 1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void ArbolPulsado(QTreeWidgetItem *item);
    // Un nodo de libro cede su lugar a su capítulo 1; luego `IrArbol`.
    void EligeNodoArbol();
    bool SobreTextoDeNodo(const QPoint &punto) const;
    void AjustaAncho();

    EstadoLectura &m_estado;
    QTreeWidget *m_arbol = nullptr;
    // Si la última pulsación del ratón en el árbol cumple la regla para navegar.
    bool m_pulsacionValida = false;
    int m_anchoDiseno = 0;
};
