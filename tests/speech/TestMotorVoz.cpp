/*
 * Checks the speech engine against real espeak-ng synthesis, with an in-memory output standing in
 * for the sound device. The tests cover how voices are listed and named, that text sounds, and the
 * order of queued texts. They also cover pause and resume, skipping, the limits on rate and
 * volume, empty text, a missing device, and destroying the engine mid-speech. Each Banco pairs a
 * fresh output with an engine that owns it, and keeps a raw pointer so the test can inspect the
 * written samples. Capping the output at PrimerTrozo keeps a text in flight until Amplia makes
 * room. Solo produces reference recordings, whose lengths are compared with Parecido's tolerance,
 * and QSignalSpy on Fallo counts reported errors.
 */
#include "MotorVoz.h"
#include "NombresVoces.h"
#include "SalidaMemoria.h"
#include "SalidaQt.h"

#include <QAudioDevice>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

const QString Versiculo = QStringLiteral("En el principio creó Dios los cielos y la tierra.");
const QString Corto = QStringLiteral("Jesús lloró.");
// The longest sample text, used as a first text that is still sounding when later steps run.
const QString DosVersiculos = QStringLiteral(
    "Y la tierra estaba desordenada y vacía, y las tinieblas estaban sobre la faz del abismo. "
    "Y el Espíritu de Dios se movía sobre la faz de las aguas.");
// Lo que deja pasar la salida antes de "llenarse": la primera tanda de espeak-ng es mayor.
constexpr qint64 PrimerTrozo = 1000;

// Salida must be declared before Motor so it is initialized first; Motor takes ownership through
// the unique_ptr, and Salida stays a non-owning pointer that is valid only while Motor lives.
struct Banco {
    SalidaMemoria* Salida = new SalidaMemoria;
    MotorVoz Motor{std::unique_ptr<SalidaAudio>(Salida)};
};

// Spins the event loop until the engine stops speaking; returns false after ten seconds, which the
// callers turn into a failed check.
bool Termina(MotorVoz& motor)
{
    return QTest::qWaitFor([&motor] { return !motor.Hablando(); }, 10000);
}

// Las muestras de un texto dicho a solas, para comparar.
QByteArray Solo(const QString& texto, int rate = 0, int volumen = 100)
{
    // A fresh Banco per call keeps settings and queue from leaking between recordings; on timeout
    // the result is empty, so Muestras gives 0 and the callers' "> 0" checks fail.
    Banco banco;
    banco.Motor.SetRate(rate);
    banco.Motor.SetVolume(volumen);
    banco.Motor.Speak(texto);
    return Termina(banco.Motor) ? banco.Salida->Datos : QByteArray();
}

// Samples are 16-bit, two bytes each, the same rule as SalidaMemoria::Muestras.
qsizetype Muestras(const QByteArray& datos)
{
    return datos.size() / 2;
}

// espeak-ng no da dos veces exactamente el mismo número de muestras.
bool Parecido(qsizetype valor, qsizetype esperado, double margen = 0.12)
{
    // With esperado 10000 and the default margin, values from 8800 to 11200 are accepted.
    return valor >= esperado * (1 - margen) && valor <= esperado * (1 + margen);
}

} // namespace

class TestMotorVoz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vocesEspanolasPrimeroYActualAlConectar();
    void indiceDeVozDesconocido_data();
    void indiceDeVozDesconocido();
    void cambioDeVoz();
    void descripciones_data();
    void descripciones();
    void nombresRepetidosSeDistinguen();
    void unVersiculoSuena();
    void textoMasLargoDuraMas();
    void dosTextosEnOrden();
    void pausaRetieneYReanudaSigue();
    void pausaAntesDeHablar();
    void saltoTerminaElActualYSigueElSiguiente();
    void saltoEnPausaDescartaYSigueEnPausa();
    void saltoSinNadaQueDecir();
    void saltoRechazado_data();
    void saltoRechazado();
    void velocidadCambiaDuracion_data();
    void velocidadCambiaDuracion();
    void volumenCambiaAmplitud_data();
    void volumenCambiaAmplitud();
    void valoresFueraDeRango_data();
    void valoresFueraDeRango();
    void textoVacioNoHabla();
    void sinDispositivoSigueEnSilencio();
    void destruidoAMitadNoEstorbaAlSiguiente();
};

