#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Una línea de los créditos ya sin sus marcas: el texto visible y el aspecto de toda la línea.
struct LineaCreditos
{
    QString texto;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    std::optional<QColor> color; // sin color: el de la letra de los créditos

    bool operator==(const LineaCreditos &) const = default;
};

// Lee las marcas de una línea ("&b", "&i", "&u", "&cR,G,B;" y "&&", en mayúsculas o minúsculas). Las marcas nunca
// se muestran; una marca desconocida o un color mal escrito se quitan sin aplicar nada.
LineaCreditos AnalizaLineaCreditos(QStringView linea);

// Las líneas de los créditos, con sus marcas, en orden.
QStringList LineasCreditos();

// Milisegundos entre un paso y el siguiente para la posición `posicion` de la barra de velocidad (0 arriba, la
// más rápida; 10 abajo). 0 quiere decir detenido.
int IntervaloCreditos(int posicion);
