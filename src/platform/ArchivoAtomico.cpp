#include "ArchivoAtomico.h"

#include "LecturaArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Cierra al salir del alcance.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { Cierra(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }
    bool Cierra()
    {
        const bool bien = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return bien;
    }

private:
    int m_fd;
};

bool EscribeTodo(int fd, const char *datos, qint64 largo, off_t desde)
{
    while (largo > 0) {
        const ssize_t escritos = ::pwrite(fd, datos, size_t(largo), desde);
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        datos += escritos;
        largo -= escritos;
        desde += escritos;
    }
    return true;
}

// Vuelca al disco la carpeta de `ruta`: el nombre nuevo que dejó un rename ya no se pierde.
bool SincronizaCarpeta(const QByteArray &carpeta)
{
    const Descriptor dir(::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.fd() >= 0 && ::fsync(dir.fd()) == 0;
}

QByteArray CarpetaDe(const QByteArray &ruta)
{
    const qsizetype barra = ruta.lastIndexOf('/');
    return barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : ruta.left(barra);
}

// Un temporal nuevo junto a `ruta`, con su nombre y seis letras; -1 si no se pudo (errno dice por qué).
int CreaTemporal(const QByteArray &ruta, QByteArray &temporal)
{
    temporal = ruta + ".XXXXXX";
    return ::mkostemp(temporal.data(), O_CLOEXEC);
}

// El contenido entero en el temporal `fd`, que luego se renombra sobre `ruta`. `anterior` es el archivo que había
// (sus permisos y su dueño pasan al nuevo), o nada.
bool EscribeYRenombra(int fd, const QByteArray &temporal, const QByteArray &ruta, const QByteArray &contenido,
                      const struct stat *anterior)
{
    Descriptor archivo(fd);
    bool bien = EscribeTodo(fd, contenido.constData(), contenido.size(), 0);
    if (bien) {
        if (anterior) {
            bien = ::fchmod(fd, anterior->st_mode & 07777) == 0;
            // El dueño solo lo conserva quien puede cambiarlo; si no, el archivo pasa a ser de quien lo guarda.
            [[maybe_unused]] const int dueno = ::fchown(fd, anterior->st_uid, anterior->st_gid);
        } else {
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            bien = ::fchmod(fd, 0666 & ~mascara) == 0;
        }
    }
    bien = bien && ::fsync(fd) == 0;
    bien = archivo.Cierra() && bien;
    if (!bien || ::rename(temporal.constData(), ruta.constData()) != 0) {
        ::unlink(temporal.constData());
        return false;
    }
    // El rename ya está hecho: si falla el volcado de la carpeta el archivo nuevo está en su sitio igual.
    SincronizaCarpeta(CarpetaDe(ruta));
    return true;
}

// Una copia de `datos` en la carpeta de copias; devuelve su ruta, vacía si no se pudo.
QByteArray GuardaCopia(const QByteArray &ruta, const QByteArray &datos)
{
    const QString carpeta = CarpetaCopiasSeguridad();
    if (!QDir().mkpath(carpeta))
        return {};
    // El nombre del archivo, corto: el de la copia ha de caber con su sufijo.
    const QString nombre = QFileInfo(QFile::decodeName(ruta)).fileName().left(100);
    const QByteArray destino = QFile::encodeName(QDir(carpeta).filePath(nombre));
    QByteArray temporal;
    const int fd = CreaTemporal(destino, temporal);
    if (fd < 0)
        return {};
    Descriptor copia(fd);
    if (!EscribeTodo(fd, datos.constData(), datos.size(), 0) || ::fsync(fd) != 0 || !copia.Cierra()) {
        ::unlink(temporal.constData());
        return {};
    }
    SincronizaCarpeta(CarpetaDe(temporal));
    return temporal;
}

// Escribe sobre el mismo archivo, tras guardar aparte lo que tenía; si falla, lo vuelve a poner.
bool EscribeEnSuLugar(const QByteArray &ruta, const QByteArray &contenido, bool existe)
{
    const Descriptor archivo(::open(ruta.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | (existe ? 0 : O_CREAT), 0666));
    if (archivo.fd() < 0)
        return false;
    struct stat estado
    {
    };
    if (::fstat(archivo.fd(), &estado) != 0 || !S_ISREG(estado.st_mode))
        return false;
    QByteArray anterior;
    if (!LeeHastaElFin(archivo.fd(), std::numeric_limits<qint64>::max(), anterior))
        return false;
    QByteArray copia;
    if (!anterior.isEmpty()) {
        copia = GuardaCopia(ruta, anterior);
        if (copia.isEmpty())
            return false;
    }
    if (EscribeTodo(archivo.fd(), contenido.constData(), contenido.size(), 0) &&
        ::ftruncate(archivo.fd(), off_t(contenido.size())) == 0 && ::fsync(archivo.fd()) == 0) {
        if (!copia.isEmpty())
            ::unlink(copia.constData());
        return true;
    }
    if (!existe) {
        ::unlink(ruta.constData());
        return false;
    }
    // Lo de antes cabe donde estaba: vuelve a su sitio. Si ni eso se pudo, la copia queda para el usuario.
    if (EscribeTodo(archivo.fd(), anterior.constData(), anterior.size(), 0) &&
        ::ftruncate(archivo.fd(), off_t(anterior.size())) == 0 && ::fsync(archivo.fd()) == 0 && !copia.isEmpty())
        ::unlink(copia.constData());
    return false;
}

} // namespace

QString CarpetaCopiasSeguridad()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Brovan/Orvela/Copias de seguridad");
}

bool EscribeArchivoAtomico(const QString &ruta, const QByteArray &contenido)
{
    QByteArray nativa = QFile::encodeName(ruta);
    if (nativa.isEmpty())
        return false;
    // Un enlace simbólico se sigue: se escribe el archivo al que apunta y el enlace queda.
    if (char real[PATH_MAX]; ::realpath(nativa.constData(), real))
        nativa = real;
    struct stat anterior
    {
    };
    const bool existe = ::stat(nativa.constData(), &anterior) == 0;
    if (existe && !S_ISREG(anterior.st_mode))
        return false;
    // Con otros nombres (enlaces duros) el reemplazo los dejaría con lo viejo: se escribe en su lugar.
    if (existe && anterior.st_nlink > 1)
        return EscribeEnSuLugar(nativa, contenido, true);
    QByteArray temporal;
    const int fd = CreaTemporal(nativa, temporal);
    if (fd >= 0)
        return EscribeYRenombra(fd, temporal, nativa, contenido, existe ? &anterior : nullptr);
    // Sin temporal posible (la carpeta no deja crear archivos, o el nombre no admite el sufijo).
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    return EscribeEnSuLugar(nativa, contenido, existe);
}
