/*
 * Builds three reading pages as HTML and writes the same content into an EscritorRtf copy: one
 * chapter, one verse in every version, and a chapter in several versions side by side. It also
 * builds the header and status texts. Each builder first empties `rich` and derives the tag pieces
 * once through Etiquetas. It then emits number and text for every row into both outputs, and the
 * RTF copy swaps light colours for dark ones through EnPapel and OscuroSiClaro. Capitulo and
 * RecorreCapitulo advance the table cursor, Compara calls First and Locate on each version's
 * table, and Paralelo reads rows by index.
 */
#include "Paginas.h"

#include "Biblias.h"
#include "BookTables.h"
#include "CursorVersos.h"
#include "EscritorRtf.h"
#include "TablaVersos.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace Paginas {

namespace {

// Shown in the HTML when a verse row exists but its text is empty, in a fixed color of its own;
// the RTF copy gets the empty text instead.
const QString kNotaOmitido = QStringLiteral("<font color=\"#c8c8c8\"> El versículo fue omitido</font>");
// Used when a version has no row for the verse at all, in grey italics in the HTML and in grey in
// the RTF.
const QString kOmitidoCompara = QStringLiteral("El versículo fue omitido...");
// Two spaces: between a verse number and its text in the RTF, and between book name and chapter in
// Cabecera.
const QString kBlancos = QStringLiteral("  ");

// FontNum.Size 2 gives ` size="2"`; the value is the HTML size, not points.
QString TamanoHtml(int tamano) { return QStringLiteral(" size=\"") + QString::number(tamano) + u'"'; }

// Keeps a dark colour and replaces a light one, so text chosen for a dark background still reads
// on paper.
PalabraColor OscuroSiClaro(PalabraColor color, PalabraColor sustituto)
{
    return EsColorClaro(color) ? sustituto : color;
}

// The point size comes from the caller (10 for numbers, 12 for text), because fuente.Size holds an
// HTML size from 1 to 7.
void FuenteRtf(EscritorRtf &rich, const FuenteTexto &fuente, double puntos, PalabraColor color)
{
    rich.FijaFuente(fuente.Name, puntos, ColorQt(color), fuente.Negrita, fuente.Cursiva, fuente.Subrayado);
}

// Lo común a las dos páginas: la etiqueta de apertura del número ya con su color.
struct Etiquetas
{
    // Only numero and inicio are complete opening tags. verso and texto are just the color tail,
    // which completes the "<font" that kTrasNumero or a CaraHtml prefix leaves open.
    explicit Etiquetas(const EstilosTexto &e)
        : numero(CaraHtml(e.FontNum.Name) + TamanoHtml(e.FontNum.Size) + EtiquetaColor(e.FontNum.Color)
                 + QStringLiteral("<B><sup>"))
        , verso(EtiquetaColor(e.FontVer.Color))
        , texto(EtiquetaColor(e.FontText.Color))
        , inicio(CaraHtml(e.FontText.Name) + TamanoHtml(e.FontText.Size) + u'>')
    {
    }
    QString numero;
    QString verso;
    QString texto;
    QString inicio;
};

// Closes the superscript, the bold and the number's font, adds a space, then opens a font tag left
// unfinished for tags.verso, tags.texto or the omitted note to complete.
const QString kTrasNumero = QStringLiteral("</sup></B></font> <font");

} // namespace

// Inner quotes are doubled, so the face a"b becomes "a""b". The tag is left open for a color tail
// or a '>' from the caller.
QString CaraHtml(const QString &cara)
{
    QString salida = QStringLiteral("<font face=\"");
    salida += QString(cara).replace(u'"', QStringLiteral("\"\""));
    salida += u'"';
    return salida;
}

ColoresEnPapel EnPapel(const EstilosTexto &estilos)
{
    // Field order matches ColoresEnPapel: number falls back to dark red, current verse to teal,
    // and text to black.
    return {OscuroSiClaro(estilos.FontNum.Color, ColoresTexto::GranateOscuro),
            OscuroSiClaro(estilos.FontVer.Color, ColoresTexto::VerdeAzulado),
            OscuroSiClaro(estilos.FontText.Color, ColoresTexto::Negro)};
}

bool CompruebaOmitido(TablaVersos &tabla, VerseRef &cita, bool cursorListo)
{
    // `cita` changes only on the true path; when the cursor is already placed, a missing verse is
    // not reported.
    if (UbicaVersiculo(tabla, cita) || cursorListo)
        return false;
    cita.verse = 1;
    return true;
}

