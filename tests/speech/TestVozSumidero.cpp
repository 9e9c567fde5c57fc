#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "MotorVoz.h"
#include "Opciones.h"
#include "Principal.h"
#include "SalidaQt.h"
#include "ServidorSonido.h"
#include "VentanaPrueba.h"

#include <QAction>
#include <QSignalSpy>
#include <QSlider>
#include <QThread>
#include <QtTest>

#include <climits>

// La voz por un servidor de sonido de verdad: Qt Multimedia con su sumidero PulseAudio, no la salida en memoria.
// Las secuencias se repiten: los fallos que se buscan dependen del momento en que el sumidero avisa.

namespace {

const QString Largo = QStringLiteral(
    "Y la tierra estaba desordenada y vacía, y las tinieblas estaban sobre la faz del abismo, "
    "y el Espíritu de Dios se movía sobre la faz de las aguas.");
const QString Corto = QStringLiteral("Jesús lloró.");

// Un motor con su salida por el dispositivo por omisión (el sumidero de la prueba), a la vista de la prueba.
struct Banco
{
    SalidaQt *Salida = new SalidaQt;
    std::unique_ptr<MotorVoz> Motor = std::make_unique<MotorVoz>(std::unique_ptr<SalidaAudio>(Salida));
};

bool Termina(MotorVoz &motor, int ms = 20000)
{
    return QTest::qWaitFor([&motor] { return !motor.Hablando(); }, ms);
}

// El sonido ya salió hacia el sumidero.
bool Suena(SalidaQt &salida)
{
    return QTest::qWaitFor([&salida] { return salida.Pendiente() > 0; }, 10000);
}

} // namespace

class TestVozSumidero : public QObject
{
    Q_OBJECT

private:
    ServidorSonido m_servidor;
    DialogosPrueba *m_dialogos = nullptr;

private Q_SLOTS:
    void initTestCase();
    void suena_en_el_sumidero();
    void secuencias_data();
    void secuencias();
    void tras_detener_suena_el_siguiente();
    void ventana_detener_con_dos_en_cola_data();
    void ventana_detener_con_dos_en_cola();
};

