/*
 * Connects the main window's navigation controls to EstadoLectura: the back and forward actions,
 * the short-citation box, the book tree, and the book and chapter explorer lists. User choices go
 * out through EstadoLectura::IrA, each with its origin and history policy. EstadoLectura's
 * SincronizaArbol and SincronizaExplorador signals come back to select the current passage, with
 * signals blocked so that syncing does not navigate again. Event filters catch Enter in the
 * citation box and the tree, left presses on a tree node's text, and keyboard focus entering the
 * chapter list.
 */
#include "NavegacionVentana.h"

#include "ArbolLibros.h"
#include "BookTables.h"
#include "CitaCorta.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Teclas.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <utility>

namespace {

// Cada nodo y cada fila guardan su libro (y su capítulo): el texto mostrado puede cambiar.
constexpr int RolLibro = Qt::UserRole;
constexpr int RolCapitulo = Qt::UserRole + 1;

QTreeWidgetItem *NodoLibro(QTreeWidget *arbol, int libro)
{
    // A linear search over the top-level nodes by stored book number; returns nullptr when no node
    // matches.
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        if (arbol->topLevelItem(i)->data(0, RolLibro).toInt() == libro)
            return arbol->topLevelItem(i);
    }
    return nullptr;
}

void SeleccionaNodo(QTreeWidget *arbol, QTreeWidgetItem *nodo)
{
    // Blocking keeps the selection change from reaching the navigation handlers, so syncing the
    // tree does not trigger a new trip.
    const QSignalBlocker bloqueo(arbol);
    // A chapter node's book is expanded so the selected chapter is visible.
    if (nodo->parent())
        nodo->parent()->setExpanded(true);
    arbol->setCurrentItem(nodo);
    arbol->scrollToItem(nodo);
}

} // namespace

NavegacionVentana::NavegacionVentana(const ControlesNavegacion &controles, EstadoLectura &estado, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_estado(estado)
{
    m_c.ArbolTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_c.ArbolTV->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.LibrosLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.CapitulosLB->setSelectionMode(QAbstractItemView::SingleSelection);
    // The initial enabled state is read from the history here, because EstadoCambiado only reports
    // later changes.
    m_c.VerAtras->setEnabled(m_estado.Historia().AtrasHabilitado());
    m_c.VerAdelante->setEnabled(m_estado.Historia().AdelanteHabilitado());
    Conecta();
}

void NavegacionVentana::Conecta()
{
    // With `this` as the context, the connection ends when this object is destroyed.
    connect(&m_estado.Historia(), &Historia::EstadoCambiado, this, [this](bool atras, bool adelante) {
        m_c.VerAtras->setEnabled(atras);
        m_c.VerAdelante->setEnabled(adelante);
    });
    connect(m_c.VerAtras, &QAction::triggered, &m_estado, &EstadoLectura::VuelveAtras);
    connect(m_c.VerAdelante, &QAction::triggered, &m_estado, &EstadoLectura::VuelveAdelante);
    connect(&m_estado, &EstadoLectura::SincronizaArbol, this, &NavegacionVentana::SincronizaArbol);
    connect(&m_estado, &EstadoLectura::SincronizaExplorador, this, &NavegacionVentana::SincronizaExplorador);

    connect(m_c.IrCitaBtn, &QAbstractButton::clicked, this, &NavegacionVentana::IrCitaBtnClick);
    // The citation box's filter handles Enter in eventFilter.
    m_c.CitaEdit->installEventFilter(this);

    m_c.ArbolTV->installEventFilter(this);
    // Mouse presses arrive at the viewport, while key events arrive at the tree itself, so both
    // are filtered.
    m_c.ArbolTV->viewport()->installEventFilter(this);
    // The viewport filter sees a press before the tree emits itemPressed, so m_pulsacionValida
    // already describes that same press.
    connect(m_c.ArbolTV, &QTreeWidget::itemPressed, this, &NavegacionVentana::ArbolPulsado);

    // Solo las selecciones del usuario llegan aquí: las sincronizaciones bloquean las señales.
    connect(m_c.LibrosLB, &QListWidget::currentRowChanged, this, &NavegacionVentana::LibrosLBClick);
    // Un capítulo navega cuando el usuario lo elige (clic o flechas); tomar el foco solo lo hace actual.
    connect(m_c.CapitulosLB, &QListWidget::itemSelectionChanged, this, &NavegacionVentana::CapitulosLBClick);
    connect(m_c.CapitulosLB, &QListWidget::currentRowChanged, this, [this] {
        // std::exchange reads and clears the flag in one step, so only the first row change after
        // a keyboard focus-in is undone.
        if (!std::exchange(m_focoSinFila, false))
            return;
        // La vista hace actual la primera fila al recibir el foco con el teclado: la lista vuelve a quedar
        // sin fila, para que la primera flecha elija el capítulo 1.
        const QListWidgetItem *item = m_c.CapitulosLB->currentItem();
        if (item && !item->isSelected()) {
            const QSignalBlocker bloqueo(m_c.CapitulosLB);
            // NoUpdate clears the current row without touching the selection. The blocker keeps
            // this handler from running again.
            m_c.CapitulosLB->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        }
    });
    m_c.CapitulosLB->installEventFilter(this);

    connect(m_c.ENormalBtn, &QAbstractButton::clicked, this, &NavegacionVentana::ENormalBtnClick);
    connect(m_c.EAlfabeticoBtn, &QAbstractButton::clicked, this, &NavegacionVentana::EAlfabeticoBtnClick);
}

void NavegacionVentana::IrCitaBtnClick()
{
    const ResultadoCitaCorta leida = AnalizaCitaCorta(m_c.CitaEdit->text());
    // An unreadable citation only shows its message; the passage stays where it is.
    if (!leida.Valida()) {
        Dialogos::Actual().Informacion(m_c.Ventana, leida.Mensaje());
        return;
    }
    m_estado.IrA({leida.cita, EstadoLectura::Origen::CitaCorta, EstadoLectura::Historial::AtrasSalvoRestaurando});
    // La próxima cita escrita reemplaza a esta.
    m_c.CitaEdit->selectAll();
}

void NavegacionVentana::LlenaArbol()
{
    QTreeWidget *arbol = m_c.ArbolTV;
    // Clearing first lets repeated calls rebuild the tree instead of adding a second copy of every
    // book.
    arbol->clear();
    QList<QTreeWidgetItem *> libros;
    libros.reserve(BookTables::NumLibros);
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        auto *nodo = new QTreeWidgetItem(QStringList{AbreviaturaLibro(libro)});
        nodo->setData(0, RolLibro, libro);
        int numero = 0;
        // Chapters are numbered from 1 in the order TextosCapitulos gives them, so child n-1
        // carries chapter n, which SincronizaArbol relies on.
        for (const QString &capitulo : ArbolLibros::TextosCapitulos(libro)) {
            auto *hijo = new QTreeWidgetItem(QStringList{capitulo});
            hijo->setData(0, RolLibro, libro);
            hijo->setData(0, RolCapitulo, ++numero);
            nodo->addChild(hijo);
        }
        libros.append(nodo);
    }
    // All books are added in one call once they are built.
    arbol->addTopLevelItems(libros);
    // The book list is rebuilt in book order, so alphabetical mode is applied again when its
    // button is checked.
    LlenaLibros();
    if (m_c.EAlfabeticoBtn->isChecked())
        EAlfabeticoBtnClick();
}

