#pragma once

#include "TokenVoz.h"

#include <QList>

// Las voces instaladas, en el orden del motor (las españolas primero).
class ListaVoces {
public:
    ListaVoces() = default;
    explicit ListaVoces(QList<TokenVoz> voces) : m_voces(std::move(voces)) {}

    int Count() const { return int(m_voces.size()); }
    // Un índice fuera de la lista da un token vacío.
    TokenVoz Item(int indice) const
    {
        return indice >= 0 && indice < m_voces.size() ? m_voces.at(indice) : TokenVoz();
    }
    int IndiceDe(const TokenVoz& voz) const { return int(m_voces.indexOf(voz)); }

private:
    QList<TokenVoz> m_voces;
};
