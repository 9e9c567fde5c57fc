/*
 * Turns a query into search terms. A query starting with a quote yields one phrase in slot 0; any
 * other query is split into blank-separated words that fill the ten slots in order. The first
 * empty slot ends the list.
 */
#include "Terminos.h"

#include "Coincidencia.h"

int CuentaPalabras(const Palabras &palabras)
{
    int n = 0;
    // Counting stops at the first empty slot, so words after a gap are not counted; a full array
    // gives 10.
    while (n < int(palabras.size()) && !palabras[n].isEmpty())
        ++n;
    return n;
}

void SeparaPalabras(QStringView consulta, Palabras &palabras)
{
    int tomadas = 0;
    QStringView resto = consulta;
    qsizetype blanco;
    // Only a space splits words. The run of codes 32 or less after it is skipped, so "A  B" gives
    // "A" and "B". Once ten words are taken the loop stops.
    while (tomadas < int(palabras.size()) && (blanco = resto.indexOf(u' ')) >= 0) {
        palabras[tomadas++] = resto.first(blanco).toString();
        resto = resto.sliced(blanco + 1);
        while (!resto.isEmpty() && resto.front().unicode() <= 32)
            resto = resto.sliced(1);
    }
    // The text after the last space becomes the final word if a slot is still free; with all ten
    // used it is dropped.
    if (tomadas < int(palabras.size()) && !resto.isEmpty())
        palabras[tomadas] = resto.toString();
}

namespace {

// Lo que va tras la comilla inicial hasta la siguiente comilla sola; dos seguidas valen por una.
// Sin comilla de cierre, la frase llega al final.
QString FraseEntreComillas(QStringView consulta)
{
    QString frase;
    for (qsizetype i = 1; i < consulta.size(); ++i) {
        const QChar c = consulta[i];
        if (c != u'"') {
            frase += c;
            continue;
        }
        // Two quotes in a row add one quote to the phrase, and the second is skipped.
        if (i + 1 < consulta.size() && consulta[i + 1] == u'"') {
            frase += c;
            ++i;
            continue;
        }
        break;
    }
    return frase;
}

} // namespace

Palabras TerminosDeConsulta(QStringView consulta)
{
    Palabras palabras;
    const QStringView recortada = RecortaBlancos(consulta);
    if (recortada.startsWith(u'"')) {
        const QString frase = FraseEntreComillas(recortada);
        // An empty phrase, as from a lone quote or `""x"`, falls back to the whole trimmed query,
        // quotes included.
        palabras[0] = frase.isEmpty() ? recortada.toString() : frase;
    } else {
        SeparaPalabras(recortada, palabras);
    }
    return palabras;
}
