#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

// Lo que se lee en un control: el texto que muestra, como se lo da a un lector de pantalla (de una etiqueta con
// HTML, el texto sin marcas).
inline QString LoQueSeLee(QWidget *control)
{
    QAccessibleInterface *interfaz = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    return interfaz ? interfaz->text(QAccessible::Name) : QString();
}

// La indicación que aparece al dejar el ratón en `punto` del control, como la pide Qt; nullptr si no aparece.
inline QLabel *MuestraIndicacion(QWidget *control, const QPoint &punto)
{
    QHelpEvent pedido(QEvent::ToolTip, punto, control->mapToGlobal(punto));
    QApplication::sendEvent(control, &pedido);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible())
            return qobject_cast<QLabel *>(w);
    }
    return nullptr;
}

inline bool TieneColor(const QImage &imagen, const QColor &color)
{
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            if (imagen.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

// Un color que ningún icono ni tema usa: una imagen de este color a la vista es una imagen cargada.
inline const QColor Magenta{255, 0, 255};

inline bool GuardaImagenMagenta(const QString &ruta)
{
    QImage imagen(120, 120, QImage::Format_RGB32);
    imagen.fill(Magenta);
    return imagen.save(ruta);
}

// La caja de mensaje de verdad que abre `abre`: lo que dice y cómo se ve. La cierra con su primer botón.
struct CajaVista
{
    QString texto;
    QImage imagen;
};
inline CajaVista MiraCaja(const std::function<void()> &abre)
{
    CajaVista vista;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible())
            return;
        reloj.stop();
        vista.texto = LoQueSeLee(caja->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
        vista.imagen = caja->grab().toImage();
        caja->buttons().constFirst()->click();
    });
    reloj.start();
    abre();
    return vista;
}
