/*
 * Shows a fixed 378×378 frameless splash window centred on the primary screen and paints its whole
 * scene on each repaint: a sky gradient, fading light rays, an open book, the title, a loading
 * line and a border. The version label is a child widget, so it is drawn above that scene, and its
 * transparent background lets the sky show through.
 */
#include "Inicia.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>

TIniciaForm::TIniciaForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TIniciaForm"));
    setWindowTitle(QStringLiteral("Inicio"));
    setFixedSize(378, 378);
    VersionLbl = new QLabel(QStringLiteral("Versión 3.3"), this);
    VersionLbl->setObjectName(QStringLiteral("VersionLbl"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(16);
    letra.setBold(true);
    VersionLbl->setFont(letra);
    VersionLbl->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    VersionLbl->adjustSize();
    VersionLbl->move(149, 120);
    // Moves the window's own centre onto the centre of the available area; with no primary screen
    // the window stays where Qt places it.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void TIniciaForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QRadialGradient cielo(r.center().x(), 250, 260);
    cielo.setColorAt(0, QColor(0x2a, 0x5d, 0xa8));
    cielo.setColorAt(0.55, QColor(0x12, 0x2c, 0x5e));
    cielo.setColorAt(1, QColor(0x07, 0x12, 0x2b));
    p.fillRect(r, cielo);

    // Rayos de luz que salen del libro abierto.
    const QPointF origen(189, 250);
    p.setPen(Qt::NoPen);
    // Eighteen wedges, each 3° wide, start at 200° and step by 8°: the first spans 200–203° and
    // the last 336–339°. With y pointing down, all these angles have a negative sine, so the fan
    // opens upward from the book.
    for (int i = 0; i < 18; ++i) {
        const qreal a = qDegreesToRadians(200.0 + i * 8.0);
        const qreal b = a + qDegreesToRadians(3.0);
        QPainterPath rayo(origen);
        rayo.lineTo(origen + QPointF(qCos(a), qSin(a)) * 300);
        rayo.lineTo(origen + QPointF(qCos(b), qSin(b)) * 300);
        rayo.closeSubpath();
        QRadialGradient luz(origen, 300);
        luz.setColorAt(0, QColor(255, 236, 160, 110));
        luz.setColorAt(1, QColor(255, 236, 160, 0));
        p.setBrush(luz);
        p.drawPath(rayo);
    }

    // El libro: dos páginas curvas sobre una tapa.
    p.setBrush(QColor(0x5a, 0x2a, 0x14));
    QPainterPath tapa;
    tapa.moveTo(84, 262);
    tapa.quadTo(136, 246, 189, 270);
    tapa.quadTo(242, 246, 294, 262);
    tapa.lineTo(294, 318);
    tapa.quadTo(242, 304, 189, 326);
    tapa.quadTo(136, 304, 84, 318);
    tapa.closeSubpath();
    p.drawPath(tapa);
    QLinearGradient papel(0, 240, 0, 320);
    papel.setColorAt(0, QColor(0xff, 0xfb, 0xee));
    papel.setColorAt(1, QColor(0xe8, 0xdc, 0xbc));
    p.setBrush(papel);
    for (int lado : {-1, 1}) {
        QPainterPath pagina;
        pagina.moveTo(189, 262);
        pagina.quadTo(189 + lado * 50, 236, 189 + lado * 100, 250);
        pagina.lineTo(189 + lado * 100, 306);
        pagina.quadTo(189 + lado * 50, 294, 189, 316);
        pagina.closeSubpath();
        p.drawPath(pagina);
        p.setPen(QPen(QColor(0xb8, 0xa8, 0x88), 1.2));
        for (int l = 0; l < 5; ++l) {
            const qreal y = 262 + l * 9;
            // Five lines sit 9 pixels apart, each running from 14 to 86 pixels out from the spine;
            // for l = 0 a left-page line goes from (175, 264) to (103, 256).
            p.drawLine(QPointF(189 + lado * 14, y + 2), QPointF(189 + lado * 86, y - 6 + l * 0.5));
        }
        // Without this pen reset, the second page would be outlined in the line colour.
        p.setPen(Qt::NoPen);
    }

    QFont titulo(QStringLiteral("DejaVu Serif"));
    titulo.setPixelSize(40);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(QColor(0xf4, 0xf1, 0xe6));
    p.drawText(QRectF(0, 48, r.width(), 56), Qt::AlignCenter, QStringLiteral("Orvela"));
    QFont lema(QStringLiteral("DejaVu Sans"));
    lema.setPixelSize(12);
    p.setFont(lema);
    p.setPen(QColor(0xc8, 0xd6, 0xf0));
    p.drawText(QRectF(0, 340, r.width(), 20), Qt::AlignCenter, QStringLiteral("Cargando los textos bíblicos…"));
    p.setPen(QPen(QColor(0xd8, 0xb4, 0x4a), 2));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by one pixel so the 2-pixel pen, which is centred on the path, stays
    // inside the widget.
    p.drawRect(r.adjusted(1, 1, -1, -1));
}
