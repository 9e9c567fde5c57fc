#pragma once

#include <QDialog>

class QKeyEvent;

// Las ventanas de información ven el teclado antes que sus controles: una tecla que cierra la ventana la cierra
// aunque el foco esté en la barra o en el texto.
class FormaInformacion : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormaInformacion)

public:
    // Tamaño fijo del área de la ventana; `familia` a 8 puntos (11 píxeles).
    FormaInformacion(const QString &nombre, const QString &titulo, const QString &familia, QSize tamano,
                     Qt::WindowFlags banderas, QWidget *parent);

    // Letra por tamaño en píxeles: estas ventanas no cambian de escala con la letra del sistema.
    static QFont Letra(const QString &familia, int pixeles, bool negrita = false);

protected:
    // Verdadero si la tecla quedó consumida.
    virtual bool FormKeyDown(QKeyEvent *evento) = 0;
    // Llamar al final del constructor, con los controles ya creados.
    void PrevisualizaTeclas();

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};
