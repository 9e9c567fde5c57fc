/*
 * Drives the central reading area: it turns the reading state's current reference into either a
 * chapter page or a comparison page across all loaded versions, and keeps the version tabs, titles
 * and status labels in step. The constructor wires the six navigation actions to
 * EstadoLectura::DaPaso and registers MuestraCita as the page builder the state calls. MuestraCita
 * picks the page by whether the last tab is selected; both builders clear the viewer, load HTML
 * from Paginas and emit PaginaCargada so listeners can mark the new text. Tab changes go to the
 * state through CambiaPestana, and the state reports the chosen version back through
 * VersionCambiada.
 */
#include "LecturaVentana.h"

#include "Biblias.h"
#include "ColoresPagina.h"
#include "BookTables.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Paginas.h"
#include "TablaVersos.h"
#include "Teclas.h"
#include "VisorHtml.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// Setting a stylesheet repolishes the widget, so it is only replaced when the text differs.
void PonHojaEstilo(QWidget *w, const QString &hoja)
{
    if (w->styleSheet() != hoja)
        w->setStyleSheet(hoja);
}

} // namespace

LecturaVentana::LecturaVentana(const ControlesLectura &controles, EstadoLectura &estado, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_estado(estado)
{
    const std::pair<QAction *, Pasaje::Paso> pasos[] = {
        {m_c.VerLibAnt, Pasaje::Paso::LibroAnterior},   {m_c.VerCapAnt, Pasaje::Paso::CapituloAnterior},
        {m_c.VerVerAnt, Pasaje::Paso::VersoAnterior},   {m_c.VerVerSig, Pasaje::Paso::VersoSiguiente},
        {m_c.VerCapSig, Pasaje::Paso::CapituloSiguiente}, {m_c.VerLibSig, Pasaje::Paso::LibroSiguiente},
    };
    for (const auto &[accion, paso] : pasos) {
        // A structured binding can't be captured by a lambda before C++20, so the step is copied
        // into a plain variable.
        const Pasaje::Paso p = paso;
        connect(accion, &QAction::triggered, this, [this, p] { m_estado.DaPaso(p); });
    }
    connect(m_c.VerTextoDoble, &QAction::triggered, this, &LecturaVentana::VerTextoDobleExecute);
    connect(m_c.TextosTC, &QTabBar::currentChanged, this, &LecturaVentana::TextosTCChange);
    connect(&m_estado, &EstadoLectura::VersionCambiada, this, &LecturaVentana::MuestraVersion);
    m_estado.PonPagina([this] { return MuestraCita(); });
    // Una barra que aparece a mitad de la carga obliga a maquetar la página entera otra vez.
    m_c.Visor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void LecturaVentana::Error(const QString &texto) const
{
    Dialogos::Actual().Error(m_c.Ventana, texto);
}

bool LecturaVentana::EsPestanaCompara() const
{
    // The comparison tab is always the last one; with no tabs this is false.
    return m_c.TextosTC->count() > 0 && m_c.TextosTC->currentIndex() == m_c.TextosTC->count() - 1;
}

void LecturaVentana::AplicaEstilos()
{
    const QFont fuenteLib = Estilos.FontLib.AQFont();
    if (m_c.LibroLbl->font() != fuenteLib)
        m_c.LibroLbl->setFont(fuenteLib);
    // La banda y su rótulo se pintan con hojas de estilo: la paleta no bastaría.
    PonHojaEstilo(m_c.LibroLbl, QStringLiteral("color: %1; background: transparent;")
                                    .arg(ColorQt(Estilos.FontLib.Color).name()));
    PonHojaEstilo(m_c.LibroFondo, QStringLiteral("#%1 { background: %2; border-radius: 4px; }")
                                      .arg(m_c.LibroFondo->objectName(), ColorQt(Estilos.ColorFondoLib).name()));
    for (VisorHtml *visor : {m_c.Visor, m_c.Visor2}) {
        if (visor->FondoPredeterminado() != Estilos.ColorFondoTex)
            visor->PonFondoPredeterminado(Estilos.ColorFondoTex);
    }
    ColoresPagina::PonFondo(m_c.Fondo, ColorQt(Estilos.ColorFondoTex));
    for (QWidget *w : std::as_const(m_c.CamposFondo))
        ColoresPagina::PonCampo(w, ColorQt(Estilos.ColorFondoCam));
}

bool LecturaVentana::MuestraCapitulo()
{
    // The cursor flag is taken before the table check, so it is consumed even when no page is
    // built.
    const bool cursorListo = m_estado.TomaCursorListo();
    if (!m_estado.TablaActual())
        return false;
    AplicaEstilos();
    VerseRef cita = m_estado.CitaActual();
    TablaVersos &tabla = *m_estado.TablaActual();
    if (Paginas::CompruebaOmitido(tabla, cita, cursorListo)) {
        // La página cae al versículo 1: la posición lo sigue.
        m_estado.PonCita(cita);
        Error(Paginas::MensajeOmitido);
    }
    m_c.Visor->Limpia();
    const PaginaTexto pagina = Paginas::Capitulo(tabla, cita, Estilos, Rich);
    m_c.Visor->CargaHtml(pagina.Html);
    m_c.LibroLbl->setText(pagina.Cabecera);
    m_c.Estado0->setText(pagina.Estado);
    m_c.Visor->MuestraPrimeraAparicion(QString::number(cita.verse));
    // False tells listeners this is a chapter page, where search marks and verse ranges apply.
    Q_EMIT PaginaCargada(false);
    return true;
}

bool LecturaVentana::MuestraCompara()
{
    m_estado.TomaCursorListo();
    m_c.Visor->Limpia();
    const PaginaTexto pagina = Paginas::Compara(m_estado.BibliasCargadas(), m_estado.CitaActual(), Estilos, Rich);
    m_c.Visor->CargaHtml(pagina.Html);
    m_c.LibroLbl->setText(pagina.Cabecera);
    m_c.Estado0->setText(pagina.Estado);
    Q_EMIT PaginaCargada(true);
    return true;
}

bool LecturaVentana::MuestraCita()
{
    return EsPestanaCompara() ? MuestraCompara() : MuestraCapitulo();
}

void LecturaVentana::TextosTCChange(int indice)
{
    // An index of -1, which QTabBar sends when no tab is current, and any change during loading
    // are ignored.
    if (m_c.TextosTC->count() == 0 || m_estado.Cargando() || indice < 0)
        return;
    const bool compara = EsPestanaCompara();
    if (compara) {
        m_c.Visor->Limpia();
        m_c.BibliaPanel->setWindowTitle(Todas);
        m_c.Estado1->setText(Todas);
        m_c.VerTextoDoble->setChecked(false);
        m_c.VerTextoDoble->setEnabled(false);
        m_c.Visor2->hide();
    } else if (indice >= m_estado.NumBiblias()) {
        return;
    }
    // Una versión: los títulos los pone MuestraVersion cuando el estado la elige.
    m_estado.CambiaPestana(indice, compara);
    m_tabIndex = indice;
}

void LecturaVentana::MuestraVersion(int biblia)
{
    // Biblia is 1-based and maps to tab biblia - 1, which must stay below the comparison tab: with
    // three versions and four tabs, biblia 3 selects tab 2 and biblia 4 is rejected.
    if (biblia < 1 || biblia > m_estado.NumBiblias() || biblia > m_c.TextosTC->count() - 1)
        return;
    // Una orden que abre otra versión (un hallazgo de la búsqueda en todas) pasa también a su pestaña.
    if (m_c.TextosTC->currentIndex() != biblia - 1) {
        // Blocking the bar's signals keeps TextosTCChange from running and sending the same change
        // back to the state.
        const QSignalBlocker bloqueo(m_c.TextosTC);
        m_c.TextosTC->setCurrentIndex(biblia - 1);
    }
    const TBiblia3 &b = m_estado.Biblia(biblia);
    m_c.BibliaPanel->setWindowTitle(b.Name);
    m_c.Estado1->setText(b.Name);
    m_c.VerTextoDoble->setEnabled(true);
    m_tabIndex = biblia - 1;
}

void LecturaVentana::VerTextoDobleExecute()
{
    m_c.Visor2->setVisible(m_c.VerTextoDoble->isChecked());
    // The second viewer gets a copy of the main page's document whether it is being shown or
    // hidden.
    m_c.Visor2->CargaHtml(m_c.Visor->TextoDocumento());
}
