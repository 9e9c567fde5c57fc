/*
 * Turns a QTextDocument into RTF bytes. EscritorRtf is a stateful writer whose setters only record
 * the pending font, effects, link, paragraph, list and spacing. Output calls such as AgregaTexto,
 * AgregaImagen, TerminaParrafo and the row calls write control words into the body, and character
 * formatting is written only when it changed since it was last written. Font, color and list
 * tables grow along the way, and Rtf() puts them in front of the body. EscritorDocumento walks
 * frames, tables, blocks and fragments, converts pixel measures to twips, and feeds the writer in
 * the order it needs: setters before the content they apply to, and each table row as EmpiezaFila,
 * one TerminaCelda per cell, then TerminaFila.
 */
#include "EscritorRtf.h"

#include "CodePage1252.h"
#include "TextoRico.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace {

void AgregaNumero(QByteArray &salida, long long numero)
{
    salida.append(QByteArray::number(numero));
}

// Relies on the three bullet styles being consecutive enum values between ListSquare and ListDisc,
// so one range test covers disc, circle and square.
bool EsVineta(QTextListFormat::Style estilo)
{
    return estilo <= QTextListFormat::ListDisc && estilo >= QTextListFormat::ListSquare;
}

// La viñeta de \listtext y de \leveltext.
constexpr QChar kVineta(0x2022);

// Gives the \levelnfc number written for each list style. The three bullet styles share one value,
// and any style not listed gives 0.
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

// Besides the font, this clears strike-out, vertical alignment and background, so FijaEfectos must
// follow it, as FijaFormato does. The early return applies only when those effects are already
// off. For example, repeating the same font while strike-out is on still resets strike-out and
// forces the format to be written again.
void EscritorRtf::FijaFuente(const QString &cara, double puntos, const QColor &color, bool negrita, bool cursiva,
                             bool subrayado)
{
    // Lo mismo que ya está no se vuelve a escribir.
    if (m_cara == cara && m_puntos == puntos && m_color == color && m_negrita == negrita && m_cursiva == cursiva
        && m_subrayado == subrayado && !m_tachado && m_vertical == QTextCharFormat::AlignNormal && !m_fondo.isValid())
        return;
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
    // pointSizeF() is not positive when the font's size is set in pixels; such a font is written
    // at 12 points.
    FijaFuente(fuente.family(), fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 12, color, fuente.bold(),
               fuente.italic(), fuente.underline());
}

void EscritorRtf::FijaColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_formatoEmitido = false;
}

void EscritorRtf::FijaEfectos(bool tachado, QTextCharFormat::VerticalAlignment vertical, const QColor &fondo)
{
    if (m_tachado == tachado && m_vertical == vertical && m_fondo == fondo)
        return;
    m_tachado = tachado;
    m_vertical = vertical;
    m_fondo = fondo;
    m_formatoEmitido = false;
}

