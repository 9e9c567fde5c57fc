/*
 * Drives the citation, tree and explorer panels together over one EstadoLectura, as a window
 * would, by sending real clicks and key presses to their widgets. Ventana lays the three panels
 * out in a shown widget and installs test dialogs that collect messages. It also listens to the
 * state: Navegando records the origin of the command in progress, and the page callback and
 * ActualizaCampos count only moves not started by IrPorOtroComando. EstadoCambiado mirrors whether
 * Back and Forward are enabled. Each test builds its own Ventana, acts, then compares the current
 * place, the back list, the selected tree node, the explorer lists and the messages.
 */
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "PanelArbol.h"
#include "PanelCita.h"
#include "PanelExplorador.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// VerseRef serves as a data-driven column and is read with QFETCH, which needs it registered as a
// metatype.
Q_DECLARE_METATYPE(VerseRef)

namespace {

// Los tres paneles de la navegación sobre un mismo estado, como los arma la ventana; anota cada página pedida,
// cada mensaje y lo que la historia avisa para "Atrás" y "Adelante".
struct Ventana
{
    // The panels below are children of this widget. Members are initialized in declaration order,
    // so estado exists before the panels that take it.
    QWidget raiz;
    EstadoLectura estado;
    // Messages the panels would show in dialogs are gathered here and read by Mensajes. The
    // destructor hands nullptr to Dialogos::Usa.
    DialogosPrueba *dialogos = InstalaDialogosPrueba();
    PanelCita *panelCita = new PanelCita(estado, &raiz);
    PanelArbol *panelArbol = new PanelArbol(estado, &raiz);
    PanelExplorador *panelExplorador = new PanelExplorador(estado, &raiz);
    // These pointers are read from the panels' controls, so they rely on the panels built just
    // above.
    QLineEdit *CitaEdit = panelCita->Controles().CitaEdit;
    QToolButton *IrCitaBtn = panelCita->Controles().IrCitaBtn;
    QTreeWidget *ArbolTV = panelArbol->ArbolTV();
    QListWidget *LibrosLB = panelExplorador->Controles().LibrosLB;
    QListWidget *CapitulosLB = panelExplorador->Controles().CapitulosLB;
    QToolButton *ENormalBtn = panelExplorador->Controles().ENormalBtn;
    QToolButton *EAlfabeticoBtn = panelExplorador->Controles().EAlfabeticoBtn;

    // La orden en curso, según `Navegando`: las páginas de `IrPorOtroComando` no cuentan.
    EstadoLectura::Origen origen = EstadoLectura::Origen::Campos;
    // Places requested through the page callback, in order, leaving out moves with origin
    // Busqueda.
    QList<VerseRef> paginas;
    // Counts ActualizaCampos signals, leaving out those from Busqueda moves.
    int actualizaciones = 0;
    // Lo último que avisó la historia: lo que habilita "Atrás" y "Adelante" en la ventana.
    bool hayAtras = estado.Historia().AtrasHabilitado();
    bool hayAdelante = estado.Historia().AdelanteHabilitado();

    Ventana()
    {
        auto *caja = new QHBoxLayout(&raiz);
        for (QWidget *w : std::initializer_list<QWidget *>{panelCita, panelArbol, panelExplorador})
            caja->addWidget(w);
        // El árbol, ancho: una pulsación junto al texto de un nodo cae aún sobre su fila.
        panelArbol->setMinimumWidth(320);
        raiz.resize(900, 500);

        // The raiz context drops these lambdas along with the widget. origen is set here so the
        // two handlers below can tell which command is running when they fire.
        QObject::connect(&estado, &EstadoLectura::Navegando, &raiz,
                         [this](EstadoLectura::Origen o) { origen = o; });
        estado.PonPagina([this] {
            if (origen != EstadoLectura::Origen::Busqueda)
                paginas.append(estado.CitaActual());
            return true;
        });
        QObject::connect(&estado, &EstadoLectura::ActualizaCampos, &raiz, [this] {
            if (origen != EstadoLectura::Origen::Busqueda)
                ++actualizaciones;
        });
        QObject::connect(&estado.Historia(), &Historia::EstadoCambiado, &raiz, [this](bool atras, bool adelante) {
            hayAtras = atras;
            hayAdelante = adelante;
        });
        // The tree and the book list start empty; filling them gives every test 66 books to act
        // on.
        panelArbol->LlenaArbol();
        panelExplorador->LlenaLibros();
        // Showing the window gives items real geometry, which the mouse clicks and visualItemRect
        // rely on.
        raiz.show();
    }
    ~Ventana() { Dialogos::Usa(nullptr); }

