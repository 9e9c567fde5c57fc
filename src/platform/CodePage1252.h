#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252: la página de códigos de los archivos de marcadores, "Citas.ini" y el RTF.
namespace Cp1252 {

// Los 256 códigos; los cinco sin asignar (0x81, 0x8D, 0x8F, 0x90, 0x9D) pasan como U+0081… igual que en Windows.
QChar ACaracter(unsigned char codigo);
QString Decodifica(QByteArrayView bytes);

// Devuelve -1 si el carácter no existe en 1252.
int Codigo(char32_t caracter);
bool Representable(char32_t caracter);
// Los caracteres que no existen en 1252 se vuelven `reemplazo`.
QByteArray Codifica(QStringView texto, char reemplazo = '?');

} // namespace Cp1252
