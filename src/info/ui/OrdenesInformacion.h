#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

// Las órdenes del menú Ayuda que abren las ventanas de información: "Acerca de..." y "Actualizar...".
class OrdenesInformacion : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrdenesInformacion)

public:
    // Las ventanas se abren sobre `ventana`, que también es la dueña de este objeto.
    OrdenesInformacion(QAction *acerca, QAction *actualiza, QString dirPrograma, QWidget *ventana);

    void AyudaAcercaExecute();
    void AyudaActualizaExecute();

private:
    QString m_dirPrograma;
    QWidget *m_ventana;
};
