#include "LectorRtf.h"

#include "CodePage1252.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace {

// Más allá de esta profundidad los grupos se saltan enteros: la pila no crece con la entrada.
constexpr int kProfundidadMaxima = 200;
constexpr int kLargoNombreMaximo = 256;
constexpr int kTamanoMinimo = 2;     // medios puntos
constexpr int kTamanoMaximo = 3276;  // 1638 puntos, el tope de los procesadores de texto
constexpr long long kParametroMaximo = 1LL << 40;
// Cada bloque de QTextDocument cuesta cientos de bytes: no puede haber uno por cada "\par " de la entrada.
constexpr qsizetype kParrafosMaximos = 1 << 18;
// Cada elemento que entra en una QTextList repasa la lista entera: las listas largas serían cuadráticas.
constexpr int kElementosPorLista = 1000;
constexpr int kElementosDeListaMaximos = 20000;
// Las tablas reales tienen decenas de colores; cada ";" de más costaría una entrada.
constexpr qsizetype kColoresMaximos = 1 << 12;
constexpr qsizetype kListasMaximas = 1 << 10;
constexpr int kNivelesPorLista = 9;
constexpr qsizetype kLargoTextoNivel = 64;

enum class Palabra {
    Desconocida,
    // Destinos
    TablaFuentes, TablaColores, Saltar, TextoVineta, Pn, PnAntes, PnDespues, Asterisco,
    // Tabla de listas
    TablaListas, Lista, NivelLista, NivelNfc, TextoNivel, ListId,
    // Documento
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin, Charset, Cpg,
    // Caracteres
    Plain, F, Fs, Cf, Cb, Highlight, B, I, Ul, UlNone, Strike, V, Super, Sub, NoSuperSub, Up, Dn,
    // Párrafos
    Pard, Ql, Qc, Qr, Qj, Ls, Ilvl, PnBullet, PnBody, PnDec, PnLcltr, PnUcltr, PnLcrm, PnUcrm,
    // Colores
    Red, Green, Blue,
    // Caracteres especiales
    Par, Line, Tab, Cell, EmDash, EnDash, Bullet, LQuote, RQuote, LDblQuote, RDblQuote, EmSpace, EnSpace,
};

const std::unordered_map<std::string_view, Palabra> &Palabras()
{
    static const std::unordered_map<std::string_view, Palabra> tabla = [] {
        std::unordered_map<std::string_view, Palabra> t = {
            {"fonttbl", Palabra::TablaFuentes}, {"colortbl", Palabra::TablaColores},
            {"pntext", Palabra::TextoVineta}, {"listtext", Palabra::TextoVineta}, {"pn", Palabra::Pn},
            {"pntxtb", Palabra::PnAntes}, {"pntxta", Palabra::PnDespues}, {"listtable", Palabra::TablaListas},
            {"listoverridetable", Palabra::TablaListas}, {"list", Palabra::Lista},
            {"listlevel", Palabra::NivelLista}, {"levelnfc", Palabra::NivelNfc}, {"levelnfcn", Palabra::NivelNfc},
            {"leveltext", Palabra::TextoNivel}, {"listid", Palabra::ListId}, {"ilvl", Palabra::Ilvl},
            {"ansi", Palabra::Ansi}, {"mac", Palabra::Mac}, {"pc", Palabra::Pc}, {"pca", Palabra::Pca},
            {"ansicpg", Palabra::AnsiCpg}, {"deff", Palabra::Deff}, {"uc", Palabra::Uc}, {"u", Palabra::U},
            {"bin", Palabra::Bin}, {"fcharset", Palabra::Charset}, {"cpg", Palabra::Cpg},
            {"plain", Palabra::Plain}, {"f", Palabra::F}, {"fs", Palabra::Fs}, {"cf", Palabra::Cf},
            {"cb", Palabra::Cb}, {"chcbpat", Palabra::Cb}, {"highlight", Palabra::Highlight},
            {"b", Palabra::B}, {"i", Palabra::I}, {"ulnone", Palabra::UlNone}, {"strike", Palabra::Strike},
            {"striked", Palabra::Strike}, {"v", Palabra::V}, {"super", Palabra::Super}, {"sub", Palabra::Sub},
            {"nosupersub", Palabra::NoSuperSub}, {"up", Palabra::Up}, {"dn", Palabra::Dn}, {"pard", Palabra::Pard}, {"ql", Palabra::Ql},
            {"qc", Palabra::Qc}, {"qr", Palabra::Qr}, {"qj", Palabra::Qj}, {"qd", Palabra::Qj},
            {"ls", Palabra::Ls}, {"pnlvlblt", Palabra::PnBullet}, {"pnlvlbody", Palabra::PnBody},
            {"pndec", Palabra::PnDec}, {"pnlcltr", Palabra::PnLcltr}, {"pnucltr", Palabra::PnUcltr},
            {"pnlcrm", Palabra::PnLcrm}, {"pnucrm", Palabra::PnUcrm}, {"red", Palabra::Red},
            {"green", Palabra::Green}, {"blue", Palabra::Blue}, {"par", Palabra::Par}, {"sect", Palabra::Par},
            {"page", Palabra::Par}, {"row", Palabra::Par}, {"nestrow", Palabra::Par}, {"line", Palabra::Line},
            {"tab", Palabra::Tab}, {"cell", Palabra::Cell}, {"nestcell", Palabra::Cell},
            {"emdash", Palabra::EmDash}, {"endash", Palabra::EnDash}, {"bullet", Palabra::Bullet},
            {"lquote", Palabra::LQuote}, {"rquote", Palabra::RQuote}, {"ldblquote", Palabra::LDblQuote},
            {"rdblquote", Palabra::RDblQuote}, {"emspace", Palabra::EmSpace}, {"enspace", Palabra::EnSpace},
        };
        for (const char *nombre : {"ul", "uld", "uldb", "ulw", "ulwave", "uldash", "uldashd", "uldashdd", "ulth",
                                   "ulhwave", "ulldash", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                   "ululdbwave", "ulthldash"})
            t.emplace(nombre, Palabra::Ul);
        // Destinos cuyo contenido no es texto del documento.
        for (const char *nombre :
             {"stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
              "footerr", "footerf", "footnote", "fldinst", "object", "objdata", "themedata", "colorschememapping",
              "datastore", "latentstyles", "levelnumbers", "listname", "rsidtbl", "generator", "xmlnstbl",
              "filetbl", "revtbl", "pgdsctbl", "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "shp",
              "shpinst", "shppict", "nonshppict", "template", "userprops", "docvar", "xe", "tc", "txe", "private",
              "mmathPr", "fchars", "lchars", "pnseclvl", "author", "operator", "title", "subject", "keywords",
              "comment", "doccomm", "company", "creatim", "revtim", "printim", "buptim", "listpicture", "sp",
              "sn", "sv", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "background", "blipuid",
              "falt", "panose", "ud", "wgrffmtfilter", "fldtype", "formfield"})
            t.emplace(nombre, Palabra::Saltar);
        return t;
    }();
    return tabla;
}

