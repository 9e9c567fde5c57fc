// Mide en la ventana principal real, sobre Salmos 119: el armado de sus páginas impresas y el tiempo desde
// "Vista preliminar" hasta la vista mostrada con su primera página y sus miniaturas.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Biblias.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "ImpresionVentana.h"
#include "ImprimirForm.h"
#include "LectorRtf.h"
#include "PaginasImpresion.h"
#include "Principal.h"
#include "VentanaMedida.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    auto dialogos = std::make_unique<DialogosPrueba>();
    DialogosPrueba *usuario = dialogos.get();
    Dialogos::Usa(std::move(dialogos));
    QTextStream salida(stdout);
    const QString programa = VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION);

    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    if (!VentanaMedida::MuestraArrancada(form, salida))
        return 1;
    estado.IrA({{19, 119, 1}, EstadoLectura::Origen::Campos, EstadoLectura::Historial::Ninguno});
    QCoreApplication::processEvents();
    salida << "Versión: " << estado.Biblia(1).Abbreviation << ", Salmos 119\n";

    // El armado: leer el RTF de la página y cortarlo en páginas, como lo hace la vista.
    auto *impresion = form.findChild<ImpresionVentana *>(QStringLiteral("ImpresionVentana"));
    if (!impresion)
        return 1;
    std::vector<qint64> armado;
    int paginas = 0;
    QElapsedTimer reloj;
    // Armado directo, sin ventana: el mismo camino que la vista.
    for (int i = 0; i < 9; ++i) {
        reloj.start();
        std::unique_ptr<PaginasImpresion> p = impresion->Arma(impresion->Diseno());
        armado.push_back(reloj.nsecsElapsed());
        paginas = p->NumPaginas();
    }
    usuario->Limpia();

    std::vector<qint64> vista;
    for (int i = 0; i < 9; ++i) {
        usuario->SiguienteDialogo([&](QDialog &d) {
            // Mostrada: la primera página pintada en la vista y las miniaturas llenas.
            d.repaint();
            static_cast<TImprimirForm &>(d).Vista()->repaint();
            QCoreApplication::processEvents();
            vista.push_back(reloj.nsecsElapsed());
        });
        reloj.start();
        form.Accion(QStringLiteral("ArchivoVistaPreliminar"))->trigger();
    }
    salida << "Armar las " << paginas << " páginas: mediana " << VentanaMedida::Mediana(armado) << " ms\n";
    salida << "\"Vista preliminar\" hasta la vista mostrada: mediana " << VentanaMedida::Mediana(vista) << " ms ("
           << vista.size() << " veces)\n";
    return 0;
}