PaginaTexto Capitulo(TablaVersos &tabla, const VerseRef &cita, const EstilosTexto &estilos, EscritorRtf &rich)
{
    rich.Vacia();
    // The loop below starts wherever this leaves the cursor and emits rows in table order.
    UbicaInicioCapitulo(tabla, cita);
    const Etiquetas tags(estilos);
    const auto [numeroRtf, versoRtf, textoRtf] = EnPapel(estilos);

    PaginaTexto pagina;
    QString &html = pagina.Html;
    // Only a capacity hint: 200 verses of about 64 characters, plus room for the opening tags.
    html.reserve(256 + 200 * 64);
    html += tags.inicio;
    // Stops at the first row of another book or chapter and leaves the cursor there;
    // RecorreCapitulo repeats this condition so both end in the same place.
    while (tabla.HayFila() && tabla.Libro() == cita.book && tabla.Capitulo() == cita.chapter && !tabla.Eof()) {
        const QString numero = QString::number(tabla.Versiculo());
        const QString texto = tabla.Texto();
        // The cited verse takes the FontVer colour in both outputs, and every other verse takes
        // the text colour.
        const bool actual = tabla.Versiculo() == cita.verse;

        FuenteRtf(rich, estilos.FontNum, 10, numeroRtf);
        rich.AgregaTexto(numero + kBlancos);

        html += tags.numero;
        html += numero;
        html += kTrasNumero;
        html += actual ? tags.verso : tags.texto;
        html += texto.isEmpty() ? kNotaOmitido : texto;
        html += QStringLiteral("</font><BR>");

        FuenteRtf(rich, estilos.FontText, 12, actual ? versoRtf : textoRtf);
        rich.AgregaTexto(texto);
        rich.TerminaParrafo();
        tabla.Next();
    }
    rich.TerminaParrafo();
    html += QStringLiteral("</font>");
    // Header and status come from `cita`, not from the rows read.
    pagina.Cabecera = Cabecera(cita);
    pagina.Estado = Estado(cita);
    return pagina;
}

PaginaTexto Compara(std::span<const std::unique_ptr<TBiblia3>> biblias, const VerseRef &cita,
                    const EstilosTexto &estilos, EscritorRtf &rich)
{
    rich.Vacia();
    const Etiquetas tags(estilos);
    // The version name uses FontNum's face with FontVer's colour and no size attribute.
    const QString cabeceraVersion = CaraHtml(estilos.FontNum.Name) + tags.verso;
    // Follows kTrasNumero, so EtiquetaColor completes its open "<font" as a grey tag.
    const QString omitido = EtiquetaColor(ColoresTexto::Gris) + QStringLiteral("<I>")
                          + kOmitidoCompara + QStringLiteral("</I></font><BR><BR>");
    // Unlike EnPapel, a light FontVer colour here falls back to dark red, because it colours the
    // version name and not a current verse.
    const PalabraColor nombreRtf = OscuroSiClaro(estilos.FontVer.Color, ColoresTexto::GranateOscuro);
    const PalabraColor numeroRtf = OscuroSiClaro(estilos.FontNum.Color, ColoresTexto::GranateOscuro);
    const PalabraColor textoRtf = OscuroSiClaro(estilos.FontText.Color, ColoresTexto::Negro);

    PaginaTexto pagina;
    QString &html = pagina.Html;
    html += tags.inicio;
    for (const auto &biblia : biblias) {
        TablaVersos &tabla = *biblia->Versos;
        tabla.First();
        // `hallado` decides the number shown: the table's own verse when found, otherwise the
        // requested one.
        const bool hallado = tabla.Locate(cita);

        html += cabeceraVersion;
        // El nombre viene del catálogo: se ve tal cual (el texto del versículo, en cambio, trae su marcado).
        html += biblia->Name.toHtmlEscaped();
        html += QStringLiteral("</font><BR>");

        // The number uses the table's own verse when found and the requested verse otherwise.
        const QString numero = QString::number(hallado ? tabla.Versiculo() : cita.verse);
        html += tags.numero;
        html += numero;
        html += kTrasNumero;
        QString texto;
        if (hallado) {
            texto = tabla.Texto();
            html += tags.texto;
            html += texto.isEmpty() ? kNotaOmitido : texto;
            html += QStringLiteral("</font><BR><BR>");
        } else {
            html += omitido;
        }

        FuenteRtf(rich, estilos.FontVer, 12, nombreRtf);
        rich.AgregaTexto(biblia->Name);
        // The number font is set before the paragraph break, so the new paragraph opens in it.
        FuenteRtf(rich, estilos.FontNum, 10, numeroRtf);
        rich.TerminaParrafo();
        rich.AgregaTexto(numero + kBlancos);
        FuenteRtf(rich, estilos.FontText, 12, textoRtf);
        if (hallado) {
            rich.AgregaTexto(texto);
        } else {
            // Set after FuenteRtf so grey overrides the text colour for the omitted note only.
            rich.FijaColor(ColorQt(ColoresTexto::Gris));
            rich.AgregaTexto(kOmitidoCompara);
        }
        rich.TerminaParrafo();
        // Two paragraph ends between versions match the two <BR> in the HTML.
        rich.TerminaParrafo();
    }
    html += QStringLiteral("</font>");
    pagina.Cabecera = Cabecera(cita);
    pagina.Estado = Estado(cita);
    return pagina;
}

