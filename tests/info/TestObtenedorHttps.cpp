/*
 * Runs ObtenedorHttps against a one-shot HTTPS server on the loopback address. That server uses a
 * self-signed certificate that initTestCase makes with the openssl command. ServidorPrueba picks a
 * canned reply by its Modo and counts the requests whose headers arrive complete. The Pide helper
 * starts a fetch and spins the event loop until the callback fills a Final. The helper also treats
 * a callback that fires inside the call as a failure. Other tests cover the cleaning of the
 * server's reason phrase in the update log, the refusal of plain HTTP and cancellation.
 */
#include "BuscaActualizacion.h"
#include "ObtenedorHttps.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets the QVariant arguments that QSignalSpy records be read back with
// value<ResultadoActualizacion>().
Q_DECLARE_METATYPE(ResultadoActualizacion)

namespace {

// The size cap passed to every fetch. The expected error text "pasa de 16384 bytes" has to match
// it.
constexpr qint64 Maximo = 16384;

// Un servidor HTTPS local de una sola respuesta por conexión, con el certificado que la prueba le da.
class ServidorPrueba : public QObject
{
public:
    // Each mode selects a reply in Respuesta. AnunciaGrande and Mudo also keep the connection
    // open.
    enum class Modo { Normal, NoEncontrado, Grande, AnunciaGrande, Mudo, RedirigeHttp, RazonConControles };

    Modo modo = Modo::Normal;
    // Grows by one for each request whose headers have fully arrived. It stays 0 when the client
    // drops out during the TLS handshake.
    int pedidos = 0;

    // Installs the certificate and key and accepts connections as they become available. The
    // server listens on the loopback address with a port chosen by the system, and the method
    // returns false if listening fails.
    bool Arranca(const QSslCertificate &certificado, const QSslKey &clave)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificado);
        tls.setPrivateKey(clave);
        m_servidor.setSslConfiguration(tls);
        connect(&m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal may stand for several queued connections, so the loop drains all of them.
            while (QTcpSocket *conexion = m_servidor.nextPendingConnection())
                Atiende(conexion);
        });
        return m_servidor.listen(QHostAddress::LocalHost);
    }
    QUrl Direccion() const { return QUrl(u"https://127.0.0.1:%1/orvela.txt"_qs.arg(m_servidor.serverPort())); }

private:
    void Atiende(QTcpSocket *conexion)
    {
        // The buffer is shared so that every readyRead call for this connection appends to the
        // same bytes. Each connection gets its own buffer.
        auto pedido = std::make_shared<QByteArray>();
        connect(conexion, &QTcpSocket::readyRead, conexion, [this, conexion, pedido] {
            *pedido += conexion->readAll();
            // A request may arrive in pieces, so nothing is answered until the blank line that
            // ends the headers. Any body is ignored.
            if (!pedido->contains("\r\n\r\n"))
                return;
            ++pedidos;
            conexion->write(Respuesta());
            // In these two modes the socket stays open, so only the client's cap or timeout can
            // end the exchange.
            if (modo != Modo::AnunciaGrande && modo != Modo::Mudo)
                conexion->disconnectFromHost();
        });
    }
    QByteArray Respuesta() const
    {
        // This body is exactly the data the "llega" row expects.
        const QByteArray cuerpo = "firma=Orvelando\nversion=3.4\n";
        switch (modo) {
        case Modo::Normal:
            return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
                "\r\nConnection: close\r\n\r\n" + cuerpo;
        case Modo::NoEncontrado: return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        case Modo::RazonConControles:
            return "HTTP/1.1 404 \x1b[2J\x1b]0;Orvela\x07No\x7f encontrado\x9b\r\nContent-Length: 0\r\n"
                   "Connection: close\r\n\r\n";
        // There is no Content-Length, so the client only finds the size while reading: Maximo +
        // 1000 = 17384 bytes, over the cap.
        case Modo::Grande: return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(Maximo + 1000, 'x');
        // Announces 100000000 bytes but sends six, so the client has to reject on the header
        // instead of waiting for the body.
        case Modo::AnunciaGrande: return "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\nfirma=";
        case Modo::Mudo: return {};
        case Modo::RedirigeHttp:
            // Redirects to plain http on the same port and path.
            return "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + QByteArray::number(m_servidor.serverPort()) +
                "/orvela.txt\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        return {};
    }

    QSslServer m_servidor;
};

} // namespace

