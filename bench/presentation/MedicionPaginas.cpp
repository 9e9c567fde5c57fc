// Mide las páginas de capítulo y de comparación sobre versiones reales ("Textos" del programa o la
// carpeta dada como argumento); sin ellas, sobre una Biblia sintética del mismo tamaño.
#include "Biblias.h"
#include "EscritorRtf.h"
#include "Paginas.h"
#include "Pasaje.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Builds a version of 66 books of 150 chapters with 25 verses each, except book 19 chapter 119,
// which gets 176. That gives 247 500 + 151 = 247 651 records, each holding the sentence twice.
// `Termina` is called once, after every `Agrega`.
std::unique_ptr<TBiblia3> Sintetica(const QString &nombre)
{
    auto biblia = std::make_unique<TBiblia3>();
    biblia->Name = nombre;
    biblia->Abbreviation = nombre;
    biblia->Versos = std::make_unique<TablaVersos>();
    const QByteArray texto = QByteArray("Bienaventurados los perfectos de camino, los que andan en la ley de Jehová; ")
                                 .repeated(2);
    for (int l = 1; l <= 66; ++l)
        for (int c = 1; c <= 150; ++c)
            for (int v = 1; v <= (l == 19 && c == 119 ? 176 : 25); ++v)
                biblia->Versos->Agrega(l, c, v, texto);
    biblia->Versos->Termina();
    return biblia;
}

// Sorts in place and takes index `size() / 2`, converting ns to µs, e.g. 123 456 ns becomes
// 123.456.
double MedianaUs(std::vector<qint64> &ns)
{
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream salida(stdout);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVELA_TEXTOS_POR_OMISION);

    std::vector<std::unique_ptr<TBiblia3>> biblias;
    // Real versions are used only when Textos.stb exists in the folder. Otherwise three synthetic
    // ones named A, B and C are built.
    if (QFileInfo::exists(dir + QStringLiteral("/Textos.stb"))) {
        Biblioteca b = CargaBiblias(dir);
        biblias = std::move(b.biblias);
        // La versión de referencia primero.
        std::stable_partition(biblias.begin(), biblias.end(),
                              [](const auto &x) { return x->Abbreviation.contains(QStringLiteral("RV1909")); });
        salida << "Versiones de " << dir << ":";
        for (const auto &x : biblias)
            salida << ' ' << x->Abbreviation << " (" << x->Versos->RecordCount() << ")";
        salida << '\n';
    } else {
        salida << "Sin " << dir << "/Textos.stb: Biblias sintéticas\n";
        for (const char *n : {"A", "B", "C"})
            biblias.push_back(Sintetica(QString::fromLatin1(n)));
    }
    if (biblias.empty())
        return 1;
    // At most three versions take part in the comparison.
    biblias.resize(std::min<size_t>(biblias.size(), 3));

    TablaVersos &tabla = *biblias[0]->Versos;
    const EstilosTexto estilos;
    EscritorRtf rich;
    const int vueltas = 500;

    std::vector<qint64> ns;
    QElapsedTimer reloj;
    qsizetype bytes = 0;
    for (int i = 0; i < vueltas; ++i) {
        // `i % 176` cycles verses 1 to 176, so i = 176 lands on verse 1 again.
        VerseRef cita{19, 119, 1 + i % 176};
        reloj.start();
        Paginas::CompruebaOmitido(tabla, cita, false);
        const PaginaTexto p = Paginas::Capitulo(tabla, cita, estilos, rich);
        // Output sizes are summed and printed at the end so the generated pages are used.
        bytes += rich.Rtf().size() + p.Html.size();
        ns.push_back(reloj.nsecsElapsed());
    }
    salida << "Salmos 119, página de capítulo (HTML + RTF): mediana " << MedianaUs(ns) << " us\n";

    ns.clear();
    for (int i = 0; i < vueltas; ++i) {
        reloj.start();
        const PaginaTexto p = Paginas::Compara(biblias, {19, 119, 1 + i % 176}, estilos, rich);
        bytes += rich.Rtf().size() + p.Html.size();
        ns.push_back(reloj.nsecsElapsed());
    }
    salida << "Comparación con " << biblias.size() << " versiones: mediana " << MedianaUs(ns) << " us\n";

    // F7 sin visor: paso, página y RTF, sobre los 176 versículos.
    ns.clear();
    VerseRef cita{19, 119, 1};
    // 175 steps lead from verse 1 to verse 176. The loop stops early if `DaPaso` returns nothing.
    for (int i = 0; i < 175; ++i) {
        reloj.start();
        const auto d = Pasaje::DaPaso(Pasaje::Paso::VersoSiguiente, tabla, cita);
        if (!d)
            break;
        cita = d->cita;
        // The cursor flag from the step is passed on, unlike the fixed `false` in the first loop.
        Paginas::CompruebaOmitido(tabla, cita, d->cursorListo);
        const PaginaTexto p = Paginas::Capitulo(tabla, cita, estilos, rich);
        bytes += rich.Rtf().size() + p.Html.size();
        ns.push_back(reloj.nsecsElapsed());
    }
    salida << "F7 por Salmos 119 (sin visor): mediana " << MedianaUs(ns) << " us\n";
    salida << "(" << bytes << " bytes generados)\n";
    return 0;
}
