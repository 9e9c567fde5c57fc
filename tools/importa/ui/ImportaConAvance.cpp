#include "ImportaConAvance.h"

#include "Dialogos.h"
#include "ImportaModulos.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <thread>

bool ImportaConAvance(const QString &dirTextos, const QList<ModuloInstalado> &modulos, QWidget *padre)
{
    QProgressDialog avanceVisible(QStringLiteral("Preparando la importación..."), QStringLiteral("Cancelar"), 0,
                                  int(modulos.size()), padre);
    avanceVisible.setObjectName(QStringLiteral("ImportacionProgreso"));
    avanceVisible.setWindowTitle(QStringLiteral("Importando las Biblias"));
    // Mientras se importa, nada más: ni aceptar el diálogo que la pidió ni tocar su lista.
    avanceVisible.setWindowModality(Qt::ApplicationModal);
    avanceVisible.setMinimumDuration(0);
    avanceVisible.setAutoClose(false);
    avanceVisible.setAutoReset(false);
    avanceVisible.setValue(0);
    avanceVisible.show();

    AvanceImportacion avance;
    QString error;
    std::atomic<bool> terminado{false};
    // La importación en otro hilo: la ventana sigue pintándose y respondiendo a "Cancelar".
    std::thread trabajo([&] {
        try {
            ImportaModulos(dirTextos, modulos, avance);
        } catch (const ErrorBaseDatos &e) {
            error = e.Mensaje();
        }
        terminado = true;
    });
    while (!terminado) {
        const QStringList enCurso = avance.EnCurso();
        if (!enCurso.isEmpty())
            avanceVisible.setLabelText(QStringLiteral("Importando: %1").arg(enCurso.join(QStringLiteral(", "))));
        avanceVisible.setValue(avance.Hechos());
        if (avanceVisible.wasCanceled())
            avance.cancelar = true;
        QApplication::processEvents(QEventLoop::AllEvents, 30);
        QThread::msleep(15);
    }
    trabajo.join();
    avanceVisible.close();
    if (!error.isEmpty() && error != ImportacionCancelada)
        Dialogos::Actual().Error(padre, QStringLiteral("No se pudieron importar las Biblias:\n%1").arg(error));
    return error.isEmpty();
}
