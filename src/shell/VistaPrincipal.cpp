/*
 * Carries out the main window's view-only commands. It wires each view, focus, zoom, full-screen
 * and whole-window action to a handler, keeps each dock panel's shown state in step with its
 * checkable action, and adapts the form to the full-screen helper through the VentanaPantalla
 * overrides. Panel visibility goes through m_paneles, whose callback shows or hides the dock. One
 * event filter, installed on every panel and on the whole application, turns panel close events
 * into unchecked actions and routes each key press in the window to FormKeyDown once. The
 * constructor looks up the form's actions, panels and toolbar and dereferences them, so they must
 * already exist.
 */
#include "VistaPrincipal.h"

#include "Dialogos.h"
#include "EstadoLectura.h"
#include "LecturaVentana.h"
#include "PanelArbol.h"
#include "PanelBusqueda.h"
#include "PanelCita.h"
#include "PanelExplorador.h"
#include "PanelApuntes.h"
#include "PanelUtilidades.h"
#include "Principal.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Pairs each panel mark with the name of the checkable view action that shows it. AccionVer,
// AlineaMarcas and the close handling in eventFilter all walk this table, so a panel left out of
// it is not found by any of them.
struct FilaPanel
{
    MarcaPanel marca;
    const char *accion;
};
constexpr FilaPanel Filas[] = {
    {MarcaExplorador, "VerExplorador"}, {MarcaArbol, "VerArbol"},     {MarcaBiblia, "VerCitaPanel"},
    {MarcaUtilidades, "VerUtilidadPanel"}, {MarcaBusqueda, "VerBusqueda"}, {MarcaApuntes, "VerApuntes"},
};

} // namespace

