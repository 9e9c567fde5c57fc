// Mide "Texto a voz" con todo Salmos 119 seleccionado en la ventana principal real: lo que tarda la orden en volver
// al bucle de eventos y, desde que se pulsa, en llegar a la salida el primer sonido.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "LecturaEnVoz.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "SalidaAudio.h"
#include "VentanaMedida.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Una salida que acepta un cuarto de segundo cada vez, como el dispositivo, y anota cuándo recibe las primeras
// muestras y la primera que se oye.
class SalidaMedida final : public SalidaAudio
{
public:
    // Points to main's timer, which is restarted before each run; Escribe reads it.
    const QElapsedTimer *Reloj = nullptr;
    // -1 means not yet seen; main resets both before each run.
    qint64 Primera = -1;
    qint64 Audible = -1;
    // Called once, at the first audible sample, to leave the waiting loop.
    std::function<void()> AlOirse;

    bool Prepara(int frecuencia) override
    {
        m_frecuencia = frecuencia;
        return true;
    }
    // At 22050 Hz this returns 11025 bytes, which is 5512 two-byte samples or about a quarter
    // second.
    qint64 Libre() override { return m_frecuencia / 2; }
    qint64 Escribe(const char *datos, qint64 bytes) override
    {
        if (Primera < 0)
            Primera = Reloj->nsecsElapsed();
        // Reads two-byte samples until the first one whose magnitude exceeds 64. An odd trailing
        // byte is ignored, and scanning stops once Audible is set.
        for (qint64 i = 0; Audible < 0 && i + 1 < bytes; i += 2) {
            qint16 muestra;
            std::memcpy(&muestra, datos + i, sizeof muestra);
            if (std::abs(int(muestra)) > 64) {
                Audible = Reloj->nsecsElapsed();
                if (AlOirse)
                    AlOirse();
            }
        }
        // Accepts every byte and stores none.
        return bytes;
    }
    // Nothing is ever buffered, so nothing is pending, and the playback controls do nothing.
    qint64 Pendiente() override { return 0; }
    void Suspende() override { }
    void Reanuda() override { }
    void Descarta() override { }

private:
    int m_frecuencia = 22050;
};

double Maximo(const std::vector<qint64> &v)
{
    // Largest time, in ms; 0 when empty.
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    Dialogos::Usa(std::make_unique<DialogosConsola>());
    QTextStream salida(stdout);
    const QString programa = VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION);
    // At least 2 runs, because the first one is discarded.
    const int veces = argc > 2 ? std::max(2, std::atoi(argv[2])) : 21;

    QElapsedTimer reloj;
    // Ownership passes to MotorVoz through the unique_ptr; the raw pointer stays only to read and
    // reset the timings.
    auto *medida = new SalidaMedida;
    medida->Reloj = &reloj;
    auto *motor = new MotorVoz(std::unique_ptr<SalidaAudio>(medida));
    EstadoLectura estado;
    TOrvelaForm form(estado, programa, motor);
    if (!VentanaMedida::MuestraArrancada(form, salida))
        return 1;
    if (form.VocesInstaladas().Count() == 0) {
        salida << "No hay voces instaladas: " << motor->UltimoError() << '\n';
        return 1;
    }

    // Book 19, chapter 119, verse 1; selecting everything then covers the whole chapter.
    estado.IrA({{19, 119, 1}, EstadoLectura::Origen::Campos, EstadoLectura::Historial::Ninguno});
    form.Accion(QStringLiteral("HSeleccionaTodo"))->trigger();
    const LecturaEnVoz *lectura = form.findChild<LecturaEnVoz *>(QStringLiteral("LecturaEnVoz"));
    // Times only building the text to be read.
    reloj.start();
    const QString texto = lectura->TextoADecir();
    const qint64 armar = reloj.nsecsElapsed();
    salida << "Versión: " << estado.Biblia(1).Abbreviation << "; Salmos 119 seleccionado: " << texto.size()
           << " caracteres (armar el texto: " << armar / 1e6 << " ms)\n";

    QAction *voz = form.Accion(QStringLiteral("HerramientasTextoVoz"));
    QAction *detener = form.Accion(QStringLiteral("HerramientasDetener"));
    std::vector<qint64> vueltas, primeras, audibles;
    for (int i = 0; i < veces; ++i) {
        medida->Primera = medida->Audible = -1;
        QEventLoop oido;
        medida->AlOirse = [&oido] { oido.quit(); };
        reloj.start();
        voz->trigger();
        // How long trigger() takes to return to the caller.
        const qint64 vuelta = reloj.nsecsElapsed();
        // Caps the wait at 10 s. The loop is not entered if sound already arrived during
        // trigger().
        QTimer::singleShot(10000, &oido, &QEventLoop::quit);
        if (medida->Audible < 0)
            oido.exec();
        // Cleared before `oido` goes out of scope, so later writes never call into a finished
        // loop.
        medida->AlOirse = {};
        detener->trigger();
        // Waits up to 10 s for speech to stop, so the next run starts from silence.
        VentanaMedida::Espera([motor] { return !motor->Hablando(); }, 10000);
        if (medida->Audible < 0) {
            salida << "No llegó ningún sonido\n";
            return 1;
        }
        // La primera vuelta calienta la síntesis.
        if (i == 0)
            continue;
        vueltas.push_back(vuelta);
        primeras.push_back(medida->Primera);
        audibles.push_back(medida->Audible);
    }
    salida << "\"Texto a voz\" hasta volver al bucle de eventos: mediana " << VentanaMedida::Mediana(vueltas)
           << " ms, máx " << Maximo(vueltas) << " ms (" << vueltas.size() << " veces)\n";
    salida << "hasta las primeras muestras en la salida: mediana " << VentanaMedida::Mediana(primeras) << " ms, máx "
           << Maximo(primeras) << " ms\n";
    salida << "hasta el primer sonido audible: mediana " << VentanaMedida::Mediana(audibles) << " ms, máx "
           << Maximo(audibles) << " ms\n";
    return 0;
}
