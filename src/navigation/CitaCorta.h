#pragma once

#include "VerseRef.h"

#include <QString>

// Los fallos posibles de una cita corta, en el orden en que se comprueban.
enum class ErrorCitaCorta {
    Ninguno,
    CitaErronea,
    LibroIncorrecto,
    CitaIncorrecta,
    CapituloOVersiculo,
};

struct ResultadoCitaCorta
{
    ErrorCitaCorta error = ErrorCitaCorta::Ninguno;
    // Solo vale cuando no hay error; capítulo y versículo van tal como se escribieron.
    VerseRef cita;
    // El último versículo de un rango ("13.4-7" da 7); 0 si no es un rango.
    qint32 hasta = 0;

    bool Valida() const { return error == ErrorCitaCorta::Ninguno; }
    QString Mensaje() const;
};

QString MensajeCitaCorta(ErrorCitaCorta error);

// Lee una cita corta ("mt 6.33", "1S3:4"): abreviatura corta o abreviatura del libro, capítulo,
// punto o dos puntos, versículo. Sin estado: la usan el cuadro de cita y la cita del día.
ResultadoCitaCorta AnalizaCitaCorta(QStringView texto);

// La cita corta escrita a mano: lo que lee `AnalizaCitaCorta` da lo mismo, y además se entienden el libro escrito
// de cualquier forma (`LibroFlexible`, también "1 co"), ":" o "," en lugar de ".", el capítulo solo (versículo 1)
// y un rango de versículos ("13.4-7": el 4, con `hasta` 7). Lo que sigue sin ser una cita da los mismos mensajes.
ResultadoCitaCorta AnalizaCitaFlexible(QStringView texto);
