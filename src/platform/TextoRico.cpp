#include "TextoRico.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

#include <algorithm>
#include <atomic>

namespace TextoRico {

namespace {

const QString kEsquema = QStringLiteral("orvela-imagen");
const QString kEsquemaOriginal = QStringLiteral("orvela-original");

} // namespace

QUrl NombreImagenNueva()
{
    // Un número por proceso: al pegar o leer dentro de un documento con imágenes no se pisan los nombres.
    static std::atomic<quint64> siguiente{1};
    QUrl nombre;
    nombre.setScheme(kEsquema);
    nombre.setPath(QString::number(siguiente++));
    return nombre;
}

bool EsImagenPropia(const QUrl &nombre)
{
    return nombre.scheme() == kEsquema;
}

QUrl OriginalDe(const QUrl &imagen)
{
    QUrl original(imagen);
    original.setScheme(kEsquemaOriginal);
    return original;
}

double Puntos(const QTextCharFormat &formato, const QFont &base)
{
    if (formato.fontPointSize() > 0)
        return formato.fontPointSize();
    const double puntosBase = base.pointSizeF() > 0 ? base.pointSizeF() : 12;
    if (const int pixeles = formato.intProperty(QTextFormat::FontPixelSize); pixeles > 0)
        return pixeles * 72.0 / 96.0;
    if (formato.hasProperty(QTextFormat::FontSizeAdjustment)) {
        // Los siete tamaños de HTML, del 1 al 7, como los dibuja QTextDocument.
        static constexpr double kFactores[7] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        const int i = std::clamp(formato.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
        return puntosBase * kFactores[i];
    }
    return puntosBase;
}

bool EsClaro(const QColor &color)
{
    return (0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue()) / 255.0 > 0.5;
}

} // namespace TextoRico
