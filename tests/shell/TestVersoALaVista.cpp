/*
 * Tests that the current verse stays inside the visible part of the viewer, both when the program
 * is reopened and after changes to size, zoom or panels. Each verse text is made long enough to
 * wrap, and verse numbers are written as letters so the search finds only the verse it wants.
 * ALaVista waits until the verse's rectangle fits in the viewport. It then checks that a pure blue
 * pixel is painted there. Each test opens its own window from a shared BancoVentana, and cleanup
 * closes it.
 */
#include "Principal.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// El número del versículo en letras ("88" → "hh"): el texto de la página no lleva cifras que la búsqueda del
// número confunda con el versículo.
QString Marca(int verso)
{
    QString marca;
    for (const QChar c : QString::number(verso))
        marca += QChar(u'a' + (c.unicode() - u'0'));
    return u'[' + marca + u']';
}

QList<VersoFixtura> Capitulo(int libro, int capitulo, int versos)
{
    QList<VersoFixtura> v;
    for (int i = 1; i <= versos; ++i)
        v.append({libro, capitulo, i,
                  u"Palabra del verso %1, que se alarga para ocupar más de una línea cuando la columna es "
                  "angosta y así mover la página al cambiar su ancho."_qs.arg(Marca(i))});
    return v;
}

} // namespace

// El versículo actual queda dentro de lo que se ve del visor: al volver a abrir el programa (con la ventana de
// otro tamaño), y después de cambiar el tamaño, el zoom, "Texto doble" o los paneles.
class TestVersoALaVista : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;

    // El rectángulo del texto del versículo en la vista del visor, de su primera letra a la última.
    static QRect RectanguloDe(const VisorHtml *visor, int verso)
    {
        const QTextDocument *pagina = visor->document();
        const QTextCursor texto = pagina->find(u"Palabra del verso "_qs + Marca(verso));
        // If the verse text isn't on the page, this returns an empty rectangle.
        if (texto.isNull())
            return {};
        // The search starts from the verse's own match, so it finds the "ancho." of this verse and
        // not of an earlier one.
        const QTextCursor fin = pagina->find(u"ancho."_qs, texto);
        QTextCursor primera(visor->document());
        primera.setPosition(texto.selectionStart());
        QTextCursor ultima(visor->document());
        ultima.setPosition(fin.selectionEnd());
        // Combining the caret rectangles at the first and last positions covers every line the
        // wrapped verse takes up.
        return visor->cursorRect(primera).united(visor->cursorRect(ultima));
    }

    void ALaVista(int verso, const char *momento)
    {
        const auto *visor = m_v->Control<VisorHtml>(u"Visor"_qs);
        // Retried until the timeout, because scrolling and layout may finish after the triggering
        // event.
        QTRY_VERIFY2(visor->viewport()->rect().contains(RectanguloDe(visor, verso)),
                     qPrintable(u"%1: el versículo %2 en %3, la vista mide %4×%5"_qs
                                    .arg(QLatin1String(momento))
                                    .arg(verso)
                                    .arg(QDebug::toString(RectanguloDe(visor, verso)))
                                    .arg(visor->viewport()->width())
                                    .arg(visor->viewport()->height())));
        // Y se ve pintado: el color del versículo actual está en la vista.
        const QImage imagen = visor->viewport()->grab().toImage();
        bool azul = false;
        for (int y = 0; y < imagen.height() && !azul; ++y)
            for (int x = 0; x < imagen.width() && !azul; ++x)
                azul = imagen.pixelColor(x, y) == QColor(0, 0, 0xFF);
        QVERIFY2(azul, momento);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Chapters with 31, 176 and 21 verses; Psalm 119 is long enough that its later verses
        // start off screen.
        QVERIFY(m_banco.Prepara(Capitulo(1, 1, 31) + Capitulo(19, 119, 176) + Capitulo(66, 22, 21)));
    }
    void cleanup() { m_v.reset(); }

    void al_volver_a_abrir_data()
    {
        QTest::addColumn<QString>("cita");
        QTest::addColumn<QString>("libro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<int>("verso");
        QTest::addColumn<QSize>("ventana");
        const struct
        {
            const char *cita, *libro;
            int capitulo, verso;
        } citas[] = {{"sal 119.1", "Salmos", 119, 1},   {"sal 119.88", "Salmos", 119, 88},
                     {"sal 119.176", "Salmos", 119, 176}, {"gn 1.1", "Genesis", 1, 1},
                     {"ap 22.21", "Apocalipsis", 22, 21}};
        // 5 citations × 2 sizes give 10 rows, tagged for example "sal 119.88, 1366x600".
        for (const QSize ventana : {QSize(1100, 718), QSize(1366, 600)}) {
            for (const auto &c : citas)
                QTest::addRow("%s, %dx%d", c.cita, ventana.width(), ventana.height())
                    << QString::fromLatin1(c.cita) << QString::fromLatin1(c.libro) << c.capitulo << c.verso << ventana;
        }
    }
    void al_volver_a_abrir()
    {
        QFETCH(QString, cita);
        QFETCH(QString, libro);
        QFETCH(int, capitulo);
        QFETCH(int, verso);
        QFETCH(QSize, ventana);
        m_v = m_banco.Nueva();
        m_v->Ventana().resize(ventana);
        m_v->EscribeCita(cita);
        ALaVista(verso, "antes de cerrar");
        m_v->Cierra();

        // A new window on the same program folder, so the position and size must come from what
        // the closed window saved.
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
        QCOMPARE(m_v->Control<QComboBox>(u"LibroCB"_qs)->currentText(), libro);
        QCOMPARE(m_v->Control<QLineEdit>(u"CapituloEdit"_qs)->text(), QString::number(capitulo));
        QCOMPARE(m_v->Control<QLineEdit>(u"VersoEdit"_qs)->text(), QString::number(verso));
        // Retried because the restored size may be applied after construction.
        QTRY_COMPARE(m_v->Ventana().size(), ventana);
        ALaVista(verso, "al volver a abrir");
    }

    void sigue_a_la_vista_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("ventana más angosta") << u"angosta"_qs;
        QTest::newRow("ventana más ancha") << u"ancha"_qs;
        QTest::newRow("Aumentar") << u"HerramientasZoomMas"_qs;
        QTest::newRow("Disminuir") << u"HerramientasZoomMenos"_qs;
        QTest::newRow("Texto doble") << u"VerTextoDoble"_qs;
        QTest::newRow("sin el panel de búsqueda") << u"VerBusqueda"_qs;
        QTest::newRow("con el árbol") << u"VerArbol"_qs;
        QTest::newRow("con los apuntes") << u"VerApuntes"_qs;
    }
    void sigue_a_la_vista()
    {
        QFETCH(QString, orden);
        m_v = m_banco.Nueva();
        m_v->EscribeCita(u"sal 119.88"_qs);
        ALaVista(88, "antes");
        TOrvelaForm &f = m_v->Ventana();
        if (orden == u"angosta")
            f.resize(f.minimumSize().width(), f.height());
        else if (orden == u"ancha")
            f.resize(1400, f.height());
        else
            m_v->Dispara(orden);
        ALaVista(88, "después");
    }
};

QTEST_MAIN(TestVersoALaVista)
#include "TestVersoALaVista.moc"
