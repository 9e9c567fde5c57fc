/*
 * Builds the Explorer dock: a book list and a chapter list side by side in a splitter, plus an
 * order bar and a tree that start hidden. Each book row stores its book number under RolLibro, so
 * lookups still work once the list is sorted alphabetically. Choosing a book refills the chapter
 * list, and a chapter the user selects calls EstadoLectura::IrA for its verse 1. When the state
 * emits SincronizaExplorador, both lists move to the current passage with their signals blocked,
 * so syncing never navigates. An event filter on the chapter list and its viewport sets two
 * one-shot flags, one for keyboard focus and one for clicks on the selected row.
 */
#include "PanelExplorador.h"

#include "AnchoListas.h"
#include "ArbolLibros.h"
#include "BookTables.h"
#include "EstadoLectura.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Cada fila de libros guarda su libro: vale también con la lista en orden alfabético.
constexpr int RolLibro = Qt::UserRole;

// Checkable and auto-exclusive, so among buttons with the same parent only one stays checked.
QToolButton *BotonOrden(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *boton = new QToolButton(padre);
    boton->setObjectName(nombre);
    boton->setText(texto);
    boton->setCheckable(true);
    boton->setAutoExclusive(true);
    return boton;
}

} // namespace

PanelExplorador::PanelExplorador(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(QStringLiteral("Explorador"), parent)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("ExploradorPanel"));
    CreaControles();
    // Solo las selecciones del usuario llegan aquí: las sincronizaciones bloquean las señales.
    connect(m_c.LibrosLB, &QListWidget::currentRowChanged, this, &PanelExplorador::LibrosLBClick);
    // Un capítulo navega cuando el usuario lo elige (clic o flechas); tomar el foco solo lo hace actual.
    connect(m_c.CapitulosLB, &QListWidget::itemSelectionChanged, this, &PanelExplorador::CapitulosLBClick);
    // Undoes the current row that keyboard focus alone gave the list. It uses NoUpdate with
    // signals blocked, so the selection is untouched and nothing re-enters.
    connect(m_c.CapitulosLB, &QListWidget::currentRowChanged, this, [this] {
        // Reading and clearing the flag together means only the first row change after such a
        // focus-in is undone.
        if (!std::exchange(m_focoSinFila, false))
            return;
        // La vista hace actual la primera fila al recibir el foco con el teclado: la lista vuelve a quedar
        // sin fila, para que la primera flecha elija el capítulo 1.
        const QListWidgetItem *item = m_c.CapitulosLB->currentItem();
        // A row that is actually selected is a user choice and stays current.
        if (item && !item->isSelected()) {
            const QSignalBlocker bloqueo(m_c.CapitulosLB);
            m_c.CapitulosLB->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        }
    });
    // FocusIn arrives at the list itself, while mouse presses arrive at its viewport, so both get
    // the filter.
    m_c.CapitulosLB->installEventFilter(this);
    // Un clic en la fila ya elegida no cambia la selección, y es tan elección del usuario como otro.
    m_c.CapitulosLB->viewport()->installEventFilter(this);
    // A click that changes the selection already navigates through itemSelectionChanged. The flag
    // is set only for a press on a row that was already selected, so each click navigates exactly
    // once.
    connect(m_c.CapitulosLB, &QListWidget::itemClicked, this, [this] {
        if (std::exchange(m_clicEnElegido, false))
            CapitulosLBClick();
    });
    connect(m_c.ENormalBtn, &QAbstractButton::clicked, this, &PanelExplorador::ENormalBtnClick);
    connect(m_c.EAlfabeticoBtn, &QAbstractButton::clicked, this, &PanelExplorador::EAlfabeticoBtnClick);
    connect(&m_estado, &EstadoLectura::SincronizaExplorador, this, &PanelExplorador::SincronizaExplorador);
}

