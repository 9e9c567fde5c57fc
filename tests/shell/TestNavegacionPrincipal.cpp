#include "AjustesLimpios.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "NavegacionVentana.h"
#include "Principal.h"
#include "VisorHtml.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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
    std::unique_ptr<TOrvelaForm> m_form;
    DialogosPrueba *m_dialogos = nullptr;

    QAction *Accion(const QString &nombre) const { return m_form->findChild<QAction *>(nombre); }

    void EscribeCita(const QString &texto)
    {
        m_form->CitaEdit->setFocus();
        m_form->CitaEdit->setText(texto);
        QTest::keyClick(m_form->CitaEdit, Qt::Key_Return);
    }

    void PulsaEnArbol(QTreeWidgetItem *nodo)
    {
        QTreeWidget *arbol = m_form->ArbolTV;
        arbol->scrollToItem(nodo);
        const QRect r = arbol->visualItemRect(nodo);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 4, r.center().y()));
    }

    QString NodoElegido() const
    {
        const QTreeWidgetItem *n = m_form->ArbolTV->currentItem();
        if (!n)
            return {};
        return n->parent() ? n->parent()->text(0) + u'/' + n->text(0) : n->text(0);
    }

    QString Explorador() const
    {
        const QListWidgetItem *l = m_form->LibrosLB->currentItem();
        const QListWidgetItem *c = m_form->CapitulosLB->currentItem();
        return (l ? l->text() : QString()) + u'/' + (c ? c->text() : QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        FixturaTextos f(m_programa + u"/Textos"_qs);
        f.Version(u"RV.bbl"_qs, FixturaTextos::BibliaCompleta(2));
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}});
        QVERIFY(FixturaTextos::Citas(m_programa));
    }

    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        m_form = std::make_unique<TOrvelaForm>(m_programa);
        m_form->FormCreate();
        m_form->show();
    }

    void cleanup() { m_form.reset(); }

    void arbol_y_libros_al_crear()
    {
        QCOMPARE(m_form->ArbolTV->topLevelItemCount(), 66);
        QCOMPARE(m_form->ArbolTV->topLevelItem(18)->text(0), u"Sal"_qs);
        QCOMPARE(m_form->ArbolTV->topLevelItem(18)->childCount(), 150);
        QCOMPARE(m_form->LibrosLB->count(), 66);
        // La primera página, al mostrarse la ventana, ya pone el explorador en Génesis.
        QCOMPARE(m_form->CapitulosLB->count(), 50);
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
        QVERIFY(!Accion(u"VerAdelante"_qs)->isEnabled());
    }

    void cita_corta_erronea_avisa_con_mensaje_llano()
    {
        EscribeCita(u"Mateo 5.3"_qs);
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Informacion);
        QCOMPARE(m_dialogos->Pedidos().first().texto, u"Libro incorrecto"_qs);
        QCOMPARE(m_form->CitaActual, (VerseRef{1, 1, 1}));
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
    }

    void cita_corta_y_atras()
    {
        EscribeCita(u"jn 3.2"_qs);
        QCOMPARE(m_form->CitaActual, (VerseRef{43, 3, 2}));
        QVERIFY(Accion(u"VerAtras"_qs)->isEnabled());
        QCOMPARE(m_form->Navegacion->Historia().ListaAtras(), QList<VerseRef>{(VerseRef{1, 1, 1})});

        Accion(u"VerAtras"_qs)->trigger();
        QCOMPARE(m_form->CitaActual, (VerseRef{1, 1, 1}));
        QVERIFY(!Accion(u"VerAtras"_qs)->isEnabled());
        QVERIFY(Accion(u"VerAdelante"_qs)->isEnabled());
        QVERIFY(m_dialogos->Pedidos().isEmpty());
    }

    void cita_corta_muestra_la_pagina_y_sincroniza()
    {
        EscribeCita(u"jn 3.2"_qs);
        QVERIFY(m_form->Visor->toPlainText().contains(u"43.3.2"_qs));
        QCOMPARE(m_form->LibroCB->currentText(), u"Juan"_qs);
        QCOMPARE(m_form->CapituloEdit->text(), u"3"_qs);
        QCOMPARE(m_form->VersoEdit->text(), u"2"_qs);
        QCOMPARE(NodoElegido(), u"Jua/3"_qs);
        QCOMPARE(Explorador(), u"Juan/3"_qs);
        QCOMPARE(m_form->CitaEdit->selectedText(), u"jn 3.2"_qs);
    }

    // El árbol y el explorador no se siguen entre sí, pero ambos siguen al siguiente paso.
    void arbol_explorador_y_un_paso()
    {
        PulsaEnArbol(m_form->ArbolTV->topLevelItem(44));
        QVERIFY(m_form->Visor->toPlainText().contains(u"45.1.1"_qs));
        QCOMPARE(m_form->LibroCB->currentText(), u"Romanos"_qs);
        QCOMPARE(Explorador(), u"Génesis/1"_qs);

        m_form->LibrosLB->setCurrentRow(43);
        m_form->CapitulosLB->scrollToItem(m_form->CapitulosLB->item(4));
        QTest::mouseClick(m_form->CapitulosLB->viewport(), Qt::LeftButton, Qt::NoModifier,
                          m_form->CapitulosLB->visualItemRect(m_form->CapitulosLB->item(4)).center());
        QCOMPARE(m_form->CitaActual, (VerseRef{44, 5, 1}));
        QVERIFY(m_form->Visor->toPlainText().contains(u"44.5.1"_qs));
        QCOMPARE(m_form->LibroCB->currentText(), u"Hechos"_qs);
        QCOMPARE(NodoElegido(), u"Rom/1"_qs);

        Accion(u"VerVerSig"_qs)->trigger();
        QCOMPARE(m_form->CitaActual, (VerseRef{44, 5, 2}));
        QCOMPARE(NodoElegido(), u"Hec/5"_qs);
        QCOMPARE(Explorador(), u"Hechos/5"_qs);
        QCOMPARE(m_form->Navegacion->Historia().ListaAtras(),
                 (QList<VerseRef>{{1, 1, 1}, {45, 1, 1}, {44, 5, 1}}));
    }

    void clic_en_el_arbol()
    {
        QTreeWidgetItem *romanos = m_form->ArbolTV->topLevelItem(44);
        PulsaEnArbol(romanos);
        QCOMPARE(m_form->CitaActual, (VerseRef{45, 1, 1}));
        QCOMPARE(m_form->ArbolTV->currentItem(), romanos->child(0));
        QVERIFY(Accion(u"VerAtras"_qs)->isEnabled());
    }
};

QTEST_MAIN(TestNavegacionPrincipal)
#include "TestNavegacionPrincipal.moc"
