#include "BusquedaVentana.h"
#include "VistaPrevia.h"
#include "TablaVersos.h"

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

namespace {

// El panel tal como lo arma la ventana, sin la ventana.
struct Panel
{
    QWidget ventana;
    ControlesBusqueda c;
    VerseRef cita{19, 23, 1};
    QStringList pasos;
    QByteArray ultimoRtf;
    TablaVersos tabla;
    std::unique_ptr<BusquedaVentana> busqueda;

    Panel()
    {
        ventana.setWindowTitle(QStringLiteral("Buscar"));
        auto *caja = new QVBoxLayout(&ventana);
        c.BusquedaPanel = &ventana;
        caja->addWidget(c.TextoCB = new QComboBox);
        caja->addWidget(c.BuscarBtn = new QPushButton(QStringLiteral("&Buscar")));
        caja->addWidget(c.BorrarBtn = new QPushButton(QStringLiteral("B&orrar")));
        caja->addWidget(c.CompletasCB = new QCheckBox);
        caja->addWidget(c.CoincidirCB = new QCheckBox);
        caja->addWidget(c.TodaCB = new QRadioButton);
        caja->addWidget(c.ATCB = new QRadioButton);
        caja->addWidget(c.NTCB = new QRadioButton);
        c.TodaCB->setChecked(true);
        caja->addWidget(c.ReferenciasLbl = new QLabel(QStringLiteral("Se hallaron 0 referencias")));
        caja->addWidget(c.ContadorLbl = new QLabel(QStringLiteral("0/0")));
        caja->addWidget(c.VersosLB = new QListView);
        caja->addWidget(c.VersoRE = new QTextEdit);
        caja->addWidget(c.ProgresoBar2 = new QProgressBar);

        const QList<std::tuple<int, int, int, const char *>> versos = {
            {1, 1, 1, "En el principio creó Dios los cielos y la tierra."},
            {19, 23, 1, "Jehová es mi pastor; nada me faltará."},
            {43, 3, 16, "Porque de tal manera amó Dios al mundo"},
            {62, 4, 8, "El que no ama, no conoce á Dios; porque Dios es amor."},
        };
        for (const auto &[l, ca, v, t] : versos)
            tabla.Agrega(l, ca, v, t);
        tabla.Termina();

        EnlaceBusqueda e;
        e.TablaActual = [this] { return &tabla; };
        e.NombreVersion = [] { return QStringLiteral("Reina-Valera 1909"); };
        e.CitaActual = &cita;
        // El documento que llega a la vista previa se guarda tal cual para compararlo.
        e.LeeRtf = [this](QByteArrayView rtf, QTextDocument *doc) {
            ultimoRtf = rtf.toByteArray();
            doc->setPlainText(QStringLiteral("rtf"));
        };
        e.GuardaAtras = [this] { pasos << QStringLiteral("atrás %1:%2:%3").arg(cita.book).arg(cita.chapter).arg(cita.verse); };
        e.MuestraCita = [this] {
            pasos << QStringLiteral("muestra %1:%2:%3").arg(cita.book).arg(cita.chapter).arg(cita.verse);
            return true;
        };
        e.ActualizaCita = [this] { pasos << QStringLiteral("actualiza"); };
        e.SincronizaArbol = [this] { pasos << QStringLiteral("árbol"); };
        e.SincronizaExplorador = [this] { pasos << QStringLiteral("explorador"); };
        busqueda = std::make_unique<BusquedaVentana>(c, std::move(e));
        ventana.show();
    }

    void Busca(const QString &consulta)
    {
        c.TextoCB->setEditText(consulta);
        c.BuscarBtn->click();
    }

    QStringList Lineas() const
    {
        QStringList r;
        for (int i = 0; i < c.VersosLB->model()->rowCount(); ++i)
            r << c.VersosLB->model()->index(i, 0).data().toString();
        return r;
    }

    QStringList Historial() const
    {
        QStringList r;
        for (int i = 0; i < c.TextoCB->count(); ++i)
            r << c.TextoCB->itemText(i);
        return r;
    }

    void Selecciona(int fila)
    {
        c.VersosLB->setCurrentIndex(c.VersosLB->model()->index(fila, 0));
    }
};

} // namespace

class TestBusquedaVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busca_y_muestra_la_cuenta()
    {
        Panel p;
        p.Busca(QStringLiteral("dios"));
        QCOMPARE(p.Lineas(), (QStringList{"Gen 1.1  En el principio creó Dios los cielos y la tierra.",
                                          "Jua 3.16  Porque de tal manera amó Dios al mundo",
                                          "1Jua 4.8  El que no ama, no conoce á Dios; porque Dios es amor."}));
        QCOMPARE(p.busqueda->Resultados(), (QList<VerseRef>{{1, 1, 1}, {43, 3, 16}, {62, 4, 8}}));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 3 referencias"));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("0/0"));
        QCOMPARE(p.ventana.windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(p.c.ProgresoBar2->value(), 100);
        QCOMPARE(p.tabla.Referencia(), (VerseRef{19, 23, 1}));
        QCOMPARE(p.Historial(), QStringList{"dios"});
        QCOMPARE(p.c.TextoCB->currentText(), QStringLiteral("dios"));

        p.c.NTCB->setChecked(true);
        p.c.CoincidirCB->setChecked(true);
        p.Busca(QStringLiteral("Dios"));
        QCOMPARE(p.busqueda->Resultados(), (QList<VerseRef>{{43, 3, 16}, {62, 4, 8}}));
        p.Busca(QStringLiteral("paz"));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.Historial(), (QStringList{"dios", "Dios", "paz"}));
    }

    void intro_en_el_cuadro_busca_sin_tocar_el_historial()
    {
        Panel p;
        p.Busca(QStringLiteral("Amor"));
        p.c.TextoCB->setEditText(QStringLiteral("amor"));
        QTest::keyClick(p.c.TextoCB->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.c.TextoCB->currentText(), QStringLiteral("amor"));
        QCOMPARE(p.Historial(), (QStringList{"Amor", "amor"}));
        QCOMPARE(p.busqueda->Resultados(), (QList<VerseRef>{{62, 4, 8}}));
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
        p.Busca(QString());
        QCOMPARE(p.Lineas(), QStringList{});
        QCOMPARE(p.busqueda->Resultados().size(), 0);
        QCOMPARE(p.busqueda->Palabras()[0], QString());
        QVERIFY(p.c.VersoRE->toPlainText().isEmpty());
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 3 referencias"));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));
        QCOMPARE(p.c.ProgresoBar2->value(), 100);
        QCOMPARE(p.ventana.windowTitle(), QStringLiteral("Buscar - Reina-Valera 1909"));
        QCOMPARE(p.Historial(), QStringList{"Dios"});
    }

    void solo_comillas_y_solo_blancos()
    {
        Panel p;
        p.Busca(QStringLiteral(" \"\" "));
        QCOMPARE(p.busqueda->Palabras()[0], QStringLiteral("\"\""));
        QCOMPARE(p.Historial(), QStringList{" \"\" "});
        p.Busca(QStringLiteral("   "));
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.Historial(), (QStringList{" \"\" ", "   "}));
    }

    void borrar_deja_resultados_y_palabras()
    {
        Panel p;
        p.Busca(QStringLiteral("Dios amor"));
        p.Selecciona(0);
        p.c.BorrarBtn->click();
        QCOMPARE(p.c.TextoCB->currentText(), QString());
        QCOMPARE(p.Historial(), QStringList{"Dios amor"});
        QCOMPARE(p.c.ReferenciasLbl->text(), QStringLiteral("Se hallaron 0 referencias"));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("0/0"));
        QCOMPARE(p.c.ProgresoBar2->value(), 0);
        QCOMPARE(p.Lineas(), QStringList{});
        QVERIFY(p.c.VersoRE->toPlainText().isEmpty());
        QCOMPARE(p.ventana.windowTitle(), QStringLiteral("Buscar"));
        QCOMPARE(p.busqueda->Resultados(), (QList<VerseRef>{{62, 4, 8}}));
        QCOMPARE(p.busqueda->Palabras()[1], QStringLiteral("amor"));
    }

    // La vista previa sale de la línea elegida, sin su referencia, con los términos como se escribieron.
    void vista_previa_con_flechas()
    {
        Panel p;
        p.Busca(QStringLiteral("DIOS amor"));
        QCOMPARE(p.Lineas().size(), 1);
        Palabras palabras;
        palabras[0] = QStringLiteral("DIOS");
        p.Busca(palabras[0]);
        p.c.VersosLB->setFocus();
        p.Selecciona(0);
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
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        QCOMPARE(p.pasos, QStringList{});
        p.Selecciona(1);
        QTest::keyClick(p.c.VersosLB, Qt::Key_Return);
        QCOMPARE(p.pasos, (QStringList{"atrás 19:23:1", "muestra 43:3:16", "actualiza", "árbol", "explorador"}));
        QCOMPARE(p.cita, (VerseRef{43, 3, 16}));
        QCOMPARE(p.c.VersosLB->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("2/3"));

        p.pasos.clear();
        const QRect celda = p.c.VersosLB->visualRect(p.c.VersosLB->model()->index(2, 0));
        // La vista solo acepta el doble clic sobre la fila que recibió la pulsación.
        QTest::mouseClick(p.c.VersosLB->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(p.pasos, QStringList{});
        QTest::mouseDClick(p.c.VersosLB->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(p.pasos, (QStringList{"atrás 43:3:16", "muestra 62:4:8", "actualiza", "árbol", "explorador"}));
        QCOMPARE(p.c.ContadorLbl->text(), QStringLiteral("3/3"));
    }
};

QTEST_MAIN(TestBusquedaVentana)
#include "TestBusquedaVentana.moc"
