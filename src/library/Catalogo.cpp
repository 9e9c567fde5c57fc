/*
 * Keeps an in-memory copy of the catalog table and writes Show changes back to it. Abre first
 * calls Comprueba, which separates a missing catalog from an unreadable one. It then opens the
 * connection and runs Refresca, which copies every column plus rowid under row and text limits.
 * Lookups read only this copy; DeshaceTransaccion rereads the file after a rollback so the copy
 * and the file agree.
 */
#include "Catalogo.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Catalogo::Acceso Catalogo::Comprueba(const QString &dirTextos, QString *motivo)
{
    const QString ruta = BaseDatos::RutaCompleta(dirTextos, NombreArchivo);
    const QByteArray local = QFile::encodeName(ruta);
    QString porque;
    Acceso acceso = Acceso::Legible;
    // Sin permiso sobre la carpeta, el catálogo tampoco "existe" para QFileInfo: se mira el error del sistema.
    struct stat datos = {};
    if (::stat(local.constData(), &datos) != 0) {
        const int error = errno;
        // ENOENT or ENOTDIR mean there is nothing at the path, so it counts as absent; any other
        // stat error counts as unreadable.
        if (error == ENOENT || error == ENOTDIR) {
            acceso = Acceso::Ausente;
            porque = QStringLiteral("No existe el catálogo de versiones %1").arg(QDir::toNativeSeparators(ruta));
        } else {
            acceso = Acceso::Ilegible;
            porque = error == EACCES
                       ? QStringLiteral("No se puede leer la carpeta de versiones %1: no tiene permiso para entrar en ella")
                             .arg(QDir::toNativeSeparators(dirTextos))
                       : QStringLiteral("No se puede leer el catálogo de versiones %1: %2")
                             .arg(QDir::toNativeSeparators(ruta), qt_error_string(error));
        }
    } else if (!S_ISREG(datos.st_mode)) {
        acceso = Acceso::Ilegible;
        porque = QStringLiteral("El catálogo de versiones %1 no es un archivo").arg(QDir::toNativeSeparators(ruta));
    } else if (const int archivo = ::open(local.constData(), O_RDONLY | O_CLOEXEC); archivo < 0) {
        const int error = errno;
        acceso = Acceso::Ilegible;
        porque = error == EACCES ? QStringLiteral("No se puede leer el catálogo de versiones %1: no tiene permiso "
                                                  "para leerlo")
                                       .arg(QDir::toNativeSeparators(ruta))
                                 : QStringLiteral("No se puede leer el catálogo de versiones %1: %2")
                                       .arg(QDir::toNativeSeparators(ruta), qt_error_string(error));
    } else {
        ::close(archivo);
    }
    // When the catalog is readable, `porque` is empty, so `*motivo` is cleared instead of keeping
    // an older text.
    if (motivo)
        *motivo = porque;
    return acceso;
}

void Catalogo::Abre(const QString &dirTextos)
{
    QString motivo;
    if (Comprueba(dirTextos, &motivo) != Acceso::Legible)
        throw ErrorBaseDatos(motivo);
    // Cerrar la conexión deshace la transacción que tuviera.
    m_enTransaccion = false;
    m_db.Abre(dirTextos, NombreArchivo);
    m_carpeta = dirTextos;
    Refresca();
}

void Catalogo::Refresca()
{
    m_db.ExigeTablaGuardada("Scriptures", QStringLiteral("El catálogo de versiones"));
    Sentencia consulta = m_db.Prepara("select *, rowid as rowid from Scriptures");
    m_columnas.clear();
    m_filas.clear();
    for (int c = 0; c < consulta.Columnas(); ++c)
        m_columnas << consulta.NombreColumna(c);
    while (consulta.Paso()) {
        // The check comes before storing: with MaximoFilas rows already kept, one more row clears
        // the copy and throws, so the copy never exceeds the limit.
        if (m_filas.size() == MaximoFilas) {
            m_filas.clear();
            throw ErrorBaseDatos(QStringLiteral("El catálogo de versiones %1 no sirve: tiene más de %2 filas")
                                     .arg(QDir::toNativeSeparators(m_db.Ruta()))
                                     .arg(MaximoFilas));
        }
        QVariantList fila;
        fila.reserve(m_columnas.size());
        for (int c = 0; c < m_columnas.size(); ++c) {
            QVariant valor = consulta.Valor(c);
            // Only text values are cut, and a text of exactly MaximoCaracteres units stays whole.
            // If the cut ends on a high surrogate, that unit is dropped so no half pair remains.
            if (valor.typeId() == QMetaType::QString && valor.toString().size() > MaximoCaracteres) {
                QString texto = valor.toString().left(MaximoCaracteres);
                if (texto.back().isHighSurrogate())
                    texto.chop(1);
                valor = texto;
            }
            fila << valor;
        }
        m_filas << fila;
    }
}

int Catalogo::IndiceColumna(QStringView nombre) const
{
    for (int c = 0; c < m_columnas.size(); ++c) {
        if (QStringView(m_columnas[c]).compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant Catalogo::Valor(int fila, QStringView columna) const
{
    const int c = IndiceColumna(columna);
    if (fila < 0 || fila >= m_filas.size() || c < 0)
        return QVariant();
    return m_filas[fila][c];
}

qint64 Catalogo::RowId(int fila) const
{
    // "rowid" es la última columna: una columna propia llamada así quedaría antes.
    if (fila < 0 || fila >= m_filas.size() || m_columnas.isEmpty())
        return -1;
    return m_filas[fila].constLast().toLongLong();
}

void Catalogo::IniciaTransaccion()
{
    // A second begin while a transaction is open does nothing, and commit or rollback do nothing
    // without one.
    if (m_enTransaccion)
        return;
    m_db.Ejecuta("begin transaction");
    m_enTransaccion = true;
}

void Catalogo::ConfirmaTransaccion()
{
    if (!m_enTransaccion)
        return;
    m_db.Ejecuta("commit transaction");
    m_enTransaccion = false;
}

void Catalogo::DeshaceTransaccion()
{
    if (!m_enTransaccion)
        return;
    m_db.Ejecuta("rollback transaction");
    m_enTransaccion = false;
    // EstableceShow already changed the copy, so after the rollback the rows are reread to match
    // the file.
    Refresca();
}

void Catalogo::EstableceShow(int fila, int valor)
{
    const int c = IndiceColumna(u"Show");
    if (fila < 0 || fila >= m_filas.size() || c < 0)
        return;
    Sentencia cambio = m_db.Prepara("update Scriptures set Show = ?1 where rowid = ?2");
    cambio.Enlaza(1, valor);
    cambio.Enlaza(2, RowId(fila));
    // The row result is unused; if Paso throws, the assignment below is skipped and the copy keeps
    // its old value.
    cambio.Paso();
    m_filas[fila][c] = valor;
}