void NavegacionVentana::LlenaLibros()
{
    // Clearing and refilling moves the current row; without the blocker, currentRowChanged would
    // run LibrosLBClick on each change.
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->clear();
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        // The shown text is NombresLibros, and the row's book number is kept in RolLibro for
        // lookups in any order.
        auto *fila = new QListWidgetItem(BookTables::NombresLibros(libro), m_c.LibrosLB);
        fila->setData(RolLibro, libro);
    }
}

int NavegacionVentana::LibroDeFila(int fila) const
{
    // A negative row (-1 when there is no current row) or a missing item gives 0.
    const QListWidgetItem *item = fila >= 0 ? m_c.LibrosLB->item(fila) : nullptr;
    return item ? item->data(RolLibro).toInt() : 0;
}

void NavegacionVentana::SincronizaArbol()
{
    // Without a node for the current reference, the tree keeps its current selection.
    const std::optional<ArbolLibros::Nodo> nodo = ArbolLibros::NodoDeCita(m_estado.CitaActual());
    if (!nodo)
        return;
    QTreeWidgetItem *libro = NodoLibro(m_c.ArbolTV, nodo->libro);
    if (!libro)
        return;
    // Chapter 0 selects the book node, and chapter 3 selects child index 2. A chapter beyond the
    // book's children gives a null child, and the book node is selected instead.
    QTreeWidgetItem *elegido = nodo->capitulo > 0 ? libro->child(nodo->capitulo - 1) : libro;
    SeleccionaNodo(m_c.ArbolTV, elegido ? elegido : libro);
}

void NavegacionVentana::SincronizaExplorador()
{
    const VerseRef cita = m_estado.CitaActual();
    {
        const QSignalBlocker bloqueo(m_c.LibrosLB);
        // Por el libro de cada fila: vale también con la lista en orden alfabético.
        int fila = -1;
        for (int i = 0; i < m_c.LibrosLB->count(); ++i) {
            // Book 0 matches no row, so fila stays -1 and the list ends up with no current row.
            if (LibroDeFila(i) == cita.book && cita.book != 0) {
                fila = i;
                break;
            }
        }
        m_c.LibrosLB->setCurrentRow(fila);
    }
    // Called directly because the list's signals were blocked. It refills the chapter list for the
    // book just selected.
    LibrosLBClick();
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    // Blocked so that marking the chapter row does not emit itemSelectionChanged and navigate
    // again.
    m_c.CapitulosLB->setCurrentRow(ArbolLibros::FilaCapitulo(cita.book, cita.chapter));
}

