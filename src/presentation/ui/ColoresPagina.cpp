#include "ColoresPagina.h"

#include "ColoresSistema.h"

#include <QComboBox>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Bajo este contraste el texto del campo cambia a negro o blanco.
constexpr double ContrasteLegible = 4.5;
// El color de texto que el control traía antes de la primera hoja (la hoja lo reemplaza en su paleta).
constexpr char TextoPropio[] = "_orvela_texto_propio";

// Solo el control: ni sus barras de desplazamiento ni su vista heredan la regla.
QString Selector(const QWidget *control)
{
    // La regla se dirige al control por su nombre: sin él, no pintaría nada.
    if (control->objectName().isEmpty()) {
        Q_ASSERT_X(false, "ColoresPagina", control->metaObject()->className());
        qCritical("Control sin nombre para sus colores: %s", control->metaObject()->className());
    }
    return QStringLiteral("%1#%2").arg(QLatin1String(control->metaObject()->className()), control->objectName());
}

void PonHoja(QWidget *control, const QString &hoja)
{
    // Cambiar la hoja repule el control y sus hijos: solo si cambia.
    if (control->styleSheet() != hoja)
        control->setStyleSheet(hoja);
}

double Luminancia(const QColor &c)
{
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Cuánto se distinguen dos colores (1 a 21): la razón de luminancias relativas.
double Contraste(const QColor &a, const QColor &b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextoDisenado(QWidget *control)
{
    const QVariant guardado = control->property(TextoPropio);
    if (guardado.isValid())
        return guardado.value<QColor>();
    const QPalette &paleta = control->palette();
    const QColor texto = paleta.isBrushSet(QPalette::Active, QPalette::Text)
                             ? paleta.color(QPalette::Active, QPalette::Text)
                             : ColoresSistema::ColorActual(ColoresSistema::COLOR_WINDOWTEXT);
    control->setProperty(TextoPropio, texto);
    return texto;
}

} // namespace

namespace ColoresPagina {

void PonFondo(QWidget *control, const QColor &fondo)
{
    if (!control || !fondo.isValid())
        return;
    PonHoja(control, QStringLiteral("%1 { background-color: %2; }").arg(Selector(control), fondo.name()));
}

void PonCampo(QWidget *control, const QColor &fondo)
{
    if (!control || !fondo.isValid())
        return;
    QColor texto = TextoDisenado(control);
    if (Contraste(texto, fondo) < ContrasteLegible)
        texto = Contraste(Qt::black, fondo) >= Contraste(Qt::white, fondo) ? QColor(Qt::black) : QColor(Qt::white);
    QString selector = Selector(control);
    // La línea de una caja editable pinta su propio fondo.
    if (qobject_cast<QComboBox *>(control))
        selector += QStringLiteral(", %1 QLineEdit").arg(selector);
    PonHoja(control,
            QStringLiteral("%1 { background-color: %2; color: %3; }").arg(selector, fondo.name(), texto.name()));
}

} // namespace ColoresPagina