// Clears spacing and list, so FijaEspacios and FijaLista must come after it. Bullet paragraphs set
// this way all share one disc list, created the first time one is needed.
void EscritorRtf::FijaParrafo(Qt::Alignment alineacion, bool vineta)
{
    m_alineacion = alineacion;
    m_espacios = Espacios();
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

// List ids are 1-based positions in m_listas. The first list gets 1, which later appears as both
// \ls1 and \listid1.
int EscritorRtf::NuevaLista(const QTextListFormat &formato)
{
    m_listas.append(formato);
    return int(m_listas.size());
}

void EscritorRtf::FijaLista(int lista, int nivel, const QString &numero)
{
    // An id outside 1..size turns the list off. The level is clamped to the nine levels of the
    // list table; for example, a list with indent 0 gives level -1, which becomes 0.
    m_lista = lista > 0 && lista <= m_listas.size() ? lista : 0;
    m_nivel = qBound(0, nivel, 8);
    m_numero = numero;
}

void EscritorRtf::FijaEspacios(const Espacios &espacios)
{
    m_espacios = espacios;
}

void EscritorRtf::FijaEnlace(const QString &direccion)
{
    // Only records the link. AjustaEnlace opens or closes the field when the next text or image is
    // written.
    m_enlace = direccion;
}

void EscritorRtf::CierraEnlace()
{
    // Closes any open character group first, then the braces of \fldrslt and of \field.
    if (m_enlaceAbierto.isEmpty())
        return;
    CierraGrupo();
    m_cuerpo.append("}}");
    m_enlaceAbierto.clear();
    // El formato dado dentro del campo se fue con él.
    m_formatoEmitido = false;
}

void EscritorRtf::AjustaEnlace()
{
    // Nothing is written while the same link stays current. A different or empty link closes the
    // open field, and a new field opens only for a non-empty link.
    if (m_enlaceAbierto == m_enlace)
        return;
    CierraEnlace();
    if (m_enlace.isEmpty())
        return;
    CierraGrupo();
    // Las comillas cierran la dirección en la instrucción del campo.
    QString direccion = m_enlace;
    // For example, a"b becomes a%22b, so the quoted address in HYPERLINK cannot end early.
    direccion.replace(u'"', QStringLiteral("%22"));
    m_cuerpo.append("{\\field{\\*\\fldinst HYPERLINK \"" + EscapaTexto(direccion) + "\"}{\\fldrslt ");
    m_enlaceAbierto = m_enlace;
    m_formatoEmitido = false;
}

// Empty text writes nothing, not even \pard. The order matters: the paragraph opens before the
// link field, and the character format is written after it, so it lands inside \fldrslt.
void EscritorRtf::AgregaTexto(QStringView texto)
{
    if (texto.isEmpty())
        return;
    EmpiezaParrafo();
    AjustaEnlace();
    EmiteFormato();
    m_cuerpo.append(EscapaTexto(texto));
}

// Writes the bytes as lowercase hex, 64 bytes (128 digits) per line, with the pixel size and the
// display size in twips as picture attributes.
void EscritorRtf::AgregaImagen(const QByteArray &datos, bool png, QSize pixeles, QSize vista)
{
    EmpiezaParrafo();
    AjustaEnlace();
    EmiteFormato();
    m_cuerpo.append(png ? "{\\pict\\pngblip\\picw" : "{\\pict\\jpegblip\\picw");
    AgregaNumero(m_cuerpo, pixeles.width());
    m_cuerpo.append("\\pich");
    AgregaNumero(m_cuerpo, pixeles.height());
    m_cuerpo.append("\\picwgoal");
    AgregaNumero(m_cuerpo, vista.width());
    m_cuerpo.append("\\pichgoal");
    AgregaNumero(m_cuerpo, vista.height());
    m_cuerpo.append("\r\n");
    static constexpr char kCifras[] = "0123456789abcdef";
    const qsizetype inicio = m_cuerpo.size();
    // Space is sized exactly: 100 bytes make 2 lines, so 200 digits plus 4 line-break characters,
    // 204 in all. Empty data adds nothing between the header and the closing brace.
    const qsizetype lineas = (datos.size() + 63) / 64;
    m_cuerpo.resize(inicio + datos.size() * 2 + lineas * 2);
    char *salida = m_cuerpo.data() + inicio;
    for (qsizetype i = 0; i < datos.size(); ++i) {
        const auto b = static_cast<unsigned char>(datos[i]);
        *salida++ = kCifras[b >> 4];
        *salida++ = kCifras[b & 15];
        // A line break follows every 64th byte and the last byte, so the final short line is also
        // closed.
        if (i % 64 == 63 || i + 1 == datos.size()) {
            *salida++ = '\r';
            *salida++ = '\n';
        }
    }
    m_cuerpo.resize(salida - m_cuerpo.data());
    m_cuerpo.append('}');
}

// EmpiezaParrafo makes even an empty paragraph get its \pard. The link closes before the group and
// the end word, so no field or group spans a paragraph break.
void EscritorRtf::TerminaParrafoCon(const char *fin)
{
    EmpiezaParrafo();
    // Un párrafo vacío también lleva su fuente: de ella depende su altura.
    EmiteFormato();
    CierraEnlace();
    CierraGrupo();
    m_cuerpo.append(fin);
    m_enParrafo = false;
}

void EscritorRtf::TerminaParrafo()
{
    TerminaParrafoCon("\\par\r\n");
}

// Writes one row definition: row alignment, an optional left offset, row padding on all four sides
// in twips, then per cell the merge mark, vertical alignment, borders, padding, background and
// right edge.
void EscritorRtf::EmpiezaFila(const FilaRtf &fila)
{
    m_cuerpo.append("\\trowd\\trgaph0");
    if (fila.alineacion & Qt::AlignHCenter)
        m_cuerpo.append("\\trqc");
    else if (fila.alineacion & Qt::AlignRight)
        m_cuerpo.append("\\trqr");
    else
        m_cuerpo.append("\\trql");
    if (fila.izquierda != 0) {
        m_cuerpo.append("\\trleft");
        AgregaNumero(m_cuerpo, fila.izquierda);
    }
    if (fila.relleno >= 0) {
        const QByteArray r = QByteArray::number(fila.relleno);
        m_cuerpo.append("\\trpaddl" + r + "\\trpaddfl3\\trpaddt" + r + "\\trpaddft3\\trpaddr" + r
                        + "\\trpaddfr3\\trpaddb" + r + "\\trpaddfb3");
    }
    // All three tables are indexed top, left, bottom, right, the same order Celda uses for bordes
    // and relleno.
    static const char *const kBordes[4] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
    static const char *const kRellenos[4] = {"\\clpadt", "\\clpadl", "\\clpadb", "\\clpadr"};
    static const char *const kUnidades[4] = {"\\clpadft3", "\\clpadfl3", "\\clpadfb3", "\\clpadfr3"};
    for (const CeldaRtf &celda : fila.celdas) {
        // 1 marks the first cell of a vertical merge and 2 a cell covered by the one above.
        if (celda.fusionVertical == 1)
            m_cuerpo.append("\\clvmgf");
        else if (celda.fusionVertical == 2)
            m_cuerpo.append("\\clvmrg");
        if (celda.vertical == 1)
            m_cuerpo.append("\\clvertalc");
        else if (celda.vertical == 2)
            m_cuerpo.append("\\clvertalb");
        for (int lado = 0; lado < 4; ++lado) {
            const BordeCelda &b = celda.bordes[lado];
            // A side with zero width writes no border. Other widths are clamped to 1..255.
            if (b.ancho <= 0)
                continue;
            m_cuerpo.append(kBordes[lado]);
            m_cuerpo.append("\\brdrs\\brdrw");
            AgregaNumero(m_cuerpo, qBound(1, b.ancho, 255));
            if (b.color.isValid()) {
                m_cuerpo.append("\\brdrcf");
                AgregaNumero(m_cuerpo, IndiceColor(b.color));
            }
        }
        for (int lado = 0; lado < 4; ++lado) {
            // A negative padding leaves that side unwritten.
            if (celda.relleno[lado] < 0)
                continue;
            m_cuerpo.append(kRellenos[lado]);
            AgregaNumero(m_cuerpo, celda.relleno[lado]);
            m_cuerpo.append(kUnidades[lado]);
        }
        if (celda.fondo.isValid()) {
            m_cuerpo.append("\\clcbpat");
            AgregaNumero(m_cuerpo, IndiceColor(celda.fondo));
        }
        // \cellx is the absolute right edge of the cell, not its width.
        m_cuerpo.append("\\cellx");
        AgregaNumero(m_cuerpo, celda.derecha);
    }
    m_cuerpo.append("\r\n");
    // While m_enTabla is set, every \pard also gets \intbl, which keeps paragraphs inside the row
    // until TerminaFila.
    m_enTabla = true;
}

void EscritorRtf::TerminaCelda()
{
    TerminaParrafoCon("\\cell ");
}

void EscritorRtf::TerminaFila()
{
    m_cuerpo.append("\\row\r\n");
    m_enTabla = false;
}

void EscritorRtf::Vacia()
{
    *this = EscritorRtf();
}

// The font table's order matches the \f indexes handed out by IndiceFuente. The color table starts
// with an empty entry, so \cf0 means automatic and IndiceColor's indexes are shifted by one.
QByteArray EscritorRtf::Rtf() const
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < m_fuentes.size(); ++i) {
        rtf.append("{\\f");
        AgregaNumero(rtf, i);
        rtf.append("\\fnil\\fcharset0 ");
        // El punto y coma cierra el nombre: no puede ir dentro.
        QString nombre = m_fuentes[i];
        // For example, a font named A;B is written as AB.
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
    // A character group still open at the end is closed only in the returned copy; the writer's
    // state stays the same.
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
    // A trailing space ends a final control word, so text appended by the caller does not run into
    // it.
    if (trasPalabra)
        salida.append(' ');
    return salida;
}

