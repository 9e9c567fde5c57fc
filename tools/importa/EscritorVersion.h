#pragma once

#include "BaseDatos.h"

#include <QString>

#include <vector>

// Un versículo listo para escribir; un texto vacío marca un versículo omitido.
struct VersoImportado
{
    qint32 libro = 0;
    qint32 capitulo = 0;
    qint32 versiculo = 0;
    QString texto;
};

// La fila de la versión en "Textos.stb".
struct DatosVersion
{
    QString archivo;
    QString abreviatura;
    QString nombre;
    QString descripcion;
    QString copyright;
    QString informacion;
};

class ErrorImportacion : public ErrorBaseDatos
{
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

// Escribe la base de la versión y da de alta (o actualiza) su fila en el catálogo de `dirTextos`,
// que se crea si falta. Todo se escribe aparte y se renombra al final: si algo falla, el catálogo
// y las bases que había quedan como estaban. Los versículos deben venir en el orden del canon.
// Lanza ErrorImportacion.
void EscribeVersion(const QString &dirTextos, const DatosVersion &datos, const std::vector<VersoImportado> &versos);
