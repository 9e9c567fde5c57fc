#include "LecturaArchivo.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString MotivoDeError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("El archivo no existe.");
    case EACCES:
    case EPERM: return QStringLiteral("No tiene permiso para leerlo.");
    default: return QStringLiteral("No se pudo leer.");
    }
}

} // namespace

bool LeeHastaElFin(int fd, qint64 maximo, QByteArray &datos, bool *excedido)
{
    char trozo[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(fd, trozo, sizeof trozo);
        if (leidos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (leidos == 0)
            return true;
        // Lo que el tamaño no dijo: archivos que crecen mientras se leen, o los del sistema que dicen 0.
        if (datos.size() + leidos > maximo) {
            if (excedido)
                *excedido = true;
            return false;
        }
        datos.append(trozo, leidos);
    }
}

std::optional<QByteArray> LeeArchivoEntero(const QString &ruta, qint64 maximo, const QString &demasiadoGrande,
                                           QString *motivo)
{
    const auto falla = [motivo](const QString &texto) {
        *motivo = texto;
        return std::nullopt;
    };
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat estado
    {
    };
    if (::stat(nativa.constData(), &estado) != 0)
        return falla(MotivoDeError(errno));
    if (S_ISDIR(estado.st_mode))
        return falla(QStringLiteral("Es una carpeta, no un archivo."));
    // Antes de abrir: abrir una tubería espera a quien escriba en ella.
    if (!S_ISREG(estado.st_mode))
        return falla(MotivoNoEsArchivo);
    if (estado.st_size > maximo)
        return falla(demasiadoGrande);
    // Sin bloquear, por si entre la mirada y la apertura pusieron una tubería en su lugar.
    const int fd = ::open(nativa.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return falla(MotivoDeError(errno));
    const auto cierra = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode))
        return falla(MotivoNoEsArchivo);
    QByteArray datos;
    datos.reserve(qsizetype(std::min<qint64>(estado.st_size, maximo)) + 1);
    bool excedido = false;
    if (!LeeHastaElFin(fd, maximo, datos, &excedido))
        return falla(excedido ? demasiadoGrande : QStringLiteral("No se pudo leer."));
    return datos;
}