void TestMotorVoz::vocesEspanolasPrimeroYActualAlConectar()
{
    Banco banco;
    const ListaVoces voces = banco.Motor.GetVoices();
    QVERIFY2(voces.Count() > 1, "espeak-ng-data debe estar instalado");
    QCOMPARE(voces.Item(0).GetDescription(), QStringLiteral("Español (España)"));
    QCOMPARE(banco.Motor.Voice(), voces.Item(0));
    QVERIFY(banco.Motor.UltimoError().isEmpty());

    // El diálogo de opciones elige la voz por su nombre: no puede haber dos iguales.
    QSet<QString> nombres;
    // Becomes true at the first non-Spanish voice; any Spanish voice found after that breaks the
    // Spanish-first order.
    bool otrasEmpezaron = false;
    for (int i = 0; i < voces.Count(); ++i) {
        const TokenVoz voz = voces.Item(i);
        QVERIFY2(!voz.GetDescription().isEmpty(), qPrintable(voz.Id()));
        QVERIFY2(!nombres.contains(voz.GetDescription().toLower()), qPrintable(voz.GetDescription()));
        nombres.insert(voz.GetDescription().toLower());
        if (!voz.EsEspanol())
            otrasEmpezaron = true;
        else
            QVERIFY2(!otrasEmpezaron, qPrintable(voz.GetDescription()));
    }
    // The token carries only an id, so the match depends on the id; the index must be above 0
    // because the Spain voice holds index 0.
    QVERIFY(voces.IndiceDe(TokenVoz(QStringLiteral("roa/es-419"), {}, {})) > 0);
}

void TestMotorVoz::indiceDeVozDesconocido_data()
{
    QTest::addColumn<int>("desdeElFinal");
    QTest::addColumn<int>("indice");
    QTest::newRow("negativo") << 0 << -1;
    QTest::newRow("igual a Count") << 1 << 0;
    QTest::newRow("muy lejos") << 1 << 1000;
}

void TestMotorVoz::indiceDeVozDesconocido()
{
    QFETCH(int, desdeElFinal);
    QFETCH(int, indice);
    Banco banco;
    const ListaVoces voces = banco.Motor.GetVoices();
    // Rows give Item(-1), Item(Count()) and Item(Count() + 1000); each must yield an invalid token
    // with an empty description.
    const TokenVoz voz = voces.Item(desdeElFinal ? voces.Count() + indice : indice);
    QVERIFY(!voz.EsValido());
    QVERIFY(voz.GetDescription().isEmpty());
}

void TestMotorVoz::cambioDeVoz()
{
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    const ListaVoces voces = banco.Motor.GetVoices();
    const TokenVoz espanola = banco.Motor.Voice();
    const TokenVoz ultima = voces.Item(voces.Count() - 1);

    QVERIFY(banco.Motor.SetVoice(ultima));
    QCOMPARE(banco.Motor.Voice(), ultima);
    QCOMPARE(banco.Motor.Voice().GetDescription(), ultima.GetDescription());

    // Una voz que no está instalada se rechaza y deja la que había.
    QVERIFY(!banco.Motor.SetVoice(TokenVoz(QStringLiteral("zz/inventada"), QStringLiteral("zz"),
                                           QStringLiteral("Inventada"))));
    // The rejected voice raises exactly one Fallo, whose text names the voice's description.
    QCOMPARE(fallos.count(), 1);
    QVERIFY(fallos.at(0).at(0).toString().contains(QStringLiteral("Inventada")));
    QCOMPARE(banco.Motor.Voice(), ultima);

    // Sin voz elegida vuelve la de omisión.
    QVERIFY(banco.Motor.SetVoice(TokenVoz()));
    // A default-constructed token means no choice and brings back the voice chosen at connection.
    QCOMPARE(banco.Motor.Voice(), espanola);

    // La voz elegida es la que se oye después.
    QVERIFY(banco.Motor.SetVoice(ultima));
    QVERIFY(banco.Motor.Speak(Corto));
    QVERIFY(Termina(banco.Motor));
    QVERIFY(banco.Salida->Pico() > 1000);
    // Still one failure: choosing and speaking with an installed voice reports nothing.
    QCOMPARE(fallos.count(), 1);
}

