/*
 * Builds the dock that owns the bookmark table and keeps its QListWidget in step with it. The
 * table is the source of truth: each change goes through Separadores, and its Cambiados signal
 * runs MuestraLista, which rebuilds or re-texts the lines with widget signals blocked. User
 * actions arrive from the link buttons, the list's context actions, inline editing (itemChanged)
 * and drag moves (rowsMoved). Each one becomes a table call, after which PonActual sets the
 * current row without navigating. Choosing a line goes to its verse through EstadoLectura::IrA,
 * and table messages reach the user through Informa.
 */
#include "PanelUtilidades.h"

#include "ASepara.h"
#include "AlmacenSeparadores.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Separa.h"
#include "Separadores.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Los enlaces del panel: toman el foco como un control, se ven como un enlace.
QPushButton *Enlace(const QString &nombre, const QString &texto, const QString &icono, QWidget *padre)
{
    auto *enlace = new QPushButton(texto, padre);
    enlace->setObjectName(nombre);
    enlace->setFlat(true);
    enlace->setCursor(Qt::PointingHandCursor);
    enlace->setIcon(QIcon::fromTheme(icono));
    // The style uses the palette's link colour and underlines the text on hover or focus, so
    // keyboard focus stays visible on a flat button.
    enlace->setStyleSheet(QStringLiteral(
        "QPushButton { color: palette(link); text-align: left; border: none; padding: 2px 4px; }"
        "QPushButton:hover, QPushButton:focus { text-decoration: underline; }"));
    return enlace;
}

} // namespace

PanelUtilidades::PanelUtilidades(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(QStringLiteral("Utilidades"), parent), m_estado(estado), m_tabla(new Separadores(this))
{
    setObjectName(QStringLiteral("UtilidadesPanel"));
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->setSpacing(2);
    m_c.BuscarLink = Enlace(QStringLiteral("BuscarLink"), QStringLiteral("Opciones"), QStringLiteral("configure"),
                            contenido);
    m_c.AsignaSeparadorLink = Enlace(QStringLiteral("AsignaSeparadorLink"), QStringLiteral("Asignar Separador"),
                                     QStringLiteral("bookmark-new"), contenido);
    m_c.GuardarSeparadorLink = Enlace(QStringLiteral("GuardarSeparadorLink"), QStringLiteral("Guardar Separadores"),
                                      QStringLiteral("document-save"), contenido);
    m_c.AbrirLink = Enlace(QStringLiteral("AbrirLink"), QStringLiteral("Abrir Separadores"),
                           QStringLiteral("document-open"), contenido);
    for (QPushButton *enlace : {m_c.BuscarLink, m_c.AsignaSeparadorLink, m_c.GuardarSeparadorLink, m_c.AbrirLink})
        caja->addWidget(enlace);
    m_c.SeparadoresLB = new QListWidget(contenido);
    m_c.SeparadoresLB->setObjectName(QStringLiteral("SeparadoresLB"));
    m_c.SeparadoresLB->setToolTip(QStringLiteral("Seleciona una cita bíblica del listado. (Ctrl+J)"));
    caja->addWidget(m_c.SeparadoresLB, 1);
    setWidget(contenido);

    m_almacen = new AlmacenSeparadores(*m_tabla, QString(), this);
    // Save failures reported by the store are shown as errors.
    connect(m_almacen, &AlmacenSeparadores::NoGuardado, this, [this](const QString &m) { Informa(false, m); });

    // Cambiar el nombre solo con su orden (F2 o el menú): un doble clic o una tecla en la lista no abren el editor.
    QListWidget *lista = m_c.SeparadoresLB;
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With InternalMove the widget reorders its own rows first; rowsMoved then hands the same move
    // to the table.
    lista->setDragDropMode(QAbstractItemView::InternalMove);
    lista->setDefaultDropAction(Qt::MoveAction);
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto orden = [lista](const char *nombre, const QString &texto, const QKeySequence &tecla) {
        auto *accion = new QAction(texto, lista);
        accion->setObjectName(QString::fromLatin1(nombre));
        accion->setShortcut(tecla);
        // Solo con el foco en la lista: Supr o F2 en un campo de texto siguen siendo del campo.
        accion->setShortcutContext(Qt::WidgetShortcut);
        lista->addAction(accion);
        return accion;
    };
    m_c.CambiarNombreSeparador = orden("CambiarNombreSeparador", QStringLiteral("Cambiar nombre"), Qt::Key_F2);
    m_c.QuitarSeparador = orden("QuitarSeparador", QStringLiteral("Quitar"), QKeySequence::Delete);
    m_c.SubirSeparador = orden("SubirSeparador", QStringLiteral("Subir"), Qt::CTRL | Qt::Key_Up);
    m_c.BajarSeparador = orden("BajarSeparador", QStringLiteral("Bajar"), Qt::CTRL | Qt::Key_Down);
    connect(m_c.CambiarNombreSeparador, &QAction::triggered, this, &PanelUtilidades::CambiaNombreSeparador);
    connect(m_c.QuitarSeparador, &QAction::triggered, this, &PanelUtilidades::QuitaSeparador);
    connect(m_c.SubirSeparador, &QAction::triggered, this, [this] { MueveSeparador(-1); });
    connect(m_c.BajarSeparador, &QAction::triggered, this, [this] { MueveSeparador(+1); });
    // itemChanged also fires on programmatic text changes. MuestraLista blocks signals while it
    // writes, so only the user's inline edits reach NombreEditado.
    connect(lista, &QListWidget::itemChanged, this, [this](QListWidgetItem *linea) {
        NombreEditado(m_c.SeparadoresLB->row(linea));
    });
    // Una línea soltada en otro lugar: la lista ya tiene el orden nuevo, la tabla lo toma.
    connect(lista->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int inicio, int, const QModelIndex &, int destino) {
                // rowsMoved gives the insertion point counted before removal. Dropping row 0 below
                // row 2 gives destino 3 and a final index of 2, hence the minus one when moving
                // down.
                Arrastrado(inicio, destino > inicio ? destino - 1 : destino);
            });
    connect(lista, &QListWidget::currentRowChanged, this, &PanelUtilidades::ActualizaOrdenes);
    ActualizaOrdenes();

    connect(m_tabla, &Separadores::Cambiados, this, &PanelUtilidades::MuestraLista);
    connect(m_c.AsignaSeparadorLink, &QPushButton::clicked, this, &PanelUtilidades::AsignaSeparador);
    connect(m_c.GuardarSeparadorLink, &QPushButton::clicked, this, &PanelUtilidades::GuardaSeparadores);
    connect(m_c.AbrirLink, &QPushButton::clicked, this, &PanelUtilidades::AbreSeparadores);
    // Las flechas cambian la fila actual; un clic sobre la fila que ya lo es también cuenta.
    connect(m_c.SeparadoresLB, &QListWidget::currentRowChanged, this,
            [this](int fila) { LineaElegida(fila, false); });
    // A click on a new row fires currentRowChanged first, which navigates. itemClicked then finds
    // the verse already current and does nothing. A click on the row that is already current only
    // goes through here.
    connect(m_c.SeparadoresLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *linea) { LineaElegida(m_c.SeparadoresLB->row(linea), true); });
}

