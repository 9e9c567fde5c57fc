/*
 * Builds the dock panel with the book and chapter tree and keeps it wide enough to show every book
 * abbreviation and last chapter label. The tree follows EstadoLectura::SincronizaArbol, and Enter
 * or a qualifying left press on a node's text calls EstadoLectura::IrA for that chapter's verse 1.
 * The width is measured again on font or style changes and when PonAnchoDiseno sets a new design
 * width.
 */
#include "PanelArbol.h"

#include "AnchoListas.h"
#include "ArbolLibros.h"
#include "BookTables.h"
#include "EstadoLectura.h"
#include "Teclas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

void SeleccionaNodo(QTreeWidget *arbol, QTreeWidgetItem *nodo)
{
    // Blocked so that selecting for sync or for a book node's first chapter does not emit the
    // tree's selection signals.
    const QSignalBlocker bloqueo(arbol);
    // A chapter's book is expanded so the selected node can be shown.
    if (nodo->parent())
        nodo->parent()->setExpanded(true);
    arbol->setCurrentItem(nodo);
    arbol->scrollToItem(nodo);
}

} // namespace

PanelArbol::PanelArbol(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(QStringLiteral("Arbol"), parent)
    , m_estado(estado)
    , m_arbol(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("ArbolPanel"));
    m_arbol->setObjectName(QStringLiteral("ArbolTV"));
    m_arbol->setHeaderHidden(true);
    m_arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arbol->setSelectionMode(QAbstractItemView::SingleSelection);
    // El panel mide lo que sus nodos necesitan: nunca hace falta correr el árbol de lado y perder el libro.
    m_arbol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(m_arbol);
    // The width is measured from the book tables, not from the nodes, so it can be set before
    // LlenaArbol fills the tree.
    AjustaAncho();

    m_arbol->installEventFilter(this);
    // Presses arrive at the viewport, while keys, showing and resizing arrive at the tree itself.
    m_arbol->viewport()->installEventFilter(this);
    connect(m_arbol, &QTreeWidget::itemPressed, this, &PanelArbol::ArbolPulsado);
    // Keeps the selected node on the current passage whenever the state asks for a sync.
    connect(&m_estado, &EstadoLectura::SincronizaArbol, this, &PanelArbol::SincronizaArbol);
}

void PanelArbol::LlenaArbol()
{
    // Clearing first lets repeated calls rebuild the tree without duplicate books.
    m_arbol->clear();
    QList<QTreeWidgetItem *> libros;
    libros.reserve(BookTables::NumLibros);
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        auto *nodo = new QTreeWidgetItem(QStringList{AbreviaturaLibro(libro)});
        nodo->setData(0, RolLibro, libro);
        int numero = 0;
        for (const QString &capitulo : ArbolLibros::TextosCapitulos(libro)) {
            auto *hijo = new QTreeWidgetItem(QStringList{capitulo});
            hijo->setData(0, RolLibro, libro);
            // Chapters are numbered from 1 in list order, so child n-1 holds chapter n, which
            // SincronizaArbol relies on.
            hijo->setData(0, RolCapitulo, ++numero);
            nodo->addChild(hijo);
        }
        libros.append(nodo);
    }
    m_arbol->addTopLevelItems(libros);
}

void PanelArbol::SincronizaArbol()
{
    const std::optional<ArbolLibros::Nodo> nodo = ArbolLibros::NodoDeCita(m_estado.CitaActual());
    if (!nodo)
        return;
    QTreeWidgetItem *libro = nullptr;
    // The `!libro` test stops the search at the first matching book.
    for (int i = 0; i < m_arbol->topLevelItemCount() && !libro; ++i) {
        if (m_arbol->topLevelItem(i)->data(0, RolLibro).toInt() == nodo->libro)
            libro = m_arbol->topLevelItem(i);
    }
    if (!libro)
        return;
    // Chapter 0 selects the book node, and a chapter with no child falls back to it.
    QTreeWidgetItem *elegido = nodo->capitulo > 0 ? libro->child(nodo->capitulo - 1) : libro;
    SeleccionaNodo(m_arbol, elegido ? elegido : libro);
}

