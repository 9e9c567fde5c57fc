#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// Error de la capa de datos; el texto ya viene listo para mostrarlo.
class ErrorBaseDatos : public std::runtime_error
{
public:
    explicit ErrorBaseDatos(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString())
        , m_mensaje(mensaje)
    {
    }
    const QString &Mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};

class Sentencia;

// Conexión SQLite. Al abrirla corre los ajustes compartidos por el catálogo y todas las versiones.
class BaseDatos
{
public:
    BaseDatos() = default;
    ~BaseDatos();
    BaseDatos(const BaseDatos &) = delete;
    BaseDatos &operator=(const BaseDatos &) = delete;

    // `carpeta` + `archivo` sin blancos en los extremos; no crea el archivo si falta.
    void Abre(const QString &carpeta, const QString &archivo);
    // Crea el archivo si no existe (para el importador y las pruebas).
    void AbreOCrea(const QString &ruta);
    void Cierra();
    bool Abierta() const { return m_db != nullptr; }
    const QString &Ruta() const { return m_ruta; }

    void Ejecuta(const char *sql);
    Sentencia Prepara(const char *sql);

    // Ningún texto leído pasa de `bytes`: uno más largo hace fallar la lectura con SQLITE_TOOBIG antes de
    // ocupar memoria.
    void LimitaTextos(int bytes);
    // Una vista o una tabla virtual puede dar filas sin fin, y una columna calculada, textos enormes: solo se lee
    // una tabla guardada en el archivo. Lanza ErrorBaseDatos, que empieza con `queEs` ("La versión ...").
    void ExigeTablaGuardada(const char *tabla, const QString &queEs);
    // El último error de SQLite en esta conexión (SQLITE_TOOBIG...).
    int UltimoError() const;
    sqlite3 *Manejador() const { return m_db; }

    static QString RutaCompleta(const QString &carpeta, const QString &archivo);
    static const char *const Ajustes[5];

private:
    void AbreRuta(const QString &ruta, int banderas);
    [[noreturn]] void Falla(const QString &contexto) const;

    sqlite3 *m_db = nullptr;
    QString m_ruta;
};

// Sentencia preparada con parámetros enlazados; se libera sola.
class Sentencia
{
public:
    Sentencia(sqlite3 *db, sqlite3_stmt *stmt)
        : m_db(db)
        , m_stmt(stmt)
    {
    }
    ~Sentencia();
    Sentencia(Sentencia &&otra) noexcept;
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;
    Sentencia &operator=(Sentencia &&) = delete;

    void Enlaza(int indice, qint64 valor);
    void Enlaza(int indice, const QString &valor);
    // true mientras haya una fila.
    bool Paso();
    void Reinicia();

    int Columnas() const;
    QString NombreColumna(int columna) const;
    qint64 Entero(int columna) const;
    QString Texto(int columna) const;
    QByteArrayView TextoUtf8(int columna) const;
    QVariant Valor(int columna) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
