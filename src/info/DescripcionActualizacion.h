#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// La descripción de una actualización publicada: un texto UTF-8 pequeño de líneas "clave=valor".
//   firma=<palabra que debe coincidir con la del programa>
//   version=3.4.0.0
//   pagina=https://... (donde el usuario la descarga por su cuenta)
//   notas=<una línea de "Lo nuevo">   (puede repetirse)
// Las líneas vacías y las que empiezan con "#" no cuentan; una clave desconocida se pasa por alto.
struct DescripcionActualizacion
{
    QList<int> version; // siempre cuatro números
    QUrl pagina;
    QStringList notas;
};

// El resultado de leerla: la descripción o el motivo por el que no sirve.
struct LecturaDescripcion
{
    std::optional<DescripcionActualizacion> descripcion;
    QString error;
};

// Más que esto ya no es una descripción.
constexpr qint64 TamanoMaximoDescripcion = 16 * 1024;

// De uno a cuatro números separados por puntos (los que faltan, cero), cada uno de 0 a 65535.
std::optional<QList<int>> LeeVersion(QStringView texto);
QString TextoVersion(const QList<int> &version);

// Solo direcciones HTTPS con nombre de servidor.
bool EsDireccionSegura(const QUrl &direccion);

LecturaDescripcion LeeDescripcion(QByteArrayView datos, const QString &firma);