enum class Destino { Texto, Saltar, TablaFuentes, TablaColores, TextoVineta, Pn, PnAntes, PnDespues, TablaListas,
                     TextoNivel };

struct Caracter {
    int fuente = -1;
    int medios = 24;
    int color = 0;
    int fondo = 0;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    bool oculto = false;
    int vertical = 0;
    bool operator==(const Caracter &) const = default;
};

// Cómo se numera un nivel de lista.
struct Numeracion {
    QTextListFormat::Style estilo = QTextListFormat::ListStyleUndefined;
    QString prefijo;
    QString sufijo;
    bool conAfijos = false;  // sin ellos, los de QTextListFormat
};

struct Parrafo {
    Qt::Alignment alineacion = Qt::AlignLeft;
    Numeracion numeracion;  // la de \pn
    bool enLista = false;
    int ls = 0;
    int nivel = 0;
};

// Una lista de \listtable mientras se lee; el texto de cada nivel se interpreta al cerrarla.
struct ListaLeida {
    long long id = 0;
    std::vector<Numeracion> niveles;
    std::vector<QString> textos;
};

struct Estado {
    Caracter car;
    Parrafo par;
    Destino destino = Destino::Texto;
    int uc = 1;
};

struct Fuente {
    QString nombre;
    int codigo = 0;  // página de códigos; 0 = la del documento
};

int CodigoDeCharset(long long charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;  // 0 ANSI, 1 por omisión, 2 símbolos: los de la página del documento
    }
}

QTextListFormat::Style EstiloDeNfc(long long nfc)
{
    switch (nfc) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    case 255: return QTextListFormat::ListStyleUndefined;  // nivel sin número
    default: return QTextListFormat::ListDecimal;
    }
}

// "\'02\'00." es el largo y luego el texto del número, con \'00…\'08 donde van los de cada nivel: lo de
// antes del primero es el prefijo y lo de después del último, el sufijo.
void AfijosDeTextoNivel(const QString &crudo, Numeracion &numeracion)
{
    if (crudo.isEmpty())
        return;
    const QString texto = crudo.mid(1, crudo[0].unicode());
    const auto esNumero = [](QChar c) { return c.unicode() < kNivelesPorLista; };
    const auto primero = std::find_if(texto.cbegin(), texto.cend(), esNumero);
    if (primero == texto.cend())
        return;
    const auto ultimo = std::find_if(texto.crbegin(), texto.crend(), esNumero).base();
    numeracion.prefijo = QString(texto.cbegin(), primero - texto.cbegin());
    numeracion.sufijo = QString(ultimo, texto.cend() - ultimo);
    numeracion.conAfijos = true;
}

bool MismaLista(const QTextListFormat &a, const QTextListFormat &b)
{
    return a.style() == b.style() && a.indent() == b.indent() && a.numberPrefix() == b.numberPrefix()
           && a.numberSuffix() == b.numberSuffix();
}

int Acota(long long valor, int minimo, int maximo)
{
    return int(std::clamp(valor, (long long)minimo, (long long)maximo));
}

class LectorRtf
{
public:
    explicit LectorRtf(QTextCursor &cursor) : m_cursor(cursor) {}

    void Lee(QByteArrayView datos);

private:
    Estado &E() { return m_pila.back(); }