    // "Atrás" y "Adelante" como los pulsa el usuario: apagados no hacen nada.
    void PulsaAtras()
    {
        // A disabled button ignores clicks. Calling VuelveAtras only when the last signal enabled
        // it lets a test press more times than there are entries, as atras_y_adelante does.
        if (hayAtras)
            estado.VuelveAtras();
    }
    void PulsaAdelante()
    {
        if (hayAdelante)
            estado.VuelveAdelante();
    }

    const VerseRef &Cita() const { return estado.CitaActual(); }
    const QList<VerseRef> &Atras() { return estado.Historia().ListaAtras(); }
    QStringList Mensajes() const { return dialogos->Mensajes(); }

    // Un comando ajeno al árbol y al explorador (abrir un hallazgo) que lleva a `cita` y sincroniza ambos.
    void IrPorOtroComando(const VerseRef &cita)
    {
        // Origin Busqueda makes the fixture record no page or field update. Historial::Atras still
        // puts the place being left on the back list.
        estado.IrA({cita, EstadoLectura::Origen::Busqueda, EstadoLectura::Historial::Atras});
    }

    QTreeWidgetItem *Nodo(int libro, int capitulo = 0) const
    {
        // Books and chapters count from 1, tree rows from 0. Nodo(19, 150) is child 149 of
        // top-level row 18, and chapter 0 gives the book row itself.
        QTreeWidgetItem *l = ArbolTV->topLevelItem(libro - 1);
        return capitulo > 0 ? l->child(capitulo - 1) : l;
    }

    QPoint SobreTexto(QTreeWidgetItem *nodo) const
    {
        // Scrolling first ensures the rect belongs to a visible row that a click can reach.
        ArbolTV->scrollToItem(nodo);
        const QRect r = ArbolTV->visualItemRect(nodo);
        // Six pixels in from the row's left edge lands on the node's text, right of the expand
        // arrow in the indentation to its left.
        return QPoint(r.left() + 6, r.center().y());
    }

    void Pulsa(QTreeWidgetItem *nodo, Qt::MouseButton boton = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(ArbolTV->viewport(), boton, mods, SobreTexto(nodo));
    }

    QString NodoElegido() const
    {
        const QTreeWidgetItem *n = ArbolTV->currentItem();
        if (!n)
            return {};
        // A chapter reads as "book/chapter", for example "Sal/150". A book node gives only its own
        // text, and no current item gives an empty string.
        return n->parent() ? n->parent()->text(0) + u'/' + n->text(0) : n->text(0);
    }

    QString Explorador() const
    {
        const QListWidgetItem *l = LibrosLB->currentItem();
        const QListWidgetItem *c = CapitulosLB->currentItem();
        // A missing item leaves its side empty: no selection gives "/", and a book with no chosen
        // chapter gives "Salmos/".
        return (l ? l->text() : QString()) + u'/' + (c ? c->text() : QString());
    }
};

} // namespace

class TestNavegacionVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arbol_y_libros_llenos()
    {
        Ventana v;
        // 66 top-level books with 1189 chapter children in all. The tree shows abbreviated book
        // names and the explorer list shows full ones.
        QCOMPARE(v.ArbolTV->topLevelItemCount(), 66);
        int capitulos = 0;
        for (int i = 0; i < v.ArbolTV->topLevelItemCount(); ++i)
            capitulos += v.ArbolTV->topLevelItem(i)->childCount();
        QCOMPARE(capitulos, 1189);
        QCOMPARE(v.ArbolTV->topLevelItem(0)->text(0), u"Gen"_qs);
        QCOMPARE(v.ArbolTV->topLevelItem(56)->text(0), u"File"_qs);
        QCOMPARE(v.Nodo(19, 150)->text(0), u"150"_qs);
        QVERIFY(!(v.Nodo(19)->flags() & Qt::ItemIsEditable));
        QCOMPARE(v.LibrosLB->count(), 66);
        QCOMPARE(v.LibrosLB->item(0)->text(), u"Génesis"_qs);
        QCOMPARE(v.LibrosLB->item(65)->text(), u"Apocalipsis"_qs);
        // The chapter list stays empty until a book is chosen in the explorer.
        QCOMPARE(v.CapitulosLB->count(), 0);
    }

    void clic_en_el_texto_de_un_libro_va_al_capitulo_1()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{43, 3, 16});
        v.Pulsa(v.Nodo(19));
        // A click on a book's text goes to its chapter 1 and selects the chapter node, not the
        // book. It counts as one page and one field update.
        QCOMPARE(v.Cita(), (VerseRef{19, 1, 1}));
        QCOMPARE(v.paginas, QList<VerseRef>{(VerseRef{19, 1, 1})});
        QCOMPARE(v.actualizaciones, 1);
        QCOMPARE(v.NodoElegido(), u"Sal/1"_qs);
        QCOMPARE(v.Atras().last(), (VerseRef{43, 3, 16}));
        // El explorador no sigue al árbol.
        QCOMPARE(v.Explorador(), u"Juan/3"_qs);

        // Clicking a chapter node goes straight to that chapter, saving 19:1:1 as the place left.
        v.Pulsa(v.Nodo(19, 150));
        QCOMPARE(v.Cita(), (VerseRef{19, 150, 1}));
        QCOMPARE(v.NodoElegido(), u"Sal/150"_qs);
        QCOMPARE(v.Atras().last(), (VerseRef{19, 1, 1}));
        QCOMPARE(v.Explorador(), u"Juan/3"_qs);
    }

    void pulsaciones_que_no_navegan_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("desplazamiento");
        // Buttons and modifiers are stored as int and cast back when the test fetches them.
        QTest::newRow("botón derecho") << int(Qt::RightButton) << int(Qt::NoModifier) << 0;
        QTest::newRow("con Control") << int(Qt::LeftButton) << int(Qt::ControlModifier) << 0;
        QTest::newRow("con Mayúsculas") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("con Alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << 0;
        // 200 pixels to the right leaves the text but, as checked before clicking, not the row.
        QTest::newRow("espacio vacío junto al texto") << int(Qt::LeftButton) << int(Qt::NoModifier) << 200;
    }
    void pulsaciones_que_no_navegan()
    {
        QFETCH(int, boton);
        QFETCH(int, mods);
        QFETCH(int, desplazamiento);
        Ventana v;
        const QPoint punto = v.SobreTexto(v.Nodo(40)) + QPoint(desplazamiento, 0);
        // La pulsación cae sobre la fila de Mateo, no fuera del árbol.
        QCOMPARE(v.ArbolTV->itemAt(punto), v.Nodo(40));
        QTest::mouseClick(v.ArbolTV->viewport(), Qt::MouseButton(boton), Qt::KeyboardModifiers(mods), punto);
        QVERIFY(v.paginas.isEmpty());
        QVERIFY(v.Atras().isEmpty());
        // The place stays at 1:1:1, where a new EstadoLectura starts.
        QCOMPARE(v.Cita(), (VerseRef{1, 1, 1}));
    }

    void clic_en_el_boton_de_expandir_solo_abre()
    {
        Ventana v;
        QTreeWidgetItem *mateo = v.Nodo(40);
        QVERIFY(!mateo->isExpanded());
        v.ArbolTV->scrollToItem(mateo);
        const QRect r = v.ArbolTV->visualItemRect(mateo);
        // Half an indentation left of the row rect is the expand arrow of a top-level node.
        const QPoint boton(r.left() - v.ArbolTV->indentation() / 2, r.center().y());
        QTest::mouseClick(v.ArbolTV->viewport(), Qt::LeftButton, Qt::NoModifier, boton);
        QVERIFY(mateo->isExpanded());
        QVERIFY(v.paginas.isEmpty());
        QVERIFY(v.Atras().isEmpty());
    }

    void flechas_en_el_arbol_no_navegan_e_intro_si()
    {
        Ventana v;
        v.ArbolTV->setFocus();
        v.ArbolTV->setCurrentItem(v.Nodo(1));
        // Two Downs from Gen reach Lev, and Right only expands it. Moving the current item never
        // navigates.
        QTest::keyClick(v.ArbolTV, Qt::Key_Down);
        QTest::keyClick(v.ArbolTV, Qt::Key_Down);
        QTest::keyClick(v.ArbolTV, Qt::Key_Right);
        QCOMPARE(v.NodoElegido(), u"Lev"_qs);
        QVERIFY(v.paginas.isEmpty());
        QVERIFY(v.Atras().isEmpty());

        // Shift+Return does not navigate; only plain Return or keypad Enter do.
        QTest::keyClick(v.ArbolTV, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(v.paginas.isEmpty());

        QTest::keyClick(v.ArbolTV, Qt::Key_Return);
        // Return on a book goes to its chapter 1 and selects that node, as a click does.
        QCOMPARE(v.Cita(), (VerseRef{3, 1, 1}));
        QCOMPARE(v.NodoElegido(), u"Lev/1"_qs);
        QCOMPARE(v.Atras().size(), 1);

        QTest::keyClick(v.ArbolTV, Qt::Key_Down);
        QTest::keyClick(v.ArbolTV, Qt::Key_Down);
        QCOMPARE(v.Cita(), (VerseRef{3, 1, 1}));
        // Keypad Enter comes with KeypadModifier. It goes to the chapter the two Downs reached,
        // 3:3:1, and adds a second history entry.
        QTest::keyClick(v.ArbolTV, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(v.Cita(), (VerseRef{3, 3, 1}));
        QCOMPARE(v.Atras().size(), 2);
    }

    void arbol_con_restaurando_no_guarda_historia()
    {
        Ventana v;
        // While this guard lives, Restaurando reports true. The first tree click saves no history
        // and clears the flag, so the second click saves one entry with the guard still in scope.
        const EstadoLectura::Restauracion restauracion(v.estado);
        v.Pulsa(v.Nodo(2));
        QCOMPARE(v.Cita(), (VerseRef{2, 1, 1}));
        QVERIFY(v.Atras().isEmpty());
        QVERIFY(!v.estado.Restaurando());
        v.Pulsa(v.Nodo(3));
        QCOMPARE(v.Atras().size(), 1);
    }

    void flechas_en_libros_rellenan_sin_navegar()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{43, 3, 16});
        const int historia = int(v.Atras().size());
        v.LibrosLB->setFocus();
        QTest::keyClick(v.LibrosLB, Qt::Key_Down);
        // From Juan, the first Down selects Hechos and fills its 28 chapters with none chosen. The
        // place does not change.
        QCOMPARE(v.LibrosLB->currentItem()->text(), u"Hechos"_qs);
        QCOMPARE(v.CapitulosLB->count(), 28);
        QCOMPARE(v.CapitulosLB->currentRow(), -1);
        QTest::keyClick(v.LibrosLB, Qt::Key_Down);
        QCOMPARE(v.CapitulosLB->count(), 16);
        QVERIFY(v.paginas.isEmpty());
        QCOMPARE(v.Atras().size(), historia);
        QCOMPARE(v.Cita(), (VerseRef{43, 3, 16}));
    }

    void flechas_en_capitulos_navegan_con_una_entrada_cada_una()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{43, 3, 16});
        v.IrPorOtroComando(VerseRef{19, 23, 1});
        v.paginas.clear();
        const int historia = int(v.Atras().size());
        // El explorador anota siempre: no consulta ni limpia la bandera de restauración.
        const EstadoLectura::Restauracion restauracion(v.estado);

        v.CapitulosLB->setFocus();
        QTest::keyClick(v.CapitulosLB, Qt::Key_Down);
        QCOMPARE(v.Cita(), (VerseRef{19, 24, 1}));
        QTest::keyClick(v.CapitulosLB, Qt::Key_Down);
        QCOMPARE(v.Cita(), (VerseRef{19, 25, 1}));
        QTest::keyClick(v.CapitulosLB, Qt::Key_Up);
        QCOMPARE(v.Cita(), (VerseRef{19, 24, 1}));

        // Each arrow in the chapter list is a full move. Down, Down, Up requests pages 24, 25 and
        // 24, and saves 23, 24 and 25 in turn.
        QCOMPARE(v.paginas, (QList<VerseRef>{{19, 24, 1}, {19, 25, 1}, {19, 24, 1}}));
        QCOMPARE(v.actualizaciones, 3);
        QCOMPARE(v.Atras().size(), historia + 3);
        QCOMPARE(v.Atras().mid(historia), (QList<VerseRef>{{19, 23, 1}, {19, 24, 1}, {19, 25, 1}}));
        QVERIFY(v.estado.Restaurando());
        // El árbol no sigue al explorador.
        QCOMPARE(v.NodoElegido(), u"Sal/23"_qs);
    }

    void clic_en_capitulos_tras_elegir_otro_libro()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{43, 3, 16});
        // setCurrentRow changes only the explorer's book, here Génesis with 50 chapters, without
        // navigating. Item 4 is chapter 5.
        v.LibrosLB->setCurrentRow(0);
        QCOMPARE(v.CapitulosLB->count(), 50);
        const QListWidgetItem *cinco = v.CapitulosLB->item(4);
        QTest::mouseClick(v.CapitulosLB->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v.CapitulosLB->visualItemRect(cinco).center());
        QCOMPARE(v.Cita(), (VerseRef{1, 5, 1}));
        QCOMPARE(v.Atras().last(), (VerseRef{43, 3, 16}));
        // The tree keeps the node of the last synced place, Juan 3.
        QCOMPARE(v.NodoElegido(), u"Jua/3"_qs);
    }

    void sincronizar_no_navega_data()
    {
        QTest::addColumn<VerseRef>("cita");
        QTest::addColumn<QString>("nodo");
        QTest::addColumn<QString>("explorador");
        QTest::newRow("Juan 3") << VerseRef{43, 3, 16} << u"Jua/3"_qs << u"Juan/3"_qs;
        QTest::newRow("Salmos 150") << VerseRef{19, 150, 6} << u"Sal/150"_qs << u"Salmos/150"_qs;
        // Salmos 151 lies past the book's last chapter, so only the book is selected: the tree
        // node "Sal" and an explorer with no chapter. Chapter 0 ends the same way.
        QTest::newRow("Salmos 151") << VerseRef{19, 151, 1} << u"Sal"_qs << u"Salmos/"_qs;
        QTest::newRow("capítulo 0") << VerseRef{1, 0, 1} << u"Gen"_qs << u"Génesis/"_qs;
        QTest::newRow("Apocalipsis 22") << VerseRef{66, 22, 21} << u"Apo/22"_qs << u"Apocalipsis/22"_qs;
    }
    void sincronizar_no_navega()
    {
        QFETCH(VerseRef, cita);
        QFETCH(QString, nodo);
        QFETCH(QString, explorador);
        Ventana v;
        v.IrPorOtroComando(VerseRef{40, 5, 3});
        v.IrPorOtroComando(cita);
        QCOMPARE(v.NodoElegido(), nodo);
        QCOMPARE(v.Explorador(), explorador);
        QVERIFY(v.paginas.isEmpty());
        // Two entries: 1:1:1, left by the first command, and 40:5:3, left by the second.
        QCOMPARE(v.Atras().size(), 2);
        QCOMPARE(v.Cita(), cita);
    }

    void libro_inexistente_deja_el_arbol_como_esta()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{43, 3, 16});
        // Book 0 has no tree row, so the tree selection stays on Jua/3. The explorer ends with no
        // book or chapter chosen and an empty chapter list.
        v.IrPorOtroComando(VerseRef{0, 3, 1});
        QCOMPARE(v.NodoElegido(), u"Jua/3"_qs);
        QCOMPARE(v.Explorador(), u"/"_qs);
        QCOMPARE(v.CapitulosLB->count(), 0);
        QVERIFY(v.paginas.isEmpty());
    }

    void cita_corta_con_intro_y_boton()
    {
        Ventana v;
        v.CitaEdit->setFocus();
        v.CitaEdit->setText(u"mt 6.33"_qs);
        QTest::keyClick(v.CitaEdit, Qt::Key_Return);
        QCOMPARE(v.Cita(), (VerseRef{40, 6, 33}));
        QCOMPARE(v.paginas, QList<VerseRef>{(VerseRef{40, 6, 33})});
        QCOMPARE(v.Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});
        QCOMPARE(v.actualizaciones, 1);
        QCOMPARE(v.NodoElegido(), u"Mat/6"_qs);
        QCOMPARE(v.Explorador(), u"Mateo/6"_qs);
        // After Return the whole text stays selected, so typing the next citation replaces it.
        QCOMPARE(v.CitaEdit->selectedText(), u"mt 6.33"_qs);
        QVERIFY(v.hayAtras);

        // Intro otra vez: el mismo lugar y una entrada más.
        QTest::keyClick(v.CitaEdit, Qt::Key_Return);
        // A second Return to the same place still saves an entry, so 40:6:33 appears although the
        // place did not change.
        QCOMPARE(v.Atras(), (QList<VerseRef>{{1, 1, 1}, {40, 6, 33}}));

        // Lo escrito reemplaza la selección; el botón también lleva.
        QTest::keyClicks(v.CitaEdit, u"jn 3:16"_qs);
        QCOMPARE(v.CitaEdit->text(), u"jn 3:16"_qs);
        QTest::mouseClick(v.IrCitaBtn, Qt::LeftButton);
        QCOMPARE(v.Cita(), (VerseRef{43, 3, 16}));
        QCOMPARE(v.Atras().last(), (VerseRef{40, 6, 33}));

        // Ctrl+Return does not navigate: the back list keeps its three entries.
        QTest::keyClick(v.CitaEdit, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(v.Atras().size(), 3);
        QVERIFY(v.Mensajes().isEmpty());
    }

    void cita_corta_erronea_no_cambia_nada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("corta") << u"Gn"_qs << u"Cita errónea"_qs;
        QTest::newRow("libro en inglés") << u"Romans 5.3"_qs << u"Libro incorrecto"_qs;
        QTest::newRow("letra tras el capítulo") << u"Sal 23x"_qs << u"Cita incorrecta"_qs;
        // Each bad text shows exactly one message naming the error and leaves the text, place and
        // history untouched.
        QTest::newRow("rango sin número") << u"mt 6.33-x"_qs << u"Capítulo o versículo erróneos"_qs;
    }
    void cita_corta_erronea_no_cambia_nada()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        Ventana v;
        const EstadoLectura::Restauracion restauracion(v.estado);
        v.CitaEdit->setText(texto);
        QTest::keyClick(v.CitaEdit, Qt::Key_Return);
        QCOMPARE(v.Mensajes(), QStringList{mensaje});
        QCOMPARE(v.CitaEdit->text(), texto);
        QCOMPARE(v.Cita(), (VerseRef{1, 1, 1}));
        QVERIFY(v.paginas.isEmpty());
        QVERIFY(v.Atras().isEmpty());
        // A failed citation does not consume the restoring flag.
        QVERIFY(v.estado.Restaurando());
    }

    // Lo que se escribe a mano en la cita corta lleva a su pasaje; un rango lleva a su primer versículo y pide
    // seleccionar hasta el último.
    void cita_corta_escrita_a_mano_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<VerseRef>("destino");
        QTest::addColumn<int>("hasta");
        QTest::newRow("nombre completo") << u"Mateo 5.3"_qs << VerseRef{40, 5, 3} << 0;
        QTest::newRow("capítulo solo") << u"Sal 23"_qs << VerseRef{19, 23, 1} << 0;
        QTest::newRow("rango") << u"mt 6.33-34"_qs << VerseRef{40, 6, 33} << 34;
        QTest::newRow("numerado con blanco") << u"1 co 13"_qs << VerseRef{46, 13, 1} << 0;
        QTest::newRow("coma") << u"jn 3,16"_qs << VerseRef{43, 3, 16} << 0;
        QTest::newRow("tilde y rango") << u"1 Corintios 13.4-7"_qs << VerseRef{46, 13, 4} << 7;
    }
    void cita_corta_escrita_a_mano()
    {
        QFETCH(QString, texto);
        QFETCH(VerseRef, destino);
        QFETCH(int, hasta);
        Ventana v;
        QList<EstadoLectura::Movimiento> llegadas;
        QObject::connect(&v.estado, &EstadoLectura::Llegada, &v.raiz,
                         [&](const EstadoLectura::Movimiento &m) { llegadas << m; });
        v.CitaEdit->setText(texto);
        QTest::keyClick(v.CitaEdit, Qt::Key_Return);
        QVERIFY(v.Mensajes().isEmpty());
        QCOMPARE(v.Cita(), destino);
        QCOMPARE(v.paginas, QList<VerseRef>{destino});
        QCOMPARE(v.Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});
        QCOMPARE(v.actualizaciones, 1);
        QCOMPARE(llegadas.size(), 1);
        QCOMPARE(llegadas.first().origen, EstadoLectura::Origen::CitaCorta);
        // The Llegada movement carries the range's last verse in hasta, 34 for "mt 6.33-34", and 0
        // when no range is written.
        QCOMPARE(llegadas.first().hasta, hasta);
        QCOMPARE(v.CitaEdit->selectedText(), texto);
    }

    // La caja de libros entiende el libro escrito de cualquier forma (con los números de los campos, y la caja
    // muestra su nombre) y una cita entera escrita en ella (y los campos la siguen).
    void libro_escrito_a_mano_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::addColumn<VerseRef>("destino");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("versiculo");
        QTest::addColumn<int>("hasta");
        QTest::newRow("nombre simple, el de siempre") << u"exodo"_qs << VerseRef{2, 20, 3} << u"exodo"_qs << u"3"_qs << 0;
        QTest::newRow("con tilde") << u"Éxodo"_qs << VerseRef{2, 20, 3} << u"Exodo"_qs << u"3"_qs << 0;
        QTest::newRow("abreviatura") << u"1 co"_qs << VerseRef{46, 20, 3} << u"1 Corintios"_qs << u"3"_qs << 0;
        QTest::newRow("cita entera") << u"Juan 3:16"_qs << VerseRef{43, 3, 16} << u"Juan"_qs << u"16"_qs << 0;
        QTest::newRow("rango entero") << u"jn 3.16-18"_qs << VerseRef{43, 3, 16} << u"Juan"_qs << u"16"_qs << 18;
    }
    void libro_escrito_a_mano()
    {
        QFETCH(QString, libro);
        QFETCH(VerseRef, destino);
        QFETCH(QString, caja);
        QFETCH(QString, versiculo);
        QFETCH(int, hasta);
        Ventana v;
        QList<EstadoLectura::Movimiento> llegadas;
        QObject::connect(&v.estado, &EstadoLectura::Llegada, &v.raiz,
                         [&](const EstadoLectura::Movimiento &m) { llegadas << m; });
        const ControlesCita &c = v.panelCita->Controles();
        // The book is typed into the combo box's editor with chapter 20 and verse 3 in their
        // fields, then Return is pressed in that editor.
        c.LibroCB->setEditText(libro);
        c.CapituloEdit->setText(u"20"_qs);
        c.VersoEdit->setText(u"3"_qs);
        QTest::keyClick(c.LibroCB->lineEdit(), Qt::Key_Return);
        QVERIFY(v.Mensajes().isEmpty());
        QCOMPARE(v.Cita(), destino);
        QCOMPARE(v.Atras(), QList<VerseRef>{(VerseRef{1, 1, 1})});
        // Afterwards "exodo" stays as typed, "Éxodo" shows without the accent, and "1 co" becomes
        // "1 Corintios". A whole citation overrides the chapter and verse fields, so the verse
        // reads 16.
        QCOMPARE(c.LibroCB->currentText(), caja);
        QCOMPARE(c.VersoEdit->text(), versiculo);
        QCOMPARE(llegadas.size(), 1);
        QCOMPARE(llegadas.first().hasta, hasta);

        c.LibroCB->setEditText(u"Romans"_qs);
        QTest::keyClick(c.LibroCB->lineEdit(), Qt::Key_Return);
        // An unknown book name gives one message and leaves the place where it was.
        QCOMPARE(v.Mensajes(), QStringList{u"Libro incorrecto"_qs});
        QCOMPARE(v.Cita(), destino);
    }

    void cita_corta_con_restaurando()
    {
        Ventana v;
        const EstadoLectura::Restauracion restauracion(v.estado);
        v.CitaEdit->setText(u"ap 22.99"_qs);
        QTest::keyClick(v.CitaEdit, Qt::Key_Return);
        // Verse 99 is taken as written. Under the restoring flag the move saves no history and
        // clears the flag.
        QCOMPARE(v.Cita(), (VerseRef{66, 22, 99}));
        QVERIFY(v.Atras().isEmpty());
        QVERIFY(!v.estado.Restaurando());
    }

    void atras_y_adelante()
    {
        Ventana v;
        QVERIFY(!v.hayAtras);
        QVERIFY(!v.hayAdelante);
        // IrCitaBtnClick is called directly. The three moves leave 1:1:1, 2:1:1 and 2:3:1 on the
        // back list, with 3:4:1 current.
        for (const QString &cita : {u"gn 2.1"_qs, u"ex 3.1"_qs, u"lv 4.1"_qs}) {
            v.CitaEdit->setText(cita);
            v.panelCita->IrCitaBtnClick();
        }
        v.paginas.clear();
        v.actualizaciones = 0;

        v.PulsaAtras();
        QCOMPARE(v.Cita(), (VerseRef{2, 3, 1}));
        QCOMPARE(v.NodoElegido(), u"Exo/3"_qs);
        QCOMPARE(v.Explorador(), u"Éxodo/3"_qs);
        QCOMPARE(v.actualizaciones, 1);
        QVERIFY(v.hayAdelante);

        // Un paso después de "Atrás" no vacía la lista de adelante.
        v.IrPorOtroComando(VerseRef{2, 4, 1});
        QVERIFY(v.hayAdelante);
        v.PulsaAdelante();
        QCOMPARE(v.Cita(), (VerseRef{3, 4, 1}));
        QVERIFY(!v.hayAdelante);
        // Adelante saved 2:4:1, the place the other command had led to.
        QCOMPARE(v.Atras().last(), (VerseRef{2, 4, 1}));

        for (int i = 0; i < 5; ++i)
            v.PulsaAtras();
        QVERIFY(!v.hayAtras);
        QCOMPARE(v.Cita(), (VerseRef{1, 1, 1}));
        QCOMPARE(v.paginas.size(), 6);
    }

    void orden_alfabetico_y_normal()
    {
        Ventana v;
        v.IrPorOtroComando(VerseRef{2, 3, 1});
        v.EAlfabeticoBtn->click();
        QCOMPARE(v.LibrosLB->item(0)->text(), u"1 Corintios"_qs);
        // After the reorder the chapter list still holds 40 entries, because the chosen book is
        // kept.
        QCOMPARE(v.CapitulosLB->count(), 40);
        // La sincronización busca el libro por su nombre, no por su número.
        v.IrPorOtroComando(VerseRef{43, 3, 1});
        QCOMPARE(v.Explorador(), u"Juan/3"_qs);
        v.ENormalBtn->click();
        QCOMPARE(v.LibrosLB->item(0)->text(), u"Génesis"_qs);
        // Back in normal order, book 43 is row 42 and stays chosen with its 21 chapters. No step
        // here navigated.
        QCOMPARE(v.LibrosLB->item(42)->text(), u"Juan"_qs);
        QCOMPARE(v.CapitulosLB->count(), 21);
        QVERIFY(v.paginas.isEmpty());
    }
};

// The panels are widgets, so this test needs the full application that QTEST_MAIN creates.
QTEST_MAIN(TestNavegacionVentana)
#include "TestNavegacionVentana.moc"
