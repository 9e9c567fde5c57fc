#include "AjustesLimpios.h"
#include "Arranque.h"
#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "OficinaRtf.h"
#include "ProgramaJuan3.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

Q_DECLARE_METATYPE(VerseRef)

namespace {

// Cada tramo de un documento con formato: "texto|sup|#rrggbb" (sup solo si va sobrescrito; el color, si tiene).
QStringList Tramos(const QTextDocument &doc)
{
    QStringList r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString texto = f.text().trimmed();
            if (texto.isEmpty())
                continue;
            const QTextCharFormat formato = f.charFormat();
            QString tramo = texto;
            if (formato.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                tramo += QStringLiteral("|sup");
            if (formato.hasProperty(QTextFormat::ForegroundBrush))
                tramo += u'|' + formato.foreground().color().name();
            r << tramo;
        }
    }
    return r;
}

QString LoLlano()
{
    const QMimeData *datos = QApplication::clipboard()->mimeData();
    return datos ? datos->text() : QString();
}

QString LoConFormato()
{
    const QMimeData *datos = QApplication::clipboard()->mimeData();
    return datos ? datos->html() : QString();
}

} // namespace

// Lo que se copia del texto bíblico lleva su cita y su versión, como texto llano y con formato, y así llega a
// LibreOffice.
class TestCopiaPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    DialogosPrueba *m_dialogos = nullptr;
    std::unique_ptr<VentanaPrueba> m_v;

    VisorHtml *Visor() const { return m_v->Control<VisorHtml>(QStringLiteral("Visor")); }

    // Selecciona del comienzo de `desde` al final de `hasta` en la página, como con el ratón.
    void Selecciona(const QString &desde, const QString &hasta) const
    {
        VisorHtml *visor = Visor();
        const QTextCursor a = visor->document()->find(desde, 0, QTextDocument::FindCaseSensitively);
        const QTextCursor b = visor->document()->find(hasta, a.selectionStart(), QTextDocument::FindCaseSensitively);
        QVERIFY2(!a.isNull() && !b.isNull(), qPrintable(desde + u'/' + hasta));
        QTextCursor c(visor->document());
        c.setPosition(a.selectionStart());
        c.setPosition(b.selectionEnd(), QTextCursor::KeepAnchor);
        visor->setTextCursor(c);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        QVERIFY(ArmaJuan3(m_tmp.path()));
    }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        m_v = std::make_unique<VentanaPrueba>(m_tmp.path());
        QApplication::clipboard()->clear();
        m_v->EscribeCita(u"jn 3.16"_qs);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{43, 3, 16}));
    }

    void cleanup() { m_v.reset(); }

    // Lo seleccionado va seguido de la cita de los versículos que toca; por cualquiera de los caminos de copiar.
    void seleccion_con_su_cita_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("llano");
        QTest::newRow("dentro de un versículo, Ctrl+C")
            << "amó" << "Dios" << "ctrl+c" << "amó Dios (Juan 3:16, RV1909)";
        QTest::newRow("dos versículos, Ctrl+C")
            << "manera" << "envió" << "ctrl+c" << "manera amó Dios al mundo\n17 Porque no envió (Juan 3:16-17, RV1909)";
        QTest::newRow("desde el número del primero, menú Edición")
            << "15" << "pierda" << "EdicionCopiar"
            << "15 Para que todo aquel que en él creyere, no se pierda (Juan 3:15, RV1909)";
        QTest::newRow("el último entero, menú contextual")
            << "El que en él" << "condenado" << "HCopiar" << "El que en él cree, no es condenado (Juan 3:18, RV1909)";
        QTest::newRow("con selección, Copiar versículo copia la selección")
            << "Porque no" << "Hijo" << "CopiarVersiculo" << "Porque no envió Dios á su Hijo (Juan 3:17, RV1909)";
        QTest::newRow("del primero al último")
            << "15" << "condenado" << "ctrl+c"
            << "15 Para que todo aquel que en él creyere, no se pierda\n16 Porque de tal manera amó Dios al mundo\n"
               "17 Porque no envió Dios á su Hijo al mundo para que condene al mundo\n18 El que en él cree, no es condenado (Juan 3:15-18, RV1909)";
    }
    void seleccion_con_su_cita()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, como);
        QFETCH(QString, llano);
        Selecciona(desde, hasta);
        if (como == u"ctrl+c") {
            Visor()->setFocus();
            QTest::keyClick(Visor(), Qt::Key_C, Qt::ControlModifier);
        } else {
            Visor()->setFocus();
            m_v->Dispara(como);
        }
        QCOMPARE(LoLlano(), llano);
        QTextDocument rico;
        rico.setHtml(LoConFormato());
        QCOMPARE(rico.toPlainText(), llano);
    }

    // Sin selección, "Copiar versículo" copia el versículo actual con su cita; está en "Edición" y en el menú del
    // visor. En la página de comparación, el de la versión actual; lo seleccionado allí lleva la cita sin versión,
    // porque ya la nombra.
    void copiar_versiculo()
    {
        auto *contextual = m_v->Control<QMenu>(u"RichPopup"_qs);
        QVERIFY(contextual->actions().contains(m_v->Accion(u"CopiarVersiculo"_qs)));
        m_v->Dispara(u"CopiarVersiculo"_qs);
        QCOMPARE(LoLlano(), u"Porque de tal manera amó Dios al mundo (Juan 3:16, RV1909)"_qs);

        m_v->Dispara(u"VerVerSig"_qs);
        m_v->Dispara(u"CopiarVersiculo"_qs);
        QCOMPARE(LoLlano(), u"Porque no envió Dios á su Hijo al mundo para que condene al mundo (Juan 3:17, RV1909)"_qs);
        m_v->Dispara(u"VerVerAnt"_qs);

        auto *pestanas = m_v->Control<QTabBar>(u"TextosTC"_qs);
        pestanas->setCurrentIndex(1);
        m_v->Dispara(u"CopiarVersiculo"_qs);
        QCOMPARE(LoLlano(), u"For God so loved the world (Juan 3:16, KJV)"_qs);
        pestanas->setCurrentIndex(pestanas->count() - 1);
        QVERIFY(m_v->TextoPagina().contains(u"King James Version"_qs));
        m_v->Dispara(u"CopiarVersiculo"_qs);
        QCOMPARE(LoLlano(), u"For God so loved the world (Juan 3:16, KJV)"_qs);
        pestanas->setCurrentIndex(0);
        pestanas->setCurrentIndex(pestanas->count() - 1);
        m_v->Dispara(u"CopiarVersiculo"_qs);
        QCOMPARE(LoLlano(), u"Porque de tal manera amó Dios al mundo (Juan 3:16, RV1909)"_qs);

        Selecciona(u"Porque de tal"_qs, u"loved"_qs);
        Visor()->setFocus();
        QTest::keyClick(Visor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(LoLlano(), u"Porque de tal manera amó Dios al mundo\n\nKing James Version\n16 For God so loved (Juan 3:16)"_qs);
    }

    // Con formato: los números sobrescritos como en la página y, con un esquema oscuro, los colores claros pasan a
    // los oscuros de la impresión; la cita va en el color del texto, sin sobrescrito.
    void con_formato_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QStringList>("tramos");
        // Default: los colores de la página ya se leen sobre papel y quedan.
        QTest::newRow("Default") << "Default"
                                 << QStringList{"16|sup|#006fa4", "Porque de tal manera amó Dios al mundo|#008080",
                                                "17|sup|#006fa4", "Porque no envió (Juan 3:16-17, RV1909)|#000000"};
        // Ónice: letra amarilla, número celeste y versículo actual blanco sobre negro.
        QTest::newRow("Ónice") << "Ónice"
                               << QStringList{"16|sup|#800000", "Porque de tal manera amó Dios al mundo|#008080",
                                              "17|sup|#800000", "Porque no envió (Juan 3:16-17, RV1909)|#000000"};
    }
    void con_formato()
    {
        QFETCH(QString, esquema);
        QFETCH(QStringList, tramos);
        EligeEsquema(*m_v, *m_dialogos, esquema);
        Selecciona(u"16"_qs, u"envió"_qs);
        Visor()->setFocus();
        QTest::keyClick(Visor(), Qt::Key_C, Qt::ControlModifier);
        QTextDocument rico;
        rico.setHtml(LoConFormato());
        QCOMPARE(Tramos(rico), tramos);
    }

    // Un rango escrito en la cita corta lleva a su primer versículo y queda seleccionado en la página hasta el
    // último que haya; Ctrl+C lo copia con la cita del rango. Sin rango no se selecciona nada.
    void rango_escrito_queda_seleccionado_data()
    {
        QTest::addColumn<QString>("cita");
        QTest::addColumn<VerseRef>("destino");
        QTest::addColumn<QString>("llano");
        QTest::newRow("rango") << "jn 3.15-17" << VerseRef{43, 3, 15}
                               << "15 Para que todo aquel que en él creyere, no se pierda\n16 Porque de tal manera amó "
                                  "Dios al mundo\n17 Porque no envió Dios á su Hijo al mundo para que condene al mundo (Juan "
                                  "3:15-17, RV1909)";
        QTest::newRow("pasa del último") << "Juan 3:17-40" << VerseRef{43, 3, 17}
                                         << "17 Porque no envió Dios á su Hijo al mundo para que condene al mundo\n18 El que en él cree, no es "
                                            "condenado (Juan 3:17-18, RV1909)";
        QTest::newRow("un versículo") << "jn 3,18" << VerseRef{43, 3, 18} << QString();
    }
    void rango_escrito_queda_seleccionado()
    {
        QFETCH(QString, cita);
        QFETCH(VerseRef, destino);
        QFETCH(QString, llano);
        m_v->EscribeCita(cita);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        QCOMPARE(m_v->Estado().CitaActual(), destino);
        QCOMPARE(Visor()->textCursor().hasSelection(), !llano.isEmpty());
        if (llano.isEmpty())
            return;
        Visor()->setFocus();
        QTest::keyClick(Visor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(LoLlano(), llano);
        // El paso siguiente es una página nueva: la selección se va.
        m_v->Dispara(u"VerVerSig"_qs);
        QVERIFY(!Visor()->textCursor().hasSelection());
    }

    // Lo que llega a LibreOffice al pegar: su filtro de HTML lee lo copiado (así pega Writer el HTML del
    // portapapeles) y lo escribe como texto y como HTML propio.
    void llega_a_libreoffice()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        EligeEsquema(*m_v, *m_dialogos, u"Ónice"_qs);
        Selecciona(u"16"_qs, u"envió"_qs);
        Visor()->setFocus();
        QTest::keyClick(Visor(), Qt::Key_C, Qt::ControlModifier);
        const QByteArray html = LoConFormato().toUtf8();
        QString error;
        const QString texto = QString::fromUtf8(Oficina::Convierte(html, u"html"_qs, u"txt:Text (encoded):UTF8"_qs, &error));
        QVERIFY2(!texto.isEmpty(), qPrintable(error));
        QCOMPARE(texto.simplified(), u"16 Porque de tal manera amó Dios al mundo 17 Porque no envió (Juan 3:16-17, RV1909)"_qs);

        const QString deWriter =
            QString::fromUtf8(Oficina::Convierte(html, u"html"_qs, u"html:HTML (StarWriter)"_qs, &error));
        QVERIFY2(!deWriter.isEmpty(), qPrintable(error));
        QTextDocument leido;
        // LibreOffice copia la marca de texto enriquecido de Qt, que aquí haría leer sus saltos de línea como tales.
        leido.setHtml(QString(deWriter).remove(u"<meta name=\"qrichtext\" content=\"1\"/>"_qs));
        const QStringList tramos = Tramos(leido);
        QVERIFY2(tramos.contains(u"16|sup|#800000"_qs), qPrintable(tramos.join(u" ¦ ")));
        QVERIFY2(tramos.contains(u"17|sup|#800000"_qs), qPrintable(tramos.join(u" ¦ ")));
        QVERIFY2(tramos.contains(u"Porque de tal manera amó Dios al mundo|#008080"_qs), qPrintable(tramos.join(u" ¦ ")));
        // La cita, al final y en la línea del texto.
        QVERIFY2(tramos.last().section(u'|', 0, 0).endsWith(u"(Juan 3:16-17, RV1909)"_qs), qPrintable(tramos.join(u" ¦ ")));
        QVERIFY2(!tramos.last().contains(u"|sup"_qs), qPrintable(tramos.last()));
        // Nada llega en un color claro, que no se leería en la página blanca.
        for (const QString &t : tramos) {
            const QString color = t.section(u'|', -1);
            if (color.startsWith(u'#'))
                QVERIFY2(QColor(color).lightness() < 160, qPrintable(t));
        }
    }
};

QTEST_MAIN(TestCopiaPrincipal)
#include "TestCopiaPrincipal.moc"
