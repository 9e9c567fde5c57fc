/*
 * Builds a drop-down color picker: the constructor lays out every entry in a grid inside a menu,
 * with full-width entries on rows of their own and swatches filling the columns left to right. A
 * click on any grid button closes the menu and goes through Elige, which takes the entry's color
 * if it has one and then emits Seleccionado. PonColor sets the color without emitting. PintaBoton
 * redraws the button icon after each change.
 */
#include "SelectorColor.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidgetAction>

namespace {

QIcon Muestra(const QColor &color, QSize lado)
{
    QPixmap pixmap(lado);
    pixmap.fill(color);
    QPainter pintor(&pixmap);
    pintor.setPen(QColor(0x80, 0x80, 0x80));
    // The border ends at width-1 and height-1 so it stays inside the pixmap.
    pintor.drawRect(0, 0, lado.width() - 1, lado.height() - 1);
    return QIcon(pixmap);
}

} // namespace

SelectorColor::SelectorColor(QList<EntradaColor> entradas, int columnas, QWidget *parent)
    : QToolButton(parent)
    , m_entradas(std::move(entradas))
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(56, 12));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_menu = new QMenu(this);
    auto *rejilla = new QWidget(m_menu);
    auto *capa = new QGridLayout(rejilla);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    int fila = 0;
    int columna = 0;
    for (int i = 0; i < m_entradas.size(); ++i) {
        const EntradaColor &e = m_entradas.at(i);
        QAbstractButton *boton = nullptr;
        if (e.anchoCompleto) {
            auto *b = new QPushButton(e.texto, rejilla);
            b->setFlat(true);
            boton = b;
            // A full-width entry after a partial swatch row starts a new row. For example, with 8
            // columns and columna 3, it goes on fila+1, and fila then advances again so the next
            // swatches start on a fresh row.
            if (columna > 0) {
                ++fila;
                columna = 0;
            }
            capa->addWidget(b, fila++, 0, 1, columnas);
        } else {
            auto *b = new QToolButton(rejilla);
            b->setAutoRaise(true);
            b->setIconSize(QSize(14, 14));
            b->setIcon(Muestra(ColorQt(*e.color), QSize(14, 14)));
            boton = b;
            capa->addWidget(b, fila, columna);
            if (++columna == columnas) {
                columna = 0;
                ++fila;
            }
        }
        boton->setObjectName(QStringLiteral("Entrada%1").arg(i));
        boton->setToolTip(e.indicacion);
        // i is captured by value so each button reports its own index.
        connect(boton, &QAbstractButton::clicked, this, [this, i] {
            m_menu->close();
            Elige(i);
        });
    }
    auto *accion = new QWidgetAction(m_menu);
    accion->setDefaultWidget(rejilla);
    m_menu->addAction(accion);
    setMenu(m_menu);
    PintaBoton();
}

void SelectorColor::PonColor(PalabraColor color)
{
    m_color = color;
    PintaBoton();
}

void SelectorColor::Elige(int indice)
{
    if (indice < 0 || indice >= m_entradas.size())
        return;
    // An entry without a color keeps the current color but still emits, so the caller decides what
    // to do.
    if (const auto color = m_entradas.at(indice).color)
        PonColor(*color);
    Q_EMIT Seleccionado(indice);
}

void SelectorColor::PintaBoton()
{
    setIcon(Muestra(ColorQt(m_color), iconSize()));
}
