#pragma once

#include "VerseRef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

// Un separador: una cita con nombre. El nombre va en Windows-1252, como en el archivo.
struct TSeparador
{
    qint32 Libro = 0; // 0: entrada libre
    qint32 Capitulo = 0;
    qint32 Versiculo = 0;
    QByteArray Nombre; // como mucho LargoNombre bytes

    VerseRef Cita() const { return {Libro, Capitulo, Versiculo}; }
    QString NombreTexto() const;

    friend bool operator==(const TSeparador &, const TSeparador &) = default;
};

// El registro de 268 bytes de los archivos ".dat": libro, capítulo y versículo (32 bits con signo, little-endian),
// un byte de largo y 255 bytes de nombre. El archivo es solo una sucesión de registros.
namespace RegistroSeparador {

inline constexpr qsizetype Tamano = 268;
inline constexpr int LargoNombre = 255;

// Lo que sobra del nombre va en ceros; un nombre más largo se corta.
QByteArray Codifica(const TSeparador &separador);
// `registro` tiene Tamano bytes; lo que sigue al nombre no cuenta.
TSeparador Decodifica(QByteArrayView registro);

// Lo que se guarda: los registros en orden, hasta antes del primero sin nombre y no más de `maximo`.
QByteArray CodificaLista(const QList<TSeparador> &lista, int maximo);

// Vacío si el registro leído de un archivo sirve; si no, qué le falta, para el mensaje.
QString Defecto(const TSeparador &separador);

} // namespace RegistroSeparador
