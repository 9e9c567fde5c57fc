#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextListFormat>

class QTextCursor;
class QTextDocument;

// Piezas de los documentos de muestra de las pruebas del RTF.
namespace Muestra {

// Un párrafo nuevo con una lista de ese estilo y afijos, un elemento por texto.
void AgregaLista(QTextCursor &cursor, QTextListFormat::Style estilo, const QString &prefijo, const QString &sufijo,
                 const QStringList &elementos);

// En un párrafo nuevo, o en el del cursor si está vacío: "Agua tachada", "sobre" de índice, "bajo" de subíndice, " normal ", "resaltado" en rojo
// oscuro sobre amarillo y " fin".
void AgregaEfectos(QTextCursor &cursor);

// Una imagen de ese tamaño (mitad blanca, un cuarto rojo) en PNG o JPEG.
QByteArray Imagen(int ancho, int alto, const char *formato);

// "Antes"; una tabla de 3 × 2 con bordes, un fondo y una celda doble en la última fila; un párrafo con un PNG de
// 40 × 30 a 80 × 60, un JPEG de 64 × 48 y un PNG de 20 × 10 en una dirección data:; dos enlaces (https y mailto);
// un párrafo con sangrías, espacios e interlineado de 150 %; y "Fin".
void LlenaRica(QTextDocument &documento);

// Cada tabla: "filas x columnas" y sus celdas "fila,columna=texto" ("[filas x columnas]" si cubre varias), con
// los párrafos de cada celda separados por "/".
QStringList Tablas(const QTextDocument &documento);
// Las imágenes: "ancho x alto" a la vista, y los píxeles y los bytes que el documento guarda de ellas.
QStringList Imagenes(const QTextDocument &documento);
// Los tramos con enlace: "texto→dirección".
QStringList Enlaces(const QTextDocument &documento);
// Los párrafos con su disposición: "texto: izquierda derecha primera antes después interlineado tipo".
QStringList Disposiciones(const QTextDocument &documento);

} // namespace Muestra