    void PalabraControl(std::string_view nombre, bool hayParametro, long long parametro);
    void Emite(QStringView texto);
    void Emite(QChar c) { Emite(QStringView(&c, 1)); }
    void AgregaTexto(QStringView texto);
    void EmiteBytes();
    void VaciaTexto();
    void AbreBloque();
    void CierraFuente();
    void CierraColor();
    void TerminaParrafo(bool final);
    void FijaListaPn(QTextListFormat::Style estilo);
    Parrafo *ParrafoDelPn();
    void PalabraDeTablaListas(Palabra palabra, long long parametro);
    void CierraLista();
    const Numeracion *NumeracionDeLs(int ls, int nivel) const;
    void AgregaALista(const Parrafo &parrafo, const Numeracion &numeracion);
    QTextCharFormat Formato(const Caracter &car) const;
    QString Decodifica(const QByteArray &bytes, int codigo);

    QTextCursor &m_cursor;
    std::vector<Estado> m_pila;
    Estado m_estadoFinal;
    int m_exceso = 0;
    bool m_terminado = false;
    bool m_asterisco = false;
    long long m_saltar = 0;

    int m_codigoDocumento = 1252;
    int m_fuentePorOmision = -1;
    QHash<int, Fuente> m_fuentes;
    QList<QColor> m_colores;

    int m_fuenteEnCurso = -1;
    Fuente m_fuenteLeida;
    int m_rojo = 0, m_verde = 0, m_azul = 0;
    bool m_colorFijado = false;

    QByteArray m_bytes;
    QString m_texto;
    Caracter m_formatoTexto;
    QString m_textoVineta;
    bool m_bloquePendiente = false;
    bool m_celdaPendiente = false;
    bool m_trasRetorno = false;
    qsizetype m_parrafos = 0;
    int m_elementosDeLista = 0;
    QTextList *m_lista = nullptr;
    // Los elementos de una misma \ls siguen su numeración aunque haya párrafos entre ellos.
    QHash<long long, QTextList *> m_listasPorLs;

    ListaLeida m_listaLeida;
    size_t m_profundidadLista = 0;  // la del grupo \list abierto; 0 sin él
    long long m_ultimoListId = 0;
    QHash<long long, std::vector<Numeracion>> m_listas;
    QHash<long long, long long> m_sustituciones;  // \ls → \listid
    std::unordered_map<int, QStringDecoder> m_decodificadores;
};

void LectorRtf::Lee(QByteArrayView datos)
{
    const char *p = datos.data();
    const char *const fin = p + datos.size();
    // Antes del primer grupo no hay nada que leer.
    while (p < fin && *p != '{')
        ++p;
    while (p < fin && !m_terminado) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '{') {
            ++p;
            EmiteBytes();
            m_saltar = 0;
            m_asterisco = false;
            if (m_exceso > 0 || int(m_pila.size()) >= kProfundidadMaxima) {
                ++m_exceso;
                continue;
            }
            m_pila.push_back(m_pila.empty() ? Estado() : m_pila.back());
            if (m_pila.size() == 1)
                m_pila.back().car.fuente = m_fuentePorOmision;
            continue;
        }
        if (c == '}') {
            ++p;
            EmiteBytes();
            m_saltar = 0;
            m_asterisco = false;
            if (m_exceso > 0) {
                --m_exceso;
                continue;
            }
            if (E().destino == Destino::TablaFuentes && m_pila.size() >= 2
                && m_pila[m_pila.size() - 2].destino == Destino::TablaFuentes)
                CierraFuente();
            if (m_pila.size() == m_profundidadLista)
                CierraLista();
            if (m_pila.size() == 1)
                m_estadoFinal = E();
            m_pila.pop_back();
            if (m_pila.empty())
                m_terminado = true;
            continue;
        }
        if (m_exceso > 0) {
            // Dentro de lo demasiado hondo solo cuentan las llaves; "\{" y "\}" no.
            p += (c == '\\' && p + 1 < fin) ? 2 : 1;
            continue;
        }
        if (c == '\\') {
            ++p;
            if (p >= fin)
                break;
            const char s = *p;
            if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
                const char *inicio = p;
                while (p < fin && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
                    ++p;
                const std::string_view nombre(inicio, size_t(p - inicio));
                bool hayParametro = false;
                bool negativo = false;
                long long parametro = 0;
                if (p < fin && *p == '-' && p + 1 < fin && *(p + 1) >= '0' && *(p + 1) <= '9') {
                    negativo = true;
                    ++p;
                }
                while (p < fin && *p >= '0' && *p <= '9') {
                    hayParametro = true;
                    if (parametro < kParametroMaximo)
                        parametro = parametro * 10 + (*p - '0');
                    ++p;
                }
                if (negativo)
                    parametro = -parametro;
                if (p < fin && *p == ' ')
                    ++p;
                if (nombre == "bin") {
                    // Datos binarios: se saltan sin mirarlos.
                    EmiteBytes();
                    const long long n = hayParametro ? qMax(0LL, parametro) : 0;
                    p += qMin<long long>(n, fin - p);
                    continue;
                }
                if (m_saltar > 0) {
                    --m_saltar;
                    continue;
                }
                EmiteBytes();
                PalabraControl(nombre, hayParametro, parametro);
                continue;
            }
            ++p;
            if (s == '\'') {
                const auto hex = [](char h) {
                    if (h >= '0' && h <= '9')
                        return h - '0';
                    if (h >= 'a' && h <= 'f')
                        return h - 'a' + 10;
                    if (h >= 'A' && h <= 'F')
                        return h - 'A' + 10;
                    return -1;
                };
                int valor = 0;
                int digitos = 0;
                while (digitos < 2 && p < fin && hex(*p) >= 0) {
                    valor = valor * 16 + hex(*p);
                    ++p;
                    ++digitos;
                }
                if (digitos < 2)
                    continue;
                if (m_saltar > 0) {
                    --m_saltar;
                    continue;
                }
                if ((E().destino == Destino::Texto || E().destino == Destino::TextoNivel) && valor < 0x80) {
                    EmiteBytes();
                    Emite(QChar(char16_t(valor)));
                } else {
                    m_bytes.append(char(valor));
                }
                continue;
            }
            if (m_saltar > 0) {
                --m_saltar;
                continue;
            }
            EmiteBytes();
            switch (s) {
            case '\\':
            case '{':
            case '}':
                Emite(QChar(char16_t(s)));
                break;
            case '~':
                Emite(QChar(0x00A0));
                break;
            case '_':
                Emite(QChar(0x2011));
                break;
            case '*':
                m_asterisco = true;
                break;
            case '\r':
            case '\n':
                PalabraControl("par", false, 0);
                break;
            default:
                break;  // \- \: \| y los desconocidos no dan texto
            }
            continue;
        }
        if (c == '\r' || c == '\n' || c == 0) {
            ++p;
            continue;
        }
        if (m_saltar > 0) {
            --m_saltar;
            ++p;
            continue;
        }
        if (c >= 0x80) {
            m_bytes.append(char(c));
            ++p;
            continue;
        }
        EmiteBytes();
        // Un tramo de texto ASCII de una vez.
        const char *inicio = p;
        while (p < fin && static_cast<unsigned char>(*p) < 0x80 && *p != '\\' && *p != '{' && *p != '}'
               && *p != '\r' && *p != '\n' && *p != 0)
            ++p;
        Emite(QString::fromLatin1(inicio, p - inicio));
    }
    EmiteBytes();
    VaciaTexto();
    if (!m_bloquePendiente)
        TerminaParrafo(true);
}

