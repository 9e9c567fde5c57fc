// Mide, en la ventana principal real, cuánto tarda Ctrl+O en dejar "Opciones" a la vista y cuánto una elección de
// color en repintar la muestra. La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el
// primer argumento.
#include "AlmacenAjustes.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Principal.h"
#include "SelectorColor.h"
#include "VentanaMedida.h"
#include "VisorHtml.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    // Ajustes en una carpeta propia: la medición no toca los del usuario.
    QTemporaryDir ajustes;
    AlmacenAjustes::EstableceCarpeta(ajustes.path());
    auto dialogos = std::make_unique<DialogosPrueba>();
    DialogosPrueba *respuestas = dialogos.get();
    Dialogos::Usa(std::move(dialogos));
    QTextStream salida(stdout);
    const QString programa = VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION);

    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    if (!VentanaMedida::MuestraArrancada(form, salida))
        return 1;

    constexpr int Vueltas = 15;
    std::vector<qint64> abrirNs, elegirNs;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < Vueltas; ++vuelta) {
        respuestas->Limpia();
        respuestas->SiguienteDialogo([&](QDialog &d) {
            // A la vista: mostrado y pintado.
            QCoreApplication::processEvents();
            d.repaint();
            abrirNs.push_back(reloj.nsecsElapsed());
            auto *color = d.findChild<SelectorColor *>(QStringLiteral("ColorTexCB"));
            auto *muestra = d.findChild<VisorHtml *>(QStringLiteral("Visor"));
            for (int entrada = 1; entrada <= 16; ++entrada) {
                QElapsedTimer eleccion;
                eleccion.start();
                color->Elige(entrada);
                muestra->viewport()->repaint();
                elegirNs.push_back(eleccion.nsecsElapsed());
            }
            d.reject();
        });
        // Ctrl+O es el atajo de la acción: dispararla es lo que hace la tecla.
        reloj.start();
        QAction *opciones = form.Accion(QStringLiteral("HerramOpciones"));
        if (opciones->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_O)) {
            salida << "HerramOpciones no tiene Ctrl+O\n";
            return 1;
        }
        opciones->trigger();
        if (int(abrirNs.size()) != vuelta + 1) {
            salida << "el diálogo no se abrió\n";
            return 1;
        }
    }
    salida << "Ctrl+O hasta el diálogo a la vista: mediana " << VentanaMedida::Mediana(abrirNs) << " ms (" << Vueltas
           << " vueltas)\n";
    salida << "Elección de color hasta la muestra repintada: mediana " << VentanaMedida::Mediana(elegirNs) << " ms ("
           << elegirNs.size() << " elecciones)\n";
    return 0;
}
