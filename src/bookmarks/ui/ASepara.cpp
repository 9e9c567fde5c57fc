/*
 * Builds the "Asigna separador" dialog. A name field is prefilled with the proposal and fully
 * selected, a read-only list of existing names sits below it, and the shared Aceptar/Cancelar row
 * comes last. Nombre reads the field after the dialog closes.
 */
#include "ASepara.h"

#include "BotonesDialogo.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TASeparadorForm::TASeparadorForm(const QStringList &existentes, const QString &propuesto, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TASeparadorForm"));
    setWindowTitle(QStringLiteral("Asigna separador"));
    auto *caja = new QVBoxLayout(this);
    // Marco fijo: el diálogo mide lo que piden sus controles.
    caja->setSizeConstraint(QLayout::SetFixedSize);
    auto *etiqueta = new QLabel(QStringLiteral("Nombre"), this);
    NombreEdit = new QLineEdit(propuesto, this);
    NombreEdit->setObjectName(QStringLiteral("NombreEdit"));
    etiqueta->setBuddy(NombreEdit);
    // With the whole proposal selected, typing replaces it in one go, while Enter keeps it as is.
    NombreEdit->selectAll();
    Listado = new QListWidget(this);
    Listado->setObjectName(QStringLiteral("Listado"));
    // Solo informa: no se elige nada en él.
    Listado->setSelectionMode(QAbstractItemView::NoSelection);
    Listado->setFocusPolicy(Qt::NoFocus);
    Listado->addItems(existentes);
    caja->addWidget(etiqueta);
    caja->addWidget(NombreEdit);
    caja->addWidget(Listado);
    caja->addLayout(BotonesAceptarCancelar(this, AceptarBtn, CancelarBtn));
    // Focus is set after the layout is built, so typing lands in the name field rather than on a
    // button.
    NombreEdit->setFocus();
}

QString TASeparadorForm::Nombre() const { return NombreEdit->text(); }
