/*
 * Builds the dialog for picking a bookmark: a list of names with the first row current, a double
 * click that accepts only when a row is selected, and the shared button row. Elegido reads the
 * selection rather than the current row, so the caller gets -1 when nothing is selected and treats
 * that as no choice.
 */
#include "Separa.h"

#include "AlmacenVentana.h"
#include "BotonesDialogo.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TSeparaForm::TSeparaForm(const QStringList &nombres, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSeparaForm"));
    setWindowTitle(QStringLiteral("Separadores"));
    auto *caja = new QVBoxLayout(this);
    caja->setSizeConstraint(QLayout::SetFixedSize);
    auto *etiqueta = new QLabel(QStringLiteral("Seleccione un separador:"), this);
    Listado = new QListWidget(this);
    Listado->setObjectName(QStringLiteral("Listado"));
    etiqueta->setBuddy(Listado);
    Listado->setAccessibleName(QStringLiteral("Separadores"));
    Listado->addItems(nombres);
    // An empty list gets no current row, so Aceptar then yields -1.
    if (Listado->count() > 0)
        Listado->setCurrentRow(0);
    connect(Listado, &QListWidget::itemDoubleClicked, this, [this] {
        if (Elegido() >= 0)
            accept();
    });
    caja->addWidget(etiqueta);
    caja->addWidget(Listado);
    caja->addLayout(BotonesAceptarCancelar(this, AceptarBtn, CancelarBtn));
    Listado->setFocus();
}

int TSeparaForm::Elegido() const
{
    const QList<QListWidgetItem *> elegidos = Listado->selectedItems();
    // The row of the first selected item is returned, or -1 when none is selected.
    return elegidos.isEmpty() ? -1 : Listado->row(elegidos.constFirst());
}

void TSeparaForm::showEvent(QShowEvent *evento)
{
    // The base handler runs first. The dialog is then centred on the screen it is shown on, after
    // it has its size.
    QDialog::showEvent(evento);
    // Centrado en el escritorio, no sobre la ventana que lo abre.
    CentraEnPantalla(*this, screen());
}
