/*
 * Tests the update search without a network and the log it writes. Each BuscaActualizacion gets an
 * ObtenedorPrueba that shares a PedidosPrueba record with the test. The test can set the reply
 * beforehand or leave it pending, then check which address, size cap and timeout were requested
 * and whether the fetch was cancelled. Results arrive through the Terminada signal and are caught
 * by a QSignalSpy. Separate cases cover the log's trimming and character filtering, and the
 * settings read from storage.
 */
#include "AjustesLimpios.h"
#include "BuscaActualizacion.h"
#include "ObtenedorPrueba.h"
#include "VersionPrograma.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Tipo = ResultadoActualizacion::Tipo;
// Lets QVariant hold ResultadoActualizacion, so the spy's stored arguments can be unpacked with
// value<>().
Q_DECLARE_METATYPE(ResultadoActualizacion)

namespace {

// Every well-formed description points here, and descripciones compares the parsed page with it.
const QByteArray Pagina = "https://www.brovan.example/orvela/3.4";

// With the defaults and version "3.4" this gives firma, version, pagina, then two notas lines;
// descripciones expects repeated notas keys to become the list {Uno, Dos} in order.
QByteArray Descripcion(const QByteArray &version, const QByteArray &firma = "Orvelando",
                       const QByteArray &pagina = Pagina)
{
    return "firma=" + firma + "\nversion=" + version + "\npagina=" + pagina + "\nnotas=Uno\nnotas=Dos\n";
}

QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    // A missing or unreadable log reads as empty, so it fails the line count in descripciones
    // instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// La búsqueda de actualizaciones: qué descripción se acepta y qué se rechaza, sin red.
class TestActualizacion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_registro;
    std::shared_ptr<PedidosPrueba> m_pedidos;

    AjustesActualizacion
    Ajustes(const QString &direccion = u"https://www.brovan.example/orvela/actualizacion.txt"_qs) const
    {
        AjustesActualizacion a;
        a.direccion = QUrl(direccion);
        a.versionActual = {3, 3, 0, 0};
        a.esperaMs = 1234;
        a.registro = m_registro;
        return a;
    }
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init()
    {
        // init runs before each data row too, so every row writes to its own numbered subfolder
        // and its log holds only that row's lines.
        static int n = 0;
        m_registro = m_tmp.filePath(u"registro-%1/capactualiza.log"_qs.arg(++n));
        m_pedidos = std::make_shared<PedidosPrueba>();
    }

    void descripciones_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("errorRed");
        // The type is stored and compared as int, both here and in descripciones.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("version"); // la leída, si se leyó
        QTest::addColumn<bool>("pidio");
        QTest::addColumn<QString>("motivo"); // parte del motivo de un fallo

