/*
 * Holds a voice's engine id, language and display name; "es" or any "es-" variant counts as
 * Spanish.
 */
#include "TokenVoz.h"

#include <utility>

TokenVoz::TokenVoz(QString id, QString idioma, QString descripcion)
    : m_id(std::move(id)), m_idioma(std::move(idioma)), m_descripcion(std::move(descripcion))
{
}

QString TokenVoz::GetDescription(int) const
{
    return m_descripcion;
}

bool TokenVoz::EsEspanol() const
{
    return m_idioma == u"es" || m_idioma.startsWith(u"es-");
}