void LectorRtf::PalabraControl(std::string_view nombre, bool hayParametro, long long parametro)
{
    const bool asterisco = m_asterisco;
    m_asterisco = false;
    const auto it = Palabras().find(nombre);
    const Palabra palabra = it == Palabras().end() ? Palabra::Desconocida : it->second;
    Estado &e = E();
    Caracter &car = e.car;
    const bool activa = !hayParametro || parametro != 0;

    const bool destinoLeido = palabra == Palabra::Pn || palabra == Palabra::TablaListas
                              || palabra == Palabra::TextoNivel || palabra == Palabra::PnAntes
                              || palabra == Palabra::PnDespues;
    if (asterisco && !destinoLeido) {
        // Un destino opcional que no conocemos: fuera entero.
        e.destino = Destino::Saltar;
        return;
    }
    if (e.destino == Destino::Saltar)
        return;

    switch (palabra) {
    case Palabra::Desconocida:
    case Palabra::Asterisco:
        return;
    case Palabra::TablaFuentes:
        e.destino = Destino::TablaFuentes;
        m_fuenteEnCurso = -1;
        return;
    case Palabra::TablaColores:
        e.destino = Destino::TablaColores;
        m_colorFijado = false;
        m_rojo = m_verde = m_azul = 0;
        return;
    case Palabra::Saltar:
        e.destino = Destino::Saltar;
        return;
    case Palabra::TextoVineta:
        e.destino = Destino::TextoVineta;
        return;
    case Palabra::Pn:
        e.destino = Destino::Pn;
        return;
    case Palabra::PnAntes:
    case Palabra::PnDespues:
        if (e.destino == Destino::Pn) {
            if (Parrafo *par = ParrafoDelPn())
                (palabra == Palabra::PnAntes ? par->numeracion.prefijo : par->numeracion.sufijo).clear();
            e.destino = palabra == Palabra::PnAntes ? Destino::PnAntes : Destino::PnDespues;
        } else {
            e.destino = Destino::Saltar;
        }
        return;
    case Palabra::TablaListas:
        e.destino = Destino::TablaListas;
        return;
    case Palabra::TextoNivel:
        e.destino = e.destino == Destino::TablaListas ? Destino::TextoNivel : Destino::Saltar;
        return;
    case Palabra::Ansi:
    case Palabra::Mac:
    case Palabra::Pc:
    case Palabra::Pca:
        m_codigoDocumento = palabra == Palabra::Ansi ? 1252 : palabra == Palabra::Mac ? 10000
                           : palabra == Palabra::Pc                                  ? 437
                                                                                     : 850;
        return;
    case Palabra::AnsiCpg:
        if (hayParametro && parametro > 0 && parametro < 100000)
            m_codigoDocumento = int(parametro);
        return;
    case Palabra::Deff:
        m_fuentePorOmision = Acota(parametro, 0, INT_MAX);
        if (car.fuente < 0)
            car.fuente = m_fuentePorOmision;
        return;
    case Palabra::Uc:
        e.uc = Acota(parametro, 0, INT_MAX);
        return;
    case Palabra::U: {
        if (!hayParametro)
            return;
        long long valor = parametro;
        if (valor < 0)
            valor += 0x10000;
        if (valor >= 0 && valor <= 0xFFFF) {
            Emite(QChar(char16_t(valor)));
        } else if (valor > 0xFFFF && valor <= 0x10FFFF) {
            const char32_t punto = char32_t(valor);
            Emite(QString::fromUcs4(&punto, 1));
        } else {
            Emite(QChar(QChar::ReplacementCharacter));
        }
        m_saltar = e.uc;
        return;
    }
    case Palabra::Bin:
        return;
    case Palabra::Charset:
        if (e.destino == Destino::TablaFuentes)
            m_fuenteLeida.codigo = CodigoDeCharset(parametro);
        return;
    case Palabra::Cpg:
        if (e.destino == Destino::TablaFuentes && parametro > 0 && parametro < 100000)
            m_fuenteLeida.codigo = int(parametro);
        return;
    case Palabra::F:
        if (e.destino == Destino::TablaFuentes) {
            CierraFuente();
            m_fuenteEnCurso = Acota(parametro, 0, INT_MAX);
        } else {
            car.fuente = Acota(parametro, 0, INT_MAX);
        }
        return;
    default:
        break;
    }

    // Lo que sigue da formato o texto: dentro de las tablas solo cuentan los colores.
    if (e.destino == Destino::TablaColores) {
        if (palabra == Palabra::Red || palabra == Palabra::Green || palabra == Palabra::Blue) {
            const int valor = Acota(parametro, 0, 255);
            (palabra == Palabra::Red ? m_rojo : palabra == Palabra::Green ? m_verde : m_azul) = valor;
            m_colorFijado = true;
        }
        return;
    }
    if (e.destino == Destino::TablaListas) {
        PalabraDeTablaListas(palabra, parametro);
        return;
    }
    if (e.destino == Destino::Pn) {
        switch (palabra) {
        case Palabra::PnBullet: FijaListaPn(QTextListFormat::ListDisc); break;
        case Palabra::PnBody: FijaListaPn(QTextListFormat::ListDecimal); break;
        case Palabra::PnDec: FijaListaPn(QTextListFormat::ListDecimal); break;
        case Palabra::PnLcltr: FijaListaPn(QTextListFormat::ListLowerAlpha); break;
        case Palabra::PnUcltr: FijaListaPn(QTextListFormat::ListUpperAlpha); break;
        case Palabra::PnLcrm: FijaListaPn(QTextListFormat::ListLowerRoman); break;
        case Palabra::PnUcrm: FijaListaPn(QTextListFormat::ListUpperRoman); break;
        default: break;
        }
        return;
    }
    if (e.destino == Destino::TablaFuentes)
        return;

    switch (palabra) {
    case Palabra::Plain: {
        const int fuente = m_fuentePorOmision;
        car = Caracter();
        car.fuente = fuente;
        break;
    }
    case Palabra::Fs:
        car.medios = hayParametro ? Acota(parametro, kTamanoMinimo, kTamanoMaximo) : 24;
        break;
    case Palabra::Cf:
        car.color = Acota(parametro, 0, INT_MAX);
        break;
    case Palabra::Cb:
    case Palabra::Highlight:
        car.fondo = Acota(parametro, 0, INT_MAX);
        break;
    case Palabra::B: car.negrita = activa; break;
    case Palabra::I: car.cursiva = activa; break;
    case Palabra::Ul: car.subrayado = activa; break;
    case Palabra::UlNone: car.subrayado = false; break;
    case Palabra::Strike: car.tachado = activa; break;
    case Palabra::V: car.oculto = activa; break;
    case Palabra::Super: car.vertical = 1; break;
    case Palabra::Sub: car.vertical = -1; break;
    case Palabra::NoSuperSub: car.vertical = 0; break;
    case Palabra::Up: car.vertical = (!hayParametro || parametro > 0) ? 1 : 0; break;
    case Palabra::Dn: car.vertical = (!hayParametro || parametro > 0) ? -1 : 0; break;
    case Palabra::Pard:
        e.par = Parrafo();
        break;
    case Palabra::Ql: e.par.alineacion = Qt::AlignLeft; break;
    case Palabra::Qc: e.par.alineacion = Qt::AlignHCenter; break;
    case Palabra::Qr: e.par.alineacion = Qt::AlignRight; break;
    case Palabra::Qj: e.par.alineacion = Qt::AlignJustify; break;
    case Palabra::Ls:
        // El estilo sale del texto de la viñeta (\listtext); sin él, viñeta.
        e.par.ls = Acota(parametro, 0, INT_MAX);
        e.par.enLista = e.par.ls > 0;
        break;
    case Palabra::Ilvl:
        e.par.nivel = Acota(parametro, 0, kNivelesPorLista - 1);
        break;
    case Palabra::Par:
        TerminaParrafo(false);
        break;
    case Palabra::Line: Emite(QChar(QChar::LineSeparator)); break;
    case Palabra::Tab: Emite(QChar(u'\t')); break;
    case Palabra::Cell:
        // Las celdas de una fila quedan separadas por tabuladores, sin uno al final.
        m_celdaPendiente = true;
        break;
    case Palabra::EmDash: Emite(QChar(0x2014)); break;
    case Palabra::EnDash: Emite(QChar(0x2013)); break;
    case Palabra::Bullet: Emite(QChar(0x2022)); break;
    case Palabra::LQuote: Emite(QChar(0x2018)); break;
    case Palabra::RQuote: Emite(QChar(0x2019)); break;
    case Palabra::LDblQuote: Emite(QChar(0x201C)); break;
    case Palabra::RDblQuote: Emite(QChar(0x201D)); break;
    case Palabra::EmSpace: Emite(QChar(0x2003)); break;
    case Palabra::EnSpace: Emite(QChar(0x2002)); break;
    default:
        break;
    }
}

