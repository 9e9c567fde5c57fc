/*
 * Holds the shared reading state and runs every move through IrA. IrA announces the move, records
 * history, switches version and sets the position, then has the page callback build the page. Only
 * when that succeeds does it emit the panel sync signals, Llegada and PaginaMostrada. Version
 * tables load on demand in Versos, and a failed load becomes an empty table reported through
 * ErrorCarga. Restauracion raises m_restaurando while it lives, so one restoring move skips its
 * history entry.
 */
#include "EstadoLectura.h"

#include "TablaVersos.h"

#include <algorithm>

EstadoLectura::Restauracion::Restauracion(EstadoLectura &estado)
    : m_estado(estado)
{
    m_estado.m_restaurando = true;
}

EstadoLectura::Restauracion::~Restauracion()
{
    m_estado.m_restaurando = false;
}

EstadoLectura::EstadoLectura(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("EstadoLectura"));
}

EstadoLectura::~EstadoLectura() = default;

void EstadoLectura::PonBiblioteca(Biblioteca biblioteca)
{
    m_dirTextos = biblioteca.dirTextos;
    m_catalogo = std::move(biblioteca.catalogo);
    m_biblias = std::move(biblioteca.biblias);
    // Starts at version 1 and loads only its table now; the other versions stay deferred until
    // Versos asks for them.
    m_bibliaActual = 1;
    m_tablaActual = m_biblias.empty() ? nullptr : Versos(1);
    if (m_tablaActual)
        m_tablaActual->First();
}

TablaVersos *EstadoLectura::Versos(int i)
{
    if (i < 1 || i > NumBiblias())
        return nullptr;
    TBiblia3 &biblia = Biblia(i);
    // A null table marks a deferred version; after a failure the empty table is non-null, so the
    // load is not retried.
    if (!biblia.Versos) {
        try {
            CompletaVersion(biblia, m_dirTextos);
        } catch (const ErrorBaseDatos &e) {
            // Una tabla vacía en su lugar: nada lee una versión a medias y lo demás sigue.
            biblia.Versos = std::make_unique<TablaVersos>();
            // Termina leaves the empty table with no current row and both Bof and Eof raised.
            biblia.Versos->Termina();
            Q_EMIT ErrorCarga(MensajeVersionNoCargada(biblia.Name, e.Mensaje()));
        }
    }
    return biblia.Versos.get();
}

const std::vector<std::unique_ptr<TBiblia3>> &EstadoLectura::BibliasCargadas()
{
    CompletaCarga();
    return m_biblias;
}

bool EstadoLectura::CompletaCarga()
{
    bool faltaba = false;
    // Each missing table loads through Versos, so failures here also become empty tables and
    // ErrorCarga signals.
    for (int i = 1; i <= NumBiblias(); ++i) {
        if (!Biblia(i).Versos) {
            faltaba = true;
            Versos(i);
        }
    }
    return faltaba;
}

bool EstadoLectura::CargaCompleta() const
{
    // With no versions at all, the load counts as complete.
    return std::all_of(m_biblias.begin(), m_biblias.end(), [](const auto &b) { return b->Versos != nullptr; });
}

void EstadoLectura::EligeVersion(int i)
{
    if (i < 1 || i > NumBiblias())
        return;
    m_bibliaActual = i;
    m_tablaActual = Versos(i);
    Q_EMIT VersionCambiada(i);
}

void EstadoLectura::PonCita(const VerseRef &cita)
{
    // An unchanged position emits nothing.
    if (cita == m_cita)
        return;
    m_cita = cita;
    Q_EMIT CitaCambiada(m_cita);
}

bool EstadoLectura::TomaCursorListo()
{
    const bool listo = m_cursorListo;
    // Read and clear, so the flag reaches at most one page build.
    m_cursorListo = false;
    return listo;
}

bool EstadoLectura::MuestraCita()
{
    // With no page callback set, nothing is built and the move reports failure.
    const bool hecha = m_muestraCita && m_muestraCita();
    // Cada página deja la bandera apagada, también la que no llegó a construirse.
    m_cursorListo = false;
    return hecha;
}

bool EstadoLectura::IrA(const Movimiento &m)
{
    Q_EMIT Navegando(m.origen, m.destino);
    switch (m.historial) {
    case Historial::Ninguno:
        break;
    case Historial::AtrasSalvoRestaurando:
        // The move clears the flag itself, so only the first such move skips history, even while
        // the Restauracion is still alive.
        if (m_restaurando) {
            m_restaurando = false;
            break;
        }
        [[fallthrough]];
    case Historial::Atras:
        // Saves the position being left, before m_cita changes below.
        m_historia.GuardaAtras(m_cita);
        break;
    }
    // The version changes before the position, so the page built below reads the new table.
    if (m.biblia != 0)
        EligeVersion(m.biblia);
    // Unlike PonCita, this always emits CitaCambiada, even when the destination equals the current
    // position.
    m_cita = m.destino;
    Q_EMIT CitaCambiada(m_cita);
    m_cursorListo = m.cursorListo;
    // A page that is not built keeps the history entry and the new position, but sends no sync or
    // arrival signals.
    if (!MuestraCita())
        return false;
    Sincroniza(m.tras);
    Q_EMIT Llegada(m);
    Q_EMIT PaginaMostrada(m_cita);
    return true;
}

void EstadoLectura::Sincroniza(Tras tras)
{
    // Campos updates only the fields, ArbolExplorador only the tree and explorer, and
    // CamposArbolExplorador all three, fields first.
    if (tras != Tras::ArbolExplorador)
        Q_EMIT ActualizaCampos();
    if (tras != Tras::Campos) {
        Q_EMIT SincronizaArbol();
        Q_EMIT SincronizaExplorador();
    }
}

bool EstadoLectura::DaPaso(Pasaje::Paso paso)
{
    if (!m_tablaActual)
        return false;
    // El cursor se mueve antes de la entrada de historia, que guarda el lugar que se deja.
    const auto destino = Pasaje::DaPaso(paso, *m_tablaActual, m_cita);
    if (!destino)
        return false;
    // The paso's cursorListo is passed on, so the chapter page keeps the cursor that
    // Pasaje::DaPaso left.
    return IrA({destino->cita, Origen::Paso, Historial::Atras, Tras::CamposArbolExplorador, destino->cursorListo});
}

bool EstadoLectura::VuelveAtras()
{
    // La historia guarda el lugar que se deja en la otra lista aunque la propia esté vacía.
    const auto cita = m_historia.Atras(m_cita);
    return cita && IrA({*cita, Origen::Atras, Historial::Ninguno});
}

bool EstadoLectura::VuelveAdelante()
{
    const auto cita = m_historia.Adelante(m_cita);
    return cita && IrA({*cita, Origen::Adelante, Historial::Ninguno});
}

bool EstadoLectura::CambiaPestana(int indice, bool esCompara)
{
    // Tabs are 0-based and versions 1-based; the comparison tab keeps the current version.
    if (!esCompara)
        EligeVersion(indice + 1);
    return IrA({m_cita, Origen::Version, Historial::Ninguno});
}

bool EstadoLectura::Redibuja()
{
    // Tras::Campos skips the tree and explorer, since the position does not change.
    return IrA({m_cita, Origen::Vista, Historial::Ninguno, Tras::Campos});
}
