/*
 * Holds fixed data for the 66 books, where row i of kLibros is book i+1, and answers lookups in
 * both directions. Number-to-text accessors go through Entrada, which returns an empty entry for a
 * number outside 1–66. Exact text lookups scan a single field with IgualesSinMayusculasAZ.
 * LibroFlexible instead normalizes its input with FormaFlexible and looks it up in a hash built
 * once from all four spellings of every book.
 */
#include "BookTables.h"

#include "SinAcentos.h"

#include <QHash>

namespace {

struct Libro
{
    const char16_t *nombre;
    const char16_t *simple;
    const char16_t *abreviatura;
    const char16_t *corta;
    int capitulos;
};

constexpr Libro kLibros[BookTables::NumLibros] = {
    {u"Génesis", u"Genesis", u"Gen", u"Gn", 50},
    {u"Éxodo", u"Exodo", u"Exo", u"Ex", 40},
    {u"Levítico", u"Levitico", u"Lev", u"Lv", 27},
    {u"Números", u"Numeros", u"Num", u"Nm", 36},
    {u"Deuteronomio", u"Deuteronomio", u"Deu", u"Dt", 34},
    {u"Josué", u"Josue", u"Jos", u"Jos", 24},
    {u"Jueces", u"Jueces", u"Jue", u"Jue", 21},
    {u"Rut", u"Rut", u"Rut", u"Rt", 4},
    {u"1 Samuel", u"1 Samuel", u"1Sam", u"1S", 31},
    {u"2 Samuel", u"2 Samuel", u"2Sam", u"2S", 24},
    {u"1 Reyes", u"1 Reyes", u"1Rey", u"1R", 22},
    {u"2 Reyes", u"2 Reyes", u"2Rey", u"2R", 25},
    {u"1 Crónicas", u"1 Cronicas", u"1Cro", u"1Cr", 29},
    {u"2 Crónicas", u"2 Cronicas", u"2Cro", u"2Cr", 36},
    {u"Esdras", u"Esdras", u"Esd", u"Esd", 10},
    {u"Nehemías", u"Nehemias", u"Neh", u"Neh", 13},
    {u"Ester", u"Ester", u"Est", u"Est", 10},
    {u"Job", u"Job", u"Job", u"Job", 42},
    {u"Salmos", u"Salmos", u"Sal", u"Sal", 150},
    {u"Proverbios", u"Proverbios", u"Pro", u"Pr", 31},
    {u"Eclesiastés", u"Eclesiastes", u"Ecl", u"Ec", 12},
    {u"Cantares", u"Cantares", u"Can", u"Cnt", 8},
    {u"Isaías", u"Isaias", u"Isa", u"Is", 66},
    {u"Jeremías", u"Jeremias", u"Jer", u"Jer", 52},
    {u"Lamentaciones", u"Lamentaciones", u"Lam", u"Lm", 5},
    {u"Ezequiel", u"Ezequiel", u"Eze", u"Ez", 48},
    {u"Daniel", u"Daniel", u"Dan", u"Dn", 12},
    {u"Oseas", u"Oseas", u"Ose", u"Os", 14},
    {u"Joel", u"Joel", u"Joe", u"Jl", 3},
    {u"Amós", u"Amos", u"Amo", u"Am", 9},
    {u"Abdías", u"Abdias", u"Abd", u"Abd", 1},
    {u"Jonás", u"Jonas", u"Jon", u"Jon", 4},
    {u"Miqueas", u"Miqueas", u"Miq", u"Mi", 7},
    {u"Nahúm", u"Nahum", u"Nah", u"Nah", 3},
    {u"Habacuc", u"Habacuc", u"Hab", u"Hab", 3},
    {u"Sofonías", u"Sofonias", u"Sof", u"Sof", 3},
    {u"Hageo", u"Hageo", u"Hag", u"Hag", 2},
    {u"Zacarías", u"Zacarias", u"Zac", u"Zac", 14},
    {u"Malaquías", u"Malaquias", u"Mal", u"Mal", 4},
    {u"Mateo", u"Mateo", u"Mat", u"Mt", 28},
    {u"Marcos", u"Marcos", u"Mar", u"Mr", 16},
    {u"Lucas", u"Lucas", u"Luc", u"Lc", 24},
    {u"Juan", u"Juan", u"Jua", u"Jn", 21},
    {u"Hechos", u"Hechos", u"Hec", u"Hch", 28},
    {u"Romanos", u"Romanos", u"Rom", u"Ro", 16},
    {u"1 Corintios", u"1 Corintios", u"1Cor", u"1Co", 16},
    {u"2 Corintios", u"2 Corintios", u"2Cor", u"2Co", 13},
    {u"Gálatas", u"Galatas", u"Gal", u"Ga", 6},
    {u"Efesios", u"Efesios", u"Efe", u"Ef", 6},
    {u"Filipenses", u"Filipenses", u"Fil", u"Fil", 4},
    {u"Colosenses", u"Colosenses", u"Col", u"Col", 4},
    {u"1 Tesalonicenses", u"1 Tesalonicenses", u"1Tes", u"1Ts", 5},
    {u"2 Tesalonicenses", u"2 Tesalonicenses", u"2Tes", u"2Ts", 3},
    {u"1 Timoteo", u"1 Timoteo", u"1Tim", u"1Ti", 6},
    {u"2 Timoteo", u"2 Timoteo", u"2Tim", u"2Ti", 4},
    {u"Tito", u"Tito", u"Tit", u"Tit", 3},
    {u"Filemón", u"Filemon", u"File", u"Flm", 1},
    {u"Hebreos", u"Hebreos", u"Heb", u"He", 13},
    {u"Santiago", u"Santiago", u"San", u"Stg", 5},
    {u"1 Pedro", u"1 Pedro", u"1Ped", u"1P", 5},
    {u"2 Pedro", u"2 Pedro", u"2Ped", u"2P", 3},
    {u"1 Juan", u"1 Juan", u"1Jua", u"1Jn", 5},
    {u"2 Juan", u"2 Juan", u"2Jua", u"2Jn", 1},
    {u"3 Juan", u"3 Juan", u"3Jua", u"3Jn", 1},
    {u"Judas", u"Judas", u"Jud", u"Jud", 1},
    {u"Apocalipsis", u"Apocalipsis", u"Apo", u"Ap", 22},
};

// Example: Entrada(1) is Génesis at index 0, while Entrada(0) or Entrada(67) give kNinguno, whose
// empty strings and 0 chapters are what callers see for a bad number.
const Libro &Entrada(int libro)
{
    static constexpr Libro kNinguno{u"", u"", u"", u"", 0};
    return BookTables::EsLibro(libro) ? kLibros[libro - 1] : kNinguno;
}

// Only ASCII a–z are raised, so "GÉNESIS" and "Génesis" differ at the accented letter in exact
// lookups.
char16_t MayusculaAZ(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

// `campo` points to one of the Libro text fields, so a single scan serves names, plain names and
// abbreviations. It returns the 1-based number of the first matching book, or 0.
template <typename Campo>
int Busca(QStringView texto, Campo campo)
{
    for (int i = 0; i < BookTables::NumLibros; ++i) {
        if (IgualesSinMayusculasAZ(texto, QStringView(kLibros[i].*campo)))
            return i + 1;
    }
    return 0;
}

} // namespace

namespace BookTables {

// Each accessor goes through Entrada, so a bad number yields an empty string or 0 rather than a
// read past kLibros.
QString NombresLibros(int libro) { return QString::fromUtf16(Entrada(libro).nombre); }
QString NombresSimples(int libro) { return QString::fromUtf16(Entrada(libro).simple); }
QString Abreviaturas(int libro) { return QString::fromUtf16(Entrada(libro).abreviatura); }
QString AbreviaturasCortas(int libro) { return QString::fromUtf16(Entrada(libro).corta); }
int CapitulosLibro(int libro) { return Entrada(libro).capitulos; }

} // namespace BookTables

// Compares UTF-16 code units one by one, so an accented letter written precomposed never matches
// the same letter written with a combining mark.
bool IgualesSinMayusculasAZ(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (MayusculaAZ(a[i].unicode()) != MayusculaAZ(b[i].unicode()))
            return false;
    }
    return true;
}

