#include "TextoLicencia.h"

#include "LecturaArchivo.h"

#include <QDir>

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
    if (std::optional<QByteArray> datos = LeeArchivoEntero(
            t.ruta, TamanoMaximo, QStringLiteral("El archivo es demasiado grande para ser la licencia."), &t.error))
        t.datos = std::move(*datos);
    return t;
}
