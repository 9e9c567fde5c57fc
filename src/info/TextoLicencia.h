#pragma once

#include <QByteArray>
#include <QString>

// El texto de la licencia tal como está en la carpeta del programa.
struct TextoLicencia
{
    QString ruta; // la ruta completa que se intentó leer
    QByteArray datos; // vacío si no se pudo leer
    QString error; // vacío si se leyó; si no, el motivo en español

    // El mensaje que ve el usuario cuando falta: nombra el archivo y el motivo.
    QString Mensaje() const;
};

inline const QString NombreLicencia = QStringLiteral("Licencia.rtf");

// Lee "Licencia.rtf" de `dirPrograma`, nunca de la carpeta actual.
TextoLicencia LeeLicencia(const QString &dirPrograma);
