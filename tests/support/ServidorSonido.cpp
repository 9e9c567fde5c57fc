/*
 * Runs a private PulseAudio server for the tests, with one null sink at Frecuencia, and records
 * what reaches that sink's monitor. Arranca must succeed before anything else. It starts the
 * server in a temporary folder, waits until pactl reports the sink as the default, and only then
 * points PULSE_SERVER at it, so the program under test and these helpers use the same socket.
 * Entradas counts playback streams through pactl, Grabacion captures raw 16-bit mono samples with
 * parec, and Rms and Audibles measure them.
 */
#include "ServidorSonido.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const QString Sumidero = QStringLiteral("orvela_prueba");

} // namespace

// The process is asked to stop first and killed only if it is still running after 5 s; the last
// wait lets it finish after a kill.
ServidorSonido::~ServidorSonido()
{
    if (m_servidor.state() != QProcess::NotRunning) {
        m_servidor.terminate();
        if (!m_servidor.waitForFinished(5000))
            m_servidor.kill();
        m_servidor.waitForFinished(5000);
    }
}

QString ServidorSonido::Arranca()
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (programa.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("faltan pulseaudio o parec (paquetes pulseaudio y pulseaudio-utils)");
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return QStringLiteral("no se pudo crear la carpeta del servidor");
    const QString zocalo = m_dir->filePath(QStringLiteral("nativo"));
    // This "unix:" address is what pactl, parec and PULSE_SERVER use to reach the server.
    m_direccion = QStringLiteral("unix:") + zocalo;

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Runtime folder and home both point at the temporary folder, and the inherited server address
    // and session bus are removed, so the server does not use the user's own.
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
    entorno.insert(QStringLiteral("HOME"), m_dir->path());
    entorno.remove(QStringLiteral("PULSE_SERVER"));
    entorno.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_servidor.setProcessEnvironment(entorno);
    // Merged channels put the server's stderr log into the text returned when it never becomes
    // ready.
    m_servidor.setProcessChannelMode(QProcess::MergedChannels);
    // Sin la configuración del sistema: solo el sumidero nulo y el zócalo de la prueba, sin cookie.
    m_servidor.start(programa,
                     {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                      QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                      QStringLiteral("-L"),
                      QStringLiteral("module-null-sink sink_name=%1 rate=%2 channels=1").arg(Sumidero).arg(Frecuencia),
                      QStringLiteral("-L"),
                      QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(zocalo)});
    if (!m_servidor.waitForStarted(5000))
        return QStringLiteral("pulseaudio no arrancó: %1").arg(m_servidor.errorString());

    const QDeadlineTimer plazo(20000);
    bool listo = false;
    // Polls until the server is ready, 20 s pass or the server exits; waitForReadyRead(100) acts
    // as a 100 ms pause that ends early when log output arrives.
    while (!listo && !plazo.hasExpired() && m_servidor.state() == QProcess::Running) {
        if (QFileInfo::exists(zocalo)) {
            bool ok = false;
            const QString info = Pactl({QStringLiteral("info")}, &ok);
            // An existing socket is not enough: pactl must answer and name the test sink as the
            // default.
            listo = ok && info.contains(QStringLiteral("Default Sink: ") + Sumidero);
        }
        if (!listo)
            m_servidor.waitForReadyRead(100);
    }
    if (!listo)
        return QStringLiteral("pulseaudio no quedó listo:\n%1").arg(QString::fromLocal8Bit(m_servidor.readAll()));
    // PULSE_SERVER is set only after the server is ready, and each failure returns before it.
    qputenv("PULSE_SERVER", m_direccion.toLocal8Bit());
    return {};
}

QString ServidorSonido::Pactl(const QStringList &argumentos, bool *ok) const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + m_direccion} + argumentos);
    const bool fin = pactl.waitForFinished(10000);
    // ok needs the run to end within 10 s, exit normally and return 0; the output is returned
    // either way.
    if (ok)
        *ok = fin && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

int ServidorSonido::Entradas() const
{
    bool ok = false;
    const QString lista = Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}, &ok);
    // pactl prints one line per stream; -1 marks a failed pactl call, which is different from 0
    // streams.
    return ok ? int(lista.split(u'\n', Qt::SkipEmptyParts).size()) : -1;
}

ServidorSonido::Grabacion::Grabacion(const ServidorSonido &servidor)
{
    // Records from the sink's monitor in the sink's own format: 16-bit little-endian, Frecuencia
    // samples per second, one channel.
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--server=") + servidor.m_direccion, QStringLiteral("--device=") + Sumidero +
                                                                          QStringLiteral(".monitor"),
                   QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--rate=%1").arg(Frecuencia), QStringLiteral("--channels=1"),
                   QStringLiteral("--latency-msec=20")});
    m_empezo = m_parec.waitForStarted(5000);
}

ServidorSonido::Grabacion::~Grabacion()
{
    Detiene();
}

QByteArray ServidorSonido::Grabacion::Datos()
{
    // Each call appends what arrived since the last call and returns everything recorded so far.
    m_datos += m_parec.readAllStandardOutput();
    return m_datos;
}

QByteArray ServidorSonido::Grabacion::Detiene()
{
    if (m_parec.state() != QProcess::NotRunning) {
        m_parec.terminate();
        if (!m_parec.waitForFinished(5000))
            m_parec.kill();
        m_parec.waitForFinished(5000);
    }
    // Reads what parec wrote before it ended, so the returned data is the complete recording.
    return Datos();
}

double ServidorSonido::Rms(const QByteArray &pcm)
{
    // Two bytes per sample, and a last odd byte is ignored; memcpy reads each sample without
    // relying on alignment. Samples 3 and -4 give sqrt((9 + 16) / 2), about 3.54.
    const qsizetype n = pcm.size() / 2;
    double suma = 0;
    for (qsizetype i = 0; i < n; ++i) {
        qint16 m;
        std::memcpy(&m, pcm.constData() + 2 * i, sizeof m);
        suma += double(m) * m;
    }
    // Empty data gives 0 instead of dividing by zero.
    return n > 0 ? std::sqrt(suma / double(n)) : 0.0;
}

qsizetype ServidorSonido::Audibles(const QByteArray &pcm, int umbral)
{
    qsizetype cuantas = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        qint16 m;
        std::memcpy(&m, pcm.constData() + i, sizeof m);
        // Counts samples louder than umbral. At one channel, Frecuencia samples are one second, so
        // the tests' Frecuencia / 4 means a quarter of a second of audible sound.
        if (std::abs(int(m)) > umbral)
            ++cuantas;
    }
    return cuantas;
}
