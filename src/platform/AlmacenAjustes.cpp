#include "AlmacenAjustes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &CarpetaForzada()
{
    static QString carpeta;
    return carpeta;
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
    return m_ajustes->contains(m_seccion + u'/' + entrada);
}

QString AlmacenAjustes::Lee(const QString &entrada, const QString &porDefecto) const
{
    const QVariant valor = m_ajustes->value(m_seccion + u'/' + entrada);
    if (!valor.isValid())
        return porDefecto;
    // Un valor con comas escrito a mano sin comillas vuelve como lista: se une otra vez.
    if (valor.userType() == QMetaType::QStringList)
        return valor.toStringList().join(u',');
    return valor.toString();
}

void AlmacenAjustes::Escribe(const QString &entrada, const QString &valor)
{
    m_ajustes->setValue(m_seccion + u'/' + entrada, valor);
}

bool AlmacenAjustes::Guarda()
{
    QDir().mkpath(QFileInfo(m_ruta).absolutePath());
    m_ajustes->sync();
    // FormatError viene de haber leído un archivo roto; al guardar se reescribe entero y sano.
    return m_ajustes->status() != QSettings::AccessError;
}
