#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Lee `ruta` entera, si no pasa de `maximo` bytes. Si no se puede, deja en `motivo` por qué, en palabras del
// usuario; `demasiadoGrande` es el motivo cuando pasa del máximo, que cada archivo lo dice a su modo.
std::optional<QByteArray> LeeArchivoEntero(const QString &ruta, qint64 maximo, const QString &demasiadoGrande,
                                           QString *motivo);
