#pragma once

#include "ModuloSword.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// "Importar versiones": las Biblias instaladas en el sistema que todavía no están en la lista, con su nombre,
// idioma y descripción, para marcar las que se importan.
class TImportarVersionesForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImportarVersionesForm)

public:
    explicit TImportarVersionesForm(QList<ModuloInstalado> modulos, QWidget *parent = nullptr);

    // Las marcadas, en el orden de la lista.
    QList<ModuloInstalado> Elegidos() const;

private:
    void ModulosLVChange();

    QList<ModuloInstalado> m_modulos;
    QTreeWidget *ModulosLV = nullptr;
    QPushButton *ImportarBtn = nullptr;
    QPushButton *CancelarBtn = nullptr;
};
