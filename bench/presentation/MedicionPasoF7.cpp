// Mide F7 (versículo siguiente) por Salmos 119 en la ventana principal real, con el visor cargado.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Biblias.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Principal.h"
#include "VentanaMedida.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    Dialogos::Usa(std::make_unique<DialogosConsola>());
    QTextStream salida(stdout);
    const QString programa = VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION);

    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    if (!VentanaMedida::Muestra(form, salida))
        return 1;
    salida << "Versión: " << estado.Biblia(1).Abbreviation << '\n';

    // F7 como lo pulsa el usuario: la acción de la ventana.
    QAction *f7 = form.Accion(QStringLiteral("VerVerSig"));
    std::vector<qint64> ns;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        estado.IrA({{19, 119, 1}, EstadoLectura::Origen::Campos, EstadoLectura::Historial::Ninguno});
        for (int i = 1; i < 176; ++i) {
            reloj.start();
            f7->trigger();
            ns.push_back(reloj.nsecsElapsed());
        }
    }
    std::sort(ns.begin(), ns.end());
    salida << "F7 por Salmos 119 con el visor: mediana " << ns[ns.size() / 2] / 1000.0 << " us, p90 "
           << ns[ns.size() * 9 / 10] / 1000.0 << " us (" << ns.size() << " pasos; " << estado.CitaActual().book << ':'
           << estado.CitaActual().chapter << ':' << estado.CitaActual().verse << ")\n";
    return 0;
}
