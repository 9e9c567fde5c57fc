/*
 * Tests the INI-backed settings stores. AlmacenAjustes reads and writes keys of one section in a
 * file chosen from a registry-style key. AlmacenFormulario binds named form properties to getter
 * and setter callbacks. Before each test, init points the stores at a temporary folder and deletes
 * the file for the one key used throughout. Each test writes a file by hand or through a store,
 * then checks the text on disk, what Restaura puts back into a Formulario, how broken or odd input
 * is handled, and that a failed Guarda reports false and leaves the previous file untouched.
 */
#include "AjustesLimpios.h"
#include "AlmacenFormulario.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using FormatoAjustes::Fuente;

namespace {

// Un formulario de juguete con una propiedad de cada clase.
struct Formulario
{
    // These initial values are the design values that a bad or missing entry leaves in place;
    // archivos_rotos expects "Genesis" and 200 back.
    QString libro = QStringLiteral("Genesis");
    qint32 ancho = 200;
    bool visible = true;
    Fuente fuente;
    AlmacenFormulario::Colocacion colocacion;

    // The lambdas capture this, so the Formulario must outlive every Restaura and Guarda on the
    // store it registered with. A dotted property name is written with an underscore:
    // "LibroCB.Text" becomes LibroCB_Text.
    void Registra(AlmacenFormulario &a)
    {
        a.PropiedadTexto(u"LibroCB.Text"_qs, [this] { return libro; }, [this](const QString &v) { libro = v; });
        // The validator accepts 0 to 4999. A stored width outside that range, or one that does not
        // fit qint32, leaves ancho unchanged.
        a.PropiedadEntero(u"BusquedaPanel.Width"_qs, [this] { return ancho; }, [this](qint32 v) { ancho = v; },
                          [](qint32 v) { return v >= 0 && v < 5000; });
        a.PropiedadBooleano(u"BusquedaPanel.Visible"_qs, [this] { return visible; }, [this](bool v) { visible = v; });
        a.PropiedadFuente(u"FontText.Font"_qs, [this] { return fuente; }, [this](const Fuente &f) { fuente = f; });
        // TabIndex is a plain saved value with default "0", read and written by name through
        // PonValor and LeeValor rather than through callbacks.
        a.ValorGuardado(u"TabIndex"_qs, u"0"_qs);
        a.ConColocacion([this] { return colocacion; },
                        [this](const AlmacenFormulario::Colocacion &c) { colocacion = c; });
    }
};

QString LeeArchivo(const QString &ruta)
{
    QFile f(ruta);
    // An unreadable file reads as an empty string, so a following contains check fails cleanly.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QByteArray LeeArchivoBytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Mientras vive, ningún archivo de este proceso puede pasar de `bytes`: la escritura falla con EFBIG en vez
// de terminar el proceso con SIGXFSZ.
class TopeTamanoArchivo
{
public:
    explicit TopeTamanoArchivo(rlim_t bytes)
    {
        // SIGXFSZ is ignored before the limit is lowered, so an oversized write returns an error
        // instead of killing the test process. The previous handler is kept for the destructor.
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_anterior) != 0)
            return;
        rlimit tope = m_anterior;
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // the soft limit back without privileges.
        tope.rlim_cur = bytes;
        // If getrlimit or setrlimit fails, Activo stays false and the destructor leaves the limits
        // alone, but it still restores the signal handler.
        m_activo = setrlimit(RLIMIT_FSIZE, &tope) == 0;
    }
    ~TopeTamanoArchivo()
    {
        if (m_activo)
            setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }
    Q_DISABLE_COPY_MOVE(TopeTamanoArchivo)

    bool Activo() const { return m_activo; }

private:
    rlimit m_anterior{};
    void (*m_senal)(int) = SIG_DFL;
    bool m_activo = false;
};

} // namespace

