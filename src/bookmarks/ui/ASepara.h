#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

// "Asigna separador": el nombre del separador nuevo, con los que ya hay a la vista.
class TASeparadorForm : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TASeparadorForm)

public:
    // `propuesto` llena el nombre; `existentes` solo se muestran.
    TASeparadorForm(const QStringList &existentes, const QString &propuesto, QWidget *parent = nullptr);

    QString Nombre() const;

private:
    QLineEdit *NombreEdit = nullptr;
    QListWidget *Listado = nullptr;
    QPushButton *AceptarBtn = nullptr;
    QPushButton *CancelarBtn = nullptr;
};
