/*
 * Tests the separators feature of the main window: assigning one through the menu action or the
 * panel link, choosing one with arrow keys or the "Separadores" dialog, and saving and opening
 * separator files. A shared BancoVentana prepares the environment once, and each test gets a fresh
 * VentanaPrueba from it in init that cleanup destroys. Dialogs are answered ahead of time through
 * DialogosPrueba: a queued callback or response is registered before the action that opens the
 * dialog, and the recorded requests and messages are then checked. TresSeparadores gives several
 * tests the same starting list: Nicodemo, Sermón and Reposo.
 */
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "SeparadoresVentana.h"
#include "VentanaPrueba.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using SeparadoresVentana::Lineas;

namespace {

void Pulsa(QListWidget *lista, int fila, bool doble = false)
{
    // The item rectangle is in viewport coordinates, so the events go to the viewport rather than
    // the list itself.
    const QRect r = lista->visualItemRect(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    // mouseDClick manda solo el doble clic: la vista lo toma si antes hubo un clic en la misma línea.
    if (doble)
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

// Los separadores en la ventana principal: los dos diálogos, la lista del panel y sus archivos.
class TestSeparadoresPrincipal : public QObject
{
    Q_OBJECT

private:
    // Set up once in initTestCase and shared by every test; it also owns the dialog double that
    // m_dialogos points into.
    BancoVentana m_banco;
    // Replaced in init and reset in cleanup, so no separator list or position carries over between
    // tests.
    std::unique_ptr<VentanaPrueba> m_v;
    DialogosPrueba *m_dialogos = nullptr;

    QListWidget *ListaPanel() const { return m_v->Control<QListWidget>(u"SeparadoresLB"_qs); }
    // A reference into the window's state: read it again after each action instead of keeping a
    // copy.
    const VerseRef &Cita() const { return m_v->Estado().CitaActual(); }
    QList<VerseRef> Atras() const { return m_v->Estado().Historia().ListaAtras(); }
    QString Libro() const { return m_v->Control<QComboBox>(u"LibroCB"_qs)->currentText(); }
    QString Campo(const QString &nombre) const { return m_v->Control<QLineEdit>(nombre)->text(); }

    void ContestaNombre(const QString &nombre, QString *propuesto = nullptr, QStringList *listado = nullptr)
    {
        SeparadoresVentana::ContestaNombre(*m_dialogos, nombre, propuesto, listado);
    }

    void TresSeparadores() { SeparadoresVentana::Tres(*m_v, *m_dialogos); }

    // Returns an empty path if the file can't be opened or the write is short. An empty content
    // writes 0 bytes, which equals its size, so it still returns the path.
    QString Archivo(const QString &nombre, const QByteArray &contenido) const
    {
        const QString ruta = m_banco.Carpeta(nombre);
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size())
            return {};
        return ruta;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara());
        m_dialogos = &m_banco.Dialogos();
    }

    void init() { m_v = m_banco.Nueva(); }

    void cleanup() { m_v.reset(); }

    void asignar_propone_la_cita_y_lista_los_anteriores_data()
    {
        QTest::addColumn<bool>("porEnlace");
        QTest::newRow("acción del menú") << false;
        QTest::newRow("enlace del panel") << true;
    }
    void asignar_propone_la_cita_y_lista_los_anteriores()
    {
        QFETCH(bool, porEnlace);
        // Both data rows must give the same results, so this lambda is the only part that depends
        // on porEnlace.
        const auto asigna = [&] {
            if (porEnlace)
                m_v->Control<QPushButton>(u"AsignaSeparadorLink"_qs)->click();
            else
                m_v->Dispara(u"HerramSeparador"_qs);
        };
        QString propuesto;
        QStringList listado;
        ContestaNombre(u"Principio"_qs, &propuesto, &listado);
        asigna();
        // At startup the proposed name is the current citation, and with an empty table no earlier
        // names are listed.
        QCOMPARE(propuesto, u"Génesis 1.1"_qs);
        QVERIFY(listado.isEmpty());

        m_v->EscribeCita(u"jn 3.2"_qs);
        ContestaNombre(u"Nicodemo"_qs, &propuesto, &listado);
        asigna();
        QCOMPARE(propuesto, u"Juan 3.2"_qs);
        // The list shows only the earlier names, not the one being added. The panel keeps the
        // order in which they were assigned.
        QCOMPARE(listado, QStringList{u"Principio"_qs});
        QCOMPARE(Lineas(ListaPanel()), (QStringList{u"Principio"_qs, u"Nicodemo"_qs}));
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Dialogo);
        QCOMPARE(m_dialogos->Pedidos().last().texto, u"Asigna separador"_qs);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        // Asignar no mueve la posición.
        QCOMPARE(Cita(), (VerseRef{43, 3, 2}));
    }

