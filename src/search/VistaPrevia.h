#pragma once

#include "Terminos.h"
#include "VerseRef.h"

#include <QByteArray>
#include <QString>

// "Gen 1.1  ": lo que antecede al texto en cada línea de resultados.
QString ReferenciaLinea(const VerseRef &ref);
QString LineaResultado(const VerseRef &ref, QStringView texto);
// El texto del versículo: la línea sin su referencia.
QStringView TextoDeLinea(QStringView linea, const VerseRef &ref);

QString TextoReferencias(qsizetype hallados);
QString TextoContador(qsizetype indice, qsizetype total);

// El documento RTF de la vista previa: encabezado con el nombre del libro y el versículo con cada aparición de
// los términos resaltada en rojo y escrita como en la consulta.
QByteArray DocumentoVistaPrevia(const VerseRef &ref, QStringView textoVerso, const Palabras &palabras);
