#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

#include <optional>

// Un rótulo que se pulsa como un enlace: cursor de mano, clic o barra espaciadora con el foco. Con
// `PonColorEncima` cambia de color y se subraya mientras el puntero está encima.
class EtiquetaEnlace : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EtiquetaEnlace)

public:
    EtiquetaEnlace(const QString &texto, const QFont &letra, const QColor &color, QWidget *parent);

    void PonColorEncima(const QColor &color);
    bool Encima() const { return m_encima; }

Q_SIGNALS:
    void Pulsada();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;

private:
    void Pinta();

    QFont m_letra;
    QColor m_color;
    std::optional<QColor> m_colorEncima;
    bool m_encima = false;
};
