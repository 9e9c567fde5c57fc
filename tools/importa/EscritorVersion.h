#pragma once

#include "BaseDatos.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class QTemporaryFile;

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

inline const QString ImportacionCancelada = QStringLiteral("Importación cancelada");

// Escribe la base de la versión y da de alta (o actualiza) su fila en el catálogo de `dirTextos`,
// que se crea si falta. Todo se escribe aparte y se renombra al final: si algo falla, el catálogo
// y las bases que había quedan como estaban. Los versículos deben venir en el orden del canon.
// Lanza ErrorImportacion.
void EscribeVersion(const QString &dirTextos, const DatosVersion &datos, const std::vector<VersoImportado> &versos);

// Varias versiones de una vez: cada base se escribe aparte (desde varios hilos a la vez, si se quiere) y el
// catálogo se toca una sola vez, al confirmar. Lo que no se confirma se borra al destruirse: un fallo o una
// cancelación dejan el catálogo y las bases que había como estaban. Lanza ErrorImportacion.
class AltaVersiones
{
public:
    explicit AltaVersiones(const QString &dirTextos);
    ~AltaVersiones();
    AltaVersiones(const AltaVersiones &) = delete;
    AltaVersiones &operator=(const AltaVersiones &) = delete;

    // `orden`: el lugar de la versión en el catálogo entre las de esta alta (las escrituras en hilos terminan en
    // cualquier orden).
    void Escribe(const DatosVersion &datos, const std::vector<VersoImportado> &versos, int orden = 0);
    // Da de alta todas las versiones escritas, por su orden.
    void Confirma();

private:
    struct Escrita
    {
        DatosVersion datos;
        std::unique_ptr<QTemporaryFile> temporal;
        int orden;
    };

    QString m_dirTextos;
    std::mutex m_cerrojo;
    std::vector<Escrita> m_escritas;
};
