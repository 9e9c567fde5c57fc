/*
 * Builds the search window. It receives the search widgets as plain pointers and an EnlaceBusqueda
 * of callbacks into the main window. Through those callbacks it reads the current table, version
 * and citation, and it asks the window to save history, show or update the citation, read RTF and
 * sync the tree and explorer, so BusquedaVentana never touches the window itself.
 */
#include "BusquedaVentana.h"
#include "LectorRtf.h"
#include "Principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

// Every widget copied into `c` must already exist, because the search window keeps these pointers
// as they are when it is built.
void TOrvelaForm::CreaBusqueda()
{
    ControlesBusqueda c;
    c.BusquedaPanel = BusquedaPanel;
    c.TextoCB = TextoCB;
    c.BuscarBtn = BuscarBtn;
    c.BorrarBtn = BorrarBtn;
    c.CompletasCB = CompletasCB;
    c.CoincidirCB = CoincidirCB;
    c.TodaCB = TodaCB;
    c.ATCB = ATCB;
    c.NTCB = NTCB;
    c.ReferenciasLbl = ReferenciasLbl;
    c.ContadorLbl = ContadorLbl;
    c.VersosLB = VersosLB;
    c.VersoRE = VersoRE;
    c.ProgresoBar2 = ProgresoBar2;

    EnlaceBusqueda e;
    e.TablaActual = [this] { return TablaActual; };
    // With no Bibles loaded, the version name is an empty string, so `Biblia(BibliaActual)` is
    // never called on an empty list.
    e.NombreVersion = [this] { return NumBiblias > 0 ? Biblia(BibliaActual).Name : QString(); };
    // A pointer and not a copy, so the search window always reads the citation as it stands at the
    // time, not as it was here.
    e.CitaActual = &CitaActual;
    e.GuardaAtras = [this] { GuardaAtras(); };
    e.MuestraCita = [this] { return MuestraCita(); };
    e.ActualizaCita = [this] { ActualizaCita(); };
    e.LeeRtf = [](QByteArrayView rtf, QTextDocument *documento) { LeeRtf(rtf, documento); };
    e.SincronizaArbol = [this] { SincronizaArbol(); };
    e.SincronizaExplorador = [this] { SincronizaExplorador(); };
    Busqueda = new BusquedaVentana(c, std::move(e), this);
}
