#include "EscritorRtf.h"

#include "CodePage1252.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

void AgregaNumero(QByteArray &salida, long long numero)
{
    salida.append(QByteArray::number(numero));
}

bool EsVineta(QTextListFormat::Style estilo)
{
    return estilo <= QTextListFormat::ListDisc && estilo >= QTextListFormat::ListSquare;
}

// La viñeta de \listtext y de \leveltext.
constexpr QChar kVineta(0x2022);

int NfcDeEstilo(QTextListFormat::Style estilo)
{
    switch (estilo) {
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return 23;
    default: return 0;
    }
}

// Sangría de cada nivel, en veintavos de punto.
constexpr int kSangriaNivel = 360;

} // namespace

void EscritorRtf::FijaFuente(const QString &cara, double puntos, const QColor &color, bool negrita, bool cursiva,
                             bool subrayado)
{
    m_cara = cara;
    m_puntos = puntos;
    m_color = color;
    m_negrita = negrita;
    m_cursiva = cursiva;
    m_subrayado = subrayado;
    m_tachado = false;
    m_vertical = QTextCharFormat::AlignNormal;
    m_fondo = QColor();
    m_formatoEmitido = false;
}

void EscritorRtf::FijaFuente(const QFont &fuente, const QColor &color)
{
    FijaFuente(fuente.family(), fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 12, color, fuente.bold(),
               fuente.italic(), fuente.underline());
}

void EscritorRtf::FijaColor(const QColor &color)
{
    m_color = color;
    m_formatoEmitido = false;
}

void EscritorRtf::FijaEfectos(bool tachado, QTextCharFormat::VerticalAlignment vertical, const QColor &fondo)
{
    m_tachado = tachado;
    m_vertical = vertical;
    m_fondo = fondo;
    m_formatoEmitido = false;
}

void EscritorRtf::FijaParrafo(Qt::Alignment alineacion, bool vineta)
{
    m_alineacion = alineacion;
    m_lista = 0;
    if (vineta) {
        if (m_listaVinetas == 0) {
            QTextListFormat formato;
            formato.setStyle(QTextListFormat::ListDisc);
            m_listaVinetas = NuevaLista(formato);
        }
        FijaLista(m_listaVinetas, 0, kVineta);
    }
}

int EscritorRtf::NuevaLista(const QTextListFormat &formato)
{
    m_listas.append(formato);
    return int(m_listas.size());
}

void EscritorRtf::FijaLista(int lista, int nivel, const QString &numero)
{
    m_lista = lista > 0 && lista <= m_listas.size() ? lista : 0;
    m_nivel = qBound(0, nivel, 8);
    m_numero = numero;
}

void EscritorRtf::AgregaTexto(QStringView texto)
{
    if (texto.isEmpty())
        return;
    EmpiezaParrafo();
    EmiteFormato();
    m_cuerpo.append(EscapaTexto(texto));
}

void EscritorRtf::TerminaParrafo()
{
    EmpiezaParrafo();
    // Un párrafo vacío también lleva su fuente: de ella depende su altura.
    EmiteFormato();
    CierraGrupo();
    m_cuerpo.append("\\par\r\n");
    m_enParrafo = false;
}

void EscritorRtf::Vacia()
{
    *this = EscritorRtf();
}

QByteArray EscritorRtf::Rtf() const
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < m_fuentes.size(); ++i) {
        rtf.append("{\\f");
        AgregaNumero(rtf, i);
        rtf.append("\\fnil\\fcharset0 ");
        // El punto y coma cierra el nombre: no puede ir dentro.
        QString nombre = m_fuentes[i];
        nombre.remove(u';');
        rtf.append(EscapaTexto(nombre));
        rtf.append(";}");
    }
    rtf.append("}{\\colortbl ;");
    for (const QRgb c : m_colores) {
        rtf.append("\\red");
        AgregaNumero(rtf, qRed(c));
        rtf.append("\\green");
        AgregaNumero(rtf, qGreen(c));
        rtf.append("\\blue");
        AgregaNumero(rtf, qBlue(c));
        rtf.append(';');
    }
    rtf.append("}");
    AgregaTablaListas(rtf);
    rtf.append("\r\n");
    rtf.append(m_cuerpo);
    if (m_grupoAbierto)
        rtf.append('}');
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

