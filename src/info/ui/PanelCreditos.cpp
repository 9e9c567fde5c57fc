/*
 * Implements the scrolling credits panel. The constructor parses each line and caches its height.
 * A `QTimer` calls `Paso`, which moves `m_y` up by one pixel and wraps it around. `paintEvent`
 * draws the background and every visible line starting at `m_y`. The first resize places the text
 * just below the bottom edge, and every resize rebuilds the background image.
 */
#include "PanelCreditos.h"

#include "ArteInformacion.h"

#include <QMouseEvent>
#include <QPainter>

PanelCreditos::PanelCreditos(const QStringList &lineas, QWidget *parent)
    : QWidget(parent)
{
    m_letra = QFont(QStringLiteral("Arial"));
    m_letra.setStyleHint(QFont::SansSerif);
    m_letra.setPixelSize(12);
    for (const QString &linea : lineas) {
        m_lineas << AnalizaLineaCreditos(linea);
        // Each height is measured with that line's own bold, italic or underline font, so the
        // layout matches the drawing.
        m_altos << QFontMetrics(LetraDe(m_lineas.last())).lineSpacing();
        m_altoTotal += m_altos.last();
    }
    m_reloj.setTimerType(Qt::PreciseTimer);
    connect(&m_reloj, &QTimer::timeout, this, &PanelCreditos::Paso);
}

QFont PanelCreditos::LetraDe(const LineaCreditos &linea) const
{
    QFont f = m_letra;
    f.setBold(linea.negrita);
    f.setItalic(linea.cursiva);
    f.setUnderline(linea.subrayado);
    return f;
}

void PanelCreditos::PonIntervalo(int ms)
{
    // Negative values are clamped to 0, which stops the timer. Any other value restarts the timer
    // with the new period.
    m_intervalo = qMax(0, ms);
    if (m_intervalo == 0) {
        m_reloj.stop();
        return;
    }
    m_reloj.start(m_intervalo);
}

void PanelCreditos::Paso()
{
    --m_y;
    // La última línea ya salió por arriba: la primera vuelve a entrar por abajo.
    if (m_y + m_altoTotal <= 0)
        m_y = height();
    update();
}

void PanelCreditos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // Only the first resize sets the start position; later resizes keep the current scroll offset.
    if (!m_colocado) {
        m_colocado = true;
        m_y = height();
    }
    m_fondo = FondoCreditos(size(), palette().color(QPalette::Base));
}

void PanelCreditos::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_fondo);
    // Text is clipped one pixel inside the edge, so it never covers the border drawn afterwards.
    const QRect dentro = rect().adjusted(1, 1, -1, -1);
    p.setClipRect(dentro);
    int y = m_y;
    for (int i = 0; i < m_lineas.size(); ++i) {
        const int alto = m_altos[i];
        // Lines fully outside the view and empty lines are skipped, but `y` still advances by
        // their height.
        if (y + alto > 0 && y < height() && !m_lineas[i].texto.isEmpty()) {
            p.setFont(LetraDe(m_lineas[i]));
            // A line with no colour of its own is drawn in black.
            p.setPen(m_lineas[i].color.value_or(QColor(Qt::black)));
            p.drawText(QRect(dentro.left(), y, dentro.width(), alto), Qt::AlignHCenter | Qt::AlignVCenter,
                       m_lineas[i].texto);
        }
        y += alto;
    }
    p.setClipping(false);
    p.setPen(Qt::gray);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PanelCreditos::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        evento->accept();
        Q_EMIT Pulsado();
        return;
    }
    QWidget::mouseReleaseEvent(evento);
}