QString PanelUtilidades::CargaGuardados()
{
    // The list is refreshed here whatever Carga did, and its message is returned for the caller to
    // show later.
    const Separadores::Resultado r = m_almacen->Carga();
    MuestraLista();
    return r.mensaje;
}

void PanelUtilidades::MuestraLista()
{
    // Rellenar no es elegir: ninguna línea lleva a su cita.
    QListWidget *lista = m_c.SeparadoresLB;
    // The blocker stops itemChanged and currentRowChanged while the list is refilled, so filling
    // it neither renames nor navigates.
    const QSignalBlocker bloqueo(lista);
    const QStringList lineas = m_tabla->Lineas();
    // A different count means a full rebuild. Otherwise only changed texts are rewritten: after
    // Subir on row 2, the texts of rows 1 and 2 swap, while after a drag the texts already match.
    if (lista->count() != lineas.size()) {
        lista->clear();
        for (const QString &linea : lineas) {
            auto *item = new QListWidgetItem(linea, lista);
            // Each line is marked editable so that editItem from F2 or the menu can open the
            // editor. The edit triggers keep clicks and keys from doing so.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    } else {
        // Las mismas líneas: un nombre cambiado, o el orden que ya dejó el arrastre.
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->text() != lineas[i])
                lista->item(i)->setText(lineas[i]);
        }
    }
    // After a rebuild there may be no current row, which disables every list action.
    ActualizaOrdenes();
}

void PanelUtilidades::ActualizaOrdenes()
{
    const int fila = m_c.SeparadoresLB->currentRow();
    // An action needs a current row that is also a table index.
    const bool hay = fila >= 0 && fila < m_tabla->Cuenta();
    m_c.CambiarNombreSeparador->setEnabled(hay);
    m_c.QuitarSeparador->setEnabled(hay);
    m_c.SubirSeparador->setEnabled(hay && fila > 0);
    // Subir is off on the first row and Bajar on the last. With 3 entries and row 2 current, only
    // Bajar is off.
    m_c.BajarSeparador->setEnabled(hay && fila < m_tabla->Cuenta() - 1);
}

void PanelUtilidades::PonActual(int fila)
{
    {
        // The blocker is scoped so that setting the row emits no currentRowChanged and so never
        // reaches LineaElegida. The actions are updated after the scope closes.
        const QSignalBlocker bloqueo(m_c.SeparadoresLB);
        m_c.SeparadoresLB->setCurrentRow(fila);
    }
    ActualizaOrdenes();
}

void PanelUtilidades::CambiaNombreSeparador()
{
    // Committing the inline editor fires itemChanged, which leads to NombreEditado.
    if (QListWidgetItem *linea = m_c.SeparadoresLB->currentItem())
        m_c.SeparadoresLB->editItem(linea);
}

