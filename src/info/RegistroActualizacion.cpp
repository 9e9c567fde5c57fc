#include "RegistroActualizacion.h"

#include "ArchivoAtomico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

RegistroActualizacion::RegistroActualizacion(QString ruta)
    : m_ruta(std::move(ruta))
{
}

QString RegistroActualizacion::RutaPorOmision()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Brovan/Orvela/") + NombreArchivo);
}

bool RegistroActualizacion::Anota(const QString &texto, const QDateTime &cuando)
{
    QByteArray contenido;
    QFile anterior(m_ruta);
    if (anterior.open(QIODevice::ReadOnly))
        contenido = anterior.readAll();
    anterior.close();
    QString linea = texto;
    linea.replace(u'\n', u' ').replace(u'\r', u' ');
    contenido += (cuando.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + u' ' + linea + u'\n').toUtf8();
    // Lo más viejo se va, desde el principio de una línea.
    if (contenido.size() > TamanoMaximo) {
        const qsizetype corte = contenido.indexOf('\n', contenido.size() - TamanoMaximo);
        contenido = corte < 0 ? contenido.right(TamanoMaximo) : contenido.mid(corte + 1);
    }
    QDir().mkpath(QFileInfo(m_ruta).absolutePath());
    return EscribeArchivoAtomico(m_ruta, contenido);
}
