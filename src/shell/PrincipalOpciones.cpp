// El diálogo de opciones sobre la ventana principal: lo que lee y lo que cambia al aceptarlo.
#include "AjustesOpciones.h"
#include "AjustesPrincipal.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "GuardaFormaPrincipal.h"
#include "LecturaVentana.h"
#include "MotorVoz.h"
#include "Opciones.h"
#include "Principal.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

// Fills VentanaOpciones with pointers to live objects and with callbacks, then runs the modal
// dialog through Dialogos. Each callback changes the window at once and stores its value with
// Ajustes->PonValor.
void TOrvelaForm::HerramOpcionesExecute()
{
    VentanaOpciones v;
    v.Estilos = &Lectura->Estilos;
    v.Temas = Temas;
    v.BarraHerramientas = BarraHerramientas;
    v.SpVoz = SpVoz;
    v.Voces = Voces;
    v.HerramientasDetener = Accion(QStringLiteral("HerramientasDetener"));
    v.Catalogo = m_estado.Catalogo();
    v.Clave = AjustesPrincipal::Clave;
    v.AplicaEstilos = [this] { Lectura->AplicaEstilos(); };
    // Styles are applied before Redibuja so the redrawn page already uses them.
    v.MuestraPagina = [this] {
        Lectura->AplicaEstilos();
        m_estado.Redibuja();
    };
    // The icon size is stored as the index number, e.g. "2", not as pixels;
    // AjustesOpciones::LadoIconos turns it into a size.
    v.PonIconos = [this](int indice) {
        Ajustes->PonValor(QStringLiteral("SizeIcons"), QString::number(indice));
        BarraHerramientas->setIconSize(AjustesOpciones::LadoIconos(indice));
    };
    // The voice index into Voces is stored as text, and the status bar is refreshed to show the
    // chosen voice.
    v.PonVoz = [this](int indice) {
        SpVoz->SetVoice(Voces.Item(indice));
        Ajustes->PonValor(QStringLiteral("Voz"), QString::number(indice));
        MuestraVoz();
    };
    // The scheme name goes to three places at once: TemaActual, status panel 3 and the "Tema"
    // setting.
    v.PonEsquema = [this](const QString &nombre) {
        TemaActual = nombre;
        PanelEstado[3]->setText(nombre);
        Ajustes->PonValor(QStringLiteral("Tema"), nombre);
    };
    TOpcionesForm dialogo(std::move(v), this);
    Dialogos::Actual().Ejecuta(dialogo);
}
