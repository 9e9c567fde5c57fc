// Mide el primer arranque del programa instalado: desde que el usuario acepta importar las Biblias del sistema
// hasta la ventana principal con su primera página pintada. Las versiones van a una carpeta de datos temporal.
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "PrimerArranque.h"
#include "UbicacionTextos.h"
#include "VentanaMedida.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Contesta "Sí" y anota cuándo.
class DialogosMedidos : public DialogosPrueba
{
public:
    QElapsedTimer desdeRespuesta;

    QMessageBox::StandardButton Pregunta(QWidget *, const QString &, QMessageBox::StandardButtons,
                                         QMessageBox::Icon) override
    {
        desdeRespuesta.start();
        return QMessageBox::Yes;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir datos;
    qputenv("XDG_DATA_HOME", datos.path().toUtf8());
    QApplication app(argc, argv);
    PreparaAplicacion();
    auto dialogos = std::make_unique<DialogosMedidos>();
    DialogosMedidos *medidos = dialogos.get();
    Dialogos::Usa(std::move(dialogos));
    QTextStream salida(stdout);

    // Un programa instalado: su carpeta con "Citas.ini" y sin "Textos".
    const QString programa = datos.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    QFile::copy(VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION) + QStringLiteral("/Citas.ini"),
                programa + QStringLiteral("/Citas.ini"));

    if (!OfreceImportarBiblias(UbicacionTextos(programa))) {
        salida << "No se importó ninguna Biblia\n";
        return 1;
    }
    const qint64 importadas = medidos->desdeRespuesta.elapsed();
    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    QEventLoop espera;
    bool pintada = false;
    QObject::connect(&form, &TOrvelaForm::PrimeraPaginaPintada, &espera, [&] {
        pintada = true;
        espera.quit();
    });
    if (!VentanaMedida::Muestra(form, salida))
        return 1;
    if (!pintada) {
        QTimer::singleShot(10000, &espera, &QEventLoop::quit);
        espera.exec();
    }
    if (!pintada)
        return 1;
    salida << "Versiones: " << estado.NumBiblias() << ", la primera " << estado.Biblia(1).Abbreviation << '\n';
    salida << "Importar las Biblias: " << importadas
           << " ms; hasta la ventana con su primera página: " << medidos->desdeRespuesta.elapsed() << " ms\n";
    return 0;
}
