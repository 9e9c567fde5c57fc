#pragma once

#include "Arranque.h"
#include "Principal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

// Lo común de las mediciones en la ventana principal de verdad.
namespace VentanaMedida {

// La carpeta del programa: el primer argumento o la de la compilación.
inline QString Programa(int argc, char **argv, const char *porOmision)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(porOmision);
}

// Atiende los eventos hasta que `hecho` o hasta `maximoMs`; sin dormir, para no alargar lo que se mide.
inline void Espera(const std::function<bool()> &hecho, int maximoMs)
{
    QElapsedTimer limite;
    limite.start();
    while (!hecho() && limite.elapsed() < maximoMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// La mediana de tiempos en ns, en ms; 0 sin ninguno.
inline double Mediana(std::vector<qint64> ns)
{
    if (ns.empty())
        return 0;
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

// Crea la ventana y la muestra; si no arranca, lo dice en `salida`. No espera al resto del arranque: sirve para
// medir hasta la primera página.
inline bool Muestra(TOrvelaForm &form, QTextStream &salida)
{
    try {
        form.FormCreate();
    } catch (const ErrorArranque &e) {
        salida << e.Mensaje() << '\n';
        return false;
    }
    form.show();
    QCoreApplication::processEvents();
    return true;
}

// Como `Muestra`, y espera a que termine el arranque (las demás versiones, la cita del día, la voz): lo que se
// mida después no carga con él.
inline bool MuestraArrancada(TOrvelaForm &form, QTextStream &salida, int maximoMs = 30000)
{
    bool terminado = false;
    const QMetaObject::Connection aviso = QObject::connect(&form, &TOrvelaForm::ArranqueTerminado,
                                                           [&terminado] { terminado = true; });
    const bool mostrada = Muestra(form, salida);
    if (mostrada)
        Espera([&terminado] { return terminado; }, maximoMs);
    QObject::disconnect(aviso);
    if (mostrada && !terminado)
        salida << "el arranque no llegó a terminar\n";
    return mostrada && terminado;
}

} // namespace VentanaMedida
