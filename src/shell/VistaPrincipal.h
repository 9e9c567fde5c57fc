#pragma once

#include "ModosVista.h"

#include <QObject>

#include <optional>

class QAction;
class QDockWidget;
class QToolButton;
class QWidget;
class TOrvelaForm;

// Las órdenes de la ventana principal que solo cambian la vista: paneles, barra de herramientas,
// "Toda la ventana", pantalla completa, zoom y los atajos de foco.
class VistaPrincipal final : public QObject, private VentanaPantalla
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VistaPrincipal)

public:
    static inline const QString MensajeFoco = QStringLiteral("No se puede enfocar una ventana deshabilitada o invisible");

    explicit VistaPrincipal(TOrvelaForm &ventana);
    ~VistaPrincipal() override;

    void VerExploradorExecute() { VerPanel(MarcaExplorador); }
    void VerArbolExecute() { VerPanel(MarcaArbol); }
    void VerCitaPanelExecute() { VerPanel(MarcaBiblia); }
    void VerUtilidadPanelExecute() { VerPanel(MarcaUtilidades); }
    void VerBusquedaExecute() { VerPanel(MarcaBusqueda); }
    void VerApuntesExecute() { VerPanel(MarcaApuntes); }
    void VerBarraExecute();
    void BarraHerramientasClose();
    void PanelClose(MarcaPanel marca);
    void ApuntesDPVisibleChanged();

    // La marca de cada acción de ver, la de su panel: a la vista, marcada.
    void AlineaMarcas();
    void RecuerdaPaneles();
    void HerramientasVentanaExecute();
    void HerramientasFullScreenExecute();
    void EntraPantallaCompleta() { m_pantalla.EntraPantallaCompleta(); }
    void SalePantallaCompleta() { m_pantalla.SalePantallaCompleta(); }
    bool EnPantallaCompleta() const { return m_pantalla.Activa(); }
    const VentanaGuardada &Guardada() const { return m_pantalla.Guardada(); }
    void FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void HerramientasZoomMasExecute() { Zoom(+1); }
    void HerramientasZoomMenosExecute() { Zoom(-1); }
    void TextLabelClick();

    // Antes de guardar al cerrar: sin pantalla completa ni "Toda la ventana", para que se guarde la
    // ventana normal y los paneles que el usuario tiene encendidos.
    void AlCerrar();

    QDockWidget *Panel(MarcaPanel marca) const;
    QAction *AccionVer(MarcaPanel marca) const;
    QToolButton *CerrarBarra() const { return m_cerrarBarra; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void VerPanel(MarcaPanel marca);
    void Zoom(int paso);
    void Enfoca(QWidget *control);
    QAction *Accion(const char *nombre) const;
    bool EsDeLaVentana(QObject *objeto) const;

    QRect Geometria() const override;
    Qt::WindowStates Estado() const override;
    void PonEstado(Qt::WindowStates estado) override;
    void PonGeometria(const QRect &geometria) override;
    bool PonPantallaCompleta() override;
    void MuestraBarras(bool visibles) override;
    void Repinta() override;

    TOrvelaForm &f;
    PanelesVista m_paneles;
    PantallaCompleta m_pantalla;
    QToolButton *m_cerrarBarra = nullptr;
};
