#pragma once

#include <QByteArrayView>
#include <QFlags>
#include <QString>

class QTextCursor;
class QTextDocument;

// Lo que un RTF puede traer y el documento no puede guardar: el lector lo salta y dice qué fue.
enum class Perdida : unsigned {
    Objetos = 1u << 0,
    ImagenesWmf = 1u << 1,
    ImagenesEmf = 1u << 2,
    OtrasImagenes = 1u << 3,
    NotasAlPie = 1u << 4,
    Encabezados = 1u << 5,
    Campos = 1u << 6,
    Comentarios = 1u << 7,
    Dibujos = 1u << 8,
    TablasAnidadas = 1u << 9,
};
Q_DECLARE_FLAGS(Perdidas, Perdida)
Q_DECLARE_OPERATORS_FOR_FLAGS(Perdidas)

// Empieza por "{\rtf" (tras un BOM o blancos).
bool EsRtf(QByteArrayView datos);

// Texto que no es RTF: UTF-8 si lo es sin errores, si no Windows-1252. Los saltos quedan en '\n'.
QString DecodificaTextoPlano(QByteArrayView datos);

// Inserta el RTF en la posición del cursor. Ante una entrada dañada se queda con lo que pudo leer:
// nunca falla, la memoria crece con la entrada y el tiempo es lineal.
Perdidas LeeRtf(QByteArrayView datos, QTextCursor &cursor);
// Vacía el documento y lo llena con el RTF.
Perdidas LeeRtf(QByteArrayView datos, QTextDocument *documento);

// Como abre un archivo de notas o la licencia: RTF si lo es, si no texto plano sin formato.
Perdidas CargaTextoEnriquecido(QByteArrayView datos, QTextDocument *documento);

// Cuánto pide al editor lo que CargaTextoEnriquecido pondría en el documento, sin ponerlo: los párrafos (las
// celdas de las tablas cuentan cada una), los caracteres y los tramos de formato (una imagen es uno), en todo el
// documento y en el párrafo mayor. En `peso`, la suma de caracteres por tramos de cada párrafo: lo que tarda el
// editor en dibujar un párrafo crece con los dos a la vez.
struct MedidaTexto
{
    qsizetype parrafos = 0;
    qsizetype caracteres = 0;
    qsizetype tramos = 0;
    qint64 peso = 0;
    qsizetype caracteresParrafo = 0;
    qsizetype tramosParrafo = 0;
};
MedidaTexto MideTextoEnriquecido(QByteArrayView datos);
