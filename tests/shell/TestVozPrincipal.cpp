#include "AjustesLimpios.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// Sin datos de voz el programa abre igual: el motor dice por qué una sola vez y la barra de estado lo muestra.
class TestVozPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_sinVoces;
    QString m_programa;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(m_sinVoces.isValid());
        // espeak-ng busca sus datos en esta carpeta; aquí está vacía.
        qputenv("ESPEAK_DATA_PATH", QFile::encodeName(m_sinVoces.path()));
        m_programa = m_tmp.filePath(u"programa"_qs);
        FixturaTextos f(m_programa + u"/Textos"_qs);
        f.Version(u"RV.bbl"_qs, {{1, 1, 1, u"En el principio"_qs}});
        f.Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs}});
        QVERIFY(FixturaTextos::Citas(m_programa, "Gn 1.1\r\n"));
        AjustesLimpios(m_tmp);
    }

    void sin_voces_avisa_una_vez_y_lo_muestra()
    {
        DialogosPrueba *dialogos = InstalaDialogosPrueba();
        VentanaPrueba v(m_programa);
        QTRY_COMPARE(dialogos->Mensajes().size(), 1);
        QVERIFY2(dialogos->Mensajes().first().contains(u"No hay voces instaladas"_qs),
                 qPrintable(dialogos->Mensajes().first()));
        QCOMPARE(v.Control<QLabel>(u"PanelEstado2"_qs)->text(), u"Sin voz"_qs);
        // Sin voz no hay nada que leer: las tres órdenes, apagadas.
        for (const QString &accion : {u"HerramientasTextoVoz"_qs, u"HerramientasPausa"_qs, u"HerramientasDetener"_qs})
            QVERIFY2(!v.Accion(accion)->isEnabled(), qPrintable(accion));
        // Una segunda ventana de la misma sesión vuelve a decirlo: cada arranque avisa una vez.
        v.Cierra();
        VentanaPrueba otra(m_programa);
        QTRY_COMPARE(dialogos->Mensajes().size(), 2);
        QCOMPARE(otra.Control<QLabel>(u"PanelEstado2"_qs)->text(), u"Sin voz"_qs);
    }
};

QTEST_MAIN(TestVozPrincipal)
#include "TestVozPrincipal.moc"
