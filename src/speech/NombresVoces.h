#pragma once

#include "ListaVoces.h"

#include <QList>

namespace NombresVoces {

// Nombre en español de una voz a partir de su código de idioma ("es", "en-us"…);
// si el idioma no se conoce queda el nombre que da el motor.
QString Descripcion(const QString& idioma, const QString& nombreMotor);

// Las voces españolas primero (España delante), luego las demás por nombre. Dos voces con
// el mismo nombre se distinguen por el archivo de la segunda, para poder elegirlas por nombre.
QList<TokenVoz> Ordena(QList<TokenVoz> voces);

// La voz con la que arranca el motor: la primera española, o la primera de todas.
TokenVoz PorOmision(const ListaVoces& voces);

} // namespace NombresVoces
