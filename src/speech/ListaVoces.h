#pragma once

#include "TokenVoz.h"

#include <QList>

// Las voces instaladas, en el orden del motor (las españolas primero).
class ListaVoces {
public:
    ListaVoces() = default;
    explicit ListaVoces(QList<TokenVoz> voces) : Voces_(std::move(voces)) {}

    int Count() const { return int(Voces_.size()); }
    // Un índice fuera de la lista da un token vacío.
    TokenVoz Item(int indice) const
    {
        return indice >= 0 && indice < Voces_.size() ? Voces_.at(indice) : TokenVoz();
    }
    int IndiceDe(const TokenVoz& voz) const { return int(Voces_.indexOf(voz)); }

private:
    QList<TokenVoz> Voces_;
};
