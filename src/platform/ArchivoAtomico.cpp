#include "ArchivoAtomico.h"

#include <QSaveFile>

bool EscribeArchivoAtomico(const QString &ruta, const QByteArray &contenido)
{
    QSaveFile archivo(ruta);
    // write() solo llena el búfer: el error de disco aparece en flush(), y sin él commit() reemplazaría el
    // archivo bueno por uno a medias.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido) != contenido.size() || !archivo.flush()) {
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}
