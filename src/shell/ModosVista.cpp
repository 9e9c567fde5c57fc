/*
 * Keeps the visible-panel bits in a byte owned by the caller, saves and restores the window around
 * full screen through an abstract window, and maps keys to window-level orders.
 */
#include "ModosVista.h"

PanelesVista::PanelesVista(quint8 &visibles, Muestra muestra)
    : m_visibles(visibles)
    , m_muestra(std::move(muestra))
{
}

void PanelesVista::Recuerda(MarcaPanel marca, bool visible)
{
    if (visible)
        m_visibles |= marca;
}

void PanelesVista::Ver(MarcaPanel marca, bool marcada)
{
    m_muestra(marca, marcada);
    if (marcada)
        m_visibles |= marca;
    else
        m_visibles &= quint8(~marca);
}

void PanelesVista::Cerrado(MarcaPanel marca)
{
    // The cast trims the int that ~ produces: for marca 4, ~4 becomes 0xFB and every other bit
    // stays as it was.
    m_visibles &= quint8(~marca);
}

void PanelesVista::TodaLaVentana(bool marcada)
{
    // Ni las marcas ni las acciones cambian: al salir vuelve justo lo que estaba encendido.
    for (MarcaPanel marca : Orden) {
        if (m_visibles & marca)
            m_muestra(marca, !marcada);
    }
}

void PantallaCompleta::GuardaVentana()
{
    m_guardada.Geometria = m_ventana.Geometria();
    // The full-screen flag is stripped so that restoring never puts the window back into full
    // screen.
    m_guardada.Estado = m_ventana.Estado() & ~Qt::WindowFullScreen;
}

void PantallaCompleta::RestauraVentana()
{
    m_ventana.PonEstado(m_guardada.Estado);
    m_ventana.PonGeometria(m_guardada.Geometria);
}

void PantallaCompleta::EntraPantallaCompleta()
{
    if (m_activa)
        return;
    GuardaVentana();
    // Marked active before asking, so a refused request can pass through SalePantallaCompleta,
    // whose guard would otherwise return early, and restore the saved window.
    m_activa = true;
    if (!m_ventana.PonPantallaCompleta()) {
        SalePantallaCompleta();
        return;
    }
    m_ventana.MuestraBarras(false);
}

void PantallaCompleta::SalePantallaCompleta()
{
    if (!m_activa)
        return;
    m_activa = false;
    // La geometría guardada tal cual: sin sumarle la barra de título en cada vuelta.
    RestauraVentana();
    m_ventana.MuestraBarras(true);
    m_ventana.Repinta();
}

OrdenTecla OrdenDeTecla(int tecla, Qt::KeyboardModifiers modificadores, bool pantallaCompleta)
{
    const bool alt = modificadores.testFlag(Qt::AltModifier);
    // Alt takes precedence over every other key: Alt+Escape gives Ninguna.
    if (alt)
        return tecla == Qt::Key_X ? OrdenTecla::FocoTexto : OrdenTecla::Ninguna;
    if (tecla == Qt::Key_Escape)
        return pantallaCompleta ? OrdenTecla::SalePantallaCompleta : OrdenTecla::Ninguna;
    if (tecla == Qt::Key_F11)
        return pantallaCompleta ? OrdenTecla::Ninguna : OrdenTecla::EntraPantallaCompleta;
    return OrdenTecla::Ninguna;
}
