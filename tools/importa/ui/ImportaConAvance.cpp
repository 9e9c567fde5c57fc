#include "ImportaConAvance.h"

#include "Dialogos.h"
#include "ImportaModulos.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

#include <thread>

bool ImportaConAvance(const QString &dirTextos, const QList<ModuloInstalado> &modulos, QWidget *padre)
{
    QProgressDialog avanceVisible(QStringLiteral("Preparando la importación..."), QStringLiteral("Cancelar"), 0,
                                  int(modulos.size()), padre);
    avanceVisible.setObjectName(QStringLiteral("ImportacionProgreso"));
    // Los nombres de los módulos salen de sus archivos: se muestran tal cual, nunca como HTML.
    auto *rotulo = new QLabel(avanceVisible.labelText());
    rotulo->setTextFormat(Qt::PlainText);
    avanceVisible.setLabel(rotulo);
    avanceVisible.setWindowTitle(QStringLiteral("Importando las Biblias"));
    // Mientras se importa, nada más: ni aceptar el diálogo que la pidió ni tocar su lista.
    avanceVisible.setWindowModality(Qt::ApplicationModal);
    avanceVisible.setMinimumDuration(0);
    avanceVisible.setAutoClose(false);
    avanceVisible.setAutoReset(false);
    avanceVisible.setValue(0);
    avanceVisible.show();

    AvanceImportacion avance;

    // El hilo de trabajo no toca ventanas: la interfaz lee su avance con un reloj y el bucle termina cuando él avisa.
    QTimer reloj;
    reloj.setInterval(40);
    QObject::connect(&reloj, &QTimer::timeout, &avanceVisible, [&] {
        // `cancel()` no emite `canceled()`: se mira la marca, venga del botón, de Esc o de otra orden.
        if (avanceVisible.wasCanceled())
            avance.cancelar = true;
        const QStringList enCurso = avance.EnCurso();
        if (!enCurso.isEmpty())
            avanceVisible.setLabelText(QStringLiteral("Importando: %1").arg(enCurso.join(QStringLiteral(", "))));
        avanceVisible.setValue(avance.Hechos());
    });
    reloj.start();

    QEventLoop bucle;
    QString error;
    std::thread trabajo([&] {
        try {
            ImportaModulos(dirTextos, modulos, avance);
        } catch (const ErrorBaseDatos &e) {
            error = e.Mensaje();
        }
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bucle.exec();
    trabajo.join();
    reloj.stop();
    avanceVisible.close();
    if (!error.isEmpty() && error != ImportacionCancelada)
        Dialogos::Actual().Error(padre, QStringLiteral("No se pudieron importar las Biblias:\n%1").arg(error));
    return error.isEmpty();
}
