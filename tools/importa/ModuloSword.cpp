/*
 * Reads installed SWORD Bible modules as plain text. FuenteSword owns one SWMgr that renders
 * through a plain-text markup filter, and every global option that offers "Off" or "Primary
 * Reading" is set to it. ModulosBiblicos lists the Bible modules, Datos builds a catalogue row
 * from a module's .conf entries, and Versos walks every verse key. TextoLlano cleans each raw
 * entry before SWORD renders it: it cuts the chapter tail, spaces translator additions, replaces
 * notes with a marker and drops extra attributes; Versos then files the result under its canon
 * book by OSIS name. PreparaHilos touches the same shared book data Versos reads, so later
 * parallel walks only read it.
 */
#include "ModuloSword.h"

#include "BookTables.h"

#include <markupfiltmgr.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <QRegularExpression>

#include <array>
#include <tuple>

using namespace sword;

namespace {

// El índice de libro de SWORD no sirve con el deuterocanon intercalado: se usa el nombre OSIS.
constexpr std::array<const char *, BookTables::NumLibros> kLibrosOsis = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev",
};

// Linear search that returns the 1-based canon number, so "Gen" gives 1 and "Rev" gives 66, and 0
// for any name outside the table, which Versos then skips.
int LibroPorOsis(const char *osis)
{
    for (int i = 0; i < BookTables::NumLibros; ++i) {
        if (qstrcmp(kLibrosOsis[size_t(i)], osis) == 0)
            return i + 1;
    }
    return 0;
}

// An absent key gives an empty string, which callers test with isEmpty to fall back.
QString Entrada(const SWModule &m, const char *clave)
{
    const char *valor = m.getConfigEntry(clave);
    if (!valor)
        return {};
    // Los .conf admiten unos pocos códigos RTF para saltos de párrafo.
    QString texto = QString::fromUtf8(valor);
    // Matches \par or \pard at a word boundary plus one optional space: "uno\par dos" becomes
    // "uno\ndos" before trimming.
    static const QRegularExpression kParrafo(QStringLiteral("\\\\pard?\\b ?"));
    texto.replace(kParrafo, QStringLiteral("\n"));
    return texto.trimmed();
}

// Tries the keys in the given order and returns the first non-empty value, or empty if all are
// missing or blank.
QString PrimeraNoVacia(const SWModule &m, std::initializer_list<const char *> claves)
{
    for (const char *clave : claves) {
        const QString valor = Entrada(m, clave);
        if (!valor.isEmpty())
            return valor;
    }
    return {};
}

// Marca el sitio de una nota quitada hasta saber si separaba dos palabras.
constexpr char16_t kNota = u'\uE000';

// Algunos módulos pegan las palabras añadidas por el traductor a las vecinas ("allí</w><transChange>también").
// Solo un pronombre enclítico tras una forma verbal va junto ("oyéndo" + "lo").
void SeparaAnadidos(QString &crudo)
{
    // Group 1 captures the letters just before a closing </w>; a lookahead, which consumes
    // nothing, captures the plain text of the transChange that follows as group 2.
    static const QRegularExpression kInicio(
        QStringLiteral("(\\p{L}*)</w>(?=<transChange\\b[^>]*>([^<]*)</transChange>)"));
    static const QRegularExpression kEncliticoTrasVerbo(QStringLiteral("^(lo|la|le|los|las|les|se|me|te|nos|os)$"));
    static const QRegularExpression kFormaVerbal(QStringLiteral("(ndo|me|te|se|nos|[aeiáéí]r|[aei]d)$"));
    QString resultado;
    qsizetype desde = 0;
    for (auto it = kInicio.globalMatch(crudo); it.hasNext();) {
        const auto m = it.next();
        // Copies up to the match end, which lies right after </w>, so any added space falls
        // between </w> and <transChange>.
        resultado += QStringView(crudo).mid(desde, m.capturedEnd() - desde);
        // Example: "oyéndo</w><transChange>lo</transChange>" stays joined because "lo" is an
        // enclitic and "oyéndo" ends in "ndo"; "allí</w><transChange>también" gets a space because
        // "también" is not an enclitic.
        const bool junto = kEncliticoTrasVerbo.match(m.captured(2)).hasMatch() &&
            kFormaVerbal.match(m.captured(1)).hasMatch();
        if (!junto)
            resultado += u' ';
        desde = m.capturedEnd();
    }
    resultado += QStringView(crudo).mid(desde);
    // A space also goes after any </transChange> directly followed by a <w> tag or a letter, for
    // the word that comes after the addition.
    static const QRegularExpression kFin(QStringLiteral("</transChange>(?=<w\\b|\\p{L})"));
    resultado.replace(kFin, QStringLiteral("</transChange> "));
    crudo = resultado;
}

