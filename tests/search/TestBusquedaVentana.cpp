/*
 * Qt Test suite that drives the search panel through its own widgets over a reading state loaded
 * with small in-memory versions. The Panel fixture builds that state and replaces the RTF reader
 * with one that keeps the bytes it receives. It also logs, in order, the history entry, the page
 * shown and the state's signals whenever a hit is opened. Each test types a query into the combo
 * box and presses the search button or a key. It then checks the result lines, result references,
 * labels, counter, progress, title, history and preview against fixed values.
 */
#include "EstadoLectura.h"
#include "PanelBusqueda.h"
#include "TablaMemoria.h"
#include "VistaPrevia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

// Lets QVariant hold VerseRef, so QSignalSpy can store HallazgoAbierto's arguments and the test
// can read them back with value() when checking the opened version.
Q_DECLARE_METATYPE(VerseRef)

namespace {

// Writes book, chapter and verse as bare numbers, e.g. {19, 23, 1} becomes "19:23:1", the form the
// step and arrival logs are compared in.
QString Texto(const VerseRef &r)
{
    return QStringLiteral("%1:%2:%3").arg(r.book).arg(r.chapter).arg(r.verse);
}

// El panel que usa la ventana, sobre un estado de lectura con una versión de cuatro versículos.
// Anota los pasos de abrir un hallazgo en su orden: la entrada de historia, la página y las señales del estado.
struct Panel
{
    // Must be declared before panel, because members are built in declaration order and panel is
    // constructed from it.
    EstadoLectura estado;
    PanelBusqueda panel{estado};
    // Declared after panel for the same reason; it points into panel, so it lives exactly as long
    // as the fixture.
    const ControlesBusqueda &c = panel.Controles();
    // Ordered log of what opening a hit does; the tests expect it to stay empty when nothing is
    // opened.
    QStringList pasos;
    // Empty until the panel renders a preview, so isEmpty() proves no preview was drawn.
    QByteArray ultimoRtf;
    // Size of the back list at the last history change, so only growth is logged and not every
    // change.
    qsizetype entradas = 0;

    // `otras`: más versiones tras la primera, como abreviatura y versículos.
    explicit Panel(const QList<std::pair<QString, QList<VersoFixtura>>> &otras = {})
    {
        // The first version has four verses, chosen so that "Dios", "amor", "amo" and single
        // letters hit different subsets.
        Biblioteca bib;
        bib.biblias.push_back(VersionMemoria(
            QStringLiteral("RV1909"), QStringLiteral("Reina-Valera 1909"),
            {{1, 1, 1, u"En el principio creó Dios los cielos y la tierra."_qs},
             {19, 23, 1, u"Jehová es mi pastor; nada me faltará."_qs},
             {43, 3, 16, u"Porque de tal manera amó Dios al mundo"_qs},
             {62, 4, 8, u"El que no ama, no conoce á Dios; porque Dios es amor."_qs}}));
        // Each extra version gets its abbreviation plus " completa" as a long name; only the
        // abbreviation shows in title lines and the label.
        for (const auto &[abreviatura, versos] : otras)
            bib.biblias.push_back(VersionMemoria(abreviatura, abreviatura + QStringLiteral(" completa"), versos));
        estado.PonBiblioteca(std::move(bib));
        // Starting citation; a search must leave it in place, and the first open must push it onto
        // the back list as "atrás 19:23:1".
        estado.PonCita({19, 23, 1});

        // El documento que llega a la vista previa se guarda tal cual para compararlo.
        panel.PonLectorRtf([this](QByteArrayView rtf, QTextDocument *doc) {
            ultimoRtf = rtf.toByteArray();
            // Gives the preview editor known text, so a non-empty editor means a preview was shown
            // and an empty one means it was cleared.
            doc->setPlainText(QStringLiteral("rtf"));
        });
        QObject::connect(&estado.Historia(), &Historia::EstadoCambiado, &panel, [this] {
            const QList<VerseRef> &atras = estado.Historia().ListaAtras();
            // E.g. opening from 19:23:1 grows the list from 0 to 1 and logs that entry; a change
            // that does not grow it logs nothing.
            if (atras.size() > entradas)
                pasos << QStringLiteral("atrás ") + Texto(atras.last());
            entradas = atras.size();
        });
        // Logs the citation current when the page is asked for and returns true each time.
        estado.PonPagina([this] {
            pasos << QStringLiteral("muestra ") + Texto(estado.CitaActual());
            return true;
        });
        // These three are connected after the history and page hooks, and the expected logs put
        // them after "muestra" in this order.
        QObject::connect(&estado, &EstadoLectura::ActualizaCampos, &panel, [this] { pasos << u"actualiza"_qs; });
        QObject::connect(&estado, &EstadoLectura::SincronizaArbol, &panel, [this] { pasos << u"árbol"_qs; });
        QObject::connect(&estado, &EstadoLectura::SincronizaExplorador, &panel, [this] { pasos << u"explorador"_qs; });
        // Shown so that key clicks reach the widgets and visualRect gives real cell geometry for
        // mouse clicks.
        panel.show();
    }

