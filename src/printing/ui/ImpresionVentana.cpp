/*
 * Wires the main window's print actions to a preview dialog, to direct printing and to page and
 * printer setup, and keeps one page layout for as long as this object lives. Each action decides
 * through m_imprimirApuntes whether the notes or the Bible text is printed. Arma then builds the
 * pages either from the notes editor's document or from the RTF returned by the m_texto callback.
 * While the preview runs, m_vista points at it, so a layout change made from its toolbar rebuilds
 * its pages; MuestraVista clears that pointer and the notes flag when it returns.
 */
#include "ImpresionVentana.h"

#include "Dialogos.h"
#include "LectorRtf.h"
#include "PaginasImpresion.h"

#include <QAction>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

ImpresionVentana::ImpresionVentana(const AccionesImpresion &acciones, std::function<TextoImpresion()> texto,
                                   QTextEdit *notas, const QString &claveAjustes, QWidget *ventana)
    : QObject(ventana)
    , m_a(acciones)
    , m_texto(std::move(texto))
    , m_notas(notas)
    , m_clave(claveAjustes)
    , m_ventana(ventana)
    , m_diseno(PaginasImpresion::DisenoInicial())
{
    setObjectName(QStringLiteral("ImpresionVentana"));
    connect(m_a.ArchivoVistaPreliminar, &QAction::triggered, this, &ImpresionVentana::ArchivoVistaPreliminarExecute);
    connect(m_a.ArchivoBiblia, &QAction::triggered, this, &ImpresionVentana::ArchivoBibliaExecute);
    connect(m_a.ArchivoApunte, &QAction::triggered, this, &ImpresionVentana::ArchivoApunteExecute);
    connect(m_a.ArchivoImprimir, &QAction::triggered, this, &ImpresionVentana::ArchivoImprimirExecute);
    connect(m_a.ArchivoPagina, &QAction::triggered, this, &ImpresionVentana::ArchivoPaginaExecute);
    connect(m_a.ArchivoConfigurar, &QAction::triggered, this, &ImpresionVentana::ArchivoConfigurarExecute);
}

std::unique_ptr<PaginasImpresion> ImpresionVentana::Arma(const QPageLayout &diseno) const
{
    // For notes the pages get an empty header and the notes editor's document, so m_notas must not
    // be null on this path.
    if (m_imprimirApuntes)
        return std::make_unique<PaginasImpresion>(diseno, QByteArray(), *m_notas->document());
    // The callback runs on every build, so a rebuild after a layout change uses whatever text it
    // returns at that moment.
    const TextoImpresion texto = m_texto();
    auto cuerpo = std::make_unique<QTextDocument>();
    // The body RTF is parsed into a fresh document that the pages object takes over; the header is
    // handed on as raw RTF.
    LeeRtf(texto.cuerpo, cuerpo.get());
    return std::make_unique<PaginasImpresion>(diseno, texto.cabecera, std::move(cuerpo));
}

void ImpresionVentana::MuestraVista()
{
    TImprimirForm vista(
        m_diseno, [this](const QPageLayout &diseno) { return Arma(diseno); }, m_a.ArchivoPagina, m_a.ArchivoConfigurar,
        m_clave, m_ventana);
    // The dialog lives on this stack frame, so m_vista is valid only while Ejecuta runs and is set
    // back to null right after.
    m_vista = &vista;
    Dialogos::Actual().Ejecuta(vista);
    m_vista = nullptr;
    // The flag is reset here, so ArchivoBibliaExecute, which never sets it, always previews the
    // Bible text.
    m_imprimirApuntes = false;
}

void ImpresionVentana::ArchivoVistaPreliminarExecute()
{
    // Con el foco en las notas se ven las notas; si no, el texto bíblico.
    if (m_ventana->focusWidget() == m_notas)
        m_imprimirApuntes = true;
    MuestraVista();
}

void ImpresionVentana::ArchivoBibliaExecute()
{
    MuestraVista();
}

void ImpresionVentana::ArchivoApunteExecute()
{
    m_imprimirApuntes = true;
    MuestraVista();
}

void ImpresionVentana::ArchivoImprimirExecute()
{
    // Siempre el texto bíblico, nunca las notas.
    m_imprimirApuntes = false;
    ImprimeConDialogo(m_ventana, m_diseno, [this](const QPageLayout &diseno) { return Arma(diseno); });
}

void ImpresionVentana::ArchivoPaginaExecute()
{
    QPrinter impresora;
    impresora.setPageLayout(m_diseno);
    // If the dialog is cancelled, the stored layout stays untouched.
    if (!Dialogos::Actual().ConfigurarPagina(m_ventana, impresora))
        return;
    const QPageLayout nuevo = impresora.pageLayout();
    // A layout that ErrorDiseno rejects is reported and dropped, so m_diseno only ever holds
    // layouts that passed that check.
    if (const QString error = PaginasImpresion::ErrorDiseno(nuevo); !error.isEmpty()) {
        Dialogos::Actual().Error(m_ventana, error);
        return;
    }
    m_diseno = nuevo;
    // Con la vista abierta detrás, las páginas se rehacen con el diseño nuevo.
    if (m_vista)
        m_vista->Prepara();
}

void ImpresionVentana::ArchivoConfigurarExecute()
{
    QPrinter impresora;
    impresora.setPageLayout(m_diseno);
    if (!Dialogos::Actual().ConfigurarImpresora(m_ventana, impresora, Dialogos::UsoImpresora::Configurar))
        return;
    // El papel y la orientación de la impresora elegida pasan al diseño; los márgenes quedan.
    const std::optional<QPageLayout> nuevo = PaginasImpresion::ConPapelDe(m_diseno, impresora.pageLayout());
    // A nullopt from ConPapelDe, or an unchanged layout, skips both the update and the rebuild of
    // an open preview.
    if (nuevo && !(*nuevo == m_diseno)) {
        m_diseno = *nuevo;
        if (m_vista)
            m_vista->Prepara();
    }
}
