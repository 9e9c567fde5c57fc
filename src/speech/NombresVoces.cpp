/*
 * Turns espeak-ng language codes into Spanish display names, gives voices that share a name
 * distinct names, sorts them and picks the starting voice. Descripcion looks for the full code
 * among the variants first, then for its base code among the languages, and only then falls back
 * to the engine's own name. Ordena renames duplicates before it sorts, so the incoming order
 * decides which voice keeps the plain name. PorOmision takes whatever order the list already has,
 * so after Ordena it lands on a voice from Spain if one is installed.
 */
#include "NombresVoces.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// A code paired with its display name, both as compiled-in literals: codes are plain ASCII, while
// names carry accents and are read as UTF-8 by Tabla.
struct Par {
    const char* codigo;
    const char* nombre;
};

// Variantes de un idioma: código completo, en minúsculas.
constexpr Par Variantes[] = {
    {"es", "Español (España)"},
    {"es-419", "Español (Latinoamérica)"},
    {"en-gb", "Inglés (Gran Bretaña)"},
    {"en-us", "Inglés (Estados Unidos)"},
    {"en-029", "Inglés (Caribe)"},
    {"en-gb-scotland", "Inglés (Escocia)"},
    {"en-gb-x-gbclan", "Inglés (Lancaster)"},
    {"en-gb-x-gbcwmd", "Inglés (Midlands occidentales)"},
    {"en-gb-x-rp", "Inglés (pronunciación recibida)"},
    {"en-us-nyc", "Inglés (Nueva York)"},
    {"fr-fr", "Francés (Francia)"},
    {"fr-be", "Francés (Bélgica)"},
    {"fr-ch", "Francés (Suiza)"},
    {"pt", "Portugués (Portugal)"},
    {"pt-br", "Portugués (Brasil)"},
    {"cmn", "Chino mandarín"},
    {"cmn-latn-pinyin", "Chino mandarín (pinyin)"},
    {"yue", "Chino cantonés"},
    {"hak", "Chino hakka"},
    {"grc", "Griego antiguo"},
    {"hy", "Armenio oriental"},
    {"hyw", "Armenio occidental"},
    {"fa-latn", "Persa (alfabeto latino)"},
    {"ru-lv", "Ruso (Letonia)"},
    {"vi", "Vietnamita (norte)"},
    {"vi-vn-x-central", "Vietnamita (centro)"},
    {"vi-vn-x-south", "Vietnamita (sur)"},
    {"chr-us-qaaa-x-west", "Cheroqui"},
    {"nci", "Náhuatl clásico"},
};

// Idiomas por su código base.
constexpr Par Idiomas[] = {
    {"af", "Afrikáans"}, {"am", "Amhárico"}, {"an", "Aragonés"}, {"ar", "Árabe"},
    {"as", "Asamés"}, {"az", "Azerí"}, {"ba", "Baskir"}, {"be", "Bielorruso"},
    {"bg", "Búlgaro"}, {"bn", "Bengalí"}, {"bpy", "Bishnupriya manipurí"}, {"bs", "Bosnio"},
    {"ca", "Catalán"}, {"cs", "Checo"}, {"cv", "Chuvasio"}, {"cy", "Galés"},
    {"da", "Danés"}, {"de", "Alemán"}, {"el", "Griego"}, {"en", "Inglés"},
    {"eo", "Esperanto"}, {"es", "Español"}, {"et", "Estonio"}, {"eu", "Euskera"},
    {"fa", "Persa"}, {"fi", "Finés"}, {"fr", "Francés"}, {"ga", "Irlandés"},
    {"gd", "Gaélico escocés"}, {"gn", "Guaraní"}, {"gu", "Guyaratí"}, {"haw", "Hawaiano"},
    {"he", "Hebreo"}, {"hi", "Hindi"}, {"hr", "Croata"}, {"ht", "Criollo haitiano"},
    {"hu", "Húngaro"}, {"ia", "Interlingua"}, {"id", "Indonesio"}, {"io", "Ido"},
    {"is", "Islandés"}, {"it", "Italiano"}, {"ja", "Japonés"}, {"jbo", "Lojban"},
    {"ka", "Georgiano"}, {"kk", "Kazajo"}, {"kl", "Groenlandés"}, {"kn", "Canarés"},
    {"ko", "Coreano"}, {"kok", "Konkaní"}, {"ku", "Kurdo"}, {"ky", "Kirguís"},
    {"la", "Latín"}, {"lb", "Luxemburgués"}, {"lfn", "Lingua franca nova"}, {"lt", "Lituano"},
    {"ltg", "Latgaliano"}, {"lv", "Letón"}, {"mi", "Maorí"}, {"mk", "Macedonio"},
    {"ml", "Malayalam"}, {"mr", "Maratí"}, {"ms", "Malayo"}, {"mt", "Maltés"},
    {"my", "Birmano"}, {"nb", "Noruego bokmål"}, {"ne", "Nepalí"}, {"nl", "Neerlandés"},
    {"nog", "Nogayo"}, {"om", "Oromo"}, {"or", "Oriya"}, {"pa", "Panyabí"},
    {"pap", "Papiamento"}, {"piqd", "Klingon"}, {"pl", "Polaco"}, {"pt", "Portugués"},
    {"py", "Pyash"}, {"qdb", "Belter"}, {"qu", "Quechua"}, {"quc", "Quiché"},
    {"qya", "Quenya"}, {"ro", "Rumano"},
    {"ru", "Ruso"}, {"sd", "Sindi"}, {"shn", "Shan"}, {"si", "Cingalés"},
    {"sjn", "Sindarin"}, {"sk", "Eslovaco"}, {"sl", "Esloveno"}, {"smj", "Sami lule"},
    {"sq", "Albanés"}, {"sr", "Serbio"}, {"sv", "Sueco"}, {"sw", "Suajili"},
    {"ta", "Tamil"}, {"te", "Telugu"}, {"th", "Tailandés"}, {"tk", "Turcomano"},
    {"tn", "Setsuana"}, {"tr", "Turco"}, {"tt", "Tártaro"}, {"ug", "Uigur"},
    {"uk", "Ucraniano"}, {"ur", "Urdu"}, {"uz", "Uzbeko"}, {"vi", "Vietnamita"},
};

