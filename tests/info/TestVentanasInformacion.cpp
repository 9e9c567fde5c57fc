/*
 * Drives the information windows as a user would: the about box, the scrolling credits, the
 * licence viewer and the update wizard. initTestCase installs the recording dialog replacement and
 * sends every http and https URL opening to ReceptorDirecciones. It also builds a fake program
 * folder with the installed licence. init clears the recorded dialogs and URLs and gives each test
 * a fresh PedidosPrueba, which the wizard's ObtenedorPrueba shares so the test can see and answer
 * its requests. Controls are found by object name through Hijo.
 */
#include "Acerca.h"
#include "AsistenteActualizacion.h"
#include "Creditos.h"
#include "DialogosDePrueba.h"
#include "Licencia.h"
#include "LecturaArchivo.h"
#include "ObtenedorPrueba.h"
#include "PanelCreditos.h"
#include "VersionPrograma.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <sys/stat.h>

using Tipo = DialogosPrueba::Tipo;

namespace {

// True only if the file opens and every byte is written. Empty data writes 0 of 0 bytes and so
// creates an empty file.
bool Escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// Throws with the control's name instead of handing back null, so a renamed control is reported by
// name.
template<typename T = QWidget>
T *Hijo(const QWidget &ventana, const char *nombre)
{
    T *hijo = ventana.findChild<T *>(QString::fromLatin1(nombre));
    if (!hijo)
        throw std::runtime_error(std::string("no hay control ") + nombre);
    return hijo;
}

} // namespace

// Lo que recibe el sistema cuando el programa abre una dirección.
class ReceptorDirecciones : public QObject
{
    Q_OBJECT
public:
    // Every URL that the windows open, in order. init clears the list before each test.
    QList<QUrl> abiertas;
public Q_SLOTS:
    // setUrlHandler calls this slot by its name, "Abre", so the name and the signature must stay
    // as they are.
    void Abre(const QUrl &url) { abiertas << url; }
};

