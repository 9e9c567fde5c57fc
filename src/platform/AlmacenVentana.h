#pragma once

#include "AlmacenFormulario.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

// El componente de ajustes de una ventana: restaura su almacén la primera vez que la ventana se muestra
// (antes que el manejador de mostrar de la ventana) y lo guarda cuando la ventana, aceptado el cierre,
// llama a `Guarda`; si la ventana se destruye sin haber guardado, `GuardaSiFalta` guarda entonces.
class AlmacenVentana final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlmacenVentana)

public:
    struct Lugar
    {
        QRect normal;
        Qt::WindowStates estado;
    };

    AlmacenVentana(QWidget *ventana, const QString &nombre, const QString &clave, const QString &seccion,
                   bool conColocacion);

    AlmacenFormulario &Almacen() { return m_almacen; }
    // El manejador de restauración de la ventana: corre tras las propiedades y los valores.
    void AlRestaurar(std::function<void()> manejador) { m_alRestaurar = std::move(manejador); }
    // Para la pantalla completa: el lugar normal que se guarda en vez del que tiene la ventana ahora.
    void LugarPropio(std::function<std::optional<Lugar>()> lugar) { m_lugarPropio = std::move(lugar); }

    QString LeeValor(const QString &nombre) const { return m_almacen.LeeValor(nombre); }
    void PonValor(const QString &nombre, const QString &valor) { m_almacen.PonValor(nombre, valor); }

    bool Guarda();
    void GuardaSiFalta();
    bool Restaurado() const { return m_almacen.Restaurado(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Restaura();
    AlmacenFormulario::Colocacion LeeColocacion() const;
    void PonColocacion(const AlmacenFormulario::Colocacion &colocacion);

    QPointer<QWidget> m_ventana;
    AlmacenFormulario m_almacen;
    std::function<void()> m_alRestaurar;
    std::function<std::optional<Lugar>()> m_lugarPropio;
    bool m_guardado = false;
};

// Pone `ventana`, marco incluido, en el centro del escritorio de `pantalla` (nula: no la mueve).
void CentraEnPantalla(QWidget &ventana, const QScreen *pantalla);

// Corre `ventana` lo justo para que su marco quede dentro del escritorio de su pantalla; si es más grande que el
// escritorio, la arrima a la esquina de arriba a la izquierda.
void MeteEnPantalla(QWidget &ventana);
