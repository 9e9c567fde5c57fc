#include "Arranque.h"
#include "Dialogos.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace {

// Para la medición del arranque: el reloj monótono y la memoria residente al quedar la ventana a la vista.
void InformaYSale(TOrvelaForm &)
{
    timespec ahora{};
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    QFile estado(QStringLiteral("/proc/self/status"));
    QByteArray rss;
    if (estado.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linea : estado.readAll().split('\n')) {
            if (linea.startsWith("VmRSS:"))
                rss = linea.mid(6).simplified();
        }
    }
    std::printf("mostrada %lld\nrss %s\n", qint64(ahora.tv_sec) * 1000000000LL + ahora.tv_nsec, rss.constData());
    std::fflush(stdout);
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    // Solo para las pruebas y las mediciones automáticas: en una pantalla virtual nadie cierra un mensaje
    // ni la ventana.
    if (qEnvironmentVariableIsSet("ORVELA_SIN_DIALOGOS"))
        Dialogos::Usa(std::make_unique<DialogosConsola>());
    if (qEnvironmentVariableIsSet("ORVELA_MEDICION"))
        return EjecutaOrvela({}, InformaYSale);
    return EjecutaOrvela();
}
