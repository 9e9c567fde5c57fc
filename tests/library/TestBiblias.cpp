#include "Biblias.h"
#include "FixturaTextos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QList<VersoFixtura> Pequena(const QString &marca)
{
    return {{1, 1, 1, marca + u" En el principio"_qs}, {1, 1, 2, QString()}, {43, 3, 16, marca + u" Porque de tal manera"_qs}};
}

} // namespace

class TestBiblias : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    QString Dir(const char *nombre) const { return m_tmp.filePath(QString::fromLatin1(nombre)); }

private Q_SLOTS:
    void filas_ocultas_y_ausentes()
    {
        FixturaTextos f(Dir("ocultas"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        f.Version(u"B.bbl"_qs, Pequena(u"B"_qs));
        f.Version(u"C.bbl"_qs, Pequena(u"C"_qs));
        f.Version(u"D.bbl"_qs, Pequena(u"D"_qs));
        f.Catalogo({
            {u"A.bbl"_qs, 1, u"RVA"_qs, u"Versión A"_qs, u"Descripción A"_qs},
            {u"B.bbl"_qs, 0, u"RVB"_qs, u"Versión B"_qs},
            {u"  C.bbl  "_qs, 1, u"RVC"_qs, u"Versión C"_qs, u"Descripción C"_qs},
            {u"falta.bbl"_qs, 1, u"X"_qs},
            {u"D.bbl"_qs, 2, u"RVD"_qs},
        });
        QStringList llamadas;
        const Biblioteca b = CargaBiblias(f.Dir(), [&](const TBiblia3 &v) { llamadas << v.Abbreviation; });
        QCOMPARE(b.biblias.size(), size_t(2));
        QCOMPARE(llamadas, QStringList({u"RVA"_qs, u"RVC"_qs}));
        QCOMPARE(b.biblias[0]->TituloPestana(), QStringLiteral(" RVA "));
        QCOMPARE(b.biblias[1]->Description, QStringLiteral("Descripción C"));
        QCOMPARE(b.biblias[1]->Name, QStringLiteral("Versión C"));
        QCOMPARE(b.biblias[1]->Copyright, QStringLiteral("Dominio público"));
        QCOMPARE(b.catalogo->RecordCount(), 5);

        const TablaVersos &v = *b.biblias[0]->Versos;
        QCOMPARE(v.RecordCount(), 3);
        QCOMPARE(v.RecNo(), 1);
        QVERIFY(v.Bof());
        QCOMPARE(v.Texto(), QStringLiteral("A En el principio"));
        QCOMPARE(v.TextoEn(1), QString());
    }

    void nombre_de_archivo_vacio_termina_la_lista()
    {
        FixturaTextos f(Dir("vacio"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        f.Version(u"B.bbl"_qs, Pequena(u"B"_qs));
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}, {u"   "_qs, 1, u"N"_qs}, {u"B.bbl"_qs, 1, u"B"_qs}});
        QCOMPARE(CargaBiblias(f.Dir()).biblias.size(), size_t(1));
    }

    void columnas_sin_distinguir_mayusculas()
    {
        FixturaTextos f(Dir("mayus"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        {
            BaseDatos db;
            db.AbreOCrea(f.Dir() + u"/Textos.stb"_qs);
            db.Ejecuta("create table Scriptures (ABBREVIATION text, filename text, SHOW integer, name text, "
                       "description text, copyright text, information text)");
            db.Ejecuta("insert into Scriptures values ('AA', 'A.bbl', 1, 'Nombre', 'Desc', 'C', 'I')");
        }
        const Biblioteca b = CargaBiblias(f.Dir());
        QCOMPARE(b.biblias.size(), size_t(1));
        QCOMPARE(b.biblias[0]->Abbreviation, QStringLiteral("AA"));
        QCOMPARE(b.biblias[0]->Information, QStringLiteral("I"));
    }

    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensajeContiene");
        QTest::newRow("sin catálogo") << "sincatalogo" << "sincatalogo/Textos.stb";
        QTest::newRow("catálogo sin Scriptures") << "sintabla" << "Scriptures";
        QTest::newRow("versión sin Bible") << "sinbible" << "Bible";
        QTest::newRow("no es SQLite") << "basura" << "not a database";
        QTest::newRow("Bible con tres columnas") << "trescolumnas" << "la tabla Bible tiene 3 columnas y se esperan 4";
    }
    void fallas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensajeContiene);
        FixturaTextos f(m_tmp.filePath(caso));
        if (caso == u"sintabla") {
            BaseDatos db;
            db.AbreOCrea(f.Dir() + u"/Textos.stb"_qs);
            db.Ejecuta("create table Otra (x)");
        } else if (caso == u"sinbible") {
            f.VersionSinTabla(u"A.bbl"_qs);
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
        } else if (caso == u"trescolumnas") {
            BaseDatos db;
            db.AbreOCrea(f.Dir() + u"/A.bbl"_qs);
            db.Ejecuta("create table Bible (BOOK integer, CHAPTER integer, TEXT text)");
            db.Ejecuta("insert into Bible values (1, 1, 'En el principio')");
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
        } else if (caso == u"basura") {
            QFile archivo(f.Dir() + u"/A.bbl"_qs);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write(QByteArray(4096, 'x'));
            archivo.close();
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
        }
        try {
            CargaBiblias(f.Dir());
            QFAIL("se esperaba un error");
        } catch (const ErrorBaseDatos &e) {
            QVERIFY2(e.Mensaje().contains(mensajeContiene), qPrintable(e.Mensaje()));
        }
    }

    // Un libro fuera de 1–66 rechaza la versión con un mensaje que nombra el archivo y la fila, aunque las demás
    // filas sean buenas.
    void libro_fuera_de_1_a_66_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::addColumn<QString>("mensajeContiene");
        QTest::newRow("0") << "0" << "el libro 0 (capítulo 2, versículo 3)";
        QTest::newRow("-1") << "-1" << "el libro -1";
        QTest::newRow("67") << "67" << "el libro 67";
        QTest::newRow("INT_MIN") << "-2147483648" << "el libro -2147483648";
        QTest::newRow("INT_MAX") << "2147483647" << "el libro 2147483647";
        // Cortado a 32 bits sería el libro 1.
        QTest::newRow("más de 32 bits") << "4294967297" << "el libro 4294967297";
        QTest::newRow("nulo") << "NULL" << "el libro 0";
        QTest::newRow("texto") << "'Gen'" << "el libro 0";
    }
    void libro_fuera_de_1_a_66()
    {
        QFETCH(QString, libro);
        QFETCH(QString, mensajeContiene);
        FixturaTextos f(m_tmp.filePath(u"libro "_qs + QString::fromUtf8(QTest::currentDataTag())));
        f.Version(u"Buena.bbl"_qs, Pequena(u"B"_qs));
        f.Version(u"Mala.bbl"_qs, Pequena(u"M"_qs));
        {
            BaseDatos db;
            db.AbreOCrea(f.Dir() + u"/Mala.bbl"_qs);
            db.Ejecuta(QStringLiteral("insert into Bible values (%1, 2, 3, 'fila dañada')").arg(libro).toUtf8().constData());
            db.Ejecuta("insert into Bible values (66, 22, 21, 'detrás de la dañada')");
        }
        f.Catalogo({{u"Buena.bbl"_qs, 1, u"B"_qs}, {u"Mala.bbl"_qs, 1, u"M"_qs}});
        try {
            CargaBiblias(f.Dir());
            QFAIL("se esperaba un error");
        } catch (const ErrorBaseDatos &e) {
            QVERIFY2(e.Mensaje().contains(QDir::toNativeSeparators(f.Dir() + u"/Mala.bbl"_qs)), qPrintable(e.Mensaje()));
            QVERIFY2(e.Mensaje().contains(u"está dañada: la fila 4 de la tabla Bible"_qs), qPrintable(e.Mensaje()));
            QVERIFY2(e.Mensaje().contains(mensajeContiene), qPrintable(e.Mensaje()));
            QVERIFY2(e.Mensaje().contains(u"los libros van del 1 al 66"_qs), qPrintable(e.Mensaje()));
        }
        // El archivo no se toca: sigue con sus cinco filas.
        BaseDatos db;
        db.Abre(f.Dir(), u"Mala.bbl"_qs);
        Sentencia cuenta = db.Prepara("select count(*) from Bible");
        QVERIFY(cuenta.Paso());
        QCOMPARE(cuenta.Entero(0), 5);
    }

    void catalogo_vacio()
    {
        FixturaTextos f(Dir("catvacio"));
        f.Catalogo({});
        QVERIFY_THROWS_EXCEPTION(ErrorCatalogoVacio, CargaBiblias(f.Dir()));
    }

    void cambio_de_show_en_transaccion()
    {
        FixturaTextos f(Dir("show"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}, {u"B.bbl"_qs, 0, u"B"_qs}});
        {
            Biblioteca b = CargaBiblias(f.Dir());
            b.catalogo->IniciaTransaccion();
            b.catalogo->EstableceShow(0, 0);
            b.catalogo->EstableceShow(1, 1);
            b.catalogo->DeshaceTransaccion();
            QCOMPARE(b.catalogo->Valor(0, u"show").toInt(), 1);
            b.catalogo->IniciaTransaccion();
            b.catalogo->EstableceShow(1, 1);
            b.catalogo->ConfirmaTransaccion();
        }
        Catalogo otra;
        otra.Abre(f.Dir());
        QCOMPARE(otra.Valor(0, u"Show").toInt(), 1);
        QCOMPARE(otra.Valor(1, u"Show").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBiblias)
#include "TestBiblias.moc"
