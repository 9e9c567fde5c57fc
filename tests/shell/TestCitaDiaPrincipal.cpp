#include "AjustesCitaDia.h"
#include "AjustesLimpios.h"
#include "AjustesPrincipal.h"
#include "CitaDia.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "MotorVoz.h"
#include "Principal.h"
#include "SalidaMemoria.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// La cita del día en la ventana principal: al arrancar, desde el menú, y lo que deja guardado.
class TestCitaDiaPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_programa;
    DialogosPrueba *m_dialogos = nullptr;

    // La ventana con un motor de voz que suena en memoria.
    std::unique_ptr<VentanaPrueba> Abre() const
    {
        return std::make_unique<VentanaPrueba>(m_programa, true, new MotorVoz(std::make_unique<SalidaMemoria>()));
    }

    int DialogosPedidos() const
    {
        int n = 0;
        for (const DialogosPrueba::Pedido &p : m_dialogos->Pedidos())
            n += p.tipo == DialogosPrueba::Tipo::Dialogo && p.texto == u"Cita del día";
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dialogos = InstalaDialogosPrueba();
        m_programa = m_tmp.filePath(u"programa"_qs);
        QVERIFY(FixturaTextos::ProgramaDeUnaVersion(m_programa, FixturaTextos::BibliaCompleta(3)));
        // Con dos líneas siempre sale la primera.
        QVERIFY(FixturaTextos::Citas(m_programa, "Jn 3.3\r\nGn 1.1\r\n"));
    }

    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
    }

    // Al arrancar por primera vez: con la primera página ya pintada, centrada sobre la ventana, y antes de elegir
    // la voz guardada.
    void al_arrancar_tras_la_primera_pagina_y_antes_de_la_voz()
    {
        QVERIFY(EscribeAjustesAMano(AlmacenAjustes::RutaClave(AjustesPrincipal::Clave), "[Principal]\nVoz=1\n"));
        QString pagina;
        QString referencia;
        QPoint desvio;
        bool vozGuardadaYaElegida = true;
        m_dialogos->SiguienteDialogo([&](QDialog &d) {
            auto *ventana = qobject_cast<TOrvelaForm *>(d.parentWidget());
            QVERIFY(ventana && ventana->isVisible());
            pagina = ventana->findChild<VisorHtml *>(u"Visor"_qs)->toPlainText();
            referencia = d.findChild<QLabel *>(u"LibroLbl"_qs)->text();
            desvio = d.frameGeometry().center() - ventana->frameGeometry().center();
            vozGuardadaYaElegida = ventana->Voz().Voice() == ventana->VocesInstaladas().Item(1);
        });
        auto v = Abre();
        QCOMPARE(DialogosPedidos(), 1);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
        QVERIFY2(pagina.startsWith(u"1 1.1.1"_qs), qPrintable(pagina));
        QCOMPARE(referencia, u"Juan 3.3"_qs);
        QVERIFY2(desvio.manhattanLength() <= 2, qPrintable(u"%1,%2"_qs.arg(desvio.x()).arg(desvio.y())));
        QVERIFY(!vozGuardadaYaElegida);
        QCOMPARE(v->Ventana().Voz().Voice(), v->Ventana().VocesInstaladas().Item(1));
    }

    // Desmarcar "Mostrar citas al inicio": los dos archivos lo guardan, el próximo arranque no la abre y el menú
    // la muestra desmarcada; volver a marcarla la trae de nuevo.
    void desmarcar_y_volver_a_arrancar()
    {
        const QString principal = AlmacenAjustes::RutaClave(AjustesPrincipal::Clave);
        const QString propio = AlmacenAjustes::RutaClave(AjustesCitaDia::Clave);
        const auto marca = [this](bool marcar, bool *vista) {
            m_dialogos->SiguienteDialogo([marcar, vista](QDialog &d) {
                auto *casilla = d.findChild<QCheckBox *>(u"MostrarCB"_qs);
                *vista = casilla->isChecked();
                if (casilla->isChecked() != marcar)
                    casilla->click();
                d.findChild<QPushButton *>(u"CerrarBtn"_qs)->click();
            });
        };

        bool vista = false;
        marca(false, &vista);
        Abre()->Cierra();
        QCOMPARE(DialogosPedidos(), 1);
        QVERIFY(vista);
        QVERIFY2(LeeAjustesEscritos(principal).contains(u"MostrarCita=False"_qs),
                 qPrintable(LeeAjustesEscritos(principal)));
        QVERIFY2(LeeAjustesEscritos(propio).contains(u"MostrarCB_Checked=False"_qs),
                 qPrintable(LeeAjustesEscritos(propio)));

        m_dialogos->Limpia();
        auto v = Abre();
        QCOMPARE(DialogosPedidos(), 0);
        marca(true, &vista);
        v->Dispara(u"AyudaCita"_qs);
        QCOMPARE(DialogosPedidos(), 1);
        QVERIFY(!vista);
        v->Cierra();
        QVERIFY(LeeAjustesEscritos(principal).contains(u"MostrarCita=True"_qs));
        QVERIFY(LeeAjustesEscritos(propio).contains(u"MostrarCB_Checked=True"_qs));

        m_dialogos->Limpia();
        Abre();
        QCOMPARE(DialogosPedidos(), 1);
    }

    // Un "Citas.ini" sin líneas muestra la cita de muestra y una nota, con "Siguiente" apagado; con una sola línea,
    // sale esa.
    void citas_sin_lineas_o_con_una_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("conNota");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("archivo vacío") << QByteArray() << TCitaDiaForm::CitaDeMuestra << true << QStringList{};
        QTest::newRow("una línea sin salto final")
            << QByteArray("Gn 1.2") << u"Génesis 1.2"_qs << false << QStringList{};
        QTest::newRow("una línea vacía") << QByteArray("\r\n") << TCitaDiaForm::CitaDeMuestra << false
                                         << QStringList{u"Cita errónea"_qs};
        // Guardado como UTF-8 con su marca al principio: la marca no es parte del libro.
        QTest::newRow("marca de UTF-8") << QByteArray("\xEF\xBB\xBFGn 1.2\r\n") << u"Génesis 1.2"_qs << false
                                        << QStringList{};
    }
    void citas_sin_lineas_o_con_una()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, referencia);
        QFETCH(bool, conNota);
        QFETCH(QStringList, mensajes);
        const QString programa = m_tmp.filePath(u"citas-%1"_qs.arg(QTest::currentDataTag()));
        QVERIFY(FixturaTextos::ProgramaDeUnaVersion(programa, FixturaTextos::BibliaCompleta(2)));
        QVERIFY(FixturaTextos::Citas(programa, contenido));
        QString vista;
        bool nota = false;
        bool siguiente = false;
        m_dialogos->SiguienteDialogo([&](QDialog &d) {
            vista = d.findChild<QLabel *>(u"LibroLbl"_qs)->text();
            nota = d.findChild<QLabel *>(u"NotaLbl"_qs)->isVisible();
            siguiente = d.findChild<QPushButton *>(u"SiguienteBtn"_qs)->isEnabled();
        });
        VentanaPrueba v(programa, true, new MotorVoz(std::make_unique<SalidaMemoria>()));
        QCOMPARE(DialogosPedidos(), 1);
        QCOMPARE(vista, referencia);
        QCOMPARE(nota, conNota);
        QCOMPARE(siguiente, !conNota);
        QCOMPARE(m_dialogos->Mensajes(), mensajes);
    }

    // Una versión dañada, leída tras la primera página, avisa con una caja que tiene su propio bucle de eventos: la
    // cita del día se abre cuando esa caja ya se cerró, no dentro de ella.
    void la_cita_espera_a_que_se_cierre_el_aviso()
    {
        class DialogosModales : public DialogosPrueba
        {
        public:
            int abiertos = 0;
            bool anidado = false;
            void Error(QWidget *padre, const QString &texto) override
            {
                DialogosPrueba::Error(padre, texto);
                // Como una caja modal: mientras está abierta se atiende lo que haya en cola.
                ++abiertos;
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                --abiertos;
            }
            int Ejecuta(QDialog &dialogo) override
            {
                anidado = anidado || abiertos > 0;
                return DialogosPrueba::Ejecuta(dialogo);
            }
        };
        const QString programa = m_tmp.filePath(u"danada"_qs);
        FixturaTextos f(programa + u"/Textos"_qs);
        f.Version(u"RV.bbl"_qs, FixturaTextos::BibliaCompleta(2));
        f.VersionSinTabla(u"MALA.bbl"_qs);
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}, {u"MALA.bbl"_qs, 1, u"MAL"_qs, u"Mala"_qs}});
        QVERIFY(FixturaTextos::Citas(programa, "Gn 1.2\r\n"));

        auto modales = std::make_unique<DialogosModales>();
        DialogosModales *dialogos = modales.get();
        Dialogos::Usa(std::move(modales));
        const auto restaura = qScopeGuard([this] { m_dialogos = InstalaDialogosPrueba(); });
        {
            VentanaPrueba v(programa, true, new MotorVoz(std::make_unique<SalidaMemoria>()));
            const QList<DialogosPrueba::Pedido> pedidos = dialogos->Pedidos();
            QCOMPARE(pedidos.size(), 2);
            QCOMPARE(pedidos[0].tipo, DialogosPrueba::Tipo::Error);
            QVERIFY2(pedidos[0].texto.contains(u"No se pudo cargar la versión Mala"_qs), qPrintable(pedidos[0].texto));
            QCOMPARE(pedidos[1].tipo, DialogosPrueba::Tipo::Dialogo);
            QVERIFY(!dialogos->anidado);
        }
    }

    // Buscar un versículo (la cita del día, leer en voz alta) no mueve el cursor de la tabla: en el último capítulo,
    // "Capítulo siguiente" sigue sin hacer nada.
    void capitulo_siguiente_en_apocalipsis_22_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::newRow("nada antes") << "";
        QTest::newRow("la cita del día") << "AyudaCita";
        QTest::newRow("Texto a voz") << "HerramientasTextoVoz";
    }
    void capitulo_siguiente_en_apocalipsis_22()
    {
        QFETCH(QString, orden);
        auto v = Abre();
        v->EscribeCita(u"ap 22.2"_qs);
        const QString pagina = v->TextoPagina();
        const QList<VerseRef> atras = v->Estado().Historia().ListaAtras();
        m_dialogos->Limpia();
        if (!orden.isEmpty())
            v->Dispara(orden);
        v->Dispara(u"VerCapSig"_qs);
        QCOMPARE(v->Estado().CitaActual(), (VerseRef{66, 22, 2}));
        QCOMPARE(v->Estado().Historia().ListaAtras(), atras);
        QCOMPARE(v->TextoPagina(), pagina);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
    }
};

QTEST_MAIN(TestCitaDiaPrincipal)
#include "TestCitaDiaPrincipal.moc"