        const QString https = u"https://www.brovan.example/orvela/actualizacion.txt"_qs;
        // Rows that are fetched with no network error and must parse.
        const auto bien = [&](const char *nombre, const QByteArray &datos, Tipo tipo, const QString &version) {
            QTest::newRow(nombre) << https << datos << QString() << int(tipo) << version << true << QString();
        };
        const auto mal = [&](const char *nombre, const QByteArray &datos, const QString &motivo) {
            QTest::newRow(nombre) << https << datos << QString() << int(Tipo::Fallo) << QString() << true << motivo;
        };
        bien("más nueva", Descripcion("3.4"), Tipo::Nueva, u"3.4.0.0"_qs);
        bien("más nueva en el último número", Descripcion("3.3.0.1"), Tipo::Nueva, u"3.3.0.1"_qs);
        bien("mayor con menos cifras (10 > 3)", Descripcion("10.0"), Tipo::Nueva, u"10.0.0.0"_qs);
        bien("igual", Descripcion("3.3.0.0"), Tipo::SinNueva, u"3.3.0.0"_qs);
        bien("igual escrita corta", Descripcion("3.3"), Tipo::SinNueva, u"3.3.0.0"_qs);
        bien("más vieja", Descripcion("3.2.99.99"), Tipo::SinNueva, u"3.2.99.99"_qs);
        // A leading BOM, CRLF endings, a line starting with # and the unknown key autor must all
        // be tolerated.
        bien("con BOM, CRLF, comentarios y claves desconocidas",
             "\xEF\xBB\xBF# publicada hoy\r\nautor=Brovan\r\n" + Descripcion("3.4").replace("\n", "\r\n"), Tipo::Nueva,
             u"3.4.0.0"_qs);
        mal("firma equivocada", Descripcion("3.4", "Orvelanda"), u"firma"_qs);
        mal("firma en minúsculas", Descripcion("3.4", "orvelando"), u"firma"_qs);
        mal("sin firma", "version=3.4\npagina=" + Pagina + "\n", u"firma"_qs);
        // Adds 106-byte notas lines until the text is just over TamanoMaximoDescripcion.
        QByteArray grande = Descripcion("3.4");
        while (grande.size() <= TamanoMaximoDescripcion)
            grande += "notas=" + QByteArray(100, 'x') + "\n";
        mal("demasiado grande", grande, u"16384 bytes"_qs);
        // The explicit length of 16 keeps the embedded zero bytes that a plain C string would cut
        // off.
        mal("basura binaria", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), u"no es texto"_qs);
        mal("una página de error", "<html><body>No encontrado</body></html>", u"clave=valor"_qs);
        mal("vacía", {}, u"firma"_qs);
        mal("no es UTF-8", Descripcion("3.4") + "notas=ca\xf1\xf3n\n", u"UTF-8"_qs);
        mal("versión con letras", Descripcion("3.x"), u"3.x"_qs);
        mal("versión de cinco números", Descripcion("3.3.0.0.1"), u"3.3.0.0.1"_qs);
        mal("versión fuera de rango", Descripcion("3.70000"), u"3.70000"_qs);
        mal("versión negativa", Descripcion("-4.0"), u"-4.0"_qs);
        // The page must be HTTPS; http, javascript and file schemes are all rejected.
        mal("página http", Descripcion("3.4", "Orvelando", "http://www.brovan.example/orvela/3.4"), u"HTTPS"_qs);
        mal("página javascript", Descripcion("3.4", "Orvelando", "javascript:alert(1)"), u"HTTPS"_qs);
        mal("página de archivo", Descripcion("3.4", "Orvelando", "file:///usr/bin/orvela"), u"HTTPS"_qs);
        mal("sin página", "firma=Orvelando\nversion=3.4\n", u"página"_qs);
        // A repeated version key fails, while notas may repeat.
        mal("versión repetida", Descripcion("3.4") + "version=9.0\n", u"repetida"_qs);
        // Non-HTTPS addresses, including an empty one, expect pidio false: the fetcher is never
        // called.
        QTest::newRow("dirección http") << u"http://www.brovan.example/orvela/actualizacion.txt"_qs
                                        << Descripcion("3.4") << QString() << int(Tipo::Fallo) << QString() << false
                                        << u"no es HTTPS"_qs;
        QTest::newRow("dirección de archivo") << u"file:///etc/passwd"_qs << Descripcion("3.4") << QString()
                                              << int(Tipo::Fallo) << QString() << false << u"no es HTTPS"_qs;
        QTest::newRow("dirección vacía") << QString() << Descripcion("3.4") << QString() << int(Tipo::Fallo)
                                         << QString() << false << u"no es HTTPS"_qs;
        // Empty data with a network error: the error text has to reach the motive.
        QTest::newRow("tiempo agotado") << https << QByteArray() << u"El servidor no contestó a tiempo."_qs
                                        << int(Tipo::Fallo) << QString() << true << u"no contestó a tiempo"_qs;
    }
    void descripciones()
    {
        QFETCH(QString, direccion);
        QFETCH(QByteArray, datos);
        QFETCH(QString, errorRed);
        QFETCH(int, tipo);
        QFETCH(QString, version);
        QFETCH(bool, pidio);
        QFETCH(QString, motivo);
        // Saved so that the check after the search can show the current folder was left unchanged.
        const QString carpeta = QDir::currentPath();

        // Set before Inicia, so ObtenedorPrueba answers through a zero timer after Pide returns
        // instead of holding the request.
        m_pedidos->respuesta = ObtenedorDescripcion::Respuesta{datos, errorRed};
        BuscaActualizacion busca(Ajustes(direccion), std::make_unique<ObtenedorPrueba>(m_pedidos));
        QSignalSpy terminada(&busca, &BuscaActualizacion::Terminada);
        // The count of zero right after Inicia shows the result is delivered later, even for
        // addresses that fail without fetching; wait then runs the event loop for up to five
        // seconds.
        busca.Inicia();
        // Nunca dentro de Inicia: quien la llama todavía está preparando la ventana.
        QCOMPARE(terminada.size(), 0);
        QVERIFY(terminada.wait(5000));
        QCOMPARE(terminada.size(), 1);
        const auto r = terminada.at(0).at(0).value<ResultadoActualizacion>();
        QCOMPARE(int(r.tipo), tipo);
        // Failed rows carry no description, so their expected version text is empty.
        QCOMPARE(r.descripcion ? TextoVersion(r.descripcion->version) : QString(), version);
        QVERIFY2(r.motivo.contains(motivo), qPrintable(r.motivo));
        if (r.descripcion) {
            QCOMPARE(r.descripcion->pagina, QUrl(QString::fromLatin1(Pagina)));
            QCOMPARE(r.descripcion->notas, (QStringList{u"Uno"_qs, u"Dos"_qs}));
        }
        // Una dirección sin HTTPS no sale nunca a la red; las demás piden con el tope y el plazo de los ajustes.
        QCOMPARE(m_pedidos->direcciones.size(), pidio ? 1 : 0);
        // The fetcher must receive TamanoMaximoDescripcion as its cap and the settings' 1234 ms
        // timeout.
        if (pidio) {
            QCOMPARE(m_pedidos->direcciones.constFirst(), QUrl(direccion));
            QCOMPARE(m_pedidos->maximo, TamanoMaximoDescripcion);
            QCOMPARE(m_pedidos->esperaMs, 1234);
        }
        QCOMPARE(QDir::currentPath(), carpeta);

        // El registro: la búsqueda y su final, con fecha y hora.
        const QStringList lineas = QString::fromUtf8(Lee(m_registro)).split(u'\n', Qt::SkipEmptyParts);
        // Exactly two lines, one for the start and one for the end, each beginning with
        // day/month/year and hour:minute.
        QCOMPARE(lineas.size(), 2);
        const QRegularExpression fecha(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d "_qs);
        for (const QString &linea : lineas)
            QVERIFY2(fecha.match(linea).hasMatch(), qPrintable(linea));
        QVERIFY(lineas[0].contains(u"Buscando actualizaciones"_qs));
        // A failure line must contain "Falló: " followed by the exact motive.
        if (r.tipo == Tipo::Fallo)
            QVERIFY2(lineas[1].contains(u"Falló: "_qs + r.motivo), qPrintable(lineas[1]));
    }

    // Cancelada, la búsqueda no termina aunque la respuesta llegue después.
    void cancelar()
    {
        // No reply is set, so Pide keeps the callback in pendiente and the search stays open.
        BuscaActualizacion busca(Ajustes(), std::make_unique<ObtenedorPrueba>(m_pedidos));
        QSignalSpy terminada(&busca, &BuscaActualizacion::Terminada);
        busca.Inicia();
        QVERIFY(busca.Buscando());
        QVERIFY(m_pedidos->pendiente);
        busca.Cancela();
        QVERIFY(m_pedidos->cancelado);
        QVERIFY(!busca.Buscando());
        // The stored callback still fires after Cancela, and processEvents flushes anything
        // queued; Terminada must stay silent.
        m_pedidos->pendiente({Descripcion("3.4"), {}});
        QCoreApplication::processEvents();
        QCOMPARE(terminada.size(), 0);
        QVERIFY(Lee(m_registro).contains("cancelada"));

        // Otra búsqueda después de cancelar sí termina.
        m_pedidos->respuesta = ObtenedorDescripcion::Respuesta{Descripcion("3.4"), {}};
        busca.Inicia();
        QVERIFY(terminada.wait(5000));
        QCOMPARE(int(terminada.at(0).at(0).value<ResultadoActualizacion>().tipo), int(Tipo::Nueva));
    }

    // El registro guarda lo último, cortado al principio de una línea; si no puede escribir, deja el anterior.
    void registro()
    {
        // The log's numbered subfolder does not exist yet, so it is created before writing the old
        // content.
        QDir().mkpath(QFileInfo(m_registro).absolutePath());
        QByteArray viejo;
        // Builds old content just over RegistroActualizacion::TamanoMaximo, so appending forces a
        // trim.
        for (int i = 0; viejo.size() <= RegistroActualizacion::TamanoMaximo; ++i)
            viejo += "linea vieja " + QByteArray::number(i) + "\n";
        QFile f(m_registro);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(viejo) == viejo.size());
        f.close();
        RegistroActualizacion registro(m_registro);
        // A fixed moment makes the expected line prefix exact.
        QVERIFY(registro.Anota(u"la nueva"_qs, QDateTime(QDate(2026, 3, 9), QTime(7, 5))));
        const QByteArray ahora = Lee(m_registro);
        // After appending, the file is within the cap, starts at a whole old line, ends with the
        // new entry, and the kept head is a contiguous piece of the old text.
        QVERIFY(ahora.size() <= RegistroActualizacion::TamanoMaximo);
        QVERIFY(ahora.startsWith("linea vieja "));
        QVERIFY(ahora.endsWith("09/03/2026 07:05 la nueva\n"));
        QVERIFY(viejo.contains(ahora.left(ahora.indexOf("09/03/2026"))));

        // Una carpeta donde iría el archivo: no se puede escribir y nada cambia.
        const QString carpeta = m_tmp.filePath(u"es-carpeta"_qs);
        QVERIFY(QDir().mkpath(carpeta));
        // The path is a folder, so Anota returns false and the folder is left in place.
        QVERIFY(!RegistroActualizacion(carpeta).Anota(u"x"_qs));
        QVERIFY(QFileInfo(carpeta).isDir());
    }

    // Lo que llega del servidor no le habla a la terminal de quien lea el registro: solo quedan los caracteres
    // imprimibles, y los saltos son blancos.
    void registro_solo_imprimible_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("anotado");
        // ESC, BEL, the C1 CSI, NUL, DEL and the bidi override are dropped. CR and LF each become
        // one space, so CRLF gives two, and tab and the line separator also become spaces.
        // Characters outside the basic plane are kept.
        QTest::newRow("color con ESC") << u"Falló: \x1b[31mNo encontrado\x1b[0m"_qs << u"Falló: [31mNo encontrado[0m"_qs;
        QTest::newRow("título de la terminal y campana") << u"a\x1b]0;Orvela\x07" "b"_qs << u"a]0;Orvelab"_qs;
        QTest::newRow("CSI de ocho bits") << u"a\u009b2Jb"_qs << u"a2Jb"_qs;
        QTest::newRow("nulo y borrado") << QString::fromUtf16(u"a\0b\x7f", 4) << u"ab"_qs;
        QTest::newRow("cambio de sentido") << u"abc\u202Efdp.exe"_qs << u"abcfdp.exe"_qs;
        QTest::newRow("saltos y tabulador") << u"uno\r\ndos\ttres\u2028cuatro"_qs << u"uno  dos tres cuatro"_qs;
        QTest::newRow("letras fuera del plano básico") << u"Versión ñ \U0001F54A"_qs << u"Versión ñ \U0001F54A"_qs;
    }
    void registro_solo_imprimible()
    {
        QFETCH(QString, texto);
        QFETCH(QString, anotado);
        QVERIFY(RegistroActualizacion(m_registro).Anota(texto, QDateTime(QDate(2026, 3, 9), QTime(7, 5))));
        // The per-row log starts empty, so the whole file must equal the single anotated line.
        QCOMPARE(QString::fromUtf8(Lee(m_registro)), u"09/03/2026 07:05 "_qs + anotado + u'\n');
    }

    // La dirección sale de los ajustes del programa; sin ella, la de fábrica. La versión actual es la del proyecto.
    void ajustes_guardados()
    {
        AjustesLimpios(m_tmp);
        const QString ruta = AlmacenAjustes::RutaClave(AjustesActualizacion::Clave);
        AjustesActualizacion a = AjustesActualizacion::Guardados();
        // With nothing saved, the address is the program's default.
        QCOMPARE(a.direccion, QUrl(Programa::DireccionActualizacion()));
        QCOMPARE(a.versionActual, (QList<int>{3, 3, 0, 0}));
        QCOMPARE(a.firma.size(), 9);
        // Guardados is read again after a hand-written change, so it must reflect storage on each
        // call.
        QVERIFY(EscribeAjustesAMano(ruta, "[Actualizacion]\nDireccion=https://otra.example/a.txt\n"));
        QCOMPARE(AjustesActualizacion::Guardados().direccion, QUrl(u"https://otra.example/a.txt"_qs));
    }
};

// No widgets are needed; the core application still supplies the event loop that timers and spy
// waits rely on.
QTEST_GUILESS_MAIN(TestActualizacion)
#include "TestActualizacion.moc"