VistaPrincipal::VistaPrincipal(TOrvelaForm &ventana)
    : f(ventana)
    , m_paneles(ventana.PanelesVisibles, [this](MarcaPanel marca, bool visible) {
        // This callback is where m_paneles actually shows or hides a dock.
        Panel(marca)->setVisible(visible);
        // The save actions depend on whether the notes panel is shown, so a change to that panel
        // refreshes them.
        if (marca == MarcaApuntes)
            ApuntesDPVisibleChanged();
    })
    , m_pantalla(*this)
{
    setObjectName(QStringLiteral("VistaPrincipal"));
    // Las acciones de ver actúan al elegirlas (triggered): restaurar su marca no debe mover paneles.
    connect(Accion("VerExplorador"), &QAction::triggered, this, &VistaPrincipal::VerExploradorExecute);
    connect(Accion("VerArbol"), &QAction::triggered, this, &VistaPrincipal::VerArbolExecute);
    connect(Accion("VerCitaPanel"), &QAction::triggered, this, &VistaPrincipal::VerCitaPanelExecute);
    connect(Accion("VerUtilidadPanel"), &QAction::triggered, this, &VistaPrincipal::VerUtilidadPanelExecute);
    connect(Accion("VerBusqueda"), &QAction::triggered, this, &VistaPrincipal::VerBusquedaExecute);
    connect(Accion("VerApuntes"), &QAction::triggered, this, &VistaPrincipal::VerApuntesExecute);
    connect(Accion("VerBarra"), &QAction::triggered, this, &VistaPrincipal::VerBarraExecute);
    connect(Accion("HerramientasVentana"), &QAction::triggered, this, &VistaPrincipal::HerramientasVentanaExecute);
    connect(Accion("HerramientasFullScreen"), &QAction::triggered, this,
            &VistaPrincipal::HerramientasFullScreenExecute);
    connect(Accion("HerramientasZoomMas"), &QAction::triggered, this, &VistaPrincipal::HerramientasZoomMasExecute);
    connect(Accion("HerramientasZoomMenos"), &QAction::triggered, this,
            &VistaPrincipal::HerramientasZoomMenosExecute);
    // Each "Ir" action moves keyboard focus to one control of a panel. If that control is null,
    // hidden or disabled, Enfoca shows an error instead.
    connect(Accion("IrBuscar"), &QAction::triggered, this, [this] { Enfoca(f.BusquedaPanel->Controles().TextoCB); });
    connect(Accion("IrTexto"), &QAction::triggered, this, [this] { Enfoca(f.Visor); });
    connect(Accion("IrCitaCorta"), &QAction::triggered, this,
            [this] { Enfoca(f.BibliaPanel->Controles().CitaEdit); });
    connect(Accion("IrCita"), &QAction::triggered, this, [this] { Enfoca(f.BibliaPanel->Controles().LibroCB); });
    connect(Accion("IrExplorador"), &QAction::triggered, this,
            [this] { Enfoca(f.ExploradorPanel->Controles().LibrosLB); });
    connect(Accion("IrListadoCitas"), &QAction::triggered, this,
            [this] { Enfoca(f.UtilidadesPanel->Controles().SeparadoresLB); });

    // El botón de cerrar de cada panel es su cierre (close); ocultarlo desde el código no lo es.
    for (const FilaPanel &fila : Filas)
        Panel(fila.marca)->installEventFilter(this);

    // La barra de herramientas no trae botón de cerrar: se le da uno, al final.
    auto *espacio = new QWidget(f.BarraHerramientas);
    // The expanding spacer pushes the close button that follows it to the far end of the toolbar.
    espacio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    f.BarraHerramientas->addWidget(espacio)->setObjectName(QStringLiteral("BarraHerramientasEspacio"));
    m_cerrarBarra = new QToolButton(f.BarraHerramientas);
    m_cerrarBarra->setObjectName(QStringLiteral("BarraHerramientasCerrar"));
    m_cerrarBarra->setAutoRaise(true);
    m_cerrarBarra->setIcon(f.style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_cerrarBarra->setToolTip(QStringLiteral("Cerrar"));
    m_cerrarBarra->setAccessibleName(QStringLiteral("Cerrar la barra de herramientas"));
    f.BarraHerramientas->addWidget(m_cerrarBarra)->setObjectName(QStringLiteral("BarraHerramientasCerrar"));
    connect(m_cerrarBarra, &QToolButton::clicked, this, &VistaPrincipal::BarraHerramientasClose);

    // La ventana ve cada tecla antes que el control con el foco.
    qApp->installEventFilter(this);
    // Run once here so the save actions match the notes panel's starting state before any show or
    // hide event reaches the filter.
    ApuntesDPVisibleChanged();
}

VistaPrincipal::~VistaPrincipal()
{
    // The filter sits on qApp, which outlives this object. Removing it stops the application from
    // calling a destroyed filter.
    qApp->removeEventFilter(this);
}

QAction *VistaPrincipal::Accion(const char *nombre) const
{
    // Action names in this file are Latin-1 literals, and the form looks actions up by QString.
    return f.Accion(QString::fromLatin1(nombre));
}

QDockWidget *VistaPrincipal::Panel(MarcaPanel marca) const
{
    switch (marca) {
    case MarcaExplorador: return f.ExploradorPanel;
    case MarcaArbol: return f.ArbolPanel;
    case MarcaBiblia: return f.BibliaPanel;
    case MarcaUtilidades: return f.UtilidadesPanel;
    case MarcaBusqueda: return f.BusquedaPanel;
    case MarcaApuntes: return f.ApuntesDP;
    }
    // Reached only when marca holds a value outside the six listed enumerators.
    return nullptr;
}

QAction *VistaPrincipal::AccionVer(MarcaPanel marca) const
{
    // Linear search over the table; a mark that is not in Filas gives nullptr.
    for (const FilaPanel &fila : Filas) {
        if (fila.marca == marca)
            return Accion(fila.accion);
    }
    return nullptr;
}

void VistaPrincipal::VerPanel(MarcaPanel marca)
{
    // When triggered fires, Qt has already flipped the check, so the check holds the visibility
    // the user just asked for.
    m_paneles.Ver(marca, AccionVer(marca)->isChecked());
}

void VistaPrincipal::PanelClose(MarcaPanel marca)
{
    // The dock has already hidden itself. The check is cleared first so the action matches, and
    // then m_paneles is told the user closed the panel.
    AccionVer(marca)->setChecked(false);
    m_paneles.Cerrado(marca);
}

void VistaPrincipal::VerBarraExecute()
{
    f.BarraHerramientas->setVisible(Accion("VerBarra")->isChecked());
}

void VistaPrincipal::BarraHerramientasClose()
{
    // setChecked emits toggled but not triggered, so unchecking here does not run VerBarraExecute
    // again.
    f.BarraHerramientas->hide();
    Accion("VerBarra")->setChecked(false);
}

void VistaPrincipal::ApuntesDPVisibleChanged()
{
    // isHidden reflects the panel's own flag even while the main window is not yet shown, whereas
    // isVisible would read false.
    const bool visible = !f.ApuntesDP->isHidden();
    Accion("ArchivoGuardar")->setEnabled(visible);
    Accion("ArchivoGuardarComo")->setEnabled(visible);
}

void VistaPrincipal::AlineaMarcas()
{
    // setChecked does not fire triggered, so aligning the checks moves no panel.
    for (const FilaPanel &fila : Filas)
        Accion(fila.accion)->setChecked(!Panel(fila.marca)->isHidden());
}

void VistaPrincipal::RecuerdaPaneles()
{
    // Antes de mostrarse la ventana nada es "visible": cuenta que el panel no esté oculto.
    for (MarcaPanel marca : PanelesVista::Orden)
        m_paneles.Recuerda(marca, !Panel(marca)->isHidden());
}

void VistaPrincipal::HerramientasVentanaExecute()
{
    // The checked state has already flipped when triggered fires; m_paneles turns "whole window"
    // mode on or off to match.
    m_paneles.TodaLaVentana(Accion("HerramientasVentana")->isChecked());
}

void VistaPrincipal::HerramientasFullScreenExecute()
{
    // Checked here means the user just asked to enter full screen, because triggered fires after
    // the toggle.
    if (Accion("HerramientasFullScreen")->isChecked())
        m_pantalla.EntraPantallaCompleta();
    else
        m_pantalla.SalePantallaCompleta();
}

void VistaPrincipal::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    QAction *completa = Accion("HerramientasFullScreen");
    // OrdenDeTecla picks one command from the key, the modifiers and the current full-screen
    // check. The check is set alongside each call because setChecked alone would not run
    // HerramientasFullScreenExecute.
    switch (OrdenDeTecla(tecla, modificadores, completa->isChecked())) {
    case OrdenTecla::FocoTexto: TextLabelClick(); break;
    case OrdenTecla::EntraPantallaCompleta:
        completa->setChecked(true);
        m_pantalla.EntraPantallaCompleta();
        break;
    case OrdenTecla::SalePantallaCompleta:
        completa->setChecked(false);
        m_pantalla.SalePantallaCompleta();
        break;
    case OrdenTecla::Ninguna: break;
    }
}

