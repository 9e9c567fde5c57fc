#include "LectorRtf.h"

#include "CodePage1252.h"
#include "TextoRico.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPointer>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <optional>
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
// Los procesadores de texto no pasan de 63 columnas; cada columna insertada repasa todas las filas.
constexpr int kColumnasMaximas = 63;
// Dos bordes de celda a menos de esto (en veintavos de punto) son el mismo borde de la rejilla.
constexpr int kToleranciaBorde = 30;
constexpr long long kMedidaMaxima = 31680;  // 22 pulgadas, en veintavos de punto
// Lo que ocupan las imágenes ya abiertas: una imagen pide ancho × alto × 4 bytes, sin relación con lo que pesa
// en el archivo.
constexpr qint64 kPixelesMaximos = 64LL * 1024 * 1024;
constexpr qsizetype kBytesImagenMaximos = 64 * 1024 * 1024;
constexpr qsizetype kLargoInstruccionMaximo = 2048;
constexpr qsizetype kEnlacesMaximos = 1 << 14;
constexpr size_t kFormatosGuardados = 16;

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
    Li, Ri, Fi, Sb, Sa, Sl, SlMult,
    // Colores
    Red, Green, Blue,
    // Caracteres especiales
    Par, Line, Tab, EmDash, EnDash, Bullet, LQuote, RQuote, LDblQuote, RDblQuote, EmSpace, EnSpace,
    // Tablas
    Intbl, Itap, Cell, Row, NestCell, NestRow, NestTableProps, Trowd, Cellx, Trleft, Trgaph, Trql, Trqc, Trqr,
    ClBrdrT, ClBrdrL, ClBrdrB, ClBrdrR, TrBrdr, Brdr, BrdrNinguno, Brdrw, Brdrcf, Clcbpat, ClVertT, ClVertC,
    ClVertB, Clmgf, Clmrg, Clvmgf, Clvmrg, ClPadL, ClPadT, ClPadR, ClPadB, TrPadL, TrPadT, TrPadR, TrPadB,
    // Imágenes y formas
    Pict, ShpPict, NoShpPict, Png, Jpeg, Wmf, Emf, OtraImagen, Picw, Pich, PicwGoal, PichGoal, PicScaleX,
    PicScaleY, Shp, ShpInst, Sp, Sn, Sv,
    // Campos
    Field, FldInst, FldRslt,
    // Lo que no se conserva
    Objeto, NotaAlPie, Encabezado, Comentario, Dibujo,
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
            {"li", Palabra::Li}, {"lin", Palabra::Li}, {"ri", Palabra::Ri}, {"rin", Palabra::Ri},
            {"fi", Palabra::Fi}, {"sb", Palabra::Sb}, {"sa", Palabra::Sa}, {"sl", Palabra::Sl},
            {"slmult", Palabra::SlMult},
            {"green", Palabra::Green}, {"blue", Palabra::Blue}, {"par", Palabra::Par}, {"sect", Palabra::Par},
            {"page", Palabra::Par}, {"line", Palabra::Line},
            {"tab", Palabra::Tab},
            {"emdash", Palabra::EmDash}, {"endash", Palabra::EnDash}, {"bullet", Palabra::Bullet},
            {"lquote", Palabra::LQuote}, {"rquote", Palabra::RQuote}, {"ldblquote", Palabra::LDblQuote},
            {"rdblquote", Palabra::RDblQuote}, {"emspace", Palabra::EmSpace}, {"enspace", Palabra::EnSpace},
            {"intbl", Palabra::Intbl}, {"itap", Palabra::Itap}, {"cell", Palabra::Cell}, {"row", Palabra::Row},
            {"nestcell", Palabra::NestCell}, {"nestrow", Palabra::NestRow},
            {"nesttableprops", Palabra::NestTableProps}, {"trowd", Palabra::Trowd},
            {"cellx", Palabra::Cellx}, {"trleft", Palabra::Trleft}, {"trgaph", Palabra::Trgaph},
            {"trql", Palabra::Trql}, {"trqc", Palabra::Trqc}, {"trqr", Palabra::Trqr},
            {"clbrdrt", Palabra::ClBrdrT}, {"clbrdrl", Palabra::ClBrdrL}, {"clbrdrb", Palabra::ClBrdrB},
            {"clbrdrr", Palabra::ClBrdrR}, {"trbrdrt", Palabra::TrBrdr}, {"trbrdrl", Palabra::TrBrdr},
            {"trbrdrb", Palabra::TrBrdr}, {"trbrdrr", Palabra::TrBrdr}, {"trbrdrh", Palabra::TrBrdr},
            {"trbrdrv", Palabra::TrBrdr}, {"brdrnone", Palabra::BrdrNinguno}, {"brdrnil", Palabra::BrdrNinguno},
            {"brdrtbl", Palabra::BrdrNinguno}, {"brdrw", Palabra::Brdrw}, {"brdrcf", Palabra::Brdrcf},
            {"clcbpat", Palabra::Clcbpat}, {"clvertalt", Palabra::ClVertT}, {"clvertalc", Palabra::ClVertC},
            {"clvertalb", Palabra::ClVertB}, {"clmgf", Palabra::Clmgf}, {"clmrg", Palabra::Clmrg},
            {"clvmgf", Palabra::Clvmgf}, {"clvmrg", Palabra::Clvmrg}, {"clpadl", Palabra::ClPadL},
            {"clpadt", Palabra::ClPadT}, {"clpadr", Palabra::ClPadR}, {"clpadb", Palabra::ClPadB},
            {"trpaddl", Palabra::TrPadL}, {"trpaddt", Palabra::TrPadT}, {"trpaddr", Palabra::TrPadR},
            {"trpaddb", Palabra::TrPadB},
            {"pict", Palabra::Pict}, {"shppict", Palabra::ShpPict}, {"nonshppict", Palabra::NoShpPict},
            {"pngblip", Palabra::Png}, {"jpegblip", Palabra::Jpeg}, {"wmetafile", Palabra::Wmf},
            {"emfblip", Palabra::Emf}, {"macpict", Palabra::OtraImagen}, {"pmmetafile", Palabra::OtraImagen},
            {"dibitmap", Palabra::OtraImagen}, {"wbitmap", Palabra::OtraImagen}, {"picw", Palabra::Picw},
            {"pich", Palabra::Pich}, {"picwgoal", Palabra::PicwGoal}, {"pichgoal", Palabra::PichGoal},
            {"picscalex", Palabra::PicScaleX}, {"picscaley", Palabra::PicScaleY}, {"shp", Palabra::Shp},
            {"shpinst", Palabra::ShpInst}, {"sp", Palabra::Sp}, {"sn", Palabra::Sn}, {"sv", Palabra::Sv},
            {"field", Palabra::Field}, {"fldinst", Palabra::FldInst}, {"fldrslt", Palabra::FldRslt},
            {"object", Palabra::Objeto}, {"footnote", Palabra::NotaAlPie}, {"annotation", Palabra::Comentario},
            {"shptxt", Palabra::Dibujo}, {"do", Palabra::Dibujo},
        };
        for (const char *nombre : {"ul", "uld", "uldb", "ulw", "ulwave", "uldash", "uldashd", "uldashdd", "ulth",
                                   "ulhwave", "ulldash", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                   "ululdbwave", "ulthldash"})
            t.emplace(nombre, Palabra::Ul);
        for (const char *nombre : {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
                                   "footerf"})
            t.emplace(nombre, Palabra::Encabezado);
        // Los estilos de borde: todos se ven como línea continua.
        for (const char *nombre : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrhair",
                                   "brdrdashsm", "brdrdashd", "brdrdashdd", "brdrtriple", "brdrwavy",
                                   "brdrinset", "brdroutset", "brdremboss", "brdrengrave"})
            t.emplace(nombre, Palabra::Brdr);
        // Destinos cuyo contenido no es texto del documento, o que repiten otro en forma más pobre: el texto
        // de las tablas anidadas para quien no las lee y la forma de una imagen que ya viene en \shppict.
        for (const char *nombre :
             {"stylesheet", "info", "objdata", "themedata", "colorschememapping", "datastore", "latentstyles",
              "levelnumbers", "listname", "rsidtbl", "generator", "xmlnstbl", "filetbl", "revtbl", "pgdsctbl",
              "bkmkstart", "bkmkend", "atnid", "atnauthor", "template", "userprops", "docvar", "xe", "tc",
              "txe", "private", "mmathPr", "fchars", "lchars", "pnseclvl", "author", "operator", "title",
              "subject", "keywords", "comment", "doccomm", "company", "creatim", "revtim", "printim", "buptim",
              "listpicture", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "background", "blipuid",
              "falt", "panose", "ud", "wgrffmtfilter", "fldtype", "formfield", "shprslt", "nonesttables", "picprop", "atnref", "atndate", "atrfend", "atnparent", "atnicn"})
            t.emplace(nombre, Palabra::Saltar);
        return t;
    }();
    return tabla;
}

