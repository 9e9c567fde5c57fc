/*
 * Builds the side-by-side chapter page with Paginas::Paralelo from in-memory versions and reads it
 * back. The HTML goes through QTextDocument and is flattened to the text of each cell, row by row.
 * The RTF written alongside is parsed with LeeRtf and checked for colors and for the same table.
 * Data rows cover verse alignment, the first and last chapters of the Bible, missing chapters and
 * verses, empty or repeated verses, and markup inside verse text. Other tests check that building
 * the page leaves table cursors untouched and that RecorreCapitulo leaves a cursor where
 * Paginas::Capitulo does.
 */
#include "Biblias.h"
#include "EscritorRtf.h"
#include "LectorRtf.h"
#include "Paginas.h"
#include "TablaMemoria.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

QRgb SistemaFijo(int indice)
{
    // Window text resolves to black and every other system index to 0xFFFFE1, so black is the text
    // color the RTF test expects.
    return indice == ColoresSistema::COLOR_WINDOWTEXT ? qRgb(0, 0, 0) : qRgb(0xFF, 0xFF, 0xE1);
}

using Celda = FilaParalela::Celda;

// Lo que se lee de la página una vez cargada como la carga el visor: el texto de cada celda, fila por fila.
QList<QStringList> Celdas(const QString &html)
{
    QTextDocument documento;
    documento.setHtml(html);
    QList<QStringList> filas;
    const QList<QTextFrame *> marcos = documento.rootFrame()->childFrames();
    // Anything other than exactly one frame, or a frame that is not a table, returns a single-cell
    // row describing it, so the comparison fails with a readable value.
    if (marcos.size() != 1)
        return {{QStringLiteral("%1 marcos en la página").arg(marcos.size())}};
    const auto *tabla = qobject_cast<QTextTable *>(marcos.first());
    if (!tabla)
        return {{QStringLiteral("sin tabla")}};
    for (int f = 0; f < tabla->rows(); ++f) {
        QStringList fila;
        for (int c = 0; c < tabla->columns(); ++c) {
            const QTextTableCell celda = tabla->cellAt(f, c);
            QTextCursor cursor = celda.firstCursorPosition();
            // Selects from the first to the last cursor position of the cell, so the whole cell
            // text is read.
            cursor.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            fila << cursor.selectedText();
        }
        filas << fila;
    }
    return filas;
}

// Owns the versions and hands Paralelo the raw pointers it takes; those pointers are valid only
// while this object lives.
struct Columnas
{
    std::vector<std::unique_ptr<TBiblia3>> versiones;
    std::vector<const TBiblia3 *> Punteros() const
    {
        std::vector<const TBiblia3 *> p;
        for (const auto &v : versiones)
            p.push_back(v.get());
        return p;
    }
};

const QString kOmitido = QStringLiteral("El versículo fue omitido...");
// kVacio is kOmitido without the trailing dots: the first marks a verse the version lacks, the
// second a verse it has with empty text.
const QString kVacio = QStringLiteral("El versículo fue omitido");

} // namespace


