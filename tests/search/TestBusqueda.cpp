/*
 * Tests the verse search from end to end: how a query splits into terms, how one term is found in
 * one verse, whole-table and all-version searches, result lines, progress reports, the query
 * history and the RTF preview with its highlighted spans. The fast search (BuscaEnTabla,
 * BuscaEnVersiones) is checked against BusquedaIngenua, a slow reimplementation that tests every
 * verse with BuscaPalabra and filters the scope by book number. The test object shares state
 * across test slots: m_tabla holds kVersos, m_tablas holds named generated tables, and m_reales
 * holds real versions if an importer binary was configured and modules are installed. All of these
 * are built in initTestCase, which Qt Test runs before every other slot.
 */
#include "Biblias.h"
#include "BookTables.h"
#include "BuscaEnTabla.h"
#include "Coincidencia.h"
#include "FixturaTextos.h"
#include "HistorialConsultas.h"
#include "TablaVersos.h"
#include "TextoPlegado.h"
#include "Terminos.h"
#include "VistaPrevia.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// Appends the verses in the order given and closes the table with Termina. The expected reference
// strings in the data rows follow this same order, so searches are expected to report hits in
// table order.
void Llena(TablaVersos &t, const QList<VersoFixtura> &versos)
{
    // Each text is stored as UTF-8 bytes; utf8_raro bypasses this helper to store raw, invalid
    // bytes.
    for (const auto &v : versos)
        t.Agrega(v.libro, v.capitulo, v.versiculo, v.texto.toUtf8());
    // Termina runs once, after every row. texto_plegado_vive_con_su_tabla shows that adding a row
    // later and calling Termina again makes the table build a new folded text.
    t.Termina();
}

// Un versículo por caso: cada uno sirve a una o dos filas de la tabla de consultas.
const QList<VersoFixtura> kVersos = {
    {1, 1, 1, QStringLiteral("En el principio creó Dios los cielos y la tierra.")},
    {1, 1, 2, QStringLiteral("Y la tierra estaba desordenada y vacía, y el Espíritu de Dios se movía sobre la haz de "
                             "las aguas.")},
    {2, 3, 14, QStringLiteral("Y respondió Dios á Moisés: YO SOY EL QUE SOY.")},
    {19, 23, 1, QStringLiteral("Jehová es mi pastor; nada me faltará")},
    {22, 8, 7, QStringLiteral("Las muchas aguas no podrán apagar el amor, Ni lo ahogarán los ríos.")},
    {24, 3, 25, QStringLiteral("Yacemos en nuestra confusión, y nuestra vergüenza nos cubre")},
    {26, 1, 1, QStringLiteral("En el año quinto habló")},
    {39, 4, 6, QStringLiteral("Amor y temor; el amor del padre")},
    {40, 1, 1, QStringLiteral("Libro de la generación de Jesucristo, hijo de David, hijo de Abraham.")},
    {43, 1, 23, QStringLiteral("Dijo: Yo soy la voz del que clama en el desierto: \"Enderezad el camino del Señor\"")},
    {43, 3, 16, QStringLiteral("Porque de tal manera amó Dios al mundo, que ha dado á su Hijo unigénito")},
    {62, 4, 8, QStringLiteral("El que no ama, no conoce á Dios; porque Dios es amor.")},
    {62, 4, 9, QStringLiteral("En esto se mostró el amor de Dios para con nosotros")},
    {66, 22, 20, QStringLiteral("Del amoroso pastor es el amor verdadero")},
};

// Writes each reference as book:chapter:verse and joins them with single spaces, so {62, 4, 8}
// becomes "62:4:8". An empty list gives an empty string, which is how the data rows write "nothing
// found".
QString Referencias(const QList<VerseRef> &refs)
{
    QStringList r;
    for (const VerseRef &v : refs)
        r << QStringLiteral("%1:%2:%3").arg(v.book).arg(v.chapter).arg(v.verse);
    return r.join(u' ');
}

// Copies only the first CuentaPalabras(p) slots into a QStringList, so parsed terms can be
// compared with QCOMPARE.
QStringList Lista(const Palabras &p)
{
    QStringList r;
    for (int i = 0; i < CuentaPalabras(p); ++i)
        r << p[i];
    return r;
}

// Toda and Versiones accept every book. Otherwise the equality chooses the testament: AT keeps
// books below PrimerLibroNT, and NT keeps that book and all later ones. The consultas rows treat
// 40:1:1 as the start of NT.
bool EnAmbito(const VerseRef &r, Ambito ambito)
{
    if (ambito == Ambito::Toda || ambito == Ambito::Versiones)
        return true;
    return (ambito == Ambito::AT) == (r.book < BookTables::PrimerLibroNT);
}

// Inicio is 1-based and -1 means not found (see busca_palabra_data), so > 0 means "found".
// Completas then requires a whole word, and Coincidir requires the same case.
bool PasaOpciones(const TCoincidencia &c, const OpcionesBusqueda &o)
{
    return c.Inicio > 0 && (!o.Completas || c.Completa) && (!o.Coincidir || c.Exacta);
}

// Los textos de una tabla, decodificados y plegados una vez para las muchas búsquedas ingenuas sobre ella.
struct TextosIngenua
{
    // Index i in textos and plegados is record i of the table. The struct keeps only a reference
    // to the table, so the table must outlive it, as every caller here arranges.
    explicit TextosIngenua(const TablaVersos &t)
        : tabla(t)
    {
        for (int i = 0; i < t.RecordCount(); ++i) {
            textos << t.TextoEn(i);
            // Folds with accents removed (second argument true), so one list serves the prefilter
            // in both accent modes.
            plegados << Pliega(textos.last(), true);
        }
    }
    const TablaVersos &tabla;
    QStringList textos;
    // Si el término plegado sin acentos no está aquí, BuscaPalabra no lo halla de ningún modo: se salta el verso.
    QStringList plegados;
};

// La búsqueda tal como se describe, verso por verso con BuscaPalabra y el ámbito por número de libro, para
// comparar con la rápida. Sin acentos, un término vale si vale con acentos o si vale su aparición sin ellos.
QList<VerseRef> BusquedaIngenua(const TextosIngenua &t, const Palabras &p, const OpcionesBusqueda &o)
{
    // Hits are collected in table order, which is the order the fast search is compared against.
    QList<VerseRef> r;
    // A query with zero terms stops the loop below at once, so an empty or blank query finds
    // nothing.
    const int n = CuentaPalabras(p);
    QStringList plegadas;
    // The terms are folded once per search, not once per verse.
    for (int k = 0; k < n; ++k)
        plegadas << Pliega(p[k], true);
    for (int i = 0; i < t.textos.size() && n > 0; ++i) {
        // Scope is only a filter by book number, so a version that lacks 40:1:1 still splits its
        // testaments at the book boundary.
        if (!EnAmbito(t.tabla.RefEn(i), o.ambito))
            continue;
        const QString &texto = t.textos[i];
        bool acepta = true;
        // Every term must pass (AND), and the loop stops at the first term that fails. Terms may
        // match in any order and anywhere in the verse.
        for (int k = 0; k < n && acepta; ++k) {
            // The substring prefilter on folded text rejects most verses cheaply. After it, the
            // term passes if its first accent-sensitive occurrence meets the options, or, with
            // SinAcentos, if its first accent-free occurrence does. For "como" with Completas in
            // "cómodo como", the plain "como" is a whole word and passes, even though the folded
            // first hit lies inside "cómodo".
            acepta = t.plegados[i].contains(plegadas[k])
                  && (PasaOpciones(BuscaPalabra(texto, p[k]), o)
                      || (o.SinAcentos && PasaOpciones(BuscaPalabraSinAcentos(texto, p[k]), o)));
        }
        if (acepta)
            r << t.tabla.RefEn(i);
    }
    return r;
}

// Builds a fresh TextosIngenua for one call. The temporary lives until the call returns, so its
// reference to t stays valid.
QList<VerseRef> BusquedaIngenua(const TablaVersos &t, const Palabras &p, const OpcionesBusqueda &o)
{
    return BusquedaIngenua(TextosIngenua(t), p, o);
}

// Only used in failure messages.
const char *NombreAmbito(Ambito a)
{
    return a == Ambito::Toda ? "Toda" : a == Ambito::AT ? "AT" : a == Ambito::NT ? "NT" : "Versiones";
}

