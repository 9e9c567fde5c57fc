#pragma once

#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

// Empieza por "{\rtf" (tras un BOM o blancos).
bool EsRtf(QByteArrayView datos);

// Texto que no es RTF: UTF-8 si lo es sin errores, si no Windows-1252. Los saltos quedan en '\n'.
QString DecodificaTextoPlano(QByteArrayView datos);

// Inserta el RTF en la posición del cursor. Ante una entrada dañada se queda con lo que pudo leer:
// nunca falla, la memoria crece con la entrada y el tiempo es lineal.
void LeeRtf(QByteArrayView datos, QTextCursor &cursor);
// Vacía el documento y lo llena con el RTF.
void LeeRtf(QByteArrayView datos, QTextDocument *documento);

// Como abre un archivo de notas o la licencia: RTF si lo es, si no texto plano sin formato.
void CargaTextoEnriquecido(QByteArrayView datos, QTextDocument *documento);
