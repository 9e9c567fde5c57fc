#include "CitaCorta.h"

#include "BookTables.h"
#include "Pasaje.h"

#include <optional>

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

namespace {

bool EsCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Desde `i`: uno de los `separadores` (si se dan) con sus blancos, un número positivo de cifras decimales y los
// blancos de después; `i` queda tras ellos.
std::optional<qint32> LeeNumero(QStringView t, qsizetype &i, QStringView separadores = {})
{
    if (!separadores.isEmpty()) {
        if (i >= t.size() || !separadores.contains(t[i]))
            return std::nullopt;
        ++i;
        while (i < t.size() && EsBlanco(t[i]))
            ++i;
    }
    const qsizetype inicio = i;
    while (i < t.size() && EsCifra(t[i]))
        ++i;
    const std::optional<qint32> n = Pasaje::EnteroDeTexto(t.sliced(inicio, i - inicio).toString());
    while (i < t.size() && EsBlanco(t[i]))
        ++i;
    if (!n || *n < 1)
        return std::nullopt;
    return n;
}

} // namespace

ResultadoCitaCorta AnalizaCitaFlexible(QStringView texto)
{
    // Lo que la cita corta ya entiende no cambia.
    const ResultadoCitaCorta estricta = AnalizaCitaCorta(texto);
    if (estricta.Valida())
        return estricta;

    // El libro: una cifra inicial si la tiene ("1 co", "2Cor") y todo lo que sigue hasta la primera cifra.
    const QStringView t = Recorta(texto);
    qsizetype i = 0;
    if (i < t.size() && t[i] >= u'1' && t[i] <= u'3')
        ++i;
    while (i < t.size() && !EsCifra(t[i]))
        ++i;
    const int libro = LibroFlexible(t.first(i));
    // Sin libro conocido o sin capítulo no es una cita; el mensaje es el de siempre.
    if (libro == 0 || i == t.size())
        return estricta;

    // Si la cita corta ni siquiera vio el libro, lo que falla ahora son los números.
    const auto fallo = [&estricta] {
        return estricta.error == ErrorCitaCorta::CitaErronea || estricta.error == ErrorCitaCorta::LibroIncorrecto
                   ? Falla(ErrorCitaCorta::CapituloOVersiculo)
                   : estricta;
    };
    ResultadoCitaCorta r;
    r.cita.book = libro;
    r.cita.verse = 1;
    const std::optional<qint32> capitulo = LeeNumero(t, i);
    if (!capitulo)
        return fallo();
    r.cita.chapter = *capitulo;
    if (i == t.size())
        return r;
    const std::optional<qint32> versiculo = LeeNumero(t, i, u".:,");
    if (!versiculo)
        return fallo();
    r.cita.verse = *versiculo;
    if (i == t.size())
        return r;
    const std::optional<qint32> hasta = LeeNumero(t, i, u"-\u2013\u2014");
    if (!hasta || i != t.size() || *hasta < *versiculo)
        return fallo();
    r.hasta = *hasta > *versiculo ? *hasta : 0;
    return r;
}