enum class Destino { Texto, Saltar, TablaFuentes, TablaColores, TextoVineta, Pn, PnAntes, PnDespues, TablaListas,
                     TextoNivel, Imagen, Instruccion, NombrePropiedad, Forma, Perdido };

struct Caracter {
    int fuente = -1;
    int medios = 24;
    int color = 0;
    int fondo = 0;
    int enlace = 0;  // 1 + su índice entre los enlaces leídos; 0 sin enlace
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

// Alineación, sangrías y espacios de un párrafo, en veintavos de punto.
struct Disposicion {
    Qt::Alignment alineacion = Qt::AlignLeft;
    int izquierda = 0;
    int derecha = 0;
    int primera = 0;
    int antes = 0;
    int despues = 0;
    int interlineado = 0;  // \sl
    bool multiple = false; // \slmult1: el interlineado es proporcional a 240
    bool operator==(const Disposicion &) const = default;
};

struct Parrafo {
    Disposicion disposicion;
    Numeracion numeracion;  // la de \pn
    bool enLista = false;
    int ls = 0;
    int nivel = 0;
    bool enTabla = false;
    int anidamiento = 0;  // \itap
};

// Una lista de \listtable mientras se lee; el texto de cada nivel se interpreta al cerrarla.
struct ListaLeida {
    long long id = 0;
    std::vector<Numeracion> niveles;
    std::vector<QString> textos;
};

// Lo que marca un grupo para cuando se cierre.
enum class Marca { Ninguna, Forma, Campo };

struct Estado {
    Caracter car;
    Parrafo par;
    Destino destino = Destino::Texto;
    int uc = 1;
    Marca marca = Marca::Ninguna;
    int imagenesAlAbrir = 0;   // el de una forma: si al cerrarla no se leyó ninguna imagen, era un dibujo
    int enlaceCampo = 0;       // el de un campo: su \fldinst era un enlace
    Perdida perdida = Perdida::Objetos;  // la de un destino Perdido
};

struct Fuente {
    QString nombre;
    int codigo = 0;  // página de códigos; 0 = la del documento
};

struct Borde {
    int ancho = 0;  // veintavos de punto
    int color = 0;
    bool fijado = false;
};

struct CeldaDef {
    int derecha = 0;
    Borde bordes[4];  // arriba, izquierda, abajo, derecha
    int relleno[4] = {-1, -1, -1, -1};
    int fondo = 0;
    int vertical = 0;  // 0 arriba, 1 en medio, 2 abajo
    bool fusionada = false;  // \clmrg: sigue a la de su izquierda
    int fusionVertical = 0;  // 1 \clvmgf, 2 \clvmrg
};

struct FilaDef {
    std::vector<CeldaDef> celdas;
    int izquierda = 0;
    int espacio = -1;  // \trgaph
    Qt::Alignment alineacion = Qt::AlignLeft;
    int relleno[4] = {-1, -1, -1, -1};
    Borde borde;
};

enum class TipoImagen { Ninguno, Png, Jpeg, Wmf, Emf, Otro };

struct ImagenLeida {
    TipoImagen tipo = TipoImagen::Ninguno;
    QByteArray datos;
    int medio = -1;  // la primera cifra hexadecimal de un byte a medias
    long long picw = 0, pich = 0, metaAncho = 0, metaAlto = 0, escalaX = 100, escalaY = 100;
    bool demasiado = false;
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

double Pixeles(int twips)
{
    return twips / TextoRico::TwipsPorPixel;
}


class LectorRtf
{
public:
    // Sin cursor solo mide: cuenta lo que pondría en el documento.
    explicit LectorRtf(QTextCursor *cursor) : m_cursor(cursor) {}

    void Lee(QByteArrayView datos);
    Perdidas Perdido() const { return m_perdidas; }
    const MedidaTexto &Medida() const { return m_medida; }

private:
    Estado &E() { return m_pila.back(); }
    QTextCursor &C() { return *m_cursor; }
    bool Mide() const { return m_cursor == nullptr; }

    void AbreGrupo();
    void CierraGrupo();
    void PalabraControl(std::string_view nombre, bool hayParametro, long long parametro);
    bool PalabraDeDestino(Palabra palabra, bool asterisco);
    void PalabraDeImagen(Palabra palabra, long long parametro);
    void PalabraDeForma(Palabra palabra);
    void PalabraDeTabla(Palabra palabra, bool hayParametro, long long parametro);
    void Emite(QStringView texto);
    void Emite(QChar c) { Emite(QStringView(&c, 1)); }
    void AgregaTexto(QStringView texto);
    void AgregaHexadecimal(const char *desde, const char *hasta);
    void EmiteBytes();
    void VaciaTexto();
    void AbreBloque();
    void CierraFuente();
    void CierraColor();
    void TerminaParrafo(bool final);
    void FormateaParrafo(const Estado &estado);
    void CuentaParrafo();
    void FijaListaPn(QTextListFormat::Style estilo);
    Parrafo *ParrafoDelPn();
    void PalabraDeTablaListas(Palabra palabra, long long parametro);
    void CierraLista();
    const Numeracion *NumeracionDeLs(int ls, int nivel) const;
    void AgregaALista(const Parrafo &parrafo, const Numeracion &numeracion);
    const QTextCharFormat &Formato(const Caracter &car);
    QTextCharFormat FormatoNuevo(const Caracter &car) const;
    const QTextBlockFormat &FormatoBloque(const Disposicion &d, bool enLista);
    QString Decodifica(const QByteArray &bytes, int codigo);
    void TerminaImagen();
    void TerminaInstruccion();

    // Tablas
    bool EnTabla() const;
    void PreparaEscritura(bool abre);
    void AbreFila();
    void AjustaRejilla(const FilaDef &def);
    int ColumnaDeBorde(int borde) const;
    void TerminaCelda();
    void CeldaDeMas();
    void CierraFila();
    void CierraTabla();
    QTextTableFormat FormatoTabla() const;
    void FormateaCeldas(const FilaDef &def);

    QTextCursor *m_cursor;
    std::vector<Estado> m_pila;
    Estado m_estadoFinal;
    int m_exceso = 0;
    bool m_terminado = false;
    bool m_asterisco = false;
    long long m_saltar = 0;
    Perdidas m_perdidas;
    MedidaTexto m_medida;
    qsizetype m_caracteresParrafo = 0;
    qsizetype m_tramosParrafo = 0;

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
    int m_saltosPendientes = 0;  // fines de párrafo pasado el tope, aún sin texto detrás
    bool m_trasRetorno = false;
    qsizetype m_parrafos = 0;
    int m_elementosDeLista = 0;
    // El documento puede borrar una lista mientras se lee (una entrada dañada la deja sin elementos): así el
    // puntero queda en nulo y se empieza otra en vez de tocar memoria liberada.
    QPointer<QTextList> m_lista;
    // Los elementos de una misma \ls siguen su numeración aunque haya párrafos entre ellos.
    QHash<long long, QPointer<QTextList>> m_listasPorLs;
    Disposicion m_disposicionHecha;
    std::optional<Disposicion> m_disposicionDelBloque;  // la del bloque del cursor, si nació con ella
    bool m_disposicionEnLista = false;
    QTextBlockFormat m_formatoBloque;

