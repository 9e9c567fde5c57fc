#include "AjustesLimpios.h"
#include "Arranque.h"
#include "BusquedaVentana.h"
#include "FixturaTextos.h"
#include "NavegacionVentana.h"
#include "Principal.h"
#include "VisorHtml.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

// La búsqueda dentro de la ventana principal, sobre dos versiones pequeñas.
class TestBusquedaPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<TOrvelaForm> m_form;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        FixturaTextos f(m_tmp.filePath(QStringLiteral("Textos")));
        f.Version(QStringLiteral("RV.bbl"), {{1, 1, 1, QStringLiteral("En el principio creó Dios los cielos")},
                                            {19, 23, 1, QStringLiteral("Jehová es mi pastor")},
                                            {43, 3, 16, QStringLiteral("Porque de tal manera amó Dios al mundo")}});
        f.Version(QStringLiteral("KJV.bbl"), {{1, 1, 1, QStringLiteral("In the beginning God created")},
                                             {43, 3, 16, QStringLiteral("For God so loved the world")}});
        QVERIFY(FixturaTextos::Citas(m_tmp.path()));
        f.Catalogo({{QStringLiteral("RV.bbl"), 1, QStringLiteral("RV1909"), QStringLiteral("Reina-Valera 1909")},
                    {QStringLiteral("KJV.bbl"), 1, QStringLiteral("KJV"), QStringLiteral("King James Version")}});
    }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_form = std::make_unique<TOrvelaForm>(m_tmp.path());
        m_form->FormCreate();
        m_form->show();
    }

    void cleanup() { m_form.reset(); }

    void panel_sin_busqueda()
    {
        QCOMPARE(m_form->BusquedaPanel->windowTitle(), QStringLiteral("Buscar"));
        QCOMPARE(m_form->ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(m_form->ContadorLbl->text(), QStringLiteral("0/0"));
        QVERIFY(m_form->TodaCB->isChecked());
        QVERIFY(!m_form->TextoCB->completer());
        QVERIFY(m_form->VersosLB->uniformItemSizes());
    }

    void intro_busca_en_la_version_actual_y_abre()
    {
        m_form->TextoCB->setFocus();
        QTest::keyClicks(m_form->TextoCB->lineEdit(), QStringLiteral("dios"));
        QTest::keyClick(m_form->TextoCB->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_form->BusquedaPanel->windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(m_form->ReferenciasLbl->text(), QStringLiteral("Se hallaron 2 referencias"));
        QCOMPARE(m_form->VersosLB->model()->index(1, 0).data().toString(),
                 QStringLiteral("Jua 3.16  Porque de tal manera amó Dios al mundo"));
        QCOMPARE(m_form->TextoCB->count(), 1);
        QCOMPARE(m_form->TablaActual->Referencia(), m_form->CitaActual);

        m_form->VersosLB->setFocus();
        m_form->VersosLB->setCurrentIndex(m_form->VersosLB->model()->index(1, 0));
        QCOMPARE(m_form->ContadorLbl->text(), QStringLiteral("2/2"));
        // La vista previa: encabezado y versículo, con el término en rojo.
        const QString previa = m_form->VersoRE->toPlainText();
        QVERIFY2(previa.startsWith(QStringLiteral("Juan 3.16  \n")), qPrintable(previa));
        // El término se resalta tal como se escribió.
        QVERIFY2(previa.contains(QStringLiteral("Porque de tal manera amó dios al mundo")), qPrintable(previa));
        QTextCursor rojo(m_form->VersoRE->document());
        const int donde = previa.indexOf(QStringLiteral("dios al"));
        rojo.setPosition(donde + 1);
        QCOMPARE(rojo.charFormat().foreground().color(), QColor(Qt::red));
        const VerseRef antes = m_form->CitaActual;
        QTest::keyClick(m_form->VersosLB, Qt::Key_Return);
        QCOMPARE(m_form->CitaActual, (VerseRef{43, 3, 16}));
        QCOMPARE(m_form->Navegacion->Historia().ListaAtras().value(m_form->Navegacion->Historia().ListaAtras().size() - 1), antes);
        QCOMPARE(m_form->VersosLB->currentIndex().row(), 1);
        QCOMPARE(m_form->PanelEstado[0]->text(), QStringLiteral("Juan 3.16"));
        QVERIFY(m_form->Visor->toPlainText().contains(QStringLiteral("Porque de tal manera")));
        QCOMPARE(m_form->VersoEdit->text(), QStringLiteral("16"));
    }

    // En la pestaña de comparación el hallazgo se abre como página de comparación de todas las versiones.
    void abrir_en_la_pestana_de_comparacion()
    {
        m_form->TextosTC->setCurrentIndex(m_form->TextosTC->count() - 1);
        QTest::keyClicks(m_form->TextoCB->lineEdit(), QStringLiteral("mundo"));
        QTest::keyClick(m_form->TextoCB->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_form->ReferenciasLbl->text(), QStringLiteral("Se hallaron 1 referencias"));
        m_form->VersosLB->setFocus();
        m_form->VersosLB->setCurrentIndex(m_form->VersosLB->model()->index(0, 0));
        QTest::keyClick(m_form->VersosLB, Qt::Key_Return);
        QCOMPARE(m_form->CitaActual, (VerseRef{43, 3, 16}));
        const QString pagina = m_form->Visor->toPlainText();
        QVERIFY2(pagina.contains(QStringLiteral("Porque de tal manera")) && pagina.contains(QStringLiteral("For God so loved")),
                 qPrintable(pagina));
        QCOMPARE(m_form->TextosTC->currentIndex(), m_form->TextosTC->count() - 1);
    }
};

QTEST_MAIN(TestBusquedaPrincipal)
#include "TestBusquedaPrincipal.moc"
