/*
 * Runs the orvela-importa program as a separate process at ORVELA_IMPORTA_BIN and checks its exit
 * code, its output and the folder it writes. initTestCase records the SWORD modules that the
 * program lists. importa converts three known Bibles when they are installed and checks each
 * result verse by verse. errors uses a toy SWORD installation given through the environment.
 * uso_incorrecto checks the reply to a wrong number of arguments.
 */
#include "Biblias.h"
#include "BookTables.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Salida
{
    // -1 means the program did not finish in time or did not exit normally.
    int codigo = -1;
    QString normal;
    QString errores;
};

Salida Importa(const QStringList &args, const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(ORVELA_IMPORTA_BIN), args);
    // Waits up to 240 seconds. If it runs out, the default Salida comes back, with code -1 and
    // empty output.
    if (!p.waitForFinished(240000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

using Conocidos = QList<std::pair<VerseRef, QString>>;

} // namespace

class TestImportaSword : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QStringList m_instalados;

private Q_SLOTS:
    void initTestCase()
    {
        // --lista prints one module per line, with its name before the first tab. The exit code
        // must be 1 when nothing is installed and 0 otherwise.
        const Salida lista = Importa({u"--lista"_qs});
        for (const QString &linea : lista.normal.split(u'\n', Qt::SkipEmptyParts))
            m_instalados << linea.section(u'\t', 0, 0);
        QCOMPARE(lista.codigo, m_instalados.isEmpty() ? 1 : 0);
    }

    void importa_data()
    {
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("abreviatura");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QList<VerseRef>>("omitidos");
        QTest::addColumn<Conocidos>("conocidos");

        // Job 38:39-41 y 40:20-24 van en otros capítulos en la numeración española y este módulo no los trae.
        QTest::newRow("RV1909") << u"spaRV1909eb"_qs << u"RV1909"_qs << 31102
            << QList<VerseRef>{{4, 12, 16}, {4, 29, 40}, {9, 23, 29}, {10, 20, 26}, {14, 33, 25}, {18, 35, 16},
                               {18, 38, 39}, {18, 38, 40}, {18, 38, 41}, {18, 40, 20}, {18, 40, 21}, {18, 40, 22},
                               {18, 40, 23}, {18, 40, 24}, {28, 11, 12}, {32, 1, 17}, {44, 19, 41}, {47, 13, 14}}
            << Conocidos{{{43, 3, 16}, u"Porque de tal manera amó Dios al mundo, que ha dado á su Hijo unigénito, para que "
                                       "todo aquel que en él cree, no se pierda, mas tenga vida eterna."_qs},
                         // Palabras añadidas por el traductor, pegadas a las vecinas en el módulo.
                         {{1, 2, 12}, u"Y el oro de aquella tierra es bueno: hay allí también bdelio y piedra cornerina."_qs},
                         {{1, 25, 33}, u"Y dijo Jacob: Júramelo en este día. Y él le juró, y vendió á Jacob su primogenitura."_qs},
                         // Dos números de Strong en una palabra.
                         {{1, 2, 16}, u"Y mandó Jehová Dios al hombre, diciendo: De todo árbol del huerto comerás;"_qs}};
        QTest::newRow("KJV") << u"engKJV2006eb"_qs << u"KJV"_qs << 31102 << QList<VerseRef>{}
            << Conocidos{{{43, 3, 16}, u"For God so loved the world, that he gave his only begotten Son, that whosoever "
                                       "believeth in him should not perish, but have everlasting life."_qs}};
        // Versificación NRSVA: 3 Juan 15 y Apocalipsis 12:18 existen, vacíos.
        QTest::newRow("WEB") << u"engWEB2015eb"_qs << u"WEB"_qs << 31104
            << QList<VerseRef>{{42, 17, 36}, {44, 8, 37}, {44, 15, 34}, {44, 24, 7}, {45, 16, 25}, {45, 16, 26},
                               {45, 16, 27}, {64, 1, 15}, {66, 12, 18}}
            << Conocidos{{{1, 1, 1}, u"In the beginning, God created the heavens and the earth."_qs},
                         {{43, 3, 16}, u"For God so loved the world, that he gave his only born Son, that whoever "
                                       "believes in him should not perish, but have eternal life."_qs},
                         {{66, 22, 21}, u"The grace of the Lord Jesus Christ be with all the saints. Amen."_qs}};
    }

    void importa()
    {
        QFETCH(QString, modulo);
        QFETCH(QString, abreviatura);
        QFETCH(int, filas);
        QFETCH(QList<VerseRef>, omitidos);
        QFETCH(Conocidos, conocidos);
        if (!m_instalados.contains(modulo))
            QSKIP("El módulo SWORD no está instalado");

        // Each module goes into its own subfolder named after the abbreviation.
        const QString dir = m_tmp.filePath(abreviatura);
        const Salida s = Importa({dir, modulo, abreviatura});
        // The program's error output is shown if the import fails.
        QVERIFY2(s.codigo == 0, qPrintable(s.errores));
        QVERIFY(QFileInfo::exists(dir + u'/' + abreviatura + u".bbl"_qs));

        const Biblioteca b = CargaBiblias(dir);
        QCOMPARE(b.biblias.size(), size_t(1));
        const TBiblia3 &v = *b.biblias[0];
        QCOMPARE(v.Abbreviation, abreviatura);
        QVERIFY(!v.Name.isEmpty());
        QVERIFY(!v.Copyright.isEmpty());
        QVERIFY(!v.Information.isEmpty());

        TablaVersos &t = *v.Versos;
        QCOMPARE(t.RecordCount(), filas);
        for (const auto &[ref, texto] : conocidos) {
            // Locate must find the reference. Texto then gives the text of the record it found,
            // which must match exactly.
            QVERIFY(t.Locate(ref));
            QCOMPARE(t.Texto(), texto);
        }

        // Matches markup that should not survive: angle and curly brackets, the pilcrow, the
        // private-use character U+E000, HTML entities such as "&amp;", and Strong's numbers such
        // as H1254 or G25.
        static const QRegularExpression kRestos(QStringLiteral("[<>{}¶\\x{E000}]|&[a-z]+;|\\b[HG]\\d{1,5}\\b"));
        QList<VerseRef> vacios;
        VerseRef anterior{0, 0, 0};
        QList<int> libros;
        for (int i = 0; i < t.RecordCount(); ++i) {
            const VerseRef r = t.RefEn(i);
            // A strict comparison of the (book, chapter, verse) tuples rejects both out-of-order
            // and repeated references. The message names the reference that failed.
            QVERIFY2(std::tie(anterior.book, anterior.chapter, anterior.verse) < std::tie(r.book, r.chapter, r.verse),
                     qPrintable(QStringLiteral("%1 %2:%3").arg(r.book).arg(r.chapter).arg(r.verse)));
            anterior = r;
            // A book is added only when it changes. Because order is already checked, the list
            // ends up with each book once.
            if (libros.isEmpty() || libros.constLast() != r.book)
                libros << r.book;
            const QString texto = t.TextoEn(i);
            if (texto.isEmpty())
                vacios << r;
            QVERIFY2(!texto.contains(kRestos), qPrintable(texto));
            // simplified() would change the text if it had blanks at either end, repeated blanks,
            // or line breaks.
            QCOMPARE(texto, texto.simplified());
            // El versículo más largo del canon ronda los 550 caracteres; más sería una nota o un apéndice.
            QVERIFY2(texto.size() < 700, qPrintable(texto.left(200)));
        }
        QCOMPARE(libros.size(), BookTables::NumLibros);
        QCOMPARE(libros.constLast(), BookTables::NumLibros);
        // The empty verses are collected in canon order, so they must equal the omitted list
        // exactly, order included.
        QCOMPARE(vacios, omitidos);
    }

    void errores_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("modulo desconocido") << u"ok"_qs << u"NoExiste"_qs << u"no está instalado"_qs;
        QTest::newRow("no es una Biblia") << u"ok"_qs << u"Comentario"_qs << u"no es una Biblia"_qs;
        // "archivo" is a file, so no folder can be created beneath it.
        QTest::newRow("carpeta imposible") << u"archivo/Textos"_qs << u"Biblia"_qs << u"No se puede crear la carpeta"_qs;
    }

    void errores()
    {
        QFETCH(QString, carpeta);
        QFETCH(QString, modulo);
        QFETCH(QString, mensaje);
        // Una instalación de SWORD de juguete: solo sirve que los módulos existan y tengan su tipo.
        QTemporaryDir sword;
        QDir(sword.path()).mkpath(u"mods.d"_qs);
        const auto conf = [&](const QString &nombre, const QString &driver) {
            QFile f(sword.filePath(u"mods.d/"_qs + nombre.toLower() + u".conf"_qs));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[%1]\nDataPath=./modules/%1/\nModDrv=%2\nSourceType=OSIS\nEncoding=UTF-8\n"
                                   "Description=Módulo %1\n")
                        .arg(nombre, driver)
                        .toUtf8());
        };
        conf(u"Comentario"_qs, u"RawCom"_qs);
        conf(u"Biblia"_qs, u"RawText"_qs);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(u"SWORD_PATH"_qs, sword.path());
        // SWORD_PATH and HOME both point at the toy installation, so the program looks for modules
        // there and not in the real home folder.
        entorno.insert(u"HOME"_qs, sword.path());

        QTemporaryDir destino;
        QFile archivo(destino.filePath(u"archivo"_qs));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();

        const Salida s = Importa({destino.filePath(carpeta), modulo}, entorno);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.errores.contains(mensaje), qPrintable(s.errores));
        // After any failure, the destination holds only the file the test made: nothing was
        // created.
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"archivo"_qs});
    }

    void uso_incorrecto()
    {
        // A single argument is a usage error: exit code 2, with the usage text on the error
        // output.
        const Salida s = Importa({u"solo-un-argumento"_qs});
        QCOMPARE(s.codigo, 2);
        QVERIFY(s.errores.contains(u"Uso: orvela-importa"_qs));
    }
};

QTEST_GUILESS_MAIN(TestImportaSword)
#include "TestImportaSword.moc"
