#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// La fila "Aceptar" (por omisión) y "Cancelar" de los dos diálogos de separadores, alineada a la derecha.
inline QHBoxLayout *BotonesAceptarCancelar(QDialog *dialogo, QPushButton *&aceptar, QPushButton *&cancelar)
{
    aceptar = new QPushButton(QStringLiteral("Aceptar"), dialogo);
    aceptar->setObjectName(QStringLiteral("AceptarBtn"));
    aceptar->setDefault(true);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("CancelarBtn"));
    QObject::connect(aceptar, &QPushButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    return fila;
}