void PanelExplorador::CreaControles()
{
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->setContentsMargins(2, 2, 2, 2);
    m_c.BarraExplorador = new QWidget(contenido);
    auto *barra = new QHBoxLayout(m_c.BarraExplorador);
    barra->setContentsMargins(0, 0, 0, 0);
    m_c.ENormalBtn = BotonOrden(QStringLiteral("ENormalBtn"), QStringLiteral("Normal"), m_c.BarraExplorador);
    m_c.ENormalBtn->setChecked(true);
    m_c.EAlfabeticoBtn =
        BotonOrden(QStringLiteral("EAlfabeticoBtn"), QStringLiteral("Alfabético"), m_c.BarraExplorador);
    barra->addWidget(m_c.ENormalBtn);
    barra->addWidget(m_c.EAlfabeticoBtn);
    barra->addStretch(1);
    // The order bar and the second tree are created but start hidden.
    m_c.BarraExplorador->hide();
    caja->addWidget(m_c.BarraExplorador);
    m_c.ArbolTV2 = new QTreeWidget(contenido);
    m_c.ArbolTV2->setObjectName(QStringLiteral("ArbolTV2"));
    m_c.ArbolTV2->setHeaderHidden(true);
    m_c.ArbolTV2->hide();
    caja->addWidget(m_c.ArbolTV2);
    m_c.Separador = new QSplitter(Qt::Horizontal, contenido);
    m_c.LibrosLB = new QListWidget(m_c.Separador);
    m_c.LibrosLB->setObjectName(QStringLiteral("LibrosLB"));
    m_c.CapitulosLB = new QListWidget(m_c.Separador);
    m_c.CapitulosLB->setObjectName(QStringLiteral("CapitulosLB"));
    m_c.Separador->addWidget(m_c.LibrosLB);
    m_c.Separador->addWidget(m_c.CapitulosLB);
    // Extra width goes to the book list; the chapter list keeps its own size.
    m_c.Separador->setStretchFactor(0, 1);
    m_c.Separador->setStretchFactor(1, 0);
    // Neither list can be dragged down to zero width.
    m_c.Separador->setChildrenCollapsible(false);
    for (QListWidget *lista : {m_c.LibrosLB, m_c.CapitulosLB}) {
        lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    caja->addWidget(m_c.Separador, 1);
    setWidget(contenido);
    // Runs last because it measures the lists created above.
    AjustaAnchos();
}

// Measures every book name and the chapter texts of every book. Each list's minimum width fits its
// widest text, and the panel's minimum takes those and m_anchoDiseno into account.
void PanelExplorador::AjustaAnchos()
{
    // Ningún nombre de libro ni número de capítulo se corta con "…".
    QStringList libros, capitulos;
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        libros << BookTables::NombresLibros(libro);
        capitulos << ArbolLibros::TextosCapitulos(libro);
    }
    // Different books share chapter texts, so each distinct text is measured only once.
    capitulos.removeDuplicates();
    m_c.LibrosLB->setMinimumWidth(AnchoParaTextos(m_c.LibrosLB, libros));
    m_c.CapitulosLB->setMinimumWidth(AnchoParaTextos(m_c.CapitulosLB, capitulos));
    PonAnchoMinimoPanel(this, m_anchoDiseno);
}

void PanelExplorador::PonAnchoDiseno(int ancho)
{
    m_anchoDiseno = ancho;
    AjustaAnchos();
}

// The chapter list gets exactly its minimum width and the books get the rest. For example, a
// 300-pixel splitter with a 50-pixel chapter minimum asks for sizes 250 and 50.
void PanelExplorador::AjustaSeparador()
{
    const int capitulos = m_c.CapitulosLB->minimumWidth();
    m_c.Separador->setSizes({m_c.Separador->width() - capitulos, capitulos});
}

void PanelExplorador::changeEvent(QEvent *evento)
{
    // The base class handles the change first; only font and style changes alter the widths the
    // texts need.
    QDockWidget::changeEvent(evento);
    // Otra letra u otro estilo cambian lo que miden los textos.
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AjustaAnchos();
}

