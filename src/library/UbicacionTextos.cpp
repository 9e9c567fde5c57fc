/*
 * Picks the folder holding the versions: a Textos folder beside the program if one exists,
 * otherwise the user's writable data folder.
 */
#include "UbicacionTextos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TextosDelUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Brovan/Orvela/Textos/");
}

QString UbicacionTextos(const QString &dirPrograma)
{
    QString junto = dirPrograma;
    // dirPrograma works with or without a trailing slash.
    if (!junto.endsWith(u'/'))
        junto += u'/';
    junto += QStringLiteral("Textos/");
    if (QFileInfo(junto).isDir())
        return junto;
    return TextosDelUsuario();
}
