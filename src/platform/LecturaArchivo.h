#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Lee `ruta` entera, si es un archivo común y no pasa de `maximo` bytes. Si no se puede, deja en `motivo` por
// qué, en palabras del usuario; `demasiadoGrande` es el motivo cuando pasa del máximo, que cada archivo lo dice
// a su modo. Un dispositivo o una tubería no se leen (no terminan, o no empiezan), y el máximo cuenta lo leído,
// no el tamaño que dice el sistema.
std::optional<QByteArray> LeeArchivoEntero(const QString &ruta, qint64 maximo, const QString &demasiadoGrande,
                                           QString *motivo);

// Lee de `fd` hasta el final, sin pasar de `maximo` bytes contando lo leído. false si falla la lectura o si
// pasa del máximo (entonces `excedido`).
bool LeeHastaElFin(int fd, qint64 maximo, QByteArray &datos, bool *excedido = nullptr);

inline const QString MotivoNoEsArchivo = QStringLiteral("No es un archivo común: es un dispositivo o una tubería.");
