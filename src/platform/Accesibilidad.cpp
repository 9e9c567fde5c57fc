#include "Accesibilidad.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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

} // namespace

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
