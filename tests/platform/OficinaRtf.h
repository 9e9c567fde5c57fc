#pragma once

#include <QByteArray>
#include <QString>

// Conversión con LibreOffice sin ventanas, para probar contra otro procesador de textos.
namespace Oficina {

bool Disponible();
// Convierte `datos` (con la extensión `origen`) al filtro `destino` ("rtf", "txt:Text (encoded):UTF8"…).
// Devuelve vacío y deja el motivo en `error` si no pudo.
QByteArray Convierte(const QByteArray &datos, const QString &origen, const QString &destino, QString *error);

} // namespace Oficina