    void sin_aceptar_o_sin_nombre_no_se_agrega_nada_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("vacia");
        QTest::newRow("Cancelar con nombre") << u"CancelarBtn"_qs << false;
        QTest::newRow("Aceptar sin nombre") << u"AceptarBtn"_qs << true;
        QTest::newRow("Escape") << QString() << false;
    }
    void sin_aceptar_o_sin_nombre_no_se_agrega_nada()
    {
        QFETCH(QString, boton);
        QFETCH(bool, vacia);
        m_dialogos->SiguienteDialogo([=](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>(u"NombreEdit"_qs);
            if (vacia)
                edit->clear();
            if (boton.isEmpty())
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                d.findChild<QPushButton *>(boton)->click();
        });
        m_v->Dispara(u"HerramSeparador"_qs);
        QCOMPARE(ListaPanel()->count(), 0);
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        // La tabla sigue vacía: el siguiente que se acepta es el primero.
        ContestaNombre(u"Uno"_qs);
        m_v->Dispara(u"HerramSeparador"_qs);
        QCOMPARE(Lineas(ListaPanel()), QStringList{u"Uno"_qs});
    }

    void flechas_recorren_los_separadores_sin_historia()
    {
        TresSeparadores();
        const QList<VerseRef> atras = Atras();
        QSignalSpy navegando(&m_v->Estado(), &EstadoLectura::Navegando);
        QListWidget *lista = ListaPanel();

        Pulsa(lista, 0);
        // Row 0 is Nicodemo at John 3.2. The rows that follow are Mateo 5.1 and Genesis 1.2.3,
        // matching the order set up by TresSeparadores.
        QCOMPARE(Cita(), (VerseRef{43, 3, 2}));
        QCOMPARE(Libro(), u"Juan"_qs);
        QVERIFY(m_v->TextoPagina().contains(u"43.3.2"_qs));

        const struct
        {
            Qt::Key tecla;
            VerseRef cita;
            QString libro;
        } pasos[] = {{Qt::Key_Down, {40, 5, 1}, u"Mateo"_qs},
                     {Qt::Key_Down, {1, 2, 3}, u"Genesis"_qs},
                     {Qt::Key_Up, {40, 5, 1}, u"Mateo"_qs}};
        for (const auto &paso : pasos) {
            QTest::keyClick(lista, paso.tecla);
            QCOMPARE(Cita(), paso.cita);
            QCOMPARE(Libro(), paso.libro);
            QCOMPARE(Campo(u"CapituloEdit"_qs), QString::number(paso.cita.chapter));
            QCOMPARE(Campo(u"VersoEdit"_qs), QString::number(paso.cita.verse));
        }
        // Una ida por cada elección, todas de los separadores, y la historia intacta.
        QCOMPARE(navegando.size(), 4);
        for (const QList<QVariant> &senal : navegando)
            QCOMPARE(senal.at(0).value<EstadoLectura::Origen>(), EstadoLectura::Origen::Separador);
        // Choosing a separator navigates with origin Separador and doesn't push onto the back
        // history. That gives 4 signals: the click plus three keys.
        QCOMPARE(Atras(), atras);

        // Tras ir a otra parte, un clic en la línea que ya está elegida vuelve a su cita.
        m_v->EscribeCita(u"ap 1.1"_qs);
        const QList<VerseRef> conApocalipsis = Atras();
        // Row 1 is already current after the Up key, so this checks that clicking the same row
        // navigates again. The history, now including Revelation 1.1, stays as it was.
        Pulsa(lista, 1);
        QCOMPARE(Cita(), (VerseRef{40, 5, 1}));
        QCOMPARE(Atras(), conApocalipsis);
    }

    void el_dialogo_de_elegir_va_al_elegido_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("como");
        QTest::addColumn<VerseRef>("esperada");
        // A fila of -1 leaves the row where the dialog opened it, row 0. On Cancel the position
        // stays at the "gn 1.1" written before opening, {1, 1, 1}.
        QTest::newRow("doble clic en la tercera") << 2 << u"doble"_qs << VerseRef{1, 2, 3};
        QTest::newRow("Aceptar con la segunda") << 1 << u"AceptarBtn"_qs << VerseRef{40, 5, 1};
        QTest::newRow("Aceptar con la primera, como se abre") << -1 << u"AceptarBtn"_qs << VerseRef{43, 3, 2};
        QTest::newRow("Cancelar") << 1 << u"CancelarBtn"_qs << VerseRef{1, 1, 1};
    }
    void el_dialogo_de_elegir_va_al_elegido()
    {
        QFETCH(int, fila);
        QFETCH(QString, como);
        QFETCH(VerseRef, esperada);
        TresSeparadores();
        m_v->EscribeCita(u"gn 1.1"_qs);
        const QList<VerseRef> atras = Atras();

        bool abiertoBien = false;
        m_dialogos->SiguienteDialogo([&](QDialog &d) {
            auto *listado = d.findChild<QListWidget *>(u"Listado"_qs);
            // Computed inside the callback while the dialog is open: focus is on the list, row 0
            // is current and selected, and it shows the same lines as the panel.
            abiertoBien = d.focusWidget() == listado && listado->currentRow() == 0 && listado->item(0)->isSelected() &&
                Lineas(listado) == Lineas(ListaPanel());
            if (fila >= 0)
                listado->setCurrentRow(fila);
            if (como == u"doble"_qs)
                Pulsa(listado, fila, true);
            else
                d.findChild<QPushButton *>(como)->click();
        });
        m_v->Dispara(u"HerramSeleccionar"_qs);
        QVERIFY(abiertoBien);
        QCOMPARE(m_dialogos->Pedidos().last().texto, u"Separadores"_qs);
        QCOMPARE(Cita(), esperada);
        QCOMPARE(Atras(), atras);
    }

    void guardar_y_abrir_devuelven_la_misma_lista()
    {
        TresSeparadores();
        const QString guardado = m_banco.Carpeta(u"mios.dat"_qs);
        m_dialogos->SiguienteRespuesta(guardado);
        m_v->Control<QPushButton>(u"GuardarSeparadorLink"_qs)->click();
        const DialogosPrueba::Pedido pedido = m_dialogos->Pedidos().last();
        QCOMPARE(pedido.tipo, DialogosPrueba::Tipo::GuardarArchivo);
        QCOMPARE(pedido.texto, u"Guardar separadores"_qs);
        QCOMPARE(pedido.filtro, u"*.dat"_qs);
        // The test expects each of the three separators to take exactly 268 bytes in the saved
        // file.
        QCOMPARE(QFileInfo(guardado).size(), 3 * 268);

        // Abrir reemplaza: un archivo vacío no deja ninguno.
        m_dialogos->SiguienteRespuesta(Archivo(u"vacio.dat"_qs, {}));
        m_v->Control<QPushButton>(u"AbrirLink"_qs)->click();
        // Opening replaces the list instead of appending to it, so an empty file leaves the panel
        // with zero rows.
        QCOMPARE(ListaPanel()->count(), 0);

        m_dialogos->SiguienteRespuesta(guardado);
        m_v->Control<QPushButton>(u"AbrirLink"_qs)->click();
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::AbrirArchivo);
        QCOMPARE(Lineas(ListaPanel()), (QStringList{u"Nicodemo"_qs, u"Sermón"_qs, u"Reposo"_qs}));
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        // After reloading, the restored entries must still navigate, not just show their names.
        Pulsa(ListaPanel(), 1);
        QCOMPARE(Cita(), (VerseRef{40, 5, 1}));
    }

    void archivo_roto_conserva_la_lista_y_lo_dice()
    {
        TresSeparadores();
        // 300 bytes of 'x' is expected to be rejected. The current list must stay unchanged, and
        // the error text must name the file.
        m_dialogos->SiguienteRespuesta(Archivo(u"roto.dat"_qs, QByteArray(300, 'x')));
        m_v->Control<QPushButton>(u"AbrirLink"_qs)->click();
        QCOMPARE(Lineas(ListaPanel()), (QStringList{u"Nicodemo"_qs, u"Sermón"_qs, u"Reposo"_qs}));
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        QVERIFY2(m_dialogos->Pedidos().last().texto.contains(u"roto.dat"_qs),
                 qPrintable(m_dialogos->Pedidos().last().texto));
    }

    void guardar_o_abrir_cancelados_no_hacen_nada()
    {
        TresSeparadores();
        // No response is queued, so both file dialogs come back cancelled.
        m_v->Control<QPushButton>(u"GuardarSeparadorLink"_qs)->click();
        m_v->Control<QPushButton>(u"AbrirLink"_qs)->click();
        QCOMPARE(ListaPanel()->count(), 3);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        const QList<DialogosPrueba::Pedido> pedidos = m_dialogos->Pedidos();
        // The first three requests come before these clicks, so the save and open requests are
        // expected at indices 3 and 4.
        QCOMPARE(pedidos.size(), 5);
        QCOMPARE(pedidos.at(3).tipo, DialogosPrueba::Tipo::GuardarArchivo);
        QCOMPARE(pedidos.at(4).tipo, DialogosPrueba::Tipo::AbrirArchivo);
    }
};

QTEST_MAIN(TestSeparadoresPrincipal)
#include "TestSeparadoresPrincipal.moc"
