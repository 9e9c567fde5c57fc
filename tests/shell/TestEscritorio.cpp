#include "FixturaTextos.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// El escritorio reconoce la ventana del programa por su clase: la de la ventana principal debe ser la que
// declara el archivo de escritorio, aunque antes se haya mostrado la ventana de inicio.
class TestEscritorio : public QObject
{
    Q_OBJECT

private:
    static QString Propiedad(const QString &ventana, const QString &propiedad)
    {
        QProcess xprop;
        xprop.start(u"xprop"_qs, {u"-name"_qs, ventana, propiedad});
        if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
            return {};
        return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    }

    static bool ServidorListo()
    {
        QProcess xprop;
        xprop.start(u"xprop"_qs, {u"-root"_qs, u"_NET_SUPPORTED"_qs});
        return xprop.waitForFinished(10000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0;
    }

private Q_SLOTS:
    void clase_de_la_ventana_principal()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb")
            QSKIP("Solo con un servidor X");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FixturaTextos f(dir.filePath(u"Textos"_qs));
        f.Version(u"RV.bbl"_qs, {{1, 1, 1, u"En el principio"_qs}});
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}});
        QVERIFY(FixturaTextos::Citas(dir.path(), "Gn 1.1\r\n"));
        const QString binario = dir.filePath(u"Orvela"_qs);
        QVERIFY(QFile::copy(QStringLiteral(ORVELA_BINARIO), binario));

        QSettings escritorio(QStringLiteral(ORVELA_ESCRITORIO), QSettings::IniFormat);
        const QString clase = escritorio.value(u"Desktop Entry/StartupWMClass"_qs).toString();
        QCOMPARE(clase, u"Brovan Orvela 3.1"_qs);

        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(u"ORVELA_SIN_DIALOGOS"_qs, u"1"_qs);
        entorno.insert(u"XDG_CONFIG_HOME"_qs, dir.filePath(u"config"_qs));
        entorno.insert(u"XDG_DATA_HOME"_qs, dir.filePath(u"datos"_qs));
        programa.setProcessEnvironment(entorno);
        QString wmClass;
        // xvfb-run puede dar paso antes de que el servidor acepte clientes: si el programa no llegó a conectarse,
        // se espera al servidor y se prueba otra vez.
        for (int intento = 0; intento < 3 && wmClass.isEmpty(); ++intento) {
            QTRY_VERIFY_WITH_TIMEOUT(ServidorListo(), 20000);
            programa.start(binario, {});
            QVERIFY(programa.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(programa.state() != QProcess::Running
                                         || !(wmClass = Propiedad(u"Brovan Orvela 3.3"_qs, u"WM_CLASS"_qs)).isEmpty(),
                                     60000);
            if (wmClass.isEmpty()) {
                const QByteArray error = programa.readAllStandardError();
                QVERIFY2(error.contains("could not connect to display"), error.constData());
            }
        }
        // Si el programa terminó, lo que dijo explica por qué.
        QVERIFY2(programa.state() == QProcess::Running,
                 qPrintable(u"la ventana principal no apareció; salida %1: %2"_qs.arg(programa.exitCode())
                                .arg(QString::fromLocal8Bit(programa.readAllStandardError()))));
        programa.kill();
        programa.waitForFinished();
        QCOMPARE(wmClass, u"WM_CLASS(STRING) = \"Orvela\", \""_qs + clase + u'"');
    }
};

QTEST_GUILESS_MAIN(TestEscritorio)
#include "TestEscritorio.moc"
