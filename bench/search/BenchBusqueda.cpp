// Mide la búsqueda sobre versiones reales: bench_busqueda [CARPETA_TEXTOS] [ABREVIATURA]
// Una versión con y sin "Sin acentos", lado a lado, y todas las versiones cargadas a la vez.
#include "BuscaEnTabla.h"
#include "Coincidencia.h"
#include "TextoPlegado.h"
#include "VersionMedida.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Median and minimum of one series of timings, both in milliseconds.
struct Medida
{
    double mediana = 0;
    double minimo = 0;
};

// Runs `accion` `veces` times and sorts the timings. The median is the element at size/2 and the
// minimum is the first. With the default 41 runs that is index 20, the 21st fastest.
Medida Mide(const std::function<void()> &accion, int veces = 41)
{
    std::vector<double> tiempos;
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        reloj.start();
        accion();
        tiempos.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return {tiempos[tiempos.size() / 2], tiempos.front()};
}

// La misma búsqueda verso por verso con BuscaPalabra: debe dar lo mismo.
QList<VerseRef> Ingenua(const TablaVersos &tabla, const QString &consulta, const OpcionesBusqueda &o)
{
    // Splits the query into terms and accepts a verse only if every term passes. The results are
    // compared later with BuscaEnTabla, in table order.
    const Palabras p = TerminosDeConsulta(consulta);
    QList<VerseRef> r;
    // A match counts only when Inicio is positive. Completas additionally requires Completa, and
    // Coincidir requires Exacta.
    const auto pasa = [&o](const TCoincidencia &c) {
        return c.Inicio > 0 && (!o.Completas || c.Completa) && (!o.Coincidir || c.Exacta);
    };
    for (int i = 0; i < tabla.RecordCount(); ++i) {
        const QString texto = tabla.TextoEn(i);
        bool acepta = true;
        // Stops at the first term that fails. With SinAcentos set, a term also passes through the
        // accent-insensitive match.
        for (int k = 0; k < CuentaPalabras(p) && acepta; ++k)
            acepta = pasa(BuscaPalabra(texto, p[k])) || (o.SinAcentos && pasa(BuscaPalabraSinAcentos(texto, p[k])));
        if (acepta)
            r << tabla.RefEn(i);
    }
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Biblioteca bib;
    // Null when the folder lacks the requested abbreviation; the message is already printed.
    TBiblia3 *version = VersionMedida(bib, out);
    if (!version)
        return 1;
    TablaVersos &tabla = *version->Versos;
    out << version->Name << ": " << tabla.RecordCount() << " versículos\n";

    QElapsedTimer reloj;
    reloj.start();
    // Timed once, before any search, and reported with its length and own memory.
    const auto plegado = TextoPlegadoDe(tabla);
    out << "Preparar el texto plegado: " << reloj.nsecsElapsed() / 1e6 << " ms (" << plegado->Largo()
        << " caracteres, " << plegado->BytesOcupados() / 1024 << " KiB propios)\n";

    // Multi-word, accented and unaccented forms, a quoted query, and a single very common word.
    const QStringList consultas = {QStringLiteral("amor Dios"), QStringLiteral("Jehová"), QStringLiteral("jehova"),
                                   QStringLiteral("\"el reino de los cielos\""), QStringLiteral("senor"),
                                   QStringLiteral("y")};
    out << "Una versión, toda la Biblia; mediana (mínimo) en ms de 41 búsquedas:\n";
    out << qSetFieldWidth(28) << Qt::left << "consulta" << qSetFieldWidth(20) << "opciones" << qSetFieldWidth(0)
        << "   con acentos                  sin acentos\n";
    for (const QString &consulta : consultas) {
        // Option 0 leaves the first two fields of OpcionesBusqueda false; option 1 sets both true
        // and is printed as "completas+mayúsc.".
        for (int opcion = 0; opcion < 2; ++opcion) {
            out << qSetFieldWidth(28) << Qt::left << consulta << qSetFieldWidth(20)
                << (opcion ? "completas+mayúsc." : "ninguna") << qSetFieldWidth(0);
            for (const bool sinAcentos : {false, true}) {
                const OpcionesBusqueda o{opcion == 1, opcion == 1, Ambito::Toda, sinAcentos};
                qsizetype hallados = 0;
                // Only the search is timed. It keeps just the result count, and its progress
                // callback does nothing.
                const Medida m = Mide([&] {
                    hallados = BuscaEnTabla(tabla, consulta, o, {43, 3, 16}, [](int) {}).Resultados.size();
                });
                // Runs outside the timing. It checks that the indexed search and the
                // verse-by-verse one return the same references in the same order.
                const bool iguales = Ingenua(tabla, consulta, o) == BuscaEnTabla(tabla, consulta, o, {43, 3, 16}).Resultados;
                out << "   " << qSetFieldWidth(6) << Qt::right << hallados << qSetFieldWidth(0) << " hall. "
                    << qSetFieldWidth(6) << m.mediana << qSetFieldWidth(0) << " (" << m.minimo << ")"
                    << (iguales ? "" : " RESULTADO DISTINTO DEL VERSO POR VERSO");
            }
            out << "\n";
        }
    }

    // Todas las versiones cargadas a la vez, cada una entera.
    std::vector<TablaVersos *> tablas;
    QStringList nombres;
    // Collects a raw pointer to each loaded version's table; the library `bib` keeps ownership.
    for (const auto &b : bib.biblias) {
        tablas.push_back(b->Versos.get());
        nombres << b->Abbreviation;
        // Called for every table before any cross-version search is timed; the returned value is
        // discarded here.
        TextoPlegadoDe(*b->Versos);
    }
    out << "\nTodas las versiones (" << nombres.join(QStringLiteral(", ")) << "); mediana (mínimo) en ms:\n";
    for (const QString &consulta : {QStringLiteral("Dios"), QStringLiteral("jehova"), QStringLiteral("God"),
                                    QStringLiteral("y"), QStringLiteral("and")}) {
        out << qSetFieldWidth(28) << Qt::left << consulta << qSetFieldWidth(0);
        for (const bool sinAcentos : {false, true}) {
            const OpcionesBusqueda o{false, false, Ambito::Versiones, sinAcentos};
            qsizetype hallados = 0;
            // Total() is the count across every version in `tablas`.
            const Medida m = Mide([&] { hallados = BuscaEnVersiones(tablas, consulta, o, {43, 3, 16}, [](int) {}).Total(); });
            out << (sinAcentos ? "   sin acentos " : "   con acentos ") << qSetFieldWidth(6) << Qt::right << hallados
                << qSetFieldWidth(0) << " hall. " << m.mediana << " (" << m.minimo << ")";
        }
        out << "\n";
    }
    return 0;
}
