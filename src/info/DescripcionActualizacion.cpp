/*
 * Parses and checks the published update description. LeeVersion turns dotted text into four
 * numbers, and TextoVersion joins them back. EsDireccionSegura accepts only HTTPS URLs with a
 * host. LeeDescripcion uses both to check each key=value line, stops at the first bad line or
 * repeated key, and finally requires signature, version and page.
 */
#include "DescripcionActualizacion.h"

#include <QStringDecoder>

#include <algorithm>

std::optional<QList<int>> LeeVersion(QStringView texto)
{
    const QList<QStringView> partes = texto.trimmed().split(u'.');
    // More than four parts is rejected, so "1.2.3.4.5" fails.
    if (partes.isEmpty() || partes.size() > 4)
        return std::nullopt;
    QList<int> numeros;
    for (QStringView parte : partes) {
        // toInt admitiría signos y blancos; aquí solo cifras.
        if (parte.isEmpty() || parte.size() > 5 ||
            !std::all_of(parte.begin(), parte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const int n = parte.toInt();
        if (n > 65535)
            return std::nullopt;
        numeros << n;
    }
    while (numeros.size() < 4)
        numeros << 0;
    return numeros;
}

QString TextoVersion(const QList<int> &version)
{
    QStringList partes;
    for (const int n : version)
        partes << QString::number(n);
    return partes.join(u'.');
}

bool EsDireccionSegura(const QUrl &direccion)
{
    return direccion.isValid() && direccion.scheme() == u"https" && !direccion.host().isEmpty();
}

LecturaDescripcion LeeDescripcion(QByteArrayView datos, const QString &firma)
{
    const auto falla = [](const QString &motivo) { return LecturaDescripcion{std::nullopt, motivo}; };
    // This repeats the caller's size check, so the function also holds when used on its own.
    if (datos.size() > TamanoMaximoDescripcion)
        return falla(QStringLiteral("La descripción pasa de %1 bytes.").arg(TamanoMaximoDescripcion));
    if (datos.contains('\0'))
        return falla(QStringLiteral("La descripción no es texto."));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(datos);
    // The decoder is stateless and receives the whole buffer, so any invalid UTF-8 sequence shows
    // up in hasError.
    if (utf8.hasError())
        return falla(QStringLiteral("La descripción no es texto UTF-8."));
    // trimmed does not remove U+FEFF. Without this step, the first key would carry the BOM and be
    // ignored as unknown.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);

    std::optional<QString> firmaLeida;
    std::optional<QList<int>> version;
    std::optional<QUrl> pagina;
    QStringList notas;
    // Only "\n" splits lines; the trimmed on each line drops a trailing "\r", so CRLF text also
    // works.
    const QStringList lineas = texto.split(u'\n');
    for (int n = 0; n < lineas.size(); ++n) {
        const QString linea = lineas[n].trimmed();
        if (linea.isEmpty() || linea.startsWith(u'#'))
            continue;
        const qsizetype igual = linea.indexOf(u'=');
        // -1 (no "=") and 0 (empty key) both fail. Reported lines are 1-based and count blank and
        // "#" lines.
        if (igual <= 0)
            return falla(QStringLiteral("La línea %1 de la descripción no es \"clave=valor\".").arg(n + 1));
        const QString clave = linea.left(igual).trimmed().toLower();
        const QString valor = linea.mid(igual + 1).trimmed();
        // Fills an empty optional and returns true; an already filled one returns false, which is
        // reported as a repeated key.
        const auto unaVez = [&](auto &destino, auto leido) {
            if (destino)
                return false;
            destino = std::move(leido);
            return true;
        };
        bool bien = true;
        // Keys are lowercased, so "Firma" and "FIRMA" are the same key. Unknown keys leave bien
        // true and are skipped.
        if (clave == u"firma") {
            bien = unaVez(firmaLeida, valor);
        } else if (clave == u"version") {
            const auto v = LeeVersion(valor);
            if (!v)
                return falla(QStringLiteral("La versión \"%1\" de la descripción no es válida.").arg(valor));
            bien = unaVez(version, *v);
        } else if (clave == u"pagina") {
            const QUrl url(valor, QUrl::StrictMode);
            if (!EsDireccionSegura(url))
                return falla(
                    QStringLiteral("La página \"%1\" de la descripción no es una dirección HTTPS.").arg(valor));
            bien = unaVez(pagina, url);
        } else if (clave == u"notas") {
            notas << valor;
        }
        if (!bien)
            return falla(QStringLiteral("La clave \"%1\" está repetida en la descripción.").arg(clave));
    }
    // The signature must match exactly and is checked only after every line has parsed.
    if (!firmaLeida || *firmaLeida != firma)
        return falla(QStringLiteral("La descripción no lleva la firma del programa."));
    if (!version)
        return falla(QStringLiteral("La descripción no dice la versión."));
    if (!pagina)
        return falla(QStringLiteral("La descripción no dice la página de la actualización."));
    return {DescripcionActualizacion{*version, *pagina, notas}, {}};
}
