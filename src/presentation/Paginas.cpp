#include "Paginas.h"

#include "Biblias.h"
#include "BookTables.h"
#include "CursorVersos.h"
#include "EscritorRtf.h"
#include "TablaVersos.h"

namespace Paginas {

namespace {

const QString kNotaOmitido = QStringLiteral("<font color=\"#c8c8c8\"> El versículo fue omitido</font>");
const QString kOmitidoCompara = QStringLiteral("El versículo fue omitido...");
const QString kBlancos = QStringLiteral("  ");

QString TamanoHtml(int tamano) { return QStringLiteral(" size=\"") + QString::number(tamano) + u'"'; }

PalabraColor OscuroSiClaro(PalabraColor color, PalabraColor sustituto)
{
    return EsColorClaro(color) ? sustituto : color;
}

void FuenteRtf(EscritorRtf &rich, const FuenteTexto &fuente, double puntos, PalabraColor color)
{
    rich.FijaFuente(fuente.Name, puntos, ColorQt(color), fuente.Negrita, fuente.Cursiva, fuente.Subrayado);
}

// Lo común a las dos páginas: la etiqueta de apertura del número ya con su color.
struct Etiquetas
{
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

const QString kTrasNumero = QStringLiteral("</sup></B></font> <font");

} // namespace

QString CaraHtml(const QString &cara)
{
    QString salida = QStringLiteral("<font face=\"");
    salida += QString(cara).replace(u'"', QStringLiteral("\"\""));
    salida += u'"';
    return salida;
}

ColoresEnPapel EnPapel(const EstilosTexto &estilos)
{
    return {OscuroSiClaro(estilos.FontNum.Color, ColoresTexto::GranateOscuro),
            OscuroSiClaro(estilos.FontVer.Color, ColoresTexto::VerdeAzulado),
            OscuroSiClaro(estilos.FontText.Color, ColoresTexto::Negro)};
}

bool CompruebaOmitido(TablaVersos &tabla, VerseRef &cita, bool cursorListo)
{
    if (UbicaVersiculo(tabla, cita) || cursorListo)
        return false;
    cita.verse = 1;
    return true;
}

PaginaTexto Capitulo(TablaVersos &tabla, const VerseRef &cita, const EstilosTexto &estilos, EscritorRtf &rich)
{
    rich.Vacia();
    UbicaInicioCapitulo(tabla, cita);
    const Etiquetas tags(estilos);
    const auto [numeroRtf, versoRtf, textoRtf] = EnPapel(estilos);

    PaginaTexto pagina;
    QString &html = pagina.Html;
    html.reserve(256 + 200 * 64);
    html += tags.inicio;
    while (tabla.HayFila() && tabla.Libro() == cita.book && tabla.Capitulo() == cita.chapter && !tabla.Eof()) {
        const QString numero = QString::number(tabla.Versiculo());
        const QString texto = tabla.Texto();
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
    pagina.Cabecera = Cabecera(cita);
    pagina.Estado = Estado(cita);
    return pagina;
}

PaginaTexto Compara(std::span<const std::unique_ptr<TBiblia3>> biblias, const VerseRef &cita,
                    const EstilosTexto &estilos, EscritorRtf &rich)
{
    rich.Vacia();
    const Etiquetas tags(estilos);
    const QString cabeceraVersion = CaraHtml(estilos.FontNum.Name) + tags.verso;
    const QString omitido = EtiquetaColor(ColoresTexto::Gris) + QStringLiteral("<I>")
                          + kOmitidoCompara + QStringLiteral("</I></font><BR><BR>");
    const PalabraColor nombreRtf = OscuroSiClaro(estilos.FontVer.Color, ColoresTexto::GranateOscuro);
    const PalabraColor numeroRtf = OscuroSiClaro(estilos.FontNum.Color, ColoresTexto::GranateOscuro);
    const PalabraColor textoRtf = OscuroSiClaro(estilos.FontText.Color, ColoresTexto::Negro);

    PaginaTexto pagina;
    QString &html = pagina.Html;
    html += tags.inicio;
    for (const auto &biblia : biblias) {
        TablaVersos &tabla = *biblia->Versos;
        tabla.First();
        const bool hallado = tabla.Locate(cita);

        html += cabeceraVersion;
        // El nombre viene del catálogo: se ve tal cual (el texto del versículo, en cambio, trae su marcado).
        html += biblia->Name.toHtmlEscaped();
        html += QStringLiteral("</font><BR>");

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
        FuenteRtf(rich, estilos.FontNum, 10, numeroRtf);
        rich.TerminaParrafo();
        rich.AgregaTexto(numero + kBlancos);
        FuenteRtf(rich, estilos.FontText, 12, textoRtf);
        if (hallado) {
            rich.AgregaTexto(texto);
        } else {
            rich.FijaColor(ColorQt(ColoresTexto::Gris));
            rich.AgregaTexto(kOmitidoCompara);
        }
        rich.TerminaParrafo();
        rich.TerminaParrafo();
    }
    html += QStringLiteral("</font>");
    pagina.Cabecera = Cabecera(cita);
    pagina.Estado = Estado(cita);
    return pagina;
}

QString Cabecera(const VerseRef &cita)
{
    return NombreLibro(cita.book) + kBlancos + QString::number(cita.chapter);
}

QString Estado(const VerseRef &cita)
{
    return TextoCita(cita);
}

} // namespace Paginas
