#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Conversión con LibreOffice sin ventanas, para probar contra otro procesador de textos.
namespace Oficina {

bool Disponible();
// Convierte `datos` (con la extensión `origen`) al filtro `destino` ("rtf", "txt:Text (encoded):UTF8"…).
// Devuelve vacío y deja el motivo en `error` si no pudo.
QByteArray Convierte(const QByteArray &datos, const QString &origen, const QString &destino, QString *error);

// La estructura de un HTML que escribió LibreOffice: las tablas como las describe Muestra::Tablas, cada imagen como "ancho x alto" de sus atributos, las
// direcciones de los enlaces, y los párrafos con sangría como "texto: izquierda derecha primera antes después
// interlineado" en píxeles de 96 ppp (el interlineado en %).
struct Estructura
{
    QStringList tablas;
    QStringList imagenes;
    QStringList enlaces;
    QStringList sangrias;
};
Estructura EstructuraHtml(const QString &html);

} // namespace Oficina
