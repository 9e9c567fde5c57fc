#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "DialogosDePrueba.h"
#include "Principal.h"
#include "Temas.h"
#include "VentanaPrueba.h"

#include <QDockWidget>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// La parte de la fila que se ve en la vista alcanza para el texto entero: el dibujante no lo corta con "…".
void SeVeEntera(const QAbstractItemView *vista, const QModelIndex &fila)
{
    const QRect celda = vista->visualRect(fila);
    const int visible = std::min(celda.right(), vista->viewport()->width() - 1) - std::max(celda.left(), 0) + 1;
    const int necesita = vista->sizeHintForIndex(fila).width();
    QVERIFY2(visible >= necesita, qPrintable(u"%1 en %2: se ven %3 px de %4"_qs.arg(fila.data().toString(),
                                                                                  vista->objectName())
                                                 .arg(visible)
                                                 .arg(necesita)));
}

void SeVenEnteras(const QListWidget *lista)
{
    QVERIFY(lista->count() > 0);
    for (int i = 0; i < lista->count(); ++i) {
        SeVeEntera(lista, lista->model()->index(i, 0));
        if (QTest::currentTestFailed())
            return;
    }
}

int AnchoGuardado(const QString &ini, const QString &panel)
{
    const QRegularExpression entrada(u"^%1_Width=(\\d+)$"_qs.arg(panel), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = entrada.match(ini);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// La columna de texto que se lee cómoda: unas cuarenta letras de la página.
constexpr int ColumnaLegible = 320;

} // namespace

// Los paneles muestran entero lo que tienen que mostrar, no bajan de su ancho de diseño y nunca guardan un ancho
// encogido.
class TestPanelesPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;

    static QString Ini() { return AlmacenAjustes::RutaClave(AjustesPrincipal::Clave); }

    // El programa abierto sobre estos ajustes, escritos a mano.
    void AbreCon(const QByteArray &ajustes)
    {
        m_v = m_banco.Nueva();
        m_v.reset();
        QVERIFY(EscribeAjustesAMano(Ini(), ajustes));
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
    }

    QDockWidget *Panel(const QString &nombre) const { return m_v->Control<QDockWidget>(nombre); }
    int AnchoTexto() const { return m_v->Control<QAbstractScrollArea>(u"Visor"_qs)->viewport()->width(); }

    // Lo que el lector ve del explorador, con los capítulos de Salmos (tres cifras).
    void ExploradorEntero()
    {
        QVERIFY(Panel(u"ExploradorPanel"_qs)->width() >= AjustesPrincipal::AnchoExplorador);
        SeVenEnteras(m_v->Control<QListWidget>(u"LibrosLB"_qs));
        m_v->EscribeCita(u"sal 119.60"_qs);
        auto *capitulos = m_v->Control<QListWidget>(u"CapitulosLB"_qs);
        QCOMPARE(capitulos->count(), 150);
        SeVenEnteras(capitulos);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_banco.Prepara(3)); }
    void cleanup() { m_v.reset(); }

    void explorador_y_arbol_muestran_todo_data()
    {
        QTest::addColumn<QByteArray>("ajustes");
        QTest::newRow("de diseño") << QByteArray("[Principal]\nArbolPanel_Visible=True\n");
        QTest::newRow("anchos guardados encogidos")
            << QByteArray("[Principal]\nArbolPanel_Visible=True\nArbolPanel_Width=70\nExploradorPanel_Width=75\n");
    }
    void explorador_y_arbol_muestran_todo()
    {
        QFETCH(QByteArray, ajustes);
        AbreCon(ajustes);
        ExploradorEntero();
        QVERIFY(Panel(u"ArbolPanel"_qs)->width() >= AjustesPrincipal::AnchoArbol);
        // El nodo del libro y el de su capítulo, a la vista y enteros.
        auto *arbol = m_v->Control<QTreeWidget>(u"ArbolTV"_qs);
        const QTreeWidgetItem *capitulo = arbol->currentItem();
        QVERIFY(capitulo && capitulo->parent());
        QCOMPARE(capitulo->text(0), u"119"_qs);
        QVERIFY(arbol->viewport()->rect().contains(arbol->visualItemRect(capitulo)));
        SeVeEntera(arbol, arbol->indexFromItem(capitulo));
        SeVeEntera(arbol, arbol->indexFromItem(capitulo->parent()));

        m_v->Cierra();
        const QString ini = LeeAjustesEscritos(Ini());
        QVERIFY(AnchoGuardado(ini, u"ExploradorPanel"_qs) >= AjustesPrincipal::AnchoExplorador);
        QVERIFY(AnchoGuardado(ini, u"ArbolPanel"_qs) >= AjustesPrincipal::AnchoArbol);
    }

    // Un panel que no llegó a mostrarse guarda su ancho, pero nunca uno encogido.
    void panel_oculto_no_guarda_un_ancho_encogido()
    {
        AbreCon("[Principal]\nArbolPanel_Width=70\n");
        QVERIFY(Panel(u"ArbolPanel"_qs)->isHidden());
        m_v->Cierra();
        const QString ini = LeeAjustesEscritos(Ini());
        QVERIFY(AnchoGuardado(ini, u"ArbolPanel"_qs) >= AjustesPrincipal::AnchoArbol);
    }

    // Elegido el capítulo con el árbol oculto, al mostrarlo su nodo está a la vista.
    void arbol_abre_con_su_nodo_a_la_vista()
    {
        m_v = m_banco.Nueva();
        m_v->EscribeCita(u"sal 119.60"_qs);
        auto *arbol = m_v->Control<QTreeWidget>(u"ArbolTV"_qs);
        QVERIFY(arbol->isHidden() || !arbol->isVisible());
        m_v->Dispara(u"VerArbol"_qs);
        QTRY_VERIFY(arbol->isVisible());
        const QTreeWidgetItem *capitulo = arbol->currentItem();
        QVERIFY(capitulo && capitulo->parent());
        QCOMPARE(capitulo->text(0), u"119"_qs);
        QTRY_VERIFY(arbol->viewport()->rect().contains(arbol->visualItemRect(capitulo)));
        SeVeEntera(arbol, arbol->indexFromItem(capitulo));
        QVERIFY(Panel(u"ArbolPanel"_qs)->width() >= AjustesPrincipal::AnchoArbol);
    }

    // En la pantalla de un portátil (1366 × 768, menos la barra del escritorio) la ventana cabe con sus paneles y el
    // texto tiene una columna que se lee; achicada hasta donde se deja, ceden los paneles, no el texto.
    void ventana_de_portatil_data()
    {
        QTest::addColumn<QByteArray>("ajustes");
        QTest::newRow("paneles de siempre") << QByteArray("[Principal]\n");
        QTest::newRow("con el árbol") << QByteArray("[Principal]\nArbolPanel_Visible=True\n");
        QTest::newRow("con el árbol y los apuntes")
            << QByteArray("[Principal]\nArbolPanel_Visible=True\nApuntesDP_Visible=True\n");
        QTest::newRow("paneles ensanchados")
            << QByteArray("[Principal]\nBusquedaPanel_Width=600\nBibliaPanel_Width=400\nExploradorPanel_Width=400\n");
    }
    void ventana_de_portatil()
    {
        QFETCH(QByteArray, ajustes);
        AbreCon(ajustes);
        TOrvelaForm &f = m_v->Ventana();
        f.resize(1366, 740);
        QTRY_COMPARE(f.size(), QSize(1366, 740));
        QTRY_VERIFY2(AnchoTexto() >= ColumnaLegible, qPrintable(QString::number(AnchoTexto())));
        SeVenEnteras(m_v->Control<QListWidget>(u"LibrosLB"_qs));

        f.resize(f.minimumSize());
        QTRY_COMPARE(f.size(), f.minimumSize());
        QVERIFY2(AnchoTexto() >= ColumnaLegible, qPrintable(QString::number(AnchoTexto())));
        SeVenEnteras(m_v->Control<QListWidget>(u"LibrosLB"_qs));
    }

    // La ventana que vuelve donde estaba, pero ahora más ancha (su texto y sus paneles piden más), no se sale del
    // escritorio.
    void ventana_dentro_del_escritorio()
    {
        AbreCon("[Principal]\nArbolPanel_Visible=True\nNormPos=\"600,50,1568,768\"\nShowCmd=1\n");
        TOrvelaForm &f = m_v->Ventana();
        const QRect escritorio = f.screen()->availableGeometry();
        if (escritorio.width() < f.minimumWidth() || escritorio.height() < f.minimumHeight())
            QSKIP("El escritorio de esta plataforma es más chico que la ventana (la prueba vale con Xvfb)");
        QTRY_VERIFY2(escritorio.contains(f.frameGeometry()),
                     qPrintable(QDebug::toString(f.frameGeometry()) + u" fuera de "_qs + QDebug::toString(escritorio)));
    }

    // Sin paneles ("Toda la ventana") la ventana se achica hasta casi la columna de texto: las barras ceden, y los
    // cuatro paneles de la barra de estado siguen dentro de ella, el del esquema también.
    void sin_paneles_la_ventana_se_achica()
    {
        m_v = m_banco.Nueva();
        m_v->Dispara(u"HerramientasVentana"_qs);
        TOrvelaForm &f = m_v->Ventana();
        QTRY_VERIFY2(f.minimumSize().width() <= 500, qPrintable(QString::number(f.minimumSize().width())));
        f.resize(500, 500);
        QTRY_COMPARE(f.width(), 500);
        QVERIFY2(AnchoTexto() >= ColumnaLegible, qPrintable(QString::number(AnchoTexto())));
        const QWidget *barra = f.statusBar();
        for (int i = 0; i < 4; ++i) {
            const auto *panel = m_v->Control(u"PanelEstado%1"_qs.arg(i));
            QVERIFY(panel->isVisible());
            QVERIFY2(barra->rect().contains(panel->geometry()),
                     qPrintable(u"PanelEstado%1 en %2"_qs.arg(i).arg(QDebug::toString(panel->geometry()))));
        }
    }

    // Pantalla completa y un cambio de tema no encogen el explorador, y lo que se guarda es un ancho de verdad.
    void explorador_no_se_encoge()
    {
        m_v = m_banco.Nueva();
        auto *temas = m_v->Ventana().findChild<Temas *>(u"Temas"_qs);
        QVERIFY(temas);
        QWidget *visor = m_v->Control(u"Visor"_qs);
        for (const QString &tema : {u"Eos"_qs, u"Office2007"_qs}) {
            QTest::keyClick(visor, Qt::Key_F11);
            QTest::keyClick(visor, Qt::Key_Escape);
            temas->PonTema(tema);
            QTest::qWaitForWindowExposed(&m_v->Ventana());
            ExploradorEntero();
        }
        m_v->Cierra();
        QVERIFY(AnchoGuardado(LeeAjustesEscritos(Ini()), u"ExploradorPanel"_qs) >= AjustesPrincipal::AnchoExplorador);
    }
};

QTEST_MAIN(TestPanelesPrincipal)
#include "TestPanelesPrincipal.moc"
