/*
 * Builds the database files of a test Textos folder. Each writer removes any old file, opens or
 * creates a new one through BaseDatos and runs SQL on it. Catalogo fills the Scriptures table,
 * Version fills the Bible table of one version file, and the static helpers generate verse lists
 * or a whole program folder with its Citas.ini. ProgramaDeUnaVersion shows the usual order: the
 * version file, then the catalog row that names it, then the quotes file.
 */
#include "FixturaTextos.h"

#include "BaseDatos.h"
#include "BookTables.h"

#include <QDir>

// mkpath also succeeds when the folder already exists, so later writers can always create their
// files inside it.
FixturaTextos::FixturaTextos(QString dirTextos)
    : m_dir(std::move(dirTextos))
{
    QDir().mkpath(m_dir);
}

void FixturaTextos::Catalogo(const QList<FilaCatalogo> &filas)
{
    // The old file is removed first, so the create table does not meet a table left by an earlier
    // call.
    QFile::remove(m_dir + QStringLiteral("/Textos.stb"));
    BaseDatos db;
    db.AbreOCrea(m_dir + QStringLiteral("/Textos.stb"));
    db.Ejecuta("create table Scriptures (FileName text, Show integer, Abbreviation text, Name text, "
               "Description text, Copyright text, Information text)");
    Sentencia alta = db.Prepara("insert into Scriptures values (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const FilaCatalogo &fila : filas) {
        // One prepared statement is reused for every row: it is reset, then all seven parameters
        // are bound again.
        alta.Reinicia();
        alta.Enlaza(1, fila.archivo);
        // show is a QVariant, so a row can carry 1 or "0"; toLongLong turns any value it cannot
        // convert into 0.
        alta.Enlaza(2, fila.show.toLongLong());
        alta.Enlaza(3, fila.abreviatura);
        alta.Enlaza(4, fila.nombre);
        alta.Enlaza(5, fila.descripcion);
        alta.Enlaza(6, fila.copyright);
        alta.Enlaza(7, fila.informacion);
        alta.Paso();
    }
}

void FixturaTextos::Version(const QString &archivo, const QList<VersoFixtura> &versos)
{
    QFile::remove(m_dir + u'/' + archivo);
    BaseDatos db;
    db.AbreOCrea(m_dir + u'/' + archivo);
    db.Ejecuta("create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT varchar(550))");
    // Every insert runs inside one transaction instead of one per row, which matters for
    // whole-Bible lists of thousands of verses.
    db.Ejecuta("begin");
    Sentencia alta = db.Prepara("insert into Bible values (?1, ?2, ?3, ?4)");
    for (const VersoFixtura &v : versos) {
        alta.Reinicia();
        alta.Enlaza(1, v.libro);
        alta.Enlaza(2, v.capitulo);
        alta.Enlaza(3, v.versiculo);
        alta.Enlaza(4, v.texto);
        alta.Paso();
    }
    db.Ejecuta("commit");
}

void FixturaTextos::VersionSinTabla(const QString &archivo)
{
    QFile::remove(m_dir + u'/' + archivo);
    BaseDatos db;
    db.AbreOCrea(m_dir + u'/' + archivo);
    // A table under another name leaves a valid database file that has no Bible table.
    db.Ejecuta("create table Otra (x integer)");
}

void FixturaTextos::BaseHecha(const QString &archivo, const QByteArrayList &ordenes)
{
    QFile::remove(m_dir + u'/' + archivo);
    BaseDatos db;
    db.AbreOCrea(m_dir + u'/' + archivo);
    // The caller's statements run in order inside one transaction; each QByteArray is
    // NUL-terminated, so constData can be passed as is.
    db.Ejecuta("begin");
    for (const QByteArray &orden : ordenes)
        db.Ejecuta(orden.constData());
    db.Ejecuta("commit");
}

bool FixturaTextos::Citas(const QString &dirPrograma, const QByteArray &lineas)
{
    QFile archivo(dirPrograma + QStringLiteral("/Citas.ini"));
    // Returns true only when the file opens and every byte is written; the CRLF endings in the
    // data are written unchanged.
    return archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && archivo.write(lineas) == lineas.size();
}

bool FixturaTextos::ProgramaDeUnaVersion(const QString &dirPrograma, const QList<VersoFixtura> &versos)
{
    FixturaTextos f(dirPrograma + QStringLiteral("/Textos"));
    f.Version(QStringLiteral("RV.bbl"), versos);
    f.Catalogo({{QStringLiteral("RV.bbl"), 1, QStringLiteral("RV"), QStringLiteral("Reina-Valera")}});
    // Una cita que toda versión de prueba tiene: la cita del día del arranque no avisa de nada.
    return Citas(dirPrograma, QByteArrayLiteral("Gn 1.1\r\n"));
}

// Walks books desde to hasta inclusive and every chapter BookTables reports, adding verses 1 to
// versiculos; book 1, chapter 2, verse 3 gets the text "1.2.3". A versiculos of 0 gives an empty
// list.
static QList<VersoFixtura> Libros(int desde, int hasta, int versiculos)
{
    QList<VersoFixtura> versos;
    for (int l = desde; l <= hasta; ++l) {
        for (int c = 1; c <= BookTables::CapitulosLibro(l); ++c) {
            for (int v = 1; v <= versiculos; ++v)
                versos.append({l, c, v, QStringLiteral("%1.%2.%3").arg(l).arg(c).arg(v)});
        }
    }
    return versos;
}

QList<VersoFixtura> FixturaTextos::BibliaCompleta(int versiculosPorCapitulo)
{
    return Libros(1, 66, versiculosPorCapitulo);
}

QList<VersoFixtura> FixturaTextos::NuevoTestamento(int versiculosPorCapitulo)
{
    return Libros(40, 66, versiculosPorCapitulo);
}
