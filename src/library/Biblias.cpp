/*
 * Loads Bible versions from SQLite files into memory. CargaBiblias walks the catalog rows and
 * skips those whose file is missing or whose Show is not 1. For the first `cargarAhora` kept rows
 * it calls CargaVersion, which checks the Bible table and passes each row through TopesVersion
 * before storing it in a TablaVersos. Later rows keep only their catalog fields, and
 * CompletaVersion fills in their connection and table when needed. Load failures arrive as
 * ErrorBaseDatos, and CargaBiblias turns each one into a message in `fallos`.
 */
#include "Biblias.h"

#include "BookTables.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

[[noreturn]] void Rechaza(const QString &ruta, const QString &motivo)
{
    throw ErrorBaseDatos(QStringLiteral("La versión %1 no se puede cargar: %2").arg(ruta, motivo));
}

// Un libro fuera de 1–66 haría leer fuera de las tablas de libros: el archivo se rechaza entero.
[[noreturn]] void RechazaLibro(const BaseDatos &db, qint64 fila, qint64 libro, qint64 capitulo, qint64 versiculo)
{
    throw ErrorBaseDatos(QStringLiteral("La versión %1 está dañada: la fila %2 de la tabla Bible tiene el libro %3 "
                                        "(capítulo %4, versículo %5); los libros van del 1 al 66")
                             .arg(QDir::toNativeSeparators(db.Ruta()))
                             .arg(fila)
                             .arg(libro)
                             .arg(capitulo)
                             .arg(versiculo));
}

} // namespace

std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero,
                                       const std::function<void()> &mientrasCarga)
{
    Q_UNUSED(numero) // el nombre "BibliaDB<n>" de la conexión no hace falta fuera de la capa de datos
    auto biblia = std::make_unique<TBiblia3>();
    biblia->Conexion = std::make_unique<BaseDatos>();
    BaseDatos &db = *biblia->Conexion;
    db.Abre(dirTextos, archivo);

    biblia->Versos = std::make_unique<TablaVersos>();
    TablaVersos &versos = *biblia->Versos;
    const QString ruta = QDir::toNativeSeparators(db.Ruta());
    // Both calls run before the query is prepared. The table check rejects a view or virtual table
    // up front, and the text cap makes any longer text fail inside Paso instead of being
    // allocated.
    db.ExigeTablaGuardada("Bible", QStringLiteral("La versión"));
    db.LimitaTextos(MaximoBytesVerso);
    {
        // Las filas van del archivo al bloque UTF-8 de la tabla sin copia intermedia. Los textos nunca ocupan
        // más que el archivo ni que los topes: reservar eso evita recopiar el bloque mientras crece; Termina lo
        // ajusta.
        Sentencia consulta = db.Prepara("select * from main.Bible");
        // The loop reads columns 0–3 by position as book, chapter, verse and text, so a table of
        // any other width is refused before any row is read.
        if (consulta.Columnas() != 4)
            throw ErrorBaseDatos(QStringLiteral("Error de la base de datos: la tabla Bible tiene %1 columnas y "
                                                "se esperan 4 (%2)")
                                     .arg(consulta.Columnas())
                                     .arg(ruta));
        versos.Reserva(0, std::min(QFileInfo(db.Ruta()).size(), MaximoBytesVersion));
        qint64 fila = 0;
        TopesVersion topes;
        while (true) {
            try {
                if (!consulta.Paso())
                    break;
            } catch (const ErrorBaseDatos &) {
                // Only SQLITE_TOOBIG, raised by the LimitaTextos cap, becomes a message about the
                // row; any other SQLite error is rethrown unchanged.
                if (db.UltimoError() != SQLITE_TOOBIG)
                    throw;
                // `fila` counts only rows already read, so the failing row is fila + 1: if the
                // third row is too long, fila is 2 and the message says row 3.
                Rechaza(ruta, QStringLiteral("la fila %1 de la tabla Bible tiene un texto de más de %2 bytes, el tope "
                                             "de un versículo")
                                  .arg(fila + 1)
                                  .arg(MaximoBytesVerso));
            }
            ++fila;
            const qint64 libro = consulta.Entero(0);
            const qint64 capitulo = consulta.Entero(1);
            const qint64 versiculo = consulta.Entero(2);
            if (!BookTables::EsLibro(libro))
                RechazaLibro(db, fila, libro, capitulo, versiculo);
            const QByteArrayView texto = consulta.TextoUtf8(3);
            // Limits are checked before the row is stored, so the offending text is never added,
            // and the first limit passed drops the whole version.
            if (const QString motivo = topes.Agrega(libro, capitulo, versiculo, texto.size()); !motivo.isEmpty())
                Rechaza(ruta, motivo);
            versos.Agrega(qint32(libro), qint32(capitulo), qint32(versiculo), texto);
            // With a callback, it runs after rows 4096, 8192 and so on; a version with fewer rows
            // never calls it.
            if (mientrasCarga && fila % 4096 == 0)
                mientrasCarga();
        }
    }
    versos.Termina();
    // La caché de páginas de la conexión ya no hará falta: nadie vuelve a leer el archivo.
    sqlite3_db_release_memory(db.Manejador());
#ifdef __GLIBC__
    // La caché deja huecos en el montón que glibc no devuelve solo.
    malloc_trim(0);
#endif
    return biblia;
}

