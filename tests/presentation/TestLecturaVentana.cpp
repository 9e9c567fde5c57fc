/*
 * Drives LecturaVentana through real widgets. A bench builds the tab bar, two HTML viewers in a
 * splitter, status labels, seven navigation actions and the citation panel, all sharing one
 * EstadoLectura loaded with two in-memory versions. Tests type into the panel fields, trigger
 * actions or switch tabs. They then check the current citation, the back history, the rendered
 * page, the labels and the sync signals the bench counts. Test dialogs record information and
 * error requests instead of showing them, so tests can assert on the exact messages, and every
 * test builds its own Banco.
 */
#include "Biblias.h"
#include "BookTables.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FlechasNumero.h"
#include "LecturaVentana.h"
#include "PanelCita.h"
#include "TablaMemoria.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Los controles mínimos del centro de la ventana que usan las páginas, y el panel de la cita sobre el mismo estado.
struct Banco
{
    // Owns every widget below through Qt parenting; because it is declared first, it is destroyed
    // last, after lectura.
    QWidget raiz;
    QWidget *fondo = new QWidget(&raiz);
    QWidget *libroFondo = new QWidget(&raiz);
    QLabel *libroLbl = new QLabel(libroFondo);
    QLabel *estado0 = new QLabel(&raiz);
    QLabel *estado1 = new QLabel(&raiz);
    QTabBar *tabs = new QTabBar(&raiz);
    QSplitter *separa = new QSplitter(Qt::Vertical, fondo);
    // Both viewers live in the splitter; visor2 is the second pane that the double-text view
    // shows.
    VisorHtml *visor = new VisorHtml(VisorHtml::Tipo::Activo, separa);
    VisorHtml *visor2 = new VisorHtml(VisorHtml::Tipo::Secundario, separa);
    // Filled in by the constructor in the order of the anonymous enum (previous book, chapter and
    // verse, then next verse, chapter and book), with the checkable double-text action at index 6.
    QAction *acciones[7];

    // Must be declared before bibliaPanel, and bibliaPanel before the five controls taken from it,
    // because members are initialized in declaration order.
    EstadoLectura estado;
    DialogosPrueba *dialogos = InstalaDialogosPrueba();
    PanelCita *bibliaPanel = new PanelCita(estado, &raiz);
    QComboBox *libroCB = bibliaPanel->Controles().LibroCB;
    QLineEdit *capitulo = bibliaPanel->Controles().CapituloEdit;
    QLineEdit *verso = bibliaPanel->Controles().VersoEdit;
    FlechasNumero *upDown1 = bibliaPanel->Controles().UpDown1;
    FlechasNumero *upDown2 = bibliaPanel->Controles().UpDown2;
    QPushButton *irHacia = bibliaPanel->Controles().IrHacia;
    // Counts SincronizaArbol and SincronizaExplorador emissions; they are connected only after the
    // reading exists, so nothing emitted during construction before that is counted.
    int sincronizaArbol = 0;
    int sincronizaExplorador = 0;
    // Cada pestaña que la lectura da por elegida (la que guardan los ajustes).
    QList<int> tabIndex;
    // Created last in the constructor from the finished controls; as the last member it is
    // destroyed first, while the widgets it points to still exist.
    std::unique_ptr<LecturaVentana> lectura;

