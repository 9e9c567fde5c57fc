// Del arranque del proceso a la ventana principal mostrada, y la memoria residente en ese momento.
// Uso: bench_arranque [repeticiones] [plataforma]   (con las versiones ya importadas en "Textos" junto al programa)
// La plataforma es "offscreen" si no se dice; con "xcb" se mide en el servidor X de DISPLAY (xvfb-run).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

qint64 AhoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

template <typename T>
T Mediana(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? T{} : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repeticiones = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/Orvela");
    const QStringList versiones = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Textos"))
                                      .entryList({QStringLiteral("*.bbl")}, QDir::Files, QDir::Name);
    std::printf("versiones: %s\n", qPrintable(versiones.join(u' ')));

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const QString plataforma = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("offscreen");
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    std::printf("plataforma: %s\n", qPrintable(plataforma));
    entorno.insert(QStringLiteral("ORVELA_MEDICION"), QStringLiteral("1"));
    entorno.insert(QStringLiteral("ORVELA_SIN_DIALOGOS"), QStringLiteral("1"));

    // Las partes: del lanzamiento a la aplicación creada, el tema, los widgets, la primera versión, la primera
    // página pintada (el arranque), y aparte las demás versiones, cargadas tras pintar.
    const char *partes[] = {"inicio", "tema", "ventana", "carga", "mostrada", "completa"};
    const char *nombres[] = {"proceso y aplicación", "tema", "widgets", "carga de la 1.ª versión",
                             "primera página", "demás versiones (tras pintar)"};
    QList<double> porParte[6];
    QList<double> tiempos;
    QList<qint64> memorias;
    for (int i = 0; i < repeticiones; ++i) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        const qint64 inicio = AhoraNs();
        p.start(programa, {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "el programa falló: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        qint64 marcas[6] = {};
        qint64 rss = 0;
        for (const QByteArray &linea : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> campos = linea.split(' ');
            for (int k = 0; k < 6; ++k) {
                if (campos.value(0) == partes[k])
                    marcas[k] = campos.value(1).toLongLong();
            }
            if (campos.value(0) == "rss")
                rss = campos.value(1).toLongLong();
        }
        if (std::find(std::begin(marcas), std::end(marcas), 0) != std::end(marcas)) {
            std::fprintf(stderr, "el programa no informó\n");
            return 1;
        }
        qint64 anterior = inicio;
        for (int k = 0; k < 6; ++k) {
            porParte[k] << (marcas[k] - anterior) / 1e6;
            anterior = marcas[k];
        }
        tiempos << (marcas[4] - inicio) / 1e6;
        memorias << rss;
    }
    std::printf("arranque hasta la ventana mostrada con su primera página pintada: mediana %.1f ms (mín %.1f, máx %.1f, %d veces)\n",
                Mediana(tiempos), *std::min_element(tiempos.begin(), tiempos.end()),
                *std::max_element(tiempos.begin(), tiempos.end()), repeticiones);
    for (int k = 0; k < 6; ++k)
        std::printf("  %-32s mediana %6.1f ms\n", nombres[k], Mediana(porParte[k]));
    std::printf("memoria residente con todas las versiones cargadas: mediana %lld kB\n", Mediana(memorias));
    return 0;
}
