#pragma once

#include <QString>
#include <QStringList>

class TablaVersos;

// Lo que muestra la cita del día para una línea de "Citas.ini", o el mensaje que la rechaza.
struct CitaDelDia
{
    // Llano: la línea no es una cita (caja sin icono). Error: la versión no tiene ese versículo.
    enum class Aviso { Ninguno, Llano, Error };

    Aviso aviso = Aviso::Ninguno;
    QString mensaje;
    // El nombre completo del libro, un blanco, capítulo, punto y versículo ("Mateo 7.7").
    QString referencia;
    // El texto guardado, sin tocar.
    QString texto;

    bool Hallada() const { return aviso == Aviso::Ninguno; }
};

inline const QString MensajeCitaNoHallada = QStringLiteral("No se halló la cita bíblica");

// Las líneas de "Citas.ini" (página de códigos 1252, o UTF-8 si empieza con su marca; fin de línea CRLF o LF): un
// salto final no es una cita más.
QStringList LineasCitas(const QByteArray &contenido);

// Lee la línea como una cita corta y busca el versículo en `tabla` sin mover su cursor: los pasos de la
// ventana siguen leyendo el cursor y sus banderas como estaban.
CitaDelDia BuscaCitaDelDia(QStringView linea, const TablaVersos *tabla);

// Los `cuantos` textos más largos de la tabla (en bytes), para reservar sitio a cualquier versículo.
QStringList VersiculosMasLargos(const TablaVersos *tabla, int cuantos);
