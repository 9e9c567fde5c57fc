#pragma once

#include <QWidget>

class QLabel;

// La ventana de inicio: sin marco, centrada, con su dibujo y la versión.
class TIniciaForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TIniciaForm)

public:
    explicit TIniciaForm(QWidget *parent = nullptr);

    QLabel *VersionLbl = nullptr;

protected:
    void paintEvent(QPaintEvent *evento) override;
};