Parrafo *LectorRtf::ParrafoDelPn()
{
    // \pn va en su propio grupo: la lista es del párrafo que lo contiene.
    for (auto it = m_pila.rbegin(); it != m_pila.rend(); ++it) {
        if (it->destino != Destino::Pn && it->destino != Destino::PnAntes && it->destino != Destino::PnDespues)
            return &it->par;
    }
    return nullptr;
}

void LectorRtf::FijaListaPn(QTextListFormat::Style estilo)
{
    Parrafo *par = ParrafoDelPn();
    if (!par)
        return;
    if (estilo != QTextListFormat::ListDecimal || par->numeracion.estilo == QTextListFormat::ListStyleUndefined)
        par->numeracion.estilo = estilo;
    par->enLista = true;
}

void LectorRtf::PalabraDeTablaListas(Palabra palabra, long long parametro)
{
    switch (palabra) {
    case Palabra::Lista:
        m_listaLeida = ListaLeida();
        m_profundidadLista = m_pila.size();
        break;
    case Palabra::NivelLista:
        if (m_profundidadLista > 0 && m_listaLeida.niveles.size() < kNivelesPorLista) {
            Numeracion nivel;
            nivel.estilo = QTextListFormat::ListDecimal;  // sin \levelnfc, números
            m_listaLeida.niveles.push_back(nivel);
            m_listaLeida.textos.emplace_back();
        }
        break;
    case Palabra::NivelNfc:
        if (!m_listaLeida.niveles.empty())
            m_listaLeida.niveles.back().estilo = EstiloDeNfc(parametro);
        break;
    case Palabra::ListId:
        m_ultimoListId = parametro;
        m_listaLeida.id = parametro;
        break;
    case Palabra::Ls:
        // En \listoverride: el número que usan los párrafos para esa lista.
        if (m_sustituciones.size() < kListasMaximas || m_sustituciones.contains(parametro))
            m_sustituciones.insert(parametro, m_ultimoListId);
        break;
    default:
        break;
    }
}

