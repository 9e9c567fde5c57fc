#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

// Reparte las teclas que comparten varias acciones, y las que un campo de texto se quedaría
// (Ctrl+A, Ctrl+E, Ctrl+U), antes de que lleguen al control con el foco: como la vista previa
// de teclas de la ventana. Vive instalado en la aplicación y solo mira los controles de `ventana`.
class EnrutadorAtajos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnrutadorAtajos)

public:
    // Dada la tecla y el control con el foco, la acción que la atiende (nullptr: ninguna).
    using Eleccion = std::function<QAction *(QKeyCombination, QWidget *foco)>;

    EnrutadorAtajos(QWidget *ventana, QList<QKeyCombination> teclas, Eleccion eleccion);

    QAction *Elige(QKeyCombination tecla, QWidget *foco) const { return m_eleccion(tecla, foco); }
    bool Atiende(QKeyCombination tecla) const { return m_teclas.contains(tecla); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool EsDeLaVentana(QObject *objeto) const;

    QWidget *m_ventana;
    QList<QKeyCombination> m_teclas;
    Eleccion m_eleccion;
};
