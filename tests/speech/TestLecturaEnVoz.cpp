#include "AjustesLimpios.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "LecturaEnVoz.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "SalidaMemoria.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Los números de versículo de la página, cifras dentro del texto y corchetes; al capítulo 2 le falta el versículo 1,
// así que la posición queda en un versículo que la versión no tiene.
const QList<VersoFixtura> Versos = {
    {1, 1, 1, u"En el principio creó Dios los cielos y la tierra."_qs},
    {1, 1, 2, u"Y la tierra [estaba] desordenada y vacía."_qs},
    {1, 1, 3, u"Y dijo Dios: Sea la luz, 7 veces [y] 10 más."_qs},
    {1, 1, 4, u"Y vió Dios que la luz era buena."_qs},
    {1, 2, 2, u"Y acabó Dios en el día séptimo su obra."_qs},
    {66, 22, 21, u"La gracia de nuestro Señor Jesucristo sea con todos vosotros. Amén."_qs},
};

// Lo que queda en la cola del motor: cada salto termina un texto.
int Encolados(MotorVoz &motor)
{
    int textos = 0;
    while (motor.Skip(u"Sentence"_qs, 1) == 1)
        ++textos;
    return textos;
}

} // namespace

// Leer en voz alta en la ventana de verdad, con el motor sonando en memoria.
class TestLecturaEnVoz : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_programa;
    DialogosPrueba *m_dialogos = nullptr;
    SalidaMemoria *m_salida = nullptr;
    std::unique_ptr<VentanaPrueba> m_v;

    MotorVoz &Motor() const { return m_v->Ventana().Voz(); }
    LecturaEnVoz &Lectura() const { return *m_v->Ventana().findChild<LecturaEnVoz *>(u"LecturaEnVoz"_qs); }

    // Selecciona en el visor desde el comienzo de `desde` hasta el final de `hasta`.
    static bool Selecciona(VisorHtml *visor, const QString &desde, const QString &hasta)
    {
        const QString texto = visor->toPlainText();
        const qsizetype inicio = texto.indexOf(desde);
        const qsizetype fin = texto.indexOf(hasta, inicio);
        if (inicio < 0 || fin < 0)
            return false;
        QTextCursor cursor(visor->document());
        cursor.setPosition(int(inicio));
        cursor.setPosition(int(fin + hasta.size()), QTextCursor::KeepAnchor);
        visor->setTextCursor(cursor);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        QVERIFY(FixturaTextos::ProgramaDeUnaVersion(m_programa, Versos));
    }

    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_salida = new SalidaMemoria;
        m_v = std::make_unique<VentanaPrueba>(m_programa, true, new MotorVoz(std::unique_ptr<SalidaAudio>(m_salida)));
        m_dialogos->Limpia();
    }

    void cleanup() { m_v.reset(); }

    void texto_a_decir_data()
    {
        QTest::addColumn<QString>("cita");
        QTest::addColumn<QString>("visor");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("esperado");
        // Sin visor, nada elegido: la posición la pone la cita corta.
        const auto fila = [](const char *caso, const char *cita, const char *visor, const char *desde,
                             const char *hasta, const QString &esperado) {
            QTest::newRow(caso) << cita << visor << desde << hasta << esperado;
        };
        fila("dos versículos: sin sus números, con los blancos y el salto", "gn 1.1", "Visor", "1 En", "vacía.",
             u" En el principio creó Dios los cielos y la tierra.\n Y la tierra estaba desordenada y vacía."_qs);
        fila("cifras dentro del versículo y corchetes", "gn 1.1", "Visor", "Y dijo", "10 más.",
             u"Y dijo Dios: Sea la luz,  veces y  más."_qs);
        fila("parte de un versículo", "gn 1.1", "Visor", "principio", "Dios", u"principio creó Dios"_qs);
        fila("nada elegido: el versículo actual tal cual, cifras incluidas", "gn 1.3", "", "", "",
             u"Y dijo Dios: Sea la luz, 7 veces [y] 10 más."_qs);
        fila("lo elegido en el texto doble no cuenta", "gn 1.4", "Visor2", "1 En", "vacía.",
             u"Y vió Dios que la luz era buena."_qs);
        fila("el último versículo de la tabla", "ap 22.21", "", "", "", Versos.last().texto);
        fila("un versículo que la versión no tiene: nada", "gn 2.1", "", "", "", QString());
    }
    void texto_a_decir()
    {
        QFETCH(QString, cita);
        QFETCH(QString, visor);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, esperado);
        m_v->EscribeCita(cita);
        if (visor == u"Visor2")
            m_v->Dispara(u"VerTextoDoble"_qs);
        if (!visor.isEmpty())
            QVERIFY(Selecciona(m_v->Control<VisorHtml>(visor), desde, hasta));
        QCOMPARE(Lectura().TextoADecir(), esperado);

        // Lo mismo en sonido: con algo que decir suena; sin nada, el motor ni se entera.
        m_v->Dispara(u"HerramientasTextoVoz"_qs);
        QVERIFY(QTest::qWaitFor([this] { return !Motor().Hablando(); }, 20000));
        if (esperado.isEmpty()) {
            QVERIFY(m_salida->Datos.isEmpty());
        } else {
            QVERIFY2(m_salida->Pico() > 1000, qPrintable(QString::number(m_salida->Pico())));
            QVERIFY(m_salida->Rms() > 100);
        }
    }

    // Las órdenes una tras otra (T "Texto a voz", P "Pausar voz", D "Detener voz"), con el dispositivo lleno para
    // que nada termine solo: lo que queda por decir y si el motor quedó en pausa.
    void ordenes_de_voz_data()
    {
        QTest::addColumn<QString>("ordenes");
        QTest::addColumn<bool>("enPausa");
        QTest::addColumn<int>("porDecir");
        QTest::newRow("una lectura") << "T" << false << 1;
        QTest::newRow("la segunda espera a la primera") << "TT" << false << 2;
        QTest::newRow("pausar") << "TP" << true << 1;
        QTest::newRow("pausar dos veces y Texto a voz reanuda") << "TPPT" << false << 1;
        QTest::newRow("en pausa, Texto a voz no dice lo suyo") << "TPTT" << false << 2;
        QTest::newRow("detener en pausa descarta y sigue en pausa") << "TPD" << true << 0;
        QTest::newRow("pausar, detener: Texto a voz solo suelta la pausa") << "PDT" << false << 0;
        QTest::newRow("y la siguiente habla") << "PDTT" << false << 1;
        QTest::newRow("detener sin nada que decir") << "D" << false << 0;
        QTest::newRow("detener termina solo el que suena") << "TTD" << false << 1;
    }
    void ordenes_de_voz()
    {
        QFETCH(QString, ordenes);
        QFETCH(bool, enPausa);
        QFETCH(int, porDecir);
        m_salida->Limite = 0;
        const QHash<QChar, QString> acciones = {
            {u'T', u"HerramientasTextoVoz"_qs}, {u'P', u"HerramientasPausa"_qs}, {u'D', u"HerramientasDetener"_qs}};
        for (const QChar orden : ordenes)
            m_v->Dispara(acciones.value(orden));
        QCOMPARE(Motor().EnPausa(), enPausa);
        QCOMPARE(m_salida->Suspendida, enPausa);
        QCOMPARE(Lectura().EnPausa(), enPausa);
        if (ordenes == u"D")
            QCOMPARE(m_salida->Descartes, 0);
        QCOMPARE(Encolados(Motor()), porDecir);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
    }

    void un_fallo_del_motor_sale_en_una_caja_de_error()
    {
        // Lo que pediría el diálogo de opciones con un valor fuera de rango.
        QVERIFY(!Motor().SetRate(50));
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QCOMPARE(m_dialogos->Pedidos().first().tipo, DialogosPrueba::Tipo::Error);
        QCOMPARE(m_dialogos->Pedidos().first().texto, Motor().UltimoError());
        QVERIFY(m_dialogos->Pedidos().first().texto.contains(u"velocidad"_qs));
    }
};

QTEST_MAIN(TestLecturaEnVoz)
#include "TestLecturaEnVoz.moc"
