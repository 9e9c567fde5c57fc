#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Un servidor PulseAudio propio de la prueba, con un sumidero nulo como salida por omisión: el programa suena
// por Qt Multimedia como en un escritorio y la prueba graba lo que llegó al sumidero. Corre en una carpeta
// temporal (su XDG_RUNTIME_DIR y su HOME), así que varias pruebas pueden tener el suyo a la vez.
class ServidorSonido
{
public:
    static constexpr int Frecuencia = 22050;

    ServidorSonido() = default;
    ~ServidorSonido();
    ServidorSonido(const ServidorSonido &) = delete;
    ServidorSonido &operator=(const ServidorSonido &) = delete;

    // Arranca el servidor y dirige a él el sonido de este proceso (PULSE_SERVER). Va antes del primer uso de
    // Qt Multimedia. Vacío si arrancó; si no, por qué.
    QString Arranca();

    // Los clientes que están sonando ahora en el sumidero (lo que da `pactl list short sink-inputs`).
    int Entradas() const;

    // Graba el monitor del sumidero (mono, 16 bits, `Frecuencia`) hasta `Detiene`.
    class Grabacion
    {
    public:
        explicit Grabacion(const ServidorSonido &servidor);
        ~Grabacion();
        Grabacion(const Grabacion &) = delete;
        Grabacion &operator=(const Grabacion &) = delete;
        bool Empezo() const { return m_empezo; }
        // Lo grabado hasta ahora, sin detener.
        QByteArray Datos();
        QByteArray Detiene();

    private:
        QProcess m_parec;
        QByteArray m_datos;
        bool m_empezo = false;
    };

    // Raíz cuadrática media y cuántas muestras superan `umbral`, de PCM de 16 bits.
    static double Rms(const QByteArray &pcm);
    static qsizetype Audibles(const QByteArray &pcm, int umbral = 300);

private:
    QString Pactl(const QStringList &argumentos, bool *ok = nullptr) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_servidor;
    QString m_direccion;
};