    void Busca(const QString &consulta)
    {
        // Sets the text before clicking, because the search reads the combo box's current text
        // when the button fires.
        c.TextoCB->setEditText(consulta);
        c.BuscarBtn->click();
    }

    QStringList Lineas() const
    {
        QStringList r;
        // Reads the display text of every row, title rows included, so row numbers here match the
        // ones passed to Selecciona.
        for (int i = 0; i < c.VersosLB->model()->rowCount(); ++i)
            r << c.VersosLB->model()->index(i, 0).data().toString();
        return r;
    }

    QStringList Historial() const
    {
        QStringList r;
        // Items in combo box order; the tests expect the oldest query first and each search
        // appended, even one with no hits.
        for (int i = 0; i < c.TextoCB->count(); ++i)
            r << c.TextoCB->itemText(i);
        return r;
    }

    void Selecciona(int fila)
    {
        // Making the row current selects it, which is what draws the preview and updates the
        // counter.
        c.VersosLB->setCurrentIndex(c.VersosLB->model()->index(fila, 0));
    }
};

} // namespace

// Each private slot is run by QTest as an independent case with its own fresh Panel.
class TestBusquedaVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busca_y_muestra_la_cuenta()
    {
        Panel p;
        p.Busca(QStringLiteral("dios"));
        // Lowercase "dios" matches "Dios", so matching ignores case by default; each line is short
        // reference, two spaces, then the verse text.
        QCOMPARE(p.Lineas(), (QStringList{"Gen 1.1  En el principio creó Dios los cielos y la tierra.",
                                          "Jua 3.16  Porque de tal manera amó Dios al mundo",
                                          "1Jua 4.8  El que no ama, no conoce á Dios; porque Dios es amor."}));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{1, 1, 1}, {43, 3, 16}, {62, 4, 8}}));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 3 referencias"));
        // No row is selected after a search, so the counter stays at "0/0" although there are
        // three hits.
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("0/0"));
        QCOMPARE(p.panel.windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(p.c.ProgresoBar2->value(), 100);
        QCOMPARE(p.estado.TablaActual()->Referencia(), (VerseRef{19, 23, 1}));
        QCOMPARE(p.Historial(), QStringList{"dios"});
        QCOMPARE(p.c.TextoCB->currentText(), QStringLiteral("dios"));

        // With the New Testament box and case matching both on, "Dios" loses the book 1 verse and
        // keeps 43:3:16 and 62:4:8.
        p.c.NTCB->setChecked(true);
        p.c.CoincidirCB->setChecked(true);
        p.Busca(QStringLiteral("Dios"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{43, 3, 16}, {62, 4, 8}}));
        // A search with no hits still adds its query to the history.
        p.Busca(QStringLiteral("paz"));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.Historial(), (QStringList{"dios", "Dios", "paz"}));
    }

    void intro_en_el_cuadro_busca_sin_tocar_el_historial()
    {
        Panel p;
        p.Busca(QStringLiteral("Amor"));
        p.c.TextoCB->setEditText(QStringLiteral("amor"));
        // Return in the edit line searches the typed text; "Amor" and "amor" stay as two separate
        // history items.
        QTest::keyClick(p.c.TextoCB->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.c.TextoCB->currentText(), QStringLiteral("amor"));
        QCOMPARE(p.Historial(), (QStringList{"Amor", "amor"}));
        // Only 62:4:8 matches: "amor" is not a substring of "amó" in 43:3:16.
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{62, 4, 8}}));
        // Shift+Return adds nothing to the history.
        QTest::keyClick(p.c.TextoCB->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(p.Historial(), (QStringList{"Amor", "amor"}));
        QVERIFY(!p.c.TextoCB->completer());
    }

    void consulta_vacia_no_cambia_lo_demas()
    {
        Panel p;
        p.Busca(QStringLiteral("Dios"));
        p.Selecciona(1);
        QVERIFY(!p.c.VersoRE->toPlainText().isEmpty());
        // An empty query clears the list, results, first term and preview, but keeps the label,
        // the "2/3" counter, the progress, the title and the history from the last search.
        p.Busca(QString());
        QCOMPARE(p.Lineas(), QStringList{});
        QCOMPARE(p.panel.Resultados().size(), 0);
        QCOMPARE(p.panel.Palabras()[0], QString());
        QVERIFY(p.c.VersoRE->toPlainText().isEmpty());
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 3 referencias"));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));
        QCOMPARE(p.c.ProgresoBar2->value(), 100);
        QCOMPARE(p.panel.windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(p.Historial(), QStringList{"Dios"});
    }

    void solo_comillas_y_solo_blancos()
    {
        Panel p;
        // A query of only quotes keeps them, trimmed, as the first term, while the history keeps
        // the raw text with its spaces.
        p.Busca(QStringLiteral(" \"\" "));
        QCOMPARE(p.panel.Palabras()[0], QStringLiteral("\"\""));
        QCOMPARE(p.Historial(), QStringList{" \"\" "});
        // Blank text is handled unlike the empty string: it updates the label to zero hits and is
        // stored in the history.
        p.Busca(QStringLiteral("   "));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.Historial(), (QStringList{" \"\" ", "   "}));
    }

    void borrar_deja_resultados_y_palabras()
    {
        Panel p;
        // Both terms must appear, so "Dios amor" finds only 62:4:8; that result and its terms must
        // survive the clear.
        p.Busca(QStringLiteral("Dios amor"));
        p.Selecciona(0);
        p.c.BorrarBtn->click();
        QCOMPARE(p.c.TextoCB->currentText(), QString());
        QCOMPARE(p.Historial(), QStringList{"Dios amor"});
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("0/0"));
        // Clearing resets the widgets (text, label, counter, progress, list, preview, title) but
        // not Resultados() or Palabras().
        QCOMPARE(p.c.ProgresoBar2->value(), 0);
        QCOMPARE(p.Lineas(), QStringList{});
        QVERIFY(p.c.VersoRE->toPlainText().isEmpty());
        QCOMPARE(p.panel.windowTitle(), QStringLiteral("Buscar"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{62, 4, 8}}));
        QCOMPARE(p.panel.Palabras()[1], QStringLiteral("amor"));
    }

    // La vista previa sale de la línea elegida, sin su referencia, con los términos como se escribieron.
    void vista_previa_con_flechas()
    {
        Panel p;
        p.Busca(QStringLiteral("DIOS amor"));
        QCOMPARE(p.Lineas().size(), 1);
        // Only the first term is set, matching the second search, which has "DIOS" alone.
        Palabras palabras;
        palabras[0] = QStringLiteral("DIOS");
        p.Busca(palabras[0]);
        // Focus goes to the list so the arrow key clicks below move its selection.
        p.c.VersosLB->setFocus();
        p.Selecciona(0);
        // The counter is one-based over hits, so row 0 reads "1/3".
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("1/3"));
        QCOMPARE(p.ultimoRtf, DocumentoVistaPrevia({1, 1, 1}, u"En el principio creó Dios los cielos y la tierra.", palabras));
        QTest::keyClick(p.c.VersosLB, Qt::Key_Down);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));
        QTest::keyClick(p.c.VersosLB, Qt::Key_Down);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("3/3"));
        QCOMPARE(p.ultimoRtf,
                 DocumentoVistaPrevia({62, 4, 8}, u"El que no ama, no conoce á Dios; porque Dios es amor.", palabras));
        QTest::keyClick(p.c.VersosLB, Qt::Key_Up);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));
        QCOMPARE(p.ultimoRtf, DocumentoVistaPrevia({43, 3, 16}, u"Porque de tal manera amó Dios al mundo", palabras));
        QCOMPARE(p.c.VersoRE->toPlainText(), QStringLiteral("rtf"));
    }

    void abrir_un_hallazgo()
    {
        Panel p;
        p.Busca(QStringLiteral("Dios"));
        // Return with no row selected opens nothing.
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        QCOMPARE(p.pasos, QStringList{});
        p.Selecciona(1);
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        QCOMPARE(p.pasos, (QStringList{"atrás 19:23:1", "muestra 43:3:16", "actualiza", "árbol", "explorador"}));
        QCOMPARE(p.estado.CitaActual(), (VerseRef{43, 3, 16}));
        // Opening a hit leaves that row selected and the counter unchanged.
        QCOMPARE(p.c.VersosLB->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));

        p.pasos.clear();
        const QRect celda = p.c.VersosLB->visualRect(p.c.VersosLB->model()->index(2, 0));
        // La vista solo acepta el doble clic sobre la fila que recibió la pulsación.
        QTest::mouseClick(p.c.VersosLB->viewport(), Qt::LeftButton, {}, celda.center());
        // A single click only selects the row; it opens nothing.
        QCOMPARE(p.pasos, QStringList{});
        QTest::mouseDClick(p.c.VersosLB->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(p.pasos, (QStringList{"atrás 43:3:16", "muestra 62:4:8", "actualiza", "árbol", "explorador"}));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("3/3"));
    }

    // "Sin acentos" viene marcada: "jehova" halla "Jehová" y la vista previa muestra la palabra del versículo.
    // Sin la marca, la búsqueda es la de siempre.
    void sin_acentos()
    {
        Panel p;
        QVERIFY(p.c.SinAcentosCB->isChecked());
        // The ampersand marks "c" as the box's keyboard mnemonic.
        QCOMPARE(p.c.SinAcentosCB->text(), QStringLiteral("Sin a&centos"));
        p.Busca(QStringLiteral("jehova"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{19, 23, 1}}));
        p.Selecciona(0);
        Palabras palabras;
        palabras[0] = QStringLiteral("jehova");
        QCOMPARE(p.ultimoRtf, DocumentoVistaPrevia({19, 23, 1}, u"Jehová es mi pastor; nada me faltará.", palabras, true));
        // Checks that the preview RTF carries the verse's own spelling of the matched word rather
        // than the typed query.
        QVERIFY(p.ultimoRtf.contains("cf9 Jehov\xe1\r\n"));

        p.c.SinAcentosCB->setChecked(false);
        p.Busca(QStringLiteral("jehova"));
        QCOMPARE(p.panel.Resultados(), QList<VerseRef>{});
        // With accents honoured, "amo" is found only as part of "amor" in 62:4:8; with the box
        // checked again, "amó" in 43:3:16 matches too.
        p.Busca(QStringLiteral("amo"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{62, 4, 8}}));
        p.c.SinAcentosCB->setChecked(true);
        p.Busca(QStringLiteral("amo"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{43, 3, 16}, {62, 4, 8}}));
    }

    // "Todas las versiones": una línea de título por versión con su cuenta, la cuenta de cada una en el rótulo, el
    // contador solo cuenta hallazgos y abrir uno pasa a su versión.
    void todas_las_versiones()
    {
        Panel p({{u"KJV"_qs, {{1, 1, 1, u"In the beginning God created the heaven"_qs},
                             {43, 3, 16, u"For God so loved the world"_qs}}},
                 {u"VUL"_qs, {{1, 1, 1, u"in principio creavit Deus"_qs}}}});
        // Records each HallazgoAbierto emission so its arguments can be checked after the open.
        QSignalSpy abiertos(&p.panel, &PanelBusqueda::HallazgoAbierto);
        p.c.TodasCB->setChecked(true);
        // No version holds both terms, so every title line reads zero and no hit lines follow.
        p.Busca(QStringLiteral("god dios"));
        QCOMPARE(p.Lineas(), (QStringList{"RV1909: 0 referencias", "KJV: 0 referencias", "VUL: 0 referencias"}));
        p.Busca(QStringLiteral("god"));
        QCOMPARE(p.Lineas(), (QStringList{"RV1909: 0 referencias", "KJV: 2 referencias",
                                          "Gen 1.1  In the beginning God created the heaven",
                                          "Jua 3.16  For God so loved the world", "VUL: 0 referencias"}));
        p.Busca(QStringLiteral("Dios"));
        QCOMPARE(p.Lineas(), (QStringList{"RV1909: 3 referencias",
                                          "Gen 1.1  En el principio creó Dios los cielos y la tierra.",
                                          "Jua 3.16  Porque de tal manera amó Dios al mundo",
                                          "1Jua 4.8  El que no ama, no conoce á Dios; porque Dios es amor.",
                                          "KJV: 0 referencias", "VUL: 0 referencias"}));
        p.Busca(QStringLiteral("e"));
        // 4 + 2 + 1 = 7 in version order; Resultados() below joins the hits in the same order with
        // no separators.
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 7 referencias (RV1909: 4, KJV: 2, VUL: 1)"));
        QCOMPARE(p.panel.windowTitle(), QStringLiteral("Buscar - Todas las versiones"));
        QCOMPARE(p.panel.Resultados(), (QList<VerseRef>{{1, 1, 1}, {19, 23, 1}, {43, 3, 16}, {62, 4, 8}, {1, 1, 1},
                                                        {43, 3, 16}, {1, 1, 1}}));
        QCOMPARE(p.c.ProgresoBar2->value(), 100);
        const QStringList lineas = p.Lineas();
        // Rows: 0 is the RV1909 title, 1–4 its hits, 5 the KJV title, 6–7 its hits, 8 the VUL
        // title, 9 its hit; one hit uses the singular "referencia".
        QCOMPARE(lineas.value(5), QStringLiteral("KJV: 2 referencias"));
        QCOMPARE(lineas.value(8), QStringLiteral("VUL: 1 referencia"));

        // La línea de título no se elige: ni vista previa, ni contador, ni se abre.
        p.Selecciona(5);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("0/0"));
        QVERIFY(p.ultimoRtf.isEmpty());
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        QCOMPARE(p.pasos, QStringList{});
        p.Selecciona(7);
        // Row 7 is the second KJV hit; title rows are not counted, so it is hit 4 + 2 = 6 of 7.
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("6/7"));
        Palabras palabras;
        palabras[0] = QStringLiteral("e");
        QCOMPARE(p.ultimoRtf, DocumentoVistaPrevia({43, 3, 16}, u"For God so loved the world", palabras, true));

        QSignalSpy versiones(&p.estado, &EstadoLectura::VersionCambiada);
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        // The back entry is still 19:23:1, the starting citation, because no earlier open moved
        // the state.
        QCOMPARE(p.pasos, (QStringList{"atrás 19:23:1", "muestra 43:3:16", "actualiza", "árbol", "explorador"}));
        // Opening a KJV hit switches the state to the second version and emits VersionCambiada
        // exactly once.
        QCOMPARE(p.estado.BibliaActual(), 2);
        QCOMPARE(versiones.size(), 1);
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(abiertos.first().at(2).value<QList<VerseRef>>(), (QList<VerseRef>{{1, 1, 1}, {43, 3, 16}}));
        QCOMPARE(abiertos.first().at(1).toBool(), true);
    }

    // F3 y Mayús+F3 eligen y abren el hallazgo siguiente o el anterior, saltando los títulos; en los extremos no
    // hacen nada.
    void hallazgo_siguiente_y_anterior()
    {
        Panel p({{u"KJV"_qs, {{1, 1, 1, u"In the beginning God created the heaven"_qs}}}});
        // Before any search there is nothing to step to, so no steps are logged.
        p.panel.HallazgoSiguiente();
        QCOMPARE(p.pasos, QStringList{});
        p.c.TodasCB->setChecked(true);
        p.Busca(QStringLiteral("n"));
        // Every RV1909 verse and the one KJV verse contain "n": two title lines plus 4 + 1 hits
        // make 7.
        QCOMPARE(p.Lineas().size(), 7);
        QStringList abiertos;
        // Logs each arrival with the version current at that moment, to show F3 crosses into the
        // next version.
        QObject::connect(&p.estado, &EstadoLectura::Llegada, &p.panel, [&](const EstadoLectura::Movimiento &m) {
            abiertos << Texto(m.destino) + u'@' + QString::number(p.estado.BibliaActual());
        });
        for (int i = 0; i < 6; ++i)
            p.panel.HallazgoSiguiente();
        // Six presses give only five arrivals; at the last hit the sixth press does nothing.
        QCOMPARE(abiertos, (QStringList{"1:1:1@1", "19:23:1@1", "43:3:16@1", "62:4:8@1", "1:1:1@2"}));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("5/5"));
        abiertos.clear();
        for (int i = 0; i < 5; ++i)
            p.panel.HallazgoAnterior();
        // From hit 5, four presses reach hit 1 and the fifth does nothing; row 1 is that first
        // hit, after title row 0.
        QCOMPARE(abiertos, (QStringList{"62:4:8@1", "43:3:16@1", "19:23:1@1", "1:1:1@1"}));
        QCOMPARE(p.c.VersosLB->currentIndex().row(), 1);

        // Sin nada elegido, Mayús+F3 empieza por el último.
        p.Busca(QStringLiteral("n"));
        abiertos.clear();
        p.panel.HallazgoAnterior();
        QCOMPARE(abiertos, QStringList{"1:1:1@2"});
    }
};

// Creates the application object and runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this source file.
QTEST_MAIN(TestBusquedaVentana)
#include "TestBusquedaVentana.moc"