    Banco()
    {
        fondo->setObjectName(QStringLiteral("Fondo"));
        auto *columna = new QVBoxLayout(&raiz);
        // Stacks the tab bar on top, the page area in the middle and the citation panel below.
        for (QWidget *w : std::initializer_list<QWidget *>{tabs, fondo, bibliaPanel})
            columna->addWidget(w);
        (new QVBoxLayout(fondo))->addWidget(separa);
        // The second viewer starts hidden; only the double-text action shows it.
        visor2->hide();
        for (QAction *&a : acciones) {
            a = new QAction(&raiz);
            raiz.addAction(a);
        }
        acciones[6]->setCheckable(true);

        // The tests treat verse 3 as the last verse of each chapter in this version, for example
        // 66:22:3 in Revelation.
        PonVersiones(FixturaTextos::BibliaCompleta(3));

        ControlesLectura c;
        c.Visor = visor;
        c.Visor2 = visor2;
        c.Fondo = fondo;
        c.LibroFondo = libroFondo;
        c.LibroLbl = libroLbl;
        c.BibliaPanel = bibliaPanel;
        c.Estado0 = estado0;
        c.Estado1 = estado1;
        c.TextosTC = tabs;
        c.VerLibAnt = acciones[0];
        c.VerCapAnt = acciones[1];
        c.VerVerAnt = acciones[2];
        c.VerVerSig = acciones[3];
        c.VerCapSig = acciones[4];
        c.VerLibSig = acciones[5];
        c.VerTextoDoble = acciones[6];
        c.CamposFondo = {libroCB, capitulo, verso};
        c.Ventana = &raiz;
        // Built only after every control field is set; it receives the same estado that the panel
        // uses.
        lectura = std::make_unique<LecturaVentana>(c, estado);
        QObject::connect(&estado, &EstadoLectura::SincronizaArbol, &raiz, [this] { ++sincronizaArbol; });
        QObject::connect(&estado, &EstadoLectura::SincronizaExplorador, &raiz, [this] { ++sincronizaExplorador; });
        // Conectada después que la lectura: ve la pestaña que esta acaba de dar por elegida, si cambió.
        QObject::connect(tabs, &QTabBar::currentChanged, &raiz, [this] {
            // Records a tab only when the reading's TabIndex differs from the last one recorded (0
            // before any), so ignored or repeated changes add nothing; pestanas expects {1, 2, 0}.
            if (lectura->TabIndex() != (tabIndex.isEmpty() ? 0 : tabIndex.last()))
                tabIndex.append(lectura->TabIndex());
        });

        // La barra avisa un cambio en cuanto recibe su primera pestaña: se carga con `Cargando`.
        estado.PonCargando(true);
        for (int i = 1; i <= estado.NumBiblias(); ++i)
            tabs->addTab(estado.Biblia(i).TituloPestana());
        // The comparison tab follows one tab per version, so with two versions it is index 2.
        tabs->addTab(TituloCompara);
        // Cleared after the last tab is added, so later currentChanged signals reach the reading.
        estado.PonCargando(false);
        raiz.resize(500, 400);
        // Shown so that the geometry, scrolling and painting the tests check are real.
        raiz.show();
    }
    // Resets Dialogos with nullptr when the bench goes away.
    ~Banco() { Dialogos::Usa(nullptr); }

    // La primera versión con estos versículos y la segunda con solo el Nuevo Testamento, dos por capítulo.
    void PonVersiones(const QList<VersoFixtura> &primera)
    {
        // Each call builds a fresh library for estado; desplaza_al_verso uses this to replace the
        // fixture with one long chapter.
        Biblioteca bib;
        bib.biblias.push_back(VersionMemoria(QStringLiteral("V1"), QStringLiteral("Versión completa"), primera));
        bib.biblias.push_back(VersionMemoria(QStringLiteral("NT"), QStringLiteral("Solo Nuevo Testamento"),
                                             FixturaTextos::NuevoTestamento(2)));
        estado.PonBiblioteca(std::move(bib));
    }

    const VerseRef &Cita() const { return estado.CitaActual(); }
    const QList<VerseRef> &Atras() { return estado.Historia().ListaAtras(); }
    // Collects, in recorded order, the texts of the dialog requests of one type; Mensajes and
    // Errores filter for information and error requests.
    QStringList Pedidos(DialogosPrueba::Tipo tipo) const
    {
        QStringList textos;
        for (const DialogosPrueba::Pedido &p : dialogos->Pedidos()) {
            if (p.tipo == tipo)
                textos << p.texto;
        }
        return textos;
    }
    QStringList Mensajes() const { return Pedidos(DialogosPrueba::Tipo::Informacion); }
    QStringList Errores() const { return Pedidos(DialogosPrueba::Tipo::Error); }

    // Escribe en los tres campos como el usuario.
    void Escribe(const QString &libro, const QString &cap, const QString &ver)
    {
        // Selects the combo text first, so the typed book replaces it instead of being appended.
        libroCB->lineEdit()->selectAll();
        QTest::keyClicks(libroCB, libro);
        for (auto [campo, texto] : {std::pair{capitulo, cap}, {verso, ver}}) {
            campo->selectAll();
            // Backspace clears the selection before typing, so an empty value such as the ""
            // chapter row leaves the field empty; typing no keys would leave the old number in
            // place.
            QTest::keyClick(campo, Qt::Key_Backspace);
            QTest::keyClicks(campo, texto);
        }
    }

