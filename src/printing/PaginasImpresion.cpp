/*
 * Lays out a text body once at a fixed 1200 dpi and splits it into pages, then paints any page at
 * any device resolution by scaling. The constructor turns the page layout from points and
 * millimetres into design pixels, typesets the optional RTF header, and measures how far its extra
 * lines push the first page's body down. It then calls Corta to assign each laid-out body line to
 * a page. PintaPagina draws the header on page 0, one page's lines clipped to the body, list
 * markers and the page number. Imprime paints a sequence of page indices that Orden builds from
 * 1-based choices and copy counts.
 */
#include "PaginasImpresion.h"

#include "BookTables.h"
#include "ColoresTexto.h"
#include "EscritorRtf.h"
#include "EstilosTexto.h"
#include "LectorRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Medido a la resolución del diseño y sin margen propio: los márgenes son los de la página.
void Prepara(QTextDocument &doc, QImage &metrica, const QFont &letra)
{
    // The 1x1 image carries only the dots per metre set in the constructor, so font metrics and
    // line breaks come out at the design resolution whatever device paints later.
    doc.documentLayout()->setPaintDevice(&metrica);
    doc.setDefaultFont(letra);
    doc.setDocumentMargin(0);
}

} // namespace

QPageLayout PaginasImpresion::DisenoInicial()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(25, 25, 25, 25),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

QString PaginasImpresion::ErrorDiseno(const QPageLayout &diseno)
{
    const QRectF papel = diseno.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = diseno.margins(QPageLayout::Millimeter);
    const double ancho = papel.width() - m.left() - m.right();
    // The fixed 10 mm header band is also taken from the height: Letter portrait (279.4 mm) with
    // 25 mm margins leaves 279.4 − 25 − 10 − 25 = 219.4 mm.
    const double alto = papel.height() - m.top() - CuerpoBajoMargenMm - m.bottom();
    if (!diseno.isValid() || ancho < CuerpoMinimoMm || alto < CuerpoMinimoMm) {
        return QStringLiteral("Con esos márgenes no queda lugar para el texto en la página.\n"
                              "Se conservan los márgenes anteriores.");
    }
    return {};
}

std::optional<QPageLayout> PaginasImpresion::ConPapelDe(const QPageLayout &diseno, const QPageLayout &elegido)
{
    QPageLayout nuevo = diseno;
    if (!elegido.pageSize().isEquivalentTo(diseno.pageSize()))
        nuevo.setPageSize(elegido.pageSize());
    nuevo.setOrientation(elegido.orientation());
    // The margins stay those of `diseno`; if the new paper leaves too little room, the caller gets
    // nothing back and keeps its previous layout.
    if (!ErrorDiseno(nuevo).isEmpty())
        return std::nullopt;
    return nuevo;
}

PaginasImpresion::PaginasImpresion(const QPageLayout &diseno, const QByteArray &cabecera, const QTextDocument &cuerpo)
    : PaginasImpresion(diseno, cabecera, std::unique_ptr<QTextDocument>(cuerpo.clone()))
{
}

PaginasImpresion::PaginasImpresion(const QPageLayout &diseno, const QByteArray &cabecera,
                                   std::unique_ptr<QTextDocument> cuerpo)
    : m_diseno(diseno)
    , m_metrica(1, 1, QImage::Format_RGB32)
    , m_cuerpo(std::move(cuerpo))
{
    // 1200 / 0.0254 ≈ 47244.09, so 47244 dots per metre on both axes.
    const int puntosPorMetro = qRound(Resolucion / 0.0254);
    m_metrica.setDotsPerMeterX(puntosPorMetro);
    m_metrica.setDotsPerMeterY(puntosPorMetro);

    const QRectF papel = diseno.fullRect(QPageLayout::Point);
    const QMarginsF m = diseno.margins(QPageLayout::Point);
    // A Letter page 612 pt wide becomes 612 × 1200 / 72 = 10200 design pixels.
    m_papel = QRectF(0, 0, Px(papel.width()), Px(papel.height()));
    const double izquierda = Px(m.left());
    const double derecha = m_papel.width() - Px(m.right());
    m_rectCabecera = QRectF(izquierda, Px(m.top()), derecha - izquierda, PxMm(CuerpoBajoMargenMm));
    const double arribaCuerpo = Px(m.top()) + PxMm(CuerpoBajoMargenMm);
    m_rectCuerpo = QRectF(izquierda, arribaCuerpo, derecha - izquierda,
                          std::max(1.0, m_papel.height() - Px(m.bottom()) - arribaCuerpo));

    if (!cabecera.isEmpty()) {
        m_cabecera = std::make_unique<QTextDocument>();
        // The header takes the body's default font, so header text without its own font matches
        // the body.
        Prepara(*m_cabecera, m_metrica, m_cuerpo->defaultFont());
        LeeRtf(cabecera, m_cabecera.get());
        m_cabecera->setTextWidth(m_rectCabecera.width());
        // Una cabecera que no cabe en una línea (un nombre de versión largo, márgenes anchos) baja el cuerpo de la
        // primera página lo que ocupan sus líneas de más; siempre queda al menos la mitad del cuerpo.
        const double alto = m_cabecera->documentLayout()->documentSize().height();
        const QTextLayout *primera = m_cabecera->begin().layout();
        // With no laid-out line in the first block, one line counts as the whole height, which
        // makes the shift zero.
        const double unaLinea = primera && primera->lineCount() > 0 ? primera->lineAt(0).height() : alto;
        // A three-line header of 200 px lines gives 600 − 200 = 400 px of shift, capped at half
        // the body height.
        m_bajaPrimera = std::clamp(alto - unaLinea, 0.0, m_rectCuerpo.height() / 2);
    }
    Prepara(*m_cuerpo, m_metrica, m_cuerpo->defaultFont());
    // Setting the width lays the body out on the metric device; Corta reads those line positions,
    // so it must come after.
    m_cuerpo->setTextWidth(m_rectCuerpo.width());
    Corta();
}

