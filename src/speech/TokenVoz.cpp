#include "TokenVoz.h"

#include <utility>

TokenVoz::TokenVoz(QString id, QString idioma, QString descripcion)
    : Id_(std::move(id)), Idioma_(std::move(idioma)), Descripcion_(std::move(descripcion))
{
}

QString TokenVoz::GetDescription(int) const
{
    return Descripcion_;
}

bool TokenVoz::EsEspanol() const
{
    return Idioma_ == u"es" || Idioma_.startsWith(u"es-");
}
