#include "Apunte.h"
#include "LectorRtf.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// Guardar las notas: cuándo se pide un nombre, qué se escribe y qué queda si falla.
class TestApunte : public QObject
{
    Q_OBJECT

private:
    static QString Relee(const QString &ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<sin archivo>");
        QTextDocument doc;
        LeeRtf(f.readAll(), &doc);
        return doc.toPlainText();
    }

private Q_SLOTS:
    // Guardar: sin nombre propio (o con el de "Nota.rtf", con sus mayúsculas) se pide uno; con nombre se escribe
    // directo; si escribir directo falla, se pide otro sin avisar.
    void guardar_data()
    {
        QTest::addColumn<QString>("nombre");     // el que ya tiene (vacío: nuevo)
        QTest::addColumn<QString>("elegido");    // lo que contesta el diálogo
        QTest::addColumn<bool>("pide");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("escrito");    // dónde quedó el texto
        QTest::newRow("nuevo, elige") << QString() << u"a.rtf"_qs << true << true << u"a.rtf"_qs;
        QTest::newRow("nuevo, cancela") << QString() << QString() << true << false << QString();
        QTest::newRow("con nombre") << u"b.rtf"_qs << QString() << false << true << u"b.rtf"_qs;
        QTest::newRow("llamado nota.rtf") << u"nota.rtf"_qs << QString() << false << true << u"nota.rtf"_qs;
        QTest::newRow("llamado Nota.rtf") << u"Nota.rtf"_qs << u"c.rtf"_qs << true << true << u"c.rtf"_qs;
        QTest::newRow("carpeta que no existe") << u"falta/d.rtf"_qs << u"e.rtf"_qs << true << true << u"e.rtf"_qs;
    }

    void guardar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, elegido);
        QFETCH(bool, pide);
        QFETCH(bool, guardado);
        QFETCH(QString, escrito);
        QTemporaryDir dir;
        QTextDocument doc;
        Apunte apunte(doc);
        if (!nombre.isEmpty()) {
            // Un nombre propio se consigue guardando una vez con él.
            doc.setPlainText(u"previo"_qs);
            const QString ruta = dir.filePath(nombre);
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            QVERIFY(apunte.GuardaComo(ruta, [](const QString &) {}));
            if (nombre.startsWith(u"falta/"))
                QVERIFY(QDir(dir.filePath(u"falta"_qs)).removeRecursively());
        }
        doc.setPlainText(u"Mis notas sobre Juan 3"_qs);
        QVERIFY(apunte.Modificado());
        bool pedido = false;
        QStringList avisos;
        const bool ok = apunte.Guarda(
                            [&] {
                                pedido = true;
                                return elegido.isEmpty() ? QString() : dir.filePath(elegido);
                            },
                            [&](const QString &m) { avisos << m; })
            == Apunte::Resultado::Guardado;
        QCOMPARE(pedido, pide);
        QCOMPARE(ok, guardado);
        QCOMPARE(avisos, QStringList{});
        QCOMPARE(apunte.Modificado(), !guardado);
        if (guardado) {
            QCOMPARE(apunte.Nombre(), dir.filePath(escrito));
            QCOMPARE(Relee(dir.filePath(escrito)), u"Mis notas sobre Juan 3"_qs);
            QVERIFY(!apunte.Nuevo());
        }
    }

    // Sin cambios desde el último guardado no se escribe nada ni se pregunta.
    void sin_cambios_no_toca_nada()
    {
        QTemporaryDir dir;
        QTextDocument doc;
        Apunte apunte(doc);
        doc.setPlainText(u"uno"_qs);
        const QString ruta = dir.filePath(u"a.rtf"_qs);
        QVERIFY(apunte.GuardaComo(ruta, [](const QString &) {}));
        QVERIFY(QFile::remove(ruta));
        QCOMPARE(apunte.Guarda([]() -> QString { return u"/no/debe/pedirse"_qs; }, [](const QString &) {}),
                 Apunte::Resultado::SinCambios);
        QVERIFY(!QFile::exists(ruta));
    }

    // "Guardar como" que falla: avisa y no cambia ni el nombre ni las marcas, y el archivo anterior sigue.
    void guardar_como_que_falla()
    {
        QTemporaryDir dir;
        QTextDocument doc;
        Apunte apunte(doc);
        doc.setPlainText(u"primero"_qs);
        const QString ruta = dir.filePath(u"a.rtf"_qs);
        QVERIFY(apunte.GuardaComo(ruta, [](const QString &) {}));
        doc.setPlainText(u"segundo"_qs);
        // Una carpeta en el lugar del archivo: falla también para root.
        const QString ocupado = dir.filePath(u"ocupado.rtf"_qs);
        QVERIFY(QDir().mkpath(ocupado));
        QStringList avisos;
        QVERIFY(!apunte.GuardaComo(ocupado, [&](const QString &m) { avisos << m; }));
        QCOMPARE(avisos, QStringList{Apunte::MensajeNoGuardado});
        QCOMPARE(apunte.Nombre(), ruta);
        QVERIFY(apunte.Modificado());
        QCOMPARE(Relee(ruta), u"primero"_qs);
    }
};

QTEST_MAIN(TestApunte)
#include "TestApunte.moc"
