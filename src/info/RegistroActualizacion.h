#pragma once

#include <QDateTime>
#include <QString>

// El registro de las búsquedas de actualización, "capactualiza.log", en la carpeta de datos del usuario: una
// línea por paso, con fecha y hora. Solo guarda lo último, para que no crezca sin fin.
class RegistroActualizacion
{
public:
    static inline const QString NombreArchivo = QStringLiteral("capactualiza.log");
    static constexpr qint64 TamanoMaximo = 64 * 1024;

    explicit RegistroActualizacion(QString ruta = RutaPorOmision());

    // <datos del usuario>/Brovan/Orvela/capactualiza.log
    static QString RutaPorOmision();

    // Agrega la línea; false si no se pudo escribir (el archivo anterior queda como estaba).
    bool Anota(const QString &texto, const QDateTime &cuando = QDateTime::currentDateTime());

    const QString &Ruta() const { return m_ruta; }

private:
    QString m_ruta;
};