void PanelUtilidades::NombreEditado(int fila)
{
    const QListWidgetItem *linea = m_c.SeparadoresLB->item(fila);
    if (!linea)
        return;
    // An empty name or a bad row returns no change and no message.
    const Separadores::Resultado r = m_tabla->CambiaNombre(fila, linea->text());
    // Un nombre vacío no cambia nada: la línea vuelve a decir el que tenía.
    MuestraLista();
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::QuitaSeparador()
{
    const int fila = m_c.SeparadoresLB->currentRow();
    if (fila < 0 || fila >= m_tabla->Cuenta())
        return;
    const QString pregunta =
        QStringLiteral("¿Quitar el separador «%1»?").arg(m_tabla->Entrada(fila).NombreTexto());
    // Anything other than Yes, including closing the question, leaves the table untouched.
    if (Dialogos::Actual().Pregunta(Dueno(), pregunta, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_tabla->Quita(fila);
    // The same row index now holds the next entry, and removing the last row moves up one. With 3
    // entries, removing row 2 leaves row 1 current. An empty list keeps no current row.
    if (m_tabla->Cuenta() > 0)
        PonActual(std::min(fila, m_tabla->Cuenta() - 1));
}

void PanelUtilidades::MueveSeparador(int paso)
{
    const int fila = m_c.SeparadoresLB->currentRow();
    // Mueve rejects targets outside the table. Subir on row 0 asks for -1, returns false and
    // changes nothing, and a current row of -1 is rejected the same way.
    if (m_tabla->Mueve(fila, fila + paso))
        PonActual(fila + paso);
}

void PanelUtilidades::Arrastrado(int desde, int hasta)
{
    // The widget has already moved the row, so the Cambiados that follows finds the same count and
    // the same texts.
    if (m_tabla->Mueve(desde, hasta))
        PonActual(hasta);
}

void PanelUtilidades::LineaElegida(int fila, bool porClic)
{
    // La fila actual sin selección (la que pone el foco al entrar) no elige nada.
    const QListWidgetItem *linea = m_c.SeparadoresLB->item(fila);
    // A line must be selected as well as current.
    if (!linea || !linea->isSelected())
        return;
    // El clic que acaba de cambiar la fila ya fue a su cita.
    if (porClic && m_estado.CitaActual() == m_tabla->Entrada(fila).Cita())
        return;
    IrASeparador(fila);
}

// Dialogs use the top-level window of the panel's parent, or the panel's own window when it has no
// parent.
QWidget *PanelUtilidades::Dueno() const { return parentWidget() ? parentWidget()->window() : window(); }

void PanelUtilidades::Informa(bool hecho, const QString &mensaje)
{
    // An empty message means there is nothing to tell, whether the action succeeded or was
    // ignored.
    if (mensaje.isEmpty())
        return;
    if (hecho)
        Dialogos::Actual().Informacion(Dueno(), mensaje);
    else
        Dialogos::Actual().Error(Dueno(), mensaje);
}

void PanelUtilidades::AsignaSeparador()
{
    // The verse is read before the dialog opens, so the new bookmark points where the reader was
    // when they asked for it.
    const VerseRef cita = m_estado.CitaActual();
    TASeparadorForm dialogo(m_tabla->Lineas(), Separadores::NombrePropuesto(cita), Dueno());
    if (Dialogos::Actual().Ejecuta(dialogo) != QDialog::Accepted)
        return;
    const Separadores::Resultado r = m_tabla->Agrega(cita, dialogo.Nombre());
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::SeleccionaSeparador()
{
    TSeparaForm dialogo(m_tabla->Lineas(), Dueno());
    if (Dialogos::Actual().Ejecuta(dialogo) != QDialog::Accepted)
        return;
    // The dialog's rows are Lineas in table order, so the chosen row is also the table index.
    if (const int elegido = dialogo.Elegido(); elegido >= 0)
        IrASeparador(elegido);
}

void PanelUtilidades::GuardaSeparadores()
{
    const QString ruta = Dialogos::Actual().GuardarArchivo(Dueno(), QStringLiteral("Guardar separadores"), QString(),
                                                           QStringLiteral("*.dat"), QStringLiteral("dat"));
    // An empty path means the file dialog was cancelled.
    if (ruta.isEmpty())
        return;
    const Separadores::Resultado r = m_tabla->Guarda(ruta);
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::AbreSeparadores()
{
    const QString ruta = Dialogos::Actual().AbrirArchivo(Dueno(), QStringLiteral("Abrir separadores"), QString(),
                                                         QStringLiteral("Separadores (*.dat);;Todos los archivos (*)"));
    if (ruta.isEmpty())
        return;
    const Separadores::Resultado r = m_tabla->Abre(ruta);
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::IrASeparador(int indice)
{
    if (indice < 0 || indice >= m_tabla->Cuenta())
        return;
    // The jump is tagged as coming from a bookmark and asks for no history entry.
    m_estado.IrA({m_tabla->Entrada(indice).Cita(), EstadoLectura::Origen::Separador,
                  EstadoLectura::Historial::Ninguno});
}