QString TextoLlano(SWModule &m)
{
    QString crudo = QString::fromUtf8(m.getRawEntry());
    // Lo que sigue al cierre del capítulo (un glosario al final del libro) no es del versículo.
    static const QRegularExpression kFinCapitulo(QStringLiteral("<chapter\\b[^>]*\\beID="));
    // Cuts at the first chapter tag carrying an eID attribute; everything from there on is
    // dropped.
    const qsizetype fin = crudo.indexOf(kFinCapitulo);
    if (fin >= 0)
        crudo.truncate(fin);
    SeparaAnadidos(crudo);
    // Algunos módulos pegan la nota entre dos palabras sin blanco ("God<note>…</note>created").
    static const QRegularExpression kNotas(QStringLiteral("<note\\b[^>]*/>|<note\\b.*?</note>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Each note, self-closing or with content, becomes one kNota; the lazy .*? with
    // dot-matches-everything stops at the first </note>, even across lines.
    crudo.replace(kNotas, QString(QChar(kNota)));
    // Con varios números ("strong:H5315 H2416") el filtro de Strong deja el segundo a la vista.
    static const QRegularExpression kAtributos(QStringLiteral("\\s(lemma|morph|savlm|gloss)=\"[^\"]*\""));
    crudo.replace(kAtributos, QString());

    const QByteArray utf8 = crudo.toUtf8();
    // renderText runs the cleaned markup, not the stored entry, through the manager's plain filter
    // and option settings.
    QString texto = QString::fromUtf8(m.renderText(utf8.constData(), int(utf8.size())).c_str());
    texto.remove(u'\u00B6'); // calderón de párrafo: marca de maquetación, no texto
    // After each replacement the search resumes at i, which now holds the next character or the
    // inserted space: "God<marker>created" becomes "God created", while "God,<marker> created"
    // just loses the marker.
    for (qsizetype i = texto.indexOf(kNota); i >= 0; i = texto.indexOf(kNota, i)) {
        const bool entrePalabras = i > 0 && i + 1 < texto.size() && texto[i - 1].isLetterOrNumber() &&
            texto[i + 1].isLetterOrNumber();
        texto.replace(i, 1, entrePalabras ? QStringLiteral(" ") : QString());
    }
    // simplified collapses whitespace runs, including a space just inserted next to an existing
    // one.
    return texto.simplified();
}

// La abreviatura que da el módulo; sin ella, su nombre.
QString Abreviatura(const SWModule &m)
{
    const QString abreviatura = PrimeraNoVacia(m, {"Abbreviation"});
    return abreviatura.isEmpty() ? QString::fromUtf8(m.getName()) : abreviatura;
}

// Example: abbreviation "RV1909" gives "RV1909.bbl".
QString ArchivoVersion(const QString &abreviatura)
{
    return abreviatura + QStringLiteral(".bbl");
}

} // namespace

FuenteSword::FuenteSword()
{
    SWLog::getSystemLog()->setLogLevel(SWLog::LOG_ERROR);
    // Every module this manager opens is rendered through a plain-text markup filter.
    m_mgr = std::make_unique<SWMgr>(new MarkupFilterMgr(FMT_PLAIN));
    // Todo lo que no es el texto (Strong, morfología, notas, títulos, palabras en rojo...) se apaga.
    for (const SWBuf &opcion : m_mgr->getGlobalOptions()) {
        const StringList valores = m_mgr->getGlobalOptionValues(opcion.c_str());
        // For each option, "Off" is chosen if offered, otherwise "Primary Reading"; options
        // offering neither keep their default.
        for (const char *apagado : {"Off", "Primary Reading"}) {
            if (std::find(valores.begin(), valores.end(), SWBuf(apagado)) != valores.end()) {
                m_mgr->setGlobalOption(opcion.c_str(), apagado);
                break;
            }
        }
    }
}

FuenteSword::~FuenteSword() = default;

QList<ModuloInstalado> FuenteSword::ModulosBiblicos() const
{
    QList<ModuloInstalado> lista;
    // Only Bible-type modules are kept; an absent or non-numeric InstallSize gives tamano 0.
    for (const auto &[nombre, modulo] : m_mgr->getModules()) {
        if (qstrcmp(modulo->getType(), SWMgr::MODTYPE_BIBLES) == 0)
            lista.append({QString::fromUtf8(nombre.c_str()), QString::fromUtf8(modulo->getDescription()),
                          QString::fromUtf8(modulo->getLanguage()), ArchivoVersion(Abreviatura(*modulo)),
                          Entrada(*modulo, "InstallSize").toLongLong()});
    }
    return lista;
}

SWModule &FuenteSword::Modulo(const QString &nombre) const
{
    // Lookup by module name ignores case; a match of another type throws instead of being skipped.
    for (const auto &[clave, modulo] : m_mgr->getModules()) {
        if (QString::fromUtf8(clave.c_str()).compare(nombre, Qt::CaseInsensitive) != 0)
            continue;
        if (qstrcmp(modulo->getType(), SWMgr::MODTYPE_BIBLES) != 0)
            throw ErrorImportacion(QStringLiteral("El módulo %1 no es una Biblia (es de tipo «%2»)")
                                       .arg(nombre, QString::fromUtf8(modulo->getType())));
        return *modulo;
    }
    throw ErrorImportacion(
        QStringLiteral("El módulo %1 no está instalado; «orvela-importa --lista» muestra los instalados").arg(nombre));
}

DatosVersion FuenteSword::Datos(const QString &modulo, const QString &abreviatura) const
{
    const SWModule &m = Modulo(modulo);
    DatosVersion d;
    // An explicit abbreviation overrides the .conf one and also names the file.
    d.abreviatura = abreviatura.isEmpty() ? Abreviatura(m) : abreviatura;
    d.archivo = ArchivoVersion(d.abreviatura);
    d.nombre = PrimeraNoVacia(m, {"Description"});
    if (d.nombre.isEmpty())
        d.nombre = d.abreviatura;
    d.descripcion = d.nombre;
    const QString version = Entrada(m, "Version");
    // The module name and its Version entry are appended in parentheses only when Version is
    // present.
    if (!version.isEmpty())
        d.descripcion += QStringLiteral(" (módulo %1, versión %2)").arg(QString::fromUtf8(m.getName()), version);
    d.copyright = PrimeraNoVacia(m, {"ShortCopyright", "Copyright", "DistributionLicense"});
    QStringList info;
    // Repeated values are dropped, so a DistributionLicense equal to About appears once; the kept
    // ones are joined with a blank line.
    for (const char *clave : {"About", "CopyrightNotes", "DistributionLicense"}) {
        const QString valor = Entrada(m, clave);
        if (!valor.isEmpty() && !info.contains(valor))
            info << valor;
    }
    d.informacion = info.join(u"\n\n");
    return d;
}

void FuenteSword::PreparaHilos(const QString &nombre) const
{
    SWModule &m = Modulo(nombre);
    std::unique_ptr<SWKey> clave(m.createKey());
    // A module whose key is not a VerseKey has nothing to warm here; Versos rejects it with an
    // error.
    auto *vk = dynamic_cast<VerseKey *>(clave.get());
    if (!vk)
        return;
    // Lo mismo que hace el recorrido: los límites, el principio, el final y cada libro con su nombre y abreviatura.
    vk->setIntros(false);
    vk->setAutoNormalize(true);
    m.setKey(*vk);
    m.setPosition(TOP);
    m.setPosition(BOTTOM);
    // popError discards any error left by the moves to the ends.
    m.popError();
    VerseKey libro(*vk);
    // Every book of both testaments is visited at chapter 1, verse 1, and each form of its name is
    // requested, so the first fill happens on this thread.
    for (char testamento = 1; testamento <= 2; ++testamento) {
        libro.setTestament(testamento);
        for (int b = 1; b <= libro.getBookMax(); ++b) {
            libro.setBook(char(b));
            libro.setChapter(1);
            libro.setVerse(1);
            // std::ignore only discards the results; what matters is that the calls are made.
            std::ignore = libro.getText();
            std::ignore = libro.getShortText();
            std::ignore = libro.getBookName();
            std::ignore = libro.getBookAbbrev();
            std::ignore = libro.getOSISBookName();
        }
    }
}

std::vector<VersoImportado> FuenteSword::Versos(const QString &nombre, const std::atomic<bool> *cancelar) const
{
    SWModule &m = Modulo(nombre);
    std::unique_ptr<SWKey> clave(m.createKey());
    auto *vk = dynamic_cast<VerseKey *>(clave.get());
    if (!vk)
        throw ErrorImportacion(QStringLiteral("El módulo %1 no se recorre por versículos").arg(nombre));
    // Intros are turned off so the walk yields only numbered verses.
    vk->setIntros(false);
    vk->setAutoNormalize(true);
    m.setKey(*vk);

    // Por libro del canon: así el orden final no depende de dónde ponga SWORD el deuterocanon.
    std::array<std::vector<VersoImportado>, BookTables::NumLibros> porLibro;
    int leidos = 0;
    // popError returns nonzero once increment moves past the last verse, which ends the loop.
    for (m.setPosition(TOP); !m.popError(); m.increment()) {
        // The flag is read only every 512 verses, so a cancel takes effect within that many.
        if (cancelar && ++leidos % 512 == 0 && cancelar->load())
            throw ErrorImportacion(ImportacionCancelada);
        const auto *actual = static_cast<const VerseKey *>(m.getKey());
        const int libro = LibroPorOsis(actual->getOSISBookName());
        if (libro == 0)
            continue;
        const QString texto = TextoLlano(m);
        // Buckets are joined below from book 1 to 66, so the output is in canon order wherever
        // SWORD places a book in its walk.
        porLibro[size_t(libro - 1)].push_back({libro, actual->getChapter(), actual->getVerse(), texto});
    }
    std::vector<VersoImportado> versos;
    for (auto &libro : porLibro)
        std::move(libro.begin(), libro.end(), std::back_inserter(versos));
    return versos;
}
