#include "TextoLicencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Un texto de licencia no llega ni de lejos; más que esto es un archivo equivocado.
constexpr qint64 TamanoMaximo = 4 * 1024 * 1024;

} // namespace

QString TextoLicencia::Mensaje() const
{
    return QStringLiteral("No se puede abrir el archivo \"%1\".\r%2").arg(QDir::toNativeSeparators(ruta), error);
}

TextoLicencia LeeLicencia(const QString &dirPrograma)
{
    TextoLicencia t;
    t.ruta = QDir(dirPrograma).absoluteFilePath(NombreLicencia);
    const QFileInfo info(t.ruta);
    if (!info.exists()) {
        t.error = QStringLiteral("El archivo no existe.");
    } else if (info.isDir()) {
        t.error = QStringLiteral("Es una carpeta, no un archivo.");
    } else if (info.size() > TamanoMaximo) {
        t.error = QStringLiteral("El archivo es demasiado grande para ser la licencia.");
    } else {
        QFile archivo(t.ruta);
        if (!archivo.open(QIODevice::ReadOnly)) {
            t.error = info.isReadable() ? QStringLiteral("No se pudo leer.")
                                        : QStringLiteral("No tiene permiso para leerlo.");
        } else {
            t.datos = archivo.readAll();
            if (archivo.error() != QFileDevice::NoError) {
                t.datos.clear();
                t.error = QStringLiteral("No se pudo leer.");
            }
        }
    }
    return t;
}
