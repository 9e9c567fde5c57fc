#include "LecturaArchivo.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> LeeArchivoEntero(const QString &ruta, qint64 maximo, const QString &demasiadoGrande,
                                           QString *motivo)
{
    const auto falla = [motivo](const QString &texto) {
        *motivo = texto;
        return std::nullopt;
    };
    const QFileInfo info(ruta);
    if (!info.exists())
        return falla(QStringLiteral("El archivo no existe."));
    if (info.isDir())
        return falla(QStringLiteral("Es una carpeta, no un archivo."));
    if (info.size() > maximo)
        return falla(demasiadoGrande);
    if (!info.isReadable())
        return falla(QStringLiteral("No tiene permiso para leerlo."));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("No se pudo leer."));
    QByteArray datos = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        return falla(QStringLiteral("No se pudo leer."));
    return datos;
}