void TestMotorVoz::descripciones_data()
{
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("nombreMotor");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("España") << "es" << "Spanish (Spain)" << "Español (España)";
    QTest::newRow("Latinoamérica") << "es-419" << "Spanish (Latin America)" << "Español (Latinoamérica)";
    QTest::newRow("mayúsculas") << "EN-US" << "English (America)" << "Inglés (Estados Unidos)";
    QTest::newRow("idioma base") << "de" << "German" << "Alemán";
    // A variant whose region has no known name keeps the base language name and shows its code in
    // parentheses.
    QTest::newRow("variante sin nombre") << "de-at" << "German (Austria)" << "Alemán (de-at)";
    // An unknown language falls back to the engine's own name with surrounding blanks trimmed.
    QTest::newRow("idioma desconocido") << "xx" << " Xyzzy " << "Xyzzy";
    // With no name from either source, the language code itself is the description.
    QTest::newRow("sin nombre alguno") << "xx-yy" << "" << "xx-yy";
}

void TestMotorVoz::descripciones()
{
    QFETCH(QString, idioma);
    QFETCH(QString, nombreMotor);
    QFETCH(QString, esperada);
    QCOMPARE(NombresVoces::Descripcion(idioma, nombreMotor), esperada);
}

void TestMotorVoz::nombresRepetidosSeDistinguen()
{
    // Spain comes before Latin America ahead of other languages, and the second voice with a
    // repeated description gets the part of its id after the slash appended, so every name stays
    // distinct.
    const QList<TokenVoz> voces = NombresVoces::Ordena({
        TokenVoz(QStringLiteral("gmw/de"), QStringLiteral("de"), QStringLiteral("Alemán")),
        TokenVoz(QStringLiteral("sit/yue"), QStringLiteral("yue"), QStringLiteral("Chino cantonés")),
        TokenVoz(QStringLiteral("roa/es-419"), QStringLiteral("es-419"), QStringLiteral("Español (Latinoamérica)")),
        TokenVoz(QStringLiteral("sit/yue-Latn-jyutping"), QStringLiteral("yue"), QStringLiteral("Chino cantonés")),
        TokenVoz(QStringLiteral("roa/es"), QStringLiteral("es"), QStringLiteral("Español (España)")),
    });
    QStringList nombres;
    for (const TokenVoz& voz : voces)
        nombres << voz.GetDescription();
    QCOMPARE(nombres, (QStringList{"Español (España)", "Español (Latinoamérica)", "Alemán", "Chino cantonés",
                                   "Chino cantonés (yue-Latn-jyutping)"}));
}

void TestMotorVoz::unVersiculoSuena()
{
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    QVERIFY(banco.Motor.Speak(Versiculo));
    QVERIFY(banco.Motor.Hablando());
    QVERIFY(Termina(banco.Motor));
    // Prepara records the rate the engine asks for; 8000 Hz is a floor for usable speech.
    QVERIFY(banco.Salida->Frecuencia >= 8000);
    // Más de un segundo de voz, bien por encima del ruido.
    QVERIFY2(banco.Salida->Muestras() > banco.Salida->Frecuencia, qPrintable(QString::number(banco.Salida->Muestras())));
    QVERIFY2(banco.Salida->Rms() > 500, qPrintable(QString::number(banco.Salida->Rms())));
    QCOMPARE(fallos.count(), 0);
}

void TestMotorVoz::textoMasLargoDuraMas()
{
    const qsizetype corto = Muestras(Solo(Corto));
    const qsizetype largo = Muestras(Solo(Versiculo));
    QVERIFY(corto > 0);
    // "Jesús lloró." against a full verse: the longer text must take over twice as many samples.
    QVERIFY2(largo > 2 * corto, qPrintable(QStringLiteral("%1 frente a %2").arg(largo).arg(corto)));
}

void TestMotorVoz::dosTextosEnOrden()
{
    const QByteArray referencia = Solo(Versiculo);
    // Used only to analyse the reference bytes, never as an engine output.
    SalidaMemoria solo;
    solo.Datos = referencia;
    const qsizetype finPrimero = solo.UltimaAudible();
    const qsizetype segundo = Muestras(Solo(DosVersiculos));
    QVERIFY(finPrimero > 0 && segundo > 0);

    // El segundo texto va sin volumen: en la salida, lo audible es solo el primero.
    Banco banco;
    QVERIFY(banco.Motor.Speak(Versiculo));
    QVERIFY(banco.Motor.SetVolume(0));
    QVERIFY(banco.Motor.Speak(DosVersiculos));
    QVERIFY(Termina(banco.Motor));
    const qsizetype fin = banco.Salida->UltimaAudible();
    QVERIFY2(Parecido(fin, finPrimero), qPrintable(QStringLiteral("%1 frente a %2").arg(fin).arg(finPrimero)));
    QVERIFY2(Parecido(banco.Salida->Muestras(), Muestras(referencia) + segundo),
             qPrintable(QString::number(banco.Salida->Muestras())));
}

