#include "VentanaPrueba.h"

#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "AlmacenAjustes.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "Principal.h"
#include "Temas.h"
#include "VisorHtml.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

VentanaPrueba::VentanaPrueba(const QString &dirPrograma, bool mostrar, MotorVoz *voz)
    : m_estado(std::make_unique<EstadoLectura>())
    , m_ventana(CreaVentana(*m_estado, dirPrograma, voz))
{
    // Una ventana de prueba nunca espera a un usuario: sin una puerta de prueba puesta, la cita del día del
    // arranque quedaría abierta.
    if (!dynamic_cast<DialogosPrueba *>(&Dialogos::Actual()))
        Dialogos::Usa(std::make_unique<DialogosPrueba>());
    m_ventana->FormCreate();
    if (mostrar)
        Muestra();
}

VentanaPrueba::~VentanaPrueba() = default;

std::unique_ptr<TOrvelaForm> VentanaPrueba::CreaVentana(EstadoLectura &estado, const QString &dirPrograma,
                                                        MotorVoz *voz)
{
    // Como el arranque del programa: el tema guardado, antes de los widgets.
    Temas::AplicaAntesDeCrear(
        AlmacenAjustes(AjustesPrincipal::Clave, AjustesPrincipal::Seccion).Lee(QStringLiteral("Temas_Theme")));
    return std::make_unique<TOrvelaForm>(estado, dirPrograma, voz);
}

QWidget *VentanaPrueba::Raiz() const
{
    return m_ventana.get();
}

void VentanaPrueba::Muestra()
{
    QSignalSpy terminado(m_ventana.get(), &TOrvelaForm::ArranqueTerminado);
    m_ventana->show();
    if (!QTest::qWaitForWindowExposed(m_ventana.get()))
        throw std::runtime_error("la ventana principal no llegó a mostrarse");
    // Como el usuario: la primera página pintada, y tras ella las demás versiones, la cita del día y la voz.
    if (terminado.isEmpty() && !terminado.wait(10000))
        throw std::runtime_error("el arranque no llegó a terminar");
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

BancoVentana::BancoVentana()
    : m_tmp(std::make_unique<QTemporaryDir>())
{
}

BancoVentana::~BancoVentana()
{
    ::Dialogos::Usa(nullptr);
}

bool BancoVentana::Prepara(int versiculosPorCapitulo)
{
    return Prepara(FixturaTextos::BibliaCompleta(versiculosPorCapitulo));
}

bool BancoVentana::Prepara(const QList<VersoFixtura> &versos)
{
    if (!m_tmp->isValid())
        return false;
    PreparaAplicacion();
    m_dialogos = InstalaDialogosPrueba();
    m_programa = m_tmp->filePath(QStringLiteral("programa"));
    return FixturaTextos::ProgramaDeUnaVersion(m_programa, versos);
}

std::unique_ptr<VentanaPrueba> BancoVentana::Nueva()
{
    AjustesLimpios(*m_tmp);
    m_dialogos->Limpia();
    auto ventana = std::make_unique<VentanaPrueba>(m_programa);
    // Lo que pidió el arranque (la cita del día) no es de la prueba.
    m_dialogos->Limpia();
    return ventana;
}

QString BancoVentana::Carpeta(const QString &nombre) const
{
    return m_tmp->filePath(nombre);
}
