#include "AlmacenAjustes.h"

#include "ArchivoAtomico.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &CarpetaForzada()
{
    static QString carpeta;
    return carpeta;
}
bool EsHexadecimal(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Nombres de sección y de entrada como los escribe QSettings, para que los vuelva a leer iguales.
QByteArray NombreIni(QStringView nombre)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray r;
    for (const QChar qc : nombre) {
        const char16_t c = qc.unicode();
        if (c == u'/')
            r += '\\';
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                 || c == u'-' || c == u'.')
            r += char(c);
        else if (c <= 0xFF)
            r += QByteArray("%") + kHex[c / 16] + kHex[c % 16];
        else
            r += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return r;
}

// Un valor de texto con las secuencias de escape que QSettings sabe leer.
QByteArray ValorIni(const QString &valor)
{
    const QString texto = valor.startsWith(u'@') ? u'@' + valor : valor; // "@" abre un tipo en QSettings
    QString r;
    bool comillas = false;
    // Tras \0 o \xN un dígito hexadecimal se leería como parte del escape.
    bool hexAntes = false;
    for (const QChar qc : texto) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            comillas = true;
        if (hexAntes && EsHexadecimal(c)) {
            r += QStringLiteral("\\x") + QString::number(c, 16);
            continue;
        }
        hexAntes = false;
        switch (c) {
        case 0: r += QStringLiteral("\\0"); hexAntes = true; break;
        case u'\a': r += QStringLiteral("\\a"); break;
        case u'\b': r += QStringLiteral("\\b"); break;
        case u'\f': r += QStringLiteral("\\f"); break;
        case u'\n': r += QStringLiteral("\\n"); break;
        case u'\r': r += QStringLiteral("\\r"); break;
        case u'\t': r += QStringLiteral("\\t"); break;
        case u'\v': r += QStringLiteral("\\v"); break;
        case u'"':
        case u'\\':
            r += u'\\';
            r += qc;
            break;
        default:
            if (c <= 0x1F) {
                r += QStringLiteral("\\x") + QString::number(c, 16);
                hexAntes = true;
            } else {
                r += qc;
            }
        }
    }
    if (comillas || r.startsWith(u' ') || r.endsWith(u' '))
        r = u'"' + r + u'"';
    return r.toUtf8();
}

QString TextoDe(const QVariant &valor)
{
    // Un valor con comas escrito a mano sin comillas vuelve como lista: se une otra vez.
    if (valor.userType() == QMetaType::QStringList)
        return valor.toStringList().join(u',');
    return valor.toString();
}

} // namespace

void AlmacenAjustes::EstableceCarpeta(const QString &carpeta)
{
    CarpetaForzada() = carpeta;
}

QString AlmacenAjustes::RutaClave(const QString &clave)
{
    QString base = CarpetaForzada();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // "Software\Brovan\Orvela 3" → <config>/Brovan/Orvela 3.ini
    QString relativa = clave;
    relativa.replace(u'\\', u'/');
    if (relativa.startsWith(QLatin1String("Software/"), Qt::CaseInsensitive))
        relativa = relativa.mid(9);
    return QDir(base).filePath(relativa + QStringLiteral(".ini"));
}

AlmacenAjustes::AlmacenAjustes(const QString &clave, const QString &seccion)
    : m_ruta(RutaClave(clave))
    , m_seccion(seccion)
    , m_ajustes(std::make_unique<QSettings>(m_ruta, QSettings::IniFormat))
{
    m_ajustes->setFallbacksEnabled(false);
}

bool AlmacenAjustes::Existe(const QString &entrada) const
{
    return m_escritos.contains(entrada) || m_ajustes->contains(m_seccion + u'/' + entrada);
}

QString AlmacenAjustes::Lee(const QString &entrada, const QString &porDefecto) const
{
    if (const auto escrito = m_escritos.constFind(entrada); escrito != m_escritos.cend())
        return *escrito;
    const QVariant valor = m_ajustes->value(m_seccion + u'/' + entrada);
    return valor.isValid() ? TextoDe(valor) : porDefecto;
}

void AlmacenAjustes::Escribe(const QString &entrada, const QString &valor)
{
    m_escritos.insert(entrada, valor);
}

bool AlmacenAjustes::Guarda()
{
    // Lo que otras ventanas guardaron en el mismo archivo desde que se leyó; sin cambios pendientes, sync solo relee.
    m_ajustes->sync();
    QMap<QString, QMap<QString, QString>> secciones;
    for (const QString &clave : m_ajustes->allKeys()) {
        const qsizetype barra = clave.indexOf(u'/');
        if (clave.size() == barra + 1) // una línea "=x" de un archivo roto
            continue;
        const QString seccion = barra < 0 ? QString() : clave.left(barra);
        secciones[seccion].insert(clave.mid(barra + 1), TextoDe(m_ajustes->value(clave)));
    }
    for (auto e = m_escritos.cbegin(); e != m_escritos.cend(); ++e)
        secciones[m_seccion].insert(e.key(), e.value());

    // FormatError viene de haber leído un archivo roto; se reescribe entero y sano.
    QByteArray contenido;
    for (auto s = secciones.cbegin(); s != secciones.cend(); ++s) {
        if (!contenido.isEmpty())
            contenido += '\n';
        // Las entradas sueltas son de [General]; una sección que se llame así va escapada.
        const QByteArray nombre = s.key().isEmpty() ? QByteArray("General")
            : s.key().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? '%' + NombreIni(s.key())
                                                                        : NombreIni(s.key());
        contenido += '[' + nombre + "]\n";
        for (auto e = s->cbegin(); e != s->cend(); ++e)
            contenido += NombreIni(e.key()) + '=' + ValorIni(e.value()) + '\n';
    }

    QDir().mkpath(QFileInfo(m_ruta).absolutePath());
    return EscribeArchivoAtomico(m_ruta, contenido);
}
