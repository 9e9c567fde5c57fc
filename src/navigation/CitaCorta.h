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

    bool Valida() const { return error == ErrorCitaCorta::Ninguno; }
    QString Mensaje() const;
};

QString MensajeCitaCorta(ErrorCitaCorta error);

// Lee una cita corta ("mt 6.33", "1S3:4"): abreviatura corta o abreviatura del libro, capítulo,
// punto o dos puntos, versículo. Sin estado: la usan el cuadro de cita y la cita del día.
ResultadoCitaCorta AnalizaCitaCorta(QStringView texto);