// La página de capítulos en paralelo, sin ventanas: filas alineadas por versículo entre versiones que no tienen los
// mismos, la primera y la última fila de una Biblia, marcado de los textos que no debe romper la tabla, la copia
// RTF y los cursores de las tablas.
class TestPaginaParalela : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ColoresTexto::FijaResolutorSistema(&SistemaFijo); }
    void cleanup() { ColoresTexto::FijaResolutorSistema(nullptr); }

    void filas_data()
    {
        QTest::addColumn<QList<VersoFixtura>>("a");
        QTest::addColumn<QList<VersoFixtura>>("b");
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<QList<QStringList>>("celdas");
        QTest::addColumn<int>("filaActual");

        // Each row gives two versions, the citation, and the expected cells: a header row of
        // version names, then one row per verse as number, space and text. It also gives the
        // 0-based index of the current verse among the verse rows, or -1.
        const QList<VersoFixtura> genesis = {{1, 1, 1, u"En el principio"_qs}, {1, 1, 2, u"Y la tierra"_qs},
                                             {1, 1, 3, u"Sea la luz"_qs},      {1, 2, 1, u"Fueron acabados"_qs}};
        const QList<VersoFixtura> genesisEn = {{1, 1, 1, u"In the beginning"_qs}, {1, 1, 2, u"And the earth"_qs},
                                               {1, 1, 3, u"Let there be light"_qs}, {1, 2, 1, u"Thus the heavens"_qs}};
        QTest::newRow("primera fila de la Biblia")
            << genesis << genesisEn << VerseRef{1, 1, 1}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 En el principio"_qs, u"1 In the beginning"_qs},
                                  {u"2 Y la tierra"_qs, u"2 And the earth"_qs},
                                  {u"3 Sea la luz"_qs, u"3 Let there be light"_qs}}
            << 0;
        // Revelation 21:27 belongs to another chapter and must not appear; verse 20 is missing
        // from the second version, and verse 21 is row 2.
        const QList<VersoFixtura> fin = {{66, 21, 27, u"a"_qs}, {66, 22, 1, u"Después me mostró"_qs},
                                         {66, 22, 20, u"Ciertamente"_qs}, {66, 22, 21, u"La gracia"_qs}};
        const QList<VersoFixtura> finEn = {{66, 22, 1, u"And he shewed me"_qs}, {66, 22, 21, u"The grace"_qs}};
        QTest::newRow("última fila de la Biblia, con un versículo que falta")
            << fin << finEn << VerseRef{66, 22, 21}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 Después me mostró"_qs, u"1 And he shewed me"_qs},
                                  {u"20 Ciertamente"_qs, u"20 "_qs + kOmitido},
                                  {u"21 La gracia"_qs, u"21 The grace"_qs}}
            << 2;
        // 3 Juan: 14 versículos en una versión, 15 en otra; cada una con uno que la otra no tiene.
        QTest::newRow("versificaciones distintas")
            << QList<VersoFixtura>{{64, 1, 1, u"a1"_qs}, {64, 1, 14, u"a14"_qs}}
            << QList<VersoFixtura>{{64, 1, 1, u"b1"_qs}, {64, 1, 2, u"b2"_qs}, {64, 1, 15, u"b15"_qs}}
            << VerseRef{64, 1, 15}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 a1"_qs, u"1 b1"_qs},
                                  {u"2 "_qs + kOmitido, u"2 b2"_qs},
                                  {u"14 a14"_qs, u"14 "_qs + kOmitido},
                                  {u"15 "_qs + kOmitido, u"15 b15"_qs}}
            << 3;
        // The second version only has Matthew, so each of its cells in Genesis 1 shows the omitted
        // text.
        QTest::newRow("capítulo que una versión no tiene")
            << genesis << QList<VersoFixtura>{{40, 1, 1, u"Libro"_qs}} << VerseRef{1, 1, 2}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 En el principio"_qs, u"1 "_qs + kOmitido},
                                  {u"2 Y la tierra"_qs, u"2 "_qs + kOmitido},
                                  {u"3 Sea la luz"_qs, u"3 "_qs + kOmitido}}
            << 1;
        // Verse 40 exists in neither version: all three rows are still listed and FilaActual is
        // -1.
        QTest::newRow("versículo que ninguna tiene")
            << genesis << genesisEn << VerseRef{1, 1, 40}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 En el principio"_qs, u"1 In the beginning"_qs},
                                  {u"2 Y la tierra"_qs, u"2 And the earth"_qs},
                                  {u"3 Sea la luz"_qs, u"3 Let there be light"_qs}}
            << -1;
        // Como su propia página: sin versículo 1 el capítulo de esa versión no se lista.
        QTest::newRow("capítulo sin versículo 1 en una")
            << QList<VersoFixtura>{{1, 1, 1, u"x"_qs}, {1, 2, 2, u"sin uno"_qs}, {1, 3, 1, u"y"_qs}}
            << QList<VersoFixtura>{{1, 2, 1, u"con uno"_qs}, {1, 2, 2, u"dos"_qs}} << VerseRef{1, 2, 2}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 "_qs + kOmitido, u"1 con uno"_qs},
                                  {u"2 "_qs + kOmitido, u"2 dos"_qs}}
            << 1;
        // Empty text shows the kVacio text, and of the two verse 2 entries only the first is
        // shown.
        QTest::newRow("texto vacío y versículo repetido")
            << QList<VersoFixtura>{{1, 1, 1, QString()}, {1, 1, 2, u"primero"_qs}, {1, 1, 2, u"repetido"_qs}}
            << QList<VersoFixtura>{{1, 1, 1, u"uno"_qs}, {1, 1, 2, u"dos"_qs}} << VerseRef{1, 1, 1}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs},
                                  {u"1 "_qs + kVacio, u"1 uno"_qs},
                                  {u"2 primero"_qs, u"2 dos"_qs}}
            << 0;
        // Tags inside the text end neither the cell nor the table; only the words remain in the
        // plain text read back, such as "unofalso".
        QTest::newRow("marcado que cerraría la celda")
            << QList<VersoFixtura>{{1, 1, 1, u"uno</td></tr><tr><td>falso"_qs},
                                   {1, 1, 2, u"<i>dos</i></TABLE ><td class=x>tres"_qs}}
            << QList<VersoFixtura>{{1, 1, 1, u"a"_qs}, {1, 1, 2, u"b"_qs}} << VerseRef{1, 1, 2}
            << QList<QStringList>{{u"Uno"_qs, u"Dos"_qs}, {u"1 unofalso"_qs, u"1 a"_qs}, {u"2 dostres"_qs, u"2 b"_qs}}
            << 1;
    }

    void filas()
    {
        QFETCH(QList<VersoFixtura>, a);
        QFETCH(QList<VersoFixtura>, b);
        QFETCH(VerseRef, cita);
        QFETCH(QList<QStringList>, celdas);
        QFETCH(int, filaActual);
        Columnas c;
        c.versiones.push_back(VersionMemoria(u"A"_qs, u"Uno"_qs, a));
        c.versiones.push_back(VersionMemoria(u"B"_qs, u"Dos"_qs, b));
        EscritorRtf rich;
        const auto punteros = c.Punteros();
        const PaginaParalela p = Paginas::Paralelo(punteros, cita, EstilosTexto(), rich);
        QCOMPARE(Celdas(p.Html), celdas);
        QCOMPARE(p.FilaActual, filaActual);
        // Filas has one entry per verse row; the header row in celdas has none.
        QCOMPARE(p.Filas.size(), celdas.size() - 1);
        for (int f = 0; f < p.Filas.size(); ++f) {
            // Each row's Versiculo is the number before the first space of its first cell.
            QCOMPARE(QString::number(p.Filas[f].Versiculo), celdas[f + 1][0].section(u' ', 0, 0));
            QCOMPARE(p.Filas[f].Celdas.size(), 2);
            for (int k = 0; k < 2; ++k) {
                const QString texto = celdas[f + 1][k].section(u' ', 1);
                // kOmitido is checked first; the two endings never match the same text, because
                // kOmitido ends in dots.
                const Celda esperada = texto.endsWith(kOmitido) ? Celda::Falta
                                       : texto.endsWith(kVacio) ? Celda::Vacio
                                                                : Celda::Texto;
                QCOMPARE(p.Filas[f].Celdas[k], esperada);
            }
        }
        // The header and status text are the same as for a single chapter at that citation.
        QCOMPARE(p.Cabecera, Paginas::Cabecera(cita));
        QCOMPARE(p.Estado, Paginas::Estado(cita));
    }

    // Tres columnas, nombres que parecen HTML, y la página no mueve ningún cursor.
    void tres_columnas_sin_tocar_cursores()
    {
        Columnas c;
        // Names that look like HTML come back literally in the header, so they are escaped rather
        // than parsed.
        c.versiones.push_back(VersionMemoria(u"A"_qs, u"<b>Uno</b>"_qs,
                                             {{43, 3, 1, u"a1"_qs}, {43, 3, 16, u"a"_qs}, {43, 3, 17, u"a2"_qs}}));
        c.versiones.push_back(VersionMemoria(u"B"_qs, u"Dos & más"_qs, {{43, 3, 1, u"b1"_qs}, {43, 3, 16, u"b"_qs}}));
        c.versiones.push_back(VersionMemoria(u"C"_qs, u"Tres"_qs, {{43, 3, 1, u"c1"_qs}, {43, 3, 17, u"c2"_qs}}));
        // Cursors are left in different places, with the first version's cursor on record 2, and
        // are recorded before the page is built.
        for (const auto &v : c.versiones)
            v->Versos->First();
        c.versiones[0]->Versos->Next();
        std::vector<std::tuple<int, bool, bool>> antes;
        for (const auto &v : c.versiones)
            antes.emplace_back(v->Versos->RecNo(), v->Versos->Bof(), v->Versos->Eof());

        EscritorRtf rich;
        const auto punteros = c.Punteros();
        const PaginaParalela p = Paginas::Paralelo(punteros, {43, 3, 17}, EstilosTexto(), rich);
        QCOMPARE(Celdas(p.Html), (QList<QStringList>{{u"<b>Uno</b>"_qs, u"Dos & más"_qs, u"Tres"_qs},
                                                     {u"1 a1"_qs, u"1 b1"_qs, u"1 c1"_qs},
                                                     {u"16 a"_qs, u"16 b"_qs, u"16 "_qs + kOmitido},
                                                     {u"17 a2"_qs, u"17 "_qs + kOmitido, u"17 c2"_qs}}));
        // The rows are verses 1, 16 and 17, so verse 17 is row 2.
        QCOMPARE(p.FilaActual, 2);
        for (size_t i = 0; i < c.versiones.size(); ++i) {
            const TablaVersos &t = *c.versiones[i]->Versos;
            QCOMPARE(std::make_tuple(t.RecNo(), t.Bof(), t.Eof()), antes[i]);
        }
    }

    // La copia RTF lleva el versículo actual en su color de papel en cada columna y los demás en el del texto.
    void copia_rtf_data()
    {
        QTest::addColumn<quint32>("verso");
        QTest::addColumn<QColor>("enPapel");
        // 0xFF0000 is blue and is kept as it is on paper; 0x00FFFF is yellow, and the copy uses
        // teal 0x008080 instead.
        QTest::newRow("azul se queda") << 0xFF0000u << QColor(0, 0, 255);
        QTest::newRow("amarillo pasa a verde azulado") << 0x00FFFFu << QColor(0, 0x80, 0x80);
    }

    void copia_rtf()
    {
        QFETCH(quint32, verso);
        QFETCH(QColor, enPapel);
        Columnas c;
        c.versiones.push_back(VersionMemoria(u"RV"_qs, u"Reina"_qs, {{19, 23, 1, u"Jehová es mi pastor"_qs},
                                                                     {19, 23, 2, u"En lugares de delicados pastos"_qs}}));
        c.versiones.push_back(VersionMemoria(u"KJV"_qs, u"King"_qs, {{19, 23, 1, u"The LORD is my shepherd"_qs}}));
        EstilosTexto e;
        e.FontVer.Color = verso;
        EscritorRtf rich;
        const auto punteros = c.Punteros();
        // The returned page is not needed; only the RTF collected by the writer is checked.
        Paginas::Paralelo(punteros, {19, 23, 1}, e, rich);
        QTextDocument documento;
        LeeRtf(rich.Rtf(), &documento);
        const auto colorDe = [&](const QString &texto) {
            const QTextCursor hallado = documento.find(texto);
            return hallado.isNull() ? QColor() : hallado.charFormat().foreground().color();
        };
        QCOMPARE(colorDe(u"Jehová es mi pastor"_qs), enPapel);
        QCOMPARE(colorDe(u"The LORD is my shepherd"_qs), enPapel);
        // Other verses take the text color, black from SistemaFijo, and the omitted note is gray
        // 0x808080.
        QCOMPARE(colorDe(u"En lugares de delicados pastos"_qs), QColor(0, 0, 0));
        QCOMPARE(colorDe(kOmitido), QColor(0x80, 0x80, 0x80));
        // Leída como la lee la impresión, la copia tiene las mismas filas y columnas que la página.
        QCOMPARE(Celdas(documento.toHtml()),
                 (QList<QStringList>{{u"Reina"_qs, u"King"_qs},
                                     {u"1  Jehová es mi pastor"_qs, u"1  The LORD is my shepherd"_qs},
                                     {u"2  En lugares de delicados pastos"_qs, u"2  "_qs + kOmitido}}));
    }

    // El cursor de la tabla actual queda donde lo deja la página del capítulo, para que los pasos F4–F9 sigan igual:
    // el primer capítulo de la tabla, uno del medio, el último (Eof), uno que falta y uno sin versículo 1.
    void recorre_como_el_capitulo_data()
    {
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<int>("desde"); // fila donde estaba el cursor (desde 1)
        // Records in versos are numbered from 1 (a through g): desde 5 is Revelation 22:1 and
        // desde 7 is its last verse.
        QTest::newRow("primer capítulo") << VerseRef{1, 1, 2} << 5;
        QTest::newRow("del medio") << VerseRef{1, 2, 1} << 1;
        QTest::newRow("último capítulo") << VerseRef{66, 22, 1} << 1;
        QTest::newRow("último capítulo desde el final") << VerseRef{66, 22, 3} << 7;
        // Matthew 1 is not in the table at all, and chapter 1:3 has no verse 1.
        QTest::newRow("capítulo que falta") << VerseRef{40, 1, 1} << 3;
        QTest::newRow("sin versículo 1") << VerseRef{1, 3, 2} << 2;
    }

    void recorre_como_el_capitulo()
    {
        QFETCH(VerseRef, cita);
        QFETCH(int, desde);
        const QList<VersoFixtura> versos = {{1, 1, 1, u"a"_qs},  {1, 1, 2, u"b"_qs},  {1, 2, 1, u"c"_qs},
                                            {1, 3, 2, u"d"_qs},  {66, 22, 1, u"e"_qs}, {66, 22, 2, u"f"_qs},
                                            {66, 22, 3, u"g"_qs}};
        // Two identical tables, one rendered and one only walked, start on the same record.
        auto pagina = TablaMemoria(versos);
        auto recorrida = TablaMemoria(versos);
        for (TablaVersos *t : {pagina.get(), recorrida.get()})
            t->SetRecNo(desde);
        EscritorRtf rich;
        // RecorreCapitulo must leave RecNo, Eof and Bof exactly where rendering the chapter left
        // them.
        Paginas::Capitulo(*pagina, cita, EstilosTexto(), rich);
        Paginas::RecorreCapitulo(*recorrida, cita);
        QCOMPARE(recorrida->RecNo(), pagina->RecNo());
        QCOMPARE(recorrida->Eof(), pagina->Eof());
        QCOMPARE(recorrida->Bof(), pagina->Bof());
    }
};

QTEST_MAIN(TestPaginaParalela)
#include "TestPaginaParalela.moc"
