/*
 * Converts saved settings values to and from their text forms: booleans as True or False, 32-bit
 * integers that may be written signed or unsigned, the four font styles as a bracketed list, and
 * the three pitch names. Readers trim spaces first and give an empty optional, or false, for text
 * they don't accept.
 */
#include "FormatoAjustes.h"

#include <QStringList>

namespace FormatoAjustes {

QString Booleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> LeeBooleano(const QString &texto)
{
    // The words are matched in any case and the digits exactly: " true " reads true, while "yes"
    // or "2" gives no value.
    const QString t = texto.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t == u"1")
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t == u"0")
        return false;
    return std::nullopt;
}

std::optional<qint32> LeeEntero(const QString &texto)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    // Un color guardado como sin signo (4294967295) sigue siendo la misma palabra de 32 bits.
    if (!ok || valor < INT32_MIN || valor > UINT32_MAX)
        return std::nullopt;
    // The cast keeps the low 32 bits, so 4294967295 becomes -1; anything below INT32_MIN or above
    // UINT32_MAX was already refused.
    return qint32(quint32(valor));
}

QString Estilo(const Fuente &f)
{
    QStringList partes;
    if (f.Negrita)
        partes << QStringLiteral("fsBold");
    if (f.Cursiva)
        partes << QStringLiteral("fsItalic");
    if (f.Subrayada)
        partes << QStringLiteral("fsUnderline");
    if (f.Tachada)
        partes << QStringLiteral("fsStrikeOut");
    return u'[' + partes.join(u',') + u']';
}

bool LeeEstilo(const QString &texto, Fuente &f)
{
    const QString t = texto.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    // Works on a copy so that `f` stays as it was when an unknown name makes the read fail. Only
    // the four styles are rebuilt and the other fields are kept, so "[]" clears every style.
    Fuente leida = f;
    leida.Negrita = leida.Cursiva = leida.Subrayada = leida.Tachada = false;
    const QStringList partes = t.mid(1, t.size() - 2).split(u',', Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        const QString p = parte.trimmed();
        if (p == u"fsBold")
            leida.Negrita = true;
        else if (p == u"fsItalic")
            leida.Cursiva = true;
        else if (p == u"fsUnderline")
            leida.Subrayada = true;
        else if (p == u"fsStrikeOut")
            leida.Tachada = true;
        else
            return false;
    }
    f = leida;
    return true;
}

bool EsPaso(const QString &texto)
{
    return texto == u"fpDefault" || texto == u"fpVariable" || texto == u"fpFixed";
}

} // namespace FormatoAjustes
