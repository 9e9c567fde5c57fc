/*
 * Runs a headless LibreOffice conversion and reads back the structure of the HTML it writes, so
 * tests can set it beside documents built by Muestra. Convierte writes the input into a temporary
 * folder, runs soffice there with a private profile and reads back the single converted file.
 * EstructuraHtml reduces HTML to lists of tables, image sizes, link addresses and paragraph
 * indents, using Muestra::Tablas for the tables. Disponible only checks that soffice is on the
 * executable search path.
 */
#include "OficinaRtf.h"

#include "MuestraRtf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace Oficina {

bool Disponible()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QByteArray Convierte(const QByteArray &datos, const QString &origen, const QString &destino, QString *error)
{
    // The input, the profile and the output all live in this folder, which QTemporaryDir deletes
    // when the function returns; the result is therefore read into memory before that.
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
    // Merged channels let the error message below include whatever soffice printed on either
    // stream.
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                   QStringLiteral("--norestore"), QStringLiteral("--convert-to"), destino,
                   QStringLiteral("--outdir"), salidaDir, entrada});
    // The wait is capped at 120000 ms, two minutes. A process still running is killed and waited
    // for before the failure is reported.
    if (!proceso.waitForFinished(120000)) {
        proceso.kill();
        proceso.waitForFinished();
        *error = QStringLiteral("soffice no terminó");
        return {};
    }
    // The output keeps the input's base name, with the filter's first field as its extension:
    // "txt:Text (encoded):UTF8" gives entrada.txt, and "rtf" gives entrada.rtf.
    const QString extension = destino.section(u':', 0, 0);
    QFile salida(QDir(salidaDir).filePath(QStringLiteral("entrada.") + extension));
    if (!salida.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("soffice no dejó salida: ") + QString::fromLocal8Bit(proceso.readAll());
        return {};
    }
    return salida.readAll();
}

Estructura EstructuraHtml(const QString &html)
{
    Estructura e;
    // Las imágenes por sus atributos, sin cargarlas: son archivos que LibreOffice dejó junto al HTML.
    static const QRegularExpression img(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ancho(QStringLiteral("\\bwidth=\"?(\\d+)"));
    static const QRegularExpression alto(QStringLiteral("\\bheight=\"?(\\d+)"));
    // Each tag gives "width x height" from the digits after width= and height=, quoted or bare. A
    // missing attribute leaves its side empty, as in "x30".
    for (const QRegularExpressionMatch &m : img.globalMatch(html)) {
        e.imagenes.append(QStringLiteral("%1x%2").arg(ancho.match(m.captured()).captured(1),
                                                     alto.match(m.captured()).captured(1)));
    }
    QString sinImagenes = html;
    sinImagenes.remove(img);
    QTextDocument documento;
    documento.setHtml(sinImagenes);
    // Los blancos de sobra del HTML no son de la tabla.
    for (const QString &tabla : Muestra::Tablas(documento))
        e.tablas.append(tabla.simplified());
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Each address is kept once, in first-seen order, so a link split over several
            // fragments is listed once; anchors with an empty href are skipped.
            if (f.isAnchor() && !f.anchorHref().isEmpty() && !e.enlaces.contains(f.anchorHref()))
                e.enlaces.append(f.anchorHref());
        }
    }
    // Las sangrías del estilo de cada párrafo, en pulgadas, centímetros, puntos o píxeles.
    static const QRegularExpression parrafo(QStringLiteral("<p\\b([^>]*)>(.*?)</p>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression etiqueta(QStringLiteral("<[^>]*>"));
    const auto medida = [](const QString &estilo, const char *propiedad) {
        // Converts the first match to 96 dpi pixels: 1in → 96, 0.5cm → 18.9 → 19, 12pt → 16. px, %
        // and bare numbers pass through unchanged, so line-height:150% gives 150. lround rounds
        // halves away from zero, and a missing property gives 0.
        const QRegularExpression re(QLatin1StringView(propiedad) + QStringLiteral(":\\s*(-?[0-9.]+)(in|cm|pt|px|%)?"));
        const QRegularExpressionMatch m = re.match(estilo);
        if (!m.hasMatch())
            return 0L;
        const double valor = m.captured(1).toDouble();
        const QString unidad = m.captured(2);
        const double pixeles = unidad == u"in" ? valor * 96 : unidad == u"cm" ? valor * 96 / 2.54
                               : unidad == u"pt"                          ? valor * 96 / 72
                                                                          : valor;
        return long(std::lround(pixeles));
    };
    // This reads the raw HTML, whose style attributes keep their units. The lazy (.*?) ends each
    // match at the first </p>.
    for (const QRegularExpressionMatch &m : parrafo.globalMatch(html)) {
        const QString estilo = m.captured(1);
        if (!estilo.contains(QStringLiteral("margin-left")) && !estilo.contains(QStringLiteral("text-indent")))
            continue;
        QString texto = m.captured(2);
        // Inline tags are stripped and whitespace is simplified, so the text compares with the
        // block text in Disposiciones.
        texto.remove(etiqueta);
        const long interlineado = medida(estilo, "line-height");
        e.sangrias.append(QStringLiteral("%1: %2 %3 %4 %5 %6 %7")
                              .arg(texto.simplified())
                              .arg(medida(estilo, "margin-left"))
                              .arg(medida(estilo, "margin-right"))
                              .arg(medida(estilo, "text-indent"))
                              .arg(medida(estilo, "margin-top"))
                              .arg(medida(estilo, "margin-bottom"))
                              .arg(interlineado ? interlineado : 100));
    }
    return e;
}

} // namespace Oficina
