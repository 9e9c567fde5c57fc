#include "AjustesLimpios.h"
#include "AlmacenFormulario.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using FormatoAjustes::Fuente;

namespace {

// Un formulario de juguete con una propiedad de cada clase.
struct Formulario
{
    QString libro = QStringLiteral("Genesis");
    qint32 ancho = 200;
    bool visible = true;
    Fuente fuente;
    AlmacenFormulario::Colocacion colocacion;

    void Registra(AlmacenFormulario &a)
    {
        a.PropiedadTexto(u"LibroCB.Text"_qs, [this] { return libro; }, [this](const QString &v) { libro = v; });
        a.PropiedadEntero(u"BusquedaPanel.Width"_qs, [this] { return ancho; }, [this](qint32 v) { ancho = v; },
                          [](qint32 v) { return v >= 0 && v < 5000; });
        a.PropiedadBooleano(u"BusquedaPanel.Visible"_qs, [this] { return visible; }, [this](bool v) { visible = v; });
        a.PropiedadFuente(u"FontText.Font"_qs, [this] { return fuente; }, [this](const Fuente &f) { fuente = f; });
        a.ValorGuardado(u"TabIndex"_qs, u"0"_qs);
        a.ConColocacion([this] { return colocacion; },
                        [this](const AlmacenFormulario::Colocacion &c) { colocacion = c; });
    }
};

QString LeeArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestAjustes : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_ruta;

private Q_SLOTS:
    void init()
    {
        AlmacenAjustes::EstableceCarpeta(m_tmp.path());
        m_ruta = AlmacenAjustes::RutaClave(u"Software\\Brovan\\Orvela 3"_qs);
        QFile::remove(m_ruta);
    }

    void rutas_por_clave()
    {
        QCOMPARE(m_ruta, m_tmp.filePath(u"Brovan/Orvela 3.ini"_qs));
        QCOMPARE(AlmacenAjustes::RutaClave(u"Software\\Brovan\\Orvela"_qs), m_tmp.filePath(u"Brovan/Orvela.ini"_qs));
    }