// El obtenedor de verdad contra un servidor HTTPS en la misma máquina: verifica el certificado, corta lo que pasa
// del tope o del plazo y no sigue una redirección a HTTP.
class TestObtenedorHttps : public QObject
{
    Q_OBJECT

private:
    // Holds the generated key and certificate files for the whole test case.
    QTemporaryDir m_tmp;
    QSslCertificate m_certificado;
    QSslKey m_clave;

    // respuesta stays empty until the callback runs. ms is the time from the call to the end of
    // the wait.
    struct Final
    {
        std::optional<ObtenedorDescripcion::Respuesta> respuesta;
        qint64 ms = 0;
    };
    static Final Pide(ObtenedorHttps &https, const QUrl &direccion, int esperaMs)
    {
        Final f;
        QElapsedTimer reloj;
        reloj.start();
        // The callback writes into f by reference. The test fails if it runs before Pide returns,
        // because an empty Final then fails has_value.
        https.Pide(direccion, Maximo, esperaMs, [&f](const auto &r) { f.respuesta = r; });
        // Como dice la puerta: nunca dentro de Pide.
        if (f.respuesta)
            return {};
        // The wait processes events, so the socket work can go on, and it gives up after 20 s.
        QTest::qWaitFor([&f] { return f.respuesta.has_value(); }, 20000);
        f.ms = reloj.elapsed();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a TLS backend the whole test case is skipped rather than failed.
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt sin TLS");
        QVERIFY(m_tmp.isValid());
        const QString cert = m_tmp.filePath(u"cert.pem"_qs);
        const QString clave = m_tmp.filePath(u"clave.pem"_qs);
        QProcess openssl;
        openssl.start(u"openssl"_qs,
                      {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"rsa:2048"_qs, u"-nodes"_qs, u"-keyout"_qs, clave,
                       u"-out"_qs, cert, u"-days"_qs, u"2"_qs, u"-subj"_qs, u"/CN=127.0.0.1"_qs, u"-addext"_qs,
                       u"subjectAltName=IP:127.0.0.1"_qs});
        // A machine without the openssl program skips the tests instead of failing them.
        if (!openssl.waitForStarted())
            QSKIP("Sin openssl para hacer el certificado de prueba");
        // Generating the key can be slow, so the wait allows up to 60 s.
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile c(cert);
        QFile k(clave);
        QVERIFY(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
        m_certificado = QSslCertificate(&c, QSsl::Pem);
        m_clave = QSslKey(&k, QSsl::Rsa, QSsl::Pem);
        // A null certificate or key means the PEM files could not be parsed.
        QVERIFY(!m_certificado.isNull() && !m_clave.isNull());
    }

    void respuestas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("confia"); // el certificado del servidor entre las autoridades
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("error"); // parte del error; vacío si llega
        using M = ServidorPrueba::Modo;
        QTest::newRow("llega") << int(M::Normal) << true << 20000 << QByteArray("firma=Orvelando\nversion=3.4\n")
                               << QString();
        QTest::newRow("certificado que no valida")
            << int(M::Normal) << false << 20000 << QByteArray() << u"No se pudo leer la descripción"_qs;
        QTest::newRow("404") << int(M::NoEncontrado) << true << 20000 << QByteArray()
                             << u"No se pudo leer la descripción"_qs;
        QTest::newRow("más grande que el tope")
            << int(M::Grande) << true << 20000 << QByteArray() << u"pasa de 16384 bytes"_qs;
        QTest::newRow("anuncia más que el tope")
            << int(M::AnunciaGrande) << true << 20000 << QByteArray() << u"pasa de 16384 bytes"_qs;
        // Only 500 ms to wait. The expected error is empty, so any non-empty error matches,
        // because contains of an empty string is true.
        QTest::newRow("no contesta") << int(M::Mudo) << true << 500 << QByteArray() << u""_qs;
        QTest::newRow("redirige a HTTP") << int(M::RedirigeHttp) << true << 20000 << QByteArray()
                                         << u"No se pudo leer la descripción"_qs;
    }
    void respuestas()
    {
        QFETCH(int, modo);
        QFETCH(bool, confia);
        QFETCH(int, esperaMs);
        QFETCH(QByteArray, datos);
        QFETCH(QString, error);
        ServidorPrueba servidor;
        servidor.modo = ServidorPrueba::Modo(modo);
        QVERIFY(servidor.Arranca(m_certificado, m_clave));
        // With no certificates given, the self-signed certificate is not among the trusted
        // authorities and the handshake must fail.
        ObtenedorHttps https(confia ? QList<QSslCertificate>{m_certificado} : QList<QSslCertificate>{});
        const Final f = Pide(https, servidor.Direccion(), esperaMs);
        QVERIFY(f.respuesta.has_value());
        QCOMPARE(f.respuesta->datos, datos);
        // Rows with no data expect an error that contains the row's text. Rows with data expect no
        // error.
        if (datos.isEmpty()) {
            QVERIFY(!f.respuesta->error.isEmpty());
            QVERIFY2(f.respuesta->error.contains(error), qPrintable(f.respuesta->error));
        } else {
            QVERIFY2(f.respuesta->error.isEmpty(), qPrintable(f.respuesta->error));
        }
        // Lo que se corta, se corta enseguida: ni el anuncio grande ni el silencio esperan más que su plazo.
        QVERIFY2(f.ms < esperaMs + 5000, qPrintable(QString::number(f.ms)));
        // Con un certificado que no valida no llega a pedirse nada.
        QCOMPARE(servidor.pedidos > 0, confia);
    }

