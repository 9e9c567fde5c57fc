/*
 * Builds the "Cita" dock panel: an editable book box, chapter and verse fields with arrow buttons,
 * a go button, and a short-citation line with its own button. IrHaciaBtnClick reads the three
 * fields through Pasaje::LeeCampos, retries with a loosely matched book name or with a whole
 * citation typed into the box, and navigates through EstadoLectura::IrA. IrCitaBtnClick parses the
 * short line, ranges included. ActualizaCita writes the current reference back into the fields
 * whenever EstadoLectura emits ActualizaCampos, and the event filter turns Enter into these
 * actions.
 */
#include "PanelCita.h"

#include "BookTables.h"
#include "CitaCorta.h"
#include "Dialogos.h"
#include "Encabezado.h"
#include "EstadoLectura.h"
#include "FlechasNumero.h"
#include "Pasaje.h"
#include "Teclas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Un campo numérico con sus flechas: las flechas solo cambian el número del campo.
QWidget *CampoConFlechas(QLineEdit *&campo, FlechasNumero *&flechas, const QString &nombreCampo,
                         const QString &nombreFlechas, int maximo, QWidget *padre)
{
    auto *caja = new QWidget(padre);
    auto *fila = new QHBoxLayout(caja);
    // With no margins or spacing, the field and its arrows sit flush in the form row.
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // Each field starts at "1".
    campo = new QLineEdit(QStringLiteral("1"), caja);
    campo->setObjectName(nombreCampo);
    // The arrows are bound to this field and move its number between 1 and `maximo`.
    flechas = new FlechasNumero(campo, 1, maximo, caja);
    flechas->setObjectName(nombreFlechas);
    // The stretch factor 1 gives the field all the spare width, so the arrows keep their own size.
    fila->addWidget(campo, 1);
    fila->addWidget(flechas);
    return caja;
}

} // namespace

PanelCita::PanelCita(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(QStringLiteral("Cita"), parent)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("BibliaPanel"));
    CreaControles();
    // Intro en la caja de libros navega: no debe agregar el texto como elemento nuevo.
    m_c.LibroCB->setInsertPolicy(QComboBox::NoInsert);
    // Both the box and its line edit are filtered, and the Enter handling below is built around
    // that.
    for (QObject *o : {static_cast<QObject *>(m_c.LibroCB), static_cast<QObject *>(m_c.LibroCB->lineEdit()),
                       static_cast<QObject *>(m_c.CapituloEdit), static_cast<QObject *>(m_c.VersoEdit),
                       static_cast<QObject *>(m_c.CitaEdit)}) {
        o->installEventFilter(this);
    }
    connect(m_c.IrHacia, &QAbstractButton::clicked, this, &PanelCita::IrHaciaBtnClick);
    connect(m_c.IrCitaBtn, &QAbstractButton::clicked, this, &PanelCita::IrCitaBtnClick);
    // Each request to update the fields rewrites book, chapter and verse from the current
    // reference.
    connect(&m_estado, &EstadoLectura::ActualizaCampos, this, &PanelCita::ActualizaCita);
}

