#pragma once

#include "SalidaAudio.h"

#include <QAudioDevice>

#include <memory>

class QAudioSink;
class QIODevice;

// El sonido por Qt Multimedia. Sin dispositivo (un servidor, la integración continua)
// acepta y descarta los datos: el programa sigue igual, solo que no se oye.
class SalidaQt final : public SalidaAudio {
public:
    // Sin argumento, el dispositivo de salida por omisión del sistema.
    SalidaQt();
    explicit SalidaQt(QAudioDevice dispositivo);
    ~SalidaQt() override;

    bool Prepara(int frecuencia) override;
    qint64 Libre() override;
    qint64 Escribe(const char* datos, qint64 bytes) override;
    qint64 Pendiente() override;
    void Suspende() override;
    void Reanuda() override;
    void Descarta() override;

    bool Sonora() const { return m_destino != nullptr; }

private:
    void Enmudece();

    // El dispositivo por omisión se busca al preparar, no al crear la salida.
    bool m_porOmision = false;
    QAudioDevice m_dispositivo;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_destino = nullptr;
    bool m_descartando = false;
};
