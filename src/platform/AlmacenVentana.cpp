#include "AlmacenVentana.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace {
constexpr qint32 SwNormal = 1;
constexpr qint32 SwMinimizada = 2;
constexpr qint32 SwMaximizada = 3;

QRect DentroDe(QRect lugar, const QRect &pantalla)
{
    lugar.setSize(lugar.size().boundedTo(pantalla.size()));
    if (lugar.right() > pantalla.right())
        lugar.moveRight(pantalla.right());
    if (lugar.bottom() > pantalla.bottom())
        lugar.moveBottom(pantalla.bottom());
    if (lugar.left() < pantalla.left())
        lugar.moveLeft(pantalla.left());
    if (lugar.top() < pantalla.top())
        lugar.moveTop(pantalla.top());
    return lugar;
}
} // namespace

AlmacenVentana::AlmacenVentana(QWidget *ventana, const QString &nombre, const QString &clave,
                               const QString &seccion, bool conColocacion)
    : QObject(ventana)
    , m_ventana(ventana)
    , m_almacen(clave, seccion)
{
    setObjectName(nombre);
    if (conColocacion)
        m_almacen.ConColocacion([this] { return LeeColocacion(); },
                                [this](const AlmacenFormulario::Colocacion &c) { PonColocacion(c); });
    ventana->installEventFilter(this);
}

bool AlmacenVentana::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ventana && evento->type() == QEvent::Show && !m_almacen.Restaurado())
        Restaura();
    return QObject::eventFilter(objeto, evento);
}

void AlmacenVentana::Restaura()
{
    m_almacen.Restaura();
    if (!m_alRestaurar)
        return;
    try {
        m_alRestaurar();
    } catch (const std::exception &e) {
        qWarning("Restauración de %s incompleta: %s", qPrintable(objectName()), e.what());
    }
}

bool AlmacenVentana::Guarda()
{
    m_guardado = true;
    // Una ventana que nunca se mostró no leyó sus ajustes: guardarla pisaría los del usuario con los de diseño.
    if (!m_almacen.Restaurado())
        return true;
    const bool hecho = m_almacen.Guarda();
    if (!hecho)
        qWarning("No se pudieron guardar los ajustes en %s", qPrintable(m_almacen.Ajustes().Ruta()));
    return hecho;
}

void AlmacenVentana::GuardaSiFalta()
{
    if (!m_guardado)
        Guarda();
}

AlmacenFormulario::Colocacion AlmacenVentana::LeeColocacion() const
{
    AlmacenFormulario::Colocacion c;
    if (!m_ventana)
        return c;
    Lugar lugar{m_ventana->geometry(), m_ventana->windowState()};
    if (lugar.estado & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        lugar.normal = m_ventana->normalGeometry();
    if (m_lugarPropio) {
        if (const auto propio = m_lugarPropio())
            lugar = *propio;
    }
    c.ShowCmd = lugar.estado & Qt::WindowMinimized   ? SwMinimizada
                : lugar.estado & Qt::WindowMaximized ? SwMaximizada
                                                     : SwNormal;
    c.PixelsPerInch = m_ventana->logicalDpiY();
    c.Normal = lugar.normal.isValid() ? lugar.normal : m_ventana->geometry();
    // Se guarda al cerrar: la ventana ya no cuenta como visible.
    c.Visible = false;
    return c;
}

void AlmacenVentana::PonColocacion(const AlmacenFormulario::Colocacion &c)
{
    if (!m_ventana)
        return;
    // Un lugar fuera de todas las pantallas (otro monitor, otra resolución) deja el de diseño; uno más grande
    // que la pantalla donde cae se achica y se mete en ella: si no, volvería a guardarse así.
    const QScreen *donde = nullptr;
    qint64 comun = 0;
    for (const QScreen *pantalla : QGuiApplication::screens()) {
        const QRect cruce = pantalla->availableGeometry().intersected(c.Normal);
        if (!cruce.isEmpty() && qint64(cruce.width()) * cruce.height() > comun) {
            comun = qint64(cruce.width()) * cruce.height();
            donde = pantalla;
        }
    }
    if (c.Normal.isValid() && donde) {
        // El marco que pone el escritorio también ha de caber, si ya se sabe cuánto ocupa.
        const QRect dentro = m_ventana->geometry();
        const QRect fuera = m_ventana->frameGeometry();
        const QMargins marco(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                             fuera.bottom() - dentro.bottom());
        m_ventana->setGeometry(DentroDe(c.Normal, donde->availableGeometry() - marco));
    }
    // Minimizada no se restaura: una ventana que arranca minimizada parece no haber arrancado. Maximizar
    // dentro del propio aviso de mostrar lo deshace la plataforma al terminar de mostrar: va después.
    if (c.ShowCmd == SwMaximizada) {
        QMetaObject::invokeMethod(
            m_ventana,
            [ventana = m_ventana] {
                if (ventana)
                    ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
            },
            Qt::QueuedConnection);
    }
}

void CentraEnPantalla(QWidget &ventana, const QScreen *pantalla)
{
    if (!pantalla)
        return;
    QRect marco = ventana.frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana.move(marco.topLeft());
}

void MeteEnPantalla(QWidget &ventana)
{
    const QScreen *pantalla = ventana.screen();
    if (!pantalla)
        return;
    const QRect escritorio = pantalla->availableGeometry();
    QRect marco = ventana.frameGeometry();
    // El tamaño que tendrá: el gestor de ventanas puede no haber aplicado aún el mínimo recién crecido.
    marco.setWidth(std::max(marco.width(), ventana.minimumWidth() + marco.width() - ventana.width()));
    marco.setHeight(std::max(marco.height(), ventana.minimumHeight() + marco.height() - ventana.height()));
    if (escritorio.contains(marco))
        return;
    QPoint lugar = marco.topLeft();
    lugar.setX(std::max(escritorio.left(), std::min(lugar.x(), escritorio.right() + 1 - marco.width())));
    lugar.setY(std::max(escritorio.top(), std::min(lugar.y(), escritorio.bottom() + 1 - marco.height())));
    ventana.move(lugar);
}
