/*
 * Writes imported Bible versions into a texts folder as SQLite databases, each with a row in the
 * catalog, and replaces files only by renaming. AltaVersiones::Escribe checks the name and verse
 * order, writes the verses to a hidden temporary in the target folder, syncs it to disk and
 * records it under a mutex. Confirma sorts the pending versions by `orden` and builds a catalog
 * copy holding their rows. It then moves each version and finally the catalog into place,
 * restoring the backed-up files if any rename fails. EscribeVersion does all of this for a single
 * version.
 */
#include "EscritorVersion.h"

#include "BaseDatos.h"
#include "Biblias.h"
#include "BookTables.h"
#include "Catalogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace {

QString Nativa(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

void ValidaNombre(const QString &archivo)
{
    // Rejects empty names, names with a slash, "." and "..", and the catalog's own name in any
    // letter case, so a version can never take the catalog's path.
    if (archivo.isEmpty() || archivo.contains(u'/') || archivo == u"." || archivo == u".." ||
        archivo.compare(Catalogo::NombreArchivo, Qt::CaseInsensitive) == 0)
        throw ErrorImportacion(QStringLiteral("Nombre de archivo de versión no válido: «%1»").arg(archivo));
}

void ValidaOrden(const std::vector<VersoImportado> &versos)
{
    // An empty version is refused before any file is created.
    if (versos.empty())
        throw ErrorImportacion(QStringLiteral("La versión no tiene ningún versículo"));
    const VersoImportado *anterior = nullptr;
    // Accumulates the version's limits verse by verse; Agrega returns an empty string when the
    // verse is accepted and the reason otherwise.
    TopesVersion topes;
    for (const VersoImportado &v : versos) {
        const auto ref = QStringLiteral("%1 %2:%3").arg(v.libro).arg(v.capitulo).arg(v.versiculo);
        // Only the book has an upper bound here; chapter and verse only need to be at least 1.
        if (v.libro < 1 || v.libro > BookTables::NumLibros || v.capitulo < 1 || v.versiculo < 1)
            throw ErrorImportacion(QStringLiteral("Referencia fuera del canon: %1").arg(ref));
        // Tuples compare left to right, so 40 5 3 then 40 7 7 passes, while a repeated 40 7 7 or a
        // following 40 7 6 is rejected as out of order.
        if (anterior &&
            std::tie(anterior->libro, anterior->capitulo, anterior->versiculo) >=
                std::tie(v.libro, v.capitulo, v.versiculo))
            throw ErrorImportacion(QStringLiteral("Versículo fuera del orden del canon: %1").arg(ref));
        // Lo que el programa no cargaría no se escribe.
        if (const QString motivo = topes.Agrega(v.libro, v.capitulo, v.versiculo, v.texto.toUtf8().size());
            !motivo.isEmpty())
            throw ErrorImportacion(QStringLiteral("La versión no se puede importar: %1").arg(motivo));
        anterior = &v;
    }
}

// Un archivo temporal en la carpeta de destino, para que el renombrado final sea atómico.
std::unique_ptr<QTemporaryFile> Temporal(const QString &dirTextos, const QString &base)
{
    // The leading dot hides the file on Unix, and QTemporaryFile replaces XXXXXX with unique
    // characters, so "RV.db" becomes "dir/.RV.db.ab12Cd".
    auto tmp = std::make_unique<QTemporaryFile>(dirTextos + QStringLiteral("/.") + base + QStringLiteral(".XXXXXX"));
    if (!tmp->open())
        throw ErrorImportacion(
            QStringLiteral("No se puede escribir en la carpeta %1: %2").arg(Nativa(dirTextos), tmp->errorString()));
    // El temporal nace solo para su dueño; el archivo final conserva los permisos del que reemplaza.
    const QFileInfo destino(BaseDatos::RutaCompleta(dirTextos, base));
    // A new version gets owner read/write and read access for group and others.
    tmp->setPermissions(destino.exists() ? destino.permissions()
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
    // Closed so BaseDatos can open it by path; the file stays on disk until the QTemporaryFile
    // object is destroyed.
    tmp->close();
    return tmp;
}

// Con synchronous=OFF SQLite no baja nada a disco; el renombrado solo es seguro tras esto.
void BajaADisco(const QString &ruta)
{
    QFile f(ruta);
    // fsync on a read-only handle still flushes the file's data.
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0)
        throw ErrorImportacion(QStringLiteral("No se pudo guardar %1").arg(Nativa(ruta)));
}

void Renombra(const QString &desde, const QString &hasta)
{
    // On POSIX, rename atomically replaces an existing destination.
    if (std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(hasta).constData()) != 0)
        throw ErrorImportacion(QStringLiteral("No se pudo reemplazar %1").arg(Nativa(hasta)));
}