void VistaPrincipal::TextLabelClick()
{
    Enfoca(f.BusquedaPanel->Controles().TextoCB);
}

void VistaPrincipal::Zoom(int paso)
{
    // Sin límites: los tamaños HTML pueden salir de 1 a 7.
    EstilosTexto &e = f.Lectura->Estilos;
    // All three font sizes move together. For example, sizes 3, 3 and 2 become 4, 4 and 3 after
    // zooming in.
    e.FontText.Size += paso;
    e.FontVer.Size += paso;
    e.FontNum.Size += paso;
    // La página de la pestaña elegida (también la comparación), por el estado de lectura.
    f.Estado().Redibuja();
}

void VistaPrincipal::Enfoca(QWidget *control)
{
    // A null, invisible or disabled target shows MensajeFoco through the current dialog provider
    // and gets no focus.
    if (!control || !control->isVisible() || !control->isEnabled()) {
        Dialogos::Actual().Error(&f, MensajeFoco);
        return;
    }
    control->setFocus(Qt::ShortcutFocusReason);
    // Lo escrito queda elegido, también si el foco ya estaba ahí (tras un mensaje): lo siguiente lo reemplaza.
    QLineEdit *linea = qobject_cast<QLineEdit *>(control);
    // For a combo box the text lives in its lineEdit. A non-editable combo has none, so nothing is
    // selected.
    if (auto *caja = qobject_cast<QComboBox *>(control))
        linea = caja->lineEdit();
    if (linea)
        linea->selectAll();
}