void EscritorRtf::AgregaTablaListas(QByteArray &rtf) const
{
    if (m_listas.isEmpty())
        return;
    // Nueve niveles iguales por lista, como las escriben los procesadores de texto; cada nivel lleva su
    // número entre el prefijo y el sufijo, o la viñeta.
    rtf.append("{\\*\\listtable");
    for (qsizetype i = 0; i < m_listas.size(); ++i) {
        const QTextListFormat &formato = m_listas[i];
        const auto limpio = [](QString afijo) {
            afijo.removeIf([](QChar c) { return c < u' ' || c == u';'; });
            return afijo.left(16);
        };
        const QString prefijo = limpio(formato.numberPrefix());
        const QString sufijo = limpio(formato.hasProperty(QTextFormat::ListNumberSuffix) ? formato.numberSuffix()
                                                                                         : QStringLiteral("."));
        const QByteArray nfc = QByteArray::number(NfcDeEstilo(formato.style()));
        const bool vineta = EsVineta(formato.style());
        rtf.append("\r\n{\\list\\listtemplateid");
        AgregaNumero(rtf, i + 1);
        for (int nivel = 0; nivel < 9; ++nivel) {
            rtf.append("\r\n{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc
                       + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext\\'");
            if (vineta) {
                rtf.append("01" + EscapaTexto(QString(kVineta)) + ";}{\\levelnumbers;}\\fi-");
            } else {
                rtf.append(QByteArray::number(prefijo.size() + 1 + sufijo.size(), 16).rightJustified(2, '0'));
                rtf.append(EscapaTexto(prefijo) + "\\'0" + QByteArray::number(nivel) + EscapaTexto(sufijo));
                rtf.append(";}{\\levelnumbers\\'");
                rtf.append(QByteArray::number(prefijo.size() + 1, 16).rightJustified(2, '0'));
                rtf.append(";}\\fi-");
            }
            AgregaNumero(rtf, kSangriaNivel);
            rtf.append("\\li");
            AgregaNumero(rtf, kSangriaNivel * (nivel + 1));
            rtf.append('}');
        }
        rtf.append("{\\listname ;}\\listid");
        AgregaNumero(rtf, i + 1);
        rtf.append('}');
    }
    rtf.append("}\r\n{\\*\\listoverridetable");
    for (qsizetype i = 0; i < m_listas.size(); ++i) {
        rtf.append("{\\listoverride\\listid");
        AgregaNumero(rtf, i + 1);
        rtf.append("\\listoverridecount0\\ls");
        AgregaNumero(rtf, i + 1);
        rtf.append('}');
    }
    rtf.append('}');
}

int EscritorRtf::IndiceFuente(const QString &cara)
{
    qsizetype i = m_fuentes.indexOf(cara);
    if (i < 0) {
        m_fuentes.append(cara);
        i = m_fuentes.size() - 1;
    }
    return int(i);
}

int EscritorRtf::IndiceColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    const QRgb rgb = color.rgb() | 0xFF000000;
    qsizetype i = m_colores.indexOf(rgb);
    if (i < 0) {
        m_colores.append(rgb);
        i = m_colores.size() - 1;
    }
    return int(i) + 1;
}

