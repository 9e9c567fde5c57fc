#pragma once

#include <QDockWidget>

class EstadoLectura;
class QListWidget;
class QSplitter;
class QToolButton;
class QTreeWidget;

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesExplorador
{
    QWidget *BarraExplorador = nullptr;
    QToolButton *ENormalBtn = nullptr;
    QToolButton *EAlfabeticoBtn = nullptr;
    QTreeWidget *ArbolTV2 = nullptr; // el segundo árbol, oculto
    QSplitter *Separador = nullptr;
    QListWidget *LibrosLB = nullptr;
    QListWidget *CapitulosLB = nullptr;
};

// El panel "Explorador": la lista de libros y la de capítulos del libro elegido. Elegir un capítulo lleva a su
// versículo 1 por la operación de navegación del estado; ambas listas siguen al pasaje actual.
class PanelExplorador : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelExplorador)

public:
    explicit PanelExplorador(EstadoLectura &estado, QWidget *parent = nullptr);

    const ControlesExplorador &Controles() const { return m_c; }
    void LlenaLibros();
    void SincronizaExplorador();
    void LibrosLBClick();
    void CapitulosLBClick();
    void ENormalBtnClick();
    void EAlfabeticoBtnClick();
    // La lista de capítulos angosta junto a la de libros, tras el primer reparto de la ventana.
    void AjustaSeparador();
    // El panel no baja de este ancho ni del que necesitan el libro más largo y los capítulos de tres cifras.
    void PonAnchoDiseno(int ancho);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void CreaControles();
    void AjustaAnchos();
    // El libro de una fila de la lista de libros (lo guarda la fila, no su texto).
    int LibroDeFila(int fila) const;

    EstadoLectura &m_estado;
    ControlesExplorador m_c;
    // La lista de capítulos tomó el foco sin fila actual.
    bool m_focoSinFila = false;
    // El botón se apretó sobre el capítulo que ya estaba elegido.
    bool m_clicEnElegido = false;
    int m_anchoDiseno = 0;
};
