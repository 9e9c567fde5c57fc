#include "BaseDatos.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

const char *const BaseDatos::Ajustes[5] = {
    "pragma cache_size=2000",
    "pragma default_synchronous=OFF",
    "pragma default_temp_store=MEMORY",
    "pragma temp_store=MEMORY",
    "pragma synchronous=OFF",
};

BaseDatos::~BaseDatos()
{
    Cierra();
}

// Example: ("datos", " x.db ") gives "datos/x.db". A folder that already ends in '/' gets no
// second slash, and an empty folder leaves the name alone. Only the file name is trimmed.
QString BaseDatos::RutaCompleta(const QString &carpeta, const QString &archivo)
{
    QString ruta = carpeta;
    if (!ruta.isEmpty() && !ruta.endsWith(u'/'))
        ruta += u'/';
    return ruta + archivo.trimmed();
}

void BaseDatos::Abre(const QString &carpeta, const QString &archivo)
{
    // Opens an existing file only; the file is not created.
    AbreRuta(RutaCompleta(carpeta, archivo), SQLITE_OPEN_READWRITE);
}

void BaseDatos::AbreOCrea(const QString &ruta)
{
    AbreRuta(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void BaseDatos::AbreRuta(const QString &ruta, int banderas)
{
    // The path is stored before the attempt, so error messages can name the file.
    Cierra();
    m_ruta = ruta;
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db, banderas, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle. Its message is used when present, otherwise the
        // text for the return code. The handle is then closed, so `m_db` is null after the throw.
        const QString error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        Cierra();
        throw ErrorBaseDatos(QStringLiteral("No se pudo abrir la base de datos %1: %2")
                                 .arg(QDir::toNativeSeparators(ruta), error));
    }
    // Extended result codes are enabled, so `UltimoError` reports extended codes.
    sqlite3_extended_result_codes(m_db, 1);
    for (const char *ajuste : Ajustes)
        Ejecuta(ajuste);
}

void BaseDatos::Cierra()
{
    // Repeated calls do nothing once `m_db` is null.
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void BaseDatos::Falla(const QString &contexto) const
{
    // Always throws, using the connection's latest error message.
    throw ErrorBaseDatos(QStringLiteral("%1: %2 (%3)")
                             .arg(contexto, QString::fromUtf8(sqlite3_errmsg(m_db)),
                                  QDir::toNativeSeparators(m_ruta)));
}

void BaseDatos::Ejecuta(const char *sql)
{
    Q_ASSERT(m_db);
    char *error = nullptr;
    // SQLite allocates the error string, and it is freed before throwing. If there is none, the
    // connection's message is used instead.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw ErrorBaseDatos(QStringLiteral("Error de la base de datos: %1 (%2)")
                                 .arg(texto, QDir::toNativeSeparators(m_ruta)));
    }
}

void BaseDatos::LimitaTextos(int bytes)
{
    Q_ASSERT(m_db);
    // SQLite caps any single string or blob at this many bytes; it cannot raise the cap above the
    // build's limit.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, bytes);
}

int BaseDatos::UltimoError() const
{
    // A closed connection reports `SQLITE_OK`.
    return m_db ? sqlite3_errcode(m_db) : SQLITE_OK;
}

