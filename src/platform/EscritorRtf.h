#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QSize>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <vector>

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

    // Sangrías y espacios de los párrafos que empiecen desde ahora (hasta la próxima FijaParrafo), en
    // veintavos de punto. La izquierda y la primera línea no van en los elementos de lista: las pone la lista.
    struct Espacios
    {
        int izquierda = 0;
        int derecha = 0;
        int primera = 0;
        int antes = 0;
        int despues = 0;
        int interlineado = 0;   // \sl: positivo "al menos", negativo "exacto"
        bool multiple = false;  // \slmult1: proporcional a 240
    };
    void FijaEspacios(const Espacios &espacios);

    // El texto que se agregue desde ahora es un enlace a `direccion` (vacía: ninguno).
    void FijaEnlace(const QString &direccion);

    // Una imagen PNG o JPEG con sus bytes, su tamaño en píxeles y el tamaño a la vista en veintavos de punto.
    void AgregaImagen(const QByteArray &datos, bool png, QSize pixeles, QSize vista);

    // Tablas: cada fila empieza con la definición de sus celdas; los párrafos que siguen son de la celda en
    // curso y TerminaCelda cierra la celda con el último de ellos.
    struct BordeCelda
    {
        int ancho = 0;  // veintavos de punto; 0 sin borde
        QColor color;
    };
    struct CeldaRtf
    {
        int derecha = 0;       // borde derecho, desde el margen
        BordeCelda bordes[4];  // arriba, izquierda, abajo, derecha
        int relleno[4] = {-1, -1, -1, -1};
        QColor fondo;
        int vertical = 0;         // 0 arriba, 1 en medio, 2 abajo
        int fusionVertical = 0;   // 1 empieza, 2 sigue a la de arriba
    };
    struct FilaRtf
    {
        std::vector<CeldaRtf> celdas;
        int izquierda = 0;
        Qt::Alignment alineacion = Qt::AlignLeft;
        int relleno = -1;
    };
    void EmpiezaFila(const FilaRtf &fila);
    void TerminaCelda();
    void TerminaFila();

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
    void CierraEnlace();
    void AjustaEnlace();
    void TerminaParrafoCon(const char *fin);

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
    Espacios m_espacios;
    bool m_enTabla = false;
    QString m_enlace;
    QString m_enlaceAbierto;  // el del campo abierto; vacío sin campo

    bool m_enParrafo = false;
    bool m_formatoEmitido = false;
    bool m_grupoAbierto = false;
    QStringList m_fuentes;
    QList<QRgb> m_colores;
    int m_listaVinetas = 0;
    QList<QTextListFormat> m_listas;
    QByteArray m_cuerpo;
};

// El documento entero: párrafos con alineación, sangrías, espacios, viñetas y listas numeradas; tramos con cara,
// tamaño, color, estilos, tachado, índices, fondo y enlaces; tablas e imágenes PNG y JPEG.
// Lo que el documento no fija toma la fuente por omisión del documento. Las imágenes solo salen de los recursos
// del documento o de direcciones data:, nunca de un archivo ni de la red.
QByteArray RtfDesdeDocumento(const QTextDocument &documento);