    void ida_y_vuelta_con_los_textos_esperados()
    {
        {
            Formulario f;
            f.libro = u"Juan"_qs;
            f.ancho = 321;
            f.visible = false;
            f.fuente.Negrita = f.fuente.Cursiva = true;
            f.fuente.Color = qint32(0xFF000008);
            f.colocacion.ShowCmd = 3;
            f.colocacion.Normal = QRect(10, 20, 968, 718);
            AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
            f.Registra(a);
            a.PonValor(u"TabIndex"_qs, u"2"_qs);
            QVERIFY(a.Guarda());
        }
        const QString ini = LeeArchivo(m_ruta);
        for (const char *linea : {"[Principal]", "LibroCB_Text=Juan", "BusquedaPanel_Width=321",
                                  "BusquedaPanel_Visible=False", "FontText_FontStyle=\"[fsBold,fsItalic]\"",
                                  "FontText_FontColor=-16777208", "FontText_FontName=Verdana",
                                  "FontText_FontPitch=fpDefault", "TabIndex=2", "FormVersion=0", "ShowCmd=3",
                                  "NormPos=\"10,20,978,738\"", "Visible=0"})
            QVERIFY2(ini.contains(QString::fromUtf8(linea)), linea);

        Formulario g;
        AlmacenFormulario b(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        g.Registra(b);
        b.Restaura();
        QCOMPARE(g.libro, u"Juan"_qs);
        QCOMPARE(g.ancho, 321);
        QCOMPARE(g.visible, false);
        QVERIFY(g.fuente.Negrita && g.fuente.Cursiva && !g.fuente.Subrayada);
        QCOMPARE(g.fuente.Color, qint32(0xFF000008));
        QCOMPARE(g.colocacion.ShowCmd, 3);
        QCOMPARE(g.colocacion.Normal, QRect(10, 20, 968, 718));
        QCOMPARE(b.LeeValor(u"TabIndex"_qs), u"2"_qs);
    }

    void fuente_sin_estilo_se_escribe_vacia()
    {
        Formulario f;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        QVERIFY(a.Guarda());
        QVERIFY(LeeArchivo(m_ruta).contains(u"FontText_FontStyle=[]"_qs));
    }

    // Lo que un usuario puede dejar a mano: cada entrada mala vuelve a su valor de diseño y el resto se aplica.
    void archivos_rotos_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("libro");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<int>("tamano");
        QTest::newRow("no numérico") << QByteArray("[Principal]\nLibroCB_Text=Rut\nBusquedaPanel_Width=ancho\n")
                                     << "Rut" << 200 << false << 8;
        QTest::newRow("fuera de rango") << QByteArray("[Principal]\nBusquedaPanel_Width=99999999999\nFontText_FontSize=9999\n")
                                        << "Genesis" << 200 << false << 8;
        QTest::newRow("estilo sin comillas") << QByteArray("[Principal]\nFontText_FontStyle=[fsBold,fsItalic]\nFontText_FontSize=12\n")
                                             << "Genesis" << 200 << true << 12;
        QTest::newRow("estilo desconocido") << QByteArray("[Principal]\nFontText_FontStyle=[fsNegrita]\n")
                                            << "Genesis" << 200 << false << 8;
        QTest::newRow("sin grupo") << QByteArray("LibroCB_Text=Rut\n") << "Genesis" << 200 << false << 8;
        QTest::newRow("no es INI") << QByteArray("\x00\x01\xFF{]]]\n=\n[[[", 14) << "Genesis" << 200 << false << 8;
    }
    void archivos_rotos()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, libro);
        QFETCH(int, ancho);
        QFETCH(bool, negrita);
        QFETCH(int, tamano);
        QVERIFY(EscribeAjustesAMano(m_ruta, contenido));
        Formulario f;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        a.Restaura();
        QCOMPARE(f.libro, libro);
        QCOMPARE(f.ancho, ancho);
        QCOMPARE(f.fuente.Negrita, negrita);
        QCOMPARE(f.fuente.Size, tamano);
        QCOMPARE(f.visible, true);
        // El archivo roto se reescribe sano al guardar.
        QVERIFY(a.Guarda());
        QVERIFY(LeeArchivo(m_ruta).contains(u"LibroCB_Text="_qs + libro));
    }

    void un_paso_que_falla_no_detiene_la_restauracion()
    {
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nA_Text=x\nB_Text=y\n"));
        QString b;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        a.PropiedadTexto(u"A.Text"_qs, [] { return QString(); }, [](const QString &) { throw std::runtime_error("mal"); });
        a.PropiedadTexto(u"B.Text"_qs, [] { return QString(); }, [&b](const QString &v) { b = v; });
        a.Restaura();
        QCOMPARE(b, u"y"_qs);
    }

    void guardado_fallido_no_trunca()
    {
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nLibroCB_Text=Rut\n"));
        QFile(QFileInfo(m_ruta).absolutePath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        Formulario f;
        f.libro = u"Juan"_qs;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        const bool guardado = a.Guarda();
        QFile(QFileInfo(m_ruta).absolutePath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (guardado)
            QSKIP("la carpeta sin permiso de escritura admite escribir (¿root?)");
        QVERIFY(LeeArchivo(m_ruta).contains(u"LibroCB_Text=Rut"_qs));
    }

    void guardado_imposible_se_informa()
    {
        QFile::remove(m_ruta);
        QVERIFY(QDir().mkpath(m_ruta)); // una carpeta donde iría el archivo
        Formulario f;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        QVERIFY(!a.Guarda());
        QVERIFY(QFileInfo(m_ruta).isDir());
        QDir(m_ruta).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestAjustes)
#include "TestAjustes.moc"