void TestMotorVoz::pausaRetieneYReanudaSigue()
{
    const qsizetype completo = Muestras(Solo(Versiculo));
    Banco banco;
    banco.Salida->Limite = PrimerTrozo;
    QVERIFY(banco.Motor.Speak(Versiculo));
    // Waits until the output is full at exactly 1000 bytes, so the text is stuck mid-way when the
    // pause arrives.
    QTRY_COMPARE(banco.Salida->Datos.size(), PrimerTrozo);

    banco.Motor.Pause();
    QVERIFY(banco.Motor.EnPausa());
    QVERIFY(banco.Salida->Suspendida);
    // La salida vuelve a tener sitio, pero en pausa no se le da nada.
    banco.Salida->Amplia(SalidaMemoria::SinLimite);
    QCOMPARE(banco.Salida->Datos.size(), PrimerTrozo);
    QVERIFY(banco.Motor.Hablando());

    banco.Motor.Resume();
    QVERIFY(!banco.Motor.EnPausa());
    QVERIFY(!banco.Salida->Suspendida);
    QVERIFY(Termina(banco.Motor));
    // After resuming, the total must match a full solo recording: pausing loses and repeats
    // nothing.
    QVERIFY2(Parecido(banco.Salida->Muestras(), completo), qPrintable(QString::number(banco.Salida->Muestras())));
    QCOMPARE(banco.Salida->EscriturasEnPausa, 0);
}

void TestMotorVoz::pausaAntesDeHablar()
{
    Banco banco;
    banco.Motor.Pause();
    // Speak is still accepted while paused, but nothing reaches the output even once it has room.
    QVERIFY(banco.Motor.Speak(Corto));
    banco.Salida->Amplia(SalidaMemoria::SinLimite);
    QCOMPARE(banco.Salida->Datos.size(), 0);
    // Una segunda pausa no pide dos reanudaciones.
    banco.Motor.Pause();
    banco.Motor.Resume();
    QVERIFY(Termina(banco.Motor));
    QVERIFY(banco.Salida->Rms() > 500);
}

void TestMotorVoz::saltoTerminaElActualYSigueElSiguiente()
{
    const qsizetype siguiente = Muestras(Solo(Versiculo));
    Banco banco;
    // Both texts are queued while the first is stuck at the cap.
    banco.Salida->Limite = PrimerTrozo;
    QVERIFY(banco.Motor.Speak(DosVersiculos));
    QVERIFY(banco.Motor.Speak(Versiculo));
    QTRY_COMPARE(banco.Salida->Datos.size(), PrimerTrozo);

    // Even with INT_MAX, Skip ends only the text now sounding and returns 1; the queued verse
    // survives and the output's buffered audio is discarded once.
    QCOMPARE(banco.Motor.Skip(QStringLiteral("Sentence"), INT_MAX), 1);
    QCOMPARE(banco.Salida->Descartes, 1);
    QVERIFY(banco.Motor.Hablando());
    banco.Salida->Amplia(SalidaMemoria::SinLimite);
    QVERIFY(Termina(banco.Motor));
    // Lo que sonó del primero más el segundo entero.
    const qsizetype despues = banco.Salida->Muestras() - PrimerTrozo / 2;
    QVERIFY2(Parecido(despues, siguiente), qPrintable(QStringLiteral("%1 frente a %2").arg(despues).arg(siguiente)));
}

void TestMotorVoz::saltoEnPausaDescartaYSigueEnPausa()
{
    Banco banco;
    banco.Salida->Limite = PrimerTrozo;
    QVERIFY(banco.Motor.Speak(Versiculo));
    QTRY_COMPARE(banco.Salida->Datos.size(), PrimerTrozo);

    banco.Motor.Pause();
    // Skipping while paused drops the current text but leaves the pause in place, so nothing is
    // speaking yet the engine is still paused.
    QCOMPARE(banco.Motor.Skip(QStringLiteral("Sentence"), INT_MAX), 1);
    QVERIFY(banco.Motor.EnPausa());
    QVERIFY(!banco.Motor.Hablando());
    banco.Salida->Amplia(SalidaMemoria::SinLimite);

    // Reanudar solo levanta la pausa: no queda nada que decir.
    banco.Motor.Resume();
    QVERIFY(!banco.Motor.EnPausa());
    QVERIFY(!banco.Motor.Hablando());
    QCOMPARE(banco.Salida->Datos.size(), PrimerTrozo);

    QVERIFY(banco.Motor.Speak(Corto));
    QVERIFY(Termina(banco.Motor));
    // More than 4000 bytes shows the new text really played after the earlier skip.
    QVERIFY(banco.Salida->Datos.size() > 4 * PrimerTrozo);
}

