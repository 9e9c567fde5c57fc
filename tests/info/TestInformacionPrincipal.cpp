#include "AjustesLimpios.h"
#include "BuscaActualizacion.h"
#include "Dialogos.h"
#include "ObtenedorPrueba.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using Tipo = DialogosPrueba::Tipo;

// Las ventanas de información desde el menú Ayuda de la ventana principal.
class TestInformacionPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    std::shared_ptr<PedidosPrueba> m_pedidos;
    QString m_datos;

private Q_SLOTS:
    void initTestCase()
    {
        // El registro de actualizaciones va a la carpeta de datos del usuario: aquí, una de la prueba.
        m_datos = m_banco.Carpeta(u"datos-usuario"_qs);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_datos));
        QVERIFY(m_banco.Prepara());
        QVERIFY(QFile::copy(QStringLiteral(ORVELA_LICENCIA), m_banco.Carpeta(u"programa/Licencia.rtf"_qs)));
    }
    void cleanupTestCase() { ObtenedorDescripcion::Usa(nullptr); }
    void init()
    {
        m_v = m_banco.Nueva();
        m_pedidos = std::make_shared<PedidosPrueba>();
        ObtenedorDescripcion::Usa(ObtenedorPrueba::FabricaCon(m_pedidos));
    }
    void cleanup() { m_v.reset(); }

    // Con las notas guardadas en otra carpeta (y la carpeta actual en otra parte), "Acerca de..." → "Licencia"
    // sigue mostrando la licencia de la carpeta del programa.
    void licencia_tras_guardar_notas_en_otra_carpeta()
    {
        const QString otra = m_banco.Carpeta(u"otra"_qs);
        QVERIFY(QDir().mkpath(otra));
        // Las órdenes de archivo de las notas se habilitan con su panel a la vista.
        auto *panel = m_v->Control<QDockWidget>(u"ApuntesDP"_qs);
        for (int i = 0; i < 2 && panel->isHidden(); ++i)
            m_v->Dispara(u"VerApuntes"_qs);
        QVERIFY(!panel->isHidden());
        auto *notas = m_v->Control<QTextEdit>(u"ApuntesRE"_qs);
        notas->setFocus();
        QTest::keyClicks(notas, u"Mis notas"_qs);
        m_banco.Dialogos().SiguienteRespuesta(otra + u"/notas.rtf"_qs);
        m_v->Dispara(u"ArchivoGuardarComo"_qs);
        QVERIFY(QFile::exists(otra + u"/notas.rtf"_qs));
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(otra));

        QString version;
        QString licencia;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &acerca) {
            version = acerca.findChild<QLabel *>(u"VersionLabel"_qs)->text();
            QTest::mouseClick(acerca.findChild<QLabel *>(u"LicenciaLbl"_qs), Qt::LeftButton);
        });
        m_banco.Dialogos().SiguienteDialogo(
            [&](QDialog &ventana) { licencia = ventana.findChild<QTextEdit *>(u"LicenciaRE"_qs)->toPlainText(); });
        m_v->Dispara(u"AyudaAcerca"_qs);
        QDir::setCurrent(antes);

        QList<QString> titulos;
        for (const auto &p : m_banco.Dialogos().Pedidos()) {
            if (p.tipo == Tipo::Dialogo)
                titulos << p.texto;
        }
        QCOMPARE(titulos, (QList<QString>{u"Acerca de Brovan Orvela"_qs, u"Acuerdo de licencia"_qs}));
        QCOMPARE(version, u"Versión  3.3.0.0"_qs);
        QVERIFY2(licencia.contains(u"Licencia Pública General GNU"_qs), qPrintable(licencia));
        QVERIFY(m_banco.Dialogos().Mensajes().isEmpty());
    }

    // "Actualizar..." pide la dirección de los ajustes, deja la carpeta actual como estaba y anota en el registro.
    void actualizar_con_la_direccion_de_los_ajustes()
    {
        QVERIFY(EscribeAjustesAMano(AlmacenAjustes::RutaClave(AjustesActualizacion::Clave),
                                    "[Actualizacion]\nDireccion=https://prueba.example/orvela.txt\n"));
        m_pedidos->respuesta = ObtenedorDescripcion::Respuesta{
            "firma=Orvelando\nversion=3.3\npagina=https://prueba.example/\n", {}};
        const QString carpeta = QDir::currentPath();
        QString titulo;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &asistente) {
            QTest::mouseClick(asistente.findChild<QPushButton *>(u"IniciarBtn"_qs), Qt::LeftButton);
            auto *resultado = asistente.findChild<QLabel *>(u"TituloLbl"_qs);
            QTRY_VERIFY(resultado->isVisible());
            titulo = resultado->text();
        });
        m_v->Dispara(u"AyudaActualiza"_qs);
        QCOMPARE(m_banco.Dialogos().Pedidos().constFirst().texto, u"Actualización de Brovan Orvela"_qs);
        QCOMPARE(titulo, u"No hay una nueva versión disponible."_qs);
        QCOMPARE(m_pedidos->direcciones, QList<QUrl>{QUrl(u"https://prueba.example/orvela.txt"_qs)});
        QCOMPARE(QDir::currentPath(), carpeta);
        QFile registro(m_datos + u"/Brovan/Orvela/capactualiza.log"_qs);
        QVERIFY(registro.open(QIODevice::ReadOnly));
        QVERIFY(registro.readAll().contains("https://prueba.example/orvela.txt"));
    }
};

QTEST_MAIN(TestInformacionPrincipal)
#include "TestInformacionPrincipal.moc"
