#include "TextoLlano.h"

#include <QTextDocument>

QString IndicacionLlana(const QString &texto)
{
    // Vacía sigue siendo "sin indicación".
    if (texto.isEmpty())
        return texto;
    return Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
}