void TestMotorVoz::saltoSinNadaQueDecir()
{
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    // With nothing queued Skip returns 0, discards nothing and reports no failure.
    QCOMPARE(banco.Motor.Skip(QStringLiteral("Sentence"), INT_MAX), 0);
    QCOMPARE(banco.Salida->Descartes, 0);
    QVERIFY(!banco.Motor.EnPausa());
    QCOMPARE(fallos.count(), 0);
}

void TestMotorVoz::saltoRechazado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("cantidad");
    // Only "Sentence" with a non-negative count is accepted; these rows return 0, raise one Fallo,
    // set UltimoError and leave the current text untouched.
    QTest::newRow("tipo desconocido") << "Word" << 1;
    QTest::newRow("hacia atrás") << "Sentence" << -1;
}

void TestMotorVoz::saltoRechazado()
{
    QFETCH(QString, tipo);
    QFETCH(int, cantidad);
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    banco.Salida->Limite = PrimerTrozo;
    QVERIFY(banco.Motor.Speak(Corto));
    QTRY_COMPARE(banco.Salida->Datos.size(), PrimerTrozo);
    QCOMPARE(banco.Motor.Skip(tipo, cantidad), 0);
    QCOMPARE(fallos.count(), 1);
    QVERIFY(!banco.Motor.UltimoError().isEmpty());
    // El texto sigue entero.
    banco.Salida->Amplia(SalidaMemoria::SinLimite);
    QVERIFY(Termina(banco.Motor));
    QCOMPARE(banco.Salida->Descartes, 0);
    QVERIFY(banco.Salida->Datos.size() > 4 * PrimerTrozo);
}

void TestMotorVoz::velocidadCambiaDuracion_data()
{
    QTest::addColumn<int>("lenta");
    QTest::addColumn<int>("rapida");
    // Rate runs from -10 (slowest) to 10; even adjacent steps around 0 must differ.
    QTest::newRow("-10 y 0") << -10 << 0;
    QTest::newRow("0 y 10") << 0 << 10;
    QTest::newRow("-1 y 1") << -1 << 1;
}

void TestMotorVoz::velocidadCambiaDuracion()
{
    QFETCH(int, lenta);
    QFETCH(int, rapida);
    const qsizetype muestrasLenta = Muestras(Solo(Corto, lenta));
    const qsizetype muestrasRapida = Muestras(Solo(Corto, rapida));
    QVERIFY(muestrasRapida > 0);
    // The slower rate must yield at least 10% more samples than the faster one.
    QVERIFY2(muestrasLenta > muestrasRapida * 1.1,
             qPrintable(QStringLiteral("%1 frente a %2").arg(muestrasLenta).arg(muestrasRapida)));
}

void TestMotorVoz::volumenCambiaAmplitud_data()
{
    QTest::addColumn<int>("volumen");
    QTest::newRow("0") << 0;
    QTest::newRow("20") << 20;
    QTest::newRow("50") << 50;
}

void TestMotorVoz::volumenCambiaAmplitud()
{
    QFETCH(int, volumen);
    SalidaMemoria pleno, bajo;
    pleno.Datos = Solo(Corto, 0, 100);
    bajo.Datos = Solo(Corto, 0, volumen);
    QVERIFY(pleno.Rms() > 500);
    // Even at volume 0 samples are still written, only silent, so the length stays comparable.
    QVERIFY(bajo.Muestras() > 0);
    const double proporcion = bajo.Rms() / pleno.Rms();
    const double esperada = volumen / 100.0;
    // RMS scales with volume within ±30%; for volume 0 the expected ratio is 0 and the 0.001
    // allowance accepts an exactly silent result.
    QVERIFY2(proporcion >= esperada * 0.7 && proporcion <= esperada * 1.3 + 0.001,
             qPrintable(QString::number(proporcion)));
}

