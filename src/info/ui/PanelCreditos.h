#pragma once

#include "MarcasCreditos.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// Las líneas de los créditos suben un píxel por paso del reloj sobre un dibujo de fondo; cuando la última sale por
// arriba, vuelven a entrar por abajo.
class PanelCreditos : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelCreditos)

public:
    PanelCreditos(const QStringList &lineas, QWidget *parent);

    // Milisegundos por píxel; 0 detiene el desplazamiento y otro valor lo reanuda.
    void PonIntervalo(int ms);
    int Intervalo() const { return m_intervalo; }
    bool Activo() const { return m_reloj.isActive(); }
    // La altura de la primera línea respecto del borde de arriba.
    int Desplazamiento() const { return m_y; }
    int AltoTotal() const { return m_altoTotal; }
    const QList<LineaCreditos> &Lineas() const { return m_lineas; }

Q_SIGNALS:
    void Pulsado();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    void Paso();
    QFont LetraDe(const LineaCreditos &linea) const;

    QList<LineaCreditos> m_lineas;
    QList<int> m_altos;
    int m_altoTotal = 0;
    QFont m_letra;
    QImage m_fondo;
    QTimer m_reloj;
    int m_intervalo = 0;
    int m_y = 0;
    bool m_colocado = false;
};
