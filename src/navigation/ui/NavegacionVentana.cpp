#include "NavegacionVentana.h"

#include "ArbolLibros.h"
#include "BookTables.h"
#include "CitaCorta.h"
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

namespace {

QTreeWidgetItem *NodoLibro(QTreeWidget *arbol, int libro)
{
    // Los nodos de libro se buscan por su texto, como el árbol los muestra.
    const QString abreviatura = AbreviaturaLibro(libro);
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        if (arbol->topLevelItem(i)->text(0) == abreviatura)
            return arbol->topLevelItem(i);
    }
    return nullptr;
}

void SeleccionaNodo(QTreeWidget *arbol, QTreeWidgetItem *nodo)
{
    const QSignalBlocker bloqueo(arbol);
    if (nodo->parent())
        nodo->parent()->setExpanded(true);
    arbol->setCurrentItem(nodo);
    arbol->scrollToItem(nodo);
}

} // namespace

NavegacionVentana::NavegacionVentana(const ControlesNavegacion &controles, EnlaceVentana enlace, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_enlace(std::move(enlace))
{
    m_c.ArbolTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_c.ArbolTV->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.LibrosLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.CapitulosLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.VerAtras->setEnabled(m_historia.AtrasHabilitado());
    m_c.VerAdelante->setEnabled(m_historia.AdelanteHabilitado());
    Conecta();
}

void NavegacionVentana::Conecta()
{
    connect(&m_historia, &Historia::EstadoCambiado, this, [this](bool atras, bool adelante) {
        m_c.VerAtras->setEnabled(atras);
        m_c.VerAdelante->setEnabled(adelante);
    });
    connect(m_c.VerAtras, &QAction::triggered, this, &NavegacionVentana::VerAtrasExecute);
    connect(m_c.VerAdelante, &QAction::triggered, this, &NavegacionVentana::VerAdelanteExecute);

    connect(m_c.IrCitaBtn, &QAbstractButton::clicked, this, &NavegacionVentana::IrCitaBtnClick);
    m_c.CitaEdit->installEventFilter(this);

    m_c.ArbolTV->installEventFilter(this);
    m_c.ArbolTV->viewport()->installEventFilter(this);
    connect(m_c.ArbolTV, &QTreeWidget::itemPressed, this, &NavegacionVentana::ArbolPulsado);

    // Solo las selecciones del usuario llegan aquí: las sincronizaciones bloquean las señales.
    connect(m_c.LibrosLB, &QListWidget::currentRowChanged, this, &NavegacionVentana::LibrosLBClick);
    connect(m_c.CapitulosLB, &QListWidget::currentRowChanged, this, &NavegacionVentana::CapitulosLBClick);

    connect(m_c.ENormalBtn, &QAbstractButton::clicked, this, &NavegacionVentana::ENormalBtnClick);
    connect(m_c.EAlfabeticoBtn, &QAbstractButton::clicked, this, &NavegacionVentana::EAlfabeticoBtnClick);
}

void NavegacionVentana::PonPaginas(std::function<bool()> muestraCita, std::function<void()> actualizaCita)
{
    m_enlace.MuestraCita = std::move(muestraCita);
    m_enlace.ActualizaCita = std::move(actualizaCita);
}

bool NavegacionVentana::MuestraCita()
{
    return m_enlace.MuestraCita && m_enlace.MuestraCita();
}

void NavegacionVentana::ActualizaCita()
{
    if (m_enlace.ActualizaCita)
        m_enlace.ActualizaCita();
}

void NavegacionVentana::GuardaAtras()
{
    m_historia.GuardaAtras(*m_enlace.CitaActual);
}

void NavegacionVentana::GuardaAdelante()
{
    m_historia.GuardaAdelante(*m_enlace.CitaActual);
}

void NavegacionVentana::VerAtrasExecute()
{
    VuelveA(m_historia.Atras(*m_enlace.CitaActual));
}

void NavegacionVentana::VerAdelanteExecute()
{
    VuelveA(m_historia.Adelante(*m_enlace.CitaActual));
}

void NavegacionVentana::VuelveA(const std::optional<VerseRef> &cita)
{
    if (!cita)
        return;
    *m_enlace.CitaActual = *cita;
    if (MuestraCita())
        ActualizaTodo();
}

void NavegacionVentana::ActualizaTodo()
{
    ActualizaCita();
    SincronizaArbol();
    SincronizaExplorador();
}

bool NavegacionVentana::HonraRestaurando()
{
    if (*m_enlace.Restaurando) {
        *m_enlace.Restaurando = false;
        return true;
    }
    return false;
}

void NavegacionVentana::IrCitaBtnClick()
{
    const ResultadoCitaCorta leida = AnalizaCitaCorta(m_c.CitaEdit->text());
    if (!leida.Valida()) {
        m_enlace.Mensaje(leida.Mensaje());
        return;
    }
    if (!HonraRestaurando())
        GuardaAtras();
    *m_enlace.CitaActual = leida.cita;
    if (MuestraCita())
        ActualizaTodo();
    // La próxima cita escrita reemplaza a esta.
    m_c.CitaEdit->selectAll();
}

void NavegacionVentana::LlenaArbol()
{
    QTreeWidget *arbol = m_c.ArbolTV;
    arbol->clear();
    QList<QTreeWidgetItem *> libros;
    libros.reserve(BookTables::NumLibros);
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        auto *nodo = new QTreeWidgetItem(QStringList{AbreviaturaLibro(libro)});
        for (const QString &capitulo : ArbolLibros::TextosCapitulos(libro))
            nodo->addChild(new QTreeWidgetItem(QStringList{capitulo}));
        libros.append(nodo);
    }
    arbol->addTopLevelItems(libros);
    LlenaLibros();
    if (m_c.EAlfabeticoBtn->isChecked())
        EAlfabeticoBtnClick();
}

