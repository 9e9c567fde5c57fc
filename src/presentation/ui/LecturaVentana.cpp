#include "LecturaVentana.h"

#include "Biblias.h"
#include "BookTables.h"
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
#include <QTabBar>

namespace {

// Cada página aplica los estilos: solo se toca lo que cambió, porque repulir un control cuesta.
void PonColor(QWidget *w, QPalette::ColorRole rol, PalabraColor color)
{
    if (!w)
        return;
    const QColor nuevo = ColorQt(color);
    if (w->palette().color(rol) != nuevo || !w->testAttribute(Qt::WA_SetPalette)) {
        QPalette paleta = w->palette();
        paleta.setColor(rol, nuevo);
        w->setPalette(paleta);
    }
    if (rol == QPalette::Window)
        w->setAutoFillBackground(true);
}

void PonHojaEstilo(QWidget *w, const QString &hoja)
{
    if (w->styleSheet() != hoja)
        w->setStyleSheet(hoja);
}

} // namespace

LecturaVentana::LecturaVentana(const ControlesLectura &controles, EnlaceLectura enlace, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_e(std::move(enlace))
{
    // Intro en la caja de libros navega: no debe agregar el texto como elemento nuevo.
    m_c.LibroCB->setInsertPolicy(QComboBox::NoInsert);
    for (QObject *o : {static_cast<QObject *>(m_c.LibroCB), static_cast<QObject *>(m_c.LibroCB->lineEdit()),
                       static_cast<QObject *>(m_c.CapituloEdit), static_cast<QObject *>(m_c.VersoEdit)}) {
        if (o)
            o->installEventFilter(this);
    }
    connect(m_c.IrHacia, &QAbstractButton::clicked, this, &LecturaVentana::IrHaciaBtnClick);
    connect(m_c.VerLibAnt, &QAction::triggered, this, &LecturaVentana::VerLibAntExecute);
    connect(m_c.VerCapAnt, &QAction::triggered, this, &LecturaVentana::VerCapAntExecute);
    connect(m_c.VerVerAnt, &QAction::triggered, this, &LecturaVentana::VerVerAntExecute);
    connect(m_c.VerVerSig, &QAction::triggered, this, &LecturaVentana::VerVerSigExecute);
    connect(m_c.VerCapSig, &QAction::triggered, this, &LecturaVentana::VerCapSigExecute);
    connect(m_c.VerLibSig, &QAction::triggered, this, &LecturaVentana::VerLibSigExecute);
    connect(m_c.VerTextoDoble, &QAction::triggered, this, &LecturaVentana::VerTextoDobleExecute);
    connect(m_c.TextosTC, &QTabBar::currentChanged, this, &LecturaVentana::TextosTCChange);
    // Una barra que aparece a mitad de la carga obliga a maquetar la página entera otra vez.
    m_c.Visor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool LecturaVentana::EsPestanaCompara() const
{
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
    PonColor(m_c.Fondo, QPalette::Window, Estilos.ColorFondoTex);
    for (QWidget *w : std::as_const(m_c.CamposFondo))
        PonColor(w, QPalette::Base, Estilos.ColorFondoCam);
}

bool LecturaVentana::MuestraCapitulo()
{
    if (!*m_e.TablaActual)
        return false;
    AplicaEstilos();
    VerseRef &cita = *m_e.CitaActual;
    TablaVersos &tabla = **m_e.TablaActual;
    if (Paginas::CompruebaOmitido(tabla, cita, *m_e.CursorListo))
        m_e.Error(Paginas::MensajeOmitido);
    m_c.Visor->Limpia();
    const PaginaTexto pagina = Paginas::Capitulo(tabla, cita, Estilos, Rich);
    m_c.Visor->CargaHtml(pagina.Html);
    m_c.LibroLbl->setText(pagina.Cabecera);
    m_c.Estado0->setText(pagina.Estado);
    m_c.Visor->MuestraPrimeraAparicion(QString::number(cita.verse));
    *m_e.CursorListo = false;
    return true;
}

bool LecturaVentana::MuestraCompara()
{
    m_c.Visor->Limpia();
    const PaginaTexto pagina = Paginas::Compara(*m_e.Biblias, *m_e.CitaActual, Estilos, Rich);
    m_c.Visor->CargaHtml(pagina.Html);
    m_c.LibroLbl->setText(pagina.Cabecera);
    m_c.Estado0->setText(pagina.Estado);
    *m_e.CursorListo = false;
    return true;
}

bool LecturaVentana::MuestraCita()
{
    return EsPestanaCompara() ? MuestraCompara() : MuestraCapitulo();
}

void LecturaVentana::ActualizaCita()
{
    const VerseRef &cita = *m_e.CitaActual;
    if (cita.book < 0 || cita.book > m_c.LibroCB->count()) {
        m_e.Error(MensajeActualizacion);
        return;
    }
    m_c.LibroCB->setCurrentIndex(cita.book - 1);
    if (cita.book == 0)
        m_c.LibroCB->setEditText(QString());
    m_c.CapituloEdit->setText(QString::number(cita.chapter));
    m_c.VersoEdit->setText(QString::number(cita.verse));
}

void LecturaVentana::Sincroniza()
{
    if (m_e.SincronizaArbol)
        m_e.SincronizaArbol();
    if (m_e.SincronizaExplorador)
        m_e.SincronizaExplorador();
}

void LecturaVentana::IrHaciaBtnClick()
{
    // Se lee todo antes de tocar nada: un campo erróneo no deja la posición a medias.
    const Pasaje::LecturaCampos lectura =
        Pasaje::LeeCampos(m_c.LibroCB->currentText(), m_c.CapituloEdit->text(), m_c.VersoEdit->text());
    if (lectura.error != Pasaje::LecturaCampos::Ninguno) {
        *m_e.Restaurando = false;
        if (lectura.error == Pasaje::LecturaCampos::LibroIncorrecto)
            m_e.Mensaje(lectura.mensaje);
        else
            m_e.Error(lectura.mensaje);
        return;
    }
    if (!*m_e.Restaurando)
        m_e.GuardaAtras();
    *m_e.CitaActual = lectura.cita;
    if (MuestraCita())
        Sincroniza();
    *m_e.Restaurando = false;
}

void LecturaVentana::Paso(Pasaje::Paso paso)
{
    if (!*m_e.TablaActual)
        return;
    const auto destino = Pasaje::DaPaso(paso, **m_e.TablaActual, *m_e.CitaActual);
    if (!destino)
        return;
    m_e.GuardaAtras();
    *m_e.CitaActual = destino->cita;
    if (destino->cursorListo)
        *m_e.CursorListo = true;
    if (MuestraCita()) {
        ActualizaCita();
        Sincroniza();
    }
}

void LecturaVentana::TextosTCChange(int indice)
{
    if (m_c.TextosTC->count() == 0 || *m_e.Cargando || indice < 0)
        return;
    bool hecho;
    if (EsPestanaCompara()) {
        m_c.Visor->Limpia();
        m_c.BibliaPanel->setWindowTitle(Todas);
        m_c.Estado1->setText(Todas);
        m_c.VerTextoDoble->setChecked(false);
        m_c.VerTextoDoble->setEnabled(false);
        m_c.Visor2->hide();
        hecho = MuestraCompara();
    } else {
        TBiblia3 &biblia = *m_e.Biblias->at(size_t(indice));
        *m_e.BibliaActual = indice + 1;
        *m_e.TablaActual = biblia.Versos.get();
        m_c.BibliaPanel->setWindowTitle(biblia.Name);
        m_c.Estado1->setText(biblia.Name);
        m_c.VerTextoDoble->setEnabled(true);
        hecho = MuestraCapitulo();
    }
    if (hecho) {
        ActualizaCita();
        Sincroniza();
    }
    if (m_e.GuardaTabIndex)
        m_e.GuardaTabIndex(indice);
}

void LecturaVentana::VerTextoDobleExecute()
{
    m_c.Visor2->setVisible(m_c.VerTextoDoble->isChecked());
    m_c.Visor2->CargaHtml(m_c.Visor->TextoDocumento());
}

bool LecturaVentana::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (EsIntroSola(tecla)) {
            // La caja pasa la tecla a su línea de edición sin filtros: cada Intro llega por un solo camino.
            IrHaciaBtnClick();
            // Intro en la caja elegiría el elemento parecido y cambiaría lo escrito.
            return objeto == m_c.LibroCB || objeto == m_c.LibroCB->lineEdit();
        } else if (objeto == m_c.CapituloEdit || objeto == m_c.VersoEdit) {
            const QString texto = tecla->text();
            for (const QChar c : texto) {
                if (!Pasaje::CaracterAdmitido(c))
                    return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}
