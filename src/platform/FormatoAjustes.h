#pragma once

#include <QString>

#include <optional>

// Las formas de texto de los valores guardados.
namespace FormatoAjustes {

QString Booleano(bool valor);
std::optional<bool> LeeBooleano(const QString &texto);
std::optional<qint32> LeeEntero(const QString &texto);

// Una fuente guardada entrada por entrada: Charset, Color, Height, Name, Pitch, Size, Style.
struct Fuente
{
    qint32 Charset = 1;
    qint32 Color = 0;
    qint32 Height = -11;
    QString Name = QStringLiteral("Verdana");
    QString Pitch = QStringLiteral("fpDefault");
    qint32 Size = 8;
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayada = false;
    bool Tachada = false;

    friend bool operator==(const Fuente &, const Fuente &) = default;
};

QString Estilo(const Fuente &fuente);
// "[fsBold,fsItalic]"; false si el texto no es un conjunto de estilos.
bool LeeEstilo(const QString &texto, Fuente &fuente);
bool EsPaso(const QString &texto);

// Tamaños de letra aceptables al leer; un 9999 a mano vuelve al valor de diseño.
constexpr qint32 TamanoMaximo = 400;

} // namespace FormatoAjustes