namespace {

// La forma en que se comparan los libros escritos a mano: sin blancos, sin el punto final, sin acentos y en
// mayúsculas.
QString FormaFlexible(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (!c.isSpace())
            r += c;
    }
    // Only one trailing dot is dropped, and blanks are removed first: "1 Sam. " becomes "1Sam"
    // before case and accents are folded, while "Gn.." keeps a dot and matches nothing.
    if (r.endsWith(u'.'))
        r.chop(1);
    return SinAcentos(r.toUpper());
}

} // namespace

int LibroFlexible(QStringView texto)
{
    // Built on the first call. Every spelling is normalized the same way as the input, so "1
    // samuel" and "1s." both reach 9. When two spellings normalize alike, insert keeps the book
    // inserted later.
    static const QHash<QString, int> formas = [] {
        QHash<QString, int> h;
        for (int i = 0; i < BookTables::NumLibros; ++i) {
            for (const char16_t *forma : {kLibros[i].nombre, kLibros[i].simple, kLibros[i].abreviatura, kLibros[i].corta})
                h.insert(FormaFlexible(QStringView(forma)), i + 1);
        }
        return h;
    }();
    return formas.value(FormaFlexible(texto), 0);
}

int LibroPorNombre(QStringView nombre) { return Busca(nombre, &Libro::nombre); }
int LibroPorNombreSimple(QStringView nombre) { return Busca(nombre, &Libro::simple); }
int LibroPorAbreviatura(QStringView abreviatura) { return Busca(abreviatura, &Libro::abreviatura); }

QString NombreLibro(int libro) { return BookTables::NombresLibros(libro); }
QString AbreviaturaLibro(int libro) { return BookTables::Abreviaturas(libro); }

QString TextoCita(const VerseRef &cita)
{
    // A number outside 1–66 gives an empty name, so the text starts with the blank, as in " 3.16".
    return NombreLibro(cita.book) + u' ' + QString::number(cita.chapter) + u'.' + QString::number(cita.verse);
}
