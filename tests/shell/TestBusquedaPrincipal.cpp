/*
 * Tests the main window's search panel against two small versions written into a temporary folder.
 * initTestCase builds the texts, verse list and catalogue once; init clears the settings and opens
 * a new window for each test; cleanup destroys it. Each test types a term into the search box,
 * picks a result row in the list and presses Return to open it in the page.
 */
#include "AjustesLimpios.h"
#include "Arranque.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "VentanaPrueba.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

// La búsqueda dentro de la ventana principal, sobre dos versiones pequeñas.
class TestBusquedaPrincipal : public QObject
{
    Q_OBJECT

private:
    // Holds the "Textos" folder and the settings for every test; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_tmp;
    // Rebuilt in init and reset in cleanup, so no test sees window state left by another.
    std::unique_ptr<VentanaPrueba> m_v;

    // Looks up a control in the window by object name, already cast to T.
    template<typename T = QWidget>
    T *C(const char *nombre) const
    {
        return m_v->Control<T>(QString::fromLatin1(nombre));
    }
    QString Texto(const char *etiqueta) const { return C<QLabel>(etiqueta)->text(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        FixturaTextos f(m_tmp.filePath(QStringLiteral("Textos")));
        // Two of these three verses contain "Dios" (1 1.1 and 43 3.16), so searching "dios" yields
        // 2 references, with John second.
        f.Version(QStringLiteral("RV.bbl"), {{1, 1, 1, QStringLiteral("En el principio creó Dios los cielos")},
                                            {19, 23, 1, QStringLiteral("Jehová es mi pastor")},
                                            {43, 3, 16, QStringLiteral("Porque de tal manera amó Dios al mundo")}});
        // The second version only matters for the comparison tab, where its text appears next to
        // the first.
        f.Version(QStringLiteral("KJV.bbl"), {{1, 1, 1, QStringLiteral("In the beginning God created")},
                                             {43, 3, 16, QStringLiteral("For God so loved the world")}});
        QVERIFY(FixturaTextos::Citas(m_tmp.path()));
        f.Catalogo({{QStringLiteral("RV.bbl"), 1, QStringLiteral("RV1909"), QStringLiteral("Reina-Valera 1909")},
                    {QStringLiteral("KJV.bbl"), 1, QStringLiteral("KJV"), QStringLiteral("King James Version")}});
    }

    void init()
    {
        // Settings are wiped before the window reads them, so a choice saved by an earlier test
        // does not carry over.
        AjustesLimpios(m_tmp);
        m_v = std::make_unique<VentanaPrueba>(m_tmp.path());
    }

    void cleanup() { m_v.reset(); }

    void panel_sin_busqueda()
    {
        QCOMPARE(C<QDockWidget>("BusquedaPanel")->windowTitle(), QStringLiteral("Buscar"));
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(Texto("ContadorLbl"), QStringLiteral("0/0"));
        QVERIFY(C<QAbstractButton>("TodaCB")->isChecked());
        QVERIFY(!C<QComboBox>("TextoCB")->completer());
        QVERIFY(C<QListView>("VersosLB")->uniformItemSizes());
    }

    void intro_busca_en_la_version_actual_y_abre()
    {
        EstadoLectura &estado = m_v->Estado();
        // Lowercase "dios" still matches "Dios", so the search is case-insensitive.
        m_v->Escribe(QStringLiteral("TextoCB"), QStringLiteral("dios"));
        auto *versos = C<QListView>("VersosLB");
        QCOMPARE(C<QDockWidget>("BusquedaPanel")->windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 2 referencias"));
        QCOMPARE(versos->model()->index(1, 0).data().toString(),
                 QStringLiteral("Jua 3.16  Porque de tal manera amó Dios al mundo"));
        QCOMPARE(C<QComboBox>("TextoCB")->count(), 1);
        // Searching alone leaves the table cursor on the current reference.
        QCOMPARE(estado.TablaActual()->Referencia(), estado.CitaActual());

        versos->setFocus();
        // Row 1 is the second of two hits, so the counter reads "2/2", counting from one.
        versos->setCurrentIndex(versos->model()->index(1, 0));
        QCOMPARE(Texto("ContadorLbl"), QStringLiteral("2/2"));
        // La vista previa: encabezado y versículo, con el término en rojo.
        auto *previaRE = C<QTextEdit>("VersoRE");
        const QString previa = previaRE->toPlainText();
        QVERIFY2(previa.startsWith(QStringLiteral("Juan 3.16  \n")), qPrintable(previa));
        // El término se resalta tal como se escribió.
        QVERIFY2(previa.contains(QStringLiteral("Porque de tal manera amó dios al mundo")), qPrintable(previa));
        QTextCursor rojo(previaRE->document());
        const int donde = previa.indexOf(QStringLiteral("dios al"));
        // A cursor reports the format of the character before its position, so donde + 1 reads the
        // "d" of the highlighted term.
        rojo.setPosition(donde + 1);
        QCOMPARE(rojo.charFormat().foreground().color(), QColor(Qt::red));
        // Kept so the test can check that opening the hit pushes this reference onto the back
        // history.
        const VerseRef antes = estado.CitaActual();
        QTest::keyClick(versos, Qt::Key_Return);
        QCOMPARE(estado.CitaActual(), (VerseRef{43, 3, 16}));
        QCOMPARE(estado.Historia().ListaAtras().value(estado.Historia().ListaAtras().size() - 1), antes);
        // The selected row stays on the hit after it is opened.
        QCOMPARE(versos->currentIndex().row(), 1);
        QCOMPARE(Texto("PanelEstado0"), QStringLiteral("Juan 3.16"));
        QVERIFY(m_v->TextoPagina().contains(QStringLiteral("Porque de tal manera")));
        QCOMPARE(C<QLineEdit>("VersoEdit")->text(), QStringLiteral("16"));
    }

    // En la pestaña de comparación el hallazgo se abre como página de comparación de todas las versiones.
    void abrir_en_la_pestana_de_comparacion()
    {
        auto *pestanas = C<QTabBar>("TextosTC");
        // The last tab is the comparison page.
        pestanas->setCurrentIndex(pestanas->count() - 1);
        m_v->Escribe(QStringLiteral("TextoCB"), QStringLiteral("mundo"));
        // "mundo" appears only in 43 3.16, giving a single reference.
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 1 referencias"));
        auto *versos = C<QListView>("VersosLB");
        versos->setFocus();
        versos->setCurrentIndex(versos->model()->index(0, 0));
        QTest::keyClick(versos, Qt::Key_Return);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{43, 3, 16}));
        const QString pagina = m_v->TextoPagina();
        // Opening from the comparison tab shows the verse in both versions at once.
        QVERIFY2(pagina.contains(QStringLiteral("Porque de tal manera")) && pagina.contains(QStringLiteral("For God so loved")),
                 qPrintable(pagina));
        QCOMPARE(pestanas->currentIndex(), pestanas->count() - 1);
    }
};

// Runs each private slot in order, calling init before and cleanup after every test.
QTEST_MAIN(TestBusquedaPrincipal)
#include "TestBusquedaPrincipal.moc"