void PanelCita::CreaControles()
{
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->addWidget(Encabezado(QStringLiteral("Cita"), contenido));
    auto *formulario = new QFormLayout;
    m_c.LibroCB = new QComboBox(contenido);
    m_c.LibroCB->setObjectName(QStringLiteral("LibroCB"));
    m_c.LibroCB->setEditable(true);
    // Row n-1 holds book n, which ActualizaCita and the retry in IrHaciaBtnClick both rely on.
    for (int libro = 1; libro <= BookTables::NumLibros; ++libro)
        m_c.LibroCB->addItem(BookTables::NombresSimples(libro));
    m_c.LibroCB->setCurrentIndex(0);
    m_c.LibroCB->setMaxVisibleItems(20);
    auto *etiquetaLibro = new QLabel(QStringLiteral("&Libro:"), contenido);
    etiquetaLibro->setBuddy(m_c.LibroCB);
    formulario->addRow(etiquetaLibro, m_c.LibroCB);
    // 150 and 100 are the upper bounds for the arrows only; the typed text is checked against no
    // upper limit here.
    auto *capitulo = CampoConFlechas(m_c.CapituloEdit, m_c.UpDown1, QStringLiteral("CapituloEdit"),
                                     QStringLiteral("UpDown1"), 150, contenido);
    auto *etiquetaCapitulo = new QLabel(QStringLiteral("&Capítulo:"), contenido);
    etiquetaCapitulo->setBuddy(m_c.CapituloEdit);
    formulario->addRow(etiquetaCapitulo, capitulo);
    auto *verso = CampoConFlechas(m_c.VersoEdit, m_c.UpDown2, QStringLiteral("VersoEdit"), QStringLiteral("UpDown2"),
                                  100, contenido);
    m_c.UpDown1->setAccessibleName(QStringLiteral("Capítulo anterior o siguiente"));
    m_c.UpDown2->setAccessibleName(QStringLiteral("Versículo anterior o siguiente"));
    auto *etiquetaVerso = new QLabel(QStringLiteral("Ve&rsículo:"), contenido);
    etiquetaVerso->setBuddy(m_c.VersoEdit);
    formulario->addRow(etiquetaVerso, verso);
    caja->addLayout(formulario);
    m_c.IrHacia = new QPushButton(QStringLiteral("Ir hac&ia"), contenido);
    m_c.IrHacia->setObjectName(QStringLiteral("IrHacia"));
    // The theme icon is used when there is one, and otherwise the style's forward arrow.
    m_c.IrHacia->setIcon(
        QIcon::fromTheme(QStringLiteral("go-jump"), style()->standardIcon(QStyle::SP_ArrowForward)));
    caja->addWidget(m_c.IrHacia, 0, Qt::AlignRight);

    caja->addWidget(Encabezado(QStringLiteral("Cita corta"), contenido));
    auto *filaCorta = new QHBoxLayout;
    m_c.CitaEdit = new QLineEdit(contenido);
    m_c.CitaEdit->setObjectName(QStringLiteral("CitaEdit"));
    QPalette gris = m_c.CitaEdit->palette();
    // The short-citation text is drawn in gray.
    gris.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
    m_c.CitaEdit->setPalette(gris);
    m_c.CitaEdit->setPlaceholderText(QStringLiteral("mt 6.33"));
    m_c.IrCitaBtn = new QToolButton(contenido);
    m_c.IrCitaBtn->setObjectName(QStringLiteral("IrCitaBtn"));
    m_c.IrCitaBtn->setAutoRaise(true);
    m_c.IrCitaBtn->setToolTip(QStringLiteral("Ir hacia"));
    // The small button shares the go button's icon.
    m_c.IrCitaBtn->setIcon(m_c.IrHacia->icon());
    filaCorta->addWidget(m_c.CitaEdit, 1);
    filaCorta->addWidget(m_c.IrCitaBtn);
    caja->addLayout(filaCorta);
    // The stretch keeps the controls packed at the top of the panel.
    caja->addStretch(1);
    setWidget(contenido);
}

