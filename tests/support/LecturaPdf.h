#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Un PDF impreso, leído con poppler-utils como lo vería quien lo abre.
namespace LecturaPdf {

struct Palabra
{
    int pagina; // desde 1
    QString texto;
    QRectF caja; // en puntos, con el origen arriba a la izquierda del papel
};

int Paginas(const QString &pdf);
// El texto de cada página, en su disposición.
QStringList Textos(const QString &pdf);
QList<Palabra> Palabras(const QString &pdf);
// El tamaño del papel de la primera página, en puntos.
QSizeF Papel(const QString &pdf);

} // namespace LecturaPdf
