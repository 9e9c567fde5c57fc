#pragma once

#include "Terminos.h"
#include "VerseRef.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// "Gen 1.1  ": lo que antecede al texto en cada línea de resultados.
QString ReferenciaLinea(const VerseRef &ref);
QString LineaResultado(const VerseRef &ref, QStringView texto);
// El texto del versículo: la línea sin su referencia.
QStringView TextoDeLinea(QStringView linea, const VerseRef &ref);

QString TextoReferencias(qsizetype hallados);
// "Se hallaron 15 referencias (RV1909: 12, KJV: 3)"
QString TextoReferenciasVersiones(qsizetype hallados, const QList<std::pair<QString, qsizetype>> &porVersion);
QString TextoContador(qsizetype indice, qsizetype total);

// El documento RTF de la vista previa: encabezado con el nombre del libro y el versículo con cada aparición de
// los términos resaltada en rojo y escrita como en la consulta. Con `sinAcentos` también se resaltan las que solo
// difieren en los acentos, y esas con las letras del versículo ("jehova" resalta "Jehová").
QByteArray DocumentoVistaPrevia(const VerseRef &ref, QStringView textoVerso, const Palabras &palabras,
                                bool sinAcentos = false);

// Dónde aparece cada término en `texto` (sin distinguir mayúsculas, ni acentos con `sinAcentos`): tramos
// [inicio, inicio + largo) ordenados y sin solaparse, los de todos los términos juntos.
QList<std::pair<qsizetype, qsizetype>> TramosResaltados(QStringView texto, const Palabras &palabras,
                                                        bool sinAcentos);