    // La frase de estado del servidor llega al registro de la búsqueda sin sus caracteres de control.
    void razon_del_servidor_en_el_registro()
    {
        // The reply carries control bytes inside the status reason phrase.
        ServidorPrueba servidor;
        servidor.modo = ServidorPrueba::Modo::RazonConControles;
        QVERIFY(servidor.Arranca(m_certificado, m_clave));
        AjustesActualizacion ajustes;
        ajustes.direccion = servidor.Direccion();
        ajustes.versionActual = {3, 3, 0, 0};
        // The log goes into a subfolder that does not exist yet, and the test later expects to
        // open the file there.
        ajustes.registro = m_tmp.filePath(u"razon/capactualiza.log"_qs);
        BuscaActualizacion busca(ajustes, std::make_unique<ObtenedorHttps>(QList<QSslCertificate>{m_certificado}));
        QSignalSpy terminada(&busca, &BuscaActualizacion::Terminada);
        busca.Inicia();
        QVERIFY(terminada.wait(20000));
        // Reads the first argument of the first Terminada emission and compares the enum class
        // values as ints.
        QCOMPARE(int(terminada.at(0).at(0).value<ResultadoActualizacion>().tipo), int(ResultadoActualizacion::Tipo::Fallo));
        QFile registro(ajustes.registro);
        QVERIFY(registro.open(QIODevice::ReadOnly));
        const QByteArray escrito = registro.readAll();
        // The readable words of the reason phrase must still reach the log.
        QVERIFY2(escrito.contains("No encontrado"), escrito.constData());
        // Every byte must be a newline or at least 0x20 and not DEL. Bytes of 0x80 and above pass,
        // because UTF-8 text needs them. A failure prints the log percent-encoded, so hidden bytes
        // can be seen.
        for (const char c : escrito)
            QVERIFY2(c == '\n' || (uchar(c) >= 0x20 && c != 0x7f), escrito.toPercentEncoding(" /:;,.[]").constData());
        // U+009B is encoded in UTF-8 with bytes of 0x80 and above and so passes the byte loop. It
        // is rejected here after decoding.
        QVERIFY2(!QString::fromUtf8(escrito).contains(QChar(0x9b)), escrito.toPercentEncoding(" /:;,.[]").constData());
    }

    // Una dirección sin cifrar no abre ninguna conexión: el error llega después de volver.
    void rechaza_http()
    {
        ObtenedorHttps https;
        // The refusal has to come through the callback after Pide returns, or the helper hands
        // back an empty Final.
        const Final f = Pide(https, QUrl(u"http://127.0.0.1:9/"_qs), 1000);
        QVERIFY(f.respuesta.has_value());
        QCOMPARE(f.respuesta->error, u"Solo se admiten direcciones HTTPS."_qs);
        QVERIFY(f.respuesta->datos.isEmpty());
    }

    // Cancelada, la respuesta no llega nunca.
    void cancelar()
    {
        ServidorPrueba servidor;
        servidor.modo = ServidorPrueba::Modo::Mudo;
        QVERIFY(servidor.Arranca(m_certificado, m_clave));
        ObtenedorHttps https({m_certificado});
        bool llego = false;
        // The 300 ms timeout would fire quickly if cancelling did not stop it.
        https.Pide(servidor.Direccion(), Maximo, 300, [&llego](const auto &) { llego = true; });
        // Waits until the server holds the request, so the cancel hits a fetch that is in
        // progress.
        QTRY_VERIFY(servidor.pedidos == 1);
        https.Cancela();
        // Ni pasado el plazo: también se canceló.
        QVERIFY(!QTest::qWaitFor([&llego] { return llego; }, 800));
    }
};

// No widgets are involved, so no GUI application is created.
QTEST_GUILESS_MAIN(TestObtenedorHttps)
#include "TestObtenedorHttps.moc"
