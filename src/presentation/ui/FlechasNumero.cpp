/*
 * Up-down arrows with no text of their own that step the number held in a separate line edit,
 * bounded by a minimum and a maximum.
 */
#include "FlechasNumero.h"

#include "Pasaje.h"

#include <QLineEdit>

FlechasNumero::FlechasNumero(QLineEdit *campo, int minimo, int maximo, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_campo(campo)
    , m_minimo(minimo)
    , m_maximo(maximo)
{
    // Sin texto propio: el número vive en el campo asociado.
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::NoFocus);
    setFrame(false);
    lineEdit()->hide();
}

void FlechasNumero::stepBy(int pasos)
{
    // The field is held through a QPointer, so once it is destroyed the arrows do nothing.
    if (m_campo)
        m_campo->setText(QString::number(Pasaje::ValorArribaAbajo(m_campo->text(), pasos, m_minimo, m_maximo)));
}

QSize FlechasNumero::sizeHint() const
{
    const QSize base = QAbstractSpinBox::sizeHint();
    return QSize(base.height() * 3 / 4, base.height());
}

QAbstractSpinBox::StepEnabled FlechasNumero::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