// Counters are updated before any check. The checks run in a fixed order (rows, verse bytes,
// chapter verses, chapter bytes, total bytes), so only the first limit passed is reported.
// Example: the 1001st consecutive row of Génesis 1 yields "Génesis 1 tiene más de 1000
// versículos".
QString TopesVersion::Agrega(qint64 libro, qint64 capitulo, qint64 versiculo, qint64 bytes)
{
    // Solo para el mensaje: la cuenta de cada fila no arma textos.
    const auto cita = [&] {
        return QStringLiteral("%1 %2")
            .arg(BookTables::EsLibro(libro) ? NombreLibro(int(libro)) : QString::number(libro))
            .arg(capitulo);
    };
    // A chapter is a run of consecutive rows, so rows of Génesis 1 that return after another
    // chapter start a fresh count. Because m_libro starts at 0, the first row of a book from 1 to
    // 66 always opens a chapter.
    if (libro != m_libro || capitulo != m_capitulo) {
        m_libro = libro;
        m_capitulo = capitulo;
        m_versosCapitulo = 0;
        m_bytesCapitulo = 0;
    }
    m_bytes += bytes;
    m_bytesCapitulo += bytes;
    if (++m_filas > MaximoFilasVersion)
        return QStringLiteral("tiene más de %1 versículos, y una Biblia completa tiene unos 31 100")
            .arg(MaximoFilasVersion);
    if (bytes > MaximoBytesVerso)
        return QStringLiteral("%1:%2 tiene %3 bytes, y un versículo no pasa de %4")
            .arg(cita())
            .arg(versiculo)
            .arg(bytes)
            .arg(MaximoBytesVerso);
    if (++m_versosCapitulo > MaximoVersosCapitulo)
        return QStringLiteral("%1 tiene más de %2 versículos, y el capítulo más largo de la Biblia tiene 176")
            .arg(cita())
            .arg(MaximoVersosCapitulo);
    if (m_bytesCapitulo > MaximoBytesCapitulo)
        return QStringLiteral("%1 tiene más de %2 KiB de texto, más de lo que cabe en una página")
            .arg(cita())
            .arg(MaximoBytesCapitulo / 1024);
    if (m_bytes > MaximoBytesVersion)
        return QStringLiteral("su texto pasa de %1 MiB, y una Biblia entera ocupa unos 4,5 MiB")
            .arg(MaximoBytesVersion / (1024 * 1024));
    return {};
}

QString MensajeVersionNoCargada(const QString &nombre, const QString &motivo)
{
    return QStringLiteral("No se pudo cargar la versión %1:\r%2").arg(nombre, motivo);
}

void CompletaVersion(TBiblia3 &biblia, const QString &dirTextos)
{
    // A version that already holds its table is left as is, so the file is read only once.
    if (biblia.Versos)
        return;
    // Only the connection and the table are taken from the fresh load; the catalog fields and
    // Archivo already set on `biblia` stay.
    std::unique_ptr<TBiblia3> cargada = CargaVersion(dirTextos, biblia.Archivo, 0);
    biblia.Conexion = std::move(cargada->Conexion);
    biblia.Versos = std::move(cargada->Versos);
}

Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion,
                        int cargarAhora, const std::function<void()> &mientrasCarga)
{
    Biblioteca resultado;
    resultado.dirTextos = dirTextos;
    resultado.catalogo = std::make_unique<Catalogo>();
    Catalogo &catalogo = *resultado.catalogo;
    catalogo.Abre(dirTextos);
    if (catalogo.RecordCount() == 0)
        throw ErrorCatalogoVacio();

    const int filas = catalogo.RecordCount();
    for (int fila = 0; fila < filas; ++fila) {
        const QString archivo = catalogo.Texto(fila, u"FileName").trimmed();
        // An empty FileName ends the scan: rows after it are not read, even if they name files.
        if (archivo.isEmpty())
            break;
        // Show is compared as trimmed text, so both a stored integer 1 and the text " 1 " count,
        // while 0 or a null value do not.
        if (!QFileInfo(BaseDatos::RutaCompleta(dirTextos, archivo)).isFile() || catalogo.Valor(fila, u"Show").toString().trimmed() != u"1")
            continue;
        // The number is the next free slot, not the catalog row. A skipped or failed version takes
        // no number. Example: if the first kept row fails to load, the next kept row is again
        // number 1 and loads only if 1 <= cargarAhora.
        const int numero = int(resultado.biblias.size()) + 1;
        std::unique_ptr<TBiblia3> biblia;
        if (numero <= cargarAhora) {
            try {
                biblia = CargaVersion(dirTextos, archivo, numero, mientrasCarga);
            } catch (const ErrorBaseDatos &e) {
                // Una versión dañada no impide leer las demás.
                const QString nombre = catalogo.Texto(fila, u"Name").trimmed();
                resultado.fallos << MensajeVersionNoCargada(nombre.isEmpty() ? archivo : nombre, e.Mensaje());
                continue;
            }
        } else {
            biblia = std::make_unique<TBiblia3>();
        }
        biblia->Archivo = archivo;
        biblia->Abbreviation = catalogo.Texto(fila, u"Abbreviation");
        biblia->Name = catalogo.Texto(fila, u"Name");
        biblia->Description = catalogo.Texto(fila, u"Description");
        biblia->Copyright = catalogo.Texto(fila, u"Copyright");
        biblia->Information = catalogo.Texto(fila, u"Information");
        resultado.biblias.push_back(std::move(biblia));
        if (trasCadaVersion)
            trasCadaVersion(*resultado.biblias.back());
    }
    if (!resultado.biblias.empty() && resultado.biblias.front()->Versos)
        resultado.biblias.front()->Versos->First();
    return resultado;
}
