#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

class QToolButton;

// La paleta de colores de las barras: una rejilla de muestras para elegir uno. Puede no tener color.
class PaletaColores : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaletaColores)

public:
    struct Muestra
    {
        QColor color;
        QString nombre;
    };
    // Las 40 muestras, en filas de 8.
    static const QList<Muestra> &Estandar();
    static constexpr int Columnas = 8;

    explicit PaletaColores(QWidget *parent = nullptr);

    // Inválido: sin color.
    QColor Color() const { return m_color; }
    // Avisa con Cambiado aunque no lo pida el usuario.
    void PonColor(const QColor &color);

Q_SIGNALS:
    void Cambiado();
    // El usuario tomó una muestra: quien muestra la paleta en un menú lo cierra.
    void Elegido();

private:
    void MarcaActual();

    QColor m_color = Qt::black;
    QList<QToolButton *> m_muestras;
};

// El icono de un botón de color: `base` con una barra de 4 píxeles del color abajo (vacía y con marco si no hay
// color). Deshabilitado, sin barra.
QIcon IconoConBarra(const QIcon &base, const QColor &color, int lado = 16);
