// Las páginas y la navegación por pasajes de la ventana principal: solo se delega en `LecturaVentana`.
#include "Principal.h"

#include "Dialogos.h"
#include "LecturaVentana.h"
#include "NavegacionVentana.h"
#include "VisorHtml.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

void TOrvelaForm::CreaLectura()
{
    ControlesLectura c;
    c.Visor = Visor;
    c.Visor2 = Visor2;
    c.Fondo = Fondo;
    c.LibroFondo = LibroFondo;
    c.LibroLbl = LibroLbl;
    c.BibliaPanel = BibliaPanel;
    c.Estado0 = PanelEstado[0];
    c.Estado1 = PanelEstado[1];
    c.TextosTC = TextosTC;
    c.LibroCB = LibroCB;
    c.CapituloEdit = CapituloEdit;
    c.VersoEdit = VersoEdit;
    c.IrHacia = IrHacia;
    c.VerLibAnt = Accion(QStringLiteral("VerLibAnt"));
    c.VerCapAnt = Accion(QStringLiteral("VerCapAnt"));
    c.VerVerAnt = Accion(QStringLiteral("VerVerAnt"));
    c.VerVerSig = Accion(QStringLiteral("VerVerSig"));
    c.VerCapSig = Accion(QStringLiteral("VerCapSig"));
    c.VerLibSig = Accion(QStringLiteral("VerLibSig"));
    c.VerTextoDoble = Accion(QStringLiteral("VerTextoDoble"));
    c.CamposFondo = {ApuntesRE, LibroCB,  CapituloEdit, VersoEdit, TextoCB,    VersosLB,
                     VersoRE,   ArbolTV,  CitaEdit,     LibrosLB,  CapitulosLB};

    EnlaceLectura e;
    e.CitaActual = &CitaActual;
    e.Restaurando = &Restaurando;
    e.CursorListo = &CursorListo;
    e.Cargando = &Cargando;
    e.TablaActual = &TablaActual;
    e.BibliaActual = &BibliaActual;
    e.Biblias = &Biblias;
    e.GuardaAtras = [this] { GuardaAtras(); };
    e.SincronizaArbol = [this] { SincronizaArbol(); };
    e.SincronizaExplorador = [this] { SincronizaExplorador(); };
    e.GuardaTabIndex = [this](int indice) { TabIndex = indice; };
    e.Mensaje = [this](const QString &texto) { Dialogos::Actual().Informacion(this, texto); };
    e.Error = [this](const QString &texto) { Dialogos::Actual().Error(this, texto); };
    Lectura = new LecturaVentana(c, std::move(e), this);
    Navegacion->PonPaginas([this] { return MuestraCita(); }, [this] { ActualizaCita(); });
}

bool TOrvelaForm::MuestraCapitulo() { return Lectura->MuestraCapitulo(); }
bool TOrvelaForm::MuestraCompara() { return Lectura->MuestraCompara(); }
bool TOrvelaForm::MuestraCita() { return Lectura->MuestraCita(); }
void TOrvelaForm::ActualizaCita() { Lectura->ActualizaCita(); }
void TOrvelaForm::AplicaEstilos() { Lectura->AplicaEstilos(); }
void TOrvelaForm::IrHaciaBtnClick() { Lectura->IrHaciaBtnClick(); }
void TOrvelaForm::VerLibAntExecute() { Lectura->VerLibAntExecute(); }
void TOrvelaForm::VerCapAntExecute() { Lectura->VerCapAntExecute(); }
void TOrvelaForm::VerVerAntExecute() { Lectura->VerVerAntExecute(); }
void TOrvelaForm::VerVerSigExecute() { Lectura->VerVerSigExecute(); }
void TOrvelaForm::VerCapSigExecute() { Lectura->VerCapSigExecute(); }
void TOrvelaForm::VerLibSigExecute() { Lectura->VerLibSigExecute(); }
void TOrvelaForm::TextosTCChange(int indice) { Lectura->TextosTCChange(indice); }
void TOrvelaForm::VerTextoDobleExecute() { Lectura->VerTextoDobleExecute(); }