// La rápida y la ingenua en los cuatro ámbitos (el de todas las versiones, sobre esta sola) y con las ocho
// combinaciones de opciones; vacío si coinciden. La ingenua recorre toda la Biblia una vez por combinación: su
// ámbito es un filtro por número de libro.
QString DiferenciaConIngenua(TablaVersos &t, const QString &consulta, const TextosIngenua &textos)
{
    // The option bits map to the aggregate's fields in order: bit 0 is Completas, bit 1 is
    // Coincidir and bit 2 is SinAcentos. For example, opcion 5 sets Completas and SinAcentos.
    // Together with four scopes this makes 32 comparisons per query.
    for (int opcion = 0; opcion < 8; ++opcion) {
        const OpcionesBusqueda toda{bool(opcion & 1), bool(opcion & 2), Ambito::Toda, bool(opcion & 4)};
        const Palabras palabras = TerminosDeConsulta(consulta);
        // The naive search runs once over the whole table in scope Toda, and the loop below
        // narrows it per scope with EnAmbito instead of searching again.
        const QList<VerseRef> ingenuaToda = BusquedaIngenua(textos, palabras, toda);
        for (const Ambito ambito : {Ambito::Toda, Ambito::AT, Ambito::NT, Ambito::Versiones}) {
            OpcionesBusqueda o = toda;
            o.ambito = ambito;
            QList<VerseRef> hallados;
            // For the all-versions scope the single table goes through BuscaEnVersiones, and its
            // first and only group is compared.
            if (ambito == Ambito::Versiones) {
                TablaVersos *const tablas[] = {&t};
                hallados = BuscaEnVersiones(tablas, consulta, o, {1, 1, 1}).versiones.at(0).resultado.Resultados;
            } else {
                // The cursor {1, 1, 1} is passed only because BuscaEnTabla needs one; this helper
                // compares hits, not cursor moves.
                hallados = BuscaEnTabla(t, consulta, o, {1, 1, 1}).Resultados;
            }
            QList<VerseRef> ingenua = ingenuaToda;
            ingenua.removeIf([ambito](const VerseRef &r) { return !EnAmbito(r, ambito); });
            // The lists must be equal element by element, so the order of hits matters as well as
            // the set.
            if (hallados == ingenua)
                continue;
            // Only the last 300 characters of each list go into the message, which keeps failures
            // on large tables readable.
            const QString rapida = Referencias(hallados);
            const QString esperada = Referencias(ingenua);
            return QStringLiteral("consulta [%1], %2, completas %3, mayúsculas %4, sin acentos %5:\n"
                                      "  rápida:  %6\n  ingenua: %7")
                    .arg(consulta, QString::fromLatin1(NombreAmbito(ambito)))
                    .arg(o.Completas)
                    .arg(o.Coincidir)
                    .arg(o.SinAcentos)
                    .arg(rapida.right(300), esperada.right(300));
        }
    }
    // An empty string means all 32 comparisons matched.
    return {};
}

// Builds the naive index for a single query. Callers with many queries build it once and use the
// three-argument form.
QString DiferenciaConIngenua(TablaVersos &t, const QString &consulta)
{
    return DiferenciaConIngenua(t, consulta, TextosIngenua(t));
}

// Índices (desde 0) del primero y el último registro de cada Testamento; -1 si el Testamento falta.
QList<int> ExtremosDeAmbitos(const TablaVersos &t)
{
    // Each index stays -1 until a record of that testament is seen.
    int primeroAT = -1, ultimoAT = -1, primeroNT = -1, ultimoNT = -1;
    for (int i = 0; i < t.RecordCount(); ++i) {
        // The references bind to the AT or NT pair by the record's book. The first index is set
        // once and the last is overwritten on every record, so table order decides both.
        int &primero = t.RefEn(i).book < BookTables::PrimerLibroNT ? primeroAT : primeroNT;
        int &ultimo = t.RefEn(i).book < BookTables::PrimerLibroNT ? ultimoAT : ultimoNT;
        if (primero < 0)
            primero = i;
        ultimo = i;
    }
    QList<int> r;
    // Duplicates are dropped and absent testaments skipped. For "menos de 20 por Testamento",
    // records 0–2 are AT and 3–6 are NT, which gives [0, 2, 3, 6]. A testament with one record
    // adds one index.
    for (const int i : {primeroAT, ultimoAT, primeroNT, ultimoNT}) {
        if (i >= 0 && !r.contains(i))
            r << i;
    }
    return r;
}

} // namespace

// Registers Ambito with the meta-type system so it can be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(Ambito)

class TestBusqueda : public QObject
{
    Q_OBJECT

private:
    // Holds kVersos. The consultas and lineas_de_resultado slots search it, and consultas also
    // checks where its cursor ends up.
    TablaVersos m_tabla;
    // Tablas para comparar la búsqueda rápida con la ingenua, por nombre; las reales, si están instaladas.
    std::map<QString, std::unique_ptr<TablaVersos>> m_tablas;
    // The importer writes real versions here and CargaBiblias reads them back. The directory is
    // removed when the test object is destroyed.
    QTemporaryDir m_tmp;
    // Stays empty unless at least one module was imported.
    Biblioteca m_reales;

    // Generated tables are looked up first, then real versions by Abbreviation, so a generated
    // table would shadow a real version of the same name. nullptr makes callers skip the row.
    TablaVersos *Tabla(const QString &nombre)
    {
        if (const auto it = m_tablas.find(nombre); it != m_tablas.end())
            return it->second.get();
        for (const auto &b : m_reales.biblias) {
            if (b->Abbreviation == nombre)
                return b->Versos.get();
        }
        return nullptr;
    }

    // Assigning through operator[] replaces any table already stored under that name and frees the
    // old one.
    void AgregaTabla(const QString &nombre, const QList<VersoFixtura> &versos)
    {
        auto t = std::make_unique<TablaVersos>();
        Llena(*t, versos);
        m_tablas[nombre] = std::move(t);
    }

    // Versiones reales importadas de los módulos SWORD de Debian que estén instalados.
    void ImportaReales(const QList<std::pair<QString, QString>> &modulos)
    {
#ifdef ORVELA_IMPORTA_BIN
        // Compiled only when the importer binary path is defined; without it, every row that needs
        // a real version is skipped. The --lista call reports the installed modules, and each
        // process may take up to 240 seconds.
        QProcess lista;
        lista.start(QStringLiteral(ORVELA_IMPORTA_BIN), {QStringLiteral("--lista")});
        QVERIFY(lista.waitForFinished(240000));
        const QString instalados = QString::fromUtf8(lista.readAllStandardOutput());
        bool alguno = false;
        for (const auto &[modulo, abreviatura] : modulos) {
            // A module counts as installed only if its name followed by a tab appears in the
            // listing. Modules that are not installed are skipped without failing.
            if (!instalados.contains(modulo + u'\t'))
                continue;
            QProcess importa;
            // The importer's arguments are the output directory, the module name and the
            // abbreviation that Tabla() later looks up.
            importa.start(QStringLiteral(ORVELA_IMPORTA_BIN), {m_tmp.path(), modulo, abreviatura});
            QVERIFY(importa.waitForFinished(240000));
            // On failure the importer's standard error becomes the test message.
            QVERIFY2(importa.exitCode() == 0, importa.readAllStandardError().constData());
            alguno = true;
        }
        // Loads only if something was imported, so m_reales stays empty otherwise.
        if (alguno)
            m_reales = CargaBiblias(m_tmp.path());
#else
        Q_UNUSED(modulos)
#endif
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must run before consultas and lineas_de_resultado, which read m_tabla.
        Llena(m_tabla, kVersos);

        // Una palabra común en todos los versos, con otras mayúsculas o dentro de otra palabra en algunos.
        const auto conPalabras = [](QList<VersoFixtura> versos) {
            // The tails cycle by index: verse 0 gets "y la luz", verse 1 "Luz y", verse 2 "y
            // luces", verse 3 "y la luz" again. "y" is in every tail, "luz" and "Luz" differ only
            // in case, and the third tail has neither.
            static const QString kColas[] = {QStringLiteral("y la luz"), QStringLiteral("Luz y"),
                                             QStringLiteral("y luces")};
            for (qsizetype i = 0; i < versos.size(); ++i)
                versos[i].texto = kColas[i % 3] + u' ' + versos[i].texto;
            return versos;
        };
        // These names are the keys that Tabla() and the data rows of busca_en_versiones and
        // extremos_de_cada_ambito use.
        AgregaTabla(QStringLiteral("Biblia de prueba"), conPalabras(FixturaTextos::BibliaCompleta(3)));
        AgregaTabla(QStringLiteral("solo NT"), conPalabras(FixturaTextos::NuevoTestamento(2)));
        QList<VersoFixtura> sin40 = conPalabras(FixturaTextos::BibliaCompleta(2));
        // Dropping book 40, chapter 1 means the NT no longer starts at 40:1:1, so scope must not
        // depend on that verse being present.
        sin40.removeIf([](const VersoFixtura &v) { return v.libro == 40 && v.capitulo == 1; });
        AgregaTabla(QStringLiteral("sin Mateo 1"), sin40);
        // Seven rows, three in the AT and four in the NT, so each testament has fewer than 20
        // records.
        AgregaTabla(QStringLiteral("menos de 20 por Testamento"),
                    conPalabras({{1, 1, 1, "a"}, {2, 1, 1, "b"}, {39, 4, 6, "c"}, {40, 1, 1, "d"}, {41, 1, 1, "e"},
                                 {66, 22, 20, "f"}, {66, 22, 21, "g"}}));
        // Each pair is a module name and the abbreviation under which its table is found.
        ImportaReales({{QStringLiteral("spaRV1909eb"), QStringLiteral("RV1909")},
                       {QStringLiteral("engKJV2006eb"), QStringLiteral("KJV")},
                       {QStringLiteral("engWEB2015eb"), QStringLiteral("WEB")}});
    }

