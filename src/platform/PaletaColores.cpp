/*
 * Builds a grid of checkable tool buttons, one per standard swatch, and keeps a single current
 * color that the buttons mirror. A click goes through PonColor, which stores the color, rechecks
 * the buttons through MarcaActual and emits Cambiado; Elegido is emitted afterwards. The swatch
 * list is built once and shared by the constructor and MarcaActual, which pair buttons with
 * swatches by index, so m_muestras must keep the list's order. IconoConBarra is independent and
 * paints a color bar onto an icon.
 */
#include "PaletaColores.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

const QList<PaletaColores::Muestra> &PaletaColores::Estandar()
{
    // The static local is built by the lambda on the first call only, and every later call returns
    // a reference to that same list.
    static const QList<Muestra> muestras = [] {
        const std::pair<QRgb, const char16_t *> filas[] = {
            {0x000000, u"Negro"},
            {0x993300, u"Marrón"},
            {0x333300, u"Verde oliva"},
            {0x003300, u"Verde oscuro"},
            {0x003366, u"Verde azulado oscuro"},
            {0x000080, u"Azul oscuro"},
            {0x333399, u"Índigo"},
            {0x333333, u"Gris 80%"},
            {0x800000, u"Rojo oscuro"},
            {0xFF6600, u"Naranja"},
            {0x808000, u"Amarillo oscuro"},
            {0x008000, u"Verde"},
            {0x008080, u"Verde azulado"},
            {0x0000FF, u"Azul"},
            {0x666699, u"Azul grisáceo"},
            {0x808080, u"Gris 50%"},
            {0xFF0000, u"Rojo"},
            {0xFF9900, u"Naranja claro"},
            {0x99CC00, u"Lima"},
            {0x339966, u"Verde mar"},
            {0x33CCCC, u"Aguamarina"},
            {0x3366FF, u"Azul claro"},
            {0x800080, u"Violeta"},
            {0x969696, u"Gris 40%"},
            {0xFF00FF, u"Rosa"},
            {0xFFCC00, u"Oro"},
            {0xFFFF00, u"Amarillo"},
            {0x00FF00, u"Verde brillante"},
            {0x00FFFF, u"Turquesa"},
            {0x00CCFF, u"Azul cielo"},
            {0x993366, u"Ciruela"},
            {0xC0C0C0, u"Gris 25%"},
            {0xFF99CC, u"Rosa claro"},
            {0xFFCC99, u"Tostado"},
            {0xFFFF99, u"Amarillo claro"},
            {0xCCFFCC, u"Verde claro"},
            {0xCCFFFF, u"Turquesa claro"},
            {0x99CCFF, u"Azul pálido"},
            {0xCC99FF, u"Lavanda"},
            {0xFFFFFF, u"Blanco"},
        };
        QList<Muestra> lista;
        for (const auto &[rgb, nombre] : filas)
            lista.append({QColor(rgb), QString::fromUtf16(nombre)});
        return lista;
    }();
    return muestras;
}

PaletaColores::PaletaColores(QWidget *parent)
    : QWidget(parent)
{
    auto *rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->setSpacing(2);
    const QList<Muestra> &muestras = Estandar();
    for (int i = 0; i < muestras.size(); ++i) {
        auto *boton = new QToolButton(this);
        boton->setObjectName(QStringLiteral("Muestra%1").arg(i));
        boton->setToolTip(muestras[i].nombre);
        boton->setAccessibleName(muestras[i].nombre);
        boton->setCheckable(true);
        boton->setAutoRaise(true);
        // The gray outline is drawn from 0 to 13 so the one-pixel pen stays inside the 14×14
        // square, which keeps white and pale swatches visible against the menu.
        QPixmap cuadro(14, 14);
        cuadro.fill(muestras[i].color);
        QPainter marco(&cuadro);
        marco.setPen(QColor(0x80, 0x80, 0x80));
        marco.drawRect(0, 0, 13, 13);
        marco.end();
        boton->setIcon(QIcon(cuadro));
        boton->setIconSize(cuadro.size());
        const QColor color = muestras[i].color;
        // The color is captured by value. PonColor runs before Elegido, so whoever closes the menu
        // on Elegido already reads the new color.
        connect(boton, &QToolButton::clicked, this, [this, color] {
            PonColor(color);
            Q_EMIT Elegido();
        });
        // Row i / Columnas and column i % Columnas: swatch 9 goes to row 1, column 1.
        rejilla->addWidget(boton, i / Columnas, i % Columnas);
        m_muestras.append(boton);
    }
    // m_color starts as black, so the black swatch starts checked.
    MarcaActual();
}

void PaletaColores::PonColor(const QColor &color)
{
    m_color = color;
    MarcaActual();
    Q_EMIT Cambiado();
}

void PaletaColores::MarcaActual()
{
    const QList<Muestra> &muestras = Estandar();
    for (int i = 0; i < m_muestras.size(); ++i)
        m_muestras[i]->setChecked(m_color.isValid() && muestras[i].color.rgb() == m_color.rgb());
}

QIcon IconoConBarra(const QIcon &base, const QColor &color, int lado)
{
    // If `base` gives no pixmap at that size, a transparent square takes its place so the bar can
    // still be painted.
    QPixmap conBarra = base.pixmap(lado, lado);
    if (conBarra.isNull()) {
        conBarra = QPixmap(lado, lado);
        conBarra.fill(Qt::transparent);
    }
    const QRect barra(0, lado - 4, lado, 4);
    QPainter p(&conBarra);
    // Source replaces the pixels under the bar instead of blending them, so a translucent color is
    // not mixed with the icon beneath it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (color.isValid()) {
        p.fillRect(barra, color);
    } else {
        p.fillRect(barra, Qt::transparent);
        // The bar is first cleared, then outlined with blending; adjusted(0, 0, -1, -1) keeps the
        // one-pixel outline inside the 4-pixel strip.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(barra.adjusted(0, 0, -1, -1));
    }
    p.end();
    QIcon icono;
    icono.addPixmap(conBarra, QIcon::Normal);
    icono.addPixmap(conBarra, QIcon::Active);
    // The disabled state takes its pixmap straight from `base`, so it shows no bar.
    icono.addPixmap(base.pixmap(lado, lado, QIcon::Disabled), QIcon::Disabled);
    return icono;
}
