/*
 * Holds the process-wide dialog implementation and three implementations of it. Dialogos::Actual
 * creates a DialogosQt lazily unless Usa installed another one. DialogosQt opens real Qt dialogs
 * and shows its messages as plain text through Caja. DialogosPrueba records each request in
 * m_pedidos and answers from two FIFO queues: typed responses, taken by Toma, for the standard
 * dialogs, and handler functions, taken by Ejecuta, for the program's own dialogs. DialogosConsola
 * keeps that recording, prints messages to stderr and rejects its own dialogs without showing
 * them.
 */
#include "Dialogos.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cstdio>

namespace {

// Owns the current implementation. Usa replaces it and destroys the previous one, so a reference
// taken from Actual before a swap must not be used after it.
std::unique_ptr<Dialogos> &Instancia()
{
    static std::unique_ptr<Dialogos> actual;
    return actual;
}

// Los mensajes llevan nombres de archivos y textos de los catálogos: siempre texto llano, nunca HTML que cargue
// imágenes.
int Caja(QWidget *padre, QMessageBox::Icon icono, const QString &texto, QMessageBox::StandardButtons botones)
{
    // El texto puede traer "\r" como salto de línea.
    QString visible = texto;
    visible.replace(u'\r', u'\n');
    QMessageBox caja(icono, QCoreApplication::applicationName(), visible, botones, padre);
    caja.setTextFormat(Qt::PlainText);
    // exec returns the value of the clicked standard button, which Pregunta casts back to
    // StandardButton.
    return caja.exec();
}

} // namespace

// Created on first use, so tests that call Usa before any dialog never build a DialogosQt. After
// Usa(nullptr), the next call builds a fresh one.
Dialogos &Dialogos::Actual()
{
    auto &actual = Instancia();
    if (!actual)
        actual = std::make_unique<DialogosQt>();
    return *actual;
}

void Dialogos::Usa(std::unique_ptr<Dialogos> nueva)
{
    Instancia() = std::move(nueva);
}

void DialogosQt::Informacion(QWidget *padre, const QString &texto)
{
    Caja(padre, QMessageBox::NoIcon, texto, QMessageBox::Ok);
}

void DialogosQt::Error(QWidget *padre, const QString &texto)
{
    Caja(padre, QMessageBox::Critical, texto, QMessageBox::Ok);
}

QMessageBox::StandardButton DialogosQt::Pregunta(QWidget *padre, const QString &texto,
                                                 QMessageBox::StandardButtons botones, QMessageBox::Icon icono)
{
    return static_cast<QMessageBox::StandardButton>(Caja(padre, icono, texto, botones));
}

QString DialogosQt::AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto, const QString &filtro)
{
    return QFileDialog::getOpenFileName(padre, titulo, propuesto, filtro);
}

