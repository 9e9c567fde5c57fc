#include "PanelUtilidades.h"

#include <QListWidget>
#include <QPushButton>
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

PanelUtilidades::PanelUtilidades(QWidget *parent)
    : QDockWidget(QStringLiteral("Utilidades"), parent)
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
}
