#pragma once

#include "SalidaAudio.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Un dispositivo de sonido en memoria: guarda lo que "suena" y acepta hasta `Limite` bytes,
// como un dispositivo lleno, hasta que la prueba le hace sitio con `Amplia`.
class SalidaMemoria final : public SalidaAudio {
public:
    static constexpr qint64 SinLimite = std::numeric_limits<qint64>::max();

    int Frecuencia = 0;
    QByteArray Datos;
    qint64 Limite = SinLimite;
    bool Suspendida = false;
    int EscriturasEnPausa = 0;
    int Descartes = 0;

    bool Prepara(int frecuencia) override
    {
        Frecuencia = frecuencia;
        return true;
    }
    qint64 Libre() override { return qMax<qint64>(0, Limite - Datos.size()); }
    qint64 Escribe(const char* datos, qint64 bytes) override
    {
        if (Suspendida)
            ++EscriturasEnPausa;
        bytes = qMin(bytes, Libre());
        Datos.append(datos, bytes);
        return bytes;
    }
    qint64 Pendiente() override { return 0; }
    void Suspende() override { Suspendida = true; }
    void Reanuda() override { Suspendida = false; }
    void Descarta() override { ++Descartes; }

    void Amplia(qint64 limite)
    {
        Limite = limite;
        HaySitio();
    }

    qsizetype Muestras() const { return Datos.size() / 2; }
    qint16 Muestra(qsizetype i) const
    {
        qint16 m;
        std::memcpy(&m, Datos.constData() + 2 * i, sizeof m);
        return m;
    }
    double Rms() const
    {
        double suma = 0;
        for (qsizetype i = 0; i < Muestras(); ++i)
            suma += double(Muestra(i)) * Muestra(i);
        return Muestras() > 0 ? std::sqrt(suma / double(Muestras())) : 0.0;
    }
    int Pico() const
    {
        int pico = 0;
        for (qsizetype i = 0; i < Muestras(); ++i)
            pico = qMax(pico, std::abs(int(Muestra(i))));
        return pico;
    }
    // Índice de la última muestra audible, o -1 si todo es silencio.
    qsizetype UltimaAudible() const
    {
        for (qsizetype i = Muestras() - 1; i >= 0; --i) {
            if (std::abs(int(Muestra(i))) > 64)
                return i;
        }
        return -1;
    }
};
