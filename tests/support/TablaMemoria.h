/*
 * Builds an in-memory verse table and a Bible version from fixture verses, so a test can get a
 * TBiblia3 without writing any SQLite file. VersionMemoria puts the table from TablaMemoria under
 * the given abbreviation and name.
 */
#pragma once

#include "Biblias.h"
#include "FixturaTextos.h"
#include "TablaVersos.h"

#include <memory>

// Una tabla de versículos en memoria, sin pasar por SQLite.
inline std::unique_ptr<TablaVersos> TablaMemoria(const QList<VersoFixtura> &versos)
{
    auto tabla = std::make_unique<TablaVersos>();
    for (const VersoFixtura &v : versos)
        tabla->Agrega(v.libro, v.capitulo, v.versiculo, v.texto.toUtf8());
    // Termina runs once, after the last verse is added and before the table is handed back.
    tabla->Termina();
    return tabla;
}

inline std::unique_ptr<TBiblia3> VersionMemoria(const QString &abreviatura, const QString &nombre,
                                                const QList<VersoFixtura> &versos)
{
    auto biblia = std::make_unique<TBiblia3>();
    biblia->Versos = TablaMemoria(versos);
    biblia->Abbreviation = abreviatura;
    biblia->Name = nombre;
    return biblia;
}
