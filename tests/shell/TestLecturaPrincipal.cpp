#include "AjustesLimpios.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "FlechasNumero.h"
#include "NavegacionVentana.h"
#include "Principal.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>

// La ventana real con dos versiones: una Biblia completa de tres versículos por capítulo y un
// Nuevo Testamento de dos.
class TestLecturaPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_programa;
    std::unique_ptr<TOrvelaForm> m_form;
    DialogosPrueba *m_dialogos = nullptr;

    QString Estado() const { return m_form->PanelEstado[0]->text(); }
    QString Pagina() const { return m_form->Visor->toPlainText(); }
    qsizetype Historia() const { return m_form->Navegacion->Historia().ListaAtras().size(); }
    void Tecla(Qt::Key tecla) { QTest::keyClick(m_form->Visor, tecla); }
    void Escribe(QLineEdit *campo, const QString &texto)
    {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    void Ve(const QString &libro, const QString &cap, const QString &ver)
    {
        m_form->LibroCB->lineEdit()->selectAll();
        QTest::keyClicks(m_form->LibroCB, libro);
        Escribe(m_form->CapituloEdit, cap);
        Escribe(m_form->VersoEdit, ver);
        QTest::keyClick(m_form->VersoEdit, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(QStringLiteral("programa"));
        FixturaTextos f(m_programa + QStringLiteral("/Textos"));
        f.Version(QStringLiteral("A.bbl"), FixturaTextos::BibliaCompleta(3));
        f.Version(QStringLiteral("B.bbl"), FixturaTextos::NuevoTestamento(2));
        f.Catalogo({{QStringLiteral("A.bbl"), 1, QStringLiteral("A"), QStringLiteral("Completa")},
                    {QStringLiteral("B.bbl"), 1, QStringLiteral("B"), QStringLiteral("Solo NT")}});
        QVERIFY(FixturaTextos::Citas(m_programa));
    }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        m_form = std::make_unique<TOrvelaForm>(m_programa);
        m_form->FormCreate();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_dialogos->Limpia();
    }

    void cleanup() { m_form.reset(); }

    // La primera vez que se muestra, la ventana dibuja la página de los campos sin anotar historia.
    void primera_pagina()
    {
        QCOMPARE(Estado(), QStringLiteral("Génesis 1.1"));
        QCOMPARE(m_form->LibroLbl->text(), QStringLiteral("Génesis  1"));
        QVERIFY(Pagina().contains(QStringLiteral("1.1.3")));
        QVERIFY(!m_form->Restaurando);
        QCOMPARE(Historia(), 0);
    }

    void campos_e_intro()
    {
        Ve(QStringLiteral("romanos"), QStringLiteral("8"), QStringLiteral("2"));
        QCOMPARE(m_form->CitaActual, (VerseRef{45, 8, 2}));
        QCOMPARE(Estado(), QStringLiteral("Romanos 8.2"));
        QVERIFY(Pagina().contains(QStringLiteral("45.8.2")));
        QCOMPARE(m_form->LibroCB->currentText(), QStringLiteral("romanos"));
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        QCOMPARE(Historia(), 1);
        // El árbol y el explorador siguen a la página.
        QCOMPARE(m_form->CapitulosLB->currentRow(), 7);
        QCOMPARE(m_form->ArbolTV->currentItem()->parent()->text(0), QStringLiteral("Rom"));

        Escribe(m_form->CapituloEdit, QStringLiteral("x"));
        QCOMPARE(m_form->CapituloEdit->text(), QString());
        QTest::keyClick(m_form->CapituloEdit, Qt::Key_Return);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{QStringLiteral("'' no es un valor entero válido")});
        QCOMPARE(m_form->CitaActual, (VerseRef{45, 8, 2}));
        QCOMPARE(Estado(), QStringLiteral("Romanos 8.2"));
        QCOMPARE(Historia(), 1);
    }

    void flechas_del_capitulo()
    {
        Escribe(m_form->CapituloEdit, QStringLiteral("176"));
        QCOMPARE(m_form->CapituloEdit->text(), QStringLiteral("176"));
        m_form->UpDown1->stepDown();
        QCOMPARE(m_form->CapituloEdit->text(), QStringLiteral("150"));
        QCOMPARE(m_form->UpDown1->Maximo(), 150);
        QCOMPARE(m_form->UpDown2->Maximo(), 100);
        QCOMPARE(Estado(), QStringLiteral("Génesis 1.1"));
    }

    void teclas_de_paso()
    {
        Ve(QStringLiteral("Malaquias"), QStringLiteral("4"), QStringLiteral("3"));
        Tecla(Qt::Key_F7);
        QCOMPARE(Estado(), QStringLiteral("Mateo 1.1"));
        QCOMPARE(m_form->VersoEdit->text(), QStringLiteral("1"));
        Tecla(Qt::Key_F6);
        QCOMPARE(Estado(), QStringLiteral("Malaquías 4.3"));
        Tecla(Qt::Key_F8);
        QCOMPARE(Estado(), QStringLiteral("Mateo 1.1"));
        Tecla(Qt::Key_F5);
        QCOMPARE(Estado(), QStringLiteral("Malaquías 4.1"));
        Tecla(Qt::Key_F9);
        QCOMPARE(Estado(), QStringLiteral("Mateo 1.1"));
        QCOMPARE(m_form->LibroCB->currentText(), QStringLiteral("Mateo"));
        Tecla(Qt::Key_F4);
        QCOMPARE(Estado(), QStringLiteral("Malaquías 1.1"));
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        QCOMPARE(Historia(), 7);
        QCOMPARE(m_form->Navegacion->Historia().ListaAtras().last(), (VerseRef{40, 1, 1}));
    }

    void pestanas_y_comparacion()
    {
        Ve(QStringLiteral("Juan"), QStringLiteral("3"), QStringLiteral("3"));
        m_form->TextosTC->setCurrentIndex(1);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{QStringLiteral("El versículo fue omitido en esta traducción")});
        QCOMPARE(Estado(), QStringLiteral("Juan 3.1"));
        QCOMPARE(m_form->BibliaPanel->windowTitle(), QStringLiteral("Solo NT"));
        QCOMPARE(m_form->TabIndex, 1);

        Tecla(Qt::Key_F7);
        m_form->TextosTC->setCurrentIndex(2);
        QCOMPARE(m_form->PanelEstado[1]->text(), QStringLiteral("Todas"));
        QVERIFY(!m_form->Accion(QStringLiteral("VerTextoDoble"))->isEnabled());
        QVERIFY(Pagina().contains(QStringLiteral("Completa")));
        QVERIFY(Pagina().contains(QStringLiteral("43.3.2")));
        QVERIFY(Pagina().contains(QStringLiteral("Solo NT")));
        QCOMPARE(m_form->TablaActual, m_form->Biblia(2).Versos.get());
        QCOMPARE(m_form->TabIndex, 2);

        m_form->TextosTC->setCurrentIndex(0);
        QCOMPARE(Estado(), QStringLiteral("Juan 3.2"));
        QCOMPARE(m_form->TablaActual, m_form->Biblia(1).Versos.get());
        QCOMPARE(m_dialogos->Mensajes().size(), 1);
        // Cambiar de versión no anota historia.
        QCOMPARE(Historia(), 2);
    }

    void texto_doble()
    {
        QAction *doble = m_form->Accion(QStringLiteral("VerTextoDoble"));
        doble->trigger();
        QVERIFY(doble->isChecked());
        QVERIFY(m_form->Visor2->isVisible());
        QCOMPARE(m_form->Visor2->toPlainText(), Pagina());
        Tecla(Qt::Key_F8);
        QVERIFY(Pagina().contains(QStringLiteral("1.2.1")));
        QVERIFY(!m_form->Visor2->toPlainText().contains(QStringLiteral("1.2.1")));
        doble->trigger();
        QVERIFY(!m_form->Visor2->isVisible());
    }
};

QTEST_MAIN(TestLecturaPrincipal)
#include "TestLecturaPrincipal.moc"