PaginasImpresion::~PaginasImpresion() = default;

void PaginasImpresion::Corta()
{
    // Los cortes son nuestros, línea por línea: una línea que no cabe entera pasa a la página siguiente, y una
    // más alta que la página ocupa una sola, cortada.
    const QAbstractTextDocumentLayout *diseno = m_cuerpo->documentLayout();
    // There is always at least one page, even for an empty body, so page 0 exists for the header.
    m_paginas.assign(1, Pagina{});
    for (QTextBlock bloque = m_cuerpo->begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextLayout *lineas = bloque.layout();
        const QRectF caja = diseno->blockBoundingRect(bloque);
        for (int i = 0; i < lineas->lineCount(); ++i) {
            const QTextLine linea = lineas->lineAt(i);
            const double arriba = caja.top() + linea.y();
            const double inicio = m_paginas.back().inicio;
            // The height of the page being filled: only the first one loses the header's extra
            // lines.
            const double alto = AltoCuerpo(int(m_paginas.size()) - 1);
            // The `arriba > inicio` test keeps a line taller than the page on the page it opens,
            // instead of starting empty pages; each new page begins exactly at the top of its
            // first line.
            if (arriba + linea.height() > inicio + alto && arriba > inicio)
                m_paginas.push_back(Pagina{arriba, {}});
            m_paginas.back().lineas.push_back({bloque, i});
        }
    }
}

void PaginasImpresion::PintaPagina(QPainter &pintor, int indice, double ppp) const
{
    pintor.save();
    // A 300 dpi printer scales by 300 / 1200 = 0.25, so the 10200 px page becomes 2550 device
    // pixels.
    pintor.scale(ppp / Resolucion, ppp / Resolucion);
    if (indice == 0 && m_cabecera) {
        pintor.save();
        pintor.translate(m_rectCabecera.topLeft());
        m_cabecera->drawContents(&pintor);
        pintor.restore();
    }
    const Pagina &pagina = m_paginas[indice];
    const double baja = indice == 0 ? m_bajaPrimera : 0;
    pintor.save();
    // Shifting by the page's start brings its first line to the top of the body; page 0 is also
    // moved down by the header's extra lines.
    pintor.translate(m_rectCuerpo.left(), m_rectCuerpo.top() + baja - pagina.inicio);
    // The clip is in body coordinates after the shift and cuts off whatever passes the page,
    // including the lower part of an oversized line.
    pintor.setClipRect(QRectF(0, pagina.inicio, m_rectCuerpo.width(), AltoCuerpo(indice)));
    const QAbstractTextDocumentLayout *diseno = m_cuerpo->documentLayout();
    for (const auto &[bloque, i] : pagina.lineas) {
        const QPointF origen = diseno->blockBoundingRect(bloque).topLeft();
        const QTextLine linea = bloque.layout()->lineAt(i);
        // Lines are drawn one at a time from their block's origin, so only the lines assigned to
        // this page appear; list markers are added separately on each item's first line.
        linea.draw(&pintor, origen);
        if (i == 0 && bloque.textList())
            PintaMarca(pintor, bloque, linea, origen);
    }
    pintor.restore();

    QFont letra(QStringLiteral("Arial"));
    letra.setBold(true);
    letra.setPixelSize(qRound(Px(8)));
    pintor.setFont(letra);
    pintor.setPen(QPen(Qt::black, 0));
    pintor.setBrush(Qt::NoBrush);
    // The number's top-left corner sits at fixed millimetre distances from the paper's right and
    // bottom edges; the ascent is added because drawText places the baseline.
    const QPointF arriba(m_papel.width() - PxMm(NumeroDesdeDerechaMm), m_papel.height() - PxMm(NumeroDesdeAbajoMm));
    pintor.drawText(arriba + QPointF(0, QFontMetricsF(letra, &m_metrica).ascent()), TextoNumero(indice + 1));
    pintor.restore();
}

