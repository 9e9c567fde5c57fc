#pragma once

#include <QDockWidget>

class QListWidget;
class QPushButton;

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesUtilidades
{
    QPushButton *BuscarLink = nullptr;
    QPushButton *AsignaSeparadorLink = nullptr;
    QPushButton *GuardarSeparadorLink = nullptr;
    QPushButton *AbrirLink = nullptr;
    QListWidget *SeparadoresLB = nullptr;
};

// El panel "Utilidades": el enlace a las opciones, los de los separadores y su lista.
class PanelUtilidades : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelUtilidades)

public:
    explicit PanelUtilidades(QWidget *parent = nullptr);

    const ControlesUtilidades &Controles() const { return m_c; }

private:
    ControlesUtilidades m_c;
};
