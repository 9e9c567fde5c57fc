#pragma once

#include <QString>

// Lo que viene de archivos (nombres y descripciones de las versiones, de las voces, de los archivos) se muestra tal
// cual. Una indicación de Qt toma por HTML lo que lo parezca y cargaría el archivo de un "<img src=...>": esta la
// da ya como HTML que dice el texto literal.
QString IndicacionLlana(const QString &texto);
