// Las páginas y los campos de la cita de la ventana principal: se arman sobre el estado de lectura.
#include "AjustesPrincipal.h"
#include "EstadoLectura.h"
#include "ImpresionVentana.h"
#include "PaginasImpresion.h"
#include "PanelApuntes.h"
#include "PanelUtilidades.h"
#include "Principal.h"

#include "CopiaTexto.h"
#include "LecturaVentana.h"
#include "PanelArbol.h"
#include "PanelBusqueda.h"
#include "PanelCita.h"
#include "PanelExplorador.h"
#include "ResaltadoPagina.h"
#include "VisorHtml.h"
#include "VistaPrevia.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTreeWidget>

// Gathers widgets and navigation actions from the centre, the status bar and the panels into
// ControlesLectura, then builds LecturaVentana on the shared reading state. It dereferences
// BusquedaPanel, BibliaPanel, ExploradorPanel, ApuntesDP and ArbolPanel, so those panels and
// Visor, Visor2 and the status labels must exist before it runs. Each Accion name here must appear
// in the actions table.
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
    c.VerLibAnt = Accion(QStringLiteral("VerLibAnt"));
    c.VerCapAnt = Accion(QStringLiteral("VerCapAnt"));
    c.VerVerAnt = Accion(QStringLiteral("VerVerAnt"));
    c.VerVerSig = Accion(QStringLiteral("VerVerSig"));
    c.VerCapSig = Accion(QStringLiteral("VerCapSig"));
    c.VerLibSig = Accion(QStringLiteral("VerLibSig"));
    c.VerTextoDoble = Accion(QStringLiteral("VerTextoDoble"));
    const ControlesBusqueda &b = BusquedaPanel->Controles();
    const ControlesCita &cita = BibliaPanel->Controles();
    const ControlesExplorador &explorador = ExploradorPanel->Controles();
    // Eleven input widgets from the notes, citation, search, tree and explorer panels, handed over
    // as one list.
    c.CamposFondo = {ApuntesDP->Controles().ApuntesRE,
                     cita.LibroCB,
                     cita.CapituloEdit,
                     cita.VersoEdit,
                     b.TextoCB,
                     b.VersosLB,
                     b.VersoRE,
                     ArbolPanel->ArbolTV(),
                     cita.CitaEdit,
                     explorador.LibrosLB,
                     explorador.CapitulosLB};
    c.Ventana = this;
    // Must come before the highlighter and the copier, which both take `*Lectura`.
    Lectura = new LecturaVentana(c, m_estado, this);

    // Lo que se marca en la página (las palabras de un hallazgo abierto, el rango de una cita) y la copia con su cita.
    m_resaltado = new ResaltadoPagina(*Lectura, Visor, m_estado, this);
    m_copia = new CopiaTexto(*Lectura, Visor, m_estado, this);
    // On each opened search hit, a new highlight rule replaces the page's marks.
    connect(BusquedaPanel, &PanelBusqueda::HallazgoAbierto, this,
            [this](const Palabras &palabras, bool sinAcentos, const QList<VerseRef> &hallazgos) {
                // The hit list becomes a set so each verse is checked in constant time while the
                // page is painted. The lambda captures copies because it outlives the signal's
                // arguments.
                const QSet<VerseRef> hallados(hallazgos.cbegin(), hallazgos.cend());
                m_resaltado->Pon([palabras, sinAcentos, hallados](const VerseRef &verso, QStringView texto) {
                    // Only verses among the hits get ranges. For example, with hits {Jn 3:16, Jn
                    // 3:17}, verse Jn 3:18 returns an empty list and stays unmarked.
                    return hallados.contains(verso) ? TramosResaltados(texto, palabras, sinAcentos)
                                                    : QList<std::pair<qsizetype, qsizetype>>();
                });
            });
    // Copying a verse and stepping through hits are plain action-to-slot links with no logic in
    // the window.
    connect(Accion(QStringLiteral("CopiarVersiculo")), &QAction::triggered, m_copia, &CopiaTexto::CopiaVersiculo);
    connect(Accion(QStringLiteral("BuscarSiguiente")), &QAction::triggered, BusquedaPanel,
            &PanelBusqueda::HallazgoSiguiente);
    connect(Accion(QStringLiteral("BuscarAnterior")), &QAction::triggered, BusquedaPanel,
            &PanelBusqueda::HallazgoAnterior);

    // Se imprime la página que se ve: su cabecera lleva la versión que se lee ("Todas" al comparar), como el título
    // del panel de la cita.
    const auto accion = [this](const char *nombre) { return Accion(QString::fromLatin1(nombre)); };
    // Takes the six print actions in a fixed order, a callback, the notes editor and the settings
    // key. The callback builds the header and RTF each time it is called, so a print shows the
    // citation and version current at that moment, not those at creation.
    m_impresion = new ImpresionVentana(
        {accion("ArchivoVistaPreliminar"), accion("ArchivoBiblia"), accion("ArchivoApunte"), accion("ArchivoImprimir"),
         accion("ArchivoPagina"), accion("ArchivoConfigurar")},
        [this] {
            const VerseRef &cita = m_estado.CitaActual();
            // When comparing, every version is on the page, so the header says
            // LecturaVentana::Todas instead of one name.
            const QString version = Lectura->EsPestanaCompara() ? LecturaVentana::Todas
                                                                : m_estado.Biblia(m_estado.BibliaActual()).Name;
            return TextoImpresion{CabeceraImpresion(Lectura->Estilos, cita.book, cita.chapter, version),
                                  Lectura->Rich.Rtf()};
        },
        ApuntesDP->Controles().ApuntesRE, AjustesPrincipal::Clave, this);
}

// Thin forward, so options and actions can reach the page styles without knowing LecturaVentana.
void TOrvelaForm::AplicaEstilos()
{
    Lectura->AplicaEstilos();
}
// Forward to the citation panel, which reads its own fields to jump.
void TOrvelaForm::IrHaciaBtnClick()
{
    BibliaPanel->IrHaciaBtnClick();
}
