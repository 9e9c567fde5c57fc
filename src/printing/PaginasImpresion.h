#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QTextBlock>

#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class QTextLine;
struct EstilosTexto;

// Las páginas de un documento impreso: una cabecera en la primera página, si la hay, y el cuerpo
// en tantas páginas como haga falta, todas con el número abajo a la derecha. Se diseñan una sola vez, a una
// resolución fija, y se pintan igual en pantalla, en miniatura, en PDF y en papel: las páginas cortan en el
// mismo lugar en todos.
class PaginasImpresion
{
public:
    // Resolución del diseño, en puntos por pulgada.
    static constexpr double Resolucion = 1200;
    // Medidas fijas en milímetros, cualquiera sea la unidad del diseño de página.
    static constexpr double CuerpoBajoMargenMm = 10;
    static constexpr double NumeroDesdeDerechaMm = 30;
    static constexpr double NumeroDesdeAbajoMm = 18;
    // Lo mínimo que ha de quedar para el cuerpo entre los márgenes.
    static constexpr double CuerpoMinimoMm = 20;

    // Carta de EE. UU. con márgenes de 25 mm.
    static QPageLayout DisenoInicial();
    // Vacío si el diseño deja lugar al cuerpo; si no, el mensaje para el usuario.
    static QString ErrorDiseno(const QPageLayout &diseno);
    // `diseno` con el papel y la orientación de `elegido` (lo que devuelve el diálogo de la impresora) y sus propios
    // márgenes; vacío si así no queda lugar para el cuerpo.
    static std::optional<QPageLayout> ConPapelDe(const QPageLayout &diseno, const QPageLayout &elegido);

    // `cabecera`: RTF de la línea de cabecera, vacío si no lleva. `cuerpo` pasa a estas páginas.
    PaginasImpresion(const QPageLayout &diseno, const QByteArray &cabecera, std::unique_ptr<QTextDocument> cuerpo);
    // Con una copia de `cuerpo`: lo que siga cambiando en pantalla no mueve las páginas ya hechas.
    PaginasImpresion(const QPageLayout &diseno, const QByteArray &cabecera, const QTextDocument &cuerpo);
    ~PaginasImpresion();
    PaginasImpresion(const PaginasImpresion &) = delete;
    PaginasImpresion &operator=(const PaginasImpresion &) = delete;

    int NumPaginas() const { return int(m_paginas.size()); }
    const QPageLayout &Diseno() const { return m_diseno; }
    // Pinta la página `indice` (desde 0) con `pintor` en píxeles de un dispositivo de `ppp` puntos por
    // pulgada, con el origen en la esquina del papel.
    void PintaPagina(QPainter &pintor, int indice, double ppp) const;
    // El papel del diseño sin márgenes: el dispositivo pinta con el origen en la esquina del papel; los márgenes
    // los ponen estas páginas.
    QPageLayout PapelEntero() const;
    // Todas las páginas en `dispositivo` (que ha de tener el diseño puesto y la página entera como área).
    bool Imprime(QPagedPaintDevice &dispositivo, double ppp) const;
    // Las páginas `orden` (desde 0, repetidas si se piden varias copias), en ese orden.
    bool Imprime(QPagedPaintDevice &dispositivo, double ppp, const std::vector<int> &orden) const;
    // El orden de impresión (desde 0) de las páginas `elegidas` (desde 1) en `copias` copias, juntas (1 2 3, 1 2 3)
    // o no (1 1, 2 2, 3 3).
    static std::vector<int> Orden(const std::vector<int> &elegidas, int copias, bool juntas);

    static QString TextoNumero(int pagina) { return QStringLiteral("Página %1").arg(pagina); }

private:
    struct Linea
    {
        QTextBlock bloque;
        int indice;
    };
    struct Pagina
    {
        double inicio = 0; // en el cuerpo, en píxeles del diseño
        std::vector<Linea> lineas;
    };

    void Corta();
    // La viñeta o el número de un elemento de lista, a la izquierda de su primera línea.
    void PintaMarca(QPainter &pintor, const QTextBlock &bloque, const QTextLine &linea, const QPointF &origen) const;
    // El alto del cuerpo de la página `indice`: en la primera, lo que deja una cabecera de más de una línea.
    double AltoCuerpo(int indice) const { return m_rectCuerpo.height() - (indice == 0 ? m_bajaPrimera : 0); }
    static double Px(double puntos) { return puntos * Resolucion / 72.0; }
    static double PxMm(double mm) { return mm * Resolucion / 25.4; }

    QPageLayout m_diseno;
    // Las métricas de las letras a la resolución del diseño.
    QImage m_metrica;
    std::unique_ptr<QTextDocument> m_cabecera;
    std::unique_ptr<QTextDocument> m_cuerpo;
    QRectF m_papel;
    QRectF m_rectCabecera;
    QRectF m_rectCuerpo;
    // Cuánto baja el cuerpo de la primera página por las líneas de la cabecera que no caben en los 10 mm.
    double m_bajaPrimera = 0;
    std::vector<Pagina> m_paginas;
};

// La línea de cabecera del texto bíblico: libro, capítulo y el título de la versión (o "Todas" en la
// comparación) en la letra de los números a 14 puntos; el color claro pasa a granate para que se lea en papel.
QByteArray CabeceraImpresion(const EstilosTexto &estilos, int libro, int capitulo, const QString &titulo);
