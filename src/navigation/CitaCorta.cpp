#include "CitaCorta.h"

#include "BookTables.h"
#include "Pasaje.h"

namespace {

bool EsBlanco(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

QStringView Recorta(QStringView texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && EsBlanco(texto[inicio]))
        ++inicio;
    while (fin > inicio && EsBlanco(texto[fin - 1]))
        --fin;
    return texto.sliced(inicio, fin - inicio);
}

int LibroPorAbreviaturaCorta(QStringView texto)
{
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro) {
        if (IgualesSinMayusculasAZ(texto, BookTables::AbreviaturasCortas(libro))
            || IgualesSinMayusculasAZ(texto, BookTables::Abreviaturas(libro)))
            return libro;
    }
    return 0;
}

ResultadoCitaCorta Falla(ErrorCitaCorta error)
{
    ResultadoCitaCorta r;
    r.error = error;
    return r;
}

} // namespace

QString MensajeCitaCorta(ErrorCitaCorta error)
{
    switch (error) {
    case ErrorCitaCorta::Ninguno:
        break;
    case ErrorCitaCorta::CitaErronea:
        return QStringLiteral("Cita errónea");
    case ErrorCitaCorta::LibroIncorrecto:
        return QStringLiteral("Libro incorrecto");
    case ErrorCitaCorta::CitaIncorrecta:
        return QStringLiteral("Cita incorrecta");
    case ErrorCitaCorta::CapituloOVersiculo:
        return QStringLiteral("Capítulo o versículo erróneos");
    }
    return {};
}

QString ResultadoCitaCorta::Mensaje() const
{
    return MensajeCitaCorta(error);
}

ResultadoCitaCorta AnalizaCitaCorta(QStringView texto)
{
    const QStringView t = Recorta(texto);

    // Se busca desde el tercer carácter para que "1S", "1Co" o "3Jn" conserven su cifra; el 0 no corta.
    qsizetype corte = -1;
    for (qsizetype i = 2; i < t.size(); ++i) {
        if (t[i] >= u'1' && t[i] <= u'9') {
            corte = i;
            break;
        }
    }
    if (corte < 0)
        return Falla(ErrorCitaCorta::CitaErronea);

    const QStringView libroTal = t.first(corte);
    // Se quitan todas las apariciones del texto del libro, no solo la primera.
    const QString resto = t.toString().remove(libroTal.toString(), Qt::CaseInsensitive);

    const int libro = LibroPorAbreviaturaCorta(Recorta(libroTal));
    if (libro == 0)
        return Falla(ErrorCitaCorta::LibroIncorrecto);

    qsizetype separador = resto.indexOf(u'.');
    if (separador < 0)
        separador = resto.indexOf(u':');
    if (separador < 0)
        return Falla(ErrorCitaCorta::CitaIncorrecta);

    // La misma conversión de enteros que los campos de la cita.
    const std::optional<qint32> capitulo = Pasaje::EnteroDeTexto(resto.first(separador));
    const std::optional<qint32> versiculo = Pasaje::EnteroDeTexto(resto.sliced(separador + 1));
    if (!capitulo || !versiculo)
        return Falla(ErrorCitaCorta::CapituloOVersiculo);
    ResultadoCitaCorta r;
    r.cita = VerseRef{libro, *capitulo, *versiculo};
    return r;
}
