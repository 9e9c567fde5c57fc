/*
 * Runs copy, cut, paste or select-all on whichever text-editing widget has focus, trying each
 * widget type in turn and reporting whether one matched.
 */
#include "OrdenesEdicion.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

template<typename Editor>
void Ejecuta(Editor *e, OrdenEdicion orden)
{
    switch (orden) {
    case OrdenEdicion::Copiar: e->copy(); break;
    case OrdenEdicion::Cortar: e->cut(); break;
    case OrdenEdicion::Pegar: e->paste(); break;
    case OrdenEdicion::SeleccionarTodo: e->selectAll(); break;
    }
}

} // namespace

bool EjecutaEdicion(QWidget *foco, OrdenEdicion orden)
{
    // An editable combo is handled through its line edit; a non-editable one gives a null pointer,
    // which no cast below matches, so the result is false.
    if (auto *combo = qobject_cast<QComboBox *>(foco))
        foco = combo->lineEdit();
    if (auto *campo = qobject_cast<QLineEdit *>(foco)) {
        Ejecuta(campo, orden);
        return true;
    }
    if (auto *texto = qobject_cast<QTextEdit *>(foco)) {
        Ejecuta(texto, orden);
        return true;
    }
    if (auto *plano = qobject_cast<QPlainTextEdit *>(foco)) {
        Ejecuta(plano, orden);
        return true;
    }
    // Un campo numérico solo sabe seleccionar todo.
    if (auto *numero = qobject_cast<QAbstractSpinBox *>(foco); numero && orden == OrdenEdicion::SeleccionarTodo) {
        numero->selectAll();
        return true;
    }
    return false;
}