class TestAjustes : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test and is deleted with the test object.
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
        // The leading Software component is dropped, and the rest becomes the subfolder and the
        // file name, space kept, with .ini appended.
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
            // The value is stored as signed 32 bits, so 0xFF000008 is written as -16777208.
            f.fuente.Color = qint32(0xFF000008);
            f.colocacion.ShowCmd = 3;
            // NormPos is written as left, top, left + width, top + height: 10 + 968 = 978 and 20 +
            // 718 = 738.
            f.colocacion.Normal = QRect(10, 20, 968, 718);
            AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
            f.Registra(a);
            a.PonValor(u"TabIndex"_qs, u"2"_qs);
            QVERIFY(a.Guarda());
        }
        const QString ini = LeeArchivo(m_ruta);
        // FontText_FontName=Verdana and FontText_FontPitch=fpDefault come from Fuente's defaults,
        // since the test never sets them.
        for (const char *linea : {"[Principal]", "LibroCB_Text=Juan", "BusquedaPanel_Width=321",
                                  "BusquedaPanel_Visible=False", "FontText_FontStyle=\"[fsBold,fsItalic]\"",
                                  "FontText_FontColor=-16777208", "FontText_FontName=Verdana",
                                  "FontText_FontPitch=fpDefault", "TabIndex=2", "FormVersion=0", "ShowCmd=3",
                                  "NormPos=\"10,20,978,738\"", "Visible=0"})
            QVERIFY2(ini.contains(QString::fromUtf8(linea)), linea);

        Formulario g;
        AlmacenFormulario b(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        g.Registra(b);
        // A fresh form and store read the file back, and each setter runs with its stored value.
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
        // An empty style set is written as [] without quotes, while the bold-italic set above is
        // quoted.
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
        // The width "ancho" is not a number, so it stays 200 while LibroCB_Text still applies; one
        // bad entry does not spoil the others.
        QTest::newRow("no numérico") << QByteArray("[Principal]\nLibroCB_Text=Rut\nBusquedaPanel_Width=ancho\n")
                                     << "Rut" << 200 << false << 8;
        // 99999999999 does not fit qint32 and FontSize 9999 is rejected, so both keep their
        // values, 200 and 8.
        QTest::newRow("fuera de rango") << QByteArray("[Principal]\nBusquedaPanel_Width=99999999999\nFontText_FontSize=9999\n")
                                        << "Genesis" << 200 << false << 8;
        // The style is accepted without the quotes that the store itself writes.
        QTest::newRow("estilo sin comillas") << QByteArray("[Principal]\nFontText_FontStyle=[fsBold,fsItalic]\nFontText_FontSize=12\n")
                                             << "Genesis" << 200 << true << 12;
        QTest::newRow("estilo desconocido") << QByteArray("[Principal]\nFontText_FontStyle=[fsNegrita]\n")
                                            << "Genesis" << 200 << false << 8;
        // Keys outside the [Principal] section are not read for this form.
        QTest::newRow("sin grupo") << QByteArray("LibroCB_Text=Rut\n") << "Genesis" << 200 << false << 8;
        // The explicit length keeps the leading NUL byte from cutting the literal short.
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
        // No row sets visibility, so it must keep its design value, true.
        QCOMPARE(f.visible, true);
        // El archivo roto se reescribe sano al guardar.
        QVERIFY(a.Guarda());
        QVERIFY(LeeArchivo(m_ruta).contains(u"LibroCB_Text="_qs + libro));
    }

    // Cada texto vuelve igual de un archivo recién escrito, por raro que sea para un INI.
    void textos_que_el_ini_debe_escapar_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("vacío") << QString();
        QTest::newRow("comas") << u"10,20,978,738"_qs;
        QTest::newRow("punto y coma e igual") << u"a;b=c"_qs;
        QTest::newRow("comillas y barras") << u"\"C:\\Biblias\\\" \\x41"_qs;
        QTest::newRow("blancos a los lados") << u"  Juan  "_qs;
        QTest::newRow("arroba") << u"@Variant(x)"_qs;
        QTest::newRow("saltos y tabulador") << u"uno\ndos\r\ttres"_qs;
        QTest::newRow("controles seguidos de hexadecimal") << QString(QChar(0)) + u"1f"_qs + QChar(0x1B) + u"ab"_qs;
        QTest::newRow("acentos y fuera del plano básico") << QString::fromUtf8("Génesis ñ “x” \xF0\x9F\x98\x80");
        QTest::newRow("corchetes") << u"[fsBold,fsItalic]"_qs;
        QTest::newRow("comentario") << u"; no es comentario"_qs;
    }
    void textos_que_el_ini_debe_escapar()
    {
        QFETCH(QString, valor);
        {
            AlmacenAjustes a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
            // A second key follows the odd value, so a value that spills past its own entry shows
            // up as a wrong "Despues".
            a.Escribe(u"Raro"_qs, valor);
            a.Escribe(u"Despues"_qs, u"fin"_qs);
            QVERIFY(a.Guarda());
        }
        // Otro nombre de archivo que el de la escritura: así QSettings no lo tiene ya en memoria.
        const QString copia = m_tmp.filePath(u"Brovan/Copia.ini"_qs);
        QFile::remove(copia);
        QVERIFY(QFile::copy(m_ruta, copia));
        AlmacenAjustes b(u"Software\\Brovan\\Copia"_qs, u"Principal"_qs);
        // The "(falta)" default tells an empty value apart from a missing key in the "vacío" row.
        QCOMPARE(b.Lee(u"Raro"_qs, u"(falta)"_qs), valor);
        QCOMPARE(b.Lee(u"Despues"_qs), u"fin"_qs);
    }

    // Dos ventanas comparten archivo: cada una reescribe su sección y conserva la que guardó la otra.
    void cada_ventana_conserva_las_secciones_ajenas()
    {
        // The file has one key before any section and one in [General]; QSettings reads both as
        // top-level keys, which is how they are checked below.
        QVERIFY(EscribeAjustesAMano(m_ruta, "suelta=1\n[General]\notra=2\n[Opciones]\nTemasCB_ItemIndex=3\n"));
        // principal exists before opciones saves and saves after it, yet the [Opciones] entries
        // survive, so Guarda keeps other sections as they are in the file at save time.
        AlmacenAjustes principal(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        {
            AlmacenAjustes opciones(u"Software\\Brovan\\Orvela 3"_qs, u"Opciones"_qs);
            opciones.Escribe(u"IconosRG_ItemIndex"_qs, u"1"_qs);
            QVERIFY(opciones.Guarda());
        }
        principal.Escribe(u"TabIndex"_qs, u"2"_qs);
        QVERIFY(principal.Guarda());
        const QString copia = m_tmp.filePath(u"Brovan/Copia.ini"_qs);
        QFile::remove(copia);
        QVERIFY(QFile::copy(m_ruta, copia));
        QSettings leido(copia, QSettings::IniFormat);
        QCOMPARE(leido.value(u"Opciones/TemasCB_ItemIndex"_qs).toString(), u"3"_qs);
        QCOMPARE(leido.value(u"Opciones/IconosRG_ItemIndex"_qs).toString(), u"1"_qs);
        QCOMPARE(leido.value(u"Principal/TabIndex"_qs).toString(), u"2"_qs);
        QCOMPARE(leido.value(u"suelta"_qs).toString(), u"1"_qs);
        QCOMPARE(leido.value(u"otra"_qs).toString(), u"2"_qs);
    }

    void un_paso_que_falla_no_detiene_la_restauracion()
    {
        QVERIFY(EscribeAjustesAMano(m_ruta, "[Principal]\nA_Text=x\nB_Text=y\n"));
        QString b;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        // The first setter throws, and Restaura has to go on and still apply B, which is
        // registered after it.
        a.PropiedadTexto(u"A.Text"_qs, [] { return QString(); }, [](const QString &) { throw std::runtime_error("mal"); });
        a.PropiedadTexto(u"B.Text"_qs, [] { return QString(); }, [&b](const QString &v) { b = v; });
        a.Restaura();
        QCOMPARE(b, u"y"_qs);
    }

    // Dos modos de fallar a mitad de la escritura. El tope de tamaño de archivo también frena a root, que es
    // como corre la integración continua; la carpeta sin permiso de escritura, no.
    void guardado_fallido_conserva_el_anterior_data()
    {
        QTest::addColumn<bool>("porPermisos");
        QTest::newRow("archivo más grande que el tope del proceso") << false;
        QTest::newRow("carpeta sin permiso de escritura") << true;
    }
    void guardado_fallido_conserva_el_anterior()
    {
        QFETCH(bool, porPermisos);
        const QByteArray anterior("[Principal]\nLibroCB_Text=Rut\n");
        QVERIFY(EscribeAjustesAMano(m_ruta, anterior));
        const QDir carpeta = QFileInfo(m_ruta).absoluteDir();
        const QStringList antes = carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        Formulario f;
        // Más largo que el tope; el candado de QSettings, mucho más corto, sí cabe.
        f.libro = QString(8192, u'x');
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        bool guardado = false;
        if (porPermisos) {
            const auto permisos = QFile::permissions(carpeta.path());
            // Owner read and execute only, so no file can be created in the folder. Permissions
            // are restored right after Guarda, before any check that could end the test, so later
            // steps and cleanup still work.
            QFile::setPermissions(carpeta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            guardado = a.Guarda();
            QFile::setPermissions(carpeta.path(), permisos);
            // If Guarda succeeds anyway, as it can for root, the row is skipped rather than
            // failed.
            if (guardado)
                QSKIP("la carpeta sin permiso de escritura admite escribir (¿root?)");
        } else {
            // The cap is lifted when tope leaves this block, before the checks below.
            const TopeTamanoArchivo tope(4096);
            QVERIFY(tope.Activo());
            guardado = a.Guarda();
        }
        QVERIFY2(!guardado, "el guardado fallido se informó como hecho");
        QCOMPARE(LeeArchivoBytes(m_ruta), anterior);
        // Ni el temporal ni el candado quedan tirados junto al archivo.
        QCOMPARE(carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);

        // Quitado el obstáculo, el mismo almacén guarda y lo dice.
        QVERIFY(a.Guarda());
        // The same store saves the long value once the cap or the permission change is gone.
        QVERIFY(LeeArchivo(m_ruta).contains(u"LibroCB_Text="_qs + f.libro));
    }

    void guardado_imposible_se_informa()
    {
        QFile::remove(m_ruta);
        // A folder in the file's place blocks the save whatever the process's privileges.
        QVERIFY(QDir().mkpath(m_ruta)); // una carpeta donde iría el archivo
        Formulario f;
        AlmacenFormulario a(u"Software\\Brovan\\Orvela 3"_qs, u"Principal"_qs);
        f.Registra(a);
        QVERIFY(!a.Guarda());
        QVERIFY(QFileInfo(m_ruta).isDir());
        // init's QFile::remove does not delete a folder, so this one must go here to free the path
        // for the next test.
        QDir(m_ruta).removeRecursively();
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestAjustes)
#include "TestAjustes.moc"
