#include "PanelUtilidades.h"

#include "ASepara.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Separa.h"
#include "Separadores.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Los enlaces del panel: toman el foco como un control, se ven como un enlace.
QPushButton *Enlace(const QString &nombre, const QString &texto, const QString &icono, QWidget *padre)
{
    auto *enlace = new QPushButton(texto, padre);
    enlace->setObjectName(nombre);
    enlace->setFlat(true);
    enlace->setCursor(Qt::PointingHandCursor);
    enlace->setIcon(QIcon::fromTheme(icono));
    enlace->setStyleSheet(QStringLiteral(
        "QPushButton { color: palette(link); text-align: left; border: none; padding: 2px 4px; }"
        "QPushButton:hover, QPushButton:focus { text-decoration: underline; }"));
    return enlace;
}

} // namespace

PanelUtilidades::PanelUtilidades(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(QStringLiteral("Utilidades"), parent), m_estado(estado), m_tabla(new Separadores(this))
{
    setObjectName(QStringLiteral("UtilidadesPanel"));
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->setSpacing(2);
    m_c.BuscarLink = Enlace(QStringLiteral("BuscarLink"), QStringLiteral("Opciones"), QStringLiteral("configure"),
                            contenido);
    m_c.AsignaSeparadorLink = Enlace(QStringLiteral("AsignaSeparadorLink"), QStringLiteral("Asignar Separador"),
                                     QStringLiteral("bookmark-new"), contenido);
    m_c.GuardarSeparadorLink = Enlace(QStringLiteral("GuardarSeparadorLink"), QStringLiteral("Guardar Separadores"),
                                      QStringLiteral("document-save"), contenido);
    m_c.AbrirLink = Enlace(QStringLiteral("AbrirLink"), QStringLiteral("Abrir Separadores"),
                           QStringLiteral("document-open"), contenido);
    for (QPushButton *enlace : {m_c.BuscarLink, m_c.AsignaSeparadorLink, m_c.GuardarSeparadorLink, m_c.AbrirLink})
        caja->addWidget(enlace);
    m_c.SeparadoresLB = new QListWidget(contenido);
    m_c.SeparadoresLB->setObjectName(QStringLiteral("SeparadoresLB"));
    m_c.SeparadoresLB->setToolTip(QStringLiteral("Seleciona una cita bíblica del listado. (Ctrl+J)"));
    caja->addWidget(m_c.SeparadoresLB, 1);
    setWidget(contenido);

    connect(m_tabla, &Separadores::Cambiados, this, &PanelUtilidades::MuestraLista);
    connect(m_c.AsignaSeparadorLink, &QPushButton::clicked, this, &PanelUtilidades::AsignaSeparador);
    connect(m_c.GuardarSeparadorLink, &QPushButton::clicked, this, &PanelUtilidades::GuardaSeparadores);
    connect(m_c.AbrirLink, &QPushButton::clicked, this, &PanelUtilidades::AbreSeparadores);
    // Las flechas cambian la fila actual; un clic sobre la fila que ya lo es también cuenta.
    connect(m_c.SeparadoresLB, &QListWidget::currentRowChanged, this,
            [this](int fila) { LineaElegida(fila, false); });
    connect(m_c.SeparadoresLB, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *linea) { LineaElegida(m_c.SeparadoresLB->row(linea), true); });
}

void PanelUtilidades::MuestraLista()
{
    // Rellenar no es elegir: ninguna línea lleva a su cita.
    const QSignalBlocker bloqueo(m_c.SeparadoresLB);
    m_c.SeparadoresLB->clear();
    m_c.SeparadoresLB->addItems(m_tabla->Lineas());
}

void PanelUtilidades::LineaElegida(int fila, bool porClic)
{
    // La fila actual sin selección (la que pone el foco al entrar) no elige nada.
    const QListWidgetItem *linea = m_c.SeparadoresLB->item(fila);
    if (!linea || !linea->isSelected())
        return;
    // El clic que acaba de cambiar la fila ya fue a su cita.
    if (porClic && m_estado.CitaActual() == m_tabla->Entrada(fila).Cita())
        return;
    IrASeparador(fila);
}

QWidget *PanelUtilidades::Dueno() const { return parentWidget() ? parentWidget()->window() : window(); }

void PanelUtilidades::Informa(bool hecho, const QString &mensaje)
{
    if (mensaje.isEmpty())
        return;
    if (hecho)
        Dialogos::Actual().Informacion(Dueno(), mensaje);
    else
        Dialogos::Actual().Error(Dueno(), mensaje);
}

void PanelUtilidades::AsignaSeparador()
{
    const VerseRef cita = m_estado.CitaActual();
    TASeparadorForm dialogo(m_tabla->Lineas(), Separadores::NombrePropuesto(cita), Dueno());
    if (Dialogos::Actual().Ejecuta(dialogo) != QDialog::Accepted)
        return;
    const Separadores::Resultado r = m_tabla->Agrega(cita, dialogo.Nombre());
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::SeleccionaSeparador()
{
    TSeparaForm dialogo(m_tabla->Lineas(), Dueno());
    if (Dialogos::Actual().Ejecuta(dialogo) != QDialog::Accepted)
        return;
    if (const int elegido = dialogo.Elegido(); elegido >= 0)
        IrASeparador(elegido);
}

void PanelUtilidades::GuardaSeparadores()
{
    const QString ruta = Dialogos::Actual().GuardarArchivo(Dueno(), QStringLiteral("Guardar separadores"), QString(),
                                                           QStringLiteral("*.dat"), QStringLiteral("dat"));
    if (ruta.isEmpty())
        return;
    const Separadores::Resultado r = m_tabla->Guarda(ruta);
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::AbreSeparadores()
{
    const QString ruta = Dialogos::Actual().AbrirArchivo(Dueno(), QStringLiteral("Abrir separadores"), QString(),
                                                         QStringLiteral("Separadores (*.dat);;Todos los archivos (*)"));
    if (ruta.isEmpty())
        return;
    const Separadores::Resultado r = m_tabla->Abre(ruta);
    Informa(r.hecho, r.mensaje);
}

void PanelUtilidades::IrASeparador(int indice)
{
    if (indice < 0 || indice >= m_tabla->Cuenta())
        return;
    m_estado.IrA({m_tabla->Entrada(indice).Cita(), EstadoLectura::Origen::Separador,
                  EstadoLectura::Historial::Ninguno});
}
