/*
 * Checks the HTML page, header, status text and RTF copy that Paginas::Capitulo and
 * Paginas::Compara build from in-memory verse tables, and how Paginas::CompruebaOmitido corrects a
 * citation. Each test fills a TablaMemoria or VersionMemoria and calls Paginas with an
 * EstilosTexto and an EscritorRtf. It then compares the HTML as text and splits the RTF into runs
 * with Tramos to check size, colour, weight and text. init installs a fixed system-colour resolver
 * before every test and cleanup removes it, so results do not depend on the desktop; the tests
 * also check where each table cursor is left afterwards.
 */
#include "Biblias.h"
#include "CodePage1252.h"
#include "EscritorRtf.h"
#include "Paginas.h"
#include "TablaMemoria.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

// System-colour resolver for the tests: window text resolves to black and every other index to a
// pale yellow, whatever the desktop uses.
QRgb SistemaFijo(int indice)
{
    return indice == ColoresSistema::COLOR_WINDOWTEXT ? qRgb(0, 0, 0) : qRgb(0xFF, 0xFF, 0xE1);
}

// Un tramo de la copia RTF: tamaño en puntos, color, negrita y texto.
struct Tramo
{
    // Size in points, already halved from the RTF \fs value.
    int puntos;
    QColor color;
    bool negrita;
    QString texto;
};

QList<Tramo> Tramos(const QByteArray &rtf)
{
    // Slot 0 stands for the empty first entry of the colour table, so \cf0 yields an invalid
    // QColor.
    QList<QColor> colores{QColor()};
    const QString texto = QString::fromLatin1(rtf);
    const int inicioTabla = texto.indexOf(QStringLiteral("{\\colortbl ;"));
    const int finTabla = texto.indexOf(u'}', inicioTabla);
    static const QRegularExpression reColor(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);"));
    for (const auto &m : reColor.globalMatch(texto.mid(inicioTabla, finTabla - inicioTabla)))
        colores.append(QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));

    QList<Tramo> tramos;
    static const QRegularExpression reTramo(
        QStringLiteral("\\\\plain\\\\f\\d+\\\\fs(\\d+)\\\\cf(\\d+)((?:\\\\b|\\\\i|\\\\ul)*) ((?:[^\\\\]|\\\\'[0-9a-f]{2})*)"));
    static const QRegularExpression reHex(QStringLiteral("\\\\'([0-9a-f]{2})"));
    // Runs are searched only after the colour table, so its entries are not taken as text.
    for (const auto &m : reTramo.globalMatch(texto.mid(finTabla))) {
        QString t = m.captured(4);
        // Replaces one escape per pass, searching again from the start of the text each time.
        for (auto h = reHex.match(t); h.hasMatch(); h = reHex.match(t))
            t.replace(h.capturedStart(), h.capturedLength(), Cp1252::ACaracter(uchar(h.captured(1).toInt(nullptr, 16))));
        // \fs counts half points, so \fs24 gives 12; a \cf index past the table gives an invalid
        // QColor through value(), and bold is read from a "\b" among the flags.
        tramos.append({m.captured(1).toInt() / 2, colores.value(m.captured(2).toInt()),
                       m.captured(3).contains(QStringLiteral("\\b")), t});
    }
    return tramos;
}

// Chapter 1 has verses 1 to 3 and chapter 2 begins at the fourth row, so listing chapter 1 stops
// there.
QList<VersoFixtura> Genesis1()
{
    return {{1, 1, 1, QStringLiteral("En el principio")},
            {1, 1, 2, QStringLiteral("Y la tierra")},
            {1, 1, 3, QStringLiteral("Sea la luz")},
            {1, 2, 1, QStringLiteral("Fueron acabados")}};
}

// Opening tag of the page with the default text font: Verdana, HTML size 3.
const QString kInicio = QStringLiteral("<font face=\"Verdana\" size=\"3\">");
// Markup before each verse number with default styles: Verdana size 2 in red, bold, superscript.
const QString kNumero = QStringLiteral("<font face=\"Verdana\" size=\"2\" color=\"#FF0000\"><B><sup>");

} // namespace

