/*
 * Connects the two menu actions to handlers that build an info dialog on the stack over
 * `m_ventana`. Each handler hands it to `Dialogos::Actual().Ejecuta`, and the dialog is destroyed
 * when the handler returns. The update handler also picks the description fetcher.
 */
#include "OrdenesInformacion.h"

#include "Acerca.h"
#include "AsistenteActualizacion.h"
#include "Dialogos.h"
#include "ObtenedorHttps.h"

#include <QAction>

OrdenesInformacion::OrdenesInformacion(QAction *acerca, QAction *actualiza, QString dirPrograma, QWidget *ventana)
    : QObject(ventana)
    , m_dirPrograma(std::move(dirPrograma))
    , m_ventana(ventana)
{
    setObjectName(QStringLiteral("OrdenesInformacion"));
    connect(acerca, &QAction::triggered, this, &OrdenesInformacion::AyudaAcercaExecute);
    connect(actualiza, &QAction::triggered, this, &OrdenesInformacion::AyudaActualizaExecute);
}

void OrdenesInformacion::AyudaAcercaExecute()
{
    TAcercaForm acerca(m_dirPrograma, m_ventana);
    Dialogos::Actual().Ejecuta(acerca);
}

void OrdenesInformacion::AyudaActualizaExecute()
{
    // If `Nuevo` returns no fetcher, an `ObtenedorHttps` is used. The dialog therefore always has
    // one.
    std::unique_ptr<ObtenedorDescripcion> obtenedor = ObtenedorDescripcion::Nuevo();
    if (!obtenedor)
        obtenedor = std::make_unique<ObtenedorHttps>();
    AsistenteActualizacion asistente(AjustesActualizacion::Guardados(), std::move(obtenedor), m_ventana);
    Dialogos::Actual().Ejecuta(asistente);
}
