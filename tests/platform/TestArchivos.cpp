#include "ArchivoAtomico.h"
#include "LecturaArchivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

const QString kDemasiado = QStringLiteral("demasiado");

// Con `límite` bytes por archivo como mucho mientras vive; escribir más falla en vez de matar al proceso.
class TopeDeArchivo
{
public:
    explicit TopeDeArchivo(rlim_t limite)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit nuevo = m_antes;
        nuevo.rlim_cur = limite;
        m_puesto = setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
    }
    ~TopeDeArchivo() { setrlimit(RLIMIT_FSIZE, &m_antes); }
    bool Puesto() const { return m_puesto; }

private:
    rlimit m_antes{};
    bool m_puesto = false;
};

} // namespace

// Leer y escribir los archivos del usuario: solo archivos comunes y hasta su máximo; escribir de una vez, o en su
// lugar con una copia segura cuando no se puede de una vez.
class TestArchivos : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString Ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        // Ni copias de seguridad olvidadas ni la carpeta de copias tapada para el caso siguiente.
        const QString copias = CarpetaCopiasSeguridad();
        if (QFileInfo(copias).isFile())
            QFile::remove(copias);
        QVERIFY2(QDir(copias).entryList(QDir::Files).isEmpty(), qPrintable(QDir(copias).entryList().join(u' ')));
    }

    // Un dispositivo o una tubería no se leen: uno no termina, la otra no empieza. El máximo cuenta lo leído, no
    // el tamaño que dice el sistema (los de /proc dicen 0).
    void lee_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<qint64>("maximo");
        QTest::addColumn<QString>("motivo"); // vacío: se lee
        QTest::newRow("archivo") << u"comun.txt"_qs << qint64(100) << QString();
        QTest::newRow("justo el máximo") << u"comun.txt"_qs << qint64(5) << QString();
        QTest::newRow("uno de más") << u"comun.txt"_qs << qint64(4) << kDemasiado;
        QTest::newRow("no existe") << u"falta.txt"_qs << qint64(100) << u"El archivo no existe."_qs;
        QTest::newRow("carpeta") << u"carpeta"_qs << qint64(100) << u"Es una carpeta, no un archivo."_qs;
        QTest::newRow("dispositivo") << u"/dev/zero"_qs << qint64(1 << 20) << MotivoNoEsArchivo;
        QTest::newRow("tubería") << u"tuberia"_qs << qint64(1 << 20) << MotivoNoEsArchivo;
        QTest::newRow("enlace a un dispositivo") << u"enlace"_qs << qint64(1 << 20) << MotivoNoEsArchivo;
        QTest::newRow("tamaño que miente") << u"/proc/self/status"_qs << qint64(100) << kDemasiado;
    }
    void lee()
    {
        QFETCH(QString, ruta);
        QFETCH(qint64, maximo);
        QFETCH(QString, motivo);
        QVERIFY(Escribe(Ruta(u"comun.txt"_qs), "hola\n"));
        QDir().mkpath(Ruta(u"carpeta"_qs));
        if (!QFile::exists(Ruta(u"tuberia"_qs)))
            QCOMPARE(mkfifo(QFile::encodeName(Ruta(u"tuberia"_qs)).constData(), 0600), 0);
        QFile::link(u"/dev/zero"_qs, Ruta(u"enlace"_qs));
        const QString completa = ruta.startsWith(u'/') ? ruta : Ruta(ruta);
        QElapsedTimer reloj;
        reloj.start();
        QString dicho;
        const std::optional<QByteArray> datos = LeeArchivoEntero(completa, maximo, kDemasiado, &dicho);
        QVERIFY2(reloj.elapsed() < 5000, "leer no puede quedarse esperando");
        QCOMPARE(dicho, motivo);
        QCOMPARE(datos.has_value(), motivo.isEmpty());
        if (datos)
            QCOMPARE(*datos, QByteArray("hola\n"));
    }

    // Cuando el reemplazo de una vez no sirve o no se puede, se escribe en el mismo archivo; antes, una copia de
    // lo que tenía, y si escribir falla, lo de antes vuelve.
    void en_su_lugar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("escrito");
        QTest::newRow("enlace duro") << u"enlace duro"_qs << true;
        QTest::newRow("sin sitio para el temporal") << u"nombre largo"_qs << true;
        QTest::newRow("carpeta de solo lectura") << u"solo lectura"_qs << true;
        QTest::newRow("sin carpeta para la copia") << u"sin copia"_qs << false;
        QTest::newRow("falla a medias") << u"a medias"_qs << false;
    }
    void en_su_lugar()
    {
        QFETCH(QString, caso);
        QFETCH(bool, escrito);
        const QString carpeta = Ruta(u"en-su-lugar-"_qs + QString::number(qHash(caso)));
        QVERIFY(QDir().mkpath(carpeta));
        // Un nombre de 255 caracteres no admite el sufijo del temporal: también para root.
        const QString nombre = caso == u"nombre largo" || caso == u"sin copia" ? QString(251, u'n') + u".rtf"_qs
                                                                                : u"notas.rtf"_qs;
        const QString ruta = QDir(carpeta).filePath(nombre);
        const QByteArray viejo(100, 'v');
        const QByteArray nuevo(10000, 'n');
        QVERIFY(Escribe(ruta, viejo));
        const QString otroNombre = Ruta(u"otro-nombre-"_qs + QString::number(qHash(caso)));
        if (caso == u"enlace duro" || caso == u"a medias")
            QCOMPARE(link(QFile::encodeName(ruta).constData(), QFile::encodeName(otroNombre).constData()), 0);
        if (caso == u"solo lectura") {
            if (geteuid() == 0)
                QSKIP("root escribe en cualquier carpeta");
            QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (caso == u"sin copia") {
            // Un archivo donde iría la carpeta de las copias.
            QVERIFY(QDir(CarpetaCopiasSeguridad()).removeRecursively());
            QVERIFY(QDir().mkpath(QFileInfo(CarpetaCopiasSeguridad()).path()));
            QVERIFY(Escribe(CarpetaCopiasSeguridad(), "tapa"));
        }
        bool bien;
        if (caso == u"a medias") {
            TopeDeArchivo tope(1000);
            QVERIFY(tope.Puesto());
            bien = EscribeArchivoAtomico(ruta, nuevo);
        } else {
            bien = EscribeArchivoAtomico(ruta, nuevo);
        }
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(bien, escrito);
        QCOMPARE(Lee(ruta), escrito ? nuevo : viejo);
        if (QFile::exists(otroNombre)) {
            // El otro nombre ve lo mismo: sigue siendo el mismo archivo.
            QCOMPARE(Lee(otroNombre), Lee(ruta));
            struct stat a {}, b {};
            QCOMPARE(stat(QFile::encodeName(ruta).constData(), &a), 0);
            QCOMPARE(stat(QFile::encodeName(otroNombre).constData(), &b), 0);
            QCOMPARE(a.st_ino, b.st_ino);
        }
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{nombre});
    }

    // El reemplazo de una vez sigue un enlace simbólico (el enlace queda) y conserva los permisos.
    void de_una_vez_conserva_enlace_y_permisos()
    {
        const QString destino = Ruta(u"destino.rtf"_qs);
        const QString enlace = Ruta(u"enlace.rtf"_qs);
        QVERIFY(Escribe(destino, "viejo"));
        QVERIFY(QFile::link(destino, enlace));
        QCOMPARE(chmod(QFile::encodeName(destino).constData(), 0640), 0);
        QVERIFY(EscribeArchivoAtomico(enlace, "nuevo"));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(Lee(destino), QByteArray("nuevo"));
        struct stat estado {};
        QCOMPARE(stat(QFile::encodeName(destino).constData(), &estado), 0);
        QCOMPARE(estado.st_mode & 0777, mode_t(0640));
    }

    // Escribir falla sin tocar lo que había: un disco lleno a medio temporal, o una carpeta en lugar del archivo.
    void fallo_conserva_lo_anterior()
    {
        const QString ruta = Ruta(u"lleno.rtf"_qs);
        QVERIFY(Escribe(ruta, "viejo"));
        {
            TopeDeArchivo tope(1000);
            QVERIFY(tope.Puesto());
            QVERIFY(!EscribeArchivoAtomico(ruta, QByteArray(5000, 'x')));
        }
        QCOMPARE(Lee(ruta), QByteArray("viejo"));
        QVERIFY(!EscribeArchivoAtomico(Ruta(u"falta/no.rtf"_qs), "x"));
        QCOMPARE(QDir(m_dir.path()).entryList({u"lleno.rtf.*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Tras el reemplazo el archivo y su carpeta van al disco: el temporal antes del cambio de nombre, la carpeta
    // después. Se ve en las llamadas al sistema de un proceso que guarda una vez.
    void vuelca_archivo_y_carpeta()
    {
        const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
        if (strace.isEmpty())
            QSKIP("strace no está instalado");
        const QString ruta = Ruta(u"volcado.rtf"_qs);
        QVERIFY(Escribe(ruta, "viejo"));
        const QString registro = Ruta(u"strace.txt"_qs);
        QProcess proceso;
        // LeakSanitizer no corre bajo ptrace y termina con error; aquí solo cuentan las llamadas al sistema.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        const QString asan = entorno.value(u"ASAN_OPTIONS"_qs);
        entorno.insert(u"ASAN_OPTIONS"_qs, (asan.isEmpty() ? QString() : asan + u':') + u"detect_leaks=0"_qs);
        proceso.setProcessEnvironment(entorno);
        proceso.start(strace, {u"-f"_qs, u"-o"_qs, registro, u"-e"_qs,
                               u"trace=openat,fsync,fdatasync,rename,renameat,renameat2"_qs,
                               QCoreApplication::applicationFilePath(), u"--escribe"_qs, ruta});
        QVERIFY(proceso.waitForFinished(60000));
        if (proceso.exitCode() != 0 && Lee(registro).contains("PTRACE"))
            QSKIP("este sistema no deja seguir procesos con ptrace");
        QCOMPARE(proceso.exitCode(), 0);
        QCOMPARE(Lee(ruta), QByteArray("nuevo"));
        const QStringList lineas = QString::fromUtf8(Lee(registro)).split(u'\n');
        const QString carpeta = QRegularExpression::escape(QFileInfo(ruta).absolutePath());
        const QString temporal = QRegularExpression::escape(ruta) + u"\\.\\w{6}"_qs;
        const QRegularExpression abreTemporal(u"openat\\(.*\""_qs + temporal + u"\".*\\) = (\\d+)"_qs);
        const QRegularExpression abreCarpeta(u"openat\\(.*\""_qs + carpeta + u"\", .*O_DIRECTORY.*\\) = (\\d+)"_qs);
        const QRegularExpression renombra(u"rename(at2?)?\\(.*\""_qs + temporal + u"\".*\""_qs
                                          + QRegularExpression::escape(ruta) + u"\".*= 0"_qs);
        const auto volcado = [](const QString &fd) {
            return QRegularExpression(u"f(data)?sync\\("_qs + fd + u"\\) += 0"_qs);
        };
        QString fdTemporal, fdCarpeta;
        int vuelcaTemporal = -1, cambio = -1, vuelcaCarpeta = -1;
        for (int i = 0; i < lineas.size(); ++i) {
            const QString &l = lineas[i];
            if (const auto m = abreTemporal.match(l); m.hasMatch())
                fdTemporal = m.captured(1);
            else if (const auto c = abreCarpeta.match(l); c.hasMatch() && cambio >= 0)
                fdCarpeta = c.captured(1);
            else if (renombra.match(l).hasMatch())
                cambio = i;
            else if (!fdTemporal.isEmpty() && cambio < 0 && volcado(fdTemporal).match(l).hasMatch())
                vuelcaTemporal = i;
            else if (!fdCarpeta.isEmpty() && volcado(fdCarpeta).match(l).hasMatch())
                vuelcaCarpeta = i;
        }
        const QString todo = lineas.join(u'\n');
        QVERIFY2(cambio >= 0, qPrintable(todo));
        QVERIFY2(vuelcaTemporal >= 0 && vuelcaTemporal < cambio, qPrintable(todo));
        QVERIFY2(vuelcaCarpeta > cambio, qPrintable(todo));
    }
};

int main(int argc, char **argv)
{
    // El proceso que sigue vuelca_archivo_y_carpeta: guarda una vez y termina.
    if (argc == 3 && qstrcmp(argv[1], "--escribe") == 0)
        return EscribeArchivoAtomico(QFile::decodeName(argv[2]), "nuevo") ? 0 : 1;
    QCoreApplication app(argc, argv);
    TestArchivos prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "TestArchivos.moc"