void PaginasImpresion::PintaMarca(QPainter &pintor, const QTextBlock &bloque, const QTextLine &linea,
                                  const QPointF &origen) const
{
    const QTextList *lista = bloque.textList();
    QString marca;
    switch (lista->format().style()) {
    case QTextListFormat::ListDisc: marca = QStringLiteral("\u2022"); break;
    case QTextListFormat::ListCircle: marca = QStringLiteral("\u25E6"); break;
    case QTextListFormat::ListSquare: marca = QStringLiteral("\u25AA"); break;
    // Numbered and other list styles take the item's own text, such as its number.
    default: marca = lista->itemText(bloque); break;
    }
    const QTextCharFormat formato = bloque.charFormat();
    const QFont letra(formato.font().resolve(m_cuerpo->defaultFont()), &m_metrica);
    const QFontMetricsF medida(letra, &m_metrica);
    // The marker's right edge ends one space-width before the start of the line.
    const double ancho = medida.horizontalAdvance(marca) + medida.horizontalAdvance(u' ');
    pintor.save();
    pintor.setFont(letra);
    pintor.setPen(formato.hasProperty(QTextFormat::ForegroundBrush) ? formato.foreground().color() : QColor(Qt::black));
    pintor.drawText(QPointF(origen.x() + linea.x() - ancho, origen.y() + linea.y() + linea.ascent()), marca);
    pintor.restore();
}

QPageLayout PaginasImpresion::PapelEntero() const
{
    QPageLayout papel = m_diseno;
    // With no margins the device origin is the paper corner; PintaPagina adds the margins itself.
    papel.setMinimumMargins(QMarginsF());
    papel.setMargins(QMarginsF());
    return papel;
}

bool PaginasImpresion::Imprime(QPagedPaintDevice &dispositivo, double ppp) const
{
    std::vector<int> todas(static_cast<size_t>(NumPaginas()));
    std::iota(todas.begin(), todas.end(), 0);
    return Imprime(dispositivo, ppp, todas);
}

bool PaginasImpresion::Imprime(QPagedPaintDevice &dispositivo, double ppp, const std::vector<int> &orden) const
{
    // The margin-free layout is set before the painter starts, so painting begins at the paper
    // corner.
    dispositivo.setPageLayout(PapelEntero());
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    bool primera = true;
    for (const int i : orden) {
        // Out-of-range indices are skipped without leaving a blank page.
        if (i < 0 || i >= NumPaginas())
            continue;
        // A new page is requested only between painted pages; if that fails, printing stops with
        // false.
        if (!primera && !dispositivo.newPage())
            return false;
        primera = false;
        PintaPagina(pintor, i, ppp);
    }
    return pintor.end();
}

std::vector<int> PaginasImpresion::Orden(const std::vector<int> &elegidas, int copias, bool juntas)
{
    std::vector<int> orden;
    // Copy counts below one count as one.
    copias = std::max(1, copias);
    if (juntas) {
        for (int c = 0; c < copias; ++c) {
            for (const int p : elegidas)
                orden.push_back(p - 1);
        }
    } else {
        for (const int p : elegidas)
            orden.insert(orden.end(), size_t(copias), p - 1);
    }
    return orden;
}

QByteArray CabeceraImpresion(const EstilosTexto &estilos, int libro, int capitulo, const QString &titulo)
{
    const FuenteTexto &f = estilos.FontNum;
    // A light colour becomes dark red so the header stays readable on white paper.
    const QColor color = EsColorClaro(f.Color) ? QColor(0x80, 0, 0) : ColorQt(f.Color);
    EscritorRtf rtf;
    rtf.FijaFuente(f.Name, 14, color, f.Negrita, f.Cursiva, f.Subrayado);
    rtf.AgregaTexto(NombreLibro(libro) + u' ' + QString::number(capitulo) + QStringLiteral(" - ") + titulo);
    return rtf.Rtf();
}
