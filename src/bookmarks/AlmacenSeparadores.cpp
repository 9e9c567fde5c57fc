/*
 * Keeps a Separadores table and its file in step. Carga fills the table from the file; every later
 * Cambiados signal rewrites the whole file atomically. Signals raised while loading are suppressed
 * through m_cargando. A failed write is reported through NoGuardado.
 */
#include "AlmacenSeparadores.h"

#include "ArchivoAtomico.h"
#include "DatosUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AlmacenSeparadores::AlmacenSeparadores(Separadores &tabla, const QString &ruta, QObject *parent)
    : QObject(parent)
    , m_tabla(tabla)
    , m_ruta(ruta.isEmpty() ? DatosUsuario::Archivo(NombreArchivo) : ruta)
{
    setObjectName(QStringLiteral("AlmacenSeparadores"));
    // Without the m_cargando check, loading would rewrite the file it is reading.
    connect(&m_tabla, &Separadores::Cambiados, this, [this] {
        if (!m_cargando)
            Guarda();
    });
}

Separadores::Resultado AlmacenSeparadores::Carga()
{
    const QFileInfo info(m_ruta);
    // A dangling symlink still counts as present, so it goes through Abre and its error path.
    if (!info.exists() && !info.isSymLink())
        return {true, {}};
    m_cargando = true;
    Separadores::Resultado r = m_tabla.Abre(m_ruta);
    m_cargando = false;
    if (r.mensaje.isEmpty())
        return r;

    // Lo que no se pudo leer entero no se pierde: queda aparte, y el primer cambio escribe un archivo nuevo.
    const QString aparte = m_ruta + SufijoDanado;
    // Clears an older set-aside copy first. If renaming fails it falls back to copying, and the
    // message names the copy only when one of the two succeeded.
    QFile::remove(aparte);
    if (QFile::rename(m_ruta, aparte) || QFile::copy(m_ruta, aparte)) {
        r.mensaje += QStringLiteral("\rEl archivo se guardó aparte como «%1».")
                         .arg(QDir::toNativeSeparators(aparte));
    }
    return r;
}

void AlmacenSeparadores::Guarda()
{
    const QFileInfo previo(m_ruta);
    const bool habia = previo.isFile();
    QDir().mkpath(previo.absolutePath());
    // Writes at most Separadores::Maximo records; on success there is nothing to report.
    if (EscribeArchivoAtomico(m_ruta, RegistroSeparador::CodificaLista(m_tabla.Lista(), Separadores::Maximo)))
        return;
    QString mensaje = QStringLiteral("No se pudieron guardar los separadores en «%1».")
                          .arg(QDir::toNativeSeparators(m_ruta));
    if (habia)
        mensaje += QStringLiteral(" El archivo guardado antes queda como estaba.");
    Q_EMIT NoGuardado(mensaje);
}
