/*
 * Tracks and runs the import of installed Bible modules. AvanceImportacion holds an atomic count
 * of finished modules and, under a mutex, the names being imported now, so another thread can poll
 * both while workers update them. ModulosInstalados lists the Bible modules with one language
 * moved to the front, and ModulosSinImportar drops those whose file name already appears in the
 * catalogue. ImportaModulos creates the target folder and builds one FuenteSword per worker, at
 * most two. It warms shared SWORD data on the calling thread, then lets the workers take modules
 * largest first from a shared atomic counter and hand their verses to one AltaVersiones, calling
 * Confirma only if no worker failed and nothing was cancelled.
 */
#include "ImportaModulos.h"

#include "Catalogo.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <exception>
#include <numeric>
#include <thread>
#include <vector>

// Returns a copy taken under the lock, so the caller can keep reading it while workers append and
// remove names.
QStringList AvanceImportacion::EnCurso() const
{
    const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
    return m_enCurso;
}

void AvanceImportacion::Empieza(const QString &nombre)
{
    const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
    m_enCurso.append(nombre);
}

// removeOne drops only the first matching name, so two modules with the same version name each
// keep an entry until each finishes; the counter is atomic and needs no lock.
void AvanceImportacion::Termina(const QString &nombre)
{
    {
        const std::lock_guard<std::mutex> cerrojo(m_cerrojo);
        m_enCurso.removeOne(nombre);
    }
    ++m_hechos;
}

QList<ModuloInstalado> ModulosInstalados(const QString &idiomaPrimero)
{
    QList<ModuloInstalado> modulos = FuenteSword().ModulosBiblicos();
    // stable_partition keeps the relative order inside both groups: with idiomaPrimero "es", [en
    // A, es B, en C, es D] becomes [es B, es D, en A, en C].
    std::stable_partition(modulos.begin(), modulos.end(), [&idiomaPrimero](const ModuloInstalado &m) {
        return m.idioma.compare(idiomaPrimero, Qt::CaseInsensitive) == 0;
    });
    return modulos;
}

QList<ModuloInstalado> ModulosSinImportar(const QList<ModuloInstalado> &modulos, const Catalogo &catalogo)
{
    QSet<QString> importados;
    // Both sides are trimmed and case-folded, so a row with " RV1909.BBL" matches a module whose
    // file is "rv1909.bbl".
    for (int fila = 0; fila < catalogo.RecordCount(); ++fila)
        importados.insert(catalogo.Texto(fila, u"FileName").trimmed().toCaseFolded());
    QList<ModuloInstalado> faltan;
    for (const ModuloInstalado &m : modulos) {
        if (!importados.contains(m.archivo.trimmed().toCaseFolded()))
            faltan.append(m);
    }
    return faltan;
}

void ImportaModulos(const QString &dirTextos, const QList<ModuloInstalado> &modulos, AvanceImportacion &avance)
{
    if (!QDir().mkpath(dirTextos))
        throw ErrorImportacion(
            QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(dirTextos)));
    AltaVersiones alta(dirTextos);
    // Cada hilo con su propio gestor de SWORD; se crean aquí, de a uno, porque al nacer tocan estado global.
    const int hilos = std::max(1, std::min<int>(int(modulos.size()), 2));
    std::vector<std::unique_ptr<FuenteSword>> fuentes;
    for (int i = 0; i < hilos; ++i)
        fuentes.push_back(std::make_unique<FuenteSword>());
    // Warming runs on fuentes[0], in this thread, before any second thread exists.
    if (hilos > 1) {
        for (const ModuloInstalado &m : modulos) {
            try {
                fuentes[0]->PreparaHilos(m.nombre);
            } catch (const ErrorBaseDatos &) {
                // El hilo que lo importe dará el error con su versión.
            }
        }
    }

    // Los más grandes primero: con dos hilos, el último en empezar es corto y ninguno espera solo al final.
    std::vector<int> orden(size_t(modulos.size()));
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return modulos[a].tamano > modulos[b].tamano; });
    // Each siguiente++ hands out a distinct turn, so both threads walk the same order without
    // importing a module twice.
    std::atomic<int> siguiente{0};
    std::mutex cerrojoError;
    QString error;
    const auto trabaja = [&](FuenteSword &fuente) {
        for (int turno = siguiente++; turno < modulos.size(); turno = siguiente++) {
            const int i = orden[size_t(turno)];
            const ModuloInstalado &m = modulos[i];
            if (avance.cancelar.load())
                return;
            try {
                const DatosVersion datos = fuente.Datos(m.nombre, QString());
                avance.Empieza(datos.nombre);
                // The index i in modulos, not the turn, is passed, so the registration order
                // follows the caller's list whichever thread finishes first.
                alta.Escribe(datos, fuente.Versos(m.nombre, &avance.cancelar), i);
                avance.Termina(datos.nombre);
            } catch (const ErrorBaseDatos &e) {
                // Only the first error message is kept; setting cancelar also stops the other
                // worker at its next module or inside Versos.
                const std::lock_guard<std::mutex> c(cerrojoError);
                if (error.isEmpty())
                    error = e.Mensaje();
                avance.cancelar = true;
                return;
            }
        }
    };
    std::vector<std::thread> trabajadores;
    for (int i = 1; i < hilos; ++i)
        trabajadores.emplace_back(trabaja, std::ref(*fuentes[size_t(i)]));
    // The calling thread works too, with fuentes[0], and then waits for the extra thread.
    trabaja(*fuentes[0]);
    for (std::thread &t : trabajadores)
        t.join();
    // A real error is reported before the cancel it triggered, so the message is the failure and
    // not ImportacionCancelada.
    if (!error.isEmpty())
        throw ErrorImportacion(error);
    if (avance.cancelar.load())
        throw ErrorImportacion(ImportacionCancelada);
    alta.Confirma();
}
