#pragma once

#include "ModuloSword.h"

#include <QStringList>

#include <atomic>
#include <mutex>

class Catalogo;

// Cómo va una importación que corre en otro hilo: lo lee la ventana de progreso, y la cancela.
class AvanceImportacion
{
public:
    std::atomic<bool> cancelar{false};

    int Hechos() const { return m_hechos.load(); }
    // Los nombres de las versiones que se están importando ahora.
    QStringList EnCurso() const;

    void Empieza(const QString &nombre);
    void Termina(const QString &nombre);

private:
    std::atomic<int> m_hechos{0};
    mutable std::mutex m_cerrojo;
    QStringList m_enCurso;
};

// Los módulos bíblicos instalados, los de `idiomaPrimero` delante (los demás en su orden).
QList<ModuloInstalado> ModulosInstalados(const QString &idiomaPrimero = QStringLiteral("es"));

// Los `modulos` cuya versión no está todavía en el catálogo: el archivo de cada uno no es el de ninguna fila
// (sin distinguir mayúsculas ni los blancos de los extremos, como los compara el importador).
QList<ModuloInstalado> ModulosSinImportar(const QList<ModuloInstalado> &modulos, const Catalogo &catalogo);

// Importa los `modulos` en `dirTextos` (que se crea si falta), dos a la vez, y los da de alta en el catálogo
// en ese orden. Todo o nada: si uno falla o se cancela, el catálogo y las versiones que había quedan como
// estaban. Lanza ErrorImportacion.
void ImportaModulos(const QString &dirTextos, const QList<ModuloInstalado> &modulos, AvanceImportacion &avance);