void TestVozSumidero::initTestCase()
{
    const QString error = m_servidor.Arranca();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestVozSumidero::suena_en_el_sumidero()
{
    Banco banco;
    QSignalSpy fallos(banco.Motor.get(), &MotorVoz::Fallo);
    ServidorSonido::Grabacion grabacion(m_servidor);
    QVERIFY(grabacion.Empezo());
    QVERIFY(banco.Motor->Speak(Corto));
    // Qt Multimedia encontró el sumidero como salida por omisión.
    QVERIFY(banco.Salida->Sonora());
    QVERIFY(Suena(*banco.Salida));
    QCOMPARE(m_servidor.Entradas(), 1);
    QVERIFY(Termina(*banco.Motor));
    // Lo que llegó al monitor del sumidero es voz: más de un cuarto de segundo audible.
    QTRY_VERIFY_WITH_TIMEOUT(ServidorSonido::Audibles(grabacion.Datos()) > ServidorSonido::Frecuencia / 4, 10000);
    QVERIFY(ServidorSonido::Rms(grabacion.Detiene()) > 100);
    QCOMPARE(fallos.count(), 0);
}

void TestVozSumidero::secuencias_data()
{
    // Pasos: H dice el texto largo, h el corto, S espera a que suene, P pausa, R reanuda, D detiene (salta),
    // O ocupa el hilo de la ventana sin atender eventos más que el intervalo con que el motor alimenta la salida
    // (como al cerrar la ventana, que destruye todo de una vez), C cierra (destruye el motor).
    // `queda`: lo que sigue sonando al final: nada, el texto corto o el largo.
    QTest::addColumn<QString>("pasos");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<bool>("enPausa");
    QTest::addColumn<int>("veces");
    QTest::newRow("dos en cola y detener") << "HhSD" << "corto" << false << 12;
    QTest::newRow("dos en cola, detener dos veces") << "HhSDD" << "nada" << false << 6;
    QTest::newRow("dos en cola, pausa, detener y reanudar") << "HhSPDR" << "corto" << false << 6;
    QTest::newRow("pausa y reanudar") << "HSPR" << "largo" << false << 6;
    QTest::newRow("detener en pausa") << "HSPD" << "nada" << true << 6;
    QTest::newRow("cerrar hablando") << "HhSC" << "nada" << false << 20;
    QTest::newRow("cerrar hablando, con el hilo ocupado") << "HhSOC" << "nada" << false << 10;
    QTest::newRow("cerrar en pausa, con el hilo ocupado") << "HhSPOC" << "nada" << false << 5;
}

void TestVozSumidero::secuencias()
{
    QFETCH(QString, pasos);
    QFETCH(QString, queda);
    QFETCH(bool, enPausa);
    QFETCH(int, veces);
    for (int vez = 0; vez < veces; ++vez) {
        const QByteArray vuelta = QStringLiteral("vuelta %1").arg(vez).toUtf8();
        Banco banco;
        QSignalSpy fallos(banco.Motor.get(), &MotorVoz::Fallo);
        // Lo más rápido: que cada vuelta dure poco.
        QVERIFY(banco.Motor->SetRate(MotorVoz::RateMaximo));
        bool cerrado = false;
        for (const QChar paso : pasos) {
            switch (paso.unicode()) {
            case u'H': QVERIFY(banco.Motor->Speak(Largo)); break;
            case u'h': QVERIFY(banco.Motor->Speak(Corto)); break;
            case u'S': QVERIFY2(Suena(*banco.Salida), vuelta.constData()); break;
            case u'P': banco.Motor->Pause(); break;
            case u'R': banco.Motor->Resume(); break;
            case u'D': banco.Motor->Skip(QStringLiteral("Sentence"), INT_MAX); break;
            // Un hilo ocupado, no una espera: el fallo está en lo que ocurre cuando la bomba llega tarde.
            case u'O': QThread::msleep(40); break;
            case u'C':
                banco.Motor.reset();
                cerrado = true;
                break;
            }
        }
        if (cerrado)
            continue;
        QVERIFY2(banco.Motor->Hablando() == (queda != u"nada"), vuelta.constData());
        QCOMPARE(banco.Motor->EnPausa(), enPausa);
        if (queda != u"nada") {
            // Lo que quedó por decir suena (que termina entero lo mira `tras_detener_suena_el_siguiente`).
            QVERIFY2(Suena(*banco.Salida), vuelta.constData());
            QCOMPARE(banco.Motor->Skip(QStringLiteral("Sentence"), INT_MAX), 1);
            QVERIFY(!banco.Motor->Hablando());
        }
        QCOMPARE(fallos.count(), 0);
    }
}

void TestVozSumidero::tras_detener_suena_el_siguiente()
{
    Banco banco;
    QVERIFY(banco.Motor->Speak(Largo));
    QVERIFY(banco.Motor->Speak(Corto));
    QVERIFY(Suena(*banco.Salida));
    ServidorSonido::Grabacion grabacion(m_servidor);
    QVERIFY(grabacion.Empezo());
    QCOMPARE(banco.Motor->Skip(QStringLiteral("Sentence"), INT_MAX), 1);
    QVERIFY(banco.Motor->Hablando());
    QVERIFY(Termina(*banco.Motor));
    // Tras el salto se oye el texto corto entero (más de medio segundo de voz), no el largo (varios segundos).
    QTRY_VERIFY_WITH_TIMEOUT(ServidorSonido::Audibles(grabacion.Datos()) > ServidorSonido::Frecuencia / 2, 10000);
    const qsizetype audibles = ServidorSonido::Audibles(grabacion.Detiene());
    QVERIFY2(audibles < 3 * ServidorSonido::Frecuencia, qPrintable(QString::number(audibles)));
}

void TestVozSumidero::ventana_detener_con_dos_en_cola_data()
{
    QTest::addColumn<bool>("conOpciones");
    QTest::newRow("Detener voz") << false;
    QTest::newRow("velocidad en las opciones") << true;
}

void TestVozSumidero::ventana_detener_con_dos_en_cola()
{
    QFETCH(bool, conOpciones);
    BancoVentana banco;
    // Génesis 1:1, el versículo que se lee al arrancar, dura varios segundos.
    QList<VersoFixtura> versos = FixturaTextos::BibliaCompleta(3);
    versos[0].texto = Largo;
    QVERIFY(banco.Prepara(versos));
    // La ventana con su motor de siempre: suena por el dispositivo por omisión.
    std::unique_ptr<VentanaPrueba> v = banco.Nueva();
    MotorVoz &voz = v->Ventana().Voz();
    for (int vez = 0; vez < 3; ++vez) {
        v->Dispara(QStringLiteral("HerramientasTextoVoz"));
        v->Dispara(QStringLiteral("HerramientasTextoVoz"));
        QVERIFY(voz.Hablando());
        QTRY_COMPARE_WITH_TIMEOUT(m_servidor.Entradas(), 1, 10000);
        ServidorSonido::Grabacion grabacion(m_servidor);
        QVERIFY(grabacion.Empezo());
        if (conOpciones) {
            banco.Dialogos().SiguienteDialogo([vez](QDialog &d) {
                auto *velocidad = En<QSlider>(d, QStringLiteral("VelocidadTB"));
                velocidad->setFocus();
                QTest::keyClick(velocidad, vez % 2 ? Qt::Key_Left : Qt::Key_Right);
                Pulsa(d, "AceptarBtn");
            });
            v->Dispara(QStringLiteral("HerramOpciones"));
        } else {
            v->Dispara(QStringLiteral("HerramientasDetener"));
        }
        // El primero se cortó; el segundo suena.
        QVERIFY(voz.Hablando());
        QTRY_VERIFY_WITH_TIMEOUT(ServidorSonido::Audibles(grabacion.Datos()) > ServidorSonido::Frecuencia / 10, 10000);
        QVERIFY(banco.Dialogos().Mensajes().isEmpty());
        v->Dispara(QStringLiteral("HerramientasDetener"));
        QVERIFY(!voz.Hablando());
    }
    // Cerrar la ventana mientras habla tampoco deja nada a medias.
    v->Dispara(QStringLiteral("HerramientasTextoVoz"));
    QTRY_COMPARE_WITH_TIMEOUT(m_servidor.Entradas(), 1, 10000);
    v->Cierra();
    QTRY_COMPARE_WITH_TIMEOUT(m_servidor.Entradas(), 0, 10000);
}

QTEST_MAIN(TestVozSumidero)
#include "TestVozSumidero.moc"
