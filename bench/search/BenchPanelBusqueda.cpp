// Del clic en "Buscar" a la lista y los rótulos llenos: bench_panel_busqueda [CARPETA_TEXTOS] [ABREVIATURA]
// Con "Sin acentos" apagada y encendida, en la versión medida y en todas las de la carpeta.
#include "EstadoLectura.h"
#include "PanelBusqueda.h"
#include "VersionMedida.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    Biblioteca bib;
    const TBiblia3 *version = VersionMedida(bib, out);
    if (!version)
        return 1;
    // El panel busca en la versión actual del estado: la medida pasa a serlo.
    int numero = 1;
    while (bib.biblias[size_t(numero - 1)].get() != version)
        ++numero;
    EstadoLectura estado;
    estado.PonBiblioteca(std::move(bib));
    estado.EligeVersion(numero);
    estado.PonCita({1, 1, 1});

    PanelBusqueda panel(estado);
    const ControlesBusqueda &c = panel.Controles();
    panel.resize(300, 700);
    panel.show();
    QApplication::processEvents();

    // Una versión y todas las cargadas a la vez; cada consulta con "Sin acentos" apagada y encendida.
    out << "Del clic a la lista pintada, mediana (mínimo) en ms de 21 búsquedas:\n";
    for (const bool todas : {false, true}) {
        (todas ? c.TodasCB : c.TodaCB)->setChecked(true);
        out << (todas ? QStringLiteral("Todas las versiones (%1)").arg(estado.NumBiblias())
                      : QStringLiteral("Una versión, toda la Biblia"))
            << ":\n";
        for (const QString &consulta : {QStringLiteral("Jehová"), QStringLiteral("jehova"), QStringLiteral("amor Dios"),
                                        QStringLiteral("senor"), QStringLiteral("y")}) {
            for (const bool sinAcentos : {false, true}) {
                c.SinAcentosCB->setChecked(sinAcentos);
                std::vector<double> tiempos;
                for (int i = 0; i < 21; ++i) {
                    c.TextoCB->setEditText(consulta);
                    QElapsedTimer reloj;
                    reloj.start();
                    c.BuscarBtn->click();
                    panel.repaint();
                    QApplication::processEvents();
                    tiempos.push_back(reloj.nsecsElapsed() / 1e6);
                }
                std::sort(tiempos.begin(), tiempos.end());
                out << "  " << qSetFieldWidth(12) << Qt::left << consulta << qSetFieldWidth(0)
                    << (sinAcentos ? "sin acentos  " : "con acentos  ") << qSetFieldWidth(8) << Qt::right
                    << tiempos[tiempos.size() / 2] << qSetFieldWidth(0) << " (" << tiempos.front() << ")  "
                    << c.ReferenciasLbl->text() << "\n";
            }
        }
    }
    return 0;
}