void LectorRtf::CierraLista()
{
    m_profundidadLista = 0;
    for (size_t i = 0; i < m_listaLeida.niveles.size(); ++i)
        AfijosDeTextoNivel(m_listaLeida.textos[i], m_listaLeida.niveles[i]);
    if (m_listas.size() < kListasMaximas || m_listas.contains(m_listaLeida.id))
        m_listas.insert(m_listaLeida.id, std::move(m_listaLeida.niveles));
    m_listaLeida = ListaLeida();
}

const Numeracion *LectorRtf::NumeracionDeLs(int ls, int nivel) const
{
    const auto sustitucion = m_sustituciones.constFind(ls);
    if (sustitucion == m_sustituciones.cend())
        return nullptr;
    const auto lista = m_listas.constFind(*sustitucion);
    if (lista == m_listas.cend() || lista->empty())
        return nullptr;
    return &(*lista)[std::min<size_t>(nivel, lista->size() - 1)];
}

void LectorRtf::Emite(QStringView texto)
{
    if (m_pila.empty())
        return;
    Estado &e = E();
    switch (e.destino) {
    case Destino::Texto: {
        if (e.car.oculto)
            return;
        // QTextDocument abre un bloque por cada uno de estos: como \par, para que cuenten en el tope de
        // párrafos. "\'0d\'0a" es un solo fin; los de marco no son texto.
        qsizetype desde = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const char16_t c = texto[i].unicode();
            const bool salto = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
            if (!salto && c != 0xFDD0 && c != 0xFDD1) {
                m_trasRetorno = false;
                continue;
            }
            AgregaTexto(texto.sliced(desde, i - desde));
            desde = i + 1;
            if (!salto) {
                AgregaTexto(QStringView(u"\uFFFD"));
                m_trasRetorno = false;
            } else if (!(c == u'\n' && m_trasRetorno)) {
                TerminaParrafo(false);
                m_trasRetorno = c == u'\r';
            } else {
                m_trasRetorno = false;
            }
        }
        AgregaTexto(texto.sliced(desde));
        return;
    }
    case Destino::TablaFuentes:
        for (const QChar c : texto) {
            if (c == u';')
                CierraFuente();
            else if (m_fuenteLeida.nombre.size() < kLargoNombreMaximo)
                m_fuenteLeida.nombre.append(c);
        }
        return;
    case Destino::TablaColores:
        for (const QChar c : texto) {
            if (c == u';')
                CierraColor();
        }
        return;
    case Destino::TextoVineta:
        if (m_textoVineta.size() < 32)
            m_textoVineta.append(texto.left(32));
        return;
    case Destino::TextoNivel:
        if (!m_listaLeida.textos.empty() && m_listaLeida.textos.back().size() < kLargoTextoNivel)
            m_listaLeida.textos.back().append(texto.left(kLargoTextoNivel));
        return;
    case Destino::PnAntes:
    case Destino::PnDespues:
        if (Parrafo *par = ParrafoDelPn()) {
            QString &afijo = e.destino == Destino::PnAntes ? par->numeracion.prefijo : par->numeracion.sufijo;
            if (afijo.size() < 32)
                afijo.append(texto.left(32));
            par->numeracion.conAfijos = true;
        }
        return;
    case Destino::TablaListas:
    case Destino::Saltar:
    case Destino::Pn:
        return;
    }
}

