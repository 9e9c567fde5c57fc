#pragma once

#include <QTextDocument>
#include <QUrl>

class QColor;
class QFont;
class QTextCharFormat;

// Medidas y recursos que comparten el lector y el escritor RTF y el editor de notas.
namespace TextoRico {

// Las medidas del documento son píxeles de una pantalla de 96 ppp: 15 veintavos de punto cada uno.
inline constexpr double TwipsPorPixel = 15.0;

// Cada imagen leída es un recurso de imagen con un nombre propio; sus bytes originales (PNG o JPEG), que el
// escritor guarda tal cual, van en este otro tipo de recurso con el nombre de OriginalDe (el documento guarda
// los recursos por nombre, sin mirar el tipo).
inline constexpr int RecursoOriginal = QTextDocument::UserResource + 1;
QUrl NombreImagenNueva();
bool EsImagenPropia(const QUrl &nombre);
QUrl OriginalDe(const QUrl &imagen);

// Los puntos con que se ve un tramo: los suyos, sus píxeles, o su tamaño relativo de HTML sobre `base`.
double Puntos(const QTextCharFormat &formato, const QFont &base);

// Claro como lo mide la página: más de la mitad de luminancia.
bool EsClaro(const QColor &color);

} // namespace TextoRico