QString DialogosQt::GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                   const QString &filtro, const QString &sufijo)
{
    if (sufijo.isEmpty())
        return QFileDialog::getSaveFileName(padre, titulo, propuesto, filtro);
    // getSaveFileName no sabe de sufijo: el nombre sin extensión se completaría después de preguntar.
    QFileDialog d(padre, titulo, propuesto, filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(sufijo);
    // A rejected dialog, or one accepted with nothing selected, yields an empty string, the same
    // cancel signal the static helpers give.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

std::optional<QColor> DialogosQt::Color(QWidget *padre, const QColor &inicial)
{
    const QColor c = QColorDialog::getColor(inicial, padre);
    // getColor returns an invalid color on cancel, and that becomes nullopt.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> DialogosQt::Fuente(QWidget *padre, const QFont &inicial)
{
    bool aceptado = false;
    const QFont f = QFontDialog::getFont(&aceptado, inicial, padre);
    // A font has no invalid value, so only the accepted flag tells a cancel apart.
    if (!aceptado)
        return std::nullopt;
    return f;
}

bool DialogosQt::ConfigurarPagina(QWidget *padre, QPrinter &impresora)
{
    QPageSetupDialog d(&impresora, padre);
    return d.exec() == QDialog::Accepted;
}

bool DialogosQt::ConfigurarImpresora(QWidget *padre, QPrinter &impresora, UsoImpresora uso)
{
    QPrintDialog d(&impresora, padre);
    if (uso == UsoImpresora::Configurar) {
        // Solo la impresora, el papel y la orientación: ni páginas ni copias, y un botón que no promete imprimir.
        d.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        d.setWindowTitle(TituloConfigurarImpresora);
        // The Ok button is found by searching the dialog's children. If there is no
        // QDialogButtonBox, the label stays as Qt set it.
        if (auto *botones = d.findChild<QDialogButtonBox *>()) {
            if (QPushButton *aceptar = botones->button(QDialogButtonBox::Ok))
                aceptar->setText(QStringLiteral("&Aceptar"));
        }
    }
    return d.exec() == QDialog::Accepted;
}

int DialogosQt::Ejecuta(QDialog &dialogo)
{
    return dialogo.exec();
}

// Pops the front response even when its type isn't T, so a mismatched answer is consumed and the
// caller gets nullopt. For example, with a QString at the front, Pregunta discards it and falls
// back to its default button, leaving the next response for the following call.
template<typename T>
std::optional<T> DialogosPrueba::Toma()
{
    if (m_respuestas.empty())
        return std::nullopt;
    Respuesta r = std::move(m_respuestas.front());
    m_respuestas.pop_front();
    if (const T *valor = std::get_if<T>(&r))
        return *valor;
    return std::nullopt;
}

QStringList DialogosPrueba::Mensajes() const
{
    QStringList textos;
    // Only information and error requests count; questions carry text too but are left out.
    for (const Pedido &p : m_pedidos) {
        if (p.tipo == Tipo::Informacion || p.tipo == Tipo::Error)
            textos << p.texto;
    }
    return textos;
}

void DialogosPrueba::Limpia()
{
    m_respuestas.clear();
    m_manejos.clear();
    m_pedidos.clear();
}

void DialogosPrueba::Informacion(QWidget *, const QString &texto)
{
    m_pedidos.append({Tipo::Informacion, texto, {}, {}});
}

void DialogosPrueba::Error(QWidget *, const QString &texto)
{
    m_pedidos.append({Tipo::Error, texto, {}, {}});
}

QMessageBox::StandardButton DialogosPrueba::Pregunta(QWidget *, const QString &texto,
                                                     QMessageBox::StandardButtons botones, QMessageBox::Icon icono)
{
    m_pedidos.append({Tipo::Pregunta, texto, {}, {}, icono});
    if (auto r = Toma<QMessageBox::StandardButton>())
        return *r;
    // The default when no response is queued is Cancel if it is offered, otherwise No. For
    // example, Yes|No gives No.
    return botones.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
}

QString DialogosPrueba::AbrirArchivo(QWidget *, const QString &titulo, const QString &propuesto, const QString &filtro)
{
    m_pedidos.append({Tipo::AbrirArchivo, titulo, propuesto, filtro});
    return Toma<QString>().value_or(QString());
}

QString DialogosPrueba::GuardarArchivo(QWidget *, const QString &titulo, const QString &propuesto,
                                       const QString &filtro, const QString &sufijo)
{
    m_pedidos.append({Tipo::GuardarArchivo, titulo, propuesto, filtro, QMessageBox::NoIcon, sufijo});
    return Toma<QString>().value_or(QString());
}

std::optional<QColor> DialogosPrueba::Color(QWidget *, const QColor &inicial)
{
    m_pedidos.append({Tipo::Color, inicial.name(), {}, {}});
    return Toma<QColor>();
}

std::optional<QFont> DialogosPrueba::Fuente(QWidget *, const QFont &inicial)
{
    m_pedidos.append({Tipo::Fuente, inicial.family(), {}, {}});
    return Toma<QFont>();
}

bool DialogosPrueba::ConfigurarPagina(QWidget *, QPrinter &impresora)
{
    m_pedidos.append({Tipo::Pagina, {}, {}, {}});
    if (m_respuestas.empty())
        return false;
    // A queued QPageLayout is applied to the printer and counts as acceptance. Any other front
    // value goes through Toma, where only a bool is honored.
    if (const auto *diseno = std::get_if<QPageLayout>(&m_respuestas.front())) {
        impresora.setPageLayout(*diseno);
        m_respuestas.pop_front();
        return true;
    }
    return Toma<bool>().value_or(false);
}

bool DialogosPrueba::ConfigurarImpresora(QWidget *, QPrinter &impresora, UsoImpresora uso)
{
    m_pedidos.append({Tipo::Impresora,
                      uso == UsoImpresora::Configurar ? DialogosQt::TituloConfigurarImpresora : QStringLiteral("Imprimir"),
                      {}, {}});
    if (m_respuestas.empty())
        return false;
    // An ImpresoraPdf sends output to a PDF file and copies its paper, page ranges and copy
    // settings into the printer, as a user choosing them in the real dialog would.
    if (const auto *pdf = std::get_if<ImpresoraPdf>(&m_respuestas.front())) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf->ruta);
        if (pdf->papel) {
            impresora.setPageSize(pdf->papel->pageSize());
            impresora.setPageOrientation(pdf->papel->orientation());
        }
        // Como el diálogo de Qt: un rango elegido deja la impresión en "páginas".
        if (!pdf->paginas.isEmpty()) {
            impresora.setPrintRange(QPrinter::PageRange);
            impresora.setPageRanges(QPageRanges::fromString(pdf->paginas));
        }
        impresora.setCopyCount(pdf->copias);
        impresora.setCollateCopies(pdf->juntas);
        m_respuestas.pop_front();
        return true;
    }
    return Toma<bool>().value_or(false);
}

int DialogosPrueba::Ejecuta(QDialog &dialogo)
{
    m_pedidos.append({Tipo::Dialogo, dialogo.windowTitle(), {}, {}});
    // Starts as Rejected, so a handler that never calls accept or reject leaves that result.
    dialogo.setResult(QDialog::Rejected);
    if (!m_manejos.empty()) {
        Manejo manejo = std::move(m_manejos.front());
        m_manejos.pop_front();
        // Visible como con exec(), para que el manejo vea el foco y las selecciones que pone al abrirse.
        dialogo.show();
        manejo(dialogo);
    }
    // A handler may leave the dialog open; rejecting it here keeps it from staying on screen after
    // the call and sets the Rejected result.
    if (dialogo.isVisible())
        dialogo.reject();
    return dialogo.result();
}

void DialogosConsola::Informacion(QWidget *padre, const QString &texto)
{
    // Recording through the base class keeps Mensajes working in console runs too.
    DialogosPrueba::Informacion(padre, texto);
    std::fprintf(stderr, "Mensaje: %s\n", qUtf8Printable(texto));
}

void DialogosConsola::Error(QWidget *padre, const QString &texto)
{
    DialogosPrueba::Error(padre, texto);
    std::fprintf(stderr, "Error: %s\n", qUtf8Printable(texto));
}

int DialogosConsola::Ejecuta(QDialog &dialogo)
{
    // Records the request directly with Anota and skips DialogosPrueba::Ejecuta, so no handler
    // runs and the dialog is never shown.
    Anota({Tipo::Dialogo, dialogo.windowTitle(), {}, {}});
    return QDialog::Rejected;
}