void VistaPrincipal::AlCerrar()
{
    // Full screen is left if either the action is checked or the helper reports it active, so a
    // mismatch between the two still ends in a normal window.
    if (QAction *completa = Accion("HerramientasFullScreen"); completa->isChecked() || m_pantalla.Activa()) {
        completa->setChecked(false);
        m_pantalla.SalePantallaCompleta();
    }
    if (QAction *toda = Accion("HerramientasVentana"); toda->isChecked()) {
        toda->setChecked(false);
        m_paneles.TodaLaVentana(false);
    }
}

bool VistaPrincipal::EsDeLaVentana(QObject *objeto) const
{
    // Un panel flotante es otra ventana, pero sigue siendo de la principal; un diálogo no.
    const QWidget *ventana = static_cast<QWidget *>(objeto)->window();
    // For example, a key in a floating dock whose parent is the form counts, because that dock is
    // its window. A key in a dialog does not, because its window is the dialog.
    return ventana == &f || (qobject_cast<const QDockWidget *>(ventana) && ventana->parentWidget() == &f);
}

bool VistaPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // The filter also sits on qApp, so close events from every object arrive here. Only those from
    // the docks listed in Filas are treated as the user closing a panel.
    if (tipo == QEvent::Close) {
        for (const FilaPanel &fila : Filas) {
            if (objeto == Panel(fila.marca)) {
                PanelClose(fila.marca);
                break;
            }
        }
    } else if (objeto == f.ApuntesDP && (tipo == QEvent::ShowToParent || tipo == QEvent::HideToParent)) {
        // ShowToParent and HideToParent also fire while the main window itself is hidden, so the
        // save actions follow the panel's own flag.
        ApuntesDPVisibleChanged();
    } else if (tipo == QEvent::KeyPress && objeto->isWidgetType() && EsDeLaVentana(objeto)) {
        // La tecla pasa por aquí una vez por cada padre al propagarse: solo cuenta la del control con el foco.
        QWidget *foco = QApplication::focusWidget();
        // If no widget has focus, the key is taken only when it reaches the form itself, so it is
        // still handled once.
        if (objeto == foco || (!foco && objeto == &f)) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            FormKeyDown(tecla->key(), tecla->modifiers());
        }
    }
    // Every event is passed on, so no key or close is swallowed here.
    return QObject::eventFilter(objeto, evento);
}

QRect VistaPrincipal::Geometria() const
{
    // While the window is maximized or minimized, geometry() is not the size to restore, so
    // normalGeometry is returned.
    return f.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized) ? f.normalGeometry() : f.geometry();
}

Qt::WindowStates VistaPrincipal::Estado() const
{
    return f.windowState();
}

void VistaPrincipal::PonEstado(Qt::WindowStates estado)
{
    f.setWindowState(estado);
}

void VistaPrincipal::PonGeometria(const QRect &geometria)
{
    // Maximizada, la geometría guardada es la normal: se la queda la ventana para cuando vuelva.
    if (f.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    // Only a normal window takes the stored geometry directly.
    f.setGeometry(geometria);
}

bool VistaPrincipal::PonPantallaCompleta()
{
    // The full-screen flag is added while the other state flags are kept. The return value tells
    // whether the window system applied it.
    f.setWindowState(f.windowState() | Qt::WindowFullScreen);
    return f.windowState().testFlag(Qt::WindowFullScreen);
}

void VistaPrincipal::MuestraBarras(bool visibles)
{
    f.menuBar()->setVisible(visibles);
    // The toolbar returns only if its view action is checked, so leaving full screen does not
    // bring back a toolbar the user closed.
    f.BarraHerramientas->setVisible(visibles && Accion("VerBarra")->isChecked());
    f.BarraEstado->setVisible(visibles);
}

void VistaPrincipal::Repinta()
{
    f.update();
}