namespace {

// El texto de un versículo dentro de una celda: su marcado vale, salvo el que abriría o cerraría celdas o tablas
// y descuadraría las filas.
QString TextoEnCelda(QString texto)
{
    // Text without '<' can carry no tags, so the regular expression is skipped.
    if (!texto.contains(u'<'))
        return texto;
    // Matches opening and closing tags case-insensitively, with attributes and spaces: "</ TR>"
    // and "<td class=x>" are removed. The \b keeps "<track>" intact.
    static const QRegularExpression estructura(
        QStringLiteral("<\\s*/?\\s*(table|thead|tbody|tfoot|tr|td|th|caption|colgroup|col)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    return texto.remove(estructura);
}

// Las filas de una versión en un capítulo, por número de versículo (la primera si se repite).
std::vector<std::pair<qint32, int>> FilasCapitulo(const TablaVersos &tabla, const VerseRef &cita)
{
    std::vector<std::pair<qint32, int>> filas;
    // Starts at the index of verse 1. If IndiceDe returns a negative index, the column counts as
    // having no verses in this chapter.
    int i = tabla.IndiceDe({cita.book, cita.chapter, 1});
    if (i < 0)
        return filas;
    for (; i < tabla.RecordCount(); ++i) {
        const VerseRef r = tabla.RefEn(i);
        if (r.book != cita.book || r.chapter != cita.chapter)
            break;
        filas.emplace_back(r.verse, i);
    }
    // A stable sort keeps table order among equal numbers, so unique keeps the first. For rows
    // (2,11),(2,12), row 11 stays.
    std::stable_sort(filas.begin(), filas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    filas.erase(std::unique(filas.begin(), filas.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                filas.end());
    return filas;
}

} // namespace

PaginaParalela Paralelo(std::span<const TBiblia3 *const> columnas, const VerseRef &cita, const EstilosTexto &estilos,
                        EscritorRtf &rich)
{
    rich.Vacia();
    const Etiquetas tags(estilos);
    const QString omitido = EtiquetaColor(ColoresTexto::Gris) + QStringLiteral("<I>") + kOmitidoCompara
                          + QStringLiteral("</I></font>");
    const PalabraColor nombreRtf = OscuroSiClaro(estilos.FontVer.Color, ColoresTexto::GranateOscuro);
    const auto [numeroRtf, versoRtf, textoRtf] = EnPapel(estilos);
    const int n = int(columnas.size());
    // La copia RTF es otra tabla con las mismas filas, de un ancho que cabe en una carta o un A4 con sus márgenes.
    EscritorRtf::FilaRtf filaRtf;
    // Cell right edges are cumulative: with three columns and a width of 9000 they fall at 3000,
    // 6000 and 9000. std::max avoids dividing by zero when there are no columns.
    filaRtf.relleno = 60;
    for (int c = 0; c < n; ++c)
        filaRtf.celdas.push_back({AnchoTablaRtf * (c + 1) / std::max(n, 1)});

    // The verse list is the sorted union of every column's numbers: 1,2,3 and 1,3,4 give 1,2,3,4.
    std::vector<std::vector<std::pair<qint32, int>>> filas;
    std::vector<qint32> versos;
    for (const TBiblia3 *b : columnas) {
        filas.push_back(FilasCapitulo(*b->Versos, cita));
        for (const auto &[verso, indice] : filas.back())
            versos.push_back(verso);
    }
    std::sort(versos.begin(), versos.end());
    versos.erase(std::unique(versos.begin(), versos.end()), versos.end());

    PaginaParalela pagina;
    QString &html = pagina.Html;
    html.reserve(512 + qsizetype(versos.size()) * n * 400);
    html += tags.inicio;
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    // An integer share of the width, so three columns get 33% each.
    const QString celda = QStringLiteral("<td valign=\"top\" width=\"%1%\">").arg(100 / std::max(n, 1));
    rich.EmpiezaFila(filaRtf);
    for (const TBiblia3 *b : columnas) {
        html += celda;
        html += CaraHtml(estilos.FontNum.Name);
        html += tags.verso;
        // El nombre viene del catálogo: se ve tal cual.
        html += b->Name.toHtmlEscaped();
        html += QStringLiteral("</font></td>");
        FuenteRtf(rich, estilos.FontVer, 12, nombreRtf);
        rich.AgregaTexto(b->Name);
        rich.TerminaCelda();
    }
    html += QStringLiteral("</tr>");
    rich.TerminaFila();

    // A merge walk. Since `versos` and each column's rows ascend, a column has the verse only if
    // its next unused row matches. For column 1,3,4 at verse 2, row 3 does not match and its index
    // stays put.
    std::vector<size_t> siguiente(size_t(n), 0);
    pagina.Filas.reserve(qsizetype(versos.size()));
    for (const qint32 verso : versos) {
        const bool actual = verso == cita.verse;
        // Set only if some column has the cited verse; otherwise it stays -1.
        if (actual)
            pagina.FilaActual = int(pagina.Filas.size());
        FilaParalela fila{verso, {}};
        fila.Celdas.reserve(n);
        const QString numero = QString::number(verso);
        html += QStringLiteral("<tr>");
        rich.EmpiezaFila(filaRtf);
        for (int c = 0; c < n; ++c) {
            const auto &propias = filas[size_t(c)];
            size_t &k = siguiente[size_t(c)];
            const bool tiene = k < propias.size() && propias[k].first == verso;
            const QString texto = tiene ? columnas[size_t(c)]->Versos->TextoEn(propias[k].second) : QString();
            if (tiene)
                ++k;
            // Falta means the column has no row, Vacio a row with empty text, and Texto a row with
            // text.
            const auto estado = !tiene             ? FilaParalela::Celda::Falta
                                : texto.isEmpty() ? FilaParalela::Celda::Vacio
                                                  : FilaParalela::Celda::Texto;
            fila.Celdas.append(estado);

            html += QStringLiteral("<td valign=\"top\">");
            html += tags.numero;
            html += numero;
            html += kTrasNumero;
            if (estado == FilaParalela::Celda::Falta) {
                html += omitido;
            } else {
                html += tags.texto;
                html += estado == FilaParalela::Celda::Vacio ? kNotaOmitido : TextoEnCelda(texto);
                html += QStringLiteral("</font>");
            }
            html += QStringLiteral("</td>");

            FuenteRtf(rich, estilos.FontNum, 10, numeroRtf);
            rich.AgregaTexto(numero + kBlancos);
            // The current-verse colour appears only in the RTF, since the HTML cells always use
            // tags.texto.
            FuenteRtf(rich, estilos.FontText, 12, actual ? versoRtf : textoRtf);
            if (estado == FilaParalela::Celda::Falta) {
                rich.FijaColor(ColorQt(ColoresTexto::Gris));
                rich.AgregaTexto(kOmitidoCompara);
            } else {
                rich.AgregaTexto(texto);
            }
            rich.TerminaCelda();
        }
        html += QStringLiteral("</tr>");
        rich.TerminaFila();
        pagina.Filas.append(std::move(fila));
    }
    html += QStringLiteral("</table></font>");
    pagina.Cabecera = Cabecera(cita);
    pagina.Estado = Estado(cita);
    return pagina;
}

void RecorreCapitulo(TablaVersos &tabla, const VerseRef &cita)
{
    // Walks the same rows as Capitulo without output, so the cursor ends where the chapter page
    // would leave it.
    UbicaInicioCapitulo(tabla, cita);
    while (tabla.HayFila() && tabla.Libro() == cita.book && tabla.Capitulo() == cita.chapter && !tabla.Eof())
        tabla.Next();
}

QString Cabecera(const VerseRef &cita)
{
    // Two spaces, from kBlancos, separate book and chapter.
    return NombreLibro(cita.book) + kBlancos + QString::number(cita.chapter);
}

QString Estado(const VerseRef &cita)
{
    return TextoCita(cita);
}

} // namespace Paginas