// Writes nothing when no list was created, so documents without lists get no list tables.
void EscritorRtf::AgregaTablaListas(QByteArray &rtf) const
{
    if (m_listas.isEmpty())
        return;
    // Nueve niveles iguales por lista, como las escriben los procesadores de texto; cada nivel lleva su
    // número entre el prefijo y el sufijo, o la viñeta.
    rtf.append("{\\*\\listtable");
    for (qsizetype i = 0; i < m_listas.size(); ++i) {
        const QTextListFormat &formato = m_listas[i];
        // Strips control characters and semicolons and keeps 16 characters at most. Prefix, number
        // and suffix then total at most 33 characters, which fits the two-hex-digit length written
        // below.
        const auto limpio = [](QString afijo) {
            afijo.removeIf([](QChar c) { return c < u' ' || c == u';'; });
            return afijo.left(16);
        };
        const QString prefijo = limpio(formato.numberPrefix());
        // When the list format has no suffix, "." is used.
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
                // The level text length counts prefix, the one-character number placeholder and
                // suffix. For example, prefix "(" and suffix ")" give 03, and \levelnumbers gives
                // 02, the placeholder's position.
                rtf.append(QByteArray::number(prefijo.size() + 1 + sufijo.size(), 16).rightJustified(2, '0'));
                // \'0N is the placeholder replaced by the number of level N.
                rtf.append(EscapaTexto(prefijo) + "\\'0" + QByteArray::number(nivel) + EscapaTexto(sufijo));
                rtf.append(";}{\\levelnumbers\\'");
                rtf.append(QByteArray::number(prefijo.size() + 1, 16).rightJustified(2, '0'));
                rtf.append(";}\\fi-");
            }
            // Hanging indent of 360 and left indent of 360 times the level number plus one, the
            // same values EmpiezaParrafo writes for list paragraphs.
            AgregaNumero(rtf, kSangriaNivel);
            rtf.append("\\li");
            AgregaNumero(rtf, kSangriaNivel * (nivel + 1));
            rtf.append('}');
        }
        rtf.append("{\\listname ;}\\listid");
        AgregaNumero(rtf, i + 1);
        rtf.append('}');
    }
    // One override per list, with the same number, so \lsN in a paragraph refers to list N.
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
    // Linear search. The 0-based position is the \f number, so each family appears once.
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
    // Alpha is forced opaque, so colors differing only in alpha share one entry.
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
    // Runs once per paragraph. It also marks the character format as pending, so the first text
    // after \pard writes \plain and the full format again.
    if (m_enParrafo)
        return;
    m_enParrafo = true;
    m_formatoEmitido = false;
    m_cuerpo.append("\\pard");
    if (m_enTabla)
        m_cuerpo.append("\\intbl");
    // Center wins over right, and right over justify. Any other alignment is written as left.
    if (m_alineacion & Qt::AlignHCenter)
        m_cuerpo.append("\\qc");
    else if (m_alineacion & (Qt::AlignRight))
        m_cuerpo.append("\\qr");
    else if (m_alineacion & Qt::AlignJustify)
        m_cuerpo.append("\\qj");
    else
        m_cuerpo.append("\\ql");
    // The indents repeat those of the list table.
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
    const auto medida = [this](const char *palabra, int valor) {
        if (valor == 0)
            return;
        m_cuerpo.append(palabra);
        AgregaNumero(m_cuerpo, valor);
    };
    // Inside a list the list's own indents stand, so the block's left and first-line margins are
    // not written.
    if (m_lista == 0) {
        medida("\\li", m_espacios.izquierda);
        medida("\\fi", m_espacios.primera);
    }
    medida("\\ri", m_espacios.derecha);
    medida("\\sb", m_espacios.antes);
    medida("\\sa", m_espacios.despues);
    medida("\\sl", m_espacios.interlineado);
    // \slmult1 makes \sl a multiple counted in 240ths of a line. \slmult0 makes it exact when
    // negative and a minimum when positive.
    if (m_espacios.interlineado != 0)
        m_cuerpo.append(m_espacios.multiple ? "\\slmult1" : "\\slmult0");
    // The space ends the last control word before the text.
    m_cuerpo.append(' ');
}

