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
    // Lo que llega del servidor (la frase de estado de HTTP) entra aquí: solo caracteres imprimibles, para que un
    // ESC o un cambio de sentido no le hablen a la terminal de quien lea el registro. Los saltos, un blanco.
    QString linea;
    linea.reserve(texto.size());
    for (const char32_t c : QStringView(texto).toUcs4()) {
        const QChar::Category clase = QChar::category(c);
        if (c == U'\n' || c == U'\r' || c == U'\t' || clase == QChar::Separator_Line
            || clase == QChar::Separator_Paragraph)
            linea += u' ';
        else if (QChar::isPrint(c))
            linea += QString::fromUcs4(&c, 1);
    }
    contenido += (cuando.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + u' ' + linea + u'\n').toUtf8();
    // Lo más viejo se va, desde el principio de una línea.
    if (contenido.size() > TamanoMaximo) {
        const qsizetype corte = contenido.indexOf('\n', contenido.size() - TamanoMaximo);
        contenido = corte < 0 ? contenido.right(TamanoMaximo) : contenido.mid(corte + 1);
    }
    QDir().mkpath(QFileInfo(m_ruta).absolutePath());
    return EscribeArchivoAtomico(m_ruta, contenido);
}
