#pragma once

#include "EstilosTexto.h"
#include "VerseRef.h"

#include <QString>

class QMimeData;
class QTextDocumentFragment;

// La cita que acompaña lo copiado: "Juan 3:16", "Juan 3:16-17" con `hasta`, y ", RV1909" con la versión.
QString CitaDeCopia(const VerseRef &desde, qint32 hasta, const QString &version);

// Lo copiado de la página de la Biblia seguido de " (cita)", como texto llano y con formato (números como en la
// página, colores como al imprimir: los claros, pensados para un fondo oscuro, pasan a uno oscuro). Sin cita,
// solo lo copiado.
QMimeData *CopiaConCita(const QTextDocumentFragment &copiado, const QString &cita, const EstilosTexto &estilos);
