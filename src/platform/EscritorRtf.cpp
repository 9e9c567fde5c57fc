#include "EscritorRtf.h"

#include "CodePage1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

// La cara "Symbol" da la viñeta \'b7, como la escriben los procesadores de texto.
const QString kCaraVinetas = QStringLiteral("Symbol");

void AgregaNumero(QByteArray &salida, long long numero)
{
    salida.append(QByteArray::number(numero));
}

} // namespace

void EscritorRtf::FijaFuente(const QString &cara, double puntos, const QColor &color, bool negrita, bool cursiva,
                             bool subrayado)
{
    cara_ = cara;
    puntos_ = puntos;
    color_ = color;
    negrita_ = negrita;
    cursiva_ = cursiva;
    subrayado_ = subrayado;
    formatoEmitido_ = false;
}

void EscritorRtf::FijaFuente(const QFont &fuente, const QColor &color)
{
    FijaFuente(fuente.family(), fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 12, color, fuente.bold(),
               fuente.italic(), fuente.underline());
}

void EscritorRtf::FijaColor(const QColor &color)
{
    color_ = color;
    formatoEmitido_ = false;
}

void EscritorRtf::FijaParrafo(Qt::Alignment alineacion, bool vineta)
{
    alineacion_ = alineacion;
    vineta_ = vineta;
}

void EscritorRtf::AgregaTexto(QStringView texto)
{
    if (texto.isEmpty())
        return;
    EmpiezaParrafo();
    EmiteFormato();
    cuerpo_.append(EscapaTexto(texto));
}

void EscritorRtf::TerminaParrafo()
{
    EmpiezaParrafo();
    // Un párrafo vacío también lleva su fuente: de ella depende su altura.
    EmiteFormato();
    cuerpo_.append("\\par\r\n");
    enParrafo_ = false;
}

void EscritorRtf::Vacia()
{
    *this = EscritorRtf();
}

QByteArray EscritorRtf::Rtf() const
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < fuentes_.size(); ++i) {
        rtf.append("{\\f");
        AgregaNumero(rtf, i);
        if (i == fuenteVinetas_)
            rtf.append("\\ftech\\fcharset2 ");
        else
            rtf.append("\\fnil\\fcharset0 ");
        // El punto y coma cierra el nombre: no puede ir dentro.
        QString nombre = fuentes_[i];
        nombre.remove(u';');
        rtf.append(EscapaTexto(nombre));
        rtf.append(";}");
    }
    rtf.append("}{\\colortbl ;");
    for (const QRgb c : colores_) {
        rtf.append("\\red");
        AgregaNumero(rtf, qRed(c));
        rtf.append("\\green");
        AgregaNumero(rtf, qGreen(c));
        rtf.append("\\blue");
        AgregaNumero(rtf, qBlue(c));
        rtf.append(';');
    }
    rtf.append("}\r\n");
    rtf.append(cuerpo_);
    rtf.append("}\r\n");
    return rtf;
}

QByteArray EscritorRtf::EscapaTexto(QStringView texto)
{
    QByteArray salida;
    salida.reserve(texto.size());
    // Tras una palabra de control, una letra, un dígito o un blanco se leerían como parte de ella.
    bool trasPalabra = false;
    auto palabra = [&](const char *control) {
        salida.append(control);
        trasPalabra = true;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            salida.append('\\');
            salida.append(char(c));
            trasPalabra = false;
        } else if (c == u'\t') {
            palabra("\\tab");
        } else if (c == u'\n' || c == 0x2028) {
            palabra("\\line");
        } else if (c == 0x2029) {
            palabra("\\par");
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c < 0x80) {
            if (trasPalabra)
                salida.append(' ');
            salida.append(char(c));
            trasPalabra = false;
        } else if (const int codigo = Cp1252::Codigo(c); codigo >= 0) {
            salida.append("\\'");
            salida.append(QByteArray::number(codigo, 16));
            trasPalabra = false;
        } else {
            // Fuera de 1252 (o un control C1 sin letra): \uN con N de 16 bits con signo y '?' para el que no lo lea.
            salida.append("\\u");
            AgregaNumero(salida, c > 0x7FFF ? int(c) - 0x10000 : int(c));
            salida.append('?');
            trasPalabra = false;
        }
    }
    if (trasPalabra)
        salida.append(' ');
    return salida;
}

