#include "Catalogo.h"

#include <QDir>
#include <QFileInfo>

void Catalogo::Abre(const QString &dirTextos)
{
    const QString ruta = BaseDatos::RutaCompleta(dirTextos, NombreArchivo);
    if (!QFileInfo(ruta).isFile())
        throw ErrorBaseDatos(QStringLiteral("No existe el catálogo de versiones %1").arg(QDir::toNativeSeparators(ruta)));
    // Cerrar la conexión deshace la transacción que tuviera.
    m_enTransaccion = false;
    m_db.Abre(dirTextos, NombreArchivo);
    m_carpeta = dirTextos;
    Refresca();
}

void Catalogo::Refresca()
{
    Sentencia consulta = m_db.Prepara("select *, rowid as rowid from Scriptures");
    m_columnas.clear();
    m_filas.clear();
    for (int c = 0; c < consulta.Columnas(); ++c)
        m_columnas << consulta.NombreColumna(c);
    while (consulta.Paso()) {
        QVariantList fila;
        fila.reserve(m_columnas.size());
        for (int c = 0; c < m_columnas.size(); ++c)
            fila << consulta.Valor(c);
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
    cambio.Paso();
    m_filas[fila][c] = valor;
}