void EscribeVersos(const QString &ruta, const std::vector<VersoImportado> &versos)
{
    BaseDatos db;
    db.AbreOCrea(ruta);
    // The temporary starts empty, so the table is always created fresh.
    db.Ejecuta("create table Bible (BOOK INTEGER, CHAPTER INTEGER, VERSE INTEGER, TEXT TEXT)");
    // All inserts share one transaction, committed at the end.
    db.Ejecuta("begin");
    Sentencia alta = db.Prepara("insert into Bible values (?1, ?2, ?3, ?4)");
    for (const VersoImportado &v : versos) {
        // The prepared statement is reset before each row so it can be reused.
        alta.Reinicia();
        alta.Enlaza(1, v.libro);
        alta.Enlaza(2, v.capitulo);
        alta.Enlaza(3, v.versiculo);
        alta.Enlaza(4, v.texto);
        alta.Paso();
    }
    db.Ejecuta("commit");
}

void ActualizaCatalogo(const QString &ruta, const DatosVersion &datos)
{
    static const char *const kColumnas[] = {"FileName",    "Show",      "Abbreviation", "Name",
                                            "Description", "Copyright", "Information"};
    BaseDatos db;
    db.AbreOCrea(ruta);
    db.Ejecuta("begin");
    // The table is created only if the catalog is new; columns it lacks are added below.
    db.Ejecuta("create table if not exists Scriptures (FileName TEXT, Show INTEGER, Abbreviation TEXT, Name TEXT, "
               "Description TEXT, Copyright TEXT, Information TEXT)");
    // Un catálogo hecho a mano puede carecer de alguna columna; los nombres de SQL no distinguen mayúsculas.
    QSet<QString> existentes;
    {
        // Column names are lowercased for comparison, so "filename" counts as FileName.
        Sentencia info = db.Prepara("select name from pragma_table_info('Scriptures')");
        while (info.Paso())
            existentes.insert(info.Texto(0).toLower());
    }
    for (const char *columna : kColumnas) {
        if (!existentes.contains(QString::fromLatin1(columna).toLower()))
            db.Ejecuta(QByteArray("alter table Scriptures add column ").append(columna).constData());
    }

    qint64 rowid = -1;
    {
        // FileName is compared after trimming, and when several rows match, the oldest one is
        // updated so the version keeps its place.
        Sentencia busca = db.Prepara("select rowid from Scriptures where trim(FileName) = ?1 order by rowid limit 1");
        busca.Enlaza(1, datos.archivo);
        if (busca.Paso())
            rowid = busca.Entero(0);
    }
    // Either way the row is marked Show = 1.
    Sentencia escribe = db.Prepara(
        rowid < 0 ? "insert into Scriptures (FileName, Show, Abbreviation, Name, Description, Copyright, Information) "
                    "values (?1, 1, ?2, ?3, ?4, ?5, ?6)"
                  : "update Scriptures set FileName = ?1, Show = 1, Abbreviation = ?2, Name = ?3, Description = ?4, "
                    "Copyright = ?5, Information = ?6 where rowid = ?7");
    escribe.Enlaza(1, datos.archivo);
    escribe.Enlaza(2, datos.abreviatura);
    escribe.Enlaza(3, datos.nombre);
    escribe.Enlaza(4, datos.descripcion);
    escribe.Enlaza(5, datos.copyright);
    escribe.Enlaza(6, datos.informacion);
    // The row id is bound only for the update, which is the only statement with ?7.
    if (rowid >= 0)
        escribe.Enlaza(7, rowid);
    escribe.Paso();
    db.Ejecuta("commit");
}

} // namespace

AltaVersiones::AltaVersiones(const QString &dirTextos)
    : m_dirTextos(dirTextos)
{
    // The folder must already exist; only the catalog is created when missing.
    if (!QFileInfo(dirTextos).isDir())
        throw ErrorImportacion(QStringLiteral("No existe la carpeta %1").arg(Nativa(dirTextos)));
}

AltaVersiones::~AltaVersiones() = default;