int EscritorRtf::IndiceFuente(const QString &cara)
{
    qsizetype i = fuentes_.indexOf(cara);
    if (i < 0) {
        fuentes_.append(cara);
        i = fuentes_.size() - 1;
    }
    return int(i);
}

int EscritorRtf::IndiceColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    const QRgb rgb = color.rgb() | 0xFF000000;
    qsizetype i = colores_.indexOf(rgb);
    if (i < 0) {
        colores_.append(rgb);
        i = colores_.size() - 1;
    }
    return int(i) + 1;
}

void EscritorRtf::EmpiezaParrafo()
{
    if (enParrafo_)
        return;
    enParrafo_ = true;
    formatoEmitido_ = false;
    cuerpo_.append("\\pard");
    if (alineacion_ & Qt::AlignHCenter)
        cuerpo_.append("\\qc");
    else if (alineacion_ & (Qt::AlignRight))
        cuerpo_.append("\\qr");
    else if (alineacion_ & Qt::AlignJustify)
        cuerpo_.append("\\qj");
    else
        cuerpo_.append("\\ql");
    if (vineta_) {
        if (fuenteVinetas_ < 0)
            fuenteVinetas_ = IndiceFuente(kCaraVinetas);
        const QByteArray f = QByteArray::number(fuenteVinetas_);
        // \pntext lleva la viñeta para quien no entiende \pn.
        cuerpo_.append("{\\pntext\\f" + f + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f
                       + "\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360");
    }
    cuerpo_.append(' ');
}

void EscritorRtf::EmiteFormato()
{
    if (formatoEmitido_)
        return;
    formatoEmitido_ = true;
    cuerpo_.append("\\plain\\f");
    AgregaNumero(cuerpo_, IndiceFuente(cara_));
    cuerpo_.append("\\fs");
    AgregaNumero(cuerpo_, qBound(2LL, std::llround(puntos_ * 2), 3276LL));
    cuerpo_.append("\\cf");
    AgregaNumero(cuerpo_, IndiceColor(color_));
    if (negrita_)
        cuerpo_.append("\\b");
    if (cursiva_)
        cuerpo_.append("\\i");
    if (subrayado_)
        cuerpo_.append("\\ul");
    cuerpo_.append(' ');
}

QByteArray RtfDesdeDocumento(const QTextDocument &documento)
{
    EscritorRtf escritor;
    const QFont base = documento.defaultFont();
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextList *lista = bloque.textList();
        const bool vineta = lista && lista->format().style() <= QTextListFormat::ListDisc
                            && lista->format().style() >= QTextListFormat::ListSquare;
        escritor.FijaParrafo(bloque.blockFormat().alignment(), vineta);
        auto fijaFormato = [&](const QTextCharFormat &formato) {
            const QStringList caras = formato.fontFamilies().toStringList();
            const QString cara = caras.isEmpty() ? base.family() : caras.first();
            const double puntos = formato.fontPointSize() > 0 ? formato.fontPointSize()
                                  : base.pointSizeF() > 0   ? base.pointSizeF()
                                                            : 12;
            const QColor color = formato.foreground().style() == Qt::NoBrush ? QColor()
                                                                             : formato.foreground().color();
            const bool negrita = formato.hasProperty(QTextFormat::FontWeight)
                                     ? formato.fontWeight() >= QFont::DemiBold
                                     : base.bold();
            const bool cursiva = formato.hasProperty(QTextFormat::FontItalic) ? formato.fontItalic()
                                                                              : base.italic();
            const bool subrayado = formato.hasProperty(QTextFormat::TextUnderlineStyle)
                                           || formato.hasProperty(QTextFormat::FontUnderline)
                                       ? formato.fontUnderline()
                                       : base.underline();
            escritor.FijaFuente(cara, puntos, color, negrita, cursiva, subrayado);
        };
        fijaFormato(bloque.charFormat());
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.isValid())
                continue;
            fijaFormato(fragmento.charFormat());
            escritor.AgregaTexto(fragmento.text());
        }
        escritor.TerminaParrafo();
    }
    return escritor.Rtf();
}
