#pragma once

#include "ListaVoces.h"
#include "SalidaAudio.h"
#include "TokenVoz.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>

class Locucion;

// La voz del programa sobre espeak-ng. Se conecta al motor en la primera llamada y desde
// ese momento tiene una voz (española si hay alguna). Todas las llamadas vuelven enseguida:
// la síntesis ocurre en el hilo propio del motor y el sonido sale por `SalidaAudio`.
// Los errores llegan como mensajes en español por `Fallo` y `UltimoError`, nunca como excepciones.
class MotorVoz final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MotorVoz)

public:
    static constexpr int RateMinimo = -10;
    static constexpr int RateMaximo = 10;
    static constexpr int VolumeMaximo = 100;

    // Suena por el dispositivo de salida por omisión, o en silencio si no hay ninguno.
    explicit MotorVoz(QObject* parent = nullptr);
    MotorVoz(std::unique_ptr<SalidaAudio> salida, QObject* parent = nullptr);
    ~MotorVoz() override;

    // Se guarda y nada más: el motor no envía eventos.
    int EventInterests() const { return m_intereses; }
    void SetEventInterests(int mascara) { m_intereses = mascara; }

    ListaVoces GetVoices();
    TokenVoz Voice();
    // Un token vacío vuelve a la voz por omisión; uno que no está instalado se rechaza.
    bool SetVoice(const TokenVoz& voz);

    // Asíncrono: el texto se dice después de lo que aún quede por decir.
    bool Speak(const QString& texto);
    void Pause();
    void Resume();
    // Con el tipo "Sentence" y una cantidad positiva termina el texto que se está diciendo,
    // aunque esté en pausa (la pausa sigue). Devuelve cuántos textos terminó (0 o 1).
    int Skip(const QString& tipo, int cantidad);

    int Rate();
    bool SetRate(int velocidad);
    int Volume();
    bool SetVolume(int volumen);

    // Si hay algo por decir o sonando, en pausa o no.
    bool Hablando() const { return !m_cola.empty(); }
    bool EnPausa() const { return m_pausa; }
    QString UltimoError() const { return m_ultimoError; }

Q_SIGNALS:
    void Fallo(const QString& mensaje);

private:
    void Conecta();
    bool Falla(const QString& mensaje);
    void Bombea();
    void Programa();

    std::unique_ptr<SalidaAudio> m_salida;
    QTimer* m_bomba = nullptr;
    bool m_conectado = false;
    ListaVoces m_voces;
    TokenVoz m_voz;
    int m_intereses = 0;
    int m_rate = 0;
    int m_volume = VolumeMaximo;
    bool m_pausa = false;
    bool m_bombeando = false;
    std::deque<std::shared_ptr<Locucion>> m_cola;
    // Bytes del primer texto de la cola ya entregados a la salida.
    qsizetype m_entregado = 0;
    QString m_ultimoError;
};
