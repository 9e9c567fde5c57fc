#pragma once

#include "TokenVoz.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

// Un texto pedido al motor, con la voz, velocidad y volumen del momento en que se pidió.
// El hilo de síntesis añade muestras; el hilo de la ventana las lee.
class Locucion {
public:
    Locucion(QByteArray textoUtf8, QByteArray voz, int palabrasMinuto, int volumen);

    const QByteArray Texto;
    const QByteArray Voz;
    const int PalabrasMinuto;
    const int Volumen;

    // Quien la descarta no la quiere oír: la síntesis se corta en el siguiente bloque.
    std::atomic<bool> Descartada{false};

    void Agrega(const short* muestras, int cuantas);
    // Bytes sintetizados hasta ahora.
    qsizetype Tamano() const;
    // Copia hasta `maximo` bytes desde el byte `desde`.
    QByteArray Toma(qsizetype desde, qsizetype maximo) const;
    void Termina(QString error);
    bool Terminada() const { return m_terminada.load(std::memory_order_acquire); }
    // Solo tiene sentido una vez terminada.
    const QString& Error() const { return m_error; }

private:
    mutable std::mutex m_cerrojo;
    QByteArray m_muestras;
    QString m_error;
    std::atomic<bool> m_terminada{false};
};

// espeak-ng admite una sola instancia por proceso y no es reentrante: todas sus llamadas
// pasan por este hilo, compartido por todos los motores de voz.
class HiloEspeak {
public:
    struct Conexion {
        bool Lista = false;
        QString Error;
        int Frecuencia = 0;
        QList<TokenVoz> Voces;
    };

    static HiloEspeak& Instancia();

    // La primera llamada arranca espeak-ng y espera a que esté listo.
    const Conexion& Conecta();
    void Encola(std::shared_ptr<Locucion> locucion);

    ~HiloEspeak();
    HiloEspeak(const HiloEspeak&) = delete;
    HiloEspeak& operator=(const HiloEspeak&) = delete;

private:
    HiloEspeak() = default;
    void Trabaja(std::promise<Conexion> arranque);
    void Sintetiza(Locucion& locucion);

    std::once_flag m_arrancado;
    std::shared_future<Conexion> m_conexion;
    std::thread m_hilo;
    std::mutex m_cerrojo;
    std::condition_variable m_aviso;
    std::deque<std::shared_ptr<Locucion>> m_cola;
    bool m_parar = false;
    QByteArray m_vozCargada;
};