void PanelCita::IrHaciaBtnClick()
{
    // Se lee todo antes de tocar nada: un campo erróneo no deja la posición a medias.
    const QString libro = m_c.LibroCB->currentText();
    // The first attempt uses the box text exactly as typed.
    Pasaje::LecturaCampos lectura = Pasaje::LeeCampos(libro, m_c.CapituloEdit->text(), m_c.VersoEdit->text());
    if (lectura.error == Pasaje::LecturaCampos::LibroIncorrecto) {
        // El libro escrito de otra forma ("éxodo", "1 co") va con los números de los campos y la caja muestra su
        // nombre; una cita entera escrita en la caja ("Juan 3:16") lleva a ella y pone los campos en línea.
        if (const int n = LibroFlexible(libro)) {
            // Retried with book n's simple name, which LeeCampos accepts. The box moves to row n-1
            // only when both numbers also read.
            lectura = Pasaje::LeeCampos(BookTables::NombresSimples(n), m_c.CapituloEdit->text(), m_c.VersoEdit->text());
            if (lectura.error == Pasaje::LecturaCampos::Ninguno)
                m_c.LibroCB->setCurrentIndex(n - 1);
        } else if (const ResultadoCitaCorta cita = AnalizaCitaFlexible(libro); cita.Valida()) {
            m_estado.IrA({cita.cita, EstadoLectura::Origen::Campos, EstadoLectura::Historial::AtrasSalvoRestaurando,
                          EstadoLectura::Tras::CamposArbolExplorador, false, 0, cita.hasta});
            return;
        }
    }
    // An unknown book is reported as information and a bad number as an error; in both cases
    // nothing moves.
    if (lectura.error != Pasaje::LecturaCampos::Ninguno) {
        if (lectura.error == Pasaje::LecturaCampos::LibroIncorrecto)
            Dialogos::Actual().Informacion(window(), lectura.mensaje);
        else
            Dialogos::Actual().Error(window(), lectura.mensaje);
        return;
    }
    // Los campos quedan como los escribió el usuario.
    m_estado.IrA({lectura.cita, EstadoLectura::Origen::Campos, EstadoLectura::Historial::AtrasSalvoRestaurando,
                  EstadoLectura::Tras::ArbolExplorador});
}

void PanelCita::IrCitaBtnClick()
{
    // The short line is read with the same flexible parser as a citation typed into the book box.
    const ResultadoCitaCorta leida = AnalizaCitaFlexible(m_c.CitaEdit->text());
    if (!leida.Valida()) {
        Dialogos::Actual().Informacion(window(), leida.Mensaje());
        return;
    }
    // Un rango llega con sus versículos seleccionados en la página.
    m_estado.IrA({leida.cita, EstadoLectura::Origen::CitaCorta, EstadoLectura::Historial::AtrasSalvoRestaurando,
                  EstadoLectura::Tras::CamposArbolExplorador, false, 0, leida.hasta});
    // La próxima cita escrita reemplaza a esta.
    m_c.CitaEdit->selectAll();
}

void PanelCita::ActualizaCita()
{
    // Read by reference from the state, without a copy.
    const VerseRef &cita = m_estado.CitaActual();
    // Book 0 passes this check, but a negative book or one past the box's rows shows an error and
    // leaves the fields as they were.
    if (cita.book < 0 || cita.book > m_c.LibroCB->count()) {
        Dialogos::Actual().Error(window(), MensajeActualizacion);
        return;
    }
    // Book 0 gives index -1, so no row is selected, and the next line empties the typed text as
    // well.
    m_c.LibroCB->setCurrentIndex(cita.book - 1);
    if (cita.book == 0)
        m_c.LibroCB->setEditText(QString());
    // Chapter and verse are written as plain numbers, even when the book is 0.
    m_c.CapituloEdit->setText(QString::number(cita.chapter));
    m_c.VersoEdit->setText(QString::number(cita.verse));
}

bool PanelCita::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (objeto == m_c.CitaEdit) {
            // Enter in the short line navigates, and the event still goes on to the line.
            if (EsIntroSola(tecla))
                IrCitaBtnClick();
        } else if (EsIntroSola(tecla)) {
            // La caja pasa la tecla a su línea de edición sin filtros: cada Intro llega por un solo camino.
            IrHaciaBtnClick();
            // Intro en la caja elegiría el elemento parecido y cambiaría lo escrito.
            return objeto == m_c.LibroCB || objeto == m_c.LibroCB->lineEdit();
        } else if (objeto == m_c.CapituloEdit || objeto == m_c.VersoEdit) {
            // Every character of the key's text must be allowed, or the whole key is dropped. "a"
            // is blocked, while Backspace and keys with empty text pass.
            for (const QChar c : tecla->text()) {
                if (!Pasaje::CaracterAdmitido(c))
                    return true;
            }
        }
    }
    // Any key not dropped above, and any other event, goes on through the base filter.
    return QDockWidget::eventFilter(objeto, evento);
}
