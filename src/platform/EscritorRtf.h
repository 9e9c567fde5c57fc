#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextListFormat>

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
    // Tachado, índice o subíndice y color de fondo (inválido: sin fondo) hasta la próxima FijaFuente.
    void FijaEfectos(bool tachado, QTextCharFormat::VerticalAlignment vertical, const QColor &fondo);
    // Alineación de los párrafos que empiecen desde ahora, fuera de toda lista o en una de viñetas.
    void FijaParrafo(Qt::Alignment alineacion, bool vineta = false);

    // Una lista más (estilo, prefijo y sufijo de `formato`); devuelve su número para FijaLista.
    int NuevaLista(const QTextListFormat &formato);
    // Los párrafos que empiecen desde ahora son elementos de esa lista en ese nivel (0 a 8); `numero` es el
    // número ya escrito ("2.", "b)") para quien no lea la tabla de listas.
    void FijaLista(int lista, int nivel, const QString &numero);

    void AgregaTexto(QStringView texto);
    void TerminaParrafo();

    bool Vacio() const { return m_cuerpo.isEmpty(); }
    void Vacia();
    QByteArray Rtf() const;

    // El texto escapado tal como iría en el cuerpo, sin formato.
    static QByteArray EscapaTexto(QStringView texto);

private:
    int IndiceFuente(const QString &cara);
    int IndiceColor(const QColor &color);
    void AgregaTablaListas(QByteArray &rtf) const;
    void EmpiezaParrafo();
    void EmiteFormato();
    void CierraGrupo();

    QString m_cara = QStringLiteral("Arial");
    double m_puntos = 12;
    QColor m_color;
    bool m_negrita = false;
    bool m_cursiva = false;
    bool m_subrayado = false;
    bool m_tachado = false;
    QTextCharFormat::VerticalAlignment m_vertical = QTextCharFormat::AlignNormal;
    QColor m_fondo;
    Qt::Alignment m_alineacion = Qt::AlignLeft;
    int m_lista = 0;
    int m_nivel = 0;
    QString m_numero;

    bool m_enParrafo = false;
    bool m_formatoEmitido = false;
    bool m_grupoAbierto = false;
    QStringList m_fuentes;
    QList<QRgb> m_colores;
    int m_listaVinetas = 0;
    QList<QTextListFormat> m_listas;
    QByteArray m_cuerpo;
};

// El documento entero: párrafos con alineación, viñetas y listas numeradas, tramos con cara, tamaño, color,
// estilos, tachado, índices y fondo.
// Lo que el documento no fija toma la fuente por omisión del documento.
QByteArray RtfDesdeDocumento(const QTextDocument &documento);