void EscritorRtf::EmpiezaParrafo()
{
    if (m_enParrafo)
        return;
    m_enParrafo = true;
    m_formatoEmitido = false;
    m_cuerpo.append("\\pard");
    if (m_alineacion & Qt::AlignHCenter)
        m_cuerpo.append("\\qc");
    else if (m_alineacion & (Qt::AlignRight))
        m_cuerpo.append("\\qr");
    else if (m_alineacion & Qt::AlignJustify)
        m_cuerpo.append("\\qj");
    else
        m_cuerpo.append("\\ql");
    if (m_lista > 0) {
        // \listtext lleva el número para quien no entiende \ls.
        m_cuerpo.append("{\\listtext\\plain " + EscapaTexto(m_numero) + "\\tab}\\ls");
        AgregaNumero(m_cuerpo, m_lista);
        m_cuerpo.append("\\ilvl");
        AgregaNumero(m_cuerpo, m_nivel);
        m_cuerpo.append("\\fi-");
        AgregaNumero(m_cuerpo, kSangriaNivel);
        m_cuerpo.append("\\li");
        AgregaNumero(m_cuerpo, kSangriaNivel * (m_nivel + 1));
    }
    m_cuerpo.append(' ');
}

void EscritorRtf::CierraGrupo()
{
    if (m_grupoAbierto)
        m_cuerpo.append('}');
    m_grupoAbierto = false;
}

void EscritorRtf::EmiteFormato()
{
    if (m_formatoEmitido)
        return;
    m_formatoEmitido = true;
    CierraGrupo();
    // LibreOffice parte el párrafo ante un \super o \sub sueltos seguidos de \plain: van en su grupo.
    if (m_vertical != QTextCharFormat::AlignNormal) {
        m_cuerpo.append('{');
        m_grupoAbierto = true;
    }
    m_cuerpo.append("\\plain\\f");
    AgregaNumero(m_cuerpo, IndiceFuente(m_cara));
    m_cuerpo.append("\\fs");
    AgregaNumero(m_cuerpo, qBound(2LL, std::llround(m_puntos * 2), 3276LL));
    m_cuerpo.append("\\cf");
    AgregaNumero(m_cuerpo, IndiceColor(m_color));
    if (m_negrita)
        m_cuerpo.append("\\b");
    if (m_cursiva)
        m_cuerpo.append("\\i");
    if (m_subrayado)
        m_cuerpo.append("\\ul");
    if (m_tachado)
        m_cuerpo.append("\\strike");
    if (m_vertical == QTextCharFormat::AlignSuperScript)
        m_cuerpo.append("\\super");
    else if (m_vertical == QTextCharFormat::AlignSubScript)
        m_cuerpo.append("\\sub");
    if (m_fondo.isValid()) {
        // \highlight para los lectores antiguos, \chcbpat para el color exacto en los nuevos.
        const QByteArray indice = QByteArray::number(IndiceColor(m_fondo));
        m_cuerpo.append("\\highlight" + indice + "\\chcbpat" + indice);
    }
    m_cuerpo.append(' ');
}

QByteArray RtfDesdeDocumento(const QTextDocument &documento)
{
    EscritorRtf escritor;
    const QFont base = documento.defaultFont();
    QHash<const QTextList *, int> numerosDeLista;
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextList *lista = bloque.textList();
        const QTextListFormat::Style estilo = lista ? lista->format().style() : QTextListFormat::ListStyleUndefined;
        escritor.FijaParrafo(bloque.blockFormat().alignment());
        if (lista) {
            int &numero = numerosDeLista[lista];
            if (numero == 0)
                numero = escritor.NuevaLista(lista->format());
            escritor.FijaLista(numero, lista->format().indent() - 1,
                               EsVineta(estilo) ? QString(kVineta) : lista->itemText(bloque));
        }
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
            const bool tachado = formato.hasProperty(QTextFormat::FontStrikeOut) ? formato.fontStrikeOut()
                                                                                 : base.strikeOut();
            const QColor fondo = formato.background().style() == Qt::NoBrush ? QColor()
                                                                             : formato.background().color();
            escritor.FijaEfectos(tachado, formato.verticalAlignment(), fondo);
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
