#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QFont;
class QTextCursor;

// Las órdenes de formato de un editor de texto enriquecido sobre la selección de un cursor (o, sin selección,
// sobre lo que se escriba a continuación), y la lectura de sus atributos para reflejarlos en una barra.
namespace FormatoSeleccion {

enum class Estilo { Negrita, Cursiva, Subrayado };
enum class Alineacion { Izquierda, Centro, Derecha, Justificada };

struct Atributos
{
    QString letra;
    double puntos = 0;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool vineta = false;
    Alineacion alineacion = Alineacion::Izquierda;
    QColor color; // inválido: el automático del editor
};

// Los de la selección (su primer carácter) o los del punto de escritura; `base` es la letra del editor, la que
// vale donde el texto no dice otra.
Atributos Lee(const QTextCursor &cursor, const QFont &base);

// Quita el estilo si la selección lo tiene, si no lo pone; los demás estilos quedan.
void AlternaEstilo(QTextCursor &cursor, Estilo estilo, const QFont &base);
// Los párrafos que toca la selección: sin viñeta pasan a tenerla, con viñeta la pierden.
void AlternaVinetas(QTextCursor &cursor);
void Alinea(QTextCursor &cursor, Alineacion alineacion);
void PonLetra(QTextCursor &cursor, const QString &letra);
void PonPuntos(QTextCursor &cursor, int puntos);
void PonColor(QTextCursor &cursor, const QColor &color);

// El tamaño escrito en la caja: un entero de 1 a 1638 (el mayor que guarda un archivo RTF en medios puntos).
std::optional<int> LeePuntos(const QString &texto);
inline constexpr int MaximoPuntos = 1638;

} // namespace FormatoSeleccion
