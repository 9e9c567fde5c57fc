/*
 * Paints the program's artwork in code with QPainter: a night-sky picture with a glowing open book
 * and title text, a faint book on a themed plain background, and a night-sky banner with a book.
 * Each public function creates an ARGB32 premultiplied image of the requested size and draws into
 * it. DibujaLibro derives every measure from the book's width, so the same shape works at any
 * size.
 */
#include "ArteInformacion.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// These colours are shared by the images below.
const QColor NocheArriba(0x0d, 0x1b, 0x3d);
const QColor NocheAbajo(0x23, 0x40, 0x7a);
const QColor Oro(0xe8, 0xc0, 0x5a);
const QColor Papel(0xf6, 0xee, 0xd8);

// Un libro abierto de ancho `ancho` con el lomo en `centro`: dos hojas curvas con renglones.
void DibujaLibro(QPainter &p, QPointF centro, qreal ancho, const QColor &hoja, const QColor &borde,
                 const QColor &renglon)
{
    // All shape points are fractions of `mitad` and `alto`. With `ancho` 200, `mitad` is 100 and
    // `alto` is 84.
    const qreal mitad = ancho / 2;
    const qreal alto = ancho * 0.42;
    // Side -1 draws the left page, and +1 mirrors the same path to the right.
    for (const int lado : {-1, 1}) {
        QPainterPath pagina;
        pagina.moveTo(centro);
        pagina.cubicTo(centro + QPointF(lado * mitad * 0.35, -alto * 0.18),
                       centro + QPointF(lado * mitad * 0.7, -alto * 0.12),
                       centro + QPointF(lado * mitad, -alto * 0.02));
        // The outer edge runs straight down. The bottom curve ends at the spine, 0.86 of `alto`
        // below `centro`, so the pages dip toward the middle.
        pagina.lineTo(centro + QPointF(lado * mitad, alto * 0.78));
        pagina.cubicTo(centro + QPointF(lado * mitad * 0.7, alto * 0.68),
                       centro + QPointF(lado * mitad * 0.35, alto * 0.74), centro + QPointF(0, alto * 0.86));
        pagina.closeSubpath();
        // Pen widths scale too: with `ancho` 200 the outline is 1.25 pixels wide.
        p.setPen(QPen(borde, ancho / 160));
        p.setBrush(hoja);
        p.drawPath(pagina);
        p.setPen(QPen(renglon, ancho / 200));
        for (int r = 1; r <= 6; ++r) {
            // Six lines are spaced 0.11 of `alto` apart, each sloping down by 0.01 of `alto` and
            // spanning 14% to 86% of the half-width. With `alto` 84, the first line sits at about
            // y 7.6.
            const qreal y = -alto * 0.02 + r * alto * 0.11;
            p.drawLine(centro + QPointF(lado * mitad * 0.14, y),
                       centro + QPointF(lado * mitad * 0.86, y + alto * 0.01));
        }
    }
    // The spine is drawn last, so it covers the pages' inner edges.
    p.setPen(QPen(borde, ancho / 120));
    p.drawLine(centro, centro + QPointF(0, alto * 0.86));
}

QFont Letra(const QString &familia, int pixeles, bool negrita = false)
{
    QFont f(familia);
    // The serif hint guides the font fallback when the named family is not installed.
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

} // namespace

QImage ArteAcerca(QSize tamano)
{
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = tamano.width();
    const qreal h = tamano.height();

    QLinearGradient cielo(0, 0, 0, h);
    cielo.setColorAt(0, NocheArriba);
    cielo.setColorAt(1, NocheAbajo);
    // The gradient fills the whole image, which covers the image's initial uninitialised contents.
    p.fillRect(imagen.rect(), cielo);

    // La luz que sale del libro.
    const QPointF lomo(w / 2, h * 0.80);
    // The glow is centred on the spine with a radius of 0.45 of the height and fades from alpha
    // 110 to fully transparent.
    QRadialGradient luz(lomo, h * 0.45);
    luz.setColorAt(0, QColor(Oro.red(), Oro.green(), Oro.blue(), 110));
    luz.setColorAt(1, QColor(Oro.red(), Oro.green(), Oro.blue(), 0));
    p.fillRect(imagen.rect(), luz);
    p.setPen(QPen(QColor(Oro.red(), Oro.green(), Oro.blue(), 40), 1));
    // Thirteen faint rays fan out from the spine, 0.09 of the width apart at their tips and 0.55
    // of the height long.
    for (int rayo = -6; rayo <= 6; ++rayo)
        p.drawLine(lomo, lomo + QPointF(rayo * w * 0.09, -h * 0.55));

    // The book is about half the image wide, with its spine at 80% of the height.
    DibujaLibro(p, lomo, w * 0.52, Papel, Oro.darker(140), QColor(0x9a, 0x8c, 0x6e));

    p.setPen(Oro);
    p.setFont(Letra(QStringLiteral("DejaVu Sans"), 13, true));
    p.drawText(QRectF(0, h * 0.04, w, 20), Qt::AlignHCenter, QStringLiteral("B R O V A N"));
    p.setPen(Qt::white);
    p.setFont(Letra(QStringLiteral("DejaVu Serif"), 52, true));
    p.drawText(QRectF(0, h * 0.07, w, 64), Qt::AlignHCenter, QStringLiteral("Orvela"));
    p.setPen(QColor(0xb8, 0xcc, 0xf0));
    p.setFont(Letra(QStringLiteral("DejaVu Serif"), 16));
    p.drawText(QRectF(0, h * 0.22, w, 22), Qt::AlignHCenter, QStringLiteral("Biblia Electrónica"));

    p.setPen(QPen(QColor(Oro.red(), Oro.green(), Oro.blue(), 160), 1));
    p.drawLine(QPointF(w * 0.12, h * 0.345), QPointF(w * 0.88, h * 0.345));
    return imagen;
}

QImage FondoCreditos(QSize tamano, const QColor &fondo)
{
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    // The fill comes first because only the book is painted on top of it.
    imagen.fill(fondo);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Más claro o más oscuro que el fondo según el tema, siempre tenue.
    const QColor tinta = fondo.lightness() > 128 ? fondo.darker(112) : fondo.lighter(125);
    const QColor linea = fondo.lightness() > 128 ? fondo.darker(118) : fondo.lighter(135);
    const qreal ancho = tamano.width() * 0.8;
    DibujaLibro(p, QPointF(tamano.width() / 2.0, tamano.height() * 0.28), ancho, tinta, linea, linea);
    return imagen;
}

QImage CartelActualizacion(QSize tamano)
{
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, tamano.height());
    cielo.setColorAt(0, NocheArriba);
    cielo.setColorAt(1, NocheAbajo);
    p.fillRect(imagen.rect(), cielo);
    // The book is 80% of the width, with its spine at 62% of the height.
    DibujaLibro(p, QPointF(tamano.width() / 2.0, tamano.height() * 0.62), tamano.width() * 0.8, Papel, Oro.darker(140),
                QColor(0x9a, 0x8c, 0x6e));
    return imagen;
}
