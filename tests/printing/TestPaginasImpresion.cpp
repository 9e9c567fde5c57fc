/*
 * Builds PaginasImpresion from a page layout, an RTF header and a QTextDocument body, prints it to
 * a PDF through Pdf, and reads the PDF back with LecturaPdf. The checks cover page count, paper
 * size, the text of each page and word positions converted to millimetres. Llena fills the body
 * with numbered paragraphs vN, so text lost or repeated across a page break shows up as a missing
 * or doubled marker. Further slots cover an empty body, a line taller than the page, layouts
 * refused by ErrorDiseno and the RTF built by CabeceraImpresion.
 */
#include "ColoresTexto.h"
#include "EstilosTexto.h"
#include "LectorRtf.h"
#include "LecturaPdf.h"
#include "PaginasImpresion.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// PDF positions are in points, 72 per inch, and an inch is 25.4 mm, so one millimetre is about
// 2.835 points. For example, 85.04 points divided by this is 30 mm.
constexpr double PuntosPorMm = 72.0 / 25.4;

// Minimal RTF header in bold; its words "Salmos 119" are what the tests look for on each page.
QByteArray Cabecera()
{
    return QByteArrayLiteral("{\\rtf1\\ansi {\\b Salmos 119 - Prueba}\\par}");
}

// `n` párrafos numerados "vN" con texto suficiente para ocupar dos líneas.
void Llena(QTextDocument &doc, int n)
{
    // Sets the face and size used for layout instead of the application default.
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 12));
    QTextCursor c(&doc);
    for (int i = 1; i <= n; ++i) {
        // The first paragraph fills the document's existing empty block, so there is no empty
        // block at either end.
        if (i > 1)
            c.insertBlock();
        c.insertText(QStringLiteral("v%1 Bienaventurados los perfectos de camino, los que andan en la ley de Jehová. "
                                    "Bienaventurados los que guardan sus testimonios.")
                         .arg(i));
    }
}

QPageLayout Diseno(QPageSize::PageSizeId papel, QPageLayout::Orientation orientacion, double margen,
                   QPageLayout::Unit unidad)
{
    // The last argument sets zero minimum margins, so any requested margin, 0 included, is taken
    // as given.
    return QPageLayout(QPageSize(papel), orientacion, QMarginsF(margen, margen, margen, margen), unidad, QMarginsF());
}

} // namespace

