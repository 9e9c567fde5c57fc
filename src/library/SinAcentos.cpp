/*
 * Folds each UTF-16 unit through SinAcento, so the result keeps the input's length and positions.
 */
#include "SinAcentos.h"

QString SinAcentos(QStringView texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < texto.size(); ++i)
        d[i] = SinAcento(texto[i].unicode());
    return r;
}
