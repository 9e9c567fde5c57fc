#pragma once

#include <QRandomGenerator>

#include <functional>
#include <optional>

// El sorteo de una línea de "Citas.ini": uniforme entre la primera y la penúltima, así que la última nunca sale.
// Con una sola línea el intervalo queda vacío y sale esa; sin líneas no sale ninguna.
class SorteoCitas
{
public:
    // Un entero uniforme en [0, tope); las pruebas ponen la suya.
    using Fuente = std::function<int(int tope)>;

    // Sin fuente, un generador sembrado con el reloj al crearse el sorteo.
    explicit SorteoCitas(Fuente fuente = {});

    std::optional<int> Elige(int lineas);

private:
    Fuente m_fuente;
    QRandomGenerator m_generador;
};
