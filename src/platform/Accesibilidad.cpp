#include "Accesibilidad.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

QString TextoDeEtiqueta(const QLabel *etiqueta)
{
    QString texto = etiqueta->text();
    texto.remove(u'&');
    texto = texto.trimmed();
    if (texto.endsWith(u':'))
        texto.chop(1);
    return texto.trimmed();
}

// Un anuncio de foco de una vista que no tiene el foco. Las listas que se abren (una caja desplegable, un
// completador) sí anuncian su fila: son lo que el usuario recorre.
bool FocoAjeno(QAccessibleEvent *evento)
{
    if (evento->type() != QAccessible::Focus)
        return false;
    QObject *objeto = evento->object();
    if (!objeto && evento->accessibleInterface())
        objeto = evento->accessibleInterface()->object();
    const auto *vista = qobject_cast<QAbstractItemView *>(objeto);
    return vista && !vista->hasFocus() && vista->window()->windowType() != Qt::Popup;
}

QAccessible::UpdateHandler g_manejadorPrevio = nullptr;

void FiltraFocoAjeno(QAccessibleEvent *evento)
{
    if (FocoAjeno(evento))
        return;
    if (g_manejadorPrevio) {
        g_manejadorPrevio(evento);
        return;
    }
    // Sin otro manejador, el evento sigue su camino de siempre: al puente de la plataforma.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(FiltraFocoAjeno);
}

} // namespace

void SoloElEnfocadoAnunciaFoco()
{
    static bool puesto = false;
    if (std::exchange(puesto, true))
        return;
    g_manejadorPrevio = QAccessible::installUpdateHandler(FiltraFocoAjeno);
}

void NombraParaLectores(QWidget *raiz)
{
    for (const QLabel *etiqueta : raiz->findChildren<QLabel *>()) {
        QWidget *senalado = etiqueta->buddy();
        if (senalado && senalado->accessibleName().isEmpty() && !TextoDeEtiqueta(etiqueta).isEmpty())
            senalado->setAccessibleName(TextoDeEtiqueta(etiqueta));
    }
    for (QComboBox *caja : raiz->findChildren<QComboBox *>()) {
        QLineEdit *campo = caja->lineEdit();
        if (!campo || !campo->accessibleName().isEmpty())
            continue;
        const QString nombre = caja->accessibleName().isEmpty() ? caja->toolTip().section(u'|', 0, 0)
                                                                : caja->accessibleName();
        campo->setAccessibleName(nombre);
        if (caja->accessibleName().isEmpty())
            caja->setAccessibleName(nombre);
    }
}

namespace {

QAccessibleInterface *InterfazAviso(const QString &, QObject *objeto)
{
    if (auto *aviso = qobject_cast<AvisoLectores *>(objeto))
        return new QAccessibleWidget(aviso, QAccessible::Notification);
    return nullptr;
}

} // namespace

AvisoLectores::AvisoLectores(QWidget *ventana)
    : QWidget(ventana)
{
    static bool fabrica = false;
    if (!std::exchange(fabrica, true))
        QAccessible::installFactory(InterfazAviso);
    setObjectName(QStringLiteral("AvisoLectores"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void AvisoLectores::Avisa(const QString &texto)
{
    // Se oculta y vuelve a aparecer: cada aviso es una notificación nueva, aunque repita el texto.
    hide();
    setAccessibleName(texto);
    show();
}
