#pragma once

#include <QtGlobal>

#include <functional>

// Destino del sonido: el dispositivo del sistema o, en las pruebas, la memoria.
// Recibe muestras PCM de 16 bits, mono, en el orden en que deben oírse.
class SalidaAudio {
public:
    virtual ~SalidaAudio() = default;

    // Devuelve false si no hay dónde sonar; la salida sigue aceptando datos y los descarta.
    virtual bool Prepara(int frecuencia) = 0;
    // Bytes que acepta ahora sin bloquear.
    virtual qint64 Libre() = 0;
    virtual qint64 Escribe(const char* datos, qint64 bytes) = 0;
    // Bytes escritos que aún no sonaron.
    virtual qint64 Pendiente() = 0;
    // Detiene y reanuda lo que ya tiene en su búfer.
    virtual void Suspende() = 0;
    virtual void Reanuda() = 0;
    // Tira lo que aún no sonó.
    virtual void Descarta() = 0;

    // Quien escribe se entera así de que vuelve a haber sitio.
    void AlHaberSitio(std::function<void()> aviso) { m_aviso = std::move(aviso); }

protected:
    void HaySitio()
    {
        if (m_aviso)
            m_aviso();
    }

private:
    std::function<void()> m_aviso;
};
