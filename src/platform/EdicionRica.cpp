#include "EdicionRica.h"

#include "FormatoSeleccion.h"

#include <QAction>
#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace F = FormatoSeleccion;

EdicionRica::EdicionRica(const Acciones &acciones, QObject *parent)
    : QObject(parent)
    , m_acciones(acciones)
{
    setObjectName(QStringLiteral("EdicionRica"));
    const auto estilo = [this](F::Estilo e) {
        return [this, e](QTextCursor &c) { F::AlternaEstilo(c, e, m_destino->font()); };
    };
    const auto alinea = [](F::Alineacion a) { return [a](QTextCursor &c) { F::Alinea(c, a); }; };
    Conecta(m_acciones.negrita, estilo(F::Estilo::Negrita));
    Conecta(m_acciones.cursiva, estilo(F::Estilo::Cursiva));
    Conecta(m_acciones.subrayado, estilo(F::Estilo::Subrayado));
    Conecta(m_acciones.izquierda, alinea(F::Alineacion::Izquierda));
    Conecta(m_acciones.centrado, alinea(F::Alineacion::Centro));
    Conecta(m_acciones.derecha, alinea(F::Alineacion::Derecha));
    Conecta(m_acciones.vinetas, [](QTextCursor &c) { F::AlternaVinetas(c); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { SigueFoco(ahora); });
    SigueFoco(QApplication::focusWidget());
}

template<typename Orden>
void EdicionRica::Conecta(QAction *accion, Orden &&orden)
{
    connect(accion, &QAction::triggered, this, [this, orden = std::forward<Orden>(orden)] {
        if (m_destino && !m_destino->isReadOnly()) {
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
    for (QWidget *w = foco; w && !editor; w = w->parentWidget())
        editor = qobject_cast<QTextEdit *>(w);
    // El foco en un menú o en ninguna parte no cambia de editor.
    if (!foco)
        return;
    if (editor == m_destino)
        return;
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
    F::Atributos a;
    if (editable)
        a = F::Lee(m_destino->textCursor(), m_destino->font());
    const std::pair<QAction *, bool> marcas[] = {
        {m_acciones.negrita, a.negrita},
        {m_acciones.cursiva, a.cursiva},
        {m_acciones.subrayado, a.subrayado},
        {m_acciones.izquierda, editable && a.alineacion == F::Alineacion::Izquierda},
        {m_acciones.centrado, a.alineacion == F::Alineacion::Centro},
        {m_acciones.derecha, a.alineacion == F::Alineacion::Derecha},
        {m_acciones.vinetas, a.vineta},
    };
    for (const auto &[accion, marcada] : marcas) {
        accion->setEnabled(editable);
        accion->setChecked(marcada);
    }
}
