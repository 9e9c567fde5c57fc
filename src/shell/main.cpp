#include "Arranque.h"
#include "Dialogos.h"
#include "Principal.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Para la medición del arranque: los momentos de cada parte y la memoria residente.
void InformaYSale(TOrvelaForm &, const MarcasArranque &m)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    QByteArray rss;
    if (estado.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linea : estado.readAll().split('\n')) {
            if (linea.startsWith("VmRSS:"))
                rss = linea.mid(6).simplified();
        }
    }
    std::printf("inicio %lld\ntema %lld\nventana %lld\ncarga %lld\nmostrada %lld\ncompleta %lld\nrss %s\n",
                m.inicio, m.tema, m.ventana, m.carga, m.pintada, m.completa, rss.constData());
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
    // Como el fin de la sesión: con la primera página recién pintada se cierran las ventanas, sin pedirle al
    // programa que termine.
    if (qEnvironmentVariableIsSet("ORVELA_CIERRA_AL_PINTAR")) {
        return EjecutaOrvela({}, {}, [](TOrvelaForm &ventana) {
            QGuiApplication::setQuitOnLastWindowClosed(false);
            ventana.close();
        });
    }
    return EjecutaOrvela();
}