void TestMotorVoz::valoresFueraDeRango_data()
{
    QTest::addColumn<bool>("esVelocidad");
    QTest::addColumn<int>("valor");
    QTest::addColumn<bool>("admitido");
    QTest::newRow("velocidad -10") << true << -10 << true;
    QTest::newRow("velocidad 10") << true << 10 << true;
    QTest::newRow("velocidad -11") << true << -11 << false;
    QTest::newRow("velocidad 11") << true << 11 << false;
    QTest::newRow("volumen 0") << false << 0 << true;
    QTest::newRow("volumen 100") << false << 100 << true;
    QTest::newRow("volumen -1") << false << -1 << false;
    QTest::newRow("volumen 101") << false << 101 << false;
}

void TestMotorVoz::valoresFueraDeRango()
{
    QFETCH(bool, esVelocidad);
    QFETCH(int, valor);
    QFETCH(bool, admitido);
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    // Defaults are rate 0 and volume 100; rate accepts -10..10 and volume 0..100, both ends
    // included.
    QCOMPARE(banco.Motor.Rate(), 0);
    QCOMPARE(banco.Motor.Volume(), 100);
    const int antes = esVelocidad ? banco.Motor.Rate() : banco.Motor.Volume();
    const bool hecho = esVelocidad ? banco.Motor.SetRate(valor) : banco.Motor.SetVolume(valor);
    const int despues = esVelocidad ? banco.Motor.Rate() : banco.Motor.Volume();
    QCOMPARE(hecho, admitido);
    // A rejected value leaves the previous one and raises exactly one Fallo; an accepted one
    // raises none.
    QCOMPARE(despues, admitido ? valor : antes);
    QCOMPARE(fallos.count(), admitido ? 0 : 1);
}

void TestMotorVoz::textoVacioNoHabla()
{
    Banco banco;
    QSignalSpy fallos(&banco.Motor, &MotorVoz::Fallo);
    // Empty or blank-only text is accepted without error but queues nothing and writes no bytes.
    QVERIFY(banco.Motor.Speak(QString()));
    QVERIFY(banco.Motor.Speak(QStringLiteral("  \n ")));
    QVERIFY(!banco.Motor.Hablando());
    QCOMPARE(banco.Salida->Datos.size(), 0);
    QCOMPARE(fallos.count(), 0);
}

void TestMotorVoz::sinDispositivoSigueEnSilencio()
{
    // A default-constructed QAudioDevice has no device behind it: Prepara fails, yet Libre reports
    // room and Escribe claims every byte, so the engine drains into silence.
    auto* salida = new SalidaQt(QAudioDevice());
    QVERIFY(!salida->Prepara(22050));
    QVERIFY(!salida->Sonora());
    QVERIFY(salida->Libre() > 0);
    QCOMPARE(salida->Escribe("\1\2\3\4", 4), qint64(4));
    QCOMPARE(salida->Pendiente(), qint64(0));

    MotorVoz motor(std::unique_ptr<SalidaAudio>{salida});
    QSignalSpy fallos(&motor, &MotorVoz::Fallo);
    QVERIFY(motor.Speak(Versiculo));
    motor.Pause();
    motor.Resume();
    // Speaking, pausing and resuming over that silent output must still finish without any Fallo.
    QVERIFY(Termina(motor));
    QCOMPARE(fallos.count(), 0);
    QVERIFY(motor.UltimoError().isEmpty());

    // Con la salida por omisión: sin dispositivo calla, y con él suena; en ambos casos termina.
    MotorVoz porOmision;
    QSignalSpy fallosPorOmision(&porOmision, &MotorVoz::Fallo);
    QVERIFY(porOmision.Speak(Corto));
    QVERIFY(Termina(porOmision));
    QCOMPARE(fallosPorOmision.count(), 0);
}

void TestMotorVoz::destruidoAMitadNoEstorbaAlSiguiente()
{
    {
        Banco banco;
        banco.Salida->Limite = PrimerTrozo;
        // Three copies make the first text long enough that it is still queued behind the full
        // output when the scope ends.
        QVERIFY(banco.Motor.Speak(DosVersiculos + u' ' + DosVersiculos + u' ' + DosVersiculos));
        QVERIFY(banco.Motor.Speak(Versiculo));
        QTRY_COMPARE(banco.Salida->Datos.size(), PrimerTrozo);
    }
    // El hilo de síntesis es compartido: lo que quedó del motor destruido no debe retenerlo.
    Banco otro;
    QVERIFY(otro.Motor.Speak(Corto));
    QVERIFY(Termina(otro.Motor));
    QVERIFY(otro.Salida->Rms() > 500);
}

// No widgets are needed, only a core application whose event loop serves qWaitFor and the QTRY
// checks.
QTEST_GUILESS_MAIN(TestMotorVoz)
#include "TestMotorVoz.moc"