// Builds a code-to-name hash from the half-open range [inicio, fin); a code listed twice in one
// array would keep its later name, since insert replaces.
QHash<QString, QString> Tabla(const Par* inicio, const Par* fin)
{
    QHash<QString, QString> tabla;
    for (const Par* p = inicio; p != fin; ++p)
        tabla.insert(QString::fromLatin1(p->codigo), QString::fromUtf8(p->nombre));
    return tabla;
}

} // namespace

namespace NombresVoces {

QString Descripcion(const QString& idioma, const QString& nombreMotor)
{
    // Function-local statics are built once, on the first call, with thread-safe initialisation
    // guaranteed by the language; every later call only looks them up.
    static const QHash<QString, QString> variantes = Tabla(std::begin(Variantes), std::end(Variantes));
    static const QHash<QString, QString> idiomas = Tabla(std::begin(Idiomas), std::end(Idiomas));
    // Lowercased to match the table keys, so "EN-US" finds "en-us"; the suffix below still shows
    // the code exactly as it came in.
    const QString codigo = idioma.toLower();
    if (const auto v = variantes.constFind(codigo); v != variantes.cend())
        return v.value();
    // The text before the first hyphen: "es-mx" gives "es", and a code with no hyphen gives
    // itself.
    const QString base = codigo.section(u'-', 0, 0);
    // Example: "es-mx" is not a listed variant, but its base "es" is, so the result is "Español
    // (es-mx)"; plain "de" gives "Alemán".
    if (const auto i = idiomas.constFind(base); i != idiomas.cend()) {
        // Una variante sin nombre propio se distingue por su código.
        return base == codigo ? i.value() : QStringLiteral("%1 (%2)").arg(i.value(), idioma);
    }
    // An unknown language keeps the engine's name, or the raw code if that name is empty or only
    // blanks.
    const QString nombre = nombreMotor.trimmed();
    return nombre.isEmpty() ? idioma : nombre;
}

QList<TokenVoz> Ordena(QList<TokenVoz> voces)
{
    // Counts descriptions case-insensitively, so "Inglés" and "inglés" count as the same name.
    QHash<QString, int> vistas;
    for (TokenVoz& voz : voces) {
        // operator[] starts a new key at 0 and the post-increment returns the old count, so the
        // first voice with a name keeps it and only the second and later ones get the suffix,
        // which is the last '/'-separated part of their id.
        if (vistas[voz.GetDescription().toLower()]++ > 0) {
            voz = TokenVoz(voz.Id(), voz.Idioma(),
                           QStringLiteral("%1 (%2)").arg(voz.GetDescription(), voz.Id().section(u'/', -1)));
        }
    }
    // A Spanish collator sorts names the way a Spanish reader expects, so accented initials such
    // as in "Árabe" do not fall after every unaccented name.
    QCollator orden{QLocale(QLocale::Spanish, QLocale::Spain)};
    // A stable sort keeps the incoming order of voices the comparator treats as equal.
    std::stable_sort(voces.begin(), voces.end(), [&orden](const TokenVoz& a, const TokenVoz& b) {
        // The comparator returns true when a goes first: any Spanish voice before any other, then
        // a language exactly "es" before variants such as "es-419", then the collated name.
        if (a.EsEspanol() != b.EsEspanol())
            return a.EsEspanol();
        // España delante de las demás variantes del español.
        const bool espanaA = a.Idioma() == u"es", espanaB = b.Idioma() == u"es";
        if (espanaA != espanaB)
            return espanaA;
        // Reached when both voices fall in the same group; non-Spanish voices are never "es", so
        // among them only the name decides.
        return orden.compare(a.GetDescription(), b.GetDescription()) < 0;
    });
    return voces;
}

// With no Spanish voice the first voice is returned; with an empty list Item(0) is out of range
// and gives an empty token, which is not valid.
TokenVoz PorOmision(const ListaVoces& voces)
{
    for (int i = 0; i < voces.Count(); ++i) {
        if (voces.Item(i).EsEspanol())
            return voces.Item(i);
    }
    return voces.Item(0);
}

} // namespace NombresVoces
