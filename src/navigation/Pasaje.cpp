/*
 * Turns the six menu steps into a destination and reads the typed citation fields. Book steps
 * build the reference directly. Chapter and verse steps move the TablaVersos cursor and read the
 * reference back from it, so the next page finds the cursor where the step left it. Field reading
 * and the up-down arrows both parse numbers through EnteroDeTexto.
 */
#include "Pasaje.h"

#include "BookTables.h"
#include "CursorVersos.h"
#include "TablaVersos.h"

namespace Pasaje {

std::optional<Destino> DaPaso(Paso paso, TablaVersos &tabla, const VerseRef &cita)
{
    switch (paso) {
    case Paso::LibroAnterior:
        // Book 1, and any lower number, has no previous book.
        if (cita.book <= 1)
            return std::nullopt;
        return Destino{{cita.book - 1, 1, 1}, false};
    case Paso::LibroSiguiente:
        if (cita.book >= BookTables::NumLibros)
            return std::nullopt;
        return Destino{{cita.book + 1, 1, 1}, false};
    case Paso::CapituloAnterior: {
        if (!UbicaInicioCapitulo(tabla, cita))
            return std::nullopt;
        // The cursor moves back once from the located chapter start. The book and chapter it then
        // reports give the destination at verse 1, and the cursor is placed again at that
        // chapter's start.
        tabla.Prior();
        const VerseRef destino{tabla.Libro(), tabla.Capitulo(), 1};
        UbicaInicioCapitulo(tabla, destino);
        return Destino{destino, true};
    }
    case Paso::CapituloSiguiente:
        // La página del último capítulo deja Eof: ahí el paso no hace nada.
        if (tabla.Eof())
            return std::nullopt;
        UbicaCapituloSiguiente(tabla, cita);
        return Destino{tabla.Referencia(), true};
    case Paso::VersoAnterior:
    case Paso::VersoSiguiente:
        if (!UbicaVersiculo(tabla, cita))
            return std::nullopt;
        if (paso == Paso::VersoAnterior)
            tabla.Prior();
        else
            tabla.Next();
        return Destino{tabla.Referencia(), true};
    }
    return std::nullopt;
}

QString MensajeEnteroInvalido(const QString &texto)
{
    return QStringLiteral("'%1' no es un valor entero válido").arg(texto);
}

std::optional<qint32> EnteroDeTexto(const QString &texto)
{
    bool ok = false;
    // Surrounding spaces are ignored and text outside the int range fails: " 12 " gives 12, while
    // "3000000000" gives nothing.
    const int valor = texto.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return valor;
}

LecturaCampos LeeCampos(const QString &libro, const QString &capitulo, const QString &versiculo)
{
    LecturaCampos lectura;
    lectura.cita.book = LibroPorNombreSimple(libro);
    if (lectura.cita.book == 0) {
        lectura.error = LecturaCampos::LibroIncorrecto;
        lectura.mensaje = MensajeLibroIncorrecto;
        return lectura;
    }
    // The chapter is read before the verse. The first unreadable field ends the reading, and its
    // text goes into the message.
    for (const auto &[texto, destino] : {std::pair{&capitulo, &lectura.cita.chapter}, {&versiculo, &lectura.cita.verse}}) {
        const std::optional<qint32> valor = EnteroDeTexto(*texto);
        if (!valor) {
            lectura.error = LecturaCampos::EnteroInvalido;
            lectura.mensaje = MensajeEnteroInvalido(*texto);
            return lectura;
        }
        *destino = *valor;
    }
    return lectura;
}

bool CaracterAdmitido(QChar c)
{
    // Characters below code 32 are controls such as Backspace, so editing keys still reach the
    // field.
    return c.unicode() < 32 || (c >= u'0' && c <= u'9');
}

int ValorArribaAbajo(const QString &texto, int paso, int minimo, int maximo)
{
    const std::optional<qint32> actual = EnteroDeTexto(texto);
    if (!actual)
        return minimo;
    // The sum is done in 64 bits so a field holding the largest int plus a step cannot overflow
    // before clamping. For example, "150" with step 1 and range 1..150 gives 150; unreadable text
    // gives minimo.
    const qint64 nuevo = qint64(*actual) + paso;
    return int(qBound(qint64(minimo), nuevo, qint64(maximo)));
}

} // namespace Pasaje
