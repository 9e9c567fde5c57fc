/*
 * Drives the main window over a one-version fixture, the whole Bible with two verses per chapter,
 * and checks navigation. It covers the book tree and explorer lists at creation, the short
 * citation field and its error message, the back and forward actions and history, clicks in the
 * tree and the chapter list, the fallback to verse 1 with its accessible description, and zoom on
 * the comparison tab. Each test builds a new window on reset settings and clears the dialogs after
 * construction. The helpers report the tree node as parent/child, report the explorer as
 * book/chapter, and click items at their on-screen rectangle so the widgets receive real mouse
 * events.
 */
#include "AjustesLimpios.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "Principal.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// La navegación dentro de la ventana principal: árbol al crear, cita corta, mensajes e historia.
class TestNavegacionPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_programa;
    std::unique_ptr<VentanaPrueba> m_v;
    DialogosPrueba *m_dialogos = nullptr;

    QAction *Accion(const QString &nombre) const { return m_v->Accion(nombre); }
    QTreeWidget *Arbol() const { return m_v->Control<QTreeWidget>(u"ArbolTV"_qs); }
    QListWidget *Lista(const QString &nombre) const { return m_v->Control<QListWidget>(nombre); }
    QString Campo(const QString &nombre) const { return m_v->Control<QLineEdit>(nombre)->text(); }
    QString Libro() const { return m_v->Control<QComboBox>(u"LibroCB"_qs)->currentText(); }
    // Reference into the window's state, usable only while m_v is alive.
    const VerseRef &Cita() const { return m_v->Estado().CitaActual(); }
    QList<VerseRef> Atras() const { return m_v->Estado().Historia().ListaAtras(); }

    void PulsaEnArbol(QTreeWidgetItem *nodo)
    {
        QTreeWidget *arbol = Arbol();
        // Scrolls first so the computed point lies inside the viewport and the click lands on the
        // item.
        arbol->scrollToItem(nodo);
        const QRect r = arbol->visualItemRect(nodo);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 4, r.center().y()));
    }

    QString NodoElegido() const
    {
        const QTreeWidgetItem *n = Arbol()->currentItem();
        if (!n)
            return {};
        // A top-level node gives its own text, and a chapter gives parent/child, for example
        // Jua/3.
        return n->parent() ? n->parent()->text(0) + u'/' + n->text(0) : n->text(0);
    }

    QString Explorador() const
    {
        const QListWidgetItem *l = Lista(u"LibrosLB"_qs)->currentItem();
        const QListWidgetItem *c = Lista(u"CapitulosLB"_qs)->currentItem();
        // A missing current item leaves its side empty, but the slash is always present.
        return (l ? l->text() : QString()) + u'/' + (c ? c->text() : QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        QVERIFY(FixturaTextos::ProgramaDeUnaVersion(m_programa, FixturaTextos::BibliaCompleta(2)));
    }

    // Removes the installed test dialogs after the last test.
    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        m_v = std::make_unique<VentanaPrueba>(m_programa);
        // La cita del día del arranque no es de estas pruebas.
        m_dialogos->Limpia();
    }

    void cleanup() { m_v.reset(); }

    void arbol_y_libros_al_crear()
    {
        QTreeWidget *arbol = Arbol();
        // 66 books, with the nineteenth (index 18) holding 150 chapter children; the fixture keeps
        // real chapter counts, such as 50 for Genesis.
        QCOMPARE(arbol->topLevelItemCount(), 66);
        QCOMPARE(arbol->topLevelItem(18)->text(0), u"Sal"_qs);
        QCOMPARE(arbol->topLevelItem(18)->childCount(), 150);
        QCOMPARE(Lista(u"LibrosLB"_qs)->count(), 66);
        // La primera página, al mostrarse la ventana, ya pone el explorador en Génesis.
        QCOMPARE(Lista(u"CapitulosLB"_qs)->count(), 50);
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
        QVERIFY(!Accion(u"VerAdelante"_qs)->isEnabled());
    }

    void cita_corta_erronea_avisa_con_mensaje_llano()
    {
        // An unrecognised book name raises exactly one information dialog. The position stays at
        // Genesis 1.1, and Back stays disabled because nothing was recorded.
        m_v->EscribeCita(u"Romans 5.3"_qs);
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Informacion);
        QCOMPARE(m_dialogos->Pedidos().first().texto, u"Libro incorrecto"_qs);
        QCOMPARE(Cita(), (VerseRef{1, 1, 1}));
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
    }

    void cita_corta_y_atras()
    {
        m_v->EscribeCita(u"jn 3.2"_qs);
        QCOMPARE(Cita(), (VerseRef{43, 3, 2}));
        QVERIFY(Accion(u"VerAtras"_qs)->isEnabled());
        // The starting page, Genesis 1.1, is the only entry behind the new position.
        QCOMPARE(Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});

        m_v->Dispara(u"VerAtras"_qs);
        QCOMPARE(Cita(), (VerseRef{1, 1, 1}));
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
        QVERIFY(Accion(u"VerAdelante"_qs)->isEnabled());
        QVERIFY(m_dialogos->Pedidos().isEmpty());
    }

    void cita_corta_muestra_la_pagina_y_sincroniza()
    {
        m_v->EscribeCita(u"jn 3.2"_qs);
        QVERIFY(m_v->TextoPagina().contains(u"43.3.2"_qs));
        QCOMPARE(Libro(), u"Juan"_qs);
        QCOMPARE(Campo(u"CapituloEdit"_qs), u"3"_qs);
        QCOMPARE(Campo(u"VersoEdit"_qs), u"2"_qs);
        QCOMPARE(NodoElegido(), u"Jua/3"_qs);
        QCOMPARE(Explorador(), u"Juan/3"_qs);
        // The citation text is left selected after the jump.
        QCOMPARE(m_v->Control<QLineEdit>(u"CitaEdit"_qs)->selectedText(), u"jn 3.2"_qs);
    }

    // El árbol y el explorador no se siguen entre sí, pero ambos siguen al siguiente paso.
    void arbol_explorador_y_un_paso()
    {
        // A click in the tree moves to Romans 1.1 and updates the combo, but the explorer stays on
        // Genesis/1.
        PulsaEnArbol(Arbol()->topLevelItem(44));
        QVERIFY(m_v->TextoPagina().contains(u"45.1.1"_qs));
        QCOMPARE(Libro(), u"Romanos"_qs);
        QCOMPARE(Explorador(), u"Génesis/1"_qs);

        QListWidget *capitulos = Lista(u"CapitulosLB"_qs);
        // Selecting the book row alone does not navigate; the click on the fifth chapter does, and
        // the tree stays on Rom/1.
        Lista(u"LibrosLB"_qs)->setCurrentRow(43);
        capitulos->scrollToItem(capitulos->item(4));
        QTest::mouseClick(capitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                          capitulos->visualItemRect(capitulos->item(4)).center());
        QCOMPARE(Cita(), (VerseRef{44, 5, 1}));
        QVERIFY(m_v->TextoPagina().contains(u"44.5.1"_qs));
        QCOMPARE(Libro(), u"Hechos"_qs);
        QCOMPARE(NodoElegido(), u"Rom/1"_qs);

        // The next-verse step brings both the tree and the explorer to Acts 5, and history now
        // holds three entries.
        m_v->Dispara(u"VerVerSig"_qs);
        QCOMPARE(Cita(), (VerseRef{44, 5, 2}));
        QCOMPARE(NodoElegido(), u"Hec/5"_qs);
        QCOMPARE(Explorador(), u"Hechos/5"_qs);
        QCOMPARE(Atras(), (QList<VerseRef>{{1, 1, 1}, {45, 1, 1}, {44, 5, 1}}));
    }

    // Un clic en el capítulo que el explorador ya tiene marcado es la elección del usuario: lleva allí.
    void clic_en_el_capitulo_ya_marcado()
    {
        PulsaEnArbol(Arbol()->topLevelItem(44));
        QCOMPARE(Cita(), (VerseRef{45, 1, 1}));
        QCOMPARE(Explorador(), u"Génesis/1"_qs);
        QListWidget *capitulos = Lista(u"CapitulosLB"_qs);
        // Chapter 1 is already selected, yet clicking it still navigates back to Genesis and
        // records Romans.
        QVERIFY(capitulos->item(0)->isSelected());
        QTest::mouseClick(capitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                          capitulos->visualItemRect(capitulos->item(0)).center());
        QCOMPARE(Cita(), (VerseRef{1, 1, 1}));
        QVERIFY(m_v->TextoPagina().contains(u"1.1.1"_qs));
        QCOMPARE(Libro(), u"Genesis"_qs);
        QCOMPARE(Atras(), (QList<VerseRef>{{1, 1, 1}, {45, 1, 1}}));
        // Otro clic en él es otra elección, con su entrada de historia; un clic en otra fila navega una sola vez.
        QTest::mouseClick(capitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                          capitulos->visualItemRect(capitulos->item(0)).center());
        // Clicking the same row again adds another entry, while clicking chapter 2 adds exactly
        // one more.
        QCOMPARE(Atras().size(), 3);
        QTest::mouseClick(capitulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                          capitulos->visualItemRect(capitulos->item(1)).center());
        QCOMPARE(Cita(), (VerseRef{1, 2, 1}));
        QCOMPARE(Atras().size(), 4);
    }

    // El versículo que la versión no tiene cae al 1, y ese cambio se anuncia: el visor dice a un lector de pantalla
    // el versículo en que está de verdad.
    void caida_al_versiculo_uno_se_anuncia()
    {
        // Verse 99 is missing, so the position falls to verse 1 with one message. The viewer's
        // accessible description names the verse actually shown.
        m_v->EscribeCita(u"jud 1.99"_qs);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{u"El versículo fue omitido en esta traducción"_qs});
        QCOMPARE(Cita(), (VerseRef{65, 1, 1}));
        QCOMPARE(Campo(u"VersoEdit"_qs), u"1"_qs);
        QAccessibleInterface *visor = QAccessible::queryAccessibleInterface(m_v->Control(u"Visor"_qs));
        QVERIFY(visor);
        QCOMPARE(visor->text(QAccessible::Description), u"Versículo actual: Judas 1.1"_qs);
    }

    // En la pestaña de comparación, "Aumentar" y "Disminuir" rehacen la comparación, no la página del capítulo,
    // y no mueven la posición a espaldas de los campos.
    void zoom_en_la_comparacion()
    {
        auto *pestanas = m_v->Control<QTabBar>(u"TextosTC"_qs);
        // The last tab is the comparison tab.
        pestanas->setCurrentIndex(pestanas->count() - 1);
        QVERIFY(m_v->Ventana().EsPestanaCompara());
        // Un versículo que la versión no tiene: la comparación lo dice sin mover la posición.
        m_v->Escribe(u"VersoEdit"_qs, u"99"_qs);
        QCOMPARE(Cita(), (VerseRef{1, 1, 99}));
        const QString comparacion = m_v->TextoPagina();
        QVERIFY(!comparacion.contains(u"1.1.2"_qs));
        m_dialogos->Limpia();
        // Each zoom action rebuilds the HTML but leaves the plain text the same, raises no dialog
        // and leaves the position and fields unchanged.
        for (const char *orden : {"HerramientasZoomMas", "HerramientasZoomMenos"}) {
            const QString html = m_v->Control<VisorHtml>(u"Visor"_qs)->TextoDocumento();
            m_v->Dispara(QString::fromLatin1(orden));
            QCOMPARE(m_v->TextoPagina(), comparacion);
            QVERIFY(m_v->Control<VisorHtml>(u"Visor"_qs)->TextoDocumento() != html);
        }
        QVERIFY(m_dialogos->Pedidos().isEmpty());
        QCOMPARE(Cita(), (VerseRef{1, 1, 99}));
        QCOMPARE(Campo(u"VersoEdit"_qs), u"99"_qs);
    }

    void clic_en_el_arbol()
    {
        QTreeWidgetItem *romanos = Arbol()->topLevelItem(44);
        PulsaEnArbol(romanos);
        QCOMPARE(Cita(), (VerseRef{45, 1, 1}));
        // A click on a top-level book makes its first chapter the current tree item.
        QCOMPARE(Arbol()->currentItem(), romanos->child(0));
        QVERIFY(Accion(u"VerAtras"_qs)->isEnabled());
    }
};

QTEST_MAIN(TestNavegacionPrincipal)
#include "TestNavegacionPrincipal.moc"