    void terminos_de_la_consulta_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QStringList>("palabras");
        // Runs of spaces between words separate terms and are not kept.
        QTest::newRow("palabras") << "amor  de   Dios" << QStringList{"amor", "de", "Dios"};
        // Tabs and CR/LF at the ends are trimmed like spaces.
        QTest::newRow("blancos y controles en los extremos") << " \t amor Dios \r\n" << QStringList{"amor", "Dios"};
        QTest::newRow("solo blancos") << "   " << QStringList{};
        QTest::newRow("diez palabras")
            << "a b c d e f g h i j" << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        // Only the first ten words become terms, and the rest are dropped.
        QTest::newRow("la undécima se descarta")
            << "a b c d e f g h i j k l" << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        // Duplicates are kept, so each occupies a slot.
        QTest::newRow("palabra repetida") << "amor amor" << QStringList{"amor", "amor"};
        // A leading quote makes the phrase the only term. Inner spacing is kept exactly, and text
        // after the closing quote is ignored.
        QTest::newRow("frase") << "  \"Dios es  amor\" y más" << QStringList{"Dios es  amor"};
        // Inside a phrase, a doubled quote stands for one literal quote.
        QTest::newRow("comillas dobladas") << "\"dijo \"\"Sea\"\" la luz\"" << QStringList{"dijo \"Sea\" la luz"};
        QTest::newRow("frase sin cierre") << "\"es amor" << QStringList{"es amor"};
        // The final pair counts as a doubled quote, so the phrase has no closing quote and ends
        // with a literal quote.
        QTest::newRow("cierre doblado al final") << "\"es amor\"\"" << QStringList{"es amor\""};
        // An empty phrase is not searched as an empty term: the trimmed query text, quotes
        // included, becomes the single term.
        QTest::newRow("frase vacía") << "\"\"" << QStringList{"\"\""};
        QTest::newRow("frase vacía seguida") << " \"\" amor " << QStringList{"\"\" amor"};
        QTest::newRow("comilla sola") << "\"" << QStringList{"\""};
        // A quote that does not start the query is an ordinary character of its word.
        QTest::newRow("comilla dentro de palabras") << "di\"jo luz" << QStringList{"di\"jo", "luz"};
    }

    void terminos_de_la_consulta()
    {
        QFETCH(QString, consulta);
        QFETCH(QStringList, palabras);
        QCOMPARE(Lista(TerminosDeConsulta(consulta)), palabras);
    }

    // BuscaPalabra, y con `sinAcentos` BuscaPalabraSinAcentos.
    void busca_palabra_data()
    {
        // Inicio is the 1-based position of the first occurrence, or -1. Completa says whether
        // that occurrence is bounded by non-letters, and Exacta whether its case matches. In "Dios
        // es amor", "amor" starts at 9: "Dios " and "es " take eight characters.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("termino");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<bool>("completa");
        QTest::addColumn<bool>("exacta");
        QTest::addColumn<bool>("sinAcentos");
        QTest::newRow("no aparece") << "Dios es amor" << "paz" << -1 << false << false << false;
        QTest::newRow("término vacío") << "Dios es amor" << "" << -1 << false << false << false;
        // Found at 1 and bounded by the space, but D and d differ, so it is not exact.
        QTest::newRow("al principio") << "Dios es amor" << "dios" << 1 << true << false << false;
        QTest::newRow("al final") << "Dios es amor" << "amor" << 9 << true << true << false;
        // The following "o" is a letter, so this is not a whole word.
        QTest::newRow("dentro de palabra") << "el amoroso" << "amor" << 4 << false << true << false;
        // Only the first occurrence is judged. The later whole-word "amor" does not make Completa
        // true.
        QTest::newRow("solo la primera") << "el amoroso amor" << "amor" << 4 << false << true << false;
        // ü is not a word letter (see letras_de_palabra), so "verg" ends at a boundary.
        QTest::newRow("ü separa") << "la vergüenza" << "verg" << 4 << true << true << false;
        // ñ is a word letter, so the "a" at 4 in "año" is not a whole word.
        QTest::newRow("ñ es letra") << "el año" << "a" << 4 << false << true << false;
        // Case folding maps ñ and Ñ together, so the term is found but not exact.
        QTest::newRow("ñ y Ñ se pliegan") << "el año" << "AÑO" << 4 << true << false << false;
        QTest::newRow("n no halla ñ") << "el año" << "ano" << -1 << false << false << false;
        // Á and á differ only in case, so without the accent option the term is still found, but
        // not exact.
        QTest::newRow("tilde se pliega") << "JEHOVÁ reina" << "jehová" << 1 << true << false << false;
        // Without the accent option, an unaccented term does not match an accented letter.
        QTest::newRow("sin tilde no halla") << "Jehová reina" << "Jehova" << -1 << false << false << false;
        // Digits and punctuation are boundaries, so "amor" at 2 is a whole word.
        QTest::newRow("dígitos y puntuación separan") << "7amor." << "amor" << 2 << true << true << false;
        // é is in the letter set, so it continues the word.
        QTest::newRow("é es letra") << "amoré" << "amor" << 1 << false << true << false;
        // è is outside the letter set and acts as a boundary.
        QTest::newRow("è no es letra") << "amorè" << "amor" << 1 << true << true << false;
        // Blanks inside a term are matched literally. " es " starts at 5, between "s" and "a",
        // which are both letters, so it is not a whole word.
        QTest::newRow("frase con blancos") << "Dios es amor" << " es " << 5 << false << true << false;
        QTest::newRow("sin acentos: sin tilde halla la tilde") << "Jehová reina" << "jehova" << 1 << true << false << true;
        // Exacta here ignores the accent and compares only case, so J against J is exact.
        QTest::newRow("sin acentos: la tilde halla sin tilde") << "Jehova reina" << "Jehová" << 1 << true << true << true;
        QTest::newRow("sin acentos: mayúscula acentuada") << "JEHOVÁ reina" << "Jehova" << 1 << true << false << true;
        // All six accented uppercase vowels fold to plain vowels, but the case still differs, so
        // the match is not exact.
        QTest::newRow("sin acentos: las seis vocales") << "ÁÉÍÓÚÜ" << "aeiouu" << 1 << true << false << true;
        QTest::newRow("sin acentos: las seis vocales, misma caja") << "áéíóúü" << "aeiouu" << 1 << true << true << true;
        QTest::newRow("sin acentos: ü y u") << "la vergüenza" << "verguenza" << 4 << true << true << true;
        // With folding, ñ still does not match n, in either direction.
        QTest::newRow("sin acentos: ñ queda ñ") << "el año" << "ano" << -1 << false << false << true;
        QTest::newRow("sin acentos: n no halla ñ al revés") << "el ano" << "año" << -1 << false << false << true;
        // ü folds to u while ñ stays ñ, so "cigueña" matches.
        QTest::newRow("sin acentos: ñ con tilde plegada") << "la cigüeña" << "cigueña" << 4 << true << true << true;
        // Grave accents are not folded, so à does not match a.
        QTest::newRow("sin acentos: acento grave no se pliega") << "à è" << "a e" << -1 << false << false << true;
        // The first folded occurrence is inside "cómodo" at 1, so Completa is false even though a
        // plain "como" follows.
        QTest::newRow("sin acentos: primera plegada dentro de palabra") << "cómodo como" << "como" << 1 << false << true << true;
        // Folding does not turn ü into a letter; it still ends "verg" as a word.
        QTest::newRow("sin acentos: ü sigue separando palabras") << "la vergüenza" << "verg" << 4 << true << true << true;
    }

    void busca_palabra()
    {
        QFETCH(QString, texto);
        QFETCH(QString, termino);
        QFETCH(int, inicio);
        QFETCH(bool, completa);
        QFETCH(bool, exacta);
        QFETCH(bool, sinAcentos);
        // The sinAcentos column chooses which of the two functions is called.
        const TCoincidencia c = sinAcentos ? BuscaPalabraSinAcentos(texto, termino) : BuscaPalabra(texto, termino);
        QCOMPARE(c.Inicio, inicio);
        QCOMPARE(c.Completa, completa);
        QCOMPARE(c.Exacta, exacta);
    }

    void letras_de_palabra()
    {
        // Exactly 64 characters count as word letters: the ASCII letters plus ÁÉÍÑÓÚ in both
        // cases. ü, è, digits and everything else are separators.
        const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÁÉÍÑÓÚáéíñóú");
        // Every code unit below 0x3000 is checked. All of them fit in char16_t, so the narrowing
        // conversion is exact.
        for (char32_t c = 0; c < 0x3000; ++c) {
            const QChar q{char16_t(c)};
            QVERIFY2(EsLetraPalabra(q) == letras.contains(q), qPrintable(QString(q)));
        }
    }

    void consultas_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<bool>("completas");
        QTest::addColumn<bool>("coincidir");
        QTest::addColumn<Ambito>("ambito");
        QTest::addColumn<QString>("hallados");
        const auto T = Ambito::Toda;
        // Results are per verse: 62:4:8 contains "Dios" twice but appears once.
        QTest::newRow("Dios") << "Dios" << false << false << T << "1:1:1 1:1:2 2:3:14 43:3:16 62:4:8 62:4:9";
        QTest::newRow("Dios en AT") << "Dios" << false << false << Ambito::AT << "1:1:1 1:1:2 2:3:14";
        QTest::newRow("Dios en NT") << "Dios" << false << false << Ambito::NT << "43:3:16 62:4:8 62:4:9";
        // 39:4:6 matches through its capitalized "Amor", since case is ignored without Coincidir.
        QTest::newRow("AT llega hasta antes de 40:1:1") << "amor" << false << false << Ambito::AT << "22:8:7 39:4:6";
        QTest::newRow("NT empieza en 40:1:1") << "libro" << false << false << Ambito::NT << "40:1:1";
        QTest::newRow("40:1:1 no es AT") << "libro" << false << false << Ambito::AT << "";
        // No verse in kVersos has "dios" in lowercase.
        QTest::newRow("minúsculas exactas") << "dios" << false << true << T << "";
        QTest::newRow("mayúsculas exactas") << "Dios" << false << true << T
                                            << "1:1:1 1:1:2 2:3:14 43:3:16 62:4:8 62:4:9";
        // 66:22:20 matches only because "amoroso" contains the term.
        QTest::newRow("amor") << "amor" << false << false << T << "22:8:7 39:4:6 62:4:8 62:4:9 66:22:20";
        // The first "amor" in 66:22:20 is inside "amoroso", so the later whole word does not
        // count.
        QTest::newRow("amor completas: primera dentro de amoroso")
            << "amor" << true << false << T << "22:8:7 39:4:6 62:4:8 62:4:9";
        // The first occurrence in 39:4:6 is "Amor", which drops the verse even though a lowercase
        // "amor" follows.
        QTest::newRow("amor exacta: primera es Amor") << "amor" << false << true << T
                                                      << "22:8:7 62:4:8 62:4:9 66:22:20";
        QTest::newRow("amor con ambas") << "amor" << true << true << T << "22:8:7 62:4:8 62:4:9";
        QTest::newRow("Amor exacta") << "Amor" << false << true << T << "39:4:6";
        QTest::newRow("frase") << "\"Dios es amor\"" << false << false << T << "62:4:8";
        QTest::newRow("frase, resto ignorado") << "\"Dios es amor\" zzz" << false << false << T << "62:4:8";
        QTest::newRow("frase sin cierre") << "\"Dios es amor" << false << false << T << "62:4:8";
        // Each term may be anywhere. 62:4:9 qualifies because "es" occurs inside "esto".
        QTest::newRow("mismas palabras sin comillas") << "amor es Dios" << false << false << T << "62:4:8 62:4:9";
        // With Completas, 62:4:9's "es" is only part of "esto", so the verse drops out.
        QTest::newRow("palabras completas") << "amor es Dios" << true << false << T << "62:4:8";
        // The doubled quote becomes one literal quote, which matches the quote before "Enderezad"
        // in 43:1:23.
        QTest::newRow("comillas dobladas") << "\"desierto: \"\"Enderezad\"" << false << false << T << "43:1:23";
        QTest::newRow("varios blancos") << "  Dios    amor  " << false << false << T << "62:4:8 62:4:9";
        // The first ten words all occur in 1:1:1, and "zzz", the eleventh, is never searched.
        QTest::newRow("diez palabras, la undécima no cuenta")
            << "En el principio creó Dios los cielos y la tierra zzz" << false << false << T << "1:1:1";
        // Here "zzz" is the tenth word, so it is searched and no verse has it.
        QTest::newRow("la décima sí cuenta")
            << "el principio creó Dios los cielos y la tierra zzz" << false << false << T << "";
        QTest::newRow("año") << "año" << false << false << T << "26:1:1";
        QTest::newRow("AÑO") << "AÑO" << true << false << T << "26:1:1";
        QTest::newRow("ano no es año") << "ano" << false << false << T << "";
        QTest::newRow("jehová") << "jehová" << false << false << T << "19:23:1";
        QTest::newRow("Jehova sin tilde") << "Jehova" << false << false << T << "";
        // ü ends the word, so "verg" counts as complete in "vergüenza".
        QTest::newRow("ü es frontera") << "verg" << true << false << T << "24:3:25";
        // The letters after ü start a new word, so "enza" is complete too.
        QTest::newRow("tras ü es palabra") << "enza" << true << false << T << "24:3:25";
        // "v" before the term is a letter, so the match is not a word.
        QTest::newRow("r no es frontera") << "ergüenza" << true << false << T << "";
        QTest::newRow("al principio del texto") << "Jehová" << true << true << T << "19:23:1";
        QTest::newRow("al final del texto") << "faltará" << true << true << T << "19:23:1";
        // 1:1:2 is excluded because its first "en" is inside "desordenada".
        QTest::newRow("En completas") << "En" << true << false << T << "1:1:1 24:3:25 26:1:1 43:1:23 62:4:9";
        QTest::newRow("solo blancos") << "   " << false << false << T << "";
        QTest::newRow("frase vacía busca las comillas") << "\"\"" << false << false << T << "";
        // The search must not find a term that would join the end of 40:1:1 to the start of the
        // next stored verse, 43:1:23.
        QTest::newRow("término que cruzaría dos versos") << "Abraham.Dijo" << false << false << T << "";
    }

    void consultas()
    {
        QFETCH(QString, consulta);
        QFETCH(bool, completas);
        QFETCH(bool, coincidir);
        QFETCH(Ambito, ambito);
        QFETCH(QString, hallados);
        // The cursor argument {19, 23, 1} is checked below: after the search the table's reference
        // is that verse, whatever the hits.
        const ResultadoBusqueda r = BuscaEnTabla(m_tabla, consulta, {completas, coincidir, ambito}, {19, 23, 1});
        QCOMPARE(Referencias(r.Resultados), hallados);
        // There is one display line per hit.
        QCOMPARE(r.Lineas().size(), r.Resultados.size());
        QCOMPARE(m_tabla.Referencia(), (VerseRef{19, 23, 1}));
    }

    // Una versión escrita con y sin tildes; la primera y la última fila tienen hallazgos.
    void consultas_sin_acentos_data()
    {
        // Every row searches the eight-verse table built in consultas_sin_acentos. The last column
        // is the result of both the fast search and the naive one.
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<bool>("completas");
        QTest::addColumn<bool>("coincidir");
        QTest::addColumn<Ambito>("ambito");
        QTest::addColumn<bool>("sinAcentos");
        QTest::addColumn<QString>("hallados");
        const auto T = Ambito::Toda;
        QTest::newRow("jehova") << "jehova" << false << false << T << true << "1:1:1 2:20:2";
        // Without the option, only the unaccented spelling in 2:20:2 matches.
        QTest::newRow("jehova con acentos") << "jehova" << false << false << T << false << "2:20:2";
        QTest::newRow("Jehová halla Jehova") << "Jehová" << false << false << T << true << "1:1:1 2:20:2";
        QTest::newRow("jehová con acentos") << "jehová" << false << false << T << false << "1:1:1";
        // ñ does not fold, so "senor" never matches "Señor".
        QTest::newRow("senor no es señor") << "senor" << false << false << T << true << "";
        QTest::newRow("señor") << "señor" << false << false << T << true << "19:23:1 66:22:21";
        QTest::newRow("oid") << "oid" << false << false << T << true << "23:1:1";
        QTest::newRow("verguenza") << "verguenza" << false << false << T << true << "24:3:25";
        // The accent-free match lets "fue" find the accented "fué" in 40:3:16.
        QTest::newRow("dos palabras") << "bautizado fue" << false << false << T << true << "40:3:16";
        QTest::newRow("frase") << "\"fue bautizado\"" << false << false << T << true << "40:3:16";
        // Without the option, "fue" does not match "fué", so the phrase fails.
        QTest::newRow("frase con acentos") << "\"fue bautizado\"" << false << false << T << false << "";
        // The comma after "Jesús" is a boundary, so the folded match is a whole word.
        QTest::newRow("jesus completas") << "jesus" << true << false << T << true << "40:3:16";
        // Coincidir compares case only, so "Jehova" matches both J-spellings.
        QTest::newRow("Jehova mayúsculas") << "Jehova" << false << true << T << true << "1:1:1 2:20:2";
        QTest::newRow("jehova mayúsculas") << "jehova" << false << true << T << true << "";
        // The accent-sensitive first "como" is the whole word at 8, so it passes, although the
        // folded first hit lies inside "cómodo".
        QTest::newRow("como completas: vale la aparición con acentos")
            << "como" << true << false << T << true << "45:8:28";
        QTest::newRow("como completas con acentos") << "como" << true << false << T << false << "45:8:28";
        // Both the accented and the folded first occurrences lie inside "cómodo", so neither is a
        // whole word.
        QTest::newRow("cómo completas: ninguna primera aparición es palabra")
            << "cómo" << true << false << T << true << "";
        // "amen" reaches "Amén." in book 66 only by folding the accent.
        QTest::newRow("amen en NT") << "amen" << false << false << Ambito::NT << true << "66:22:21";
        QTest::newRow("amen en AT") << "amen" << false << false << Ambito::AT << true << "";
        QTest::newRow("jehova en NT") << "jehova" << false << false << Ambito::NT << true << "";
        QTest::newRow("jehova en AT") << "jehova" << false << false << Ambito::AT << true << "1:1:1 2:20:2";
        // BuscaEnTabla is given the all-versions scope here. No verse spells the term in
        // uppercase, so the exact option leaves nothing.
        QTest::newRow("una sola versión en todas") << "JEHOVA" << true << true << Ambito::Versiones << true << "";
    }

    void consultas_sin_acentos()
    {
        QFETCH(QString, consulta);
        QFETCH(bool, completas);
        QFETCH(bool, coincidir);
        QFETCH(Ambito, ambito);
        QFETCH(bool, sinAcentos);
        QFETCH(QString, hallados);
        TablaVersos t;
        Llena(t, {{1, 1, 1, u"Jehová es mi pastor"_qs},
                  {2, 20, 2, u"Yo soy Jehova tu Dios"_qs},
                  {19, 23, 1, u"el Señor es mi pastor"_qs},
                  {23, 1, 1, u"Oíd, cielos, y escucha tú, tierra"_qs},
                  {24, 3, 25, u"nuestra vergüenza nos cubre"_qs},
                  {40, 3, 16, u"Y Jesús, después que fué bautizado"_qs},
                  {45, 8, 28, u"cómodo como el que sabe"_qs},
                  {66, 22, 21, u"La gracia de nuestro Señor Jesucristo sea con todos vosotros. Amén."_qs}});
        const OpcionesBusqueda o{completas, coincidir, ambito, sinAcentos};
        const ResultadoBusqueda r = BuscaEnTabla(t, consulta, o, {1, 1, 1});
        QCOMPARE(Referencias(r.Resultados), hallados);
        // The naive search reuses the terms that the fast search parsed, so both searches see the
        // same terms.
        QCOMPARE(Referencias(BusquedaIngenua(t, r.palabras, o)), hallados);
    }

    // El texto plegado es parte de su tabla: uno solo mientras la tabla no cambia, otro al volver a cargarla, y se
    // libera con ella (lo retiene solo quien todavía lo usa).
    void texto_plegado_vive_con_su_tabla()
    {
        auto t = std::make_unique<TablaVersos>();
        Llena(*t, {{1, 1, 1, "uno"}});
        // While the table is unchanged, each call returns the same shared object.
        std::shared_ptr<const TextoPlegado> primero = TextoPlegadoDe(*t);
        QCOMPARE(TextoPlegadoDe(*t).get(), primero.get());
        const std::weak_ptr<const TextoPlegado> viejo = primero;

        // Adding a row and calling Termina again invalidates the folded text. The search must see
        // the new row through a new folded text.
        t->Agrega(1, 1, 2, "dos");
        t->Termina();
        QCOMPARE(Referencias(BuscaEnTabla(*t, u"dos", {}, {1, 1, 1}).Resultados), u"1:1:2"_qs);
        QVERIFY(TextoPlegadoDe(*t).get() != primero.get());
        // Once the test drops its own pointer, nothing else holds the old text, so it is freed.
        primero.reset();
        QVERIFY(viejo.expired());

        // The result keeps the current folded text alive.
        ResultadoBusqueda retenido = BuscaEnTabla(*t, u"uno", {}, {1, 1, 1});
        const std::weak_ptr<const TextoPlegado> actual = TextoPlegadoDe(*t);
        // After the table is destroyed, the retained result still owns the text and can produce
        // its line.
        t.reset();
        QVERIFY(!actual.expired());
        QCOMPARE(retenido.Lineas(), QStringList{u"Gen 1.1  uno"_qs});
        // Clearing the result releases the last owner.
        retenido = {};
        QVERIFY(actual.expired());
    }

    // Todas las versiones a la vez: cada grupo es lo que la ingenua halla en su versión entera, en el orden de las
    // pestañas; consultas que hallan la primera y la última fila de cada una.
    void busca_en_versiones_data()
    {
        QTest::addColumn<QStringList>("tablas");
        // Each row lists table names in tab order; a version that is not installed skips the row.
        QTest::newRow("tres de prueba") << QStringList{"Biblia de prueba", "solo NT", "menos de 20 por Testamento"};
        QTest::newRow("una de prueba") << QStringList{"sin Mateo 1"};
        QTest::newRow("reales") << QStringList{"RV1909", "KJV", "WEB"};
    }

    void busca_en_versiones()
    {
        QFETCH(QStringList, tablas);
        // These are raw pointers to tables owned by m_tablas or m_reales, which outlive this slot.
        std::vector<TablaVersos *> lista;
        // Naive index v belongs to table v in lista.
        std::vector<std::unique_ptr<TextosIngenua>> textos;
        // Beyond these shared queries, each table adds the first and last words of its first and
        // last records, so the edges of the block are always searched.
        QStringList consultas = {"luz", "Luz", "y", "\"luz y\"", "Dios", "God", "jehova", "amen"};
        for (const QString &nombre : tablas) {
            TablaVersos *t = Tabla(nombre);
            if (!t)
                QSKIP("El módulo SWORD de esta versión no está instalado");
            lista.push_back(t);
            textos.push_back(std::make_unique<TextosIngenua>(*t));
            for (const int i : {0, t->RecordCount() - 1}) {
                // simplified() collapses whitespace, so splitting on one space gives clean words.
                // With the generated tails, the first word of a generated verse is a tail word
                // such as "y" or "Luz".
                const QStringList palabras = t->TextoEn(i).simplified().split(u' ');
                consultas << palabras.first() << palabras.last();
            }
        }
        for (const QString &consulta : std::as_const(consultas)) {
            // The same eight option combinations as in DiferenciaConIngenua, always in the
            // all-versions scope.
            for (int opcion = 0; opcion < 8; ++opcion) {
                const OpcionesBusqueda o{bool(opcion & 1), bool(opcion & 2), Ambito::Versiones, bool(opcion & 4)};
                QList<int> barra;
                // Every version gets the cursor {43, 3, 16}, and every progress value is recorded.
                const ResultadoVersiones r = BuscaEnVersiones(lista, consulta, o, {43, 3, 16}, [&](int p) { barra << p; });
                QCOMPARE(r.versiones.size(), lista.size());
                qsizetype total = 0;
                for (size_t v = 0; v < lista.size(); ++v) {
                    // biblia is 1-based and follows the order of lista.
                    QCOMPARE(r.versiones[v].biblia, int(v) + 1);
                    const QList<VerseRef> &rapida = r.versiones[v].resultado.Resultados;
                    const QList<VerseRef> ingenua = BusquedaIngenua(*textos[v], r.palabras, o);
                    QVERIFY2(rapida == ingenua, qPrintable(QStringLiteral("[%1] opción %2 en %3:\n%4\n%5")
                                                               .arg(consulta).arg(opcion).arg(tablas[int(v)])
                                                               .arg(Referencias(rapida).right(200),
                                                                    Referencias(ingenua).right(200))));
                    total += r.versiones[v].resultado.Resultados.size();
                    // A version that has 43:3:16 ends with its cursor there; otherwise the cursor
                    // goes to its last record. For "menos de 20 por Testamento" that is 66:22:21.
                    const VerseRef cursor = lista[v]->IndiceDe({43, 3, 16}) >= 0
                                                ? VerseRef{43, 3, 16}
                                                : lista[v]->RefEn(lista[v]->RecordCount() - 1);
                    QCOMPARE(lista[v]->Referencia(), cursor);
                }
                // Total() must equal the sum of the group sizes.
                QCOMPARE(r.Total(), total);
                // Progress covers the whole multi-version search: it starts at 0, ends at 100 and
                // never decreases.
                QVERIFY(!barra.isEmpty());
                QCOMPARE(barra.first(), 0);
                QCOMPARE(barra.last(), 100);
                QVERIFY(std::is_sorted(barra.begin(), barra.end()));
            }
        }
    }

    void lineas_de_resultado()
    {
        // A line is the short book name, chapter.verse, two spaces, then the text.
        const ResultadoBusqueda r = BuscaEnTabla(m_tabla, u"Moisés", {}, {1, 1, 1});
        QCOMPARE(r.Lineas(), QStringList{"Exo 3.14  Y respondió Dios á Moisés: YO SOY EL QUE SOY."});
        // TextoDeLinea removes that prefix again, given the verse reference.
        QCOMPARE(TextoDeLinea(r.Linea(0), r.Resultados[0]), u"Y respondió Dios á Moisés: YO SOY EL QUE SOY.");
        // Book 9 gets the abbreviation "1Sam".
        QCOMPARE(LineaResultado({9, 3, 10}, u"Habla"), QStringLiteral("1Sam 3.10  Habla"));
        QCOMPARE(TextoReferencias(1), QStringLiteral("Se hallaron 1 referencias"));
        // The total is passed on its own. Here it equals 12 + 3 + 0, and the per-version counts
        // follow in the given order.
        QCOMPARE(TextoReferenciasVersiones(15, {{u"RV1909"_qs, 12}, {u"KJV"_qs, 3}, {u"WEB"_qs, 0}}),
                 QStringLiteral("Se hallaron 15 referencias (RV1909: 12, KJV: 3, WEB: 0)"));
        QCOMPARE(TextoContador(3, 12), QStringLiteral("3/12"));

        // Las líneas se leen del texto que retiene el resultado, aunque la tabla ya no exista.
        ResultadoBusqueda suelto;
        {
            // The table lives only inside this block, so the check below reads text that the
            // result alone keeps alive.
            TablaVersos t;
            Llena(t, {{1, 1, 1, "uno"}, {1, 1, 2, "dos"}});
            suelto = BuscaEnTabla(t, u"dos", {}, {1, 1, 1});
        }
        QCOMPARE(suelto.Lineas(), QStringList{"Gen 1.2  dos"});
    }

    // Una versión que omite 40:1:1: los Testamentos siguen siendo los libros 1–39 y 40–66.
    void testamentos_sin_40_1_1_data()
    {
        QTest::addColumn<Ambito>("ambito");
        QTest::addColumn<QString>("hallados");
        // Scope follows book number, not the position of 40:1:1: 40:1:2 is NT even though 40:1:1
        // is absent.
        QTest::newRow("AT") << Ambito::AT << "1:1:1 39:4:6";
        QTest::newRow("NT") << Ambito::NT << "40:1:2 66:22:21";
        QTest::newRow("Toda") << Ambito::Toda << "1:1:1 39:4:6 40:1:2 66:22:21";
    }

    void testamentos_sin_40_1_1()
    {
        QFETCH(Ambito, ambito);
        QFETCH(QString, hallados);
        TablaVersos t;
        Llena(t, {{1, 1, 1, "luz"}, {39, 4, 6, "luz"}, {40, 1, 2, "luz"}, {66, 22, 21, "luz"}});
        QCOMPARE(Referencias(BuscaEnTabla(t, u"luz", {false, false, ambito}, {1, 1, 1}).Resultados), hallados);
    }

    void testamento_ausente()
    {
        TablaVersos soloAT;
        Llena(soloAT, {{1, 1, 1, "luz"}, {2, 1, 1, "luz"}});
        // A scope with no records gives no hits, while the other testament keeps both of its rows.
        QCOMPARE(BuscaEnTabla(soloAT, u"luz", {false, false, Ambito::NT}, {1, 1, 1}).Resultados.size(), 0);
        QCOMPARE(BuscaEnTabla(soloAT, u"luz", {false, false, Ambito::AT}, {1, 1, 1}).Resultados.size(), 2);
        TablaVersos soloNT;
        Llena(soloNT, {{40, 1, 1, "luz"}, {41, 1, 1, "luz"}});
        QCOMPARE(BuscaEnTabla(soloNT, u"luz", {false, false, Ambito::AT}, {40, 1, 1}).Resultados.size(), 0);
        QCOMPARE(BuscaEnTabla(soloNT, u"luz", {false, false, Ambito::NT}, {40, 1, 1}).Resultados.size(), 2);
        TablaVersos vacia;
        // A table closed with no rows must also give an empty result for default options.
        Llena(vacia, {});
        QCOMPARE(BuscaEnTabla(vacia, u"luz", {}, {1, 1, 1}).Resultados.size(), 0);
    }

    void barra_de_progreso_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<Ambito>("ambito");
        QTest::addColumn<QList<int>>("posiciones");
        // Builds 0 followed by n values of 5·i capped at 100. For example, avances(21) gives 0, 5,
        // …, 100, 100.
        const auto avances = [](int n) {
            QList<int> r{0};
            for (int i = 1; i <= n; ++i)
                r << std::min(100, 5 * i);
            return r;
        };
        // 41 registros: paso 2; avanza en las visitas impares.
        QTest::newRow("41 registros") << 41 << Ambito::Toda << avances(21);
        // 100 registros: paso 4; avanza cuando 100 menos la visita es múltiplo de 4, y se queda en 100.
        QTest::newRow("100 registros") << 100 << Ambito::Toda << avances(25);
        // Below 20 records, progress jumps from 0 straight to 100.
        QTest::newRow("menos de 20 registros: al final") << 10 << Ambito::Toda << QList<int>{0, 100};
        QTest::newRow("un registro") << 1 << Ambito::Toda << QList<int>{0, 100};
        // With no record in scope only the initial 0 is reported, without a final 100.
        QTest::newRow("ámbito vacío") << 5 << Ambito::NT << QList<int>{0};
    }

    void barra_de_progreso()
    {
        QFETCH(int, registros);
        QFETCH(Ambito, ambito);
        QFETCH(QList<int>, posiciones);
        TablaVersos t;
        QList<VersoFixtura> versos;
        // All rows are in book 1, chapter 1 and contain "verso", so every row is a hit in Toda and
        // none in NT.
        for (int i = 1; i <= registros; ++i)
            versos.append({1, 1, i, QStringLiteral("verso %1").arg(i)});
        Llena(t, versos);
        QList<int> vistas;
        const ResultadoBusqueda r = BuscaEnTabla(t, u"verso", {false, false, ambito}, {1, 1, 1},
                                                 [&](int p) { vistas << p; });
        QCOMPARE(vistas, posiciones);
        QCOMPARE(r.Resultados.size(), ambito == Ambito::NT ? 0 : registros);
        // The cursor stays at the given {1, 1, 1}.
        QCOMPARE(t.Referencia(), (VerseRef{1, 1, 1}));
    }

    // More hits than 32767, the largest signed 16-bit value.
    void mas_de_32767_hallazgos()
    {
        TablaVersos t;
        QList<VersoFixtura> versos;
        for (int i = 1; i <= 33000; ++i)
            versos.append({1 + i / 1000, 1, i % 1000, QStringLiteral("y dijo")});
        Llena(t, versos);
        const ResultadoBusqueda r = BuscaEnTabla(t, u"dijo", {}, {1, 1, 1});
        QCOMPARE(r.Resultados.size(), 33000);
        QCOMPARE(r.Resultados.last(), (VerseRef{34, 1, 0}));
    }

    // La búsqueda rápida sobre el bloque plegado debe hallar lo mismo que BuscaPalabra verso por verso, en todos los
    // ámbitos y opciones, también con caracteres cuya mayúscula sale de Latin-1 o que no tienen mayúscula simple, y
    // con textos hechos casi solo de vocales con y sin acento, eñes y sus mayúsculas.
    void igual_que_verso_por_verso_data()
    {
        // Columns: the pieces to draw from, the seed, the number of verses, the maximum pieces per
        // verse, the number of queries and the maximum pieces per query.
        QTest::addColumn<QStringList>("piezas");
        QTest::addColumn<quint32>("semilla");
        QTest::addColumn<int>("versos");
        QTest::addColumn<int>("largoVerso");
        QTest::addColumn<int>("consultas");
        QTest::addColumn<int>("largoConsulta");
        QTest::newRow("mayúsculas raras")
            << QStringList{"a", "á", "Á", "n", "ñ", "Ñ", "ü", "Ü", "e", "É", "ÿ", "Ÿ", "ß", "µ", "ſ", "s",
                           "S", "Ω", "ω", "ﬁ", " ", " ", ",", "\"", "1", "ı", "I", "i", "İ", "𝔄"}
            << quint32(20240611) << 600 << 30 << 400 << 7;
        QTest::newRow("vocales con y sin acento")
            << QStringList{"a", "á", "Á", "A", "e", "é", "É", "i", "í", "Í", "o", "ó", "Ó", "u", "ú", "Ú",
                           "ü", "Ü", "n", "ñ", "Ñ", " ", " ", ",", "à", "ı", "ſ", "s"}
            << quint32(20250301) << 400 << 24 << 300 << 6;
    }

    void igual_que_verso_por_verso()
    {
        QFETCH(QStringList, piezas);
        QFETCH(quint32, semilla);
        QFETCH(int, versos);
        QFETCH(int, largoVerso);
        QFETCH(int, consultas);
        QFETCH(int, largoConsulta);
        // A fixed seed makes the same texts and queries on every run, so a failure can be
        // reproduced.
        QRandomGenerator azar(semilla);
        const auto cadena = [&](int min, int max) {
            QString s;
            // The count is drawn uniformly from min through max. A piece may be more than one code
            // unit, so a text's length in characters differs from its piece count.
            const int n = min + int(azar.bounded(max - min + 1));
            for (int i = 0; i < n; ++i)
                s += piezas[azar.bounded(int(piezas.size()))];
            return s;
        };
        TablaVersos t;
        QList<VersoFixtura> filas;
        for (int i = 0; i < versos; ++i)
            filas.append({1 + i * 66 / versos, 1, i + 1, cadena(0, largoVerso)});
        Llena(t, filas);
        const TextosIngenua textos(t);
        for (int q = 0; q < consultas; ++q) {
            // Every fifth query (q = 0, 5, …) is a quoted phrase of 2 to 4 pieces. The others are
            // bare strings that the parser may split at the blank pieces.
            const QString consulta = q % 5 == 0 ? u'"' + cadena(2, 4) + u'"' : cadena(1, largoConsulta);
            // All queries share one naive index, built once for the table.
            const QString diferencia = DiferenciaConIngenua(t, consulta, textos);
            QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia));
        }
    }

    // Versos con UTF-8 dañado (cada secuencia mala es un carácter de reemplazo) o con caracteres de cuatro bytes:
    // las posiciones de sus caracteres ya no son las de sus secuencias, y la búsqueda rápida debe seguir igual.
    void utf8_raro_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("continuación suelta") << QByteArray("ab\x80 Amor amor");
        QTest::newRow("secuencia cortada") << QByteArray("\xC3 amor \xE2\x82 Amor");
        QTest::newRow("cuatro bytes") << QByteArray("\xF0\x9D\x94\x84 Amor amor");
        QTest::newRow("cuatro bytes pegados") << QByteArray("a\xF0\x9D\x94\x84" "amor Amor");
        QTest::newRow("sobrelarga") << QByteArray("\xC0\xAF amor\xC3\xA1 Amor");
        QTest::newRow("ſ antes") << QByteArray("\xC5\xBF" "amor Amor");
    }
    void utf8_raro()
    {
        QFETCH(QByteArray, texto);
        TablaVersos t;
        // The damaged text sits in both the AT (book 1) and the NT (book 40), between clean
        // verses. This puts shifted positions on both sides of the testament boundary.
        t.Agrega(1, 1, 1, "amor y Amor");
        t.Agrega(1, 1, 2, texto);
        t.Agrega(40, 1, 1, texto);
        t.Agrega(66, 22, 21, "Amor amor");
        t.Termina();
        // The last query is a phrase that crosses a word boundary inside the damaged texts.
        for (const char *consulta : {"amor", "Amor", "mor", "amor Amor", "\"r A\""}) {
            const QString diferencia = DiferenciaConIngenua(t, QString::fromUtf8(consulta));
            QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia));
        }
    }

    // Consultas que hallan el primero y el último registro de cada Testamento, más algunas comunes: la rápida y la
    // ingenua coinciden en todos los ámbitos y opciones, y cada extremo se halla en su Testamento.
    void extremos_de_cada_ambito_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("comunes");
        const QStringList luz = {"luz", "Luz", "y", "\"luz y\""};
        QTest::newRow("Biblia de prueba") << "Biblia de prueba" << luz;
        QTest::newRow("solo NT") << "solo NT" << luz;
        QTest::newRow("sin Mateo 1") << "sin Mateo 1" << luz;
        QTest::newRow("menos de 20 por Testamento") << "menos de 20 por Testamento" << luz;
        // Queries for a Spanish version: common words, a phrase and a two-word AND.
        QTest::newRow("RV1909") << "RV1909"
                                << QStringList{"y", "Dios", "Jesucristo", "Cordero", "\"el reino\"", "amor Dios"};
        // Inglés: casi todo ASCII. WEB trae versos vacíos y otra numeración.
        const QStringList ingles = {"and", "God", "Lamb", "LORD", "\"the kingdom\"", "love God"};
        QTest::newRow("KJV") << "KJV" << ingles;
        QTest::newRow("WEB") << "WEB" << ingles;
    }

    void extremos_de_cada_ambito()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, comunes);
        TablaVersos *t = Tabla(tabla);
        if (!t)
            QSKIP("El módulo SWORD de esta versión no está instalado");
        // The first and last record of each testament present in the table.
        const QList<int> extremos = ExtremosDeAmbitos(*t);
        QVERIFY(!extremos.isEmpty());
        QStringList consultas = comunes;
        for (const int i : extremos) {
            const QString texto = t->TextoEn(i).simplified();
            // Each extreme must have text, since its first and last words become queries.
            QVERIFY(!texto.isEmpty());
            const QStringList palabras = texto.split(u' ');
            // Doubling each inner quote and wrapping the text in quotes makes a phrase query for
            // the whole verse. For example, dijo "Sea" becomes "dijo ""Sea""".
            const QString frase = u'"' + QString(texto).replace(u'"', QStringLiteral("\"\"")) + u'"';
            // The queries are the first word, the last word, both together as an AND, and the
            // whole verse as a phrase.
            consultas << palabras.first() << palabras.last() << palabras.first() + u' ' + palabras.last() << frase;

            const VerseRef ref = t->RefEn(i);
            // With Completas and Coincidir both on, the verse's own phrase must find it in Toda
            // and in its own testament.
            for (const Ambito ambito : {Ambito::Toda, ref.book < BookTables::PrimerLibroNT ? Ambito::AT : Ambito::NT}) {
                const ResultadoBusqueda r = BuscaEnTabla(*t, frase, {true, true, ambito}, {1, 1, 1});
                QVERIFY2(r.Resultados.contains(ref), qPrintable(QStringLiteral("%1:%2:%3 en %4")
                                                                    .arg(ref.book)
                                                                    .arg(ref.chapter)
                                                                    .arg(ref.verse)
                                                                    .arg(QString::fromLatin1(NombreAmbito(ambito)))));
            }
        }
        // One naive index serves every query collected above.
        const TextosIngenua textos(*t);
        for (const QString &consulta : std::as_const(consultas)) {
            const QString diferencia = DiferenciaConIngenua(*t, consulta, textos);
            QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia));
        }
    }

    void historial_data()
    {
        QTest::addColumn<QStringList>("consultas");
        QTest::addColumn<QStringList>("historial");
        // A query equal to an earlier one is rejected, and Agrega returns false.
        QTest::newRow("repetida") << QStringList{"amor", "Dios", "amor"} << QStringList{"amor", "Dios"};
        QTest::newRow("otras mayúsculas") << QStringList{"amor", "Amor"} << QStringList{"amor", "Amor"};
        // Blanks count: no trimming is done before comparing.
        QTest::newRow("blanco de más") << QStringList{"amor", "amor ", " amor"} << QStringList{"amor", "amor ", " amor"};
        // Even a blank query is kept, but only once.
        QTest::newRow("solo blancos") << QStringList{"  ", "  "} << QStringList{"  "};
        QTest::newRow("acento") << QStringList{"amó", "amo"} << QStringList{"amó", "amo"};
    }

    void historial()
    {
        QFETCH(QStringList, consultas);
        QFETCH(QStringList, historial);
        HistorialConsultas h;
        QStringList agregadas;
        for (const QString &c : consultas) {
            // Agrega returns true only when it stores the query, so the accepted queries must
            // equal Entradas().
            if (h.Agrega(c))
                agregadas << c;
        }
        QCOMPARE(h.Entradas(), historial);
        QCOMPARE(agregadas, historial);
    }

    // Dos términos que se solapan: la sílaba se resalta dentro del resaltado de la palabra y fuera de él; un
    // término que solo aparece en los códigos de formato no toca nada.
    void vista_previa_exacta()
    {
        Palabras p;
        // "Amor" and "am" overlap in "amor". "ar" occurs in no verse text, only in the "\\pard"
        // control words, and must highlight nothing.
        p[0] = "Amor";
        p[1] = "am";
        p[2] = "ar";
        const QByteArray doc = DocumentoVistaPrevia({62, 4, 8}, u"El que no ama, no conoce á Dios; porque Dios es amor.", p);
        // These bytes fix the whole document: color 12 for the bold reference line, color 9 for
        // each highlighted run, color 0 for plain text, and each run as a separate \\pard
        // paragraph. Non-ASCII letters are single code-page bytes, as \\ansicpg1252 declares.
        const QByteArray esperado =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl}{\\colortbl"
            "\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red0\\green128\\blue0;\\red128\\green128\\blue0;"
            "\\red0\\green0\\blue128;\\red128\\green0\\blue128;\\red0\\green128\\blue128;\\red128\\green128\\blue128;"
            "\\red192\\green192\\blue192;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;"
            "\\red0\\green0\\blue255;\\red255\\green0\\blue255;\\red0\\green255\\blue255;\\red255\\green255\\blue255;}"
            "\r\n\\pard\\plain\\f0\\fs18\\b\\cf12 1 Juan 4.8  \\par "
            "\r\n\\pard\\plain\\f0\\fs16\\cf0 "
            "\r\n\\pard\\plain\\f0\\fs18\\cf0 "
            "El que no "
            "\r\n\\pard\\plain\\f0\\fs18\\cf9 am\r\n\\pard\\plain\\f0\\fs18\\cf0 "
            "a, no conoce \xe1 Dios; porque Dios es "
            "\r\n\\pard\\plain\\f0\\fs18\\cf9 "
            "\r\n\\pard\\plain\\f0\\fs18\\cf9 am\r\n\\pard\\plain\\f0\\fs18\\cf0 "
            "or"
            "\r\n\\pard\\plain\\f0\\fs18\\cf0 "
            ".\\par "
            "\r\n}}";
        QCOMPARE(doc, esperado);
    }

    // Sin acentos: lo que se halla también con acentos se escribe como en la consulta; lo que solo se halla sin
    // ellos, con las letras del versículo.
    void vista_previa_sin_acentos_data()
    {
        QTest::addColumn<QString>("verso");
        QTest::addColumn<QString>("termino");
        QTest::addColumn<bool>("sinAcentos");
        QTest::addColumn<QByteArray>("resaltado");
        // Found only by folding, so the highlight shows the verse's own letters.
        QTest::newRow("sin tilde halla la tilde") << "Jehová es" << "jehova" << true << QByteArray("Jehov\xe1");
        // Also found with accents, so the highlight is written as the query spells it.
        QTest::newRow("con tilde, como se escribió") << "Jehová es" << "jehová" << true << QByteArray("jehov\xe1");
        QTest::newRow("la tilde halla sin tilde") << "Jehova es" << "JEHOVÁ" << true << QByteArray("Jehova");
        // Without the option the term is not found, and nothing is red.
        QTest::newRow("sin la opción no halla") << "Jehová es" << "jehova" << false << QByteArray();
        // Found with accents but not exactly, so the highlight is written in the query's
        // uppercase.
        QTest::newRow("sin la opción, como se escribió") << "Jehová es" << "JEHOVÁ" << false << QByteArray("JEHOV\xc1");
        // ñ does not fold, so "ano" finds nothing in "el año".
        QTest::newRow("la ñ no se pliega") << "el año" << "ano" << true << QByteArray();
    }

    void vista_previa_sin_acentos()
    {
        QFETCH(QString, verso);
        QFETCH(QString, termino);
        QFETCH(bool, sinAcentos);
        QFETCH(QByteArray, resaltado);
        Palabras p;
        p[0] = termino;
        const QByteArray doc = DocumentoVistaPrevia({19, 23, 1}, verso, p, sinAcentos);
        // The paragraph opener with color 9, which starts every highlighted run.
        const QByteArray rojo = "\r\n\\pard\\plain\\f0\\fs18\\cf9 ";
        if (resaltado.isEmpty()) {
            QVERIFY(!doc.contains(rojo));
        } else {
            // The highlight text must come right after the opener and end at the next CRLF, and it
            // must be the only red run.
            QVERIFY2(doc.contains(rojo + resaltado + "\r\n"), doc.constData());
            QCOMPARE(doc.count(rojo), 1);
        }
    }

    // Lo que la página resalta de un versículo: cada aparición de cada término, juntas las que se tocan.
    void tramos_resaltados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("terminos");
        QTest::addColumn<bool>("sinAcentos");
        // Spans are start+length with 0-based offsets, unlike the 1-based Inicio of BuscaPalabra.
        QTest::addColumn<QString>("tramos");
        // Every occurrence is marked, not just the first. In "amor y más amor", the second "amor"
        // starts at 11.
        QTest::newRow("cada aparición") << "amor y más amor" << QStringList{"amor"} << false << "0+4 11+4";
        QTest::newRow("mayúsculas") << "Amor y AMOR" << QStringList{"amor"} << false << "0+4 7+4";
        QTest::newRow("dentro de palabra") << "el amoroso" << QStringList{"amor"} << false << "3+4";
        // "Dios es" covers 0–7 and "es amor" covers 5–12. They overlap, so they merge into 0+12.
        QTest::newRow("solapadas se juntan") << "Dios es amor" << QStringList{"es amor", "Dios es"} << false << "0+12";
        QTest::newRow("contenida") << "amoroso" << QStringList{"amoroso", "oro"} << false << "0+7";
        // Spans that touch without overlapping also merge.
        QTest::newRow("seguidas se juntan") << "abcd" << QStringList{"ab", "cd"} << false << "0+4";
        QTest::newRow("sin acentos") << "Jehová y jehova" << QStringList{"JEHOVA"} << true << "0+6 9+6";
        // Without folding, only the unaccented spelling at 9 is marked.
        QTest::newRow("con acentos") << "Jehová y jehova" << QStringList{"JEHOVA"} << false << "9+6";
        // ñ does not fold, so only the plain "ano" at 6 is marked.
        QTest::newRow("la ñ no") << "año y ano" << QStringList{"ano"} << true << "6+3";
        QTest::newRow("ninguna") << "paz" << QStringList{"amor"} << true << "";
    }

    void tramos_resaltados()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, terminos);
        QFETCH(bool, sinAcentos);
        QFETCH(QString, tramos);
        Palabras p;
        // Terms go into the Palabras slots in order, starting at slot 0.
        for (int i = 0; i < terminos.size(); ++i)
            p[i] = terminos[i];
        QStringList r;
        // Each span is a start and length pair, printed as "start+length".
        for (const auto &[inicio, largo] : TramosResaltados(texto, p, sinAcentos))
            r << QStringLiteral("%1+%2").arg(inicio).arg(largo);
        QCOMPARE(r.join(u' '), tramos);
    }

    void vista_previa_escapa_y_codifica()
    {
        Palabras p;
        p[0] = "{x}";
        // The text combines a backslash, braces that also form the highlighted term, ñ, curly
        // quotes, and a letter outside the code page.
        const QByteArray doc = DocumentoVistaPrevia({1, 1, 1}, u"a\\b {x} ñ “c” ω", p);
        // The preview heading uses the full book name with its accented letter as a code-page
        // byte, not the short "Gen" of result lines.
        QVERIFY(doc.contains("\\cf12 G\xe9nesis 1.1  \\par "));
        QVERIFY(doc.contains("a\\\\b \r\n\\pard\\plain\\f0\\fs18\\cf9 \\{x\\}\r\n\\pard\\plain\\f0\\fs18\\cf0  "
                             "\xf1 \x93" "c\x94 \\u969?\\par "));
    }
};

// Runs the tests with a QCoreApplication, with no GUI. The .moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_GUILESS_MAIN(TestBusqueda)
#include "TestBusqueda.moc"
