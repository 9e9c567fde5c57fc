#pragma once

#include "ModuloSword.h"

#include <QStringList>

#include <atomic>
#include <mutex>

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

// Importa los `modulos` en `dirTextos` (que se crea si falta), dos a la vez, y los da de alta en el catálogo
// en ese orden. Todo o nada: si uno falla o se cancela, el catálogo y las versiones que había quedan como
// estaban. Lanza ErrorImportacion.
void ImportaModulos(const QString &dirTextos, const QList<ModuloInstalado> &modulos, AvanceImportacion &avance);
