// Del clic en "Buscar" a la lista y los rótulos llenos: bench_panel_busqueda [CARPETA_TEXTOS] [ABREVIATURA]
#include "BusquedaVentana.h"
#include "VersionMedida.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    Biblioteca bib;
    TBiblia3 *version = VersionMedida(bib, out);
    if (!version)
        return 1;

    QWidget panel;
    auto *caja = new QVBoxLayout(&panel);
    ControlesBusqueda c;
    c.BusquedaPanel = &panel;
    caja->addWidget(c.TextoCB = new QComboBox);
    caja->addWidget(c.BuscarBtn = new QPushButton(QStringLiteral("&Buscar")));
    caja->addWidget(c.BorrarBtn = new QPushButton(QStringLiteral("B&orrar")));
    caja->addWidget(c.CompletasCB = new QCheckBox);
    caja->addWidget(c.CoincidirCB = new QCheckBox);
    caja->addWidget(c.TodaCB = new QRadioButton);
    caja->addWidget(c.ATCB = new QRadioButton);
    caja->addWidget(c.NTCB = new QRadioButton);
    c.TodaCB->setChecked(true);
    caja->addWidget(c.ReferenciasLbl = new QLabel);
    caja->addWidget(c.ContadorLbl = new QLabel);
    caja->addWidget(c.VersosLB = new QListView, 2);
    caja->addWidget(c.VersoRE = new QTextEdit, 1);
    caja->addWidget(c.ProgresoBar2 = new QProgressBar);
    VerseRef cita{1, 1, 1};
    EnlaceBusqueda e;
    e.TablaActual = [version] { return version->Versos.get(); };
    e.NombreVersion = [version] { return version->Name; };
    e.CitaActual = &cita;
    BusquedaVentana busqueda(c, std::move(e));
    panel.resize(300, 700);
    panel.show();
    QApplication::processEvents();

    for (const QString &consulta : {QStringLiteral("Jehová"), QStringLiteral("amor Dios"), QStringLiteral("y")}) {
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
        out << qSetFieldWidth(12) << Qt::left << consulta << qSetFieldWidth(0) << c.ReferenciasLbl->text()
            << ": del clic a la lista pintada, mediana " << tiempos[tiempos.size() / 2] << " ms, mínimo "
            << tiempos.front() << " ms\n";
    }
    return 0;
}
