#pragma once

#include "AlmacenAjustes.h"
#include "DatosUsuario.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Cada prueba que muestra la ventana principal lee y guarda sus ajustes y sus datos (los separadores) en carpetas
// propias y vacías: lo que guarda una prueba no se cuela en la siguiente.
inline void AjustesLimpios(const QTemporaryDir &base)
{
    static int numero = 0;
    ++numero;
    AlmacenAjustes::EstableceCarpeta(base.filePath(QStringLiteral("ajustes-%1").arg(numero)));
    DatosUsuario::EstableceCarpeta(base.filePath(QStringLiteral("datos-%1").arg(numero)));
}

// Un archivo de ajustes escrito a mano. QSettings da por leído un archivo que conserva tamaño y fecha:
// cada escritura lleva una fecha nueva.
inline bool EscribeAjustesAMano(const QString &ruta, const QByteArray &contenido)
{
    static int segundos = 0;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size() || !f.flush())
        return false;
    return f.setFileTime(QDateTime::currentDateTime().addSecs(++segundos), QFileDevice::FileModificationTime);
}

// Un archivo de ajustes tal como quedó escrito.
inline QString LeeAjustesEscritos(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
