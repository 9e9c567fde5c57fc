#pragma once

#include <QByteArray>
#include <QString>

// Reemplaza el archivo de una vez con `contenido`: si algo falla, el anterior queda como estaba. false si no se pudo.
// Escribe en un temporal de la misma carpeta, lo vuelca al disco, lo pone en lugar del archivo y vuelca la
// carpeta: un corte de luz deja el archivo viejo o el nuevo, nunca uno a medias. Un enlace simbólico sigue
// siéndolo (se escribe el archivo al que apunta).
// Cuando el temporal no se puede crear (una carpeta sin permiso de escritura) o el archivo tiene otros nombres
// (enlaces duros, que un reemplazo separaría), se escribe sobre el mismo archivo; antes se guarda una copia de lo
// que tenía en la carpeta de datos del usuario, y si escribir falla se vuelve a poner lo de antes.
bool EscribeArchivoAtomico(const QString &ruta, const QByteArray &contenido);

// La carpeta de esas copias: "Copias de seguridad" en la de datos del programa.
QString CarpetaCopiasSeguridad();
