#pragma once

#include <QLabel>

// El rótulo de una sección de un panel: negrita y subrayado.
inline QLabel *Encabezado(const QString &texto, QWidget *padre)
{
    auto *etiqueta = new QLabel(texto, padre);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    letra.setUnderline(true);
    etiqueta->setFont(letra);
    return etiqueta;
}
