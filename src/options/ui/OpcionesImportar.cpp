// "Importar versiones..." de la página "Varios": solo se compila con el importador.
#include "Catalogo.h"
#include "Dialogos.h"
#include "ImportaConAvance.h"
#include "ImportaModulos.h"
#include "ImportarVersiones.h"
#include "Opciones.h"

#include <QListWidget>
#include <QPushButton>

void TOpcionesForm::ImportarBtnClick()
{
    Catalogo *catalogo = m_v.Catalogo;
    if (!catalogo)
        return;
    QList<ModuloInstalado> instalados;
    QList<ModuloInstalado> sinImportar;
    try {
        instalados = ModulosInstalados();
        sinImportar = ModulosSinImportar(instalados, *catalogo);
    } catch (const ErrorBaseDatos &e) {
        Dialogos::Actual().Error(this, e.Mensaje());
        return;
    }
    if (sinImportar.isEmpty()) {
        const QString motivo = instalados.isEmpty()
            ? QStringLiteral("No hay ninguna Biblia instalada en el sistema.")
            : QStringLiteral("Todas las Biblias instaladas en el sistema ya están en la lista.");
        Dialogos::Actual().Informacion(
            this,
            motivo +
                QStringLiteral("\nPara agregar otra, instale su módulo (por ejemplo: apt install sword-text-sparv)."));
        return;
    }
    TImportarVersionesForm eleccion(sinImportar, this);
    if (Dialogos::Actual().Ejecuta(eleccion) != QDialog::Accepted)
        return;
    const QList<ModuloInstalado> elegidos = eleccion.Elegidos();
    if (elegidos.isEmpty())
        return;

    const int antes = BibliasCLB->count();
    try {
        // El importador pone otro catálogo en lugar del que tiene abierta la transacción de este diálogo.
        Versiones::ReemplazaConMarcas(*catalogo, [&] { ImportaConAvance(catalogo->Carpeta(), elegidos, this); });
    } catch (const ErrorBaseDatos &e) {
        // Sin transacción, un cambio de la lista quedaría escrito aunque se cancele: la lista no se toca.
        m_cambios.setFlag(caBiblias, false);
        BibliasCLB->setEnabled(false);
        ImportarBtn->setEnabled(false);
        Dialogos::Actual().Error(this, e.Mensaje());
    }
    LlenaBiblias();
    if (BibliasCLB->count() > antes)
        BibliasCLB->setCurrentRow(antes);
}