// Las ventanas de información vistas por el usuario: "Acerca de", créditos, licencia y el asistente de
// actualización.
class TestVentanasInformacion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    // Records each message or window that the code under test asks for. init clears it.
    DialogosPrueba *m_dialogos = nullptr;
    ReceptorDirecciones m_receptor;
    // Shared with each ObtenedorPrueba the test creates, so the test can see its requests, cancel
    // flag and pending callback.
    std::shared_ptr<PedidosPrueba> m_pedidos;

    // Builds a path inside the temporary folder. "programa" is the fake program folder that holds
    // the licence copy.
    QString Programa(const char *nombre) const { return m_tmp.filePath(QString::fromLatin1(nombre)); }

    // Waits until the window is exposed, so geometry, clicks and focus act on a real window.
    static void Muestra(QDialog &ventana)
    {
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dialogos = InstalaDialogosPrueba();
        // Sends QDesktopServices::openUrl calls to the receiver instead of a browser.
        QDesktopServices::setUrlHandler(u"https"_qs, &m_receptor, "Abre");
        QDesktopServices::setUrlHandler(u"http"_qs, &m_receptor, "Abre");
        QVERIFY(QDir().mkpath(Programa("programa")));
        // ORVELA_LICENCIA is the licence file the build provides. The windows read it as
        // Licencia.rtf from the program folder.
        QVERIFY(QFile::copy(QStringLiteral(ORVELA_LICENCIA), Programa("programa/Licencia.rtf")));
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(u"https"_qs);
        QDesktopServices::unsetUrlHandler(u"http"_qs);
        // Clears the global hooks so that none of them still refers to objects that are destroyed
        // with the test.
        ObtenedorDescripcion::Usa(nullptr);
        Dialogos::Usa(nullptr);
    }
    void init()
    {
        m_dialogos->Limpia();
        m_receptor.abiertas.clear();
        // A new object per test, so responses, flags and callbacks do not carry over.
        m_pedidos = std::make_shared<PedidosPrueba>();
    }

    // -- Acerca de

    void acerca_muestra_la_version_del_proyecto()
    {
        TAcercaForm acerca(Programa("programa"), nullptr);
        QCOMPARE(acerca.windowTitle(), u"Acerca de Brovan Orvela"_qs);
        // Minimum equal to maximum means the window cannot be resized.
        QCOMPARE(acerca.minimumSize(), QSize(430, 437));
        QCOMPARE(acerca.maximumSize(), QSize(430, 437));
        // Two blanks separate the word from the version number.
        QCOMPARE(Hijo<QLabel>(acerca, "VersionLabel")->text(), u"Versión  3.3.0.0"_qs);
        QCOMPARE(Hijo<QLabel>(acerca, "LicenciaLbl")->text(), u"Licencia"_qs);
        QCOMPARE(Hijo<QLabel>(acerca, "CreditosLbl")->text(), u"Créditos"_qs);
        for (const char *enlace : {"LicenciaLbl", "CreditosLbl", "SitioHLbl"})
            QCOMPARE(Hijo(acerca, enlace)->cursor().shape(), Qt::PointingHandCursor);
        // Con la versión el texto crece hacia la izquierda: su borde derecho es el del texto de diseño.
        auto *version = Hijo<QLabel>(acerca, "VersionLabel");
        Muestra(acerca);
        const QFontMetrics medidas(version->font());
        // geometry().right() is inclusive, so + 1 gives the edge. If "Versión  " measures 60 px,
        // the label must end at 364. The text ends where the design text would end.
        QCOMPARE(version->geometry().right() + 1, 304 + medidas.horizontalAdvance(u"Versión  "_qs));
        // The start of the text lies left of 304, so the longer text grows to the left.
        QVERIFY(version->geometry().left() + version->width() - medidas.horizontalAdvance(version->text()) < 304);
    }

    void acerca_clics()
    {
        TAcercaForm acerca(Programa("programa"), nullptr);
        Muestra(acerca);
        // Los enlaces abren su ventana y el cuadro sigue abierto.
        QTest::mouseClick(Hijo(acerca, "LicenciaLbl"), Qt::LeftButton);
        QTest::mouseClick(Hijo(acerca, "CreditosLbl"), Qt::LeftButton);
        QCOMPARE(m_dialogos->Pedidos().size(), 2);
        QCOMPARE(m_dialogos->Pedidos()[0].texto, u"Acuerdo de licencia"_qs);
        QCOMPARE(m_dialogos->Pedidos()[1].texto, u"Créditos"_qs);
        QVERIFY(acerca.isVisible());
        // La versión no tapa el dibujo: un clic a su izquierda también cierra.
        QTest::mouseClick(Hijo(acerca, "Image1"), Qt::LeftButton, {}, QPoint(20, 135));
        QVERIFY(!acerca.isVisible());
        QCOMPARE(acerca.result(), int(QDialog::Rejected));
    }

    void acerca_sitio()
    {
        TAcercaForm acerca(Programa("programa"), nullptr);
        Muestra(acerca);
        auto *sitio = Hijo<QLabel>(acerca, "SitioHLbl");
        QCOMPARE(sitio->text(), QUrl(Programa::Sitio()).host());
        // Gives the label's text colour and underline. Hovering turns it red and underlined, and
        // leaving turns it back to white.
        const auto aspecto = [sitio] {
            return std::pair(sitio->palette().color(QPalette::WindowText).name(), sitio->font().underline());
        };
        QCOMPARE(aspecto(), std::pair(u"#ffffff"_qs, false));
        // The enter event is built with local, scene and global positions and sent straight to the
        // label, since the pointer is not moved.
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), sitio->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(sitio, &entra);
        QCOMPARE(aspecto(), std::pair(u"#ff0000"_qs, true));
        QEvent sale(QEvent::Leave);
        QApplication::sendEvent(sitio, &sale);
        QCOMPARE(aspecto(), std::pair(u"#ffffff"_qs, false));

        QTest::mouseClick(sitio, Qt::LeftButton);
        // One click opens the site address exactly once and keeps the box open.
        QCOMPARE(m_receptor.abiertas, QList<QUrl>{QUrl(Programa::Sitio())});
        QVERIFY(acerca.isVisible());
        // También con el teclado.
        sitio->setFocus();
        // Space on the focused label opens it a second time.
        QTest::keyClick(sitio, Qt::Key_Space);
        QCOMPARE(m_receptor.abiertas.size(), 2);
    }

    // -- Créditos

    void creditos_velocidad_data()
    {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<int>("ms");
        // The same 5 ms per step as IntervaloCreditos: 4 gives 20, and 10 stops the scroll.
        QTest::newRow("arriba, Max") << 0 << 1;
        QTest::newRow("1") << 1 << 5;
        QTest::newRow("4") << 4 << 20;
        QTest::newRow("9") << 9 << 45;
        QTest::newRow("abajo, Min: detenido") << 10 << 0;
    }
    void creditos_velocidad()
    {
        QFETCH(int, posicion);
        QFETCH(int, ms);
        TCreditosForm creditos(nullptr);
        auto *panel = Hijo<PanelCreditos>(creditos, "ScrollCredits");
        auto *barra = Hijo<QSlider>(creditos, "VelocidadTrack");
        // Al crearse ya se mueve, a 25 ms.
        QCOMPARE(barra->value(), 5);
        QCOMPARE(panel->Intervalo(), 25);
        QVERIFY(panel->Activo());
        barra->setValue(posicion);
        QCOMPARE(panel->Intervalo(), ms);
        QCOMPARE(panel->Activo(), ms != 0);
        // Desde abajo, volver a subir la barra lo reanuda.
        barra->setValue(10);
        QVERIFY(!panel->Activo());
        barra->setValue(posicion);
        QCOMPARE(panel->Activo(), ms != 0);
    }

    // "Max:" está arriba y "Min" abajo: la flecha arriba acelera y la flecha abajo frena.
    void creditos_arriba_es_mas_rapido()
    {
        TCreditosForm creditos(nullptr);
        Muestra(creditos);
        auto *barra = Hijo<QSlider>(creditos, "VelocidadTrack");
        auto *max = Hijo<QLabel>(creditos, "MaxLbl");
        auto *min = Hijo<QLabel>(creditos, "MinLbl");
        // The Max label sits above the slider and the Min label below it.
        QVERIFY(max->geometry().bottom() <= barra->geometry().top());
        QVERIFY(min->geometry().top() >= barra->geometry().bottom());
        barra->setFocus();
        QTest::keyClick(barra, Qt::Key_Up);
        // Up lowers the value from 5 to 4, so 20 ms is faster. Two Downs give 6, that is 30 ms.
        QCOMPARE(barra->value(), 4);
        QCOMPARE(Hijo<PanelCreditos>(creditos, "ScrollCredits")->Intervalo(), 20);
        QTest::keyClick(barra, Qt::Key_Down);
        QTest::keyClick(barra, Qt::Key_Down);
        QCOMPARE(barra->value(), 6);
        QCOMPARE(Hijo<PanelCreditos>(creditos, "ScrollCredits")->Intervalo(), 30);
        QVERIFY(creditos.isVisible());
    }

    // Las líneas suben un píxel por paso y, cuando la última sale por arriba, entran otra vez por abajo.
    void creditos_suben_y_vuelven()
    {
        QWidget marco;
        // marco owns the panel. With a height of 30, the first offset places the text just below
        // the bottom edge.
        auto *panel = new PanelCreditos({u"&bUna"_qs, u"Dos"_qs}, &marco);
        panel->setGeometry(0, 0, 120, 30);
        marco.show();
        QVERIFY(QTest::qWaitForWindowExposed(&marco));
        QCOMPARE(panel->Desplazamiento(), 30);
        // The markers are already gone when the panel is built.
        QCOMPARE(panel->Lineas().constFirst().texto, u"Una"_qs);
        panel->PonIntervalo(1);
        // At 1 ms per step, the test waits until more than half the total height has passed the
        // top, within QTRY's default timeout.
        QTRY_VERIFY(panel->Desplazamiento() < -panel->AltoTotal() / 2);
        // After the last line leaves, the offset jumps back to a positive value, so the lines
        // enter again from below. This wait allows up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(panel->Desplazamiento() > 0, 10000);
        // The restart never lies lower than the starting offset of 30.
        QVERIFY(panel->Desplazamiento() <= 30);
        panel->PonIntervalo(0);
        QVERIFY(!panel->Activo());
    }

    void creditos_clics_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("en los créditos") << u"ScrollCredits"_qs << true;
        // An empty name means a click on the dialog itself at (430, 290).
        QTest::newRow("en la ventana") << u""_qs << true;
        QTest::newRow("en el rótulo Min") << u"MinLbl"_qs << true;
        // Only a click on the slider leaves the window open.
        QTest::newRow("en la barra") << u"VelocidadTrack"_qs << false;
    }
    void creditos_clics()
    {
        QFETCH(QString, donde);
        QFETCH(bool, cierra);
        TCreditosForm creditos(nullptr);
        Muestra(creditos);
        if (donde.isEmpty())
            QTest::mouseClick(&creditos, Qt::LeftButton, {}, QPoint(430, 290));
        else
            QTest::mouseClick(creditos.findChild<QWidget *>(donde), Qt::LeftButton);
        QCOMPARE(creditos.isVisible(), !cierra);
    }

    // -- Licencia

    void licencia_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("negrita");
        // RTF is shown with its formatting. A plain text that begins with a brace is shown as
        // written, so one leading brace does not make the content RTF.
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi {\\b Hola} mundo\\par}") << u"Hola mundo"_qs << true;
        QTest::newRow("texto plano") << QByteArray("Hola mundo\n") << u"Hola mundo"_qs << false;
        QTest::newRow("texto plano que empieza con llave") << QByteArray("{Hola} mundo") << u"{Hola} mundo"_qs << false;
        // An empty file gives empty text and no error message.
        QTest::newRow("vacío") << QByteArray() << QString() << false;
    }
    void licencia()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, texto);
        QFETCH(bool, negrita);
        const QString dir = Programa("licencia-propia");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(Escribe(dir + u"/Licencia.rtf"_qs, contenido));
        TLicenciaForm licencia(dir, nullptr);
        QCOMPARE(licencia.windowTitle(), u"Acuerdo de licencia"_qs);
        auto *re = Hijo<QTextEdit>(licencia, "LicenciaRE");
        QVERIFY(re->isReadOnly());
        // trimmed drops the line break that the document may add at the end.
        QCOMPARE(re->toPlainText().trimmed(), texto);
        if (!texto.isEmpty()) {
            QTextCursor c = re->document()->find(u"Hola"_qs);
            // Any weight of Bold or more counts as bold.
            QCOMPARE(c.charFormat().fontWeight() >= QFont::Bold, negrita);
        }
        QVERIFY(m_dialogos->Pedidos().isEmpty());
    }

    // La licencia sale siempre de la carpeta del programa, no de la carpeta actual.
    void licencia_no_lee_la_carpeta_actual()
    {
        const QString otra = Programa("otra-carpeta");
        QVERIFY(QDir().mkpath(otra));
        QVERIFY(Escribe(otra + u"/Licencia.rtf"_qs, "OTRA LICENCIA"));
        // The current folder holds another licence. It is restored right after construction,
        // before any check can leave the test early.
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(otra));
        TLicenciaForm licencia(Programa("programa"), nullptr);
        QDir::setCurrent(antes);
        const QString texto = Hijo<QTextEdit>(licencia, "LicenciaRE")->toPlainText();
        QVERIFY(!texto.contains(u"OTRA"_qs));
        QVERIFY(texto.contains(u"Licencia Pública General GNU"_qs));
    }

    void licencia_falta_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("en_su_lugar"); // lo que hay en lugar de "Licencia.rtf"
        QTest::newRow("no existe") << u"El archivo no existe."_qs << QString();
        QTest::newRow("es una carpeta") << u"Es una carpeta, no un archivo."_qs << u"carpeta"_qs;
        // Ni se queda leyendo sin fin ni esperando a quien escriba.
        QTest::newRow("dispositivo") << MotivoNoEsArchivo << u"dispositivo"_qs;
        QTest::newRow("tubería") << MotivoNoEsArchivo << u"tuberia"_qs;
    }
    void licencia_falta()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, en_su_lugar);
        // Each row gets its own folder: "sin-licencia", or "con-" followed by what replaces the
        // file.
        const QString dir = Programa(en_su_lugar.isEmpty() ? "sin-licencia" : qPrintable(u"con-"_qs + en_su_lugar));
        QVERIFY(QDir().mkpath(dir));
        const QString archivo = dir + u"/Licencia.rtf"_qs;
        if (en_su_lugar == u"carpeta")
            QVERIFY(QDir().mkpath(archivo));
        else if (en_su_lugar == u"dispositivo")
            QVERIFY(QFile::link(u"/dev/zero"_qs, archivo));
        else if (en_su_lugar == u"tuberia")
            QCOMPARE(mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
        TLicenciaForm licencia(dir, nullptr);
        // Un mensaje de error que nombra el archivo y el motivo; después, la ventana vacía que se cierra igual.
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QCOMPARE(m_dialogos->Pedidos()[0].tipo, Tipo::Error);
        const QString mensaje = m_dialogos->Pedidos()[0].texto;
        // The message names the file with native separators and ends with the reason.
        QVERIFY2(mensaje.contains(QDir::toNativeSeparators(dir + u"/Licencia.rtf"_qs)), qPrintable(mensaje));
        QVERIFY2(mensaje.endsWith(motivo), qPrintable(mensaje));
        QVERIFY(Hijo<QTextEdit>(licencia, "LicenciaRE")->toPlainText().isEmpty());
        Muestra(licencia);
        QTest::mouseClick(Hijo(licencia, "CerrarBtn"), Qt::LeftButton);
        QVERIFY(!licencia.isVisible());
    }

    // La licencia que se instala: RTF, en español, GPL 3 o posterior, con la dirección del texto completo.
    void licencia_del_programa()
    {
        QFile f(QStringLiteral(ORVELA_LICENCIA));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The installed licence must begin with the RTF header.
        QVERIFY(f.peek(5) == "{\\rtf");
        TLicenciaForm licencia(Programa("programa"), nullptr);
        // simplified joins the line breaks, so phrases that wrap across lines still match.
        const QString texto = Hijo<QTextEdit>(licencia, "LicenciaRE")->toPlainText().simplified();
        for (const QString &parte :
             {u"Licencia Pública General GNU"_qs, u"la versión 3 de la Licencia"_qs, u"cualquier versión posterior"_qs,
              u"SIN NINGUNA GARANTÍA"_qs, u"https://www.gnu.org/licenses/gpl-3.0.html"_qs})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
    }

    // -- Teclado de las tres ventanas: Escape cierra las tres; Intro, los créditos y la licencia pero no "Acerca
    // de"; con Mayúsculas, Control o Alt solo cierran los créditos. La ventana ve la tecla antes que el control
    // con el foco.

    void teclas_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<bool>("cierra");
        // Each modifier case with the suffix it adds to the row name.
        const struct
        {
            const char *nombre;
            Qt::KeyboardModifiers mods;
        } control[] = {{"", Qt::NoModifier},
                       {" con Mayúsculas", Qt::ShiftModifier},
                       {" con Control", Qt::ControlModifier},
                       {" con Alt", Qt::AltModifier}};
        for (const char *ventana : {"TAcercaForm", "TCreditosForm", "TLicenciaForm"}) {
            const bool acerca = qstrcmp(ventana, "TAcercaForm") == 0;
            const bool creditos = qstrcmp(ventana, "TCreditosForm") == 0;
            for (const auto &c : control) {
                // With no modifier every window is free to close. With a modifier only the credits
                // are. For example, "TAcercaForm Intro con Control" expects the box to stay open.
                const bool libre = c.mods == Qt::NoModifier || creditos;
                const auto fila = [&](const char *tecla, int codigo, bool cierra) {
                    QTest::addRow("%s %s%s", ventana, tecla, c.nombre)
                        << QString::fromLatin1(ventana) << codigo << c.mods << cierra;
                };
                fila("Escape", Qt::Key_Escape, libre);
                // Intro never closes the about box, even without modifiers.
                fila("Intro", Qt::Key_Return, libre && !acerca);
                fila("Intro del teclado numérico", Qt::Key_Enter, libre && !acerca);
            }
            // A plain A is the control case: no window closes.
            QTest::addRow("%s otra tecla", ventana)
                << QString::fromLatin1(ventana) << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
        }
    }
    void teclas()
    {
        QFETCH(QString, ventana);
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(bool, cierra);
        std::unique_ptr<QDialog> dialogo;
        // Focus goes to a child that could use the key itself, so closing proves the window
        // handles the key first.
        const char *foco = nullptr;
        if (ventana == u"TAcercaForm") {
            dialogo = std::make_unique<TAcercaForm>(Programa("programa"), nullptr);
            foco = "CreditosLbl";
        } else if (ventana == u"TCreditosForm") {
            dialogo = std::make_unique<TCreditosForm>(nullptr);
            foco = "VelocidadTrack";
        } else {
            dialogo = std::make_unique<TLicenciaForm>(Programa("programa"), nullptr);
            foco = "LicenciaRE";
        }
        Muestra(*dialogo);
        QWidget *control = Hijo(*dialogo, foco);
        control->setFocus();
        QTest::keyClick(control, Qt::Key(tecla), mods);
        QCOMPARE(dialogo->isVisible(), !cierra);
        // No key may raise any message.
        QVERIFY(m_dialogos->Pedidos().isEmpty());
    }

    // -- Asistente de actualización

    void asistente_resultados_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("obtener");
        // The page line is added to each description.
        const QByteArray pagina = "pagina=https://www.brovan.example/orvela/3.4\n";
        QTest::newRow("nueva") << "firma=Orvelando\nversion=3.4\nnotas=Más rápido\n" + pagina
                               << u"Nueva versión encontrada"_qs << u"Nueva versión disponible."_qs << true;
        // The same version gives a title only, with no status text and no button to get the
        // update.
        QTest::newRow("la misma") << "firma=Orvelando\nversion=3.3.0.0\n" + pagina
                                  << u"No hay una nueva versión disponible."_qs << QString() << false;
        // A foreign signature hides the title and shows the connection failure text across two
        // lines.
        QTest::newRow("firma ajena") << "firma=Otralabra\nversion=9.0\n" + pagina << QString()
                                     << u"No se pudo establecer la conexión con el servidor de actualizaciones o\n"
                                        u"no se encontró una nueva actualización en el servidor ..."_qs
                                     << false;
    }
    void asistente_resultados()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QString, titulo);
        QFETCH(QString, estado);
        QFETCH(bool, obtener);
        AjustesActualizacion ajustes;
        ajustes.direccion = QUrl(u"https://www.brovan.example/orvela/actualizacion.txt"_qs);
        ajustes.versionActual = {3, 3, 0, 0};
        ajustes.registro = Programa("asistente/capactualiza.log");
        // The fake fetcher answers with these bytes and an empty error.
        m_pedidos->respuesta = ObtenedorDescripcion::Respuesta{datos, {}};
        AsistenteActualizacion asistente(ajustes, std::make_unique<ObtenedorPrueba>(m_pedidos), nullptr);
        QCOMPARE(asistente.windowTitle(), u"Actualización de Brovan Orvela"_qs);
        Muestra(asistente);
        QCOMPARE(Hijo<QLabel>(asistente, "BienvenidaLbl")->text(),
                 u"Presione iniciar para buscar actualizaciones disponibles de la aplicación ..."_qs);
        auto *iniciar = Hijo<QPushButton>(asistente, "IniciarBtn");
        QCOMPARE(iniciar->text(), u"Iniciar"_qs);
        QCOMPARE(Hijo<QPushButton>(asistente, "SalirBtn")->text(), u"Salir"_qs);
        // Nothing is requested before Iniciar is pressed.
        QVERIFY(m_pedidos->direcciones.isEmpty());

        QTest::mouseClick(iniciar, Qt::LeftButton);
        auto *titulo_ = Hijo<QLabel>(asistente, "TituloLbl");
        auto *estado_ = Hijo<QLabel>(asistente, "EstadoLbl");
        // Waits until the result page is shown.
        QTRY_VERIFY(Hijo(asistente, "ResultadoPag")->isVisible());
        // Hidden labels count as empty, which matches the rows that expect no title or no status.
        QCOMPARE(titulo_->isVisible() ? titulo_->text() : QString(), titulo);
        QCOMPARE(estado_->isVisible() ? estado_->text() : QString(), estado);
        auto *obtenerBtn = Hijo<QPushButton>(asistente, "ObtenerBtn");
        QCOMPARE(obtenerBtn->isVisible(), obtener);
        QVERIFY(iniciar->isEnabled());
        if (obtener) {
            QCOMPARE(obtenerBtn->text(), u"Obtener actualización"_qs);
            QCOMPARE(Hijo<QLabel>(asistente, "VersionActualLbl")->text(), u"Versión actual: 3.3.0.0"_qs);
            QCOMPARE(Hijo<QLabel>(asistente, "VersionNuevaLbl")->text(), u"Nueva versión: 3.4.0.0"_qs);
            QCOMPARE(Hijo<QPlainTextEdit>(asistente, "NotasMemo")->toPlainText(), u"Más rápido"_qs);
            // La página se abre en el navegador; nada más se pide ni se descarga.
            QTest::mouseClick(obtenerBtn, Qt::LeftButton);
            // Obtener opens the description's page through the receiver. Nothing else is fetched.
            QCOMPARE(m_receptor.abiertas, QList<QUrl>{QUrl(u"https://www.brovan.example/orvela/3.4"_qs)});
        }
        // One search makes exactly one request, and at most one page is opened.
        QCOMPARE(m_pedidos->direcciones.size(), 1);
        QVERIFY(m_receptor.abiertas.size() <= 1);
    }

    void asistente_cancelar()
    {
        AjustesActualizacion ajustes;
        ajustes.direccion = QUrl(u"https://www.brovan.example/orvela/actualizacion.txt"_qs);
        ajustes.versionActual = {3, 3, 0, 0};
        ajustes.registro = Programa("asistente/capactualiza.log");
        // No response is set here, so the search stays pending until the test calls pendiente by
        // hand.
        AsistenteActualizacion asistente(ajustes, std::make_unique<ObtenedorPrueba>(m_pedidos), nullptr);
        Muestra(asistente);
        auto *iniciar = Hijo<QPushButton>(asistente, "IniciarBtn");
        auto *cancelar = Hijo<QPushButton>(asistente, "CancelarBtn");
        QVERIFY(!cancelar->isVisible());
        // Intro empieza: "Iniciar" es el botón del primer paso.
        QTest::keyClick(&asistente, Qt::Key_Return);
        QVERIFY(!iniciar->isEnabled());
        QVERIFY(cancelar->isVisible());
        QCOMPARE(cancelar->text(), u"Cancelar"_qs);
        QTest::mouseClick(cancelar, Qt::LeftButton);
        // Cancelling reaches the fetcher, enables Iniciar again and returns to the welcome page.
        QVERIFY(m_pedidos->cancelado);
        QVERIFY(iniciar->isEnabled());
        QVERIFY(!cancelar->isVisible());
        QVERIFY(Hijo(asistente, "BienvenidaPag")->isVisible());
        // La respuesta tardía de la búsqueda cancelada no cambia nada.
        m_pedidos->pendiente({"firma=Orvelando\nversion=9.0\npagina=https://x.example/\n", {}});
        QCoreApplication::processEvents();
        QVERIFY(Hijo(asistente, "BienvenidaPag")->isVisible());
    }
};

// Widgets are used, so QTEST_MAIN creates a full QApplication.
QTEST_MAIN(TestVentanasInformacion)
#include "TestVentanasInformacion.moc"
