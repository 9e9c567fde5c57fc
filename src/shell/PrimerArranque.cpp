/*
 * Offers to import the installed Bible modules: it lists each module's description in a yes/no
 * question and, on Yes, passes the whole list to ImportaConAvance and returns its result. A
 * database error or an empty list returns false without asking.
 */
#include "PrimerArranque.h"

#include "Dialogos.h"
#include "ImportaConAvance.h"
#include "ImportaModulos.h"

bool OfreceImportarBiblias(const QString &dirTextos, QWidget *padre)
{
    QList<ModuloInstalado> modulos;
    try {
        modulos = ModulosInstalados();
    } catch (const ErrorBaseDatos &) {
        return false;
    }
    if (modulos.isEmpty())
        return false;
    QStringList lista;
    for (const ModuloInstalado &m : std::as_const(modulos))
        lista << QStringLiteral("  • %1").arg(m.descripcion);
    const QString pregunta = QStringLiteral("Orvela todavía no tiene ninguna versión de la Biblia.\n"
                                            "¿Desea importar las Biblias instaladas en el sistema?\n\n%1")
                                 .arg(lista.join(u'\n'));
    // Any answer other than Yes, such as closing the box, declines the import.
    if (Dialogos::Actual().Pregunta(padre, pregunta, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;

    return ImportaConAvance(dirTextos, modulos, padre);
}