void NavegacionVentana::LlenaLibros()
{
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->clear();
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro)
        m_c.LibrosLB->addItem(BookTables::NombresLibros(libro));
}

void NavegacionVentana::SincronizaArbol()
{
    const std::optional<ArbolLibros::Nodo> nodo = ArbolLibros::NodoDeCita(*m_enlace.CitaActual);
    if (!nodo)
        return;
    QTreeWidgetItem *libro = NodoLibro(m_c.ArbolTV, nodo->libro);
    if (!libro)
        return;
    QTreeWidgetItem *elegido = nodo->capitulo > 0 ? libro->child(nodo->capitulo - 1) : libro;
    SeleccionaNodo(m_c.ArbolTV, elegido ? elegido : libro);
}

void NavegacionVentana::SincronizaExplorador()
{
    const VerseRef cita = *m_enlace.CitaActual;
    {
        const QSignalBlocker bloqueo(m_c.LibrosLB);
        // Por el nombre y no por la fila: vale también con la lista en orden alfabético.
        int fila = -1;
        for (int i = 0; i < m_c.LibrosLB->count(); ++i) {
            if (LibroPorNombre(m_c.LibrosLB->item(i)->text()) == cita.book && cita.book != 0) {
                fila = i;
                break;
            }
        }
        m_c.LibrosLB->setCurrentRow(fila);
    }
    LibrosLBClick();
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    m_c.CapitulosLB->setCurrentRow(ArbolLibros::FilaCapitulo(cita.book, cita.chapter));
}

void NavegacionVentana::LibrosLBClick()
{
    const QSignalBlocker bloqueo(m_c.CapitulosLB);
    m_c.CapitulosLB->clear();
    const QListWidgetItem *fila = m_c.LibrosLB->currentItem();
    const int libro = fila ? LibroPorNombre(fila->text()) : 0;
    m_c.CapitulosLB->addItems(ArbolLibros::TextosCapitulos(libro));
}

void NavegacionVentana::CapitulosLBClick()
{
    GuardaAtras();
    const QListWidgetItem *filaLibro = m_c.LibrosLB->currentItem();
    const int libro = filaLibro ? LibroPorNombre(filaLibro->text()) : 0;
    int fila = m_c.CapitulosLB->currentRow();
    if (fila < 0 || fila >= m_c.CapitulosLB->count()) {
        fila = 0;
        const QSignalBlocker bloqueo(m_c.CapitulosLB);
        m_c.CapitulosLB->setCurrentRow(0);
    }
    *m_enlace.CitaActual = VerseRef{libro, fila + 1, 1};
    MuestraCita();
    ActualizaCita();
}

void NavegacionVentana::IrArbol()
{
    const QTreeWidgetItem *nodo = m_c.ArbolTV->currentItem();
    if (!nodo || !nodo->parent())
        return;
    if (!HonraRestaurando())
        GuardaAtras();
    *m_enlace.CitaActual = ArbolLibros::DestinoNodo(nodo->parent()->text(0), nodo->text(0));
    if (MuestraCita())
        ActualizaCita();
}

void NavegacionVentana::EligeNodoArbol()
{
    QTreeWidgetItem *nodo = m_c.ArbolTV->currentItem();
    if (!nodo)
        return;
    if (!nodo->parent() && nodo->childCount() > 0)
        SeleccionaNodo(m_c.ArbolTV, nodo->child(0));
    IrArbol();
}

void NavegacionVentana::ENormalBtnClick()
{
    m_c.LibrosLB->setSortingEnabled(false);
    LlenaLibros();
}

void NavegacionVentana::EAlfabeticoBtnClick()
{
    const QSignalBlocker bloqueo(m_c.LibrosLB);
    m_c.LibrosLB->setSortingEnabled(true);
    m_c.LibrosLB->sortItems();
}

bool NavegacionVentana::SobreTextoDeNodo(const QPoint &punto) const
{
    const QTreeWidgetItem *nodo = m_c.ArbolTV->itemAt(punto);
    if (!nodo)
        return false;
    const QRect celda = m_c.ArbolTV->visualItemRect(nodo);
    const int margen = m_c.ArbolTV->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_c.ArbolTV) + 1;
    const int ancho = m_c.ArbolTV->fontMetrics().horizontalAdvance(nodo->text(0)) + 2 * margen;
    QRect texto = celda;
    texto.setWidth(qMin(ancho, celda.width()));
    return texto.contains(punto);
}

void NavegacionVentana::ArbolPulsado(QTreeWidgetItem *item)
{
    const bool valida = m_pulsacionValida;
    m_pulsacionValida = false;
    if (valida && item == m_c.ArbolTV->currentItem())
        EligeNodoArbol();
}

bool NavegacionVentana::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_c.ArbolTV->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto *raton = static_cast<QMouseEvent *>(evento);
        m_pulsacionValida = raton->button() == Qt::LeftButton && raton->buttons() == Qt::LeftButton
                            && !(raton->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                            && SobreTextoDeNodo(raton->position().toPoint());
    } else if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_c.CitaEdit && EsIntroSola(tecla)) {
            IrCitaBtnClick();
        } else if (objeto == m_c.ArbolTV && EsIntroSola(tecla)) {
            EligeNodoArbol();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
