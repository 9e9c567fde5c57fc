#include "SalidaQt.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <limits>

namespace {
constexpr qint64 SinLimite = std::numeric_limits<int>::max();
}

SalidaQt::SalidaQt() : PorOmision_(true) {}

SalidaQt::SalidaQt(QAudioDevice dispositivo) : Dispositivo_(std::move(dispositivo)) {}

SalidaQt::~SalidaQt()
{
    if (Sink_)
        Sink_->stop();
}

bool SalidaQt::Prepara(int frecuencia)
{
    Enmudece();
    if (PorOmision_)
        Dispositivo_ = QMediaDevices::defaultAudioOutput();
    if (Dispositivo_.isNull() || frecuencia <= 0)
        return false;
    QAudioFormat formato;
    formato.setSampleRate(frecuencia);
    formato.setChannelCount(1);
    formato.setSampleFormat(QAudioFormat::Int16);
    if (!Dispositivo_.isFormatSupported(formato))
        return false;
    Sink_ = std::make_unique<QAudioSink>(Dispositivo_, formato);
    // Un cuarto de segundo en el dispositivo: pausar y saltar se notan enseguida.
    Sink_->setBufferSize(frecuencia / 2);
    QObject::connect(Sink_.get(), &QAudioSink::stateChanged, Sink_.get(), [this](QAudio::State estado) {
        if (estado == QAudio::IdleState)
            HaySitio();
    });
    Destino_ = Sink_->start();
    if (Destino_ == nullptr || Sink_->error() != QAudio::NoError) {
        Enmudece();
        return false;
    }
    return true;
}

qint64 SalidaQt::Libre()
{
    if (Sink_ && Sink_->error() != QAudio::NoError && Sink_->error() != QAudio::UnderrunError)
        Enmudece();
    return Destino_ != nullptr ? Sink_->bytesFree() : SinLimite;
}

qint64 SalidaQt::Escribe(const char* datos, qint64 bytes)
{
    if (Destino_ == nullptr)
        return bytes;
    const qint64 escritos = Destino_->write(datos, bytes);
    return escritos < 0 ? bytes : escritos;
}

qint64 SalidaQt::Pendiente()
{
    if (Destino_ == nullptr || Sink_->state() == QAudio::IdleState || Sink_->state() == QAudio::StoppedState)
        return 0;
    return qMax<qint64>(0, Sink_->bufferSize() - Sink_->bytesFree());
}

void SalidaQt::Suspende()
{
    if (Sink_)
        Sink_->suspend();
}

void SalidaQt::Reanuda()
{
    if (Sink_)
        Sink_->resume();
}

void SalidaQt::Descarta()
{
    if (!Sink_)
        return;
    const bool suspendida = Sink_->state() == QAudio::SuspendedState;
    Sink_->reset();
    Destino_ = Sink_->start();
    if (Destino_ == nullptr)
        Enmudece();
    else if (suspendida)
        Sink_->suspend();
}

void SalidaQt::Enmudece()
{
    Destino_ = nullptr;
    if (Sink_) {
        Sink_->disconnect();
        Sink_->stop();
        Sink_.reset();
    }
}