void BaseDatos::ExigeTablaGuardada(const char *tabla, const QString &queEs)
{
    const QString nombre = QString::fromLatin1(tabla);
    const QString ruta = QDir::toNativeSeparators(m_ruta);
    QString tipo;
    QString sql;
    {
        // The name is matched case-insensitively in the `main` schema, among tables and views
        // only. The inner block finalizes this statement before the next one is prepared.
        Sentencia esquema = Prepara("select type, sql from main.sqlite_master where name = ?1 collate nocase "
                                    "and type in ('table', 'view')");
        esquema.Enlaza(1, nombre);
        if (!esquema.Paso())
            throw ErrorBaseDatos(QStringLiteral("%1 %2 no tiene la tabla %3").arg(queEs, ruta, nombre));
        tipo = esquema.Texto(0);
        sql = esquema.Texto(1).simplified();
    }
    if (tipo != u"table")
        throw ErrorBaseDatos(QStringLiteral("%1 %2 no sirve: %3 es una vista, no una tabla").arg(queEs, ruta, nombre));
    // `sqlite_master` lists virtual tables with type 'table' as well, so their `CREATE` text tells
    // them apart.
    if (sql.startsWith(u"create virtual", Qt::CaseInsensitive))
        throw ErrorBaseDatos(
            QStringLiteral("%1 %2 no sirve: %3 es una tabla virtual, no una tabla guardada").arg(queEs, ruta, nombre));
    // hidden 2: columna calculada al leer (las calculadas al escribir, 3, ya están en el archivo).
    Sentencia columnas = Prepara("select name from pragma_table_xinfo(?1, 'main') where hidden = 2");
    columnas.Enlaza(1, nombre);
    // Any such column rejects the table; the first one found is named in the message.
    if (columnas.Paso())
        throw ErrorBaseDatos(QStringLiteral("%1 %2 no sirve: la columna %3 de la tabla %4 se calcula al leerla")
                                 .arg(queEs, ruta, columnas.Texto(0), nombre));
}

Sentencia BaseDatos::Prepara(const char *sql)
{
    Q_ASSERT(m_db);
    sqlite3_stmt *stmt = nullptr;
    // A failed prepare throws through `Falla`, so callers never receive a null statement.
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        Falla(QStringLiteral("Error de la base de datos"));
    return Sentencia(m_db, stmt);
}

Sentencia::~Sentencia()
{
    // Finalizing a null handle is a no-op in SQLite, so moved-from objects destroy without effect.
    sqlite3_finalize(m_stmt);
}

Sentencia::Sentencia(Sentencia &&otra) noexcept
    : m_db(otra.m_db)
    , m_stmt(otra.m_stmt)
{
    // The moved-from object keeps the connection pointer but no statement.
    otra.m_stmt = nullptr;
}

void Sentencia::Enlaza(int indice, qint64 valor)
{
    sqlite3_bind_int64(m_stmt, indice, valor);
}

void Sentencia::Enlaza(int indice, const QString &valor)
{
    const QByteArray utf8 = valor.toUtf8();
    // `SQLITE_TRANSIENT` makes SQLite copy the bytes, because `utf8` is destroyed when this
    // function returns. Parameter indices start at 1.
    sqlite3_bind_text(m_stmt, indice, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool Sentencia::Paso()
{
    // Returns true for each row and false once the statement is done. Any other code throws.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw ErrorBaseDatos(QStringLiteral("Error de la base de datos: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
}

void Sentencia::Reinicia()
{
    // Rewinds the statement and sets all parameters back to NULL, so it can be reused with fresh
    // bindings.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Sentencia::Columnas() const
{
    return sqlite3_column_count(m_stmt);
}

QString Sentencia::NombreColumna(int columna) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, columna));
}

qint64 Sentencia::Entero(int columna) const
{
    return sqlite3_column_int64(m_stmt, columna);
}

QByteArrayView Sentencia::TextoUtf8(int columna) const
{
    // The text is fetched before its byte count, as SQLite requires. The view stays valid only
    // until the next step, reset or finalize.
    const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, columna));
    return QByteArrayView(texto, sqlite3_column_bytes(m_stmt, columna));
}

QString Sentencia::Texto(int columna) const
{
    return QString::fromUtf8(TextoUtf8(columna));
}

QVariant Sentencia::Valor(int columna) const
{
    // INTEGER becomes `qint64`, FLOAT becomes `double` and NULL becomes an invalid `QVariant`.
    // TEXT and BLOB are both read as UTF-8 text.
    switch (sqlite3_column_type(m_stmt, columna)) {
    case SQLITE_INTEGER:
        return Entero(columna);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, columna);
    case SQLITE_NULL:
        return QVariant();
    default:
        return Texto(columna);
    }
}