// Blocking signals keeps clearing and refilling from reaching LibrosLBClick. Rows are added in
// book order 1..NumLibros and re-sorted afterwards if the alphabetical button is checked.
void PanelExplorador::LlenaLibros()
{
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->clear();
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        auto *fila = new QListWidgetItem(BookTables::NombresLibros(libro), m_c.LibrosLB);
        fila->setData(RolLibro, libro);
    }
    if (m_c.EAlfabeticoBtn->isChecked())
        EAlfabeticoBtnClick();
}

// Returns 0 for row -1 or for any row with no item, such as when the list has no current row.
int PanelExplorador::LibroDeFila(int fila) const
{
    const QListWidgetItem *item = fila >= 0 ? m_c.LibrosLB->item(fila) : nullptr;
    return item ? item->data(RolLibro).toInt() : 0;
}

// Searches by stored book number rather than row index, because the list may be sorted. Book 0
// matches no row, which leaves the list with no current row (-1).
void PanelExplorador::SincronizaExplorador()
{
    const VerseRef cita = m_estado.CitaActual();
    {
        const QSignalBlocker bloqueo(m_c.LibrosLB);
        int fila = -1;
        for (int i = 0; i < m_c.LibrosLB->count(); ++i) {
            if (LibroDeFila(i) == cita.book && cita.book != 0) {
                fila = i;
                break;
            }
        }
        m_c.LibrosLB->setCurrentRow(fila);
    }
    // Called directly because the row change above ran with its signal blocked.
    LibrosLBClick();
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    // Blocked, so selecting the chapter row here does not fire itemSelectionChanged and does not
    // navigate.
    m_c.CapitulosLB->setCurrentRow(ArbolLibros::FilaCapitulo(cita.book, cita.chapter));
}

// Signals are blocked so clearing the chapters does not emit a selection change that would
// navigate.
void PanelExplorador::LibrosLBClick()
{
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    m_c.CapitulosLB->clear();
    m_c.CapitulosLB->addItems(ArbolLibros::TextosCapitulos(LibroDeFila(m_c.LibrosLB->currentRow())));
}

// An empty selection does nothing. Otherwise row n is chapter n+1 (row 0 is chapter 1), opened at
// verse 1 of the book in the current book row.
void PanelExplorador::CapitulosLBClick()
{
    const QList<QListWidgetItem *> elegidos = m_c.CapitulosLB->selectedItems();
    if (elegidos.isEmpty())
        return;
    const int fila = m_c.CapitulosLB->row(elegidos.first());
    m_estado.IrA({VerseRef{LibroDeFila(m_c.LibrosLB->currentRow()), fila + 1, 1}, EstadoLectura::Origen::Explorador,
                  EstadoLectura::Historial::Atras, EstadoLectura::Tras::Campos});
}

// Turning sorting off does not restore the original order, so the list is rebuilt in book order.
void PanelExplorador::ENormalBtnClick()
{
    m_c.LibrosLB->setSortingEnabled(false);
    LlenaLibros();
}

// Blocked so that rows moving during the sort do not trigger LibrosLBClick.
void PanelExplorador::EAlfabeticoBtnClick()
{
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->setSortingEnabled(true);
    m_c.LibrosLB->sortItems();
}

// Both checks run before the view handles the event. For a press, the selection still shows
// whether the clicked row was chosen before. The base class then receives the event, so nothing is
// filtered out.
bool PanelExplorador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_c.CapitulosLB->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        const QListWidgetItem *fila = m_c.CapitulosLB->itemAt(raton->position().toPoint());
        m_clicEnElegido = raton->button() == Qt::LeftButton && fila && fila->isSelected();
    }
    if (objeto == m_c.CapitulosLB && evento->type() == QEvent::FocusIn) {
        // Only a focus-in that is not from the mouse and leaves no current row arms the reset in
        // the currentRowChanged handler.
        m_focoSinFila = m_c.CapitulosLB->currentRow() < 0
                        && static_cast<QFocusEvent *>(evento)->reason() != Qt::MouseFocusReason;
    }
    return QDockWidget::eventFilter(objeto, evento);
}
