/*
 * Measures the loaded Bible library: the memory each version adds while loading, the memory after
 * searching every version, and then the median time to reload the whole library, to `Locate` the
 * last verse and to walk every record reading its text three ways. A warm-up catalog is opened
 * first so the RSS baseline excludes SQLite and catalog setup. `CargaBiblias` calls back after
 * each version, and each callback charges the RSS growth since the previous one to that version.
 * Every timing goes through `Mediana`, which reports wall-clock and thread-CPU medians side by
 * side.
 */
#include "Biblias.h"
#include "BuscaEnTabla.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <unistd.h>

namespace {

// An odd count gives `size() / 2` a true middle: with 9 samples that is index 4.
constexpr int kRepeticiones = 9;

// The second field of /proc/self/statm is resident pages, so it is multiplied by the page size;
// the result is 0 when the file cannot be opened or has fewer than two fields.
qint64 RssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// CPU time of the calling thread only; seconds are scaled to ns before adding `tv_nsec`, e.g. 2 s
// + 500 ns = 2 000 000 500.
qint64 NsCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Medianas del tiempo de reloj y del tiempo de CPU del hilo, en ns por llamada a `medida`
// dividido por `veces`. La máquina es compartida: el de CPU no cuenta la espera por otros procesos.
struct Tiempos
{
    double reloj;
    double cpu;
};

// Dividing by `veces` turns a batch of N calls into ns per call. The two lists are sorted
// separately, so the wall and CPU medians may come from different runs.
template <typename F>
Tiempos Mediana(F &&medida, int veces = 1)
{
    std::vector<double> reloj, cpu;
    for (int i = 0; i < kRepeticiones; ++i) {
        QElapsedTimer t;
        const qint64 cpu0 = NsCpu();
        t.start();
        medida();
        reloj.push_back(double(t.nsecsElapsed()) / veces);
        cpu.push_back(double(NsCpu() - cpu0) / veces);
    }
    std::sort(reloj.begin(), reloj.end());
    std::sort(cpu.begin(), cpu.end());
    return {reloj[reloj.size() / 2], cpu[cpu.size() / 2]};
}

QString Ms(const Tiempos &t)
{
    // Converts ns to ms with three decimals, e.g. 1 234 567 ns prints as "1.235 ms".
    return QStringLiteral("%1 ms (CPU %2 ms)").arg(t.reloj / 1e6, 0, 'f', 3).arg(t.cpu / 1e6, 0, 'f', 3);
}

// Evita que el compilador descarte el trabajo medido.
volatile qint64 g_sumidero = 0;
void Consume(qint64 valor)
{
    // A read and a write through the volatile variable keep the measured result in use.
    g_sumidero = g_sumidero + valor;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Without an argument, the folder is "Textos" next to the executable.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : app.applicationDirPath() + QStringLiteral("/Textos");

    // Memoria: la primera carga, antes de que el montón tenga huecos que reutilizar.
    out << "Carpeta: " << dir << "\n\nMemoria añadida por versión (meta: <= 4 x bytes de texto)\n";
    // SQLite y el catálogo se inicializan antes de tomar la base, para no cargarlos a la primera versión.
    Catalogo calentamiento;
    try {
        calentamiento.Abre(dir);
    } catch (const std::exception &e) {
        out << "No se pudo abrir el catálogo: " << e.what() << '\n';
        return 1;
    }
    // Taken after the warm-up. `rssAnterior` then moves forward with each callback, while
    // `rssInicio` stays fixed for the post-search total.
    qint64 rssAnterior = RssBytes();
    const qint64 rssInicio = rssAnterior;
    qint64 textoTotal = 0;
    Biblioteca biblioteca;
    try {
        // Runs once per loaded version. For example, RSS +4096 KiB over 1024 KiB of text prints
        // 4.00 x.
        biblioteca = CargaBiblias(dir, [&](const TBiblia3 &v) {
            const qint64 rss = RssBytes();
            const TablaVersos &t = *v.Versos;
            qint64 texto = 0;
            // Text size is the sum of the UTF-8 byte lengths of every record in the version.
            for (int i = 0; i < t.RecordCount(); ++i)
                texto += t.TextoUtf8En(i).size();
            out << QStringLiteral("  %1: %2 versículos, texto %3 KiB, RSS +%4 KiB (%5 x), BytesOcupados %6 KiB (%7 x)\n")
                       .arg(v.Abbreviation, -8)
                       .arg(t.RecordCount())
                       .arg(texto / 1024)
                       .arg((rss - rssAnterior) / 1024)
                       .arg(double(rss - rssAnterior) / double(texto), 0, 'f', 2)
                       .arg(t.BytesOcupados() / 1024)
                       .arg(double(t.BytesOcupados()) / double(texto), 0, 'f', 2);
            // Flushes so each version's line appears while loading continues.
            out.flush();
            rssAnterior = rss;
            textoTotal += texto;
        });
    } catch (const std::exception &e) {
        out << "No se pudo cargar: " << e.what() << '\n';
        return 1;
    }
    // Stopping here also keeps `front()` below off an empty list and keeps `textoTotal` from being
    // zero in the ratio.
    if (biblioteca.biblias.empty()) {
        out << "No hay versiones que medir.\n";
        return 1;
    }

    // La búsqueda pliega el texto de cada versión en que se busca y lo conserva; el panel retiene solo el último
    // resultado.
    {
        // Each assignment drops the previous result, so at most one result is held when RSS is
        // read.
        ResultadoBusqueda ultimo;
        for (const auto &v : biblioteca.biblias)
            ultimo = BuscaEnTabla(*v->Versos, u"y", {}, {1, 1, 1});
        // Measured against `rssInicio`, so the figure includes every loaded version plus what the
        // searches kept.
        const qint64 rss = RssBytes();
        out << QStringLiteral("Tras buscar en las %1 versiones: RSS +%2 KiB sobre %3 KiB de texto, %4 x por versión "
                              "(meta: <= 4 x)\n")
                   .arg(biblioteca.biblias.size())
                   .arg((rss - rssInicio) / 1024)
                   .arg(textoTotal / 1024)
                   .arg(double(rss - rssInicio) / double(textoTotal), 0, 'f', 2);
    }

    // Each run loads and then destroys a complete library inside the lambda, so destruction is
    // timed too. Its size is consumed so the load is not discarded.
    const Tiempos carga = Mediana([&] { Consume(qint64(CargaBiblias(dir).biblias.size())); });
    out << QStringLiteral("\nCarga del catálogo y %1 versiones: %2 (meta: <= 200 ms)\n")
               .arg(biblioteca.biblias.size())
               .arg(Ms(carga));

    // The first version's last record provides the reference that every `Locate` call looks up.
    TablaVersos &tabla = *biblioteca.biblias.front()->Versos;
    tabla.Last();
    const VerseRef ultimo = tabla.Referencia();
    constexpr int kBusquedas = 1000000;
    // Passing `kBusquedas` as `veces` reports ns per `Locate`. A hit adds `RecNo()` so the result
    // is used.
    const Tiempos locate = Mediana(
        [&] {
            qint64 halladas = 0;
            for (int i = 0; i < kBusquedas; ++i)
                halladas += tabla.Locate(ultimo.book, ultimo.chapter, ultimo.verse) ? tabla.RecNo() : 0;
            Consume(halladas);
        },
        kBusquedas);
    out << QStringLiteral("Locate del último versículo (%1 %2:%3): %4 ns (CPU %5 ns) (meta: <= 1000 ns)\n")
               .arg(ultimo.book)
               .arg(ultimo.chapter)
               .arg(ultimo.verse)
               .arg(locate.reloj, 0, 'f', 1)
               .arg(locate.cpu, 0, 'f', 1);

    // A generic lambda shares one First/Eof/Next walk over the whole table, taking the median once
    // per way of reading TEXT.
    const auto recorrido = [&](auto leeTexto) {
        return Mediana([&] {
            qint64 bytes = 0;
            for (tabla.First(); !tabla.Eof(); tabla.Next())
                bytes += leeTexto();
            Consume(bytes);
        });
    };
    const Tiempos porNombre = recorrido([&] { return tabla.FieldByName(u"TEXT").toString().size(); });
    const Tiempos comoTexto = recorrido([&] { return tabla.Texto().size(); });
    const Tiempos utf8 = recorrido([&] { return tabla.TextoUtf8().size(); });
    out << QStringLiteral("Recorrido de %1 registros leyendo TEXT (meta: <= 2 ms):\n"
                          "  FieldByName(\"TEXT\") como QString: %2\n  Texto() como QString: %3\n"
                          "  TextoUtf8(), sin convertir: %4\n")
               .arg(tabla.RecordCount())
               .arg(Ms(porNombre), Ms(comoTexto), Ms(utf8));
    return 0;
}
