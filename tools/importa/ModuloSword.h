#pragma once

#include "EscritorVersion.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>

namespace sword {
class SWMgr;
class SWModule;
} // namespace sword

struct ModuloInstalado
{
    QString nombre;
    QString descripcion;
    QString idioma; // el código del módulo: "es", "en"…
    QString archivo; // el de su versión importada sin abreviatura propia: "RV1909.bbl"
    qint64 tamano = 0; // lo que ocupa instalado, según su configuración; 0 si no lo dice
};

// Los módulos bíblicos instalados de SWORD, leídos en texto llano.
class FuenteSword
{
public:
    FuenteSword();
    ~FuenteSword();
    FuenteSword(const FuenteSword &) = delete;
    FuenteSword &operator=(const FuenteSword &) = delete;

    QList<ModuloInstalado> ModulosBiblicos() const;

    // La fila del catálogo según la configuración del módulo. Lanza ErrorImportacion.
    DatosVersion Datos(const QString &modulo, const QString &abreviatura) const;
    // Un versículo por cada uno de los 66 libros del canon, en su orden; los demás libros se saltan. Si
    // `cancelar` se pone a true, lanza ErrorImportacion cuanto antes.
    std::vector<VersoImportado> Versos(const QString &modulo, const std::atomic<bool> *cancelar = nullptr) const;
    // SWORD guarda en memoria común, sin cerrojo, los nombres traducidos de los libros y las versificaciones, y
    // los llena la primera vez que se piden: si dos hilos los llenan a la vez, se rompen. Esto los pide todos para
    // `modulo` en el hilo que llama, así luego los hilos de `Versos` solo los leen. Lanza ErrorImportacion.
    void PreparaHilos(const QString &modulo) const;

private:
    sword::SWModule &Modulo(const QString &nombre) const;

    std::unique_ptr<sword::SWMgr> m_mgr;
};