void NavegacionVentana::LibrosLBClick()
{
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    // Blocked so that clearing and refilling the chapters does not reach CapitulosLBClick.
    m_c.CapitulosLB->clear();
    m_c.CapitulosLB->addItems(ArbolLibros::TextosCapitulos(LibroDeFila(m_c.LibrosLB->currentRow())));
}

void NavegacionVentana::CapitulosLBClick()
{
    const QList<QListWidgetItem *> elegidos = m_c.CapitulosLB->selectedItems();
    // An empty selection, left by clearing or deselecting, does not navigate.
    if (elegidos.isEmpty())
        return;
    const int fila = m_c.CapitulosLB->row(elegidos.first());
    // Row r is chapter r+1 at verse 1. The book comes from the current book row's stored number,
    // so sorting does not affect it.
    m_estado.IrA({VerseRef{LibroDeFila(m_c.LibrosLB->currentRow()), fila + 1, 1}, EstadoLectura::Origen::Explorador,
                  EstadoLectura::Historial::Atras, EstadoLectura::Tras::Campos});
}

void NavegacionVentana::IrArbol()
{
    const QTreeWidgetItem *nodo = m_c.ArbolTV->currentItem();
    // Only chapter nodes navigate. With no current node, or a book node, nothing happens.
    if (!nodo || !nodo->parent())
        return;
    const VerseRef destino{nodo->data(0, RolLibro).toInt(), nodo->data(0, RolCapitulo).toInt(), 1};
    m_estado.IrA({destino, EstadoLectura::Origen::Arbol, EstadoLectura::Historial::AtrasSalvoRestaurando,
                  EstadoLectura::Tras::Campos});
}

void NavegacionVentana::EligeNodoArbol()
{
    QTreeWidgetItem *nodo = m_c.ArbolTV->currentItem();
    if (!nodo)
        return;
    // A book node with chapters hands its place to its first chapter, with signals blocked, so
    // IrArbol finds a chapter node. A book with no chapters goes nowhere.
    if (!nodo->parent() && nodo->childCount() > 0)
        SeleccionaNodo(m_c.ArbolTV, nodo->child(0));
    IrArbol();
}

void NavegacionVentana::ENormalBtnClick()
{
    // Sorting is turned off before the refill, so the rows stay in book-number order.
    m_c.LibrosLB->setSortingEnabled(false);
    LlenaLibros();
}

void NavegacionVentana::EAlfabeticoBtnClick()
{
    // Sorting can move the current row, and without the blocker currentRowChanged would refill the
    // chapters.
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->setSortingEnabled(true);
    m_c.LibrosLB->sortItems();
}

bool NavegacionVentana::SobreTextoDeNodo(const QPoint &punto) const
{
    const QTreeWidgetItem *nodo = m_c.ArbolTV->itemAt(punto);
    if (!nodo)
        return false;
    // The hit area starts at the cell's left edge and spans the text plus a margin on each side,
    // capped at the cell width. A press on the blank space to the right of short text is rejected.
    const QRect celda = m_c.ArbolTV->visualItemRect(nodo);
    // This is the same margin that AnchoParaTextos uses.
    const int margen = m_c.ArbolTV->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_c.ArbolTV) + 1;
    const int ancho = m_c.ArbolTV->fontMetrics().horizontalAdvance(nodo->text(0)) + 2 * margen;
    QRect texto = celda;
    texto.setWidth(qMin(ancho, celda.width()));
    return texto.contains(punto);
}

void NavegacionVentana::ArbolPulsado(QTreeWidgetItem *item)
{
    // The flag is used up by each press, so an old valid press cannot carry over to a later
    // itemPressed.
    const bool valida = m_pulsacionValida;
    m_pulsacionValida = false;
    // Navigates only for a press that passed the filter's rule and whose item is the tree's
    // current item.
    if (valida && item == m_c.ArbolTV->currentItem())
        EligeNodoArbol();
}

bool NavegacionVentana::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_c.ArbolTV->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        // The rule: the left button alone, with no other button held, no Shift, Ctrl or Alt, and
        // the point on the node's text.
        m_pulsacionValida = raton->button() == Qt::LeftButton && raton->buttons() == Qt::LeftButton
                            && !(raton->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                            && SobreTextoDeNodo(raton->position().toPoint());
    } else if (objeto == m_c.CapitulosLB && evento->type() == QEvent::FocusIn) {
        // The flag is set only when focus arrives by a means other than the mouse while the list
        // has no current row. The row change that follows is then undone by the currentRowChanged
        // handler.
        m_focoSinFila = m_c.CapitulosLB->currentRow() < 0
                        && static_cast<QFocusEvent *>(evento)->reason() != Qt::MouseFocusReason;
    } else if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter in the citation box navigates, and the event still goes on to the box.
        if (objeto == m_c.CitaEdit && EsIntroSola(tecla)) {
            IrCitaBtnClick();
        } else if (objeto == m_c.ArbolTV && EsIntroSola(tecla)) {
            // Enter in the tree is consumed, so the tree's own Enter handling does not also run.
            EligeNodoArbol();
            return true;
        }
    }
    // The base filter returns false, so every other event goes on to its target.
    return QObject::eventFilter(objeto, evento);
}
