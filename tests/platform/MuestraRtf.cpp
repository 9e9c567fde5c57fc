#include "MuestraRtf.h"

#include <QTextBlock>
#include <QTextCursor>

namespace Muestra {

void AgregaLista(QTextCursor &cursor, QTextListFormat::Style estilo, const QString &prefijo, const QString &sufijo,
                 const QStringList &elementos)
{
    QTextListFormat formato;
    formato.setStyle(estilo);
    formato.setNumberPrefix(prefijo);
    formato.setNumberSuffix(sufijo);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.createList(formato);
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(elementos[i]);
    }
}

void AgregaEfectos(QTextCursor &cursor)
{
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Agua "));
    QTextCharFormat efecto;
    efecto.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("tachada"), efecto);
    efecto = QTextCharFormat();
    efecto.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("sobre"), efecto);
    efecto.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("bajo"), efecto);
    cursor.insertText(QStringLiteral(" normal "), QTextCharFormat());
    // Con color propio: al resaltado de color automático LibreOffice le escribe negro.
    efecto = QTextCharFormat();
    efecto.setForeground(QColor(0x80, 0, 0));
    efecto.setBackground(QColor(0xFF, 0xFF, 0));
    cursor.insertText(QStringLiteral("resaltado"), efecto);
    cursor.insertText(QStringLiteral(" fin"), QTextCharFormat());
}

} // namespace Muestra
