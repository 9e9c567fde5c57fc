/*
 * Routes seven shared formatting actions to whichever QTextEdit holds the application focus. The
 * constructor wires each action to an order built by Ordenes and starts following focus changes.
 * SigueFoco picks the target editor and hooks its cursor and format signals to Refleja. Refleja
 * enables the actions only for an editable target and checks them from the attributes
 * FormatoSeleccion reads at the cursor.
 */
#include "EdicionRica.h"

#include "FormatoSeleccion.h"

#include <QAction>
#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace F = FormatoSeleccion;

std::array<std::pair<QAction *, EdicionRica::Orden>, 7> EdicionRica::Ordenes(const Acciones &acciones,
                                                                              std::function<QFont()> letra)
{
    // letra is called each time an order runs, not when the order is built, so removing a style
    // falls back to the editor's font at that moment.
    const auto estilo = [letra](F::Estilo e) {
        return [letra, e](QTextCursor &c) { F::AlternaEstilo(c, e, letra()); };
    };
    const auto alinea = [](F::Alineacion a) { return [a](QTextCursor &c) { F::Alinea(c, a); }; };
    return {{
        {acciones.negrita, estilo(F::Estilo::Negrita)},
        {acciones.cursiva, estilo(F::Estilo::Cursiva)},
        {acciones.subrayado, estilo(F::Estilo::Subrayado)},
        {acciones.izquierda, alinea(F::Alineacion::Izquierda)},
        {acciones.centrado, alinea(F::Alineacion::Centro)},
        {acciones.derecha, alinea(F::Alineacion::Derecha)},
        {acciones.vinetas, [](QTextCursor &c) { F::AlternaVinetas(c); }},
    }};
}

// A null pointer makes every flag false, so all seven actions end unchecked. Every action in
// acciones must be set, because each one is dereferenced.
void EdicionRica::Marca(const Acciones &acciones, const F::Atributos *a)
{
    const std::pair<QAction *, bool> marcas[] = {
        {acciones.negrita, a && a->negrita},
        {acciones.cursiva, a && a->cursiva},
        {acciones.subrayado, a && a->subrayado},
        {acciones.izquierda, a && a->alineacion == F::Alineacion::Izquierda},
        {acciones.centrado, a && a->alineacion == F::Alineacion::Centro},
        {acciones.derecha, a && a->alineacion == F::Alineacion::Derecha},
        {acciones.vinetas, a && a->vineta},
    };
    for (const auto &[accion, marcada] : marcas)
        accion->setChecked(marcada);
}

EdicionRica::EdicionRica(const Acciones &acciones, QObject *parent)
    : QObject(parent)
    , m_acciones(acciones)
{
    setObjectName(QStringLiteral("EdicionRica"));
    // The font callback dereferences m_destino. It only runs inside an order, and Conecta runs an
    // order only after checking that the target exists.
    for (auto &[accion, orden] : Ordenes(m_acciones, [this] { return m_destino->font(); }))
        Conecta(accion, std::move(orden));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { SigueFoco(ahora); });
    // Picks up an editor that already has focus when the object is built, since no focus change
    // will report it.
    SigueFoco(QApplication::focusWidget());
}

void EdicionRica::Conecta(QAction *accion, Orden orden)
{
    connect(accion, &QAction::triggered, this, [this, orden = std::move(orden)] {
        if (m_destino && !m_destino->isReadOnly()) {
            // The order edits a copy of the editor's cursor. Setting the copy back leaves the
            // editor's selection where the order put it.
            QTextCursor cursor = m_destino->textCursor();
            orden(cursor);
            m_destino->setTextCursor(cursor);
        }
        // La marca la da el texto, no el clic.
        Refleja();
    });
}

void EdicionRica::SigueFoco(QWidget *foco)
{
    QTextEdit *editor = nullptr;
    // Walks up the parent chain from the focused widget, so focus on a child of an editor still
    // finds that editor.
    for (QWidget *w = foco; w && !editor; w = w->parentWidget())
        editor = qobject_cast<QTextEdit *>(w);
    // El foco en un menú o en ninguna parte no cambia de editor.
    if (!foco)
        return;
    if (editor == m_destino)
        return;
    // Signals from the previous editor are dropped before the new one is hooked, so Refleja never
    // follows two editors at once.
    for (const auto &c : std::as_const(m_conexiones))
        disconnect(c);
    m_conexiones.clear();
    m_destino = editor;
    if (editor) {
        m_conexiones << connect(editor, &QTextEdit::cursorPositionChanged, this, &EdicionRica::Refleja)
                     << connect(editor, &QTextEdit::currentCharFormatChanged, this, &EdicionRica::Refleja);
    }
    Refleja();
}

void EdicionRica::Refleja()
{
    const bool editable = m_destino && !m_destino->isReadOnly();
    for (QAction *accion : m_acciones.Todas())
        accion->setEnabled(editable);
    if (editable) {
        const F::Atributos a = F::Lee(m_destino->textCursor(), m_destino->font());
        Marca(m_acciones, &a);
    } else {
        Marca(m_acciones, nullptr);
    }
}