void EscritorRtf::CierraGrupo()
{
    if (m_grupoAbierto)
        m_cuerpo.append('}');
    m_grupoAbierto = false;
}

// Writes nothing while the format is already current. Otherwise it closes the previous group, then
// writes \plain and the whole character format.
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
    // \fs is in half points, so 10.5 points gives 21. The value is clamped to 2..3276.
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

namespace {

int Twips(double pixeles)
{
    // Converts pixels with TextoRico::TwipsPorPixel, clamps the result, then rounds to the nearest
    // twip.
    return int(std::lround(std::clamp(pixeles * TextoRico::TwipsPorPixel, -31680.0, 31680.0)));
}

// El ancho de texto de una página A4 con márgenes de 2 cm: el que reparten las tablas sin anchos fijos.
constexpr int kAnchoTexto = 9638;

bool EsPng(const QByteArray &datos)
{
    return datos.startsWith("\x89PNG\r\n\x1a\n");
}

bool EsJpeg(const QByteArray &datos)
{
    return datos.startsWith("\xff\xd8\xff");
}

// Recorre el documento y lo da al escritor: marcos, tablas, bloques y tramos.
class EscritorDocumento
{
public:
    // The document's default font fills in any property a character format does not set.
    explicit EscritorDocumento(const QTextDocument &documento)
        : m_documento(documento)
        , m_base(documento.defaultFont())
    {
    }

