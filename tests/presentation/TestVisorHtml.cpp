/*
 * Tests VisorHtml from the outside. Each slot builds a fresh viewer, loads markup with CargaHtml
 * and checks what comes back: painted pixels, emitted signals, plain text, cursor position or
 * scroll position. Slots that depend on painting or scrolling first size and show the viewer
 * through Prepara. initTestCase creates a temporary folder once, holding a red PNG, a red
 * stylesheet and a second HTML page for the resource tests to reach for. Red pixels in the grabbed
 * viewport are the evidence that one of those files was loaded. init resets the application
 * palette before every slot, so a palette change in one test cannot leak into the next.
 */
#include "VisorHtml.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace ColoresSistema;

namespace {

// Píxeles claramente rojos en lo que el visor pinta.
int PixelesRojos(VisorHtml &visor)
{
    // Only the viewport is grabbed, so the frame and scroll bars never count. A pixel counts when
    // red is above 200 while green and blue stay below 60, so shades slightly blended from pure
    // red still count.
    const QImage imagen = visor.viewport()->grab().toImage();
    int rojos = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++rojos;
        }
    return rojos;
}

// Encodes a solid red 60×40 PNG in memory. The same bytes go into rojo.png on disk and, as base64,
// into the data: test, so 2400 red pixels is one full copy of the image.
QByteArray PngRojo()
{
    QImage imagen(60, 40, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return datos;
}

QString PaginaLarga(int lineas)
{
    QString html;
    for (int i = 1; i <= lineas; ++i)
        html += QStringLiteral("<B><sup>%1</sup></B> linea numero L%1X del capitulo<BR>").arg(i);
    return html;
}

} // namespace

// Qt Test fixture: each slot ending in _data supplies rows to the slot of the same name, which
// reads them with QFETCH.
class TestVisorHtml : public QObject
{
    Q_OBJECT

private:
    // Created once per run and deleted with the fixture; every file the resource tests try to load
    // lives here.
    QTemporaryDir Carpeta;

    QString Ruta(const QString &nombre) const { return Carpeta.filePath(nombre); }

    // QVERIFY returns only from this helper, so a failed open is recorded as a failure while the
    // calling slot keeps going.
    void Escribe(const QString &nombre, const QByteArray &datos) const
    {
        QFile archivo(Ruta(nombre));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(datos);
    }

    // A fixed 400×240 shown window makes grab(), scroll ranges and cursor rectangles reflect a
    // real layout; slots that only inspect text skip this.
    static void Prepara(VisorHtml &visor)
    {
        visor.resize(400, 240);
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(Carpeta.isValid());
        Escribe(QStringLiteral("rojo.png"), PngRojo());
        // The stylesheet paints both text and background red, so any use of it would show up in
        // PixelesRojos.
        Escribe(QStringLiteral("rojo.css"), "p, body, font { color: #FF0000; background-color: #FF0000; }");
        // The word SECRETO appearing in a viewer means this page was loaded through a link or
        // resource.
        Escribe(QStringLiteral("otra.html"), "<p>SECRETO</p>");
    }

    void init()
    {
        // FondoPredeterminado changes the application palette, so it is restored here before every
        // slot.
        QApplication::setPalette(QPalette());
    }

