#include "OficinaRtf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace Oficina {

bool Disponible()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QByteArray Convierte(const QByteArray &datos, const QString &origen, const QString &destino, QString *error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("sin carpeta temporal");
        return {};
    }
    const QString entrada = dir.filePath(QStringLiteral("entrada.") + origen);
    QFile f(entrada);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size()) {
        *error = QStringLiteral("no se pudo escribir ") + entrada;
        return {};
    }
    f.close();
    // Un perfil propio: no toca el del usuario ni choca con otra instancia abierta. La URL va codificada: con
    // un espacio en la ruta LibreOffice se queda esperando.
    const QString perfil =
        QUrl::fromLocalFile(dir.filePath(QStringLiteral("perfil"))).toString(QUrl::FullyEncoded);
    const QString salidaDir = dir.filePath(QStringLiteral("salida"));
    QProcess proceso;
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), destino,
                   QStringLiteral("--outdir"), salidaDir, entrada});
    if (!proceso.waitForFinished(120000)) {
        proceso.kill();
        proceso.waitForFinished();
        *error = QStringLiteral("soffice no terminó");
        return {};
    }
    const QString extension = destino.section(u':', 0, 0);
    QFile salida(QDir(salidaDir).filePath(QStringLiteral("entrada.") + extension));
    if (!salida.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("soffice no dejó salida: ") + QString::fromLocal8Bit(proceso.readAll());
        return {};
    }
    return salida.readAll();
}

} // namespace Oficina