// Las páginas impresas: cuántas, qué lleva cada una y dónde, leído del PDF como lo leería quien lo abre.
class TestPaginasImpresion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    // QVERIFY returns from the function it sits in, so it is wrapped in a lambda to let Pdf still
    // return the path after a failed Imprime.
    QString Pdf(const PaginasImpresion &paginas, const QString &nombre)
    {
        const QString ruta = m_tmp.filePath(nombre);
        QPdfWriter pdf(ruta);
        [&] { QVERIFY(paginas.Imprime(pdf, pdf.resolution())); }();
        return ruta;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // Un capítulo largo sigue en más páginas, cada una con su número a 30 mm del borde derecho y 18 mm del de
    // abajo; la cabecera solo en la primera, en el margen de arriba, y el cuerpo 10 mm más abajo. En
    // milímetros también cuando el diseño se mide en pulgadas.
    void paginas_y_posiciones_data()
    {
        QTest::addColumn<QPageLayout>("diseno");
        QTest::addColumn<double>("margenMm");
        QTest::newRow("carta, 25 mm") << Diseno(QPageSize::Letter, QPageLayout::Portrait, 25, QPageLayout::Millimeter)
                                      << 25.0;
        QTest::newRow("A4 apaisada, 15 mm")
            << Diseno(QPageSize::A4, QPageLayout::Landscape, 15, QPageLayout::Millimeter) << 15.0;
        // One inch is 25.4 mm, the distance the checks below expect in millimetres.
        QTest::newRow("carta, una pulgada")
            << Diseno(QPageSize::Letter, QPageLayout::Portrait, 1, QPageLayout::Inch) << 25.4;
    }
    void paginas_y_posiciones()
    {
        QFETCH(QPageLayout, diseno);
        QFETCH(double, margenMm);
        QTextDocument cuerpo;
        Llena(cuerpo, 176);
        const PaginasImpresion paginas(diseno, Cabecera(), cuerpo);
        QVERIFY(paginas.NumPaginas() > 2);
        const QString pdf = Pdf(paginas, QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(LecturaPdf::Paginas(pdf), paginas.NumPaginas());
        const QSizeF papel = LecturaPdf::Papel(pdf);
        // Compared in rounded points: the PDF's paper width must equal the layout's full page
        // width.
        QCOMPARE(qRound(papel.width()), qRound(diseno.fullRect(QPageLayout::Point).width()));

        const QStringList textos = LecturaPdf::Textos(pdf);
        QCOMPARE(textos.size(), paginas.NumPaginas());
        QVERIFY(textos[0].contains(QStringLiteral("Salmos 119 - Prueba")));
        // The header appears on page 1 only; a failure names the offending page as i + 1.
        for (int i = 1; i < textos.size(); ++i)
            QVERIFY2(!textos[i].contains(QStringLiteral("Salmos 119")), qPrintable(QString::number(i + 1)));
        // Nada se pierde ni se repite entre páginas: cada versículo una sola vez, en orden.
        const QString todo = textos.join(u'\n');
        int desde = 0;
        for (int v = 1; v <= 176; ++v) {
            // The trailing space keeps v1 from matching v10 or v100. Each marker must occur
            // exactly once and lie after the previous one in the joined text.
            const QString marca = QStringLiteral("v%1 ").arg(v);
            const int en = todo.indexOf(marca, desde);
            QVERIFY2(en >= 0, qPrintable(marca));
            QVERIFY2(todo.count(marca) == 1, qPrintable(marca));
            desde = en;
        }

        const QList<LecturaPdf::Palabra> palabras = LecturaPdf::Palabras(pdf);
        int numeros = 0;
        for (const LecturaPdf::Palabra &p : palabras) {
            if (p.texto == u"Página") {
                ++numeros;
                // Letter is 612 points wide, about 215.9 mm, so a page number's left edge must
                // round to 186 mm. Its top must be within 1.5 mm of 18 mm above the bottom edge.
                QCOMPARE(qRound(p.caja.left() / PuntosPorMm), qRound(papel.width() / PuntosPorMm - 30));
                QVERIFY(qAbs(p.caja.top() / PuntosPorMm - (papel.height() / PuntosPorMm - 18)) < 1.5);
            } else if (p.texto == u"Salmos") {
                // The header sits on page 1 at the left and top margins.
                QCOMPARE(p.pagina, 1);
                QVERIFY(qAbs(p.caja.left() / PuntosPorMm - margenMm) < 1);
                QVERIFY(qAbs(p.caja.top() / PuntosPorMm - margenMm) < 1.5);
            } else if (p.texto == u"v1") {
                // The first paragraph begins 10 mm below the top margin.
                QVERIFY(qAbs(p.caja.top() / PuntosPorMm - (margenMm + 10)) < 1.5);
            } else if (p.texto.startsWith(u'v') && p.caja.top() > 0) {
                // El cuerpo nunca invade el margen de abajo.
                QVERIFY2(p.caja.bottom() / PuntosPorMm <= papel.height() / PuntosPorMm - margenMm + 0.5,
                         qPrintable(p.texto));
            }
        }
        // Exactly one "Página" per page, and the last page carries the total.
        QCOMPARE(numeros, paginas.NumPaginas());
        QVERIFY(textos.last().contains(QStringLiteral("Página %1").arg(paginas.NumPaginas())));
    }

    // Una cabecera que no cabe en una línea (nombre de versión largo, márgenes anchos) baja el cuerpo de la primera
    // página: ninguna palabra del cuerpo queda debajo de una de la cabecera, nada se pierde, y la segunda página
    // empieza donde siempre.
    void cabecera_larga_no_tapa_el_cuerpo_data()
    {
        QTest::addColumn<QString>("version");
        // Side margins in millimetres; 70 mm narrows the text width so a long version name wraps.
        QTest::addColumn<double>("lados");
        QTest::newRow("una línea") << u"Reina-Valera 1909"_qs << 25.0;
        QTest::newRow("nombre largo") << u"World English Bible with Deuterocanon"_qs << 25.0;
        QTest::newRow("nombre largo y márgenes anchos") << u"World English Bible with Deuterocanon"_qs << 70.0;
        QTest::newRow("tres líneas")
            << u"World English Bible with Deuterocanon, British Edition, with the Apocrypha and Notes"_qs << 70.0;
    }
    void cabecera_larga_no_tapa_el_cuerpo()
    {
        QFETCH(QString, version);
        QFETCH(double, lados);
        const QPageLayout diseno(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(lados, 25, lados, 25),
                                 QPageLayout::Millimeter, QMarginsF());
        QTextDocument cuerpo;
        Llena(cuerpo, 60);
        // Book 52 and chapter 5 produce the header "1 Tesalonicenses 5 - " followed by the
        // version, as the word list below expects.
        const PaginasImpresion paginas(diseno, CabeceraImpresion(EstilosTexto(), 52, 5, version), cuerpo);
        const QString pdf = Pdf(paginas, QStringLiteral("cabecera-%1.pdf").arg(QTest::currentDataTag()));
        const QStringList cabecera = (u"1 Tesalonicenses 5 - "_qs + version).split(u' ');
        const QList<LecturaPdf::Palabra> palabras = LecturaPdf::Palabras(pdf);
        double bajoCabecera = 0;
        int deCabecera = 0;
        for (const LecturaPdf::Palabra &p : palabras) {
            // Header words are taken from page 1 within 55 mm of the top edge (25 mm margin, 10 mm
            // gap, 20 mm to spare). The lowest bottom among them is kept.
            if (p.pagina == 1 && p.caja.top() / PuntosPorMm < 25 + 10 + 20 && cabecera.contains(p.texto)) {
                bajoCabecera = std::max(bajoCabecera, p.caja.bottom());
                ++deCabecera;
            }
        }
        // Every header word must be found, so a wrapped line that fell outside the band fails
        // here.
        QCOMPARE(deCabecera, cabecera.size());
        // Starts far below any page so the minimum picks the top of the highest body marker.
        double arribaCuerpo = 1e9;
        for (const LecturaPdf::Palabra &p : palabras) {
            // Only markers such as v12 count; the digit check skips ordinary words that begin with
            // v.
            if (p.pagina == 1 && p.texto.startsWith(u'v') && p.texto.size() > 1 && p.texto[1].isDigit())
                arribaCuerpo = std::min(arribaCuerpo, p.caja.top());
            // Page 2 body markers near the top must start 35 mm down, so a tall header on page 1
            // does not shift later pages.
            if (p.pagina == 2 && p.texto.startsWith(u'v') && p.caja.top() / PuntosPorMm < 25 + 10 + 1)
                QVERIFY2(qAbs(p.caja.top() / PuntosPorMm - (25 + 10)) < 1.5, qPrintable(p.texto));
        }
        // Compared in points; the failure message reports both values in millimetres.
        QVERIFY2(arribaCuerpo > bajoCabecera,
                 qPrintable(u"cuerpo en %1 mm, cabecera hasta %2 mm"_qs.arg(arribaCuerpo / PuntosPorMm)
                                .arg(bajoCabecera / PuntosPorMm)));
        // Con una sola línea, el cuerpo sigue 10 mm bajo el margen.
        if (QTest::currentDataTag() == QByteArray("una línea"))
            QVERIFY(qAbs(arribaCuerpo / PuntosPorMm - (25 + 10)) < 1.5);
        // All 60 markers appear once across the whole PDF, so nothing moved off the first page is
        // lost.
        const QString todo = LecturaPdf::Textos(pdf).join(u'\n');
        for (int v = 1; v <= 60; ++v)
            QVERIFY2(todo.count(QStringLiteral("v%1 ").arg(v)) == 1, qPrintable(QString::number(v)));
    }

    // Sin nada que imprimir queda una página: la cabecera, si la hay, y su número.
    void documento_vacio_da_una_pagina()
    {
        QTextDocument vacio;
        // Even an empty body yields one page, with the header and "Página 1".
        const PaginasImpresion paginas(PaginasImpresion::DisenoInicial(), Cabecera(), vacio);
        QCOMPARE(paginas.NumPaginas(), 1);
        const QStringList textos = LecturaPdf::Textos(Pdf(paginas, QStringLiteral("vacio.pdf")));
        QCOMPARE(textos.size(), 1);
        QVERIFY(textos[0].contains(QStringLiteral("Salmos 119 - Prueba")));
        QVERIFY(textos[0].contains(QStringLiteral("Página 1")));
    }

    // Una línea más alta que el cuerpo no arma páginas sin fin: queda cortada.
    void linea_mas_alta_que_la_pagina()
    {
        QTextDocument cuerpo;
        QTextCursor c(&cuerpo);
        c.insertText(QStringLiteral("antes"));
        c.insertBlock();
        QTextCharFormat enorme;
        // A 900-point glyph is taller than the body area. The page count must stay between 2 and
        // 4, which shows pagination stops, and the text before and after must still print.
        enorme.setFontPointSize(900);
        c.insertText(QStringLiteral("Ñ"), enorme);
        c.insertBlock();
        c.insertText(QStringLiteral("después"), QTextCharFormat());
        // An empty header, so every page holds only the body.
        const PaginasImpresion paginas(PaginasImpresion::DisenoInicial(), {}, cuerpo);
        QVERIFY(paginas.NumPaginas() >= 2);
        QVERIFY(paginas.NumPaginas() <= 4);
        const QString todo = LecturaPdf::Textos(Pdf(paginas, QStringLiteral("alta.pdf"))).join(u'\n');
        QVERIFY(todo.contains(QStringLiteral("antes")));
        QVERIFY(todo.contains(QStringLiteral("después")));
    }

    // Márgenes que no dejan cuerpo se rechazan; los que dejan al menos 20 mm, no.
    void disenos_sin_cuerpo_data()
    {
        QTest::addColumn<QPageLayout>("diseno");
        QTest::addColumn<bool>("valido");
        // An empty ErrorDiseno message means the layout is accepted, and zero margins are valid.
        QTest::newRow("inicial") << PaginasImpresion::DisenoInicial() << true;
        QTest::newRow("sin márgenes") << Diseno(QPageSize::A4, QPageLayout::Portrait, 0, QPageLayout::Millimeter)
                                      << true;
        QTest::newRow("izquierda y derecha se cruzan")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(110, 25, 110, 25),
                           QPageLayout::Millimeter, QMarginsF())
            << false;
        QTest::newRow("arriba y abajo no dejan 20 mm")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(25, 130, 25, 125),
                           QPageLayout::Millimeter, QMarginsF())
            << false;
        // Landscape Letter is 8.5 inches tall; 4 + 4 inches leaves 0.5 inch, about 12.7 mm, under
        // the 20 mm minimum.
        QTest::newRow("en pulgadas, demasiado") << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                                               QMarginsF(1, 4, 1, 4), QPageLayout::Inch, QMarginsF())
                                                << false;
    }
    void disenos_sin_cuerpo()
    {
        QFETCH(QPageLayout, diseno);
        QFETCH(bool, valido);
        QCOMPARE(PaginasImpresion::ErrorDiseno(diseno).isEmpty(), valido);
    }

    // La cabecera: libro, capítulo y título en la letra de los números a 14 puntos; un color claro pasa a
    // granate.
    void cabecera()
    {
        EstilosTexto estilos;
        QTextDocument doc;
        // Book 1, chapter 1 gives "Génesis 1". With default styles the header uses FontNum's face
        // at 14 points and is painted red.
        LeeRtf(CabeceraImpresion(estilos, 1, 1, QStringLiteral("Reina Valera 1960")), &doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Génesis 1 - Reina Valera 1960"));
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().fontPointSize(), 14.0);
        QCOMPARE(c.charFormat().font().family(), estilos.FontNum.Name);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        // A very light number color is replaced in the header by (0x80, 0, 0).
        estilos.FontNum.Color = ColoresTexto::Rgb(0xFF, 0xFF, 0xC0);
        LeeRtf(CabeceraImpresion(estilos, 66, 22, QStringLiteral("Todas")), &doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Apocalipsis 22 - Todas"));
        // LeeRtf replaced the document's contents, so a new cursor is taken at the start.
        c = QTextCursor(&doc);
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().foreground().color(), QColor(0x80, 0, 0));
    }
};

QTEST_MAIN(TestPaginasImpresion)
#include "TestPaginasImpresion.moc"
