// Mide la búsqueda sobre una versión real: bench_busqueda [CARPETA_TEXTOS] [ABREVIATURA]
#include "BuscaEnTabla.h"
#include "VersionMedida.h"
#include "Coincidencia.h"
#include "TextoPlegado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Biblioteca bib;
    TBiblia3 *version = VersionMedida(bib, out);
    if (!version)
        return 1;
    TablaVersos &tabla = *version->Versos;
    out << version->Name << ": " << tabla.RecordCount() << " versículos\n";

    QElapsedTimer reloj;
    reloj.start();
    const auto plegado = TextoPlegadoDe(tabla);
    out << "Preparar el texto plegado: " << reloj.nsecsElapsed() / 1e6 << " ms (" << plegado->Largo()
        << " caracteres, " << plegado->BytesOcupados() / 1024 << " KiB propios)\n";

    const QStringList consultas = {QStringLiteral("amor Dios"), QStringLiteral("Jehová"),
                                   QStringLiteral("\"el reino de los cielos\""), QStringLiteral("y")};
    for (const QString &consulta : consultas) {
        for (int opcion = 0; opcion < 2; ++opcion) {
            const OpcionesBusqueda o{opcion == 1, opcion == 1, Ambito::Toda};
            std::vector<double> tiempos;
            qsizetype hallados = 0;
            for (int i = 0; i < 41; ++i) {
                reloj.restart();
                const ResultadoBusqueda r = BuscaEnTabla(tabla, consulta, o, {43, 3, 16}, [](int) {});
                tiempos.push_back(reloj.nsecsElapsed() / 1e6);
                hallados = r.Resultados.size();
            }
            std::sort(tiempos.begin(), tiempos.end());

            // La misma búsqueda verso por verso con BuscaPalabra: debe dar lo mismo.
            reloj.restart();
            const Palabras p = TerminosDeConsulta(consulta);
            QList<VerseRef> ingenua;
            for (int i = 0; i < tabla.RecordCount(); ++i) {
                const QString texto = tabla.TextoEn(i);
                bool acepta = true;
                for (int k = 0; k < CuentaPalabras(p) && acepta; ++k) {
                    const TCoincidencia c = BuscaPalabra(texto, p[k]);
                    acepta = c.Inicio > 0 && (!o.Completas || c.Completa) && (!o.Coincidir || c.Exacta);
                }
                if (acepta)
                    ingenua << tabla.RefEn(i);
            }
            const double msIngenua = reloj.nsecsElapsed() / 1e6;
            const bool iguales = ingenua == BuscaEnTabla(tabla, consulta, o, {43, 3, 16}).Resultados;
            out << qSetFieldWidth(28) << Qt::left << consulta << qSetFieldWidth(0)
                << (opcion ? " completas+mayúsc." : " sin opciones      ") << "  " << qSetFieldWidth(6) << Qt::right
                << hallados << qSetFieldWidth(0) << " hallazgos  mediana " << tiempos[tiempos.size() / 2]
                << " ms  mínimo " << tiempos.front() << " ms  (verso por verso " << msIngenua << " ms, "
                << (iguales ? "mismo resultado" : "RESULTADO DISTINTO") << ")\n";
        }
    }
    return 0;
}