void LectorRtf::AgregaTexto(QStringView texto)
{
    if (texto.isEmpty())
        return;
    if (m_celdaPendiente) {
        m_celdaPendiente = false;
        AgregaTexto(u"\t");
    }
    if (!m_texto.isEmpty() && !(m_formatoTexto == E().car))
        VaciaTexto();
    AbreBloque();
    m_formatoTexto = E().car;
    m_texto.append(texto);
}

void LectorRtf::EmiteBytes()
{
    if (m_bytes.isEmpty())
        return;
    int codigo = m_codigoDocumento;
    if (!m_pila.empty()) {
        const Estado &e = E();
        const int fuente = e.destino == Destino::TablaFuentes ? -1 : e.car.fuente;
        if (e.destino == Destino::TablaFuentes && m_fuenteLeida.codigo != 0)
            codigo = m_fuenteLeida.codigo;
        else if (const auto it = m_fuentes.constFind(fuente); it != m_fuentes.cend() && it->codigo != 0)
            codigo = it->codigo;
    }
    const QByteArray bytes = std::exchange(m_bytes, QByteArray());
    Emite(Decodifica(bytes, codigo));
}

QString LectorRtf::Decodifica(const QByteArray &bytes, int codigo)
{
    if (codigo != 1252) {
        auto it = m_decodificadores.find(codigo);
        if (it == m_decodificadores.end()) {
            QByteArray nombre;
            if (codigo == 932)
                nombre = "Shift_JIS";
            else if (codigo == 936)
                nombre = "GBK";
            else if (codigo == 949)
                nombre = "windows-949";
            else if (codigo == 950)
                nombre = "Big5";
            else if (codigo == 10000)
                nombre = "macintosh";
            else if (codigo == 437 || codigo == 850)
                nombre = "IBM" + QByteArray::number(codigo);
            else
                nombre = "windows-" + QByteArray::number(codigo);
            it = m_decodificadores.emplace(codigo, QStringDecoder(nombre.constData())).first;
        }
        if (it->second.isValid()) {
            it->second.resetState();
            return it->second.decode(bytes);
        }
    }
    return Cp1252::Decodifica(bytes);
}

