#pragma once

#include "EditorNotas.h"

#include <QDockWidget>

class Apunte;
class PaletaColores;
class QAction;
class QComboBox;
class QMenu;
class QTabBar;
class QTextEdit;
class QToolBar;
class QToolButton;

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesApuntes
{
    QTabBar *TBXImageTabSet1 = nullptr;
    QWidget *NotasPanel = nullptr;
    QToolBar *ApToolbar = nullptr; // sus botones los coloca la ventana, con sus acciones
    QComboBox *TipoLetra = nullptr;
    QComboBox *Tamano = nullptr;
    QToolButton *Colores = nullptr; // su parte principal aplica el color de la paleta; su menú, el resto
    QMenu *ColoresMenu = nullptr;
    QAction *ClrDefault = nullptr;
    PaletaColores *ColorPalette = nullptr;
    QAction *MoreColors = nullptr;
    EditorNotas *ApuntesRE = nullptr;
};

// El panel "Apuntes": las notas personales en texto enriquecido y su archivo. El título lleva el nombre del
// archivo.
class PanelApuntes : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelApuntes)

public:
    explicit PanelApuntes(QWidget *parent = nullptr);

    const ControlesApuntes &Controles() const { return m_c; }
    ::Apunte &Apunte() const { return *m_apunte; }

private:
    void CreaControles();
    void PonTitulo();

    ControlesApuntes m_c;
    ::Apunte *m_apunte = nullptr;
};