void PanelArbol::PonAnchoDiseno(int ancho)
{
    m_anchoDiseno = ancho;
    AjustaAncho();
}

void PanelArbol::AjustaAncho()
{
    QStringList textos;
    // For each book, only the abbreviation and the last chapter label are measured.
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro)
        textos << AbreviaturaLibro(libro) << ArbolLibros::TextosCapitulos(libro).constLast();
    // Los capítulos van dos sangrías adentro: la del libro y la suya.
    m_arbol->setMinimumWidth(AnchoParaTextos(m_arbol, textos, 2 * m_arbol->indentation()));
    // The panel's minimum becomes the larger of the design width and the content's hint, which now
    // includes the tree's new minimum.
    PonAnchoMinimoPanel(this, m_anchoDiseno);
}

void PanelArbol::changeEvent(QEvent *evento)
{
    QDockWidget::changeEvent(evento);
    // The base class handles the event first. A new font or style changes the text widths and
    // margins, so the width is measured again.
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AjustaAncho();
}

void PanelArbol::IrArbol()
{
    const QTreeWidgetItem *nodo = m_arbol->currentItem();
    // Only chapter nodes carry RolCapitulo; a missing or book node does not navigate.
    if (!nodo || !nodo->parent())
        return;
    const VerseRef destino{nodo->data(0, RolLibro).toInt(), nodo->data(0, RolCapitulo).toInt(), 1};
    m_estado.IrA({destino, EstadoLectura::Origen::Arbol, EstadoLectura::Historial::AtrasSalvoRestaurando,
                  EstadoLectura::Tras::Campos});
}

void PanelArbol::EligeNodoArbol()
{
    QTreeWidgetItem *nodo = m_arbol->currentItem();
    if (!nodo)
        return;
    // A book node with chapters is replaced by its first chapter before IrArbol reads the current
    // node.
    if (!nodo->parent() && nodo->childCount() > 0)
        SeleccionaNodo(m_arbol, nodo->child(0));
    IrArbol();
}

bool PanelArbol::SobreTextoDeNodo(const QPoint &punto) const
{
    const QTreeWidgetItem *nodo = m_arbol->itemAt(punto);
    if (!nodo)
        return false;
    const QRect celda = m_arbol->visualItemRect(nodo);
    const int margen = m_arbol->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_arbol) + 1;
    const int ancho = m_arbol->fontMetrics().horizontalAdvance(nodo->text(0)) + 2 * margen;
    QRect texto = celda;
    texto.setWidth(qMin(ancho, celda.width()));
    return texto.contains(punto);
}

void PanelArbol::ArbolPulsado(QTreeWidgetItem *item)
{
    // Each press's flag is used once, so a stale valid press cannot trigger a later itemPressed.
    const bool valida = m_pulsacionValida;
    m_pulsacionValida = false;
    // Navigates only when the press passed the rule and its item is the tree's current item.
    if (valida && item == m_arbol->currentItem())
        EligeNodoArbol();
}

bool PanelArbol::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_arbol && (evento->type() == QEvent::Show || evento->type() == QEvent::Resize)) {
        // Elegido con el panel oculto o más angosto, el nodo actual quedaría fuera de la vista.
        if (QTreeWidgetItem *actual = m_arbol->currentItem())
            m_arbol->scrollToItem(actual);
    } else if (objeto == m_arbol->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        // Valid only for the left button alone, without Shift, Ctrl or Alt, on the node's text.
        m_pulsacionValida = raton->button() == Qt::LeftButton && raton->buttons() == Qt::LeftButton
                            && !(raton->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                            && SobreTextoDeNodo(raton->position().toPoint());
    } else if (objeto == m_arbol && evento->type() == QEvent::KeyPress
               && EsIntroSola(static_cast<QKeyEvent *>(evento))) {
        // Enter is consumed so the tree's own key handling does not act on it as well.
        EligeNodoArbol();
        return true;
    }
    // Show and Resize are passed on after scrolling, and so are other events.
    return QDockWidget::eventFilter(objeto, evento);
}