    ListaLeida m_listaLeida;
    size_t m_profundidadLista = 0;  // la del grupo \list abierto; 0 sin él
    long long m_ultimoListId = 0;
    QHash<long long, std::vector<Numeracion>> m_listas;
    QHash<long long, long long> m_sustituciones;  // \ls → \listid
    std::unordered_map<int, QStringDecoder> m_decodificadores;
    // Los últimos formatos armados; se olvidan si cambian las fuentes, los colores o los enlaces.
    std::vector<std::pair<Caracter, QTextCharFormat>> m_formatos;

    // Imágenes, formas y campos
    ImagenLeida m_imagen;
    int m_imagenes = 0;
    qint64 m_pixeles = 0;
    QString m_nombrePropiedad;
    QString m_instruccion;
    QStringList m_enlaces;
    QHash<QString, int> m_indiceEnlace;
    bool m_contenidoPerdido = false;

    // Tablas: la definición de fila que se está leyendo y la tabla que se está llenando.
    FilaDef m_defLeida;
    CeldaDef m_celdaLeida;
    Borde *m_borde = nullptr;  // al que van \brdrw y \brdrcf
    QTextTable *m_tabla = nullptr;
    bool m_enTablaMedida = false;
    bool m_filaAbierta = false;
    int m_fila = -1;
    FilaDef m_defFila;
    std::vector<int> m_inicioCelda;  // columna de la rejilla donde empieza cada celda de la fila abierta
    std::vector<int> m_finCelda;     // y donde termina
    int m_celda = 0;
    std::vector<int> m_rejilla;      // borde derecho de cada columna
    int m_izquierdaTabla = 0;
    std::vector<std::pair<int, int>> m_fusionVertical;  // por columna: fila de inicio y columnas; -1 sin ella
    std::vector<FilaDef> m_defsPorFila;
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
            AbreGrupo();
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
            CierraGrupo();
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
                    // Datos binarios: los de una imagen se guardan, los demás se saltan sin mirarlos.
                    EmiteBytes();
                    const long long n = qMin<long long>(hayParametro ? qMax(0LL, parametro) : 0, fin - p);
                    if (!m_pila.empty() && E().destino == Destino::Imagen) {
                        if (m_imagen.datos.size() + n <= kBytesImagenMaximos)
                            m_imagen.datos.append(p, qsizetype(n));
                        else
                            m_imagen.demasiado = true;
                    }
                    p += n;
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
        const Destino destino = m_pila.empty() ? Destino::Texto : E().destino;
        if (destino == Destino::Imagen)
            AgregaHexadecimal(inicio, p);
        else if (destino != Destino::Saltar)
            Emite(QString::fromLatin1(inicio, p - inicio));
    }
    EmiteBytes();
    VaciaTexto();
    // Una tabla al final: lo que queda es el párrafo que el documento siempre tiene tras ella.
    if (EnTabla())
        CierraTabla();
    if (!m_bloquePendiente)
        TerminaParrafo(true);
    m_medida.parrafos = m_parrafos;
}

void LectorRtf::AbreGrupo()
{
    m_pila.push_back(m_pila.empty() ? Estado() : m_pila.back());
    Estado &e = m_pila.back();
    e.marca = Marca::Ninguna;
    if (m_pila.size() == 1)
        e.car.fuente = m_fuentePorOmision;
}

void LectorRtf::CierraGrupo()
{
    const Estado e = E();
    const Destino padre = m_pila.size() >= 2 ? m_pila[m_pila.size() - 2].destino : Destino::Texto;
    if (e.destino == Destino::TablaFuentes && padre == Destino::TablaFuentes)
        CierraFuente();
    if (m_pila.size() == m_profundidadLista)
        CierraLista();
    if (e.destino == Destino::Instruccion && padre != Destino::Instruccion)
        TerminaInstruccion();
    if (e.destino == Destino::Perdido && padre != Destino::Perdido) {
        if (std::exchange(m_contenidoPerdido, false))
            m_perdidas |= e.perdida;
    }
    if (m_pila.size() == 1)
        m_estadoFinal = e;
    m_pila.pop_back();
    if (m_pila.empty()) {
        m_terminado = true;
        return;
    }
    // Tras cerrar: la imagen va con el formato del grupo que la contiene.
    if (e.destino == Destino::Imagen && padre != Destino::Imagen)
        TerminaImagen();
    if (e.marca == Marca::Forma && m_imagenes == e.imagenesAlAbrir)
        m_perdidas |= Perdida::Dibujos;
}

void LectorRtf::PalabraControl(std::string_view nombre, bool hayParametro, long long parametro)
{
    const bool asterisco = m_asterisco;
    m_asterisco = false;
    const auto it = Palabras().find(nombre);
    const Palabra palabra = it == Palabras().end() ? Palabra::Desconocida : it->second;
    if (E().destino == Destino::Imagen && !asterisco) {
        PalabraDeImagen(palabra, parametro);
        return;
    }
    if (PalabraDeDestino(palabra, asterisco))
        return;
    Estado &e = E();
    Caracter &car = e.car;
    const bool activa = !hayParametro || parametro != 0;

    switch (palabra) {
    case Palabra::Desconocida:
    case Palabra::Asterisco:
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
        const int enlace = car.enlace;
        car = Caracter();
        car.fuente = fuente;
        // El enlace es del campo, no del formato: \plain dentro del resultado no lo quita.
        car.enlace = enlace;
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
    case Palabra::Ql: e.par.disposicion.alineacion = Qt::AlignLeft; break;
    case Palabra::Qc: e.par.disposicion.alineacion = Qt::AlignHCenter; break;
    case Palabra::Qr: e.par.disposicion.alineacion = Qt::AlignRight; break;
    case Palabra::Qj: e.par.disposicion.alineacion = Qt::AlignJustify; break;
    case Palabra::Li: e.par.disposicion.izquierda = Acota(parametro, -kMedidaMaxima, kMedidaMaxima); break;
    case Palabra::Ri: e.par.disposicion.derecha = Acota(parametro, -kMedidaMaxima, kMedidaMaxima); break;
    case Palabra::Fi: e.par.disposicion.primera = Acota(parametro, -kMedidaMaxima, kMedidaMaxima); break;
    case Palabra::Sb: e.par.disposicion.antes = Acota(parametro, 0, kMedidaMaxima); break;
    case Palabra::Sa: e.par.disposicion.despues = Acota(parametro, 0, kMedidaMaxima); break;
    case Palabra::Sl: e.par.disposicion.interlineado = Acota(parametro, -kMedidaMaxima, kMedidaMaxima); break;
    case Palabra::SlMult: e.par.disposicion.multiple = activa; break;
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
        PalabraDeTabla(palabra, hayParametro, parametro);
        break;
    }
}

// Las palabras que abren o guían destinos. Devuelve si la palabra ya quedó atendida.
bool LectorRtf::PalabraDeDestino(Palabra palabra, bool asterisco)
{
    Estado &e = E();
    // Lo que no se puede conservar se anota aunque venga como destino opcional.
    if (e.destino != Destino::Saltar && e.destino != Destino::Perdido) {
        switch (palabra) {
        case Palabra::Objeto:
        case Palabra::NotaAlPie:
        case Palabra::Comentario:
        case Palabra::Dibujo:
            m_perdidas |= palabra == Palabra::Objeto      ? Perdida::Objetos
                          : palabra == Palabra::NotaAlPie ? Perdida::NotasAlPie
                          : palabra == Palabra::Comentario ? Perdida::Comentarios
                                                           : Perdida::Dibujos;
            e.destino = Destino::Saltar;
            return true;
        case Palabra::Encabezado:
            // Un encabezado vacío no pierde nada: cuenta solo si tiene texto o una imagen.
            e.destino = Destino::Perdido;
            e.perdida = Perdida::Encabezados;
            return true;
        default:
            break;
        }
    }
    const bool leido = palabra == Palabra::Pn || palabra == Palabra::TablaListas || palabra == Palabra::TextoNivel
                       || palabra == Palabra::PnAntes || palabra == Palabra::PnDespues
                       || palabra == Palabra::ShpPict || palabra == Palabra::ShpInst || palabra == Palabra::FldInst
                       || palabra == Palabra::NestTableProps;
    if (asterisco && !leido) {
        // Un destino opcional que no conocemos: fuera entero.
        e.destino = Destino::Saltar;
        return true;
    }
    switch (e.destino) {
    case Destino::Saltar:
        return true;
    case Destino::Perdido:
        if (palabra == Palabra::Pict)
            m_contenidoPerdido = true;
        return true;
    case Destino::Forma:
        PalabraDeForma(palabra);
        return true;
    default:
        break;
    }

    switch (palabra) {
    case Palabra::TablaFuentes:
        e.destino = Destino::TablaFuentes;
        m_fuenteEnCurso = -1;
        return true;
    case Palabra::TablaColores:
        e.destino = Destino::TablaColores;
        m_colorFijado = false;
        m_rojo = m_verde = m_azul = 0;
        return true;
    case Palabra::Saltar:
    case Palabra::NoShpPict:
        e.destino = Destino::Saltar;
        return true;
    case Palabra::TextoVineta:
        e.destino = Destino::TextoVineta;
        return true;
    case Palabra::Pn:
        e.destino = Destino::Pn;
        return true;
    case Palabra::PnAntes:
    case Palabra::PnDespues:
        if (e.destino == Destino::Pn) {
            if (Parrafo *par = ParrafoDelPn())
                (palabra == Palabra::PnAntes ? par->numeracion.prefijo : par->numeracion.sufijo).clear();
            e.destino = palabra == Palabra::PnAntes ? Destino::PnAntes : Destino::PnDespues;
        } else {
            e.destino = Destino::Saltar;
        }
        return true;
    case Palabra::TablaListas:
        e.destino = Destino::TablaListas;
        return true;
    case Palabra::TextoNivel:
        e.destino = e.destino == Destino::TablaListas ? Destino::TextoNivel : Destino::Saltar;
        return true;
    case Palabra::ShpPict:
        // La imagen de Word y LibreOffice; la de \nonshppict es la misma en un formato más pobre.
        if (e.destino != Destino::Texto)
            e.destino = Destino::Saltar;
        return true;
    case Palabra::Pict:
        if (e.destino == Destino::Texto) {
            e.destino = Destino::Imagen;
            m_imagen = ImagenLeida();
        } else {
            e.destino = Destino::Saltar;
        }
        return true;
    case Palabra::Shp:
        if (e.destino != Destino::Texto) {
            e.destino = Destino::Saltar;
            return true;
        }
        e.destino = Destino::Forma;
        e.marca = Marca::Forma;
        e.imagenesAlAbrir = m_imagenes;
        return true;
    case Palabra::ShpInst:
        e.destino = Destino::Saltar;  // fuera de una forma no dice nada
        return true;
    case Palabra::NestTableProps:
        // Las propiedades de una fila anidada, con su \nestrow: la fila termina aquí, como un párrafo de la
        // celda de fuera.
        e.destino = Destino::Saltar;
        m_perdidas |= Perdida::TablasAnidadas;
        m_celdaPendiente = false;
        TerminaParrafo(false);
        return true;
    case Palabra::Field:
        if (e.destino == Destino::Texto) {
            e.marca = Marca::Campo;
            e.enlaceCampo = 0;
        }
        return true;
    case Palabra::FldInst:
        if (e.destino == Destino::Texto) {
            e.destino = Destino::Instruccion;
            m_instruccion.clear();
        } else {
            e.destino = Destino::Saltar;
        }
        return true;
    case Palabra::FldRslt:
        if (e.destino == Destino::Texto && e.enlaceCampo > 0)
            e.car.enlace = e.enlaceCampo;
        return true;
    default:
        return false;
    }
}

void LectorRtf::PalabraDeForma(Palabra palabra)
{
    Estado &e = E();
    switch (palabra) {
    case Palabra::Sp:
        m_nombrePropiedad.clear();
        break;
    case Palabra::Sn:
        e.destino = Destino::NombrePropiedad;
        m_nombrePropiedad.clear();
        break;
    case Palabra::Sv:
        // De las propiedades de una forma solo interesa su imagen.
        if (m_nombrePropiedad != u"pib")
            e.destino = Destino::Saltar;
        break;
    case Palabra::Pict:
        e.destino = Destino::Imagen;
        m_imagen = ImagenLeida();
        break;
    case Palabra::Saltar:
    case Palabra::NoShpPict:
        e.destino = Destino::Saltar;
        break;
    default:
        break;
    }
}

void LectorRtf::PalabraDeImagen(Palabra palabra, long long parametro)
{
    const long long medida = std::clamp(parametro, 0LL, kParametroMaximo);
    switch (palabra) {
    case Palabra::Png: m_imagen.tipo = TipoImagen::Png; break;
    case Palabra::Jpeg: m_imagen.tipo = TipoImagen::Jpeg; break;
    case Palabra::Wmf: m_imagen.tipo = TipoImagen::Wmf; break;
    case Palabra::Emf: m_imagen.tipo = TipoImagen::Emf; break;
    case Palabra::OtraImagen: m_imagen.tipo = TipoImagen::Otro; break;
    case Palabra::Picw: m_imagen.picw = medida; break;
    case Palabra::Pich: m_imagen.pich = medida; break;
    case Palabra::PicwGoal: m_imagen.metaAncho = medida; break;
    case Palabra::PichGoal: m_imagen.metaAlto = medida; break;
    case Palabra::PicScaleX: m_imagen.escalaX = medida; break;
    case Palabra::PicScaleY: m_imagen.escalaY = medida; break;
    case Palabra::Saltar:
    case Palabra::Sp:
    case Palabra::Pict:
        // Un grupo dentro de la imagen con otra cosa que sus bytes.
        E().destino = Destino::Saltar;
        break;
    default: break;
    }
}

void LectorRtf::PalabraDeTabla(Palabra palabra, bool hayParametro, long long parametro)
{
    Estado &e = E();
    const int medida = Acota(parametro, -kMedidaMaxima, kMedidaMaxima);
    const auto fijaBorde = [this](Borde *borde) {
        m_borde = borde;
        // Sin estilo de línea el borde no se dibuja: hasta que llegue uno, no está.
        *borde = Borde();
    };
    switch (palabra) {
    case Palabra::Intbl:
        e.par.enTabla = true;
        break;
    case Palabra::Itap:
        e.par.anidamiento = Acota(parametro, 0, 64);
        e.par.enTabla = e.par.anidamiento > 0;
        if (e.par.anidamiento > 1)
            m_perdidas |= Perdida::TablasAnidadas;
        break;
    case Palabra::Cell:
        TerminaCelda();
        break;
    case Palabra::Row:
        CierraFila();
        break;
    case Palabra::NestCell:
        // Una tabla dentro de otra se lee como texto de la celda de fuera.
        m_perdidas |= Perdida::TablasAnidadas;
        m_celdaPendiente = true;
        break;
    case Palabra::NestRow:
        m_perdidas |= Perdida::TablasAnidadas;
        m_celdaPendiente = false;
        TerminaParrafo(false);
        break;
    case Palabra::Trowd:
        m_defLeida = FilaDef();
        m_celdaLeida = CeldaDef();
        m_borde = nullptr;
        break;
    case Palabra::Cellx:
        if (m_defLeida.celdas.size() < size_t(kColumnasMaximas)) {
            m_celdaLeida.derecha = medida;
            m_defLeida.celdas.push_back(m_celdaLeida);
        }
        m_celdaLeida = CeldaDef();
        m_borde = nullptr;
        break;
    case Palabra::Trleft: m_defLeida.izquierda = medida; break;
    case Palabra::Trgaph: m_defLeida.espacio = std::max(0, medida); break;
    case Palabra::Trql: m_defLeida.alineacion = Qt::AlignLeft; break;
    case Palabra::Trqc: m_defLeida.alineacion = Qt::AlignHCenter; break;
    case Palabra::Trqr: m_defLeida.alineacion = Qt::AlignRight; break;
    case Palabra::ClBrdrT: fijaBorde(&m_celdaLeida.bordes[0]); break;
    case Palabra::ClBrdrL: fijaBorde(&m_celdaLeida.bordes[1]); break;
    case Palabra::ClBrdrB: fijaBorde(&m_celdaLeida.bordes[2]); break;
    case Palabra::ClBrdrR: fijaBorde(&m_celdaLeida.bordes[3]); break;
    case Palabra::TrBrdr: fijaBorde(&m_defLeida.borde); break;
    case Palabra::Brdr:
        if (m_borde) {
            m_borde->fijado = true;
            if (m_borde->ancho == 0)
                m_borde->ancho = 15;
        }
        break;
    case Palabra::BrdrNinguno:
        if (m_borde)
            *m_borde = Borde();
        break;
    case Palabra::Brdrw:
        if (m_borde && hayParametro)
            m_borde->ancho = Acota(parametro, 1, 255);
        break;
    case Palabra::Brdrcf:
        if (m_borde)
            m_borde->color = Acota(parametro, 0, INT_MAX);
        break;
    case Palabra::Clcbpat: m_celdaLeida.fondo = Acota(parametro, 0, INT_MAX); break;
    case Palabra::ClVertT: m_celdaLeida.vertical = 0; break;
    case Palabra::ClVertC: m_celdaLeida.vertical = 1; break;
    case Palabra::ClVertB: m_celdaLeida.vertical = 2; break;
    case Palabra::Clmgf: break;
    case Palabra::Clmrg: m_celdaLeida.fusionada = true; break;
    case Palabra::Clvmgf: m_celdaLeida.fusionVertical = 1; break;
    case Palabra::Clvmrg: m_celdaLeida.fusionVertical = 2; break;
    case Palabra::ClPadT: m_celdaLeida.relleno[0] = std::max(0, medida); break;
    case Palabra::ClPadL: m_celdaLeida.relleno[1] = std::max(0, medida); break;
    case Palabra::ClPadB: m_celdaLeida.relleno[2] = std::max(0, medida); break;
    case Palabra::ClPadR: m_celdaLeida.relleno[3] = std::max(0, medida); break;
    case Palabra::TrPadT: m_defLeida.relleno[0] = std::max(0, medida); break;
    case Palabra::TrPadL: m_defLeida.relleno[1] = std::max(0, medida); break;
    case Palabra::TrPadB: m_defLeida.relleno[2] = std::max(0, medida); break;
    case Palabra::TrPadR: m_defLeida.relleno[3] = std::max(0, medida); break;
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
            if (!salto && c != 0xFDD0 && c != 0xFDD1 && c != QChar::ObjectReplacementCharacter) {
                m_trasRetorno = false;
                continue;
            }
            AgregaTexto(texto.sliced(desde, i - desde));
            desde = i + 1;
            if (!salto) {
                // El carácter de objeto lo pone el documento a cada imagen: en el texto no puede ir.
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
    case Destino::Instruccion:
        if (m_instruccion.size() < kLargoInstruccionMaximo)
            m_instruccion.append(texto.left(kLargoInstruccionMaximo));
        return;
    case Destino::NombrePropiedad:
        if (m_nombrePropiedad.size() < 32)
            m_nombrePropiedad.append(texto.left(32).trimmed());
        return;
    case Destino::Perdido:
        if (!m_contenidoPerdido)
            m_contenidoPerdido = std::any_of(texto.begin(), texto.end(), [](QChar c) { return !c.isSpace(); });
        return;
    case Destino::Imagen:
    case Destino::Forma:
    case Destino::TablaListas:
    case Destino::Saltar:
    case Destino::Pn:
        return;
    }
}

void LectorRtf::AgregaHexadecimal(const char *desde, const char *hasta)
{
    if (m_imagen.demasiado)
        return;
    if (m_imagen.datos.size() + (hasta - desde) / 2 > kBytesImagenMaximos) {
        m_imagen.demasiado = true;
        return;
    }
    if (Mide())
        return;  // al medir solo cuenta que hay una imagen
    m_imagen.datos.reserve(m_imagen.datos.size() + (hasta - desde) / 2 + 1);
    for (const char *p = desde; p < hasta; ++p) {
        const char h = *p;
        int v;
        if (h >= '0' && h <= '9')
            v = h - '0';
        else if (h >= 'a' && h <= 'f')
            v = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            v = h - 'A' + 10;
        else
            continue;  // blancos entre las cifras
        if (m_imagen.medio < 0) {
            m_imagen.medio = v;
        } else {
            m_imagen.datos.append(char(m_imagen.medio * 16 + v));
            m_imagen.medio = -1;
        }
    }
}

void LectorRtf::AgregaTexto(QStringView texto)
{
    if (texto.isEmpty())
        return;
    PreparaEscritura(true);
    if (m_celdaPendiente) {
        m_celdaPendiente = false;
        AgregaTexto(u"\t");
    }
    if (m_saltosPendientes > 0) {
        const QString saltos(std::exchange(m_saltosPendientes, 0), QChar(QChar::LineSeparator));
        AgregaTexto(saltos);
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
    m_caracteresParrafo += m_texto.size();
    ++m_tramosParrafo;
    if (Mide()) {
        m_texto.clear();
        return;
    }
    // Un sustituto suelto (un \u a medias) no puede llegar al documento.
    for (qsizetype i = 0; i < m_texto.size(); ++i) {
        const QChar c = m_texto[i];
        if (c.isHighSurrogate() && i + 1 < m_texto.size() && m_texto[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_texto[i] = QChar(QChar::ReplacementCharacter);
    }
    C().insertText(m_texto, Formato(m_formatoTexto));
    m_texto.clear();
}

void LectorRtf::AbreBloque()
{
    if (!m_bloquePendiente)
        return;
    m_bloquePendiente = false;
    if (Mide())
        return;
    // Con el formato actual: casi siempre es ya el del párrafo y no hay que cambiarlo luego.
    if (m_pila.empty()) {
        C().insertBlock();
    } else {
        C().insertBlock(FormatoBloque(E().par.disposicion, false), Formato(E().car));
        m_disposicionDelBloque = E().par.disposicion;
    }
}

void LectorRtf::CierraFuente()
{
    if (m_fuenteEnCurso >= 0) {
        m_fuenteLeida.nombre = m_fuenteLeida.nombre.trimmed();
        m_fuentes.insert(m_fuenteEnCurso, m_fuenteLeida);
        m_formatos.clear();
    }
    m_fuenteEnCurso = -1;
    m_fuenteLeida = Fuente();
}

void LectorRtf::CierraColor()
{
    if (m_colores.size() < kColoresMaximos)
        m_colores.append(m_colorFijado ? QColor(m_rojo, m_verde, m_azul) : QColor());
    m_formatos.clear();
    m_colorFijado = false;
    m_rojo = m_verde = m_azul = 0;
}

// Los documentos usan unos pocos formatos una y otra vez: armar uno cuesta más que insertar el texto.
const QTextCharFormat &LectorRtf::Formato(const Caracter &car)
{
    for (auto &[caracter, formato] : m_formatos) {
        if (caracter == car)
            return formato;
    }
    if (m_formatos.size() >= kFormatosGuardados)
        m_formatos.erase(m_formatos.begin());
    m_formatos.emplace_back(car, FormatoNuevo(car));
    return m_formatos.back().second;
}

QTextCharFormat LectorRtf::FormatoNuevo(const Caracter &car) const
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
    if (car.enlace > 0 && car.enlace <= m_enlaces.size()) {
        formato.setAnchor(true);
        formato.setAnchorHref(m_enlaces[car.enlace - 1]);
    }
    return formato;
}

const QTextBlockFormat &LectorRtf::FormatoBloque(const Disposicion &d, bool enLista)
{
    if (d == m_disposicionHecha && enLista == m_disposicionEnLista && m_formatoBloque.isValid())
        return m_formatoBloque;
    QTextBlockFormat f;
    f.setAlignment(d.alineacion);
    // En una lista la sangría la pone la lista.
    if (!enLista) {
        if (d.izquierda != 0)
            f.setLeftMargin(Pixeles(d.izquierda));
        if (d.primera != 0)
            f.setTextIndent(Pixeles(d.primera));
    }
    if (d.derecha != 0)
        f.setRightMargin(Pixeles(d.derecha));
    if (d.antes != 0)
        f.setTopMargin(Pixeles(d.antes));
    if (d.despues != 0)
        f.setBottomMargin(Pixeles(d.despues));
    if (d.interlineado > 0 && d.multiple)
        f.setLineHeight(d.interlineado * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (d.interlineado > 0)
        f.setLineHeight(Pixeles(d.interlineado), QTextBlockFormat::MinimumHeight);
    else if (d.interlineado < 0)
        f.setLineHeight(Pixeles(-d.interlineado), QTextBlockFormat::FixedHeight);
    m_disposicionHecha = d;
    m_disposicionEnLista = enLista;
    m_formatoBloque = f;
    return m_formatoBloque;
}

void LectorRtf::CuentaParrafo()
{
    m_medida.caracteres += m_caracteresParrafo;
    m_medida.tramos += m_tramosParrafo;
    m_medida.peso += qint64(m_caracteresParrafo) * m_tramosParrafo;
    m_medida.caracteresParrafo = std::max(m_medida.caracteresParrafo, m_caracteresParrafo);
    m_medida.tramosParrafo = std::max(m_medida.tramosParrafo, m_tramosParrafo);
    m_caracteresParrafo = 0;
    m_tramosParrafo = 0;
}

void LectorRtf::TerminaParrafo(bool final)
{
    if (m_pila.empty() && !final)
        return;
    PreparaEscritura(!final);
    if (m_parrafos >= kParrafosMaximos && !final) {
        // Pasado el tope los párrafos siguen como saltos de línea: el texto llega entero. El salto va delante
        // del texto siguiente, no detrás del último: si no, cada vuelta por el escritor agregaría uno.
        VaciaTexto();
        if (m_saltosPendientes < INT_MAX)
            ++m_saltosPendientes;
        return;
    }
    ++m_parrafos;
    m_celdaPendiente = false;
    m_saltosPendientes = 0;
    VaciaTexto();
    AbreBloque();
    FormateaParrafo(m_pila.empty() ? m_estadoFinal : E());
    if (!final)
        m_bloquePendiente = true;
}

// Da al bloque del cursor la disposición y la lista del párrafo que termina.
void LectorRtf::FormateaParrafo(const Estado &estado)
{
    CuentaParrafo();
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
    if (Mide())
        return;
    const bool aLista = enLista && m_elementosDeLista < kElementosDeListaMaximos;
    // Casi siempre el bloque nació con su formato: no hace falta preguntarle al documento.
    if (aLista || !m_disposicionDelBloque || !(*m_disposicionDelBloque == estado.par.disposicion)) {
        const QTextBlockFormat &deseado = FormatoBloque(estado.par.disposicion, aLista);
        if (C().blockFormat() != deseado)
            C().setBlockFormat(deseado);
    }
    m_disposicionDelBloque.reset();
    if (C().block().length() <= 1) {
        const QTextCharFormat formato = Formato(estado.car);
        if (C().blockCharFormat() != formato)
            C().setBlockCharFormat(formato);
    }
    if (aLista) {
        ++m_elementosDeLista;
        AgregaALista(estado.par, numeracion);
    } else {
        m_lista = nullptr;
    }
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
        lista->add(C().block());
    } else {
        lista = C().createList(formato);
        if (clave >= 0 && (m_listasPorLs.size() < kListasMaximas || m_listasPorLs.contains(clave)))
            m_listasPorLs.insert(clave, lista);
    }
    m_lista = lista;
}

// Una imagen terminada de leer entra en el texto en el punto de escritura, con su tamaño a la vista.
void LectorRtf::TerminaImagen()
{
    ImagenLeida imagen = std::exchange(m_imagen, ImagenLeida());
    switch (imagen.tipo) {
    case TipoImagen::Wmf: m_perdidas |= Perdida::ImagenesWmf; return;
    case TipoImagen::Emf: m_perdidas |= Perdida::ImagenesEmf; return;
    case TipoImagen::Otro: m_perdidas |= Perdida::OtrasImagenes; return;
    case TipoImagen::Ninguno:
        if (!imagen.datos.isEmpty())
            m_perdidas |= Perdida::OtrasImagenes;
        return;
    case TipoImagen::Png:
    case TipoImagen::Jpeg:
        break;
    }
    if (imagen.demasiado) {
        m_perdidas |= Perdida::OtrasImagenes;
        return;
    }
    if (E().destino != Destino::Texto && E().destino != Destino::Forma)
        return;
    PreparaEscritura(true);
    VaciaTexto();
    AbreBloque();
    // Una imagen es un carácter y un tramo del documento.
    ++m_imagenes;
    ++m_tramosParrafo;
    ++m_caracteresParrafo;
    if (Mide())
        return;
    QBuffer buffer(&imagen.datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer, imagen.tipo == TipoImagen::Png ? "png" : "jpeg");
    const QSize natural = lector.size();
    if (!natural.isValid() || natural.isEmpty()
        || qint64(natural.width()) * natural.height() > kPixelesMaximos - m_pixeles) {
        m_perdidas |= Perdida::OtrasImagenes;
        return;
    }
    QImage pixeles = lector.read();
    if (pixeles.isNull()) {
        m_perdidas |= Perdida::OtrasImagenes;
        return;
    }
    m_pixeles += qint64(natural.width()) * natural.height();
    // El tamaño a la vista: el pedido en veintavos de punto, o los píxeles de la imagen; y la escala.
    double ancho = imagen.metaAncho > 0 ? imagen.metaAncho / TextoRico::TwipsPorPixel : natural.width();
    double alto = imagen.metaAlto > 0 ? imagen.metaAlto / TextoRico::TwipsPorPixel : natural.height();
    ancho = std::clamp(ancho * (imagen.escalaX > 0 ? imagen.escalaX : 100) / 100.0, 1.0, double(kMedidaMaxima));
    alto = std::clamp(alto * (imagen.escalaY > 0 ? imagen.escalaY : 100) / 100.0, 1.0, double(kMedidaMaxima));
    const QUrl nombre = TextoRico::NombreImagenNueva();
    QTextDocument *documento = C().document();
    documento->addResource(QTextDocument::ImageResource, nombre, pixeles);
    documento->addResource(TextoRico::RecursoOriginal, TextoRico::OriginalDe(nombre), imagen.datos);
    // Con la letra y el enlace del texto que la rodea.
    QTextImageFormat formato;
    formato.merge(Formato(E().car));
    formato.setName(nombre.toString());
    formato.setWidth(ancho);
    formato.setHeight(alto);
    C().insertImage(formato);
}

// El texto de un \fldinst: un enlace da su dirección al resultado del campo; los demás campos se pierden y
// queda su último resultado como texto.
void LectorRtf::TerminaInstruccion()
{
    const QString instruccion = std::exchange(m_instruccion, QString()).trimmed();
    Estado *campo = nullptr;
    for (size_t i = m_pila.size() - 1; i-- > 0;) {
        if (m_pila[i].marca == Marca::Campo) {
            campo = &m_pila[i];
            break;
        }
    }
    if (!campo || instruccion.isEmpty())
        return;
    const QString orden = instruccion.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (orden.compare(u"HYPERLINK", Qt::CaseInsensitive) != 0) {
        m_perdidas |= Perdida::Campos;
        return;
    }
    // HYPERLINK "dirección" con modificadores \o "título", \t "marco"... o \l "marcador" para uno interno.
    QString direccion;
    bool interno = false;
    const QString resto = instruccion.mid(orden.size());
    for (qsizetype i = 0; i < resto.size();) {
        if (resto[i].isSpace()) {
            ++i;
            continue;
        }
        QString pieza;
        if (resto[i] == u'"') {
            const qsizetype cierre = resto.indexOf(u'"', i + 1);
            pieza = resto.mid(i + 1, cierre < 0 ? -1 : cierre - i - 1);
            i = cierre < 0 ? resto.size() : cierre + 1;
        } else {
            qsizetype j = i;
            while (j < resto.size() && !resto[j].isSpace())
                ++j;
            pieza = resto.mid(i, j - i);
            i = j;
            if (pieza.startsWith(u'\\')) {
                interno = interno || pieza.compare(u"\\l", Qt::CaseInsensitive) == 0;
                // El valor de un modificador no es la dirección.
                while (i < resto.size() && resto[i].isSpace())
                    ++i;
                if (pieza.compare(u"\\l", Qt::CaseInsensitive) == 0 || pieza.compare(u"\\o", Qt::CaseInsensitive) == 0
                    || pieza.compare(u"\\t", Qt::CaseInsensitive) == 0) {
                    if (i < resto.size() && resto[i] == u'"') {
                        const qsizetype cierre = resto.indexOf(u'"', i + 1);
                        i = cierre < 0 ? resto.size() : cierre + 1;
                    } else {
                        while (i < resto.size() && !resto[i].isSpace())
                            ++i;
                    }
                }
                continue;
            }
        }
        if (direccion.isEmpty())
            direccion = pieza.trimmed();
    }
    if (direccion.isEmpty()) {
        // Un enlace a un marcador del mismo documento: los marcadores no se guardan.
        if (interno)
            m_perdidas |= Perdida::Campos;
        return;
    }
    int indice = m_indiceEnlace.value(direccion);
    if (indice == 0 && m_enlaces.size() < kEnlacesMaximos) {
        m_enlaces.append(direccion);
        m_formatos.clear();
        indice = int(m_enlaces.size());
        m_indiceEnlace.insert(direccion, indice);
    }
    campo->enlaceCampo = indice;
}

// Tablas. Una fila del RTF es su definición (\trowd, una \cellx por celda con el borde derecho) y luego el
// texto de cada celda en párrafos con \intbl, cada celda cerrada por \cell y la fila por \row. Las filas
// seguidas forman una tabla; la rejilla de columnas une los bordes de todas, y una celda que cubre varias
// columnas se une en una sola.

bool LectorRtf::EnTabla() const
{
    return Mide() ? m_enTablaMedida : m_tabla != nullptr;
}

// Antes de escribir algo: dentro de la celda si el párrafo es de tabla, fuera de la tabla si no.
void LectorRtf::PreparaEscritura(bool abre)
{
    const Parrafo &par = m_pila.empty() ? m_estadoFinal.par : E().par;
    if (par.enTabla) {
        if (abre && !m_filaAbierta && m_parrafos < kParrafosMaximos)
            AbreFila();
        if (abre && m_filaAbierta)
            CeldaDeMas();
    } else if (EnTabla()) {
        CierraTabla();
    }
}

int LectorRtf::ColumnaDeBorde(int borde) const
{
    for (size_t k = 0; k < m_rejilla.size(); ++k) {
        if (std::abs(m_rejilla[k] - borde) <= kToleranciaBorde)
            return int(k);
    }
    return -1;
}

// Una fila con bordes que la tabla no tiene: columnas nuevas. En las filas de antes, la celda que tenía esa
// columna dentro pasa a cubrir las dos.
void LectorRtf::AjustaRejilla(const FilaDef &def)
{
    for (const CeldaDef &celda : def.celdas) {
        if (ColumnaDeBorde(celda.derecha) >= 0 || int(m_rejilla.size()) >= kColumnasMaximas)
            continue;
        const auto it = std::upper_bound(m_rejilla.begin(), m_rejilla.end(), celda.derecha);
        const int k = int(it - m_rejilla.begin());
        m_rejilla.insert(it, celda.derecha);
        if (k + 1 >= int(m_rejilla.size())) {
            // Más ancha que las de antes: ellas no llegaban hasta aquí.
            m_tabla->appendColumns(1);
            m_fusionVertical.emplace_back(-1, 0);
            continue;
        }
        m_tabla->insertColumns(k + 1, 1);
        m_fusionVertical.insert(m_fusionVertical.begin() + k + 1, std::pair(-1, 0));
        for (int fila = 0; fila < m_fila; ++fila) {
            const QTextTableCell nueva = m_tabla->cellAt(fila, k + 1);
            if (nueva.column() != k + 1 || nueva.columnSpan() != 1 || nueva.row() != fila)
                continue;  // quedó dentro de una celda que ya cubría varias columnas
            const QTextTableCell izquierda = m_tabla->cellAt(fila, k);
            m_tabla->mergeCells(izquierda.row(), izquierda.column(), izquierda.rowSpan(), izquierda.columnSpan() + 1);
        }
    }
}

void LectorRtf::AbreFila()
{
    VaciaTexto();
    FilaDef def = m_defLeida;
    if (def.celdas.empty()) {
        // Sin definición: una columna; las celdas de más agregan columnas.
        CeldaDef celda;
        celda.derecha = def.izquierda + 1440;
        def.celdas.push_back(celda);
    }
    // Los bordes han de crecer: uno que retrocede es un error del archivo.
    for (size_t i = 0; i < def.celdas.size(); ++i) {
        const int anterior = i == 0 ? def.izquierda : def.celdas[i - 1].derecha;
        def.celdas[i].derecha = std::max(def.celdas[i].derecha, anterior + 1);
    }
    m_filaAbierta = true;
    m_celda = 0;
    m_defFila = def;
    // El párrafo donde empieza una tabla queda antes de ella: el vacío que el documento pone si la tabla lo
    // abre, o uno sin \par.
    if (!EnTabla() && !m_bloquePendiente)
        ++m_parrafos;
    m_parrafos += qsizetype(def.celdas.size());
    CuentaParrafo();
    if (Mide()) {
        m_enTablaMedida = true;
        m_bloquePendiente = false;
        return;
    }
    if (!m_tabla) {
        m_rejilla.clear();
        for (const CeldaDef &celda : def.celdas)
            m_rejilla.push_back(celda.derecha);
        m_izquierdaTabla = def.izquierda;
        m_fusionVertical.assign(m_rejilla.size(), std::pair(-1, 0));
        m_defsPorFila.clear();
        m_fila = 0;
        m_tabla = C().insertTable(1, int(m_rejilla.size()), FormatoTabla());
    } else {
        m_tabla->appendRows(1);
        ++m_fila;
        AjustaRejilla(def);
    }
    m_defsPorFila.push_back(def);
    // Dónde empieza y termina cada celda en la rejilla.
    m_inicioCelda.clear();
    m_finCelda.clear();
    int siguiente = 0;
    for (const CeldaDef &celda : def.celdas) {
        int fin = ColumnaDeBorde(celda.derecha);
        if (fin < siguiente)
            fin = std::min(siguiente, int(m_rejilla.size()) - 1);
        m_inicioCelda.push_back(std::min(siguiente, fin));
        m_finCelda.push_back(fin);
        siguiente = fin + 1;
    }
    C() = m_tabla->cellAt(m_fila, m_inicioCelda[0]).firstCursorPosition();
    m_disposicionDelBloque.reset();
    m_bloquePendiente = false;
}

void LectorRtf::TerminaCelda()
{
    if (m_pila.empty())
        return;
    // Un \cell sin \intbl también es de tabla.
    E().par.enTabla = true;
    if (!m_filaAbierta && m_parrafos < kParrafosMaximos)
        AbreFila();
    if (!m_filaAbierta) {
        // Pasado el tope de párrafos las celdas quedan separadas por tabuladores.
        m_celdaPendiente = true;
        return;
    }
    CeldaDeMas();
    VaciaTexto();
    AbreBloque();
    FormateaParrafo(E());
    ++m_celda;
    if (!Mide() && m_celda < int(m_inicioCelda.size()))
        C() = m_tabla->cellAt(m_fila, m_inicioCelda[m_celda]).firstCursorPosition();
    m_disposicionDelBloque.reset();
}

// Más celdas que definiciones: la que llega tiene columna propia mientras quepa; si no, sigue en la última.
void LectorRtf::CeldaDeMas()
{
    if (Mide() || m_celda < int(m_inicioCelda.size()))
        return;
    if (int(m_rejilla.size()) >= kColumnasMaximas) {
        m_celda = int(m_inicioCelda.size()) - 1;
        m_bloquePendiente = true;
        return;
    }
    m_rejilla.push_back(m_rejilla.back() + 1440);
    m_tabla->appendColumns(1);
    m_fusionVertical.emplace_back(-1, 0);
    const int columna = int(m_rejilla.size()) - 1;
    m_inicioCelda.push_back(columna);
    m_finCelda.push_back(columna);
    CeldaDef celda;
    celda.derecha = m_rejilla.back();
    m_defFila.celdas.push_back(celda);
    m_defsPorFila.back() = m_defFila;
    C() = m_tabla->cellAt(m_fila, columna).firstCursorPosition();
    m_disposicionDelBloque.reset();
}

void LectorRtf::CierraFila()
{
    if (!m_filaAbierta) {
        // \row sin celdas abiertas, o pasado el tope: como un fin de párrafo.
        if (!EnTabla() || m_parrafos >= kParrafosMaximos)
            TerminaParrafo(false);
        return;
    }
    // Texto tras la última \cell: es de la última celda.
    VaciaTexto();
    m_filaAbierta = false;
    if (Mide())
        return;
    FormateaCeldas(m_defFila);
    // Las celdas que cubren varias columnas y las que siguen a su izquierda (\clmrg) se unen.
    for (size_t i = m_inicioCelda.size(); i-- > 0;) {
        int fin = m_finCelda[i];
        size_t primera = i;
        while (primera > 0 && primera < m_defFila.celdas.size() && m_defFila.celdas[primera].fusionada)
            --primera;
        const int inicio = m_inicioCelda[primera];
        if (fin > inicio)
            m_tabla->mergeCells(m_fila, inicio, 1, fin - inicio + 1);
        i = primera;
    }
    // Las uniones verticales se hacen al cerrar la tabla, cuando ya están todas sus filas.
    for (size_t i = 0; i < m_inicioCelda.size() && i < m_defFila.celdas.size(); ++i) {
        const int columna = m_inicioCelda[i];
        auto &fusion = m_fusionVertical[size_t(columna)];
        const int tipo = m_defFila.celdas[i].fusionVertical;
        if (tipo == 2 && fusion.first >= 0)
            continue;
        if (fusion.first >= 0 && m_fila - fusion.first > 1)
            m_tabla->mergeCells(fusion.first, columna, m_fila - fusion.first, fusion.second);
        fusion = tipo == 1 ? std::pair(m_fila, m_finCelda[i] - columna + 1) : std::pair(-1, 0);
    }
}

void LectorRtf::CierraTabla()
{
    if (m_filaAbierta)
        CierraFila();
    m_enTablaMedida = false;
    // El bloque de después de la tabla ya existe: lo que siga se escribe en él.
    m_bloquePendiente = false;
    if (Mide() || !m_tabla)
        return;
    for (size_t columna = 0; columna < m_fusionVertical.size(); ++columna) {
        const auto &fusion = m_fusionVertical[columna];
        if (fusion.first >= 0 && m_fila + 1 - fusion.first > 1)
            m_tabla->mergeCells(fusion.first, int(columna), m_fila + 1 - fusion.first, fusion.second);
    }
    m_tabla->setFormat(FormatoTabla());
    C() = m_tabla->lastCursorPosition();
    C().movePosition(QTextCursor::NextBlock);
    m_disposicionDelBloque.reset();
    m_tabla = nullptr;
    m_fila = -1;
}

QTextTableFormat LectorRtf::FormatoTabla() const
{
    QTextTableFormat formato;
    formato.setBorderCollapse(true);
    formato.setBorder(0);
    formato.setCellSpacing(0);
    const FilaDef *def = m_defsPorFila.empty() ? &m_defLeida : &m_defsPorFila.front();
    int relleno = def->espacio >= 0 ? def->espacio : 0;
    if (def->relleno[1] >= 0)
        relleno = def->relleno[1];
    formato.setCellPadding(Pixeles(relleno));
    formato.setAlignment(def->alineacion);
    if (def->izquierda > 0 && def->alineacion == Qt::AlignLeft)
        formato.setLeftMargin(Pixeles(def->izquierda));
    QList<QTextLength> anchos;
    int izquierda = m_izquierdaTabla;
    for (const int derecha : m_rejilla) {
        anchos.append(QTextLength(QTextLength::FixedLength, Pixeles(derecha - izquierda)));
        izquierda = derecha;
    }
    formato.setColumnWidthConstraints(anchos);
    return formato;
}

// Bordes, fondo, relleno y alineación vertical de las celdas de la fila abierta.
void LectorRtf::FormateaCeldas(const FilaDef &def)
{
    const auto color = [this](int indice) {
        return indice > 0 && indice < m_colores.size() && m_colores[indice].isValid() ? m_colores[indice]
                                                                                       : QColor(Qt::black);
    };
    for (size_t i = 0; i < m_inicioCelda.size() && i < def.celdas.size(); ++i) {
        const CeldaDef &celda = def.celdas[i];
        QTextTableCell qcelda = m_tabla->cellAt(m_fila, m_inicioCelda[i]);
        QTextTableCellFormat formato = qcelda.format().toTableCellFormat();
        const Borde &arriba = celda.bordes[0].fijado ? celda.bordes[0] : def.borde;
        const Borde &izquierda = celda.bordes[1].fijado ? celda.bordes[1] : def.borde;
        const Borde &abajo = celda.bordes[2].fijado ? celda.bordes[2] : def.borde;
        const Borde &derecha = celda.bordes[3].fijado ? celda.bordes[3] : def.borde;
        const auto pon = [&](const Borde &b, auto ancho, auto estilo, auto pincel) {
            (formato.*ancho)(b.fijado ? Pixeles(b.ancho) : 0);
            (formato.*estilo)(b.fijado ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            (formato.*pincel)(QBrush(color(b.color)));
        };
        pon(arriba, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
            &QTextTableCellFormat::setTopBorderBrush);
        pon(izquierda, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
            &QTextTableCellFormat::setLeftBorderBrush);
        pon(abajo, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
            &QTextTableCellFormat::setBottomBorderBrush);
        pon(derecha, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
            &QTextTableCellFormat::setRightBorderBrush);
        if (celda.fondo > 0 && celda.fondo < m_colores.size() && m_colores[celda.fondo].isValid())
            formato.setBackground(m_colores[celda.fondo]);
        for (int lado = 0; lado < 4; ++lado) {
            // El de la fila (\trpadd) ya es el de la tabla.
            const int r = celda.relleno[lado];
            if (r < 0)
                continue;
            switch (lado) {
            case 0: formato.setTopPadding(Pixeles(r)); break;
            case 1: formato.setLeftPadding(Pixeles(r)); break;
            case 2: formato.setBottomPadding(Pixeles(r)); break;
            case 3: formato.setRightPadding(Pixeles(r)); break;
            }
        }
        if (celda.vertical == 1)
            formato.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (celda.vertical == 2)
            formato.setVerticalAlignment(QTextCharFormat::AlignBottom);
        qcelda.setFormat(formato);
    }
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

Perdidas LeeRtf(QByteArrayView datos, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    LectorRtf lector(&cursor);
    lector.Lee(datos);
    cursor.endEditBlock();
    return lector.Perdido();
}

Perdidas LeeRtf(QByteArrayView datos, QTextDocument *documento)
{
    // Sin deshacer mientras se carga: cada paso guardado costaría memoria y no se va a deshacer.
    const bool deshacer = documento->isUndoRedoEnabled();
    documento->setUndoRedoEnabled(false);
    documento->clear();
    QTextCursor cursor(documento);
    const Perdidas perdidas = LeeRtf(datos, cursor);
    documento->setUndoRedoEnabled(deshacer);
    return perdidas;
}

Perdidas CargaTextoEnriquecido(QByteArrayView datos, QTextDocument *documento)
{
    if (EsRtf(datos))
        return LeeRtf(datos, documento);
    documento->setPlainText(DecodificaTextoPlano(datos));
    return {};
}

MedidaTexto MideTextoEnriquecido(QByteArrayView datos)
{
    if (EsRtf(datos)) {
        LectorRtf lector(nullptr);
        lector.Lee(datos);
        return lector.Medida();
    }
    // Texto plano: un párrafo por línea, sin formato: un tramo por línea con texto.
    MedidaTexto medida;
    const QString texto = DecodificaTextoPlano(datos);
    qsizetype desde = 0;
    while (desde <= texto.size()) {
        qsizetype fin = texto.indexOf(u'\n', desde);
        if (fin < 0)
            fin = texto.size();
        ++medida.parrafos;
        medida.caracteres += fin - desde;
        medida.caracteresParrafo = std::max(medida.caracteresParrafo, fin - desde);
        if (fin > desde) {
            ++medida.tramos;
            medida.peso += fin - desde;
            medida.tramosParrafo = 1;
        }
        desde = fin + 1;
    }
    return medida;
}
