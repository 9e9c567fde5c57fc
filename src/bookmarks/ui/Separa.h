#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Separadores": elegir uno de la lista para ir a su cita.
class TSeparaForm : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSeparaForm)

public:
    explicit TSeparaForm(const QStringList &nombres, QWidget *parent = nullptr);

    // La línea elegida (la entrada es ella más uno), o -1 si no hay ninguna seleccionada.
    int Elegido() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QListWidget *Listado = nullptr;
    QPushButton *AceptarBtn = nullptr;
    QPushButton *CancelarBtn = nullptr;
};