    // La página y los campos de `r`, sin historia: como tras la creación de la ventana.
    void Ve(const VerseRef &r)
    {
        // Sets and shows the citation directly on estado, then copies it into the panel fields, so
        // nothing is added to the back history.
        estado.PonCita(r);
        estado.MuestraCita();
        bibliaPanel->ActualizaCita();
    }
    QAction *Accion(int i) { return acciones[i]; }
    QString Pagina() const { return visor->toPlainText(); }
};

// Indices into acciones, in the order the constructor assigns VerLibAnt through VerLibSig.
enum { LibAnt, CapAnt, VerAnt, VerSig, CapSig, LibSig };

} // namespace

class TestLecturaVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intro_en_cada_campo_data()
    {
        QTest::addColumn<int>("campo");
        QTest::newRow("libro") << 0;
        QTest::newRow("capítulo") << 1;
        QTest::newRow("versículo") << 2;
    }
    // Return in any of the three fields goes to the typed citation; the lowercase "romanos" still
    // resolves to book 45.
    void intro_en_cada_campo()
    {
        QFETCH(int, campo);
        Banco b;
        b.Ve({1, 1, 1});
        b.Escribe(QStringLiteral("romanos"), QStringLiteral("8"), QStringLiteral("2"));
        QWidget *destino[] = {b.libroCB, b.capitulo, b.verso};
        QTest::keyClick(destino[campo], Qt::Key_Return);

        QCOMPARE(b.Cita(), (VerseRef{45, 8, 2}));
        QCOMPARE(b.estado0->text(), QStringLiteral("Romanos 8.2"));
        // The book label puts two spaces between the name and the chapter.
        QCOMPARE(b.libroLbl->text(), QStringLiteral("Romanos  8"));
        QVERIFY(b.Pagina().contains(QStringLiteral("45.8.2")));
        // The citation that was left becomes the only back entry, and each sync signal fires
        // exactly once.
        QCOMPARE(b.Atras(), (QList<VerseRef>{{1, 1, 1}}));
        QCOMPARE(b.sincronizaArbol, 1);
        QCOMPARE(b.sincronizaExplorador, 1);
        // Los campos quedan como se escribieron; la caja no gana elementos.
        QCOMPARE(b.libroCB->currentText(), QStringLiteral("romanos"));
        QCOMPARE(b.libroCB->count(), 66);
        QVERIFY(b.Mensajes().isEmpty() && b.Errores().isEmpty());
    }

    void intro_con_modificador_no_navega()
    {
        Banco b;
        b.Ve({1, 1, 1});
        b.Escribe(QStringLiteral("Juan"), QStringLiteral("3"), QStringLiteral("2"));
        // Shift+Return is ignored, but keypad Enter, which carries KeypadModifier, still navigates
        // to Juan 3:2 (book 43).
        QTest::keyClick(b.verso, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(b.Cita(), (VerseRef{1, 1, 1}));
        QTest::keyClick(b.verso, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(b.Cita(), (VerseRef{43, 3, 2}));
    }

    void solo_digitos()
    {
        Banco b;
        b.capitulo->clear();
        // Letters, the space and the minus sign are refused: "1a2 -3" keeps only 123.
        QTest::keyClicks(b.capitulo, QStringLiteral("1a2 -3"));
        QCOMPARE(b.capitulo->text(), QStringLiteral("123"));
        QTest::keyClick(b.capitulo, Qt::Key_Backspace);
        QCOMPARE(b.capitulo->text(), QStringLiteral("12"));
    }

    // Las flechas cambian el número del campo y nada más; lo tecleado no se recorta.
    void flechas()
    {
        Banco b;
        b.Ve({1, 1, 1});
        const QString pagina = b.Pagina();
        b.capitulo->clear();
        QTest::keyClicks(b.capitulo, QStringLiteral("176"));
        QCOMPARE(b.capitulo->text(), QStringLiteral("176"));
        b.verso->setText(QStringLiteral("5"));
        // Worked steps: 5+1 gives 6, 6-10 stops at 1, 100+1 stays 100, and a typed 176 stepped
        // down by 1 becomes 150, so stepping clamps to each field's range while typing does not.
        b.upDown2->stepBy(1);
        QCOMPARE(b.verso->text(), QStringLiteral("6"));
        b.upDown2->stepBy(-10);
        QCOMPARE(b.verso->text(), QStringLiteral("1"));
        b.verso->setText(QStringLiteral("100"));
        b.upDown2->stepBy(1);
        QCOMPARE(b.verso->text(), QStringLiteral("100"));
        b.upDown1->stepBy(-1);
        QCOMPARE(b.capitulo->text(), QStringLiteral("150"));
        QCOMPARE(b.Cita(), (VerseRef{1, 1, 1}));
        QCOMPARE(b.Pagina(), pagina);
        QVERIFY(b.Atras().isEmpty());
    }

    void campos_erroneos_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::addColumn<QString>("capitulo");
        QTest::addColumn<QString>("versiculo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("error");
        // An unknown book gives an information message; an empty or overflowing number gives an
        // error that quotes the field text.
        QTest::newRow("libro desconocido") << "Romans" << "8" << "2" << "Libro incorrecto" << QString();
        QTest::newRow("capítulo vacío") << "Juan" << "" << "2" << QString() << "'' no es un valor entero válido";
        QTest::newRow("versículo enorme") << "Juan" << "3" << "99999999999" << QString()
                                          << "'99999999999' no es un valor entero válido";
    }
    // Nada cambia: ni la posición, ni la página, ni la historia.
    void campos_erroneos()
    {
        QFETCH(QString, libro);
        QFETCH(QString, capitulo);
        QFETCH(QString, versiculo);
        QFETCH(QString, mensaje);
        QFETCH(QString, error);
        Banco b;
        b.Ve({19, 23, 1});
        const QString pagina = b.Pagina();
        {
            // Una restauración con campos erróneos.
            const EstadoLectura::Restauracion restauracion(b.estado);
            b.Escribe(libro, capitulo, versiculo);
            b.bibliaPanel->IrHaciaBtnClick();
        }
        QCOMPARE(b.Mensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(b.Errores(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(b.Cita(), (VerseRef{19, 23, 1}));
        QCOMPARE(b.Pagina(), pagina);
        QCOMPARE(b.estado0->text(), QStringLiteral("Salmos 23.1"));
        QVERIFY(b.Atras().isEmpty());
        QCOMPARE(b.sincronizaArbol, 0);
        QVERIFY(!b.estado.Restaurando());
        // La bandera no queda puesta: la próxima cita del usuario anota.
        b.Escribe(QStringLiteral("Juan"), QStringLiteral("3"), QStringLiteral("2"));
        b.bibliaPanel->IrHaciaBtnClick();
        // The valid jump after the failed one records Salmos 23:1, which shows that the failed
        // jump neither moved nor recorded anything.
        QCOMPARE(b.Atras(), QList<VerseRef>{(VerseRef{19, 23, 1})});
    }

    void restaurando_no_guarda_historia()
    {
        Banco b;
        // The guard stays alive for the whole test, yet Restaurando is already false after the
        // first jump: that jump consumes the flag, so the next jump records history.
        const EstadoLectura::Restauracion restauracion(b.estado);
        b.Escribe(QStringLiteral("Juan"), QStringLiteral("3"), QStringLiteral("2"));
        QTest::mouseClick(b.irHacia, Qt::LeftButton);
        QCOMPARE(b.Cita(), (VerseRef{43, 3, 2}));
        QVERIFY(b.Atras().isEmpty());
        QVERIFY(!b.estado.Restaurando());
        b.bibliaPanel->IrHaciaBtnClick();
        QCOMPARE(b.Atras().size(), 1);
    }

    void pasos_data()
    {
        QTest::addColumn<int>("accion");
        QTest::addColumn<VerseRef>("desde");
        QTest::addColumn<VerseRef>("hasta");
        QTest::addColumn<int>("historia");
        // Each row gives the action, the starting citation, the expected citation and the expected
        // history length. Stepping back from the first verse stays put but still records, while F4
        // in Genesis and F9 in Revelation do nothing at all.
        QTest::newRow("F6 en Génesis 1:1 se queda y anota") << int(VerAnt) << VerseRef{1, 1, 1} << VerseRef{1, 1, 1} << 1;
        QTest::newRow("F5 en Génesis 1 va al 1:1") << int(CapAnt) << VerseRef{1, 1, 3} << VerseRef{1, 1, 1} << 1;
        QTest::newRow("F4 en Génesis no hace nada") << int(LibAnt) << VerseRef{1, 2, 2} << VerseRef{1, 2, 2} << 0;
        QTest::newRow("F9 en Apocalipsis no hace nada") << int(LibSig) << VerseRef{66, 3, 1} << VerseRef{66, 3, 1} << 0;
        QTest::newRow("F7 al final se queda y anota") << int(VerSig) << VerseRef{66, 22, 3} << VerseRef{66, 22, 3} << 1;
        QTest::newRow("F7 de Malaquías a Mateo") << int(VerSig) << VerseRef{39, 4, 3} << VerseRef{40, 1, 1} << 1;
        QTest::newRow("F8 desde el versículo 2") << int(CapSig) << VerseRef{2, 7, 2} << VerseRef{2, 8, 1} << 1;
        // Crossing a book boundary backward lands on verse 1 of the previous book's last chapter,
        // Genesis 50.
        QTest::newRow("F5 de Éxodo 1 a Génesis 50") << int(CapAnt) << VerseRef{2, 1, 3} << VerseRef{1, 50, 1} << 1;
        QTest::newRow("F9 de Malaquías") << int(LibSig) << VerseRef{39, 2, 2} << VerseRef{40, 1, 1} << 1;
    }
    void pasos()
    {
        QFETCH(int, accion);
        QFETCH(VerseRef, desde);
        QFETCH(VerseRef, hasta);
        QFETCH(int, historia);
        Banco b;
        b.Ve(desde);
        // Clearing the viewer lets an empty page prove that a step which does nothing does not
        // redraw.
        b.visor->clear();
        b.Accion(accion)->trigger();
        QCOMPARE(b.Cita(), hasta);
        QCOMPARE(b.Atras().size(), historia);
        if (historia) {
            QCOMPARE(b.Atras().first(), desde);
            // The status label is the book name, a space, then chapter.verse.
            QCOMPARE(b.estado0->text(), NombreLibro(hasta.book) + QStringLiteral(" %1.%2").arg(hasta.chapter).arg(hasta.verse));
            QCOMPARE(b.libroCB->currentText(), BookTables::NombresSimples(hasta.book));
            QCOMPARE(b.capitulo->text(), QString::number(hasta.chapter));
            QCOMPARE(b.verso->text(), QString::number(hasta.verse));
            // The page must show the target as book.chapter.verse.
            QVERIFY(b.Pagina().contains(QStringLiteral("%1.%2.%3").arg(hasta.book).arg(hasta.chapter).arg(hasta.verse)));
            QCOMPARE(b.sincronizaArbol, 1);
        } else {
            QVERIFY(b.Pagina().isEmpty());
        }
        // After every step, whether or not it moved, TomaCursorListo must report false.
        QVERIFY(!b.estado.TomaCursorListo());
        QVERIFY(b.Errores().isEmpty());
    }

    // Apocalipsis 22 en una versión: F8 no hace nada. En la comparación cada F8 anota y va al final.
    void f8_en_el_ultimo_capitulo()
    {
        Banco b;
        b.Ve({66, 22, 1});
        // Two F8 presses in a single version: Revelation 22 is the last chapter, so nothing moves
        // and nothing is recorded.
        b.Accion(CapSig)->trigger();
        b.Accion(CapSig)->trigger();
        QCOMPARE(b.Cita(), (VerseRef{66, 22, 1}));
        QVERIFY(b.Atras().isEmpty());

        // Index 2 is the comparison tab.
        b.tabs->setCurrentIndex(2);
        for (int vez = 1; vez <= 3; ++vez) {
            b.Accion(CapSig)->trigger();
            // History grows by one per press (1, 2, 3) while the citation stays at 66:22:3.
            QCOMPARE(b.Cita(), (VerseRef{66, 22, 3}));
            QCOMPARE(b.Atras().size(), vez);
        }
    }

    // F6 y F7 en la comparación no dejan `CursorListo` encendido ni avisan.
    void pasos_en_la_comparacion()
    {
        Banco b;
        b.Ve({40, 1, 2});
        b.tabs->setCurrentIndex(2);
        // The New Testament version has only two verses per chapter, so at 40:1:3 that version's
        // column shows the omitted text.
        b.Accion(VerSig)->trigger();
        QCOMPARE(b.Cita(), (VerseRef{40, 1, 3}));
        QVERIFY(b.Pagina().contains(QStringLiteral("40.1.3")));
        QVERIFY(b.Pagina().contains(QStringLiteral("El versículo fue omitido...")));
        QVERIFY(!b.estado.TomaCursorListo());
        QVERIFY(b.Errores().isEmpty());
    }

    void pestanas()
    {
        Banco b;
        b.Ve({40, 1, 3});
        // Tab 1 is the second version (BibliaActual 2), whose Matthew 1 has no verse 3.
        b.tabs->setCurrentIndex(1);
        // La versión no tiene el versículo 3: aviso y versículo 1, sin historia.
        QCOMPARE(b.Errores(), QStringList{QStringLiteral("El versículo fue omitido en esta traducción")});
        QCOMPARE(b.Cita(), (VerseRef{40, 1, 1}));
        QCOMPARE(b.verso->text(), QStringLiteral("1"));
        QCOMPARE(b.estado0->text(), QStringLiteral("Mateo 1.1"));
        QCOMPARE(b.estado1->text(), QStringLiteral("Solo Nuevo Testamento"));
        QCOMPARE(b.bibliaPanel->windowTitle(), QStringLiteral("Solo Nuevo Testamento"));
        QCOMPARE(b.estado.BibliaActual(), 2);
        QCOMPARE(b.estado.TablaActual(), b.estado.Biblia(2).Versos.get());
        QVERIFY(b.Atras().isEmpty());

        // Double text is turned on before switching to the comparison, so the test can see the
        // comparison uncheck it, disable it and hide visor2.
        b.Accion(6)->setChecked(true);
        b.lectura->VerTextoDobleExecute();
        b.tabs->setCurrentIndex(2);
        QCOMPARE(b.estado1->text(), QStringLiteral("Todas"));
        QCOMPARE(b.bibliaPanel->windowTitle(), QStringLiteral("Todas"));
        QVERIFY(!b.Accion(6)->isChecked());
        QVERIFY(!b.Accion(6)->isEnabled());
        QVERIFY(b.visor2->isHidden());
        QVERIFY(b.Pagina().contains(QStringLiteral("Versión completa")));
        QVERIFY(b.Pagina().contains(QStringLiteral("Solo Nuevo Testamento")));
        // La tabla actual sigue siendo la de la última versión elegida.
        QCOMPARE(b.estado.TablaActual(), b.estado.Biblia(2).Versos.get());
        QCOMPARE(b.estado.BibliaActual(), 2);

        // Back on tab 0 the action is enabled again, and the citation, already moved to verse 1,
        // is kept.
        b.tabs->setCurrentIndex(0);
        QVERIFY(b.Accion(6)->isEnabled());
        QCOMPARE(b.Cita(), (VerseRef{40, 1, 1}));
        // The recorded tab sequence is 1, 2, 0, and the only error is still the one from the first
        // switch.
        QCOMPARE(b.tabIndex, (QList<int>{1, 2, 0}));
        QCOMPARE(b.Errores().size(), 1);
        QVERIFY(b.Atras().isEmpty());
    }

    void cargando_ignora_pestanas()
    {
        Banco b;
        b.Ve({1, 1, 1});
        // While Cargando is set, the tab change reaches neither the status label, nor TabIndex,
        // nor the page.
        b.estado.PonCargando(true);
        b.tabs->setCurrentIndex(2);
        QCOMPARE(b.estado1->text(), QString());
        QVERIFY(b.tabIndex.isEmpty());
        QVERIFY(!b.Pagina().contains(QStringLiteral("Solo Nuevo Testamento")));
    }

    void texto_doble_guarda_su_copia()
    {
        Banco b;
        b.Ve({1, 1, 1});
        b.Accion(6)->setChecked(true);
        // Called directly after setChecked, because setChecked alone does not trigger a QAction.
        b.lectura->VerTextoDobleExecute();
        QVERIFY(b.visor2->isVisibleTo(&b.raiz));
        // The second viewer starts as a copy of the page and then keeps it: after F8 moves to
        // 1:2:1 it still shows 1:1:1.
        QCOMPARE(b.visor2->toPlainText(), b.Pagina());
        b.Accion(CapSig)->trigger();
        QVERIFY(b.Pagina().contains(QStringLiteral("1.2.1")));
        QVERIFY(b.visor2->toPlainText().contains(QStringLiteral("1.1.1")));
        QVERIFY(!b.visor2->toPlainText().contains(QStringLiteral("1.2.1")));
        b.Accion(6)->setChecked(false);
        b.lectura->VerTextoDobleExecute();
        QVERIFY(b.visor2->isHidden());
    }

    // El versículo actual queda a la vista en un capítulo largo.
    void desplaza_al_verso()
    {
        Banco b;
        // 176 verses of Psalm 119 whose text lengths vary with v % 7, enough for the page to
        // scroll.
        QList<VersoFixtura> versos;
        for (int v = 1; v <= 176; ++v)
            versos.append({19, 119, v, QStringLiteral("Texto del versículo ") + QString(u'x').repeated(v % 7)});
        b.PonVersiones(versos);
        b.Ve({19, 119, 150});
        QScrollBar *barra = b.visor->verticalScrollBar();
        QVERIFY(barra->value() > 0);
        const QRect cursor = b.visor->cursorRect();
        QVERIFY(b.visor->viewport()->rect().contains(cursor.topLeft()));
        QVERIFY(!b.visor->textCursor().hasSelection());
        QTextCursor atras = b.visor->textCursor();
        atras.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 4);
        // The four characters before the cursor are a line separator and "150", so the cursor sits
        // just after the current verse number.
        QCOMPARE(atras.selectedText(), QStringLiteral("\u2028150"));
        b.Ve({19, 119, 1});
        // Going back to verse 1 scrolls to the top.
        QCOMPARE(barra->value(), 0);
    }

    void estilos_en_los_controles()
    {
        Banco b;
        // The low byte is red: 0x00FFFF is yellow for the fields and 0x0000FF is red for the text
        // background.
        b.lectura->Estilos.ColorFondoCam = 0x00FFFF;
        b.lectura->Estilos.ColorFondoTex = 0x0000FF;
        b.lectura->AplicaEstilos();
        // Lo que se ve pintado: los campos amarillos, la página y el panel que la rodea rojos.
        b.raiz.resize(600, 700);
        b.visor2->show();
        b.raiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.raiz));
        const auto pintado = [](QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); };
        // Pixels are sampled near the right edge and the vertical middle of each field.
        QCOMPARE(pintado(b.capitulo, {b.capitulo->width() - 6, b.capitulo->height() / 2}), QColor(255, 255, 0));
        QLineEdit *libro = b.libroCB->lineEdit();
        QCOMPARE(pintado(libro, {libro->width() - 4, libro->height() / 2}), QColor(255, 255, 0));
        for (VisorHtml *visor : {b.visor, b.visor2}) {
            // Both viewers, with visor2 shown for this test, must report 0x0000FF as their default
            // background.
            QCOMPARE(visor->FondoPredeterminado(), 0x0000FFu);
            QWidget *vista = visor->viewport();
            QCOMPARE(pintado(vista, {vista->width() - 4, vista->height() - 4}), QColor(255, 0, 0));
        }
        // Margins on the splitter uncover a strip of fondo, so pixel (1, 1) is fondo's own
        // background; QTRY retries until the repaint arrives.
        b.separa->setContentsMargins(3, 3, 3, 3);
        QTRY_COMPARE(pintado(b.fondo, {1, 1}), QColor(255, 0, 0));
        b.libroFondo->setObjectName(QStringLiteral("LibroFondo"));
        // 0x00FF00 is green for the book background, and FontLib.Color 0xFF0000 is blue for the
        // book label.
        b.lectura->Estilos.ColorFondoLib = 0x00FF00;
        b.lectura->Estilos.FontLib.Color = 0xFF0000;
        b.lectura->AplicaEstilos();
        b.libroFondo->resize(200, 40);
        QCOMPARE(b.libroFondo->grab().toImage().pixelColor(100, 20), QColor(0, 0xFF, 0));
        // Polishing applies the pending style before the label's palette and font are read; the 19
        // px size and bold come from the default FontLib.
        b.libroLbl->ensurePolished();
        QCOMPARE(b.libroLbl->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        QCOMPARE(b.libroLbl->font().pixelSize(), 19);
        QVERIFY(b.libroLbl->font().bold());
    }
};

QTEST_MAIN(TestLecturaVentana)
#include "TestLecturaVentana.moc"
