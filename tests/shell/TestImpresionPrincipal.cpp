#include "Dialogos.h"
#include "ImprimirForm.h"
#include "LecturaPdf.h"
#include "PaginasImpresion.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using Tipo = DialogosPrueba::Tipo;

namespace {

// La Biblia de la fixtura con Salmos 119 largo: sus 176 versículos ocupan varias páginas.
QList<VersoFixtura> ConSalmo119()
{
    QList<VersoFixtura> versos;
    for (const VersoFixtura &v : FixturaTextos::BibliaCompleta(3)) {
        if (!(v.libro == 19 && v.capitulo == 119))
            versos.append(v);
    }
    for (int v = 1; v <= 176; ++v) {
        versos.append({19, 119, v,
                       QStringLiteral("Bienaventurados los perfectos de camino, los que andan en la ley de Jehová; "
                                      "versículo número %1 del salmo.")
                           .arg(v)});
    }
    return versos;
}

QPageLayout Margenes(double mm)
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(mm, mm, mm, mm),
                       QPageLayout::Millimeter, QMarginsF());
}

} // namespace

// La impresión desde la ventana: qué documento se ve o se imprime, sus páginas en PDF y la vista preliminar.
class TestImpresionPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    DialogosPrueba *m_dialogos = nullptr;

    TOrvelaForm &F() const { return m_v->Ventana(); }
    QTextEdit *Notas() const { return m_v->Control<QTextEdit>(u"ApuntesRE"_qs); }
    QString Pdf(const QString &nombre) const
    {
        return m_banco.Carpeta(QString::fromLatin1(QTest::currentTestFunction()) + u'-' + nombre + u".pdf"_qs);
    }
    void NotasConTexto(const QString &texto)
    {
        if (m_v->Control<QWidget>(u"ApuntesDP"_qs)->isHidden())
            m_v->Dispara(u"VerApuntes"_qs);
        if (m_v->Control<QWidget>(u"ApuntesDP"_qs)->isHidden())
            m_v->Dispara(u"VerApuntes"_qs);
        Notas()->setPlainText(texto);
    }
    // Abre la vista con `accion` y entrega el diálogo a `usuario`; devuelve si se abrió.
    bool VistaCon(const QString &accion, const std::function<void(TImprimirForm &)> &usuario)
    {
        bool abierta = false;
        m_dialogos->SiguienteDialogo([&](QDialog &d) {
            auto *vista = qobject_cast<TImprimirForm *>(&d);
            if (!vista)
                return;
            abierta = true;
            usuario(*vista);
        });
        m_v->Dispara(accion);
        return abierta;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara(ConSalmo119()));
        m_dialogos = &m_banco.Dialogos();
    }

    void init()
    {
        m_v = m_banco.Nueva();
        m_v->EscribeCita(u"sal 119.1"_qs);
    }

    void cleanup() { m_v.reset(); }

    // "Vista preliminar" ve las notas con el foco en ellas y si no el texto; "Apuntes" siempre las notas,
    // "Texto bíblico" siempre el texto. Tras cerrar, se vuelve a imprimir el texto.
    void vista_segun_el_foco_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("notas");
        QTest::newRow("foco en las notas") << u"ApuntesRE"_qs << u"ArchivoVistaPreliminar"_qs << true;
        QTest::newRow("foco en el visor") << u"Visor"_qs << u"ArchivoVistaPreliminar"_qs << false;
        QTest::newRow("foco en la cita") << u"CitaEdit"_qs << u"ArchivoVistaPreliminar"_qs << false;
        QTest::newRow("Apuntes") << u"Visor"_qs << u"ArchivoApunte"_qs << true;
        QTest::newRow("Texto bíblico") << u"ApuntesRE"_qs << u"ArchivoBiblia"_qs << false;
    }
    void vista_segun_el_foco()
    {
        QFETCH(QString, foco);
        QFETCH(QString, accion);
        QFETCH(bool, notas);
        NotasConTexto(u"Mis notas del salmo"_qs);
        F().activateWindow();
        m_v->Control(foco)->setFocus();
        QTRY_COMPARE(F().focusWidget(), m_v->Control(foco));
        const QString pdf = Pdf(QString::fromLatin1(QTest::currentDataTag()));
        bool durante = false;
        QVERIFY(VistaCon(accion, [&](TImprimirForm &vista) {
            durante = F().ImprimeApuntes();
            QCOMPARE(vista.windowTitle(), u"Vista preliminar"_qs);
            m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
            vista.findChild<QPushButton *>(u"ImprimirBtn"_qs)->click();
        }));
        QCOMPARE(durante, notas);
        QVERIFY(!F().ImprimeApuntes());
        const QString texto = LecturaPdf::Textos(pdf).join(u'\n');
        QCOMPARE(texto.contains(u"Mis notas del salmo"_qs), notas);
        QCOMPARE(texto.contains(u"Salmos 119 - Reina-Valera"_qs), !notas);
    }

    // "Imprimir" imprime siempre el texto bíblico, aun con el foco en las notas: cabecera solo en la primera
    // página y las demás numeradas abajo.
    void imprimir_siempre_el_texto()
    {
        NotasConTexto(u"No se imprime"_qs);
        Notas()->setFocus();
        const QString pdf = Pdf(u"texto"_qs);
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        const QStringList paginas = LecturaPdf::Textos(pdf);
        QVERIFY(paginas.size() >= 3);
        QVERIFY(paginas[0].contains(u"Salmos 119 - Reina-Valera"_qs));
        for (int i = 0; i < paginas.size(); ++i) {
            QVERIFY(paginas[i].contains(u"Página %1"_qs.arg(i + 1)));
            QCOMPARE(paginas[i].contains(u"Salmos 119"_qs), i == 0);
            QVERIFY(!paginas[i].contains(u"No se imprime"_qs));
        }
        QVERIFY(paginas.join(u'\n').contains(u"número 176"_qs));
        // Cancelar el diálogo no imprime nada.
        const QString otro = Pdf(u"cancelado"_qs);
        m_v->Dispara(u"ArchivoImprimir"_qs);
        QVERIFY(!QFile::exists(otro));
    }

    // El papel y la orientación elegidos en el diálogo de impresora rehacen las páginas antes de imprimir.
    void papel_del_dialogo_de_impresora()
    {
        const QString pdf = Pdf(u"a4"_qs);
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, a4});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        const QSizeF papel = LecturaPdf::Papel(pdf);
        QCOMPARE(qRound(papel.width()), 842);
        QCOMPARE(qRound(papel.height()), 595);
        bool numero = false;
        for (const LecturaPdf::Palabra &p : LecturaPdf::Palabras(pdf)) {
            if (p.pagina == 1 && p.texto == u"Página") {
                numero = true;
                QCOMPARE(qRound(p.caja.left() * 25.4 / 72), 297 - 30);
            }
        }
        QVERIFY(numero);
    }

    // En la pestaña de comparación la cabecera termina en " - Todas".
    void cabecera_de_la_comparacion()
    {
        auto *pestanas = m_v->Control<QTabBar>(u"TextosTC"_qs);
        pestanas->setCurrentIndex(pestanas->count() - 1);
        const QString pdf = Pdf(u"todas"_qs);
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        QVERIFY(LecturaPdf::Textos(pdf).value(0).contains(u"Salmos 119 - Todas"_qs));
    }

    // Las notas vacías dan una sola página, sin cabecera.
    void notas_vacias_una_pagina()
    {
        const QString pdf = Pdf(u"vacias"_qs);
        QVERIFY(VistaCon(u"ArchivoApunte"_qs, [&](TImprimirForm &vista) {
            QCOMPARE(vista.Paginas().NumPaginas(), 1);
            QCOMPARE(vista.findChild<QListWidget *>(u"Vistas"_qs)->count(), 1);
            m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
            vista.findChild<QPushButton *>(u"ImprimirBtn"_qs)->click();
        }));
        const QStringList paginas = LecturaPdf::Textos(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains(u"Página 1"_qs));
        QVERIFY(!paginas[0].contains(u"Salmos"_qs));
    }

    // Márgenes nuevos con la vista abierta rehacen sus páginas y miniaturas; unos que no dejan cuerpo se
    // rechazan con un mensaje y queda el diseño anterior.
    void margenes_con_la_vista_abierta()
    {
        QVERIFY(VistaCon(u"ArchivoBiblia"_qs, [&](TImprimirForm &vista) {
            const int antes = vista.Paginas().NumPaginas();
            QCOMPARE(vista.findChild<QListWidget *>(u"Vistas"_qs)->count(), antes);
            m_dialogos->SiguienteRespuesta(Margenes(50));
            m_v->Accion(u"ArchivoPagina"_qs)->trigger();
            QCOMPARE(vista.Paginas().Diseno().margins(QPageLayout::Millimeter), QMarginsF(50, 50, 50, 50));
            QVERIFY(vista.Paginas().NumPaginas() > antes);
            QCOMPARE(vista.findChild<QListWidget *>(u"Vistas"_qs)->count(), vista.Paginas().NumPaginas());

            m_dialogos->SiguienteRespuesta(Margenes(120));
            m_v->Accion(u"ArchivoPagina"_qs)->trigger();
            QCOMPARE(m_dialogos->Mensajes().size(), 1);
            QVERIFY(m_dialogos->Mensajes().constFirst().startsWith(u"Con esos márgenes no queda lugar"_qs));
            QCOMPARE(vista.Paginas().Diseno().margins(QPageLayout::Millimeter), QMarginsF(50, 50, 50, 50));
        }));
        // El texto impreso después sale con los márgenes aceptados.
        const QString pdf = Pdf(u"margenes"_qs);
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        for (const LecturaPdf::Palabra &p : LecturaPdf::Palabras(pdf)) {
            if (p.pagina == 1 && p.texto == u"Salmos")
                QCOMPARE(qRound(p.caja.left() * 25.4 / 72), 50);
        }
    }

    // La vista muestra la página como el papel: la cabecera roja empieza en el margen izquierdo de la hoja.
    void vista_muestra_el_margen_del_papel()
    {
        QVERIFY(VistaCon(u"ArchivoBiblia"_qs, [&](TImprimirForm &vista) {
            vista.resize(900, 900);
            QWidget *hoja = vista.Vista();
            // El tamaño nuevo se reparte al procesar los eventos de disposición pendientes.
            QCoreApplication::processEvents();
            const QImage imagen = hoja->grab().toImage();
            // El papel es el tramo blanco más largo de su primera fila, por encima del texto.
            int izquierda = -1, derecha = -1, mejor = 0;
            for (int y = 0; y < imagen.height() && mejor < 100; ++y) {
                for (int x = 0, desde = -1; x <= imagen.width(); ++x) {
                    const bool blanco = x < imagen.width() && imagen.pixelColor(x, y) == QColor(Qt::white);
                    if (blanco && desde < 0)
                        desde = x;
                    if (!blanco && desde >= 0) {
                        if (x - desde > mejor) {
                            mejor = x - desde;
                            izquierda = desde;
                            derecha = x;
                        }
                        desde = -1;
                    }
                }
            }
            QVERIFY(mejor > 100);
            int rojo = imagen.width();
            for (int yy = 0; yy < imagen.height(); ++yy) {
                for (int x = izquierda; x < derecha; ++x) {
                    const QColor c = imagen.pixelColor(x, yy);
                    if (c.red() > 180 && c.green() < 120 && c.blue() < 120)
                        rojo = std::min(rojo, x);
                }
            }
            QVERIFY(rojo < derecha);
            const double proporcion = double(rojo - izquierda) / (derecha - izquierda);
            QVERIFY2(qAbs(proporcion - 25 / 215.9) < 0.02, qPrintable(QString::number(proporcion)));
        }));
    }

    // "Páginas desde … a …" y las copias del diálogo de impresora llegan al papel: el PDF tiene esas páginas, en
    // ese orden, leídas por poppler. Un rango fuera del texto lo dice y no imprime.
    void paginas_y_copias_pedidas_data()
    {
        QTest::addColumn<QString>("paginas");
        QTest::addColumn<int>("copias");
        QTest::addColumn<bool>("juntas");
        QTest::addColumn<QList<int>>("impresas");
        QTest::newRow("páginas 2 a 3") << u"2-3"_qs << 1 << true << QList<int>{2, 3};
        QTest::newRow("la primera y la tercera") << u"1,3"_qs << 1 << true << QList<int>{1, 3};
        QTest::newRow("dos copias juntas") << u"1-2"_qs << 2 << true << QList<int>{1, 2, 1, 2};
        QTest::newRow("dos copias sin juntar") << u"1-2"_qs << 2 << false << QList<int>{1, 1, 2, 2};
        QTest::newRow("fuera del texto") << u"40-41"_qs << 1 << true << QList<int>{};
    }
    void paginas_y_copias_pedidas()
    {
        QFETCH(QString, paginas);
        QFETCH(int, copias);
        QFETCH(bool, juntas);
        QFETCH(QList<int>, impresas);
        const QString pdf = Pdf(QString::fromLatin1(QTest::currentDataTag()));
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}, paginas, copias, juntas});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        if (impresas.isEmpty()) {
            QVERIFY(!QFile::exists(pdf));
            QCOMPARE(m_dialogos->Mensajes().size(), 1);
            QVERIFY2(m_dialogos->Mensajes().constFirst().contains(u"40-41"_qs), qPrintable(m_dialogos->Mensajes().constFirst()));
            return;
        }
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        const QStringList textos = LecturaPdf::Textos(pdf);
        QCOMPARE(textos.size(), impresas.size());
        for (qsizetype i = 0; i < textos.size(); ++i) {
            QVERIFY2(textos[i].contains(u"Página %1"_qs.arg(impresas[i])), qPrintable(textos[i].right(40)));
            // La cabecera va solo en la primera página del texto, se imprima o no.
            QCOMPARE(textos[i].contains(u"Salmos 119 - Reina-Valera"_qs), impresas[i] == 1);
        }
    }

    // Un PDF que no se puede escribir (su carpeta no existe): un mensaje en español que dice cuál, desde "Imprimir"
    // y desde el botón de la vista preliminar.
    void impresion_fallida_se_dice()
    {
        const QString pdf = m_banco.Carpeta(u"no-existe/texto.pdf"_qs);
        m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
        m_v->Dispara(u"ArchivoImprimir"_qs);
        QVERIFY(VistaCon(u"ArchivoBiblia"_qs, [&](TImprimirForm &vista) {
            m_dialogos->SiguienteRespuesta(DialogosPrueba::ImpresoraPdf{pdf, {}});
            vista.findChild<QPushButton *>(u"ImprimirBtn"_qs)->click();
        }));
        const QStringList mensajes = m_dialogos->Mensajes();
        QCOMPARE(mensajes.size(), 2);
        for (const QString &m : mensajes) {
            QVERIFY2(m.startsWith(u"No se pudo imprimir en el archivo"_qs), qPrintable(m));
            QVERIFY2(m.contains(QDir::toNativeSeparators(pdf)), qPrintable(m));
        }
        QCOMPARE(m_dialogos->Pedidos().last().tipo, Tipo::Error);
        QVERIFY(!QFile::exists(pdf));
    }

    // "Configurar impresora..." pide la impresora para configurarla, no para imprimir: el diálogo de Qt lo dice en su
    // título y en su botón, y no ofrece páginas ni copias. "Imprimir" sigue pidiéndola para imprimir.
    void configurar_impresora_dice_lo_que_hace()
    {
        m_v->Dispara(u"ArchivoConfigurar"_qs);
        m_v->Dispara(u"ArchivoImprimir"_qs);
        QStringList pedidas;
        for (const DialogosPrueba::Pedido &p : m_dialogos->Pedidos()) {
            if (p.tipo == Tipo::Impresora)
                pedidas << p.texto;
        }
        QCOMPARE(pedidas, (QStringList{u"Configurar impresora"_qs, u"Imprimir"_qs}));

        // El diálogo de verdad, como lo ve el usuario.
        QString titulo, boton;
        QStringList ofrecidos;
        QTimer::singleShot(0, this, [&] {
            QWidget *dialogo = QApplication::activeModalWidget();
            if (!dialogo)
                return;
            titulo = dialogo->windowTitle();
            if (auto *botones = dialogo->findChild<QDialogButtonBox *>())
                boton = botones->button(QDialogButtonBox::Ok)->text();
            for (QAbstractSpinBox *caja : dialogo->findChildren<QAbstractSpinBox *>()) {
                if (caja->isVisibleTo(dialogo) && caja->isEnabled())
                    ofrecidos << caja->objectName();
            }
            static_cast<QDialog *>(dialogo)->reject();
        });
        QPrinter impresora;
        DialogosQt reales;
        QVERIFY(!reales.ConfigurarImpresora(&F(), impresora, Dialogos::UsoImpresora::Configurar));
        QCOMPARE(titulo, u"Configurar impresora"_qs);
        QCOMPARE(boton, u"&Aceptar"_qs);
        QVERIFY2(ofrecidos.isEmpty(), qPrintable(ofrecidos.join(u' ')));
    }

    // El zoom elegido en una vista es el de la siguiente; Escape cierra la vista.
    void zoom_se_recuerda_y_escape_cierra()
    {
        QVERIFY(VistaCon(u"ArchivoBiblia"_qs, [&](TImprimirForm &vista) {
            auto *zoom = vista.findChild<QComboBox *>(u"ZoomComboBox"_qs);
            QCOMPARE(zoom->currentText(), u"Ajustar"_qs);
            QCOMPARE(zoom->count(), 8);
            QCOMPARE(zoom->itemText(0), u"  50"_qs);
            zoom->setCurrentIndex(3);
            QTest::keyClick(&vista, Qt::Key_Escape);
            QVERIFY(!vista.isVisible());
        }));
        QVERIFY(VistaCon(u"ArchivoBiblia"_qs, [&](TImprimirForm &vista) {
            QCOMPARE(vista.findChild<QComboBox *>(u"ZoomComboBox"_qs)->currentIndex(), 3);
            vista.findChild<QPushButton *>(u"CerrarBtn"_qs)->click();
            QVERIFY(!vista.isVisible());
        }));
    }
};

QTEST_MAIN(TestImpresionPrincipal)
#include "TestImpresionPrincipal.moc"
