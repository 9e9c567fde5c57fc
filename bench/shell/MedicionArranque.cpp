// Del arranque del proceso a la ventana principal mostrada, y la memoria residente en ese momento.
// Uso: bench_arranque [repeticiones]   (con las versiones ya importadas en "Textos" junto al programa)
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
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("ORVELA_MEDICION"), QStringLiteral("1"));
    entorno.insert(QStringLiteral("ORVELA_SIN_DIALOGOS"), QStringLiteral("1"));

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
        qint64 mostrada = 0;
        qint64 rss = 0;
        for (const QByteArray &linea : p.readAllStandardOutput().split('\n')) {
            if (linea.startsWith("mostrada "))
                mostrada = linea.mid(9).toLongLong();
            else if (linea.startsWith("rss "))
                rss = linea.mid(4).split(' ').value(0).toLongLong();
        }
        if (mostrada == 0) {
            std::fprintf(stderr, "el programa no informó\n");
            return 1;
        }
        tiempos << (mostrada - inicio) / 1e6;
        memorias << rss;
    }
    std::printf("arranque hasta la ventana mostrada: mediana %.1f ms (mín %.1f, máx %.1f, %d veces)\n",
                Mediana(tiempos), *std::min_element(tiempos.begin(), tiempos.end()),
                *std::max_element(tiempos.begin(), tiempos.end()), repeticiones);
    std::printf("memoria residente tras el arranque: mediana %lld kB\n", Mediana(memorias));
    return 0;
}