void LectorRtf::VaciaTexto()
{
    if (m_texto.isEmpty())
        return;
    // Un sustituto suelto (un \u a medias) no puede llegar al documento.
    for (qsizetype i = 0; i < m_texto.size(); ++i) {
        const QChar c = m_texto[i];
        if (c.isHighSurrogate() && i + 1 < m_texto.size() && m_texto[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_texto[i] = QChar(QChar::ReplacementCharacter);
    }
    m_cursor.insertText(m_texto, Formato(m_formatoTexto));
    m_texto.clear();
}

void LectorRtf::AbreBloque()
{
    if (!m_bloquePendiente)
        return;
    m_bloquePendiente = false;
    // Con el formato actual: casi siempre es ya el del párrafo y no hay que cambiarlo luego.
    m_cursor.insertBlock(QTextBlockFormat(), m_pila.empty() ? QTextCharFormat() : Formato(E().car));
}

void LectorRtf::CierraFuente()
{
    if (m_fuenteEnCurso >= 0) {
        m_fuenteLeida.nombre = m_fuenteLeida.nombre.trimmed();
        m_fuentes.insert(m_fuenteEnCurso, m_fuenteLeida);
    }
    m_fuenteEnCurso = -1;
    m_fuenteLeida = Fuente();
}

void LectorRtf::CierraColor()
{
    if (m_colores.size() < kColoresMaximos)
        m_colores.append(m_colorFijado ? QColor(m_rojo, m_verde, m_azul) : QColor());
    m_colorFijado = false;
    m_rojo = m_verde = m_azul = 0;
}

QTextCharFormat LectorRtf::Formato(const Caracter &car) const
{
    QTextCharFormat formato;
    if (const auto it = m_fuentes.constFind(car.fuente); it != m_fuentes.cend() && !it->nombre.isEmpty())
        formato.setFontFamilies({it->nombre});
    formato.setFontPointSize(car.medios / 2.0);
    if (car.color >= 0 && car.color < m_colores.size() && m_colores[car.color].isValid())
        formato.setForeground(m_colores[car.color]);
    if (car.fondo > 0 && car.fondo < m_colores.size() && m_colores[car.fondo].isValid())
        formato.setBackground(m_colores[car.fondo]);
    formato.setFontWeight(car.negrita ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(car.cursiva);
    formato.setFontUnderline(car.subrayado);
    if (car.tachado)
        formato.setFontStrikeOut(true);
    if (car.vertical != 0)
        formato.setVerticalAlignment(car.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                      : QTextCharFormat::AlignSubScript);
    return formato;
}

void LectorRtf::TerminaParrafo(bool final)
{
    if (m_pila.empty() && !final)
        return;
    if (m_parrafos >= kParrafosMaximos && !final) {
        // Pasado el tope los párrafos siguen como saltos de línea: el texto llega entero.
        Emite(QChar(QChar::LineSeparator));
        return;
    }
    ++m_parrafos;
    m_celdaPendiente = false;
    VaciaTexto();
    AbreBloque();
    const Estado estado = m_pila.empty() ? m_estadoFinal : E();
    if (m_cursor.blockFormat().alignment() != estado.par.alineacion) {
        QTextBlockFormat formato = m_cursor.blockFormat();
        formato.setAlignment(estado.par.alineacion);
        m_cursor.setBlockFormat(formato);
    }
    if (m_cursor.block().length() <= 1) {
        const QTextCharFormat formato = Formato(estado.car);
        if (m_cursor.blockCharFormat() != formato)
            m_cursor.setBlockCharFormat(formato);
    }

    Numeracion numeracion = estado.par.numeracion;
    bool enLista = estado.par.enLista || !m_textoVineta.isEmpty();
    // La tabla de listas manda sobre \pn y sobre el texto de la viñeta.
    if (const Numeracion *deTabla = estado.par.ls > 0 ? NumeracionDeLs(estado.par.ls, estado.par.nivel) : nullptr) {
        numeracion = *deTabla;
        enLista = numeracion.estilo != QTextListFormat::ListStyleUndefined;
    }
    if (numeracion.estilo == QTextListFormat::ListStyleUndefined && enLista) {
        const bool numero = std::any_of(m_textoVineta.cbegin(), m_textoVineta.cend(),
                                        [](QChar c) { return c.isDigit(); });
        numeracion.estilo = numero ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
    m_textoVineta.clear();
    if (enLista && m_elementosDeLista < kElementosDeListaMaximos) {
        ++m_elementosDeLista;
        AgregaALista(estado.par, numeracion);
    } else {
        m_lista = nullptr;
    }
    if (!final)
        m_bloquePendiente = true;
}

void LectorRtf::AgregaALista(const Parrafo &parrafo, const Numeracion &numeracion)
{
    QTextListFormat formato;
    formato.setStyle(numeracion.estilo);
    formato.setIndent(parrafo.nivel + 1);
    if (numeracion.conAfijos && numeracion.estilo < QTextListFormat::ListSquare) {
        formato.setNumberPrefix(numeracion.prefijo);
        formato.setNumberSuffix(numeracion.sufijo);
    }
    // Sin \ls, los párrafos seguidos con la misma numeración son una lista.
    const long long clave = parrafo.ls > 0 ? (long long)parrafo.ls * kNivelesPorLista + parrafo.nivel : -1;
    QTextList *lista = clave >= 0 ? m_listasPorLs.value(clave) : m_lista;
    if (lista && MismaLista(lista->format(), formato) && lista->count() < kElementosPorLista) {
        lista->add(m_cursor.block());
    } else {
        lista = m_cursor.createList(formato);
        if (clave >= 0 && (m_listasPorLs.size() < kListasMaximas || m_listasPorLs.contains(clave)))
            m_listasPorLs.insert(clave, lista);
    }
    m_lista = lista;
}

} // namespace

bool EsRtf(QByteArrayView datos)
{
    if (datos.startsWith("\xEF\xBB\xBF"))
        datos = datos.sliced(3);
    qsizetype i = 0;
    while (i < datos.size() && (datos[i] == ' ' || datos[i] == '\t' || datos[i] == '\r' || datos[i] == '\n'))
        ++i;
    return datos.sliced(i).startsWith("{\\rtf");
}

QString DecodificaTextoPlano(QByteArrayView datos)
{
    if (datos.startsWith("\xEF\xBB\xBF"))
        datos = datos.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(datos);
    if (utf8.hasError())
        texto = Cp1252::Decodifica(datos);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

void LeeRtf(QByteArrayView datos, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    LectorRtf lector(cursor);
    lector.Lee(datos);
    cursor.endEditBlock();
}

void LeeRtf(QByteArrayView datos, QTextDocument *documento)
{
    // Sin deshacer mientras se carga: cada paso guardado costaría memoria y no se va a deshacer.
    const bool deshacer = documento->isUndoRedoEnabled();
    documento->setUndoRedoEnabled(false);
    documento->clear();
    QTextCursor cursor(documento);
    LeeRtf(datos, cursor);
    documento->setUndoRedoEnabled(deshacer);
}

void CargaTextoEnriquecido(QByteArrayView datos, QTextDocument *documento)
{
    if (EsRtf(datos))
        LeeRtf(datos, documento);
    else
        documento->setPlainText(DecodificaTextoPlano(datos));
}