class TestPaginas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with SistemaFijo as resolver; cleanup clears it with nullptr afterwards.
    void init() { ColoresTexto::FijaResolutorSistema(&SistemaFijo); }
    void cleanup() { ColoresTexto::FijaResolutorSistema(nullptr); }

    void capitulo_genesis_1()
    {
        auto tabla = TablaMemoria(Genesis1());
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, {1, 1, 1}, EstilosTexto(), rich);

        // The cited verse 1 is the one shown in blue; the others are black.
        QVERIFY(p.Html.startsWith(kInicio + kNumero + QStringLiteral("1</sup></B></font> <font color=\"#0000FF\">")));
        QCOMPARE(p.Html,
                 kInicio
                 + kNumero + QStringLiteral("1</sup></B></font> <font color=\"#0000FF\">En el principio</font><BR>")
                 + kNumero + QStringLiteral("2</sup></B></font> <font color=\"#000000\">Y la tierra</font><BR>")
                 + kNumero + QStringLiteral("3</sup></B></font> <font color=\"#000000\">Sea la luz</font><BR>")
                 + QStringLiteral("</font>"));
        // The header puts two spaces between book and chapter; the status shows "book
        // chapter.verse" of the citation.
        QCOMPARE(p.Cabecera, QStringLiteral("Génesis  1"));
        QCOMPARE(p.Estado, QStringLiteral("Génesis 1.1"));
        // El cursor queda en la primera fila tras el capítulo.
        QCOMPARE(tabla->Referencia(), (VerseRef{1, 2, 1}));
        QVERIFY(!tabla->Eof());
    }

    void verso_actual_en_medio()
    {
        auto tabla = TablaMemoria(Genesis1());
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, {1, 1, 3}, EstilosTexto(), rich);
        // Only the cited verse 3 is blue; verse 1 is now black.
        QVERIFY(p.Html.contains(kNumero + QStringLiteral("1</sup></B></font> <font color=\"#000000\">En el principio")));
        QVERIFY(p.Html.contains(kNumero + QStringLiteral("3</sup></B></font> <font color=\"#0000FF\">Sea la luz")));
        QCOMPARE(p.Estado, QStringLiteral("Génesis 1.3"));
    }

    // Texto vacío: nota gris en la página, nada en la copia; el marcado del texto pasa sin escapar.
    void textos_vacios_y_marcado()
    {
        // Book 19 is shown as Salmos; verse 1 has a null text.
        auto tabla = TablaMemoria({{19, 1, 1, QString()}, {19, 1, 2, QStringLiteral("Dichoso <I>el</I> varón & más")}});
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, {19, 1, 2}, EstilosTexto(), rich);
        // The empty verse keeps its black text font and nests the light grey note inside it.
        QVERIFY(p.Html.contains(QStringLiteral(
            "<sup>1</sup></B></font> <font color=\"#000000\"><font color=\"#c8c8c8\"> El versículo fue omitido</font></font><BR>")));
        // The verse text enters the page as is: its <I> tags and the bare "&" are not escaped.
        QVERIFY(p.Html.contains(QStringLiteral("<font color=\"#0000FF\">Dichoso <I>el</I> varón & más</font><BR>")));
        QCOMPARE(p.Cabecera, QStringLiteral("Salmos  1"));

        const QList<Tramo> tramos = Tramos(rich.Rtf());
        QCOMPARE(tramos.size(), 5); // 1, texto vacío, 2, texto, párrafo final
        // Number runs end with two spaces; the empty verse gives a run with no text at all.
        QCOMPARE(tramos[0].texto, QStringLiteral("1  "));
        QCOMPARE(tramos[1].texto, QString());
        QCOMPARE(tramos[2].texto, QStringLiteral("2  "));
    }

    void cara_con_comillas_y_tamanos()
    {
        auto tabla = TablaMemoria(Genesis1());
        EstilosTexto e;
        // A font name containing double quotes, a page size of 5 and a number size of 1.
        e.FontText.Name = QStringLiteral("Mi \"Letra\"");
        e.FontText.Size = 5;
        e.FontNum.Size = 1;
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, {1, 1, 1}, e, rich);
        // Quotes inside the face attribute are doubled; the number keeps the default Verdana face
        // but takes size 1.
        QVERIFY(p.Html.startsWith(QStringLiteral("<font face=\"Mi \"\"Letra\"\"\" size=\"5\"><font face=\"Verdana\" size=\"1\"")));
    }

    void ultimo_capitulo_deja_eof()
    {
        // The table holds the last two chapters of book 66, so chapter 22 is its end.
        auto tabla = TablaMemoria({{66, 21, 1, QStringLiteral("a")}, {66, 22, 1, QStringLiteral("b")},
                                   {66, 22, 2, QStringLiteral("c")}});
        EscritorRtf rich;
        Paginas::Capitulo(*tabla, {66, 22, 1}, EstilosTexto(), rich);
        // Listing the final chapter runs the cursor past the last row: Eof is set while Referencia
        // still reports (66,22,2).
        QVERIFY(tabla->Eof());
        QCOMPARE(tabla->Referencia(), (VerseRef{66, 22, 2}));
        // Listing chapter 21 stops on the first row of chapter 22 and clears Eof.
        Paginas::Capitulo(*tabla, {66, 21, 1}, EstilosTexto(), rich);
        QVERIFY(!tabla->Eof());
        QCOMPARE(tabla->Referencia(), (VerseRef{66, 22, 1}));
    }

    // Columns: the citation, the cursorListo flag, whether a warning is expected, and the verse
    // the citation must hold afterwards. Verse 40 is beyond the last verse (3) of Genesis 1 and
    // book 2 is absent from the table; both reset the verse to 1 and warn unless cursorListo is
    // true.
    void omitido_data()
    {
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<bool>("cursorListo");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<int>("versoFinal");
        QTest::newRow("presente") << VerseRef{1, 1, 3} << false << false << 3;
        QTest::newRow("más allá del último") << VerseRef{1, 1, 40} << false << true << 1;
        QTest::newRow("con el cursor listo no avisa") << VerseRef{1, 1, 40} << true << false << 40;
        QTest::newRow("libro que falta") << VerseRef{2, 1, 5} << false << true << 1;
    }
    // cita is read back after the call, so CompruebaOmitido is expected to rewrite its verse in
    // place.
    void omitido()
    {
        QFETCH(VerseRef, cita);
        QFETCH(bool, cursorListo);
        QFETCH(bool, aviso);
        QFETCH(int, versoFinal);
        auto tabla = TablaMemoria(Genesis1());
        QCOMPARE(Paginas::CompruebaOmitido(*tabla, cita, cursorListo), aviso);
        QCOMPARE(cita.verse, versoFinal);
    }

    // Capítulo 1, versículo 40: un aviso y la página entera con el versículo 1 como actual.
    void omitido_muestra_el_capitulo_desde_el_1()
    {
        auto tabla = TablaMemoria(Genesis1());
        VerseRef cita{1, 1, 40};
        // After the warning, cita points at verse 1, which the page then marks as current.
        QVERIFY(Paginas::CompruebaOmitido(*tabla, cita, false));
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, cita, EstilosTexto(), rich);
        QVERIFY(p.Html.contains(QStringLiteral("1</sup></B></font> <font color=\"#0000FF\">En el principio")));
        // Three <BR> tags: the three verses of chapter 1 and no more.
        QCOMPARE(p.Html.count(QStringLiteral("<BR>")), 3);
        QCOMPARE(p.Estado, QStringLiteral("Génesis 1.1"));
    }

    // Sin versículo 1 el capítulo no se lista: solo cabecera y estado.
    void capitulo_sin_verso_1()
    {
        // Chapter 2 starts at verse 2, so it has no verse 1.
        auto tabla = TablaMemoria({{1, 1, 1, QStringLiteral("a")}, {1, 2, 2, QStringLiteral("b")}, {1, 3, 1, QStringLiteral("c")}});
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Capitulo(*tabla, {1, 2, 2}, EstilosTexto(), rich);
        // Only the page's outer font tags remain.
        QCOMPARE(p.Html, kInicio + QStringLiteral("</font>"));
        QCOMPARE(p.Estado, QStringLiteral("Génesis 2.2"));
    }

    // Colours are given as quint32 with red in the low byte: 0x0000FF appears in the page as
    // FF0000. Each row sets the number, text and current-verse colours and gives the colours
    // expected in the RTF runs and the number colour expected in the HTML. Light colours are
    // replaced by darker ones in the copy, the replacement depending on the role, while a 127 grey
    // still counts as dark and stays.
    void rtf_colores_claros_data()
    {
        QTest::addColumn<quint32>("num");
        QTest::addColumn<quint32>("texto");
        QTest::addColumn<quint32>("verso");
        QTest::addColumn<QColor>("rtfNum");
        QTest::addColumn<QColor>("rtfTexto");
        QTest::addColumn<QColor>("rtfVerso");
        QTest::addColumn<QString>("htmlNum");
        const QColor granate(0x80, 0, 0), verdeAzulado(0, 0x80, 0x80), negro(0, 0, 0);
        QTest::newRow("oscuros se quedan") << 0x0000FFu << 0xFF000008u << 0xFF0000u << QColor(255, 0, 0) << negro
                                           << QColor(0, 0, 255) << QStringLiteral("FF0000");
        QTest::newRow("claros se oscurecen") << 0x00FFFFu << 0xFFFFFFu << 0x00FFFFu << granate << negro
                                             << verdeAzulado << QStringLiteral("FFFF00");
        QTest::newRow("texto de sistema claro") << 0x0000FFu << 0xFF000018u << 0xFF0000u << QColor(255, 0, 0)
                                                << negro << QColor(0, 0, 255) << QStringLiteral("FF0000");
        QTest::newRow("gris 127 oscuro") << 0x7F7F7Fu << 0x7F7F7Fu << 0x7F7F7Fu << QColor(127, 127, 127)
                                         << QColor(127, 127, 127) << QColor(127, 127, 127) << QStringLiteral("7F7F7F");
    }
    void rtf_colores_claros()
    {
        QFETCH(quint32, num);
        QFETCH(quint32, texto);
        QFETCH(quint32, verso);
        QFETCH(QColor, rtfNum);
        QFETCH(QColor, rtfTexto);
        QFETCH(QColor, rtfVerso);
        QFETCH(QString, htmlNum);
        EstilosTexto e;
        e.FontNum.Color = num;
        e.FontText.Color = texto;
        e.FontVer.Color = verso;
        auto tabla = TablaMemoria(Genesis1());
        EscritorRtf rich;
        // The cited verse is 2, so its text takes the current-verse colour and verses 1 and 3 take
        // the text colour.
        const PaginaTexto p = Paginas::Capitulo(*tabla, {1, 1, 2}, e, rich);
        // La página conserva el color elegido.
        QVERIFY(p.Html.contains(QStringLiteral("size=\"2\" color=\"#") + htmlNum + u'"'));

        const QList<Tramo> t = Tramos(rich.Rtf());
        // Three verses as number and text runs (indices 0 to 5), plus a final paragraph run.
        QCOMPARE(t.size(), 7);
        for (int i : {0, 2, 4}) {
            // i / 2 + 1 turns run indices 0, 2 and 4 into verse numbers 1, 2 and 3.
            QCOMPARE(t[i].texto, QString::number(i / 2 + 1) + QStringLiteral("  "));
            // Default sizes: numbers 10 points, text 12 points.
            QCOMPARE(t[i].puntos, 10);
            QVERIFY(t[i].negrita);
            QCOMPARE(t[i].color, rtfNum);
        }
        QCOMPARE(t[1].texto, QStringLiteral("En el principio"));
        QCOMPARE(t[1].puntos, 12);
        QCOMPARE(t[1].color, rtfTexto);
        QCOMPARE(t[3].texto, QStringLiteral("Y la tierra"));
        QCOMPARE(t[3].color, rtfVerso);
        QCOMPARE(t[5].color, rtfTexto);
    }

    void compara_presente_y_omitido()
    {
        // Three versions: one with John 3.16, one without book 43 at all, and one where the verse
        // exists but its text is empty.
        std::vector<std::unique_ptr<TBiblia3>> biblias;
        biblias.push_back(VersionMemoria(QStringLiteral("RV"), QStringLiteral("Reina Valera"),
                                         {{43, 3, 15, QStringLiteral("x")}, {43, 3, 16, QStringLiteral("De tal manera amó")},
                                          {43, 3, 17, QStringLiteral("y")}}));
        biblias.push_back(VersionMemoria(QStringLiteral("NT"), QStringLiteral("Sin Juan"), {{40, 1, 1, QStringLiteral("z")}}));
        biblias.push_back(VersionMemoria(QStringLiteral("VA"), QStringLiteral("Vacía"), {{43, 3, 16, QString()}}));
        EscritorRtf rich;
        const VerseRef cita{43, 3, 16};
        const PaginaTexto p = Paginas::Compara(biblias, cita, EstilosTexto(), rich);

        // Each version block repeats verse number 16 with the same number markup.
        const QString num16 = kNumero + QStringLiteral("16</sup></B></font> ");
        // Each block opens with the version name in blue Verdana; a missing verse becomes a grey
        // italic notice, an empty one the same light grey note chapters use, and each block ends
        // with two <BR>.
        QCOMPARE(p.Html,
                 kInicio
                 + QStringLiteral("<font face=\"Verdana\" color=\"#0000FF\">Reina Valera</font><BR>")
                 + num16 + QStringLiteral("<font color=\"#000000\">De tal manera amó</font><BR><BR>")
                 + QStringLiteral("<font face=\"Verdana\" color=\"#0000FF\">Sin Juan</font><BR>")
                 + num16 + QStringLiteral("<font color=\"#808080\"><I>El versículo fue omitido...</I></font><BR><BR>")
                 + QStringLiteral("<font face=\"Verdana\" color=\"#0000FF\">Vacía</font><BR>")
                 + num16 + QStringLiteral("<font color=\"#000000\"><font color=\"#c8c8c8\"> El versículo fue omitido</font></font><BR><BR>")
                 + QStringLiteral("</font>"));
        // Header and status come from the citation, not from any one version.
        QCOMPARE(p.Cabecera, QStringLiteral("Juan  3"));
        QCOMPARE(p.Estado, QStringLiteral("Juan 3.16"));
        // Cada cursor queda en la cita o en la última fila, siempre sin Eof.
        QCOMPARE(biblias[0]->Versos->Referencia(), cita);
        // The version without the book leaves its cursor on its only row.
        QCOMPARE(biblias[1]->Versos->Referencia(), (VerseRef{40, 1, 1}));
        for (const auto &b : biblias)
            QVERIFY(!b->Versos->Eof());

        const QList<Tramo> t = Tramos(rich.Rtf());
        // Por versión: nombre, fin de párrafo, número y texto, fin de párrafo, párrafo vacío.
        QCOMPARE(t.size(), 3 * 5);
        QCOMPARE(t[0].texto, QStringLiteral("Reina Valera"));
        QCOMPARE(t[0].color, QColor(0, 0, 255));
        QCOMPARE(t[0].puntos, 12);
        // For the first version, run 1 is the paragraph end and run 2 the number.
        QCOMPARE(t[2].texto, QStringLiteral("16  "));
        QCOMPARE(t[2].puntos, 10);
        QCOMPARE(t[2].color, QColor(255, 0, 0));
        QCOMPARE(t[3].texto, QStringLiteral("De tal manera amó"));
        QCOMPARE(t[3].color, QColor(0, 0, 0));
        QCOMPARE(t[5].texto, QStringLiteral("Sin Juan"));
        QCOMPARE(t[7].texto, QStringLiteral("16  "));
        QCOMPARE(t[8].texto, QStringLiteral("El versículo fue omitido..."));
        QCOMPARE(t[8].color, QColor(0x80, 0x80, 0x80));
        // Runs 10 to 14 belong to the third version; its text run 13 is empty.
        QCOMPARE(t[13].texto, QString());
    }

    // La cabecera de cada versión no lleva tamaño: toma el de la página.
    void compara_cabecera_sin_tamano()
    {
        std::vector<std::unique_ptr<TBiblia3>> biblias;
        biblias.push_back(VersionMemoria(QStringLiteral("A"), QStringLiteral("Una"), {{1, 1, 1, QStringLiteral("t")}}));
        EstilosTexto e;
        e.FontNum.Name = QStringLiteral("Tahoma");
        e.FontNum.Size = 6;
        e.FontVer.Color = 0x00FFFF;
        EscritorRtf rich;
        const PaginaTexto p = Paginas::Compara(biblias, {1, 1, 1}, e, rich);
        // The version header takes FontNum's face and FontVer's colour, here 0x00FFFF shown as
        // FFFF00.
        QVERIFY(p.Html.contains(QStringLiteral("<font face=\"Tahoma\" color=\"#FFFF00\">Una</font><BR>")));
        // En la copia, el nombre claro pasa a granate.
        QCOMPARE(Tramos(rich.Rtf()).value(0).color, QColor(0x80, 0, 0));
    }
};

QTEST_MAIN(TestPaginas)
#include "TestPaginas.moc"
