/*
 * Drives the real main window through VentanaPrueba, over two versions built once per run in a
 * temporary folder, and checks reading: typing into the fields and pressing Enter, the chapter
 * arrows, the step keys F4 to F9, switching version tabs including the comparison tab, and the
 * second viewer. Before each test, init resets the settings and builds a new window. It clears the
 * test dialogs after construction so that messages raised during startup do not count. The helpers
 * read the status label, the page text and the size of the back history, and type with key clicks
 * so the field validators act as they would for a user.
 */
#include "AjustesLimpios.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "FlechasNumero.h"
#include "Principal.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// La ventana real con dos versiones: una Biblia completa de tres versículos por capítulo y un
// Nuevo Testamento de dos.
class TestLecturaPrincipal : public QObject
{
    Q_OBJECT

private:
    // Root of the fixture program folder, and the folder AjustesLimpios resets before each test,
    // so every test starts from the same texts and from empty settings.
    QTemporaryDir m_tmp;
    QString m_programa;
    // Recreated in init and released in cleanup, so no window state carries from one test into the
    // next.
    std::unique_ptr<VentanaPrueba> m_v;
    // Returned by InstalaDialogosPrueba and not owned here; each test reads from it only the
    // messages its own actions raised.
    DialogosPrueba *m_dialogos = nullptr;

    QString Cita() const { return m_v->Control<QLabel>(u"PanelEstado0"_qs)->text(); }
    QString Pagina() const { return m_v->TextoPagina(); }
    // Number of positions behind the current one; the tests use it to tell which moves record
    // history and which do not.
    qsizetype Historia() const { return m_v->Estado().Historia().ListaAtras().size(); }
    QLineEdit *Campo(const QString &nombre) const { return m_v->Control<QLineEdit>(nombre); }
    QTabBar *Pestanas() const { return m_v->Control<QTabBar>(u"TextosTC"_qs); }
    // Step keys go to the viewer control, since that is where the window reacts to F4 to F9.
    void Tecla(Qt::Key tecla) { QTest::keyClick(m_v->Control(u"Visor"_qs), tecla); }
    // Borra el campo y escribe, como el usuario: lo que el validador rechaza no entra.
    void Reescribe(const QString &campo, const QString &texto)
    {
        // Select-all followed by Backspace empties the field through the keyboard, so the
        // validator handles the deletion and the typing that follows exactly as it would for a
        // user.
        Campo(campo)->selectAll();
        QTest::keyClick(Campo(campo), Qt::Key_Backspace);
        m_v->Escribe(campo, texto, false);
    }
    // El libro se escribe sin darle el foco: al perderlo, el cuadro tomaría la grafía de su lista, y aquí se mira
    // que "Ir hacia" no reescribe lo que el usuario escribió.
    void Ve(const QString &libro, const QString &cap, const QString &ver)
    {
        auto *libroCB = m_v->Control<QComboBox>(u"LibroCB"_qs);
        libroCB->lineEdit()->selectAll();
        QTest::keyClicks(libroCB, libro);
        Reescribe(u"CapituloEdit"_qs, cap);
        Reescribe(u"VersoEdit"_qs, ver);
        // Return in the verse field starts navigation; for example, Ve("romanos", "8", "2") ends
        // at book 45, chapter 8, verse 2.
        QTest::keyClick(Campo(u"VersoEdit"_qs), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(QStringLiteral("programa"));
        // Version A has every book with three verses per chapter, and B has only the New Testament
        // with two, so verse 3 or any Old Testament passage has nothing to show in B.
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
        m_v = std::make_unique<VentanaPrueba>(m_programa);
        // Cleared a second time, after construction, so whatever the window reports while starting
        // up is not counted by the test.
        m_dialogos->Limpia();
    }

    void cleanup() { m_v.reset(); }

    // La primera vez que se muestra, la ventana dibuja la página de los campos sin anotar historia.
    void primera_pagina()
    {
        QCOMPARE(Cita(), QStringLiteral("Génesis 1.1"));
        QCOMPARE(m_v->Control<QLabel>(u"LibroLbl"_qs)->text(), QStringLiteral("Génesis  1"));
        // Page text marks verses as book.chapter.verse, so 1.1.3 shows that the whole first
        // chapter of three verses was drawn, not just the first verse.
        QVERIFY(Pagina().contains(QStringLiteral("1.1.3")));
        QVERIFY(!m_v->Estado().Restaurando());
        QCOMPARE(Historia(), 0);
    }

    void campos_e_intro()
    {
        Ve(QStringLiteral("romanos"), QStringLiteral("8"), QStringLiteral("2"));
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{45, 8, 2}));
        QCOMPARE(Cita(), QStringLiteral("Romanos 8.2"));
        QVERIFY(Pagina().contains(QStringLiteral("45.8.2")));
        // The combo keeps the lowercase text as typed; going to the passage does not replace it
        // with the list's spelling.
        QCOMPARE(m_v->Control<QComboBox>(u"LibroCB"_qs)->currentText(), QStringLiteral("romanos"));
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        QCOMPARE(Historia(), 1);
        // El árbol y el explorador siguen a la página.
        QCOMPARE(m_v->Control<QListWidget>(u"CapitulosLB"_qs)->currentRow(), 7);
        QCOMPARE(m_v->Control<QTreeWidget>(u"ArbolTV"_qs)->currentItem()->parent()->text(0), QStringLiteral("Rom"));

