/*
 * Checks that a voice engine built while ESPEAK_DATA_PATH points at an empty temporary folder
 * reports no voices and an error text, and emits Fallo only once it is asked to speak.
 * initTestCase has to run first so the variable is set before sinVocesNiFallos builds the engine.
 * The test then calls every public method and checks that the memory output never received samples
 * or a rate.
 */
#include "MotorVoz.h"
#include "SalidaMemoria.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

// Sin los datos de espeak-ng el motor no tiene voces y lo dice, sin romperse.
class TestVozSinDatos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_vacia.isValid());
        // espeak-ng busca sus datos en esta carpeta; aquí está vacía.
        qputenv("ESPEAK_DATA_PATH", QFile::encodeName(m_vacia.path()));
    }

    void sinVocesNiFallos()
    {
        // The raw pointer is kept after ownership passes to the engine, so the last checks can
        // read what the output received while the engine is still in scope.
        auto* salida = new SalidaMemoria;
        MotorVoz motor(std::unique_ptr<SalidaAudio>{salida});
        QSignalSpy fallos(&motor, &MotorVoz::Fallo);

        QCOMPARE(motor.GetVoices().Count(), 0);
        QVERIFY(!motor.GetVoices().Item(0).EsValido());
        QVERIFY(!motor.Voice().EsValido());
        QVERIFY(motor.Voice().GetDescription().isEmpty());
        QVERIFY2(motor.UltimoError().contains(QStringLiteral("No hay voces instaladas")),
                 qPrintable(motor.UltimoError()));
        QCOMPARE(fallos.count(), 0);

        // Speaking is the first call the test expects to emit Fallo, exactly once; before it, the
        // missing voices only show in UltimoError.
        QVERIFY(!motor.Speak(QStringLiteral("En el principio creó Dios los cielos y la tierra.")));
        QCOMPARE(fallos.count(), 1);
        QVERIFY(fallos.at(0).at(0).toString().contains(QStringLiteral("No hay voces instaladas")));
        QVERIFY(!motor.Hablando());

        motor.Pause();
        QCOMPARE(motor.Skip(QStringLiteral("Sentence"), INT_MAX), 0);
        motor.Resume();
        // An empty TokenVoz is expected to be accepted, and a named one refused because there is
        // no voice to match it.
        QVERIFY(motor.SetVoice(TokenVoz()));
        QVERIFY(!motor.SetVoice(TokenVoz(QStringLiteral("roa/es"), QStringLiteral("es"), QStringLiteral("Español (España)"))));
        QVERIFY(motor.SetRate(3));
        QCOMPARE(motor.Rate(), 3);
        QCOMPARE(salida->Datos.size(), 0);
        QCOMPARE(salida->Frecuencia, 0);
    }

private:
    // QTemporaryDir removes the folder when the test object is destroyed, so the empty data folder
    // lasts for the whole run.
    QTemporaryDir m_vacia;
};

QTEST_GUILESS_MAIN(TestVozSinDatos)
#include "TestVozSinDatos.moc"
