/*
 * Resolves the user data folder on each call: a folder forced through EstableceCarpeta if one is
 * set, otherwise the standard writable data location, always ending in '/'.
 */
#include "DatosUsuario.h"

#include <QDir>
#include <QStandardPaths>

namespace DatosUsuario {

namespace {
QString &CarpetaForzada()
{
    static QString carpeta;
    return carpeta;
}
} // namespace

QString Carpeta()
{
    QString carpeta = CarpetaForzada();
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Brovan/Orvela");
    // The slash lets Archivo append a bare name, e.g. "/tmp/x" and "a.ini" give "/tmp/x/a.ini".
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

QString Archivo(const QString &nombre)
{
    return Carpeta() + nombre;
}

void EstableceCarpeta(const QString &carpeta)
{
    CarpetaForzada() = carpeta;
}

} // namespace DatosUsuario