    // Ninguna página trae recursos de la red ni de archivos, por mucho que los pida.
    void NoCargaRecursos_data()
    {
        QTest::addColumn<QString>("html");
        // The same file is requested both as a file: URL and as a plain absolute path, since
        // either spelling can name it.
        const QString archivo = QUrl::fromLocalFile(Ruta(QStringLiteral("rojo.png"))).toString();
        const QString hoja = QUrl::fromLocalFile(Ruta(QStringLiteral("rojo.css"))).toString();
        QTest::newRow("imagen remota") << QStringLiteral("<img src=\"http://ejemplo.invalid/rojo.png\"> texto");
        QTest::newRow("imagen file://") << QStringLiteral("<img src=\"%1\"> texto").arg(archivo);
        QTest::newRow("imagen ruta absoluta") << QStringLiteral("<img src=\"%1\"> texto").arg(Ruta(QStringLiteral("rojo.png")));
        // Resolvable only through the current directory or the search paths, both of which
        // NoCargaRecursos points at the temporary folder.
        QTest::newRow("imagen ruta relativa") << QStringLiteral("<img src=\"rojo.png\"> texto");
        QTest::newRow("fondo del cuerpo") << QStringLiteral("<body background=\"%1\"><p>texto</p></body>").arg(archivo);
        QTest::newRow("hoja de estilo") << QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                                          "<body><p><font size=\"7\"><B>TEXTO ROJO</B></font></p></body></html>").arg(hoja);
        // The PNG's URL is requested first as a stylesheet and then as an image; neither request
        // may bring the red image in.
        QTest::newRow("hoja y luego imagen del mismo archivo")
            << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><img src=\"%1\"> texto</body></html>")
                   .arg(Ruta(QStringLiteral("rojo.png")));
        // The qrc image is not red, so for this row only the RecursoRechazado signal shows that
        // the request was refused.
        QTest::newRow("imagen qrc") << QStringLiteral("<img src=\"qrc:/qt-project.org/styles/commonstyle/images/file-16.png\"> texto");
    }
    void NoCargaRecursos()
    {
        QFETCH(QString, html);
        // La carpeta actual y las rutas de búsqueda apuntan al archivo, para tentar a la carga relativa.
        const QString anterior = QDir::currentPath();
        // The directory is restored before any check runs, because a failing QCOMPARE returns at
        // once and would leave the process in the temporary folder.
        QDir::setCurrent(Carpeta.path());
        VisorHtml visor;
        visor.setSearchPaths({Carpeta.path()});
        // The spy is attached before CargaHtml so that rejections made while the page is parsed
        // are recorded.
        QSignalSpy rechazos(&visor, &VisorHtml::RecursoRechazado);
        Prepara(visor);
        visor.CargaHtml(html);
        // A synchronous repaint means images requested during layout and painting are asked for
        // before the grab.
        visor.repaint();
        const int rojos = PixelesRojos(visor);
        QDir::setCurrent(anterior);

        QCOMPARE(rojos, 0);
        // Every row must cause at least one rejection, so a row whose markup was silently ignored
        // also fails.
        QVERIFY(!rechazos.isEmpty());
        QVERIFY(!visor.toPlainText().contains(QStringLiteral("SECRETO")));
    }

    void NoLeeArchivosDelSistema()
    {
        VisorHtml visor;
        QSignalSpy rechazos(&visor, &VisorHtml::RecursoRechazado);
        Prepara(visor);
        // A system file is requested both as a stylesheet and as an image. The page text must
        // still show, and nothing from that file may reach the plain text, the HTML or the
        // document's resource cache.
        visor.CargaHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"file:///etc/passwd\"></head>"
                                       "<body><img src=\"file:///etc/passwd\"><p>hola</p></body></html>"));
        visor.repaint();
        QVERIFY(visor.toPlainText().contains(QStringLiteral("hola")));
        QVERIFY(!visor.toPlainText().contains(QStringLiteral("root:")));
        QVERIFY(!visor.toHtml().contains(QStringLiteral("root:")));
        QVERIFY(visor.document()->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("file:///etc/passwd")))
                    .toByteArray().isEmpty());
        QVERIFY(!rechazos.isEmpty());
        // The first first() is the earliest emission and the second is its first argument, the
        // rejected URL.
        QCOMPARE(rechazos.first().first().toUrl(), QUrl(QStringLiteral("file:///etc/passwd")));
    }

    // Los recursos en memoria (data:) sí se muestran: el mismo rojo que arriba no llegaba.
    void MuestraRecursosEnMemoria()
    {
        // Control case with the same PNG as above: embedded as data: it must paint at least 60×40
        // = 2400 red pixels with no rejection. This shows that the zero-red results above come
        // from refusal, not from a rendering failure.
        VisorHtml visor;
        QSignalSpy rechazos(&visor, &VisorHtml::RecursoRechazado);
        Prepara(visor);
        visor.CargaHtml(QStringLiteral("<img src=\"data:image/png;base64,%1\"> texto")
                            .arg(QString::fromLatin1(PngRojo().toBase64())));
        visor.repaint();
        QVERIFY(PixelesRojos(visor) >= 60 * 40);
        QCOMPARE(rechazos.size(), 0);
    }

    void NoSigueEnlaces()
    {
        VisorHtml visor;
        Prepara(visor);
        const QString destino = QUrl::fromLocalFile(Ruta(QStringLiteral("otra.html"))).toString();
        // Size 7 makes both anchors wide enough to hit. One points at the local page holding
        // SECRETO, the other outside.
        visor.CargaHtml(QStringLiteral("<font size=\"7\"><a href=\"%1\">IRAQUI</a> <a href=\"https://ejemplo.invalid/\">FUERA</a></font>")
                            .arg(destino));
        QSignalSpy pulsados(&visor, &QTextBrowser::anchorClicked);
        QSignalSpy fuente(&visor, &QTextBrowser::sourceChanged);

        // For each anchor, a search places the cursor just after the word. The click point is two
        // average character widths left of that spot, inside the word. The selection is cleared,
        // then the word is clicked and double-clicked.
        for (const QString &texto : {QStringLiteral("IRAQUI"), QStringLiteral("FUERA")}) {
            visor.CursorAlInicio();
            QVERIFY(visor.BuscaAdelante(texto));
            const QPoint punto = visor.cursorRect().center() - QPoint(visor.fontMetrics().averageCharWidth() * 2, 0);
            visor.QuitaSeleccion();
            QTest::mouseClick(visor.viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(visor.viewport(), Qt::LeftButton, {}, punto);
        }
        // Keyboard activation is tried as well: Tab to move focus onto a link, Return to follow
        // it.
        QTest::keyClick(&visor, Qt::Key_Tab);
        QTest::keyClick(&visor, Qt::Key_Return);

        // No attempt may emit anchorClicked or sourceChanged, set a source, add history or change
        // the text.
        QCOMPARE(pulsados.size(), 0);
        QCOMPARE(fuente.size(), 0);
        QVERIFY(visor.source().isEmpty());
        QCOMPARE(visor.toPlainText(), QStringLiteral("IRAQUI FUERA"));
        QVERIFY(!visor.isBackwardAvailable());
    }

    void CargaReemplazaYEmpiezaArriba()
    {
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(PaginaLarga(200));
        // Scrolling to the bottom of a 200-line page lets the next load show that the scroll
        // position is reset.
        visor.PonPosicionVertical(visor.verticalScrollBar()->maximum());
        QVERIFY(visor.PosicionVertical() > 0);

        const QString segunda = PaginaLarga(150) + QStringLiteral("<font color=\"#0000FF\">Jes&uacute;s <I>dijo</I></font>");
        visor.CargaHtml(segunda);
        QCOMPARE(visor.PosicionVertical(), 0);
        QCOMPARE(visor.textCursor().position(), 0);
        // TextoDocumento returns the exact markup given to CargaHtml, unlike toHtml, which
        // rebuilds it.
        QCOMPARE(visor.TextoDocumento(), segunda);
        // L200X existed only in the first page, so its absence shows the old content was replaced
        // rather than appended to.
        QVERIFY(!visor.toPlainText().contains(QStringLiteral("L200X")));
        // El marcado de un versículo se interpreta, no se muestra.
        QVERIFY(visor.toPlainText().endsWith(QStringLiteral("Jesús dijo")));
        QVERIFY(!visor.isBackwardAvailable());

        // Limpia empties both the shown text and the stored markup.
        visor.Limpia();
        QVERIFY(visor.toPlainText().isEmpty());
        QVERIFY(visor.TextoDocumento().isEmpty());
    }

    void BuscaAdelante_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<bool>("hallado");
        QTest::addColumn<int>("posicion");
        // posicion is the cursor after the call: the end of the match, or 0 when nothing is found.
        // "En el principio creó " is 21 characters, so DIOS matches Dios at 21 to 25.
        QTest::newRow("mayúsculas") << QStringLiteral("En el principio creó Dios") << QStringLiteral("DIOS") << true << 25;
        // ÁNGEL matches ángel at 5 to 10, so case folding also covers accented letters.
        QTest::newRow("acentos y mayúsculas") << QStringLiteral("y el ángel dijo") << QStringLiteral("ÁNGEL") << true << 10;
        // The plain text is "1 uno 12 doce". The lone 1 at offset 0 does not match 12, which spans
        // 6 to 8.
        QTest::newRow("número en superíndice") << QStringLiteral("<sup>1</sup> uno <sup>12</sup> doce") << QStringLiteral("12")
                                               << true << 8;
        QTest::newRow("no está") << QStringLiteral("En el principio") << QStringLiteral("tierra") << false << 0;
        // An empty search string finds nothing and leaves the cursor at 0.
        QTest::newRow("texto vacío") << QStringLiteral("En el principio") << QString() << false << 0;
    }
    void BuscaAdelante()
    {
        QFETCH(QString, html);
        QFETCH(QString, buscado);
        QFETCH(bool, hallado);
        QFETCH(int, posicion);
        VisorHtml visor;
        visor.CargaHtml(html);
        QCOMPARE(visor.BuscaAdelante(buscado), hallado);
        QCOMPARE(visor.textCursor().position(), posicion);
        // Case folding is needed because the selection keeps the document's own casing, for
        // example Dios when searching for DIOS.
        if (hallado)
            QCOMPARE(visor.TextoSeleccionado().toCaseFolded(), buscado.toCaseFolded());
        else
            QCOMPARE(visor.LongitudSeleccion(), 0);
    }

    void BuscaDesdeElCursor()
    {
        VisorHtml visor;
        // Each search starts at the cursor left by the previous one, so the three matches end at
        // 3, 9 and 15. The fourth fails without wrapping around and leaves the cursor at 15. Only
        // CursorAlInicio starts over.
        visor.CargaHtml(QStringLiteral("luz y luz y LUZ"));
        QVERIFY(visor.BuscaAdelante(QStringLiteral("luz")));
        QCOMPARE(visor.textCursor().position(), 3);
        QVERIFY(visor.BuscaAdelante(QStringLiteral("luz")));
        QCOMPARE(visor.textCursor().position(), 9);
        QVERIFY(visor.BuscaAdelante(QStringLiteral("luz")));
        QCOMPARE(visor.textCursor().position(), 15);
        QVERIFY(!visor.BuscaAdelante(QStringLiteral("luz")));
        QCOMPARE(visor.textCursor().position(), 15);
        visor.CursorAlInicio();
        QVERIFY(visor.BuscaAdelante(QStringLiteral("luz")));
        QCOMPARE(visor.textCursor().position(), 3);
    }

    // La línea buscada se centra cuando no está a la vista o queda en los últimos 20 píxeles.
    void LlevaALaVista_data()
    {
        QTest::addColumn<int>("linea");
        // With -1 the viewer is left at the top; otherwise it is scrolled first so the line sits
        // that many pixels above the bottom edge.
        QTest::addColumn<int>("margenInferior"); // distancia deseada del cursor al borde inferior; -1: sin desplazar antes
        QTest::addColumn<bool>("centrada");
        QTest::newRow("primera línea") << 1 << -1 << false;
        QTest::newRow("lejos, debajo") << 120 << -1 << true;
        QTest::newRow("a la vista") << 60 << 100 << false;
        // The 10 and 20 rows mark the boundary: a gap under 20 pixels counts as not visible, while
        // exactly 20 stays where it is.
        QTest::newRow("en los últimos 20 píxeles") << 60 << 10 << true;
        QTest::newRow("justo a 20 píxeles") << 60 << 20 << false;
    }
    void LlevaALaVista()
    {
        QFETCH(int, linea);
        QFETCH(int, margenInferior);
        QFETCH(bool, centrada);
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(PaginaLarga(200));
        const QString buscado = QStringLiteral("L%1X").arg(linea);

        int inicial = 0;
        if (margenInferior >= 0) {
            visor.CursorAlInicio();
            QVERIFY(visor.BuscaAdelante(buscado));
            const int y = visor.PosicionCursor();
            // With cursor y and client height h, a top of y − (h − margen) leaves that gap below
            // the line. For example, y = 900, h = 240 and margen = 10 give 670.
            inicial = y - (visor.AlturaCliente() - margenInferior);
            visor.PonPosicionVertical(inicial);
            // Confirms the scroll bar accepted the value, so the later comparison against inicial
            // is meaningful.
            QCOMPARE(visor.PosicionVertical(), inicial);
            // Only the selection is dropped; the cursor stays on the match.
            visor.QuitaSeleccion();
        }

        QVERIFY(visor.MuestraPrimeraAparicion(buscado));
        const int y = visor.PosicionCursor();
        // Centred means the top is cursor y minus half the client height: y = 900 with h = 240
        // gives 780. Otherwise the position must remain inicial, which is 0 when nothing was
        // scrolled beforehand.
        if (centrada)
            QCOMPARE(visor.PosicionVertical(), y - visor.AlturaCliente() / 2);
        else
            QCOMPARE(visor.PosicionVertical(), inicial);
        // The cursor ends just after the match with no selection, so its offset in the block is
        // the match's index plus its length.
        QCOMPARE(visor.LongitudSeleccion(), 0);
        QCOMPARE(visor.textCursor().block().text().indexOf(buscado) + buscado.size(),
                 visor.textCursor().positionInBlock());
    }

    void NoHalladoQuedaArriba()
    {
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(PaginaLarga(200));
        // A failed search leaves both the scroll position and the cursor at the top.
        QVERIFY(!visor.MuestraPrimeraAparicion(QStringLiteral("Apocalipsis")));
        QCOMPARE(visor.PosicionVertical(), 0);
        QCOMPARE(visor.textCursor().position(), 0);
    }

    void SeleccionYPortapapeles()
    {
        VisorHtml visor;
        // The copied text keeps the superscript numbers. <BR> becomes a newline and &nbsp; a plain
        // space, giving "1 Uno\n2 Dos tres".
        visor.CargaHtml(QStringLiteral("<font face=\"Verdana\"><B><sup>1</sup></B> Uno<BR><B><sup>2</sup></B> Dos&nbsp;tres</font>"));
        QClipboard *portapapeles = QGuiApplication::clipboard();
        // The clipboard is preloaded so the test can see that copying with an empty selection
        // leaves it untouched.
        portapapeles->setText(QStringLiteral("previo"));

        QCOMPARE(visor.LongitudSeleccion(), 0);
        visor.CopiaAlPortapapeles();
        QCOMPARE(portapapeles->text(), QStringLiteral("previo"));

        visor.SeleccionaTodo();
        const QString esperado = QStringLiteral("1 Uno\n2 Dos tres");
        QCOMPARE(visor.TextoSeleccionado(), esperado);
        QCOMPARE(visor.LongitudSeleccion(), esperado.size());
        visor.CopiaAlPortapapeles();
        QCOMPARE(portapapeles->text(), esperado);

        const int cursor = visor.textCursor().position();
        // Removing the selection keeps the cursor where SeleccionaTodo left it.
        visor.QuitaSeleccion();
        QCOMPARE(visor.LongitudSeleccion(), 0);
        QCOMPARE(visor.textCursor().position(), cursor);
    }

    void CadaVisorConSuFuenteEIndicacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("cara");
        QTest::addColumn<QString>("indicacion");
        // Activo and Muestra share the object name Visor, only Secundario is Visor2, and Muestra
        // has no tooltip.
        QTest::newRow("activo") << int(VisorHtml::Tipo::Activo) << QStringLiteral("Visor") << QStringLiteral("Calibri")
                                << QStringLiteral("Texto bíblico activo (Ctrl+T)");
        QTest::newRow("secundario") << int(VisorHtml::Tipo::Secundario) << QStringLiteral("Visor2")
                                    << QStringLiteral("Times New Roman") << QStringLiteral("Texto bíblico secundario");
        QTest::newRow("muestra") << int(VisorHtml::Tipo::Muestra) << QStringLiteral("Visor") << QStringLiteral("Times New Roman")
                                 << QString();
    }
    void CadaVisorConSuFuenteEIndicacion()
    {
        QFETCH(int, tipo);
        QFETCH(QString, nombre);
        QFETCH(QString, cara);
        QFETCH(QString, indicacion);
        VisorHtml visor{VisorHtml::Tipo(tipo)};
        QCOMPARE(visor.objectName(), nombre);
        QCOMPARE(visor.toolTip(), indicacion);
        QCOMPARE(visor.FuentePredeterminada(), cara);
        QCOMPARE(visor.FuenteFijaPredeterminada(), QStringLiteral("Courier New"));
        QCOMPARE(visor.frameShape(), QFrame::NoFrame);

        // Donde la página no nombra cara se usa la del visor; la fija vale para el texto preformateado.
        visor.CargaHtml(QStringLiteral("<p>sin cara</p><p><font face=\"Verdana\">con cara</font></p><pre>fijo</pre>"));
        // Gives the first family of the first character in a block. Resolving against the
        // document's default font makes unset properties fall back to the viewer's face.
        const auto familia = [&](int bloque) {
            QTextCursor c(visor.document()->findBlockByNumber(bloque));
            c.movePosition(QTextCursor::NextCharacter);
            return c.charFormat().font().resolve(visor.document()->defaultFont()).families().value(0);
        };
        QCOMPARE(familia(0), cara);
        QCOMPARE(familia(1), QStringLiteral("Verdana"));
        // The <pre> block takes the fixed face, Courier New, for every kind of viewer.
        QCOMPARE(familia(2), QStringLiteral("Courier New"));
    }

    void CambiaFuentes()
    {
        VisorHtml visor;
        // Set before CargaHtml: the serif face becomes the document default, and <tt> text takes
        // the monospace one.
        visor.PonFuentesPredeterminadas(QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"));
        visor.CargaHtml(QStringLiteral("<p>sin cara</p><tt>fijo</tt>"));
        QCOMPARE(visor.document()->defaultFont().family(), QStringLiteral("DejaVu Serif"));
        QTextCursor c(visor.document()->lastBlock());
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans Mono"));
    }

    void FondoPredeterminado()
    {
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(QStringLiteral("poco texto"));

        // Samples a point 5 pixels in from the bottom-right corner, which "poco texto" leaves
        // empty, so it shows the background.
        const auto pintado = [&visor] {
            const QImage imagen = visor.viewport()->grab().toImage();
            return imagen.pixelColor(imagen.width() - 5, imagen.height() - 5);
        };
        // The value keeps red in its low byte: 0x00EEFFC0 paints (0xC0, 0xFF, 0xEE), and
        // 0x000000FF below paints pure red.
        visor.PonFondoPredeterminado(0x00EEFFC0u);
        QCOMPARE(pintado(), QColor(0xC0, 0xFF, 0xEE));

        // Un color de sistema sigue a la paleta también cuando esta cambia después.
        visor.PonFondoPredeterminado(ColorDeSistema(COLOR_INFOBK));
        // FondoPredeterminado returns the system color value itself, not its current RGB, and the
        // painted color follows the palette's ToolTipBase.
        QCOMPARE(visor.FondoPredeterminado(), ColorDeSistema(COLOR_INFOBK));
        QPalette paleta = QApplication::palette();
        paleta.setColor(QPalette::ToolTipBase, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(paleta);
        // QTRY_COMPARE waits while the palette change reaches the viewer through events.
        QTRY_COMPARE(pintado(), QColor(0x12, 0x34, 0x56));

        // Un color simple no cambia con la paleta.
        visor.PonFondoPredeterminado(0x000000FFu);
        QApplication::setPalette(QPalette());
        QCOMPARE(pintado(), QColor(Qt::red));

        // La página que nombra su fondo manda sobre el predeterminado.
        visor.CargaHtml(QStringLiteral("<body bgcolor=\"#00FF00\">texto</body>"));
        visor.repaint();
        const QImage conFondo = visor.viewport()->grab().toImage();
        QCOMPARE(conFondo.pixelColor(conFondo.width() - 5, conFondo.height() - 5), QColor(Qt::green));
    }

    void MenuContextual()
    {
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(QStringLiteral("texto"));

        // Sin menú propio: uno pequeño en español.
        QContextMenuEvent sinMenu(QContextMenuEvent::Mouse, QPoint(10, 10), visor.mapToGlobal(QPoint(10, 10)));
        // Sent to the viewport, where the context menu event is handled; the menu opens as the
        // active popup.
        QApplication::sendEvent(visor.viewport(), &sinMenu);
        QMenu *emergente = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(emergente);
        QStringList textos;
        for (QAction *accion : emergente->actions())
            textos << accion->text();
        QCOMPARE(textos, (QStringList{QStringLiteral("Copiar"), QStringLiteral("Seleccionar todo")}));
        // Copiar is disabled because nothing is selected.
        QVERIFY(!emergente->actions().at(0)->isEnabled());
        // Closing the popup lets the next event open a menu.
        emergente->close();

        QMenu propio;
        propio.addAction(QStringLiteral("HCopiar"));
        // Once a menu is set, that menu is shown instead of the built-in one.
        visor.PonMenuContextual(&propio);
        QContextMenuEvent conMenu(QContextMenuEvent::Mouse, QPoint(10, 10), visor.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(visor.viewport(), &conMenu);
        QTRY_VERIFY(propio.isVisible());
        propio.close();
    }

    void DobleClic()
    {
        VisorHtml visor;
        Prepara(visor);
        visor.CargaHtml(QStringLiteral("<font size=\"6\">palabra</font>"));
        QSignalSpy doble(&visor, &VisorHtml::DobleClic);
        // With a size-6 font, the point (15, 10) falls on the word, and one double click emits
        // DobleClic exactly once.
        QTest::mouseDClick(visor.viewport(), Qt::LeftButton, {}, QPoint(15, 10));
        QCOMPARE(doble.size(), 1);
    }
};

QTEST_MAIN(TestVisorHtml)
#include "TestVisorHtml.moc"
