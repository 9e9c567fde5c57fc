#pragma once

#include "VerseRef.h"

#include <QString>

#include <optional>

class TablaVersos;

namespace Pasaje {

// Los seis pasos F4–F9, en el orden de los menús.
enum class Paso { LibroAnterior, CapituloAnterior, VersoAnterior, VersoSiguiente, CapituloSiguiente, LibroSiguiente };

struct Destino
{
    VerseRef cita;
    // La página de capítulo debe respetar el cursor que dejó el paso.
    bool cursorListo = false;
};

// La nueva posición tras el paso, o nada cuando el paso no hace nada (sin entrada de historia).
// Mueve el cursor de `tabla` como lo necesita la página que sigue.
std::optional<Destino> DaPaso(Paso paso, TablaVersos &tabla, const VerseRef &cita);

// Los campos de la cita: libro por nombre simple, capítulo y versículo enteros de 32 bits.
struct LecturaCampos
{
    enum Error { Ninguno, LibroIncorrecto, EnteroInvalido };
    Error error = Ninguno;
    QString mensaje;
    VerseRef cita;
};
LecturaCampos LeeCampos(const QString &libro, const QString &capitulo, const QString &versiculo);

inline const QString MensajeLibroIncorrecto = QStringLiteral("Libro incorrecto");
QString MensajeEnteroInvalido(const QString &texto);
std::optional<qint32> EnteroDeTexto(const QString &texto);

// Un carácter tecleado en los campos numéricos: dígitos y controles pasan, lo demás se descarta.
bool CaracterAdmitido(QChar c);

// El número que deja una flecha del control arriba-abajo: el del campo más `paso`, dentro del rango.
int ValorArribaAbajo(const QString &texto, int paso, int minimo, int maximo);

} // namespace Pasaje
