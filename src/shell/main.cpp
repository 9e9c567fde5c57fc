#include "Arranque.h"
#include "Dialogos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    // Solo para las pruebas automáticas: nadie puede cerrar un mensaje en una pantalla virtual.
    if (qEnvironmentVariableIsSet("ORVELA_SIN_DIALOGOS"))
        Dialogos::Usa(std::make_unique<DialogosConsola>());
    return EjecutaOrvela();
}