    QByteArray Escribe()
    {
        EscribeMarco(m_documento.rootFrame(), true);
        return m_escritor.Rtf();
    }

private:
    void EscribeMarco(QTextFrame *marco, bool raiz);
    void EscribeTabla(QTextTable *tabla);
    // Los bloques de una celda, con los de las tablas que tenga dentro uno tras otro.
    void BloquesDe(QTextFrame::iterator desde, QTextFrame::iterator hasta, std::vector<QTextBlock> &bloques);
    void EscribeBloque(const QTextBlock &bloque, bool ultimoDeCelda);
    // Lo que el escritor necesita de un formato del documento, calculado una vez por formato.
    struct FormatoEscrito
    {
        QString cara;
        double puntos = 12;
        QColor color;
        bool negrita = false, cursiva = false, subrayado = false, tachado = false;
        QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
        QColor fondo;
        QString enlace;
    };
    void FijaFormato(int indice, const QTextCharFormat &formato);
    void EscribeImagen(const QTextImageFormat &formato);
    EscritorRtf::CeldaRtf Celda(const QTextTable *tabla, const QTextTableCell &celda, int derecha) const;

    const QTextDocument &m_documento;
    const QFont m_base;
    EscritorRtf m_escritor;
    QHash<const QTextList *, int> m_numerosDeLista;
    QHash<int, FormatoEscrito> m_escritos;
};

// Tables go to EscribeTabla. Other child frames are walked recursively, so their blocks become
// ordinary paragraphs.
void EscritorDocumento::EscribeMarco(QTextFrame *marco, bool raiz)
{
    for (auto it = marco->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *hijo = it.currentFrame()) {
            if (auto *tabla = qobject_cast<QTextTable *>(hijo))
                EscribeTabla(tabla);
            else
                EscribeMarco(hijo, false);
            continue;
        }
        const QTextBlock bloque = it.currentBlock();
        // El documento siempre tiene un párrafo antes de una tabla que abre el texto: no es del usuario.
        if (raiz && bloque == m_documento.firstBlock() && bloque.length() <= 1) {
            auto siguiente = it;
            ++siguiente;
            if (!siguiente.atEnd() && qobject_cast<QTextTable *>(siguiente.currentFrame()))
                continue;
        }
        EscribeBloque(bloque, false);
    }
}

void EscritorDocumento::BloquesDe(QTextFrame::iterator desde, QTextFrame::iterator hasta,
                                  std::vector<QTextBlock> &bloques)
{
    // Stops at hasta or at the end of the frame. Nested frames are walked recursively, so their
    // blocks are added in document order.
    for (auto it = desde; it != hasta && !it.atEnd(); ++it) {
        if (QTextFrame *hijo = it.currentFrame()) {
            // Una tabla dentro de una celda queda como párrafos de la celda de fuera.
            BloquesDe(hijo->begin(), hijo->end(), bloques);
            continue;
        }
        bloques.push_back(it.currentBlock());
    }
}

