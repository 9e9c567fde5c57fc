#include "UbicacionTextos.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Dónde se buscan las versiones: junto al programa si allí están, si no en los datos del usuario.
class TestUbicacionTextos : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("XDG_DATA_HOME", m_tmp.filePath(QStringLiteral("datos")).toUtf8());
    }

    void ubicacion_data()
    {
        QTest::addColumn<QString>("crear");    // lo que hay junto al programa
        QTest::addColumn<bool>("junto");
        QTest::newRow("carpeta Textos junto al programa") << QStringLiteral("Textos/") << true;
        QTest::newRow("sin carpeta Textos") << QString() << false;
        QTest::newRow("un archivo llamado Textos") << QStringLiteral("Textos") << false;
    }
    void ubicacion()
    {
        QFETCH(QString, crear);
        QFETCH(bool, junto);
        const QString programa = m_tmp.filePath(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(programa));
        if (crear.endsWith(u'/')) {
            QVERIFY(QDir(programa).mkpath(crear));
        } else if (!crear.isEmpty()) {
            QFile archivo(QDir(programa).filePath(crear));
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        const QString usuario = m_tmp.filePath(QStringLiteral("datos/Brovan/Orvela/Textos/"));
        QCOMPARE(TextosDelUsuario(), usuario);
        // Con o sin barra final, la misma carpeta.
        for (const QString &dir : {programa, programa + u'/'})
            QCOMPARE(UbicacionTextos(dir), junto ? programa + QStringLiteral("/Textos/") : usuario);
    }
};

QTEST_MAIN(TestUbicacionTextos)
#include "TestUbicacionTextos.moc"