void AltaVersiones::Escribe(const DatosVersion &datosEntrada, const std::vector<VersoImportado> &versos, int orden)
{
    // Works on a copy so trimming leaves the caller's data untouched.
    DatosVersion datos = datosEntrada;
    datos.archivo = datos.archivo.trimmed();
    ValidaNombre(datos.archivo);
    ValidaOrden(versos);
    // The temporary and its verses are written without the lock, so several threads can write
    // versions at once; only the duplicate check and the append are locked.
    auto tmpVersion = Temporal(m_dirTextos, datos.archivo);
    try {
        EscribeVersos(tmpVersion->fileName(), versos);
    } catch (const ErrorBaseDatos &e) {
        throw ErrorImportacion(e.Mensaje());
    }
    BajaADisco(tmpVersion->fileName());
    const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
    // The check ignores letter case. On a duplicate, the new temporary is deleted when
    // `tmpVersion` leaves scope.
    for (const Escrita &e : m_escritas) {
        if (e.datos.archivo.compare(datos.archivo, Qt::CaseInsensitive) == 0)
            throw ErrorImportacion(QStringLiteral("Dos versiones con el mismo archivo %1").arg(datos.archivo));
    }
    m_escritas.push_back({datos, std::move(tmpVersion), orden});
}

void AltaVersiones::Confirma()
{
    const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
    // Among equal `orden` values, stable_sort keeps the order in which Escribe finished.
    std::stable_sort(m_escritas.begin(), m_escritas.end(),
                     [](const Escrita &a, const Escrita &b) { return a.orden < b.orden; });
    const QString rutaCatalogo = BaseDatos::RutaCompleta(m_dirTextos, Catalogo::NombreArchivo);
    const auto tmpCatalogo = Temporal(m_dirTextos, Catalogo::NombreArchivo);
    try {
        // When there is no catalog yet, the empty temporary starts a new one.
        if (QFileInfo::exists(rutaCatalogo)) {
            QFile original(rutaCatalogo);
            QFile copia(tmpCatalogo->fileName());
            if (!original.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly) ||
                copia.write(original.readAll()) != original.size() || !copia.flush())
                throw ErrorImportacion(QStringLiteral("No se pudo copiar el catálogo %1").arg(Nativa(rutaCatalogo)));
        }
        // Rows are added in sorted order, so new versions are appended in `orden`.
        for (const Escrita &e : m_escritas)
            ActualizaCatalogo(tmpCatalogo->fileName(), e.datos);
    } catch (const ErrorBaseDatos &e) {
        throw ErrorImportacion(e.Mensaje());
    }
    BajaADisco(tmpCatalogo->fileName());

    // Las versiones anteriores se apartan hasta que el catálogo nuevo esté en su sitio.
    struct Cambio
    {
        QString ruta;
        QString respaldo;
        bool habia;
        bool puesta = false;
    };
    std::vector<Cambio> cambios;
    // Removes each version already put in place and renames its backup back.
    const auto deshaz = [&cambios] {
        for (const Cambio &c : cambios) {
            if (c.puesta)
                QFile::remove(c.ruta);
            if (c.habia)
                std::rename(QFile::encodeName(c.respaldo).constData(), QFile::encodeName(c.ruta).constData());
        }
    };
    try {
        for (Escrita &e : m_escritas) {
            const QString ruta = BaseDatos::RutaCompleta(m_dirTextos, e.datos.archivo);
            // The old file is moved to a ".anterior~" backup beside it, so deshaz can restore it.
            Cambio c{ruta, ruta + QStringLiteral(".anterior~"), QFileInfo::exists(ruta)};
            if (c.habia)
                Renombra(c.ruta, c.respaldo);
            cambios.push_back(c);
            Renombra(e.temporal->fileName(), ruta);
            // Once renamed, the file belongs to the version, and the temporary object must no
            // longer try to remove it.
            e.temporal->setAutoRemove(false);
            // Set only after the rename succeeds, so deshaz removes only files that were actually
            // put in place.
            cambios.back().puesta = true;
        }
        // The catalog goes last; if this rename fails, every version is rolled back too.
        Renombra(tmpCatalogo->fileName(), rutaCatalogo);
    } catch (...) {
        deshaz();
        throw;
    }
    // Backups are deleted only once the new catalog is in place.
    for (const Cambio &c : cambios) {
        if (c.habia)
            QFile::remove(c.respaldo);
    }
    // Releases the temporary objects, whose files have all been renamed.
    m_escritas.clear();
}

void EscribeVersion(const QString &dirTextos, const DatosVersion &datos, const std::vector<VersoImportado> &versos)
{
    // A single version with the default `orden` 0, confirmed at once.
    AltaVersiones alta(dirTextos);
    alta.Escribe(datos, versos);
    alta.Confirma();
}
