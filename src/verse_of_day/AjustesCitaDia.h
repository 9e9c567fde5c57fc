#pragma once

#include <QString>

// Lo que guarda el diálogo de la cita del día en su propia clave, sin el número de versión de la principal.
namespace AjustesCitaDia {

inline const QString Clave = QStringLiteral("Software\\Brovan\\Orvela");
inline const QString Seccion = QStringLiteral("CitaDia");
inline const QString MostrarCBChecked = QStringLiteral("MostrarCB.Checked");
constexpr bool MostrarPorDefecto = true;

} // namespace AjustesCitaDia
