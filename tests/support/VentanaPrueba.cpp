#include "VentanaPrueba.h"

#include "EstadoLectura.h"
#include "Principal.h"
#include "VisorHtml.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

VentanaPrueba::VentanaPrueba(const QString &dirPrograma, bool mostrar)
    : m_estado(std::make_unique<EstadoLectura>())
    , m_ventana(std::make_unique<TOrvelaForm>(*m_estado, dirPrograma))
{
    m_ventana->FormCreate();
    if (mostrar)
        Muestra();
}

VentanaPrueba::~VentanaPrueba() = default;

QWidget *VentanaPrueba::Raiz() const
{
    return m_ventana.get();
}

void VentanaPrueba::Muestra()
{
    m_ventana->show();
    if (!QTest::qWaitForWindowExposed(m_ventana.get()))
        throw std::runtime_error("la ventana principal no llegó a mostrarse");
}

void VentanaPrueba::Cierra()
{
    m_ventana->close();
    m_ventana.reset();
}

QAction *VentanaPrueba::Accion(const QString &nombre) const
{
    auto *accion = m_ventana->findChild<QAction *>(nombre);
    if (!accion)
        throw std::runtime_error("no hay acción " + nombre.toStdString());
    return accion;
}

void VentanaPrueba::Dispara(const QString &nombre) const
{
    QAction *accion = Accion(nombre);
    // Una acción deshabilitada no hace nada: la prueba pasaría por la razón equivocada.
    if (!accion->isEnabled())
        throw std::runtime_error("la acción " + nombre.toStdString() + " está deshabilitada");
    accion->trigger();
}

void VentanaPrueba::Escribe(const QString &nombre, const QString &texto, bool intro) const
{
    QWidget *control = Control(nombre);
    if (auto *caja = qobject_cast<QComboBox *>(control); caja && caja->lineEdit())
        control = caja->lineEdit();
    control->setFocus();
    if (auto *campo = qobject_cast<QLineEdit *>(control))
        campo->selectAll();
    QTest::keyClicks(control, texto);
    if (intro)
        QTest::keyClick(control, Qt::Key_Return);
}

QString VentanaPrueba::TextoPagina() const
{
    return Control<VisorHtml>(QStringLiteral("Visor"))->toPlainText();
}
