/*
 * Picks the version to measure from the arguments: it loads every Bible in the folder into the
 * caller's `bib` and returns a pointer that `bib` owns.
 */
#pragma once

#include "Biblias.h"

#include <QCoreApplication>
#include <QTextStream>

// La versión que se mide: argumentos [CARPETA_TEXTOS] [ABREVIATURA], por omisión bin/Textos y RV1909.
inline TBiblia3 *VersionMedida(Biblioteca &bib, QTextStream &out)
{
    const QStringList args = QCoreApplication::arguments();
    // The default folder is relative to the executable's own folder.
    const QString dir = args.size() > 1 ? args[1]
                                        : QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin/Textos");
    const QString abrev = args.size() > 2 ? args[2] : QStringLiteral("RV1909");
    bib = CargaBiblias(dir);
    for (auto &b : bib.biblias) {
        // Case-insensitive; the first match wins.
        if (b->Abbreviation.compare(abrev, Qt::CaseInsensitive) == 0)
            return b.get();
    }
    // On a miss it reports both the abbreviation and the folder, then returns null.
    out << "No está la versión " << abrev << " en " << dir << "\n";
    return nullptr;
}
