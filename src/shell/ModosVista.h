#pragma once

#include <QRect>
#include <QtCore/qnamespace.h>

#include <array>
#include <functional>

// Las marcas de los seis paneles en `PanelesVisibles`.
enum MarcaPanel : quint8 {
    MarcaExplorador = 1,
    MarcaArbol = 2,
    MarcaBiblia = 4,
    MarcaUtilidades = 8,
    MarcaBusqueda = 16,
    MarcaApuntes = 32,
};

// Lo que el usuario tiene encendido y el modo "Toda la ventana". No toca ventanas: pide a `muestra` que
// enseñe u oculte un panel.
class PanelesVista
{
public:
    using Muestra = std::function<void(MarcaPanel, bool visible)>;

    // El orden en que "Toda la ventana" oculta y vuelve a mostrar.
    static constexpr std::array<MarcaPanel, 6> Orden = {MarcaExplorador, MarcaArbol,   MarcaBiblia,
                                                        MarcaUtilidades, MarcaApuntes, MarcaBusqueda};

    PanelesVista(quint8 &visibles, Muestra muestra);

    // Añade la marca de un panel visible; las que ya estaban se quedan.
    void Recuerda(MarcaPanel marca, bool visible);
    // La acción de ver, con su marca ya cambiada.
    void Ver(MarcaPanel marca, bool marcada);
    // El botón de cerrar del panel: el panel ya se cierra solo.
    void Cerrado(MarcaPanel marca);
    void TodaLaVentana(bool marcada);

    quint8 Visibles() const { return m_visibles; }

private:
    quint8 &m_visibles;
    Muestra m_muestra;
};

// Lo que la pantalla completa pide a la ventana.
class VentanaPantalla
{
public:
    virtual ~VentanaPantalla() = default;
    // La geometría del área de la ventana en estado normal.
    virtual QRect Geometria() const = 0;
    virtual Qt::WindowStates Estado() const = 0;
    virtual void PonEstado(Qt::WindowStates estado) = 0;
    virtual void PonGeometria(const QRect &geometria) = 0;
    // Pide al gestor de ventanas el estado de pantalla completa; false si no lo concede.
    virtual bool PonPantallaCompleta() = 0;
    // La barra de menús, la barra de herramientas y la barra de estado.
    virtual void MuestraBarras(bool visibles) = 0;
    virtual void Repinta() = 0;
};

struct VentanaGuardada
{
    QRect Geometria;
    Qt::WindowStates Estado = Qt::WindowNoState;
};

class PantallaCompleta
{
public:
    explicit PantallaCompleta(VentanaPantalla &ventana)
        : m_ventana(ventana)
    {
    }

    bool Activa() const { return m_activa; }
    const VentanaGuardada &Guardada() const { return m_guardada; }

    // Sin efecto si ya está dentro: volver a guardar la ventana perdería su tamaño normal.
    void EntraPantallaCompleta();
    void SalePantallaCompleta();

private:
    void GuardaVentana();
    void RestauraVentana();

    VentanaPantalla &m_ventana;
    VentanaGuardada m_guardada;
    bool m_activa = false;
};

// Lo que hace la ventana con una tecla antes que el control con el foco.
enum class OrdenTecla { Ninguna, FocoTexto, EntraPantallaCompleta, SalePantallaCompleta };
OrdenTecla OrdenDeTecla(int tecla, Qt::KeyboardModifiers modificadores, bool pantallaCompleta);
