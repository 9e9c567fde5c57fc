/*
 * Builds the view modes first and then the saved-settings helper, which takes both the window and
 * those view modes; saved settings can then open the daily quote.
 */
#include "GuardaFormaPrincipal.h"
#include "Principal.h"
#include "VistaPrincipal.h"

void TOrvelaForm::CreaAjustes()
{
    Vista = std::make_unique<VistaPrincipal>(*this);
    Ajustes = std::make_unique<GuardaFormaPrincipal>(*this, *Vista);
    Ajustes->MuestraCitaDia = [this] { AyudaCitaExecute(); };
}
