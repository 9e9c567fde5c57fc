#pragma once

#include "Separadores.h"

#include <QFile>
#include <QStringList>

#include <csignal>
#include <functional>
#include <sys/resource.h>

// Lo que comparten las pruebas de los separadores: leer un archivo, las citas de una tabla y archivos de
// separadores válidos hechos a medida.
namespace AyudaSeparadores {

inline QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// "libro:capítulo:versículo" de cada entrada, separadas por un blanco.
inline QString Citas(const Separadores &tabla)
{
    QStringList citas;
    for (const TSeparador &s : tabla.Lista())
        citas << QStringLiteral("%1:%2:%3").arg(s.Libro).arg(s.Capitulo).arg(s.Versiculo);
    return citas.join(u' ');
}

// Un archivo de `n` separadores válidos llamados "Cita 1", "Cita 2"…
inline QByteArray Archivo(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += RegistroSeparador::Codifica({1, i, 1, QByteArray("Cita ") + QByteArray::number(i)});
    return bytes;
}

// Corre `orden` con los archivos topados a `bytes` (vale también para root): escribir más allá falla como con el
// disco lleno. Falso si no se pudo poner el tope.
inline bool ConTopeDeArchivo(rlim_t bytes, const std::function<void()> &orden)
{
    rlimit antes{};
    if (getrlimit(RLIMIT_FSIZE, &antes) != 0)
        return false;
    rlimit tope = antes;
    tope.rlim_cur = bytes;
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    const bool puesto = setrlimit(RLIMIT_FSIZE, &tope) == 0;
    if (puesto)
        orden();
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    return puesto;
}

} // namespace AyudaSeparadores