// Each side starts from the table's border width and brush. The cell's own width overrides the
// width, a None style zeroes it, and the cell's brush overrides the color. Sides without a padding
// property keep CeldaRtf's default.
EscritorRtf::CeldaRtf EscritorDocumento::Celda(const QTextTable *tabla, const QTextTableCell &celda,
                                                 int derecha) const
{
    EscritorRtf::CeldaRtf c;
    c.derecha = derecha;
    const QTextTableFormat ft = tabla->format();
    const QTextTableCellFormat fc = celda.format().toTableCellFormat();
    const double bordeTabla = ft.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : ft.border();
    const QColor colorTabla = ft.borderBrush().style() == Qt::NoBrush ? QColor() : ft.borderBrush().color();
    const struct {
        QTextFormat::Property ancho, estilo, pincel;
    } lados[4] = {
        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
        {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    for (int lado = 0; lado < 4; ++lado) {
        double ancho = bordeTabla;
        QColor color = colorTabla;
        if (fc.hasProperty(lados[lado].ancho))
            ancho = fc.doubleProperty(lados[lado].ancho);
        if (fc.hasProperty(lados[lado].estilo)
            && fc.intProperty(lados[lado].estilo) == QTextFrameFormat::BorderStyle_None)
            ancho = 0;
        if (fc.hasProperty(lados[lado].pincel))
            color = fc.brushProperty(lados[lado].pincel).color();
        // A non-zero border that rounds to 0 twips is kept at 1.
        c.bordes[lado].ancho = ancho > 0 ? std::max(1, Twips(ancho)) : 0;
        c.bordes[lado].color = color;
    }
    const struct {
        QTextFormat::Property propiedad;
        int lado;
    } rellenos[4] = {{QTextFormat::TableCellTopPadding, 0}, {QTextFormat::TableCellLeftPadding, 1},
                     {QTextFormat::TableCellBottomPadding, 2}, {QTextFormat::TableCellRightPadding, 3}};
    for (const auto &r : rellenos) {
        if (fc.hasProperty(r.propiedad))
            c.relleno[r.lado] = Twips(fc.doubleProperty(r.propiedad));
    }
    if (fc.background().style() != Qt::NoBrush)
        c.fondo = fc.background().color();
    // 1 means middle and 2 means bottom, the codes EmpiezaFila turns into \clvertalc and
    // \clvertalb.
    if (fc.verticalAlignment() == QTextCharFormat::AlignMiddle)
        c.vertical = 1;
    else if (fc.verticalAlignment() == QTextCharFormat::AlignBottom)
        c.vertical = 2;
    return c;
}

void EscritorDocumento::EscribeTabla(QTextTable *tabla)
{
    const QTextTableFormat formato = tabla->format();
    const int columnas = tabla->columns();
    // Los bordes derechos de las columnas: los anchos fijos tal cual, los porcentajes sobre el ancho de texto y
    // el resto repartido por igual.
    const QList<QTextLength> anchos = formato.columnWidthConstraints();
    // For example, three columns, one fixed at 2000 twips, one at 50% and one free: the percentage
    // gives 9638 * 50 / 100 = 4819, and the free column gets 9638 - 6819 = 2819. Free columns
    // never get less than 360.
    std::vector<int> medidas(size_t(columnas), -1);
    int fijo = 0;
    int libres = 0;
    for (int k = 0; k < columnas; ++k) {
        const QTextLength ancho = k < anchos.size() ? anchos[k] : QTextLength();
        if (ancho.type() == QTextLength::FixedLength)
            medidas[size_t(k)] = std::max(1, Twips(ancho.rawValue()));
        else if (ancho.type() == QTextLength::PercentageLength)
            medidas[size_t(k)] = std::max(1, int(kAnchoTexto * ancho.rawValue() / 100));
        if (medidas[size_t(k)] > 0)
            fijo += medidas[size_t(k)];
        else
            ++libres;
    }
    for (int &m : medidas) {
        if (m < 0)
            m = std::max(360, (kAnchoTexto - fijo) / std::max(1, libres));
    }
    // Centered or right-aligned tables get no left offset; only left tables shift by their left
    // margin.
    const int izquierda = formato.alignment() & (Qt::AlignHCenter | Qt::AlignRight) ? 0 : Twips(formato.leftMargin());
    std::vector<int> bordes(static_cast<size_t>(columnas));
    int x = izquierda;
    // Running sums of the widths give each column's right edge; the example above gives 2000, 6819
    // and 9638.
    for (int k = 0; k < columnas; ++k)
        bordes[size_t(k)] = x += medidas[size_t(k)];

    EscritorRtf::FilaRtf filaBase;
    filaBase.izquierda = izquierda;
    filaBase.alineacion = formato.alignment();
    if (formato.hasProperty(QTextFormat::TableCellPadding))
        filaBase.relleno = Twips(formato.cellPadding());
    for (int fila = 0; fila < tabla->rows(); ++fila) {
        EscritorRtf::FilaRtf def = filaBase;
        std::vector<QTextTableCell> celdas;
        for (int k = 0; k < columnas;) {
            const QTextTableCell celda = tabla->cellAt(fila, k);
            // fin is the last column the cell spans, and its edge is the cell's right edge. k then
            // jumps past the span, so a merged cell is defined once.
            const int fin = std::min(columnas, k + std::max(1, celda.columnSpan())) - 1;
            EscritorRtf::CeldaRtf c = Celda(tabla, celda, bordes[size_t(fin)]);
            if (celda.row() != fila)
                c.fusionVertical = 2;  // la cubre la de arriba: va vacía
            else if (celda.rowSpan() > 1)
                c.fusionVertical = 1;
            def.celdas.push_back(c);
            celdas.push_back(celda);
            k = fin + 1;
        }
        m_escritor.EmpiezaFila(def);
        for (size_t i = 0; i < celdas.size(); ++i) {
            std::vector<QTextBlock> bloques;
            if (def.celdas[i].fusionVertical != 2)
                BloquesDe(celdas[i].begin(), celdas[i].end(), bloques);
            // A covered or empty cell still needs a paragraph ending in \cell, so each row has one
            // \cell per \cellx. The default format is cached under index -1.
            if (bloques.empty()) {
                m_escritor.FijaParrafo(Qt::AlignLeft);
                FijaFormato(-1, QTextCharFormat());
                m_escritor.TerminaCelda();
                continue;
            }
            // The last block of a cell ends with \cell, and earlier blocks end with \par.
            for (size_t b = 0; b < bloques.size(); ++b)
                EscribeBloque(bloques[b], b + 1 == bloques.size());
        }
        m_escritor.TerminaFila();
    }
}

void EscritorDocumento::FijaFormato(int indice, const QTextCharFormat &formato)
{
    // Results are cached by the document's format index, so each format is converted once per
    // document.
    auto it = m_escritos.find(indice);
    if (it == m_escritos.end()) {
        FormatoEscrito f;
        const QStringList caras = formato.fontFamilies().toStringList();
        f.cara = caras.isEmpty() ? m_base.family() : caras.first();
        f.puntos = TextoRico::Puntos(formato, m_base);
        f.color = formato.foreground().style() == Qt::NoBrush ? QColor() : formato.foreground().color();
        // Weights from DemiBold upward count as bold.
        f.negrita = formato.hasProperty(QTextFormat::FontWeight) ? formato.fontWeight() >= QFont::DemiBold
                                                                 : m_base.bold();
        f.cursiva = formato.hasProperty(QTextFormat::FontItalic) ? formato.fontItalic() : m_base.italic();
        f.subrayado = formato.hasProperty(QTextFormat::TextUnderlineStyle)
                              || formato.hasProperty(QTextFormat::FontUnderline)
                          ? formato.fontUnderline()
                          : m_base.underline();
        f.tachado = formato.hasProperty(QTextFormat::FontStrikeOut) ? formato.fontStrikeOut() : m_base.strikeOut();
        f.vertical = formato.verticalAlignment();
        f.fondo = formato.background().style() == Qt::NoBrush ? QColor() : formato.background().color();
        f.enlace = formato.isAnchor() ? formato.anchorHref() : QString();
        it = m_escritos.insert(indice, f);
    }
    const FormatoEscrito &f = *it;
    // FijaFuente must come before FijaEfectos because it clears the effects.
    m_escritor.FijaFuente(f.cara, f.puntos, f.color, f.negrita, f.cursiva, f.subrayado);
    m_escritor.FijaEfectos(f.tachado, f.vertical, f.fondo);
    m_escritor.FijaEnlace(f.enlace);
}

// Solo lo que ya tiene el documento o trae su propio nombre (data:): nunca un archivo ni la red.
void EscritorDocumento::EscribeImagen(const QTextImageFormat &formato)
{
    // Images owned by the document take their original bytes from the RecursoOriginal resource. A
    // data URL is read only in its base64 form: in image/png;base64,AAAA the part after the first
    // comma is decoded. Any other name writes nothing.
    const QUrl nombre(formato.name());
    QByteArray datos;
    if (TextoRico::EsImagenPropia(nombre)) {
        const QVariant original = m_documento.resource(TextoRico::RecursoOriginal, TextoRico::OriginalDe(nombre));
        if (original.userType() == QMetaType::QByteArray)
            datos = original.toByteArray();
    } else if (nombre.scheme() == u"data") {
        const QString ruta = nombre.path(QUrl::FullyEncoded);
        const qsizetype coma = ruta.indexOf(u',');
        if (coma >= 0 && ruta.left(coma).endsWith(u";base64"))
            datos = QByteArray::fromBase64(ruta.mid(coma + 1).toLatin1());
    } else {
        return;
    }
    // Bytes that are neither PNG nor JPEG, or no bytes at all, are decoded, or replaced by the
    // image the document shows, and re-encoded as PNG. If that fails, the image is left out.
    if (!EsPng(datos) && !EsJpeg(datos)) {
        // Otro formato, o una imagen sin sus bytes: la que se ve, en PNG.
        QImage imagen;
        if (!datos.isEmpty())
            imagen = QImage::fromData(datos);
        if (imagen.isNull() && (TextoRico::EsImagenPropia(nombre) || nombre.scheme() == u"data")) {
            const QVariant vista = m_documento.resource(QTextDocument::ImageResource, nombre);
            if (vista.userType() == QMetaType::QImage)
                imagen = vista.value<QImage>();
            else if (vista.userType() == QMetaType::QPixmap)
                imagen = vista.value<QPixmap>().toImage();
        }
        if (imagen.isNull())
            return;
        datos.clear();
        QBuffer buffer(&datos);
        buffer.open(QIODevice::WriteOnly);
        if (!imagen.save(&buffer, "PNG"))
            return;
    }
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    // The pixel size comes from the image header. An invalid or empty size leaves the image out.
    const QSize pixeles = QImageReader(&buffer).size();
    if (!pixeles.isValid() || pixeles.isEmpty())
        return;
    double ancho = formato.width();
    double alto = formato.height();
    // A missing display dimension follows the aspect ratio. For example, width 200 on a 400 by 100
    // image gives height 50; with neither set, the pixel size is used.
    if (ancho <= 0 && alto <= 0) {
        ancho = pixeles.width();
        alto = pixeles.height();
    } else if (ancho <= 0) {
        ancho = alto * pixeles.width() / pixeles.height();
    } else if (alto <= 0) {
        alto = ancho * pixeles.height() / pixeles.width();
    }
    m_escritor.AgregaImagen(datos, EsPng(datos), pixeles, QSize(std::max(1, Twips(ancho)), std::max(1, Twips(alto))));
}

void EscritorDocumento::EscribeBloque(const QTextBlock &bloque, bool ultimoDeCelda)
{
    const QTextList *lista = bloque.textList();
    const QTextListFormat::Style estilo = lista ? lista->format().style() : QTextListFormat::ListStyleUndefined;
    const QTextBlockFormat fb = bloque.blockFormat();
    // The order is FijaParrafo, then FijaEspacios and FijaLista, because FijaParrafo clears both.
    m_escritor.FijaParrafo(fb.alignment());
    EscritorRtf::Espacios espacios;
    // indent counts steps of the document's indentWidth added to the left margin.
    espacios.izquierda = Twips(fb.leftMargin() + fb.indent() * m_documento.indentWidth());
    espacios.primera = Twips(fb.textIndent());
    espacios.derecha = Twips(fb.rightMargin());
    espacios.antes = Twips(fb.topMargin());
    espacios.despues = Twips(fb.bottomMargin());
    switch (fb.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // 100% is left unwritten. For example, 150% becomes 360, a multiple in 240ths.
        if (std::lround(fb.lineHeight()) != 100) {
            espacios.interlineado = int(std::lround(fb.lineHeight() * 240 / 100));
            espacios.multiple = true;
        }
        break;
    // A fixed height is written negative so the writer marks it exact; a minimum height stays
    // positive.
    case QTextBlockFormat::FixedHeight: espacios.interlineado = -std::max(1, Twips(fb.lineHeight())); break;
    case QTextBlockFormat::MinimumHeight: espacios.interlineado = std::max(1, Twips(fb.lineHeight())); break;
    default: break;
    }
    m_escritor.FijaEspacios(espacios);
    if (lista) {
        // Each QTextList gets a writer list the first time one of its blocks appears. Its level is
        // the list's indent minus one.
        int &numero = m_numerosDeLista[lista];
        if (numero == 0)
            numero = m_escritor.NuevaLista(lista->format());
        m_escritor.FijaLista(numero, lista->format().indent() - 1,
                             EsVineta(estilo) ? QString(kVineta) : lista->itemText(bloque));
    }
    // The block's own format is set first, so an empty paragraph still carries its font when
    // TerminaParrafoCon writes it.
    FijaFormato(bloque.charFormatIndex(), bloque.charFormat());
    for (auto it = bloque.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragmento = it.fragment();
        if (!fragmento.isValid())
            continue;
        const QTextCharFormat formato = fragmento.charFormat();
        FijaFormato(fragmento.charFormatIndex(), formato);
        // Each character of an image fragment is a separate image, written once per character.
        if (formato.isImageFormat()) {
            // Varias imágenes iguales seguidas son un solo tramo: una por carácter.
            for (qsizetype i = 0; i < fragmento.length(); ++i)
                EscribeImagen(formato.toImageFormat());
            continue;
        }
        m_escritor.AgregaTexto(fragmento.text());
    }
    if (ultimoDeCelda)
        m_escritor.TerminaCelda();
    else
        m_escritor.TerminaParrafo();
}

} // namespace

QByteArray RtfDesdeDocumento(const QTextDocument &documento)
{
    // Each call uses a new writer and walker, so no fonts, colors or lists carry over between
    // documents.
    return EscritorDocumento(documento).Escribe();
}
