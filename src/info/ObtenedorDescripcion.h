#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// La puerta por la que se pide la descripción de actualizaciones: el programa usa HTTPS; las pruebas, respuestas
// hechas a mano, sin red.
class ObtenedorDescripcion
{
public:
    struct Respuesta
    {
        QByteArray datos;
        QString error; // vacío si llegó
    };
    using Listo = std::function<void(const Respuesta &)>;
    using Fabrica = std::function<std::unique_ptr<ObtenedorDescripcion>()>;

    virtual ~ObtenedorDescripcion() = default;

    // Pide `direccion`: a lo sumo `maximo` bytes, en no más de `esperaMs`. `listo` se llama una sola vez, después
    // de volver de Pide, salvo que antes se cancele.
    virtual void Pide(const QUrl &direccion, qint64 maximo, int esperaMs, Listo listo) = 0;
    virtual void Cancela() = 0;

    // Las pruebas ponen aquí su fábrica; sin ella `Nuevo` da nullptr y el programa usa la de HTTPS.
    static void Usa(Fabrica fabrica);
    static std::unique_ptr<ObtenedorDescripcion> Nuevo();
};
