#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

// Escritor RTF pequeño: fuente actual, texto y fin de párrafo. Sale en página de códigos 1252,
// con \'hh para los caracteres de 8 bits y \uN? para los que no existen en 1252.
class EscritorRtf
{
public:
    // Un color inválido es el automático del lector (\cf0).
    void FijaFuente(const QString &cara, double puntos, const QColor &color = QColor(), bool negrita = false,
                    bool cursiva = false, bool subrayado = false);
    // Cara, tamaño en puntos, negrita, cursiva y subrayado de `fuente`.
    void FijaFuente(const QFont &fuente, const QColor &color = QColor());
    void FijaColor(const QColor &color);
    // Alineación y viñeta de los párrafos que empiecen desde ahora.
    void FijaParrafo(Qt::Alignment alineacion, bool vineta = false);

    void AgregaTexto(QStringView texto);
    void TerminaParrafo();

    bool Vacio() const { return cuerpo_.isEmpty(); }
    void Vacia();
    QByteArray Rtf() const;

    // El texto escapado tal como iría en el cuerpo, sin formato.
    static QByteArray EscapaTexto(QStringView texto);

private:
    int IndiceFuente(const QString &cara);
    int IndiceColor(const QColor &color);
    void EmpiezaParrafo();
    void EmiteFormato();

    QString cara_ = QStringLiteral("Arial");
    double puntos_ = 12;
    QColor color_;
    bool negrita_ = false;
    bool cursiva_ = false;
    bool subrayado_ = false;
    Qt::Alignment alineacion_ = Qt::AlignLeft;
    bool vineta_ = false;

    bool enParrafo_ = false;
    bool formatoEmitido_ = false;
    QStringList fuentes_;
    QList<QRgb> colores_;
    int fuenteVinetas_ = -1;
    QByteArray cuerpo_;
};

// El documento entero: párrafos con alineación y viñetas, tramos con cara, tamaño, color y estilos.
// Lo que el documento no fija toma la fuente por omisión del documento.
QByteArray RtfDesdeDocumento(const QTextDocument &documento);
