#pragma once

#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

// Un control de un diálogo por su objectName. Si no está, lanza diciendo cuál: la prueba falla por el nombre, no
// por un puntero nulo.
template<typename T = QWidget>
T *En(const QObject &padre, const QString &nombre)
{
    T *control = padre.findChild<T *>(nombre);
    if (!control)
        throw std::runtime_error("no hay control " + nombre.toStdString());
    return control;
}

// Pulsa con el ratón el botón de ese nombre, como el usuario.
inline void Pulsa(const QObject &padre, const char *boton)
{
    QTest::mouseClick(En<QPushButton>(padre, QString::fromLatin1(boton)), Qt::LeftButton);
}

// Elige una entrada con las flechas, como el usuario con el teclado: cada paso la activa.
inline void Elige(QComboBox *caja, const QString &texto)
{
    const int destino = caja->findText(texto);
    QVERIFY2(destino >= 0, qPrintable(texto));
    while (caja->currentIndex() != destino)
        QTest::keyClick(caja, caja->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
}
