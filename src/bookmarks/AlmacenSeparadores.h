#pragma once

#include "Separadores.h"

#include <QObject>
#include <QString>

// La tabla de separadores que el programa guarda por su cuenta, en el formato de los archivos ".dat": se lee al
// arrancar y se escribe entera, de una vez, tras cada cambio. Si la escritura falla (disco lleno, carpeta sin
// permiso) el archivo anterior queda como estaba, y se dice.
class AlmacenSeparadores : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlmacenSeparadores)

public:
    static inline const QString NombreArchivo = QStringLiteral("Separadores.dat");
    // Donde queda, al lado, un archivo guardado que no se pudo leer.
    static inline const QString SufijoDanado = QStringLiteral(".dañado");

    // `ruta` vacía: "Separadores.dat" en la carpeta de datos del usuario.
    explicit AlmacenSeparadores(Separadores &tabla, const QString &ruta = {}, QObject *parent = nullptr);

    const QString &Ruta() const { return m_ruta; }

    // Pone en la tabla lo guardado. Sin archivo, nada y sin mensaje. Uno que no se puede leer deja la tabla vacía,
    // con el mensaje de abrir un archivo roto, y se aparta (con `SufijoDanado`) para que el siguiente cambio no lo
    // borre.
    Separadores::Resultado Carga();

Q_SIGNALS:
    // Un cambio que no llegó al disco; el mensaje es para el usuario.
    void NoGuardado(const QString &mensaje);

private:
    void Guarda();

    Separadores &m_tabla;
    QString m_ruta;
    bool m_cargando = false;
};
