// Mide F7 (versículo siguiente) por Salmos 119 en la ventana principal real, con el visor cargado.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Dialogos.h"
#include "Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    Dialogos::Usa(std::make_unique<DialogosConsola>());
    QTextStream salida(stdout);
    const QString programa = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVELA_PROGRAMA_POR_OMISION);

    TOrvelaForm form(programa);
    try {
        form.FormCreate();
    } catch (const ErrorArranque &e) {
        salida << e.Mensaje() << '\n';
        return 1;
    }
    form.show();
    QCoreApplication::processEvents();
    salida << "Versión: " << form.Biblia(1).Abbreviation << '\n';

    std::vector<qint64> ns;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        form.LibroCB->setEditText(QStringLiteral("Salmos"));
        form.CapituloEdit->setText(QStringLiteral("119"));
        form.VersoEdit->setText(QStringLiteral("1"));
        form.IrHaciaBtnClick();
        for (int i = 1; i < 176; ++i) {
            reloj.start();
            form.VerVerSigExecute();
            ns.push_back(reloj.nsecsElapsed());
        }
    }
    std::sort(ns.begin(), ns.end());
    salida << "F7 por Salmos 119 con el visor: mediana " << ns[ns.size() / 2] / 1000.0 << " us, p90 "
           << ns[ns.size() * 9 / 10] / 1000.0 << " us (" << ns.size() << " pasos; " << form.CitaActual.book << ':'
           << form.CitaActual.chapter << ':' << form.CitaActual.verse << ")\n";
    return 0;
}
