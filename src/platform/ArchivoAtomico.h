#pragma once

#include <QByteArray>
#include <QString>

// Reemplaza el archivo de una vez con `contenido`: si algo falla, el anterior queda como estaba. false si no se pudo.
bool EscribeArchivoAtomico(const QString &ruta, const QByteArray &contenido);
