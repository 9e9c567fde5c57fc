#pragma once

#include <QAbstractSpinBox>
#include <QPointer>

class QLineEdit;

// Flechas arriba-abajo asociadas a un campo: solo cambian el número del campo, dentro de su
// rango; lo tecleado en el campo no se recorta.
class FlechasNumero final : public QAbstractSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlechasNumero)

public:
    FlechasNumero(QLineEdit *campo, int minimo, int maximo, QWidget *parent = nullptr);

    void stepBy(int pasos) override;
    int Minimo() const { return m_minimo; }
    int Maximo() const { return m_maximo; }
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    QPointer<QLineEdit> m_campo;
    int m_minimo;
    int m_maximo;
};
