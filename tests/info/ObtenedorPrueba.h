#pragma once

#include "ObtenedorDescripcion.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

// Lo que vio y contestará el obtenedor de prueba; lo comparte la prueba, que lo sigue viendo después de que el
// obtenedor se destruye con su búsqueda.
struct PedidosPrueba
{
    QList<QUrl> direcciones;
    qint64 maximo = -1;
    int esperaMs = -1;
    bool cancelado = false;
    // Sin respuesta, el pedido queda esperando hasta que la prueba llame a `pendiente`.
    std::optional<ObtenedorDescripcion::Respuesta> respuesta;
    ObtenedorDescripcion::Listo pendiente;
};

// Sin red: contesta lo que la prueba puso, después de volver de Pide, como la red de verdad.
class ObtenedorPrueba : public QObject, public ObtenedorDescripcion
{
public:
    explicit ObtenedorPrueba(std::shared_ptr<PedidosPrueba> pedidos)
        : m_pedidos(std::move(pedidos))
    {
    }

    void Pide(const QUrl &direccion, qint64 maximo, int esperaMs, Listo listo) override
    {
        m_pedidos->direcciones << direccion;
        m_pedidos->maximo = maximo;
        m_pedidos->esperaMs = esperaMs;
        if (!m_pedidos->respuesta) {
            m_pedidos->pendiente = std::move(listo);
            return;
        }
        QTimer::singleShot(0, this, [listo, r = *m_pedidos->respuesta] { listo(r); });
    }
    void Cancela() override { m_pedidos->cancelado = true; }

    // Una fábrica que da obtenedores que anotan en `pedidos`.
    static Fabrica FabricaCon(std::shared_ptr<PedidosPrueba> pedidos)
    {
        return [pedidos] { return std::make_unique<ObtenedorPrueba>(pedidos); };
    }

private:
    std::shared_ptr<PedidosPrueba> m_pedidos;
};
