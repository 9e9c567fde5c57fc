#pragma once

#include <QString>
#include <QStringList>
#include <QTextListFormat>

class QTextCursor;

// Piezas de los documentos de muestra de las pruebas del RTF.
namespace Muestra {

// Un párrafo nuevo con una lista de ese estilo y afijos, un elemento por texto.
void AgregaLista(QTextCursor &cursor, QTextListFormat::Style estilo, const QString &prefijo, const QString &sufijo,
                 const QStringList &elementos);

// En un párrafo nuevo, o en el del cursor si está vacío: "Agua tachada", "sobre" de índice, "bajo" de subíndice, " normal ", "resaltado" en rojo
// oscuro sobre amarillo y " fin".
void AgregaEfectos(QTextCursor &cursor);

} // namespace Muestra
