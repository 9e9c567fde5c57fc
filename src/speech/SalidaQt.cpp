/*
 * Plays 16-bit mono PCM through a QAudioSink in push mode, writing into the device that start()
 * returns. With no output device, an unsupported format or a sink error, Enmudece drops the sink,
 * and a null m_destino then makes Libre report unlimited room and Escribe accept everything, so
 * the writer carries on in silence. A sink falling idle is passed on as HaySitio, except during
 * the reset inside Descarta.
 */
#include "SalidaQt.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <limits>

namespace {
constexpr qint64 SinLimite = std::numeric_limits<int>::max();
}

SalidaQt::SalidaQt() : m_porOmision(true) {}

SalidaQt::SalidaQt(QAudioDevice dispositivo) : m_dispositivo(std::move(dispositivo)) {}

SalidaQt::~SalidaQt()
{
    Enmudece();
}

bool SalidaQt::Prepara(int frecuencia)
{
    Enmudece();
    if (m_porOmision)
        m_dispositivo = QMediaDevices::defaultAudioOutput();
    if (m_dispositivo.isNull() || frecuencia <= 0)
        return false;
    QAudioFormat formato;
    formato.setSampleRate(frecuencia);
    formato.setChannelCount(1);
    formato.setSampleFormat(QAudioFormat::Int16);
    if (!m_dispositivo.isFormatSupported(formato))
        return false;
    m_sink = std::make_unique<QAudioSink>(m_dispositivo, formato);
    // Un cuarto de segundo en el dispositivo: pausar y saltar se notan enseguida.
    m_sink->setBufferSize(frecuencia / 2);
    QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_sink.get(), [this](QAudio::State estado) {
        if (estado == QAudio::IdleState && !m_descartando)
            HaySitio();
    });
    m_destino = m_sink->start();
    if (m_destino == nullptr || m_sink->error() != QAudio::NoError) {
        Enmudece();
        return false;
    }
    return true;
}

qint64 SalidaQt::Libre()
{
    // UnderrunError only means the sink ran dry and is tolerated; any other error silences the
    // output until the next Prepara.
    if (m_sink && m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError)
        Enmudece();
    return m_destino != nullptr ? m_sink->bytesFree() : SinLimite;
}

qint64 SalidaQt::Escribe(const char* datos, qint64 bytes)
{
    if (m_destino == nullptr)
        return bytes;
    const qint64 escritos = m_destino->write(datos, bytes);
    // A failed write counts as fully written, so the writer never waits on a broken sink.
    return escritos < 0 ? bytes : escritos;
}

qint64 SalidaQt::Pendiente()
{
    if (m_destino == nullptr || m_sink->state() == QAudio::IdleState || m_sink->state() == QAudio::StoppedState)
        return 0;
    // Bytes still queued in the sink: buffer size minus free space, never below zero.
    return qMax<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
}

void SalidaQt::Suspende()
{
    if (m_sink)
        m_sink->suspend();
}

void SalidaQt::Reanuda()
{
    if (m_sink)
        m_sink->resume();
}

void SalidaQt::Descarta()
{
    if (!m_sink)
        return;
    const bool suspendida = m_sink->state() == QAudio::SuspendedState;
    // reset() destruye el destino actual y avisa al instante de que la salida quedó ociosa: nadie debe
    // escribir en el destino viejo mientras tanto.
    m_destino = nullptr;
    m_descartando = true;
    m_sink->reset();
    m_destino = m_sink->start();
    m_descartando = false;
    if (m_destino == nullptr)
        Enmudece();
    else if (suspendida)
        m_sink->suspend();
}

void SalidaQt::Enmudece()
{
    m_destino = nullptr;
    if (m_sink) {
        m_sink->disconnect();
        m_sink->stop();
        m_sink.reset();
    }
}