        // The validator rejects "x", so the field stays empty. Enter then reports the empty value
        // as not an integer and leaves both the position and the history unchanged.
        Reescribe(u"CapituloEdit"_qs, QStringLiteral("x"));
        QCOMPARE(Campo(u"CapituloEdit"_qs)->text(), QString());
        QTest::keyClick(Campo(u"CapituloEdit"_qs), Qt::Key_Return);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{QStringLiteral("'' no es un valor entero válido")});
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{45, 8, 2}));
        QCOMPARE(Cita(), QStringLiteral("Romanos 8.2"));
        QCOMPARE(Historia(), 1);
    }

    void flechas_del_capitulo()
    {
        auto *flechasCapitulo = m_v->Control<FlechasNumero>(u"UpDown1"_qs);
        // The value 176 gets past the validator but is above the chapter maximum. One step down
        // gives 150, the maximum, not 175. The verse arrows report 100, and neither control moves
        // the position off Genesis 1.1.
        Reescribe(u"CapituloEdit"_qs, QStringLiteral("176"));
        QCOMPARE(Campo(u"CapituloEdit"_qs)->text(), QStringLiteral("176"));
        flechasCapitulo->stepDown();
        QCOMPARE(Campo(u"CapituloEdit"_qs)->text(), QStringLiteral("150"));
        QCOMPARE(flechasCapitulo->Maximo(), 150);
        QCOMPARE(m_v->Control<FlechasNumero>(u"UpDown2"_qs)->Maximo(), 100);
        QCOMPARE(Cita(), QStringLiteral("Génesis 1.1"));
    }

    void teclas_de_paso()
    {
        // Starts on the last verse of Malachi in version A. Each key pair crosses the boundary
        // into Matthew and back: F7 and F6 move by one verse, F8 and F5 by one chapter, and F9 and
        // F4 by one book. Every step lands on verse 1 except the step back by one verse.
        Ve(QStringLiteral("Malaquias"), QStringLiteral("4"), QStringLiteral("3"));
        Tecla(Qt::Key_F7);
        QCOMPARE(Cita(), QStringLiteral("Mateo 1.1"));
        QCOMPARE(Campo(u"VersoEdit"_qs)->text(), QStringLiteral("1"));
        Tecla(Qt::Key_F6);
        QCOMPARE(Cita(), QStringLiteral("Malaquías 4.3"));
        Tecla(Qt::Key_F8);
        QCOMPARE(Cita(), QStringLiteral("Mateo 1.1"));
        Tecla(Qt::Key_F5);
        QCOMPARE(Cita(), QStringLiteral("Malaquías 4.1"));
        Tecla(Qt::Key_F9);
        QCOMPARE(Cita(), QStringLiteral("Mateo 1.1"));
        // Unlike typed text, a step key rewrites the combo with the name of the new book.
        QCOMPARE(m_v->Control<QComboBox>(u"LibroCB"_qs)->currentText(), QStringLiteral("Mateo"));
        Tecla(Qt::Key_F4);
        QCOMPARE(Cita(), QStringLiteral("Malaquías 1.1"));
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        // Ve plus six keys give seven entries; the last one pushed is Matthew 1.1, where the
        // position stood before F4.
        QCOMPARE(Historia(), 7);
        QCOMPARE(m_v->Estado().Historia().ListaAtras().last(), (VerseRef{40, 1, 1}));
    }

    void pestanas_y_comparacion()
    {
        EstadoLectura &estado = m_v->Estado();
        Ve(QStringLiteral("Juan"), QStringLiteral("3"), QStringLiteral("3"));
        // Tab 1 shows version B, which has no verse 3. The position falls back to John 3.1 with
        // one message, and the dock title becomes that version's name.
        Pestanas()->setCurrentIndex(1);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{QStringLiteral("El versículo fue omitido en esta traducción")});
        QCOMPARE(Cita(), QStringLiteral("Juan 3.1"));
        QCOMPARE(m_v->Control<QDockWidget>(u"BibliaPanel"_qs)->windowTitle(), QStringLiteral("Solo NT"));
        QCOMPARE(m_v->Ventana().PestanaElegida(), 1);

        Tecla(Qt::Key_F7);
        // The comparison tab puts "Todas" in the second status panel, disables the double view,
        // and shows both version names around verse 43.3.2, reached with F7.
        Pestanas()->setCurrentIndex(2);
        QCOMPARE(m_v->Control<QLabel>(u"PanelEstado1"_qs)->text(), QStringLiteral("Todas"));
        QVERIFY(!m_v->Accion(QStringLiteral("VerTextoDoble"))->isEnabled());
        QVERIFY(Pagina().contains(QStringLiteral("Completa")));
        QVERIFY(Pagina().contains(QStringLiteral("43.3.2")));
        QVERIFY(Pagina().contains(QStringLiteral("Solo NT")));
        QCOMPARE(estado.TablaActual(), estado.Biblia(2).Versos.get());
        QCOMPARE(m_v->Ventana().PestanaElegida(), 2);

        // Returning to tab 0 keeps John 3.2 and raises no second message; only Ve and F7 added
        // history.
        Pestanas()->setCurrentIndex(0);
        QCOMPARE(Cita(), QStringLiteral("Juan 3.2"));
        QCOMPARE(estado.TablaActual(), estado.Biblia(1).Versos.get());
        QCOMPARE(m_dialogos->Mensajes().size(), 1);
        // Cambiar de versión no anota historia.
        QCOMPARE(Historia(), 2);
    }

    void texto_doble()
    {
        auto *visor2 = m_v->Control<VisorHtml>(u"Visor2"_qs);
        // The first trigger checks the action and shows the second viewer with the same text. F8
        // then changes only the main viewer, and a second trigger hides the second viewer again.
        m_v->Dispara(QStringLiteral("VerTextoDoble"));
        QVERIFY(m_v->Accion(QStringLiteral("VerTextoDoble"))->isChecked());
        QVERIFY(visor2->isVisible());
        QCOMPARE(visor2->toPlainText(), Pagina());
        Tecla(Qt::Key_F8);
        QVERIFY(Pagina().contains(QStringLiteral("1.2.1")));
        QVERIFY(!visor2->toPlainText().contains(QStringLiteral("1.2.1")));
        m_v->Dispara(QStringLiteral("VerTextoDoble"));
        QVERIFY(!visor2->isVisible());
    }
};

QTEST_MAIN(TestLecturaPrincipal)
#include "TestLecturaPrincipal.moc"
