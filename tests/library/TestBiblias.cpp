/*
 * Exercises CargaBiblias, which reads the Scriptures table of a folder's Textos.stb and loads each
 * listed .bbl version into a Biblioteca that holds the loaded versions, the open catalog and a
 * list of per-version failure messages in fallos. Each test builds its own subfolder of one shared
 * temporary directory, using FixturaTextos or raw BaseDatos statements, then loads it and checks
 * which versions got in and what the messages say. Catalog-level problems surface as exceptions
 * and load nothing. A bad version file only drops that version and adds a message to fallos.
 * Data-driven tests cover the caps on rows, verse bytes, chapter size and version size, and
 * crafted SQLite files such as endless views, virtual tables and generated columns.
 */
#include "Biblias.h"
#include "FixturaTextos.h"
#include "SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three rows, in Génesis 1 and Juan 3, with the mark prefixed so each version's text can be told
// apart; the middle verse has an empty text, which filas_ocultas_y_ausentes reads back as an empty
// string.
QList<VersoFixtura> Pequena(const QString &marca)
{
    return {{1, 1, 1, marca + u" En el principio"_qs}, {1, 1, 2, QString()}, {43, 3, 16, marca + u" Porque de tal manera"_qs}};
}

// Lo que no dejó cargar: el error del catálogo, o los avisos de las versiones que quedaron fuera (vacío si todo
// cargó). En `cargada`, lo que sí se cargó.
QString Fallo(const QString &dir, Biblioteca *cargada = nullptr)
{
    // The Biblioteca is moved into cargada only when loading returns; when CargaBiblias throws,
    // cargada keeps whatever the caller passed, which is how fallas sees that nothing was loaded.
    try {
        Biblioteca b = CargaBiblias(dir);
        const QString avisos = b.fallos.join(u'\n');
        if (cargada)
            *cargada = std::move(b);
        return avisos;
    } catch (const ErrorBaseDatos &e) {
        // Catalog failures come back as the exception text, so callers test both kinds of failure
        // with the same contains() check.
        return e.Mensaje();
    }
}

} // namespace

class TestBiblias : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole test object; each test works in its own subfolder so
    // leftovers from one test cannot feed another.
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
        // Catalog rows: A shown, B with Show 0, C with blanks around its file name, a listed file
        // that does not exist, and D with Show 2. Only A and C load, so only Show 1 counts, file
        // names are trimmed, and a missing file does not stop the load.
        f.Catalogo({
            {u"A.bbl"_qs, 1, u"RVA"_qs, u"Versión A"_qs, u"Descripción A"_qs},
            {u"B.bbl"_qs, 0, u"RVB"_qs, u"Versión B"_qs},
            {u"  C.bbl  "_qs, 1, u"RVC"_qs, u"Versión C"_qs, u"Descripción C"_qs},
            {u"falta.bbl"_qs, 1, u"X"_qs},
            {u"D.bbl"_qs, 2, u"RVD"_qs},
        });
        QStringList llamadas;
        // The callback runs once per loaded version, in catalog order, and never for the skipped
        // rows.
        const Biblioteca b = CargaBiblias(f.Dir(), [&](const TBiblia3 &v) { llamadas << v.Abbreviation; });
        QCOMPARE(b.biblias.size(), size_t(2));
        QCOMPARE(llamadas, QStringList({u"RVA"_qs, u"RVC"_qs}));
        // The tab title pads the abbreviation with one blank on each side.
        QCOMPARE(b.biblias[0]->TituloPestana(), QStringLiteral(" RVA "));
        QCOMPARE(b.biblias[1]->Description, QStringLiteral("Descripción C"));
        QCOMPARE(b.biblias[1]->Name, QStringLiteral("Versión C"));
        QCOMPARE(b.biblias[1]->Copyright, QStringLiteral("Dominio público"));
        // The catalog keeps all five rows, hidden and missing ones included.
        QCOMPARE(b.catalogo->RecordCount(), 5);

        // Right after loading, the verse table's cursor is on the first row (RecNo is 1-based)
        // with Bof already set; TextoEn takes a 0-based index, so 1 is the second row, whose text
        // was empty.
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
        // A blank file name, even one made only of spaces, ends the catalog list: B comes after it
        // and never loads, though its file exists and its Show is 1.
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}, {u"   "_qs, 1, u"N"_qs}, {u"B.bbl"_qs, 1, u"B"_qs}});
        QCOMPARE(CargaBiblias(f.Dir()).biblias.size(), size_t(1));
    }

    void columnas_sin_distinguir_mayusculas()
    {
        FixturaTextos f(Dir("mayus"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        {
            // The catalog is written by hand with mixed-case column names in its own order, so
            // loading it shows that columns are matched by name, ignoring case, not by position;
            // the inner block ends db's lifetime before CargaBiblias opens the same file.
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

    // Un texto del catálogo más largo que el tope llega cortado, sin partir en dos una letra de fuera del plano
    // básico; el archivo no cambia.
    void textos_largos_del_catalogo()
    {
        FixturaTextos f(Dir("catlargo"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        FilaCatalogo fila{u"A.bbl"_qs, 1, u"A"_qs, u"Nombre"_qs};
        // antes holds MaximoCaracteres - 1 UTF-16 units, and the next character, outside the basic
        // plane, takes two units: its first unit falls on the last allowed position and its second
        // just past the cap. The loader drops the whole character rather than keeping half of it,
        // which leaves exactly antes.
        const QString antes(Catalogo::MaximoCaracteres - 1, u'x');
        fila.informacion = antes + u"\U0001F54A paloma"_qs;
        f.Catalogo({fila});
        const Biblioteca b = CargaBiblias(f.Dir());
        QCOMPARE(b.biblias[0]->Information, antes);
        // Name in the same row is short and comes through whole, so the cut applies field by
        // field.
        QCOMPARE(b.biblias[0]->Name, u"Nombre"_qs);
    }

    // Each row gives a case, which is both the subfolder name and the setup branch chosen in
    // fallas, plus a fragment the error message must contain.
    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensajeContiene");
        QTest::newRow("sin catálogo") << "sincatalogo" << "sincatalogo/Textos.stb";
        QTest::newRow("catálogo sin Scriptures") << "sintabla" << "Scriptures";
        QTest::newRow("versión sin Bible") << "sinbible" << "Bible";
        // The expected fragment is SQLite's own error for a file that is not a database, so the
        // loader's message carries the library's text.
        QTest::newRow("no es SQLite") << "basura" << "not a database";
        // Bible must have exactly four columns; trescolumnas builds one without VERSE.
        QTest::newRow("Bible con tres columnas") << "trescolumnas" << "la tabla Bible tiene 3 columnas y se esperan 4";
        // Un catálogo que no se acaba nunca, o uno enorme, no deja la ventana de inicio esperando.
        QTest::newRow("catálogo que es una vista sin fin") << "catalogovista" << "Scriptures es una vista, no una tabla";
        // catalogoenorme writes 10001 rows, one over the cap named in the message; every row has
        // Show 0, so no version load is involved and only the row count can fail.
        QTest::newRow("catálogo de más filas que el tope") << "catalogoenorme" << "tiene más de 10000 filas";
        QTest::newRow("catálogo que es una carpeta") << "catalogocarpeta" << "Textos.stb no es un archivo";
        // Sin permiso: se dice que no se puede leer, no que falta.
        QTest::newRow("carpeta de versiones sin permiso") << "carpetailegible"
                                                          << "No se puede leer la carpeta de versiones";
        QTest::newRow("catálogo sin permiso de lectura") << "catalogoilegible"
                                                         << "No se puede leer el catálogo de versiones";
    }
    void fallas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensajeContiene);
        FixturaTextos f(m_tmp.filePath(caso));
        // Each branch builds one broken layout; sincatalogo has no branch and writes no catalog.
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
        } else if (caso == u"catalogovista") {
            // A recursive view with no stop condition: reading its rows would never end, so the
            // loader has to reject it by kind before it reads them.
            f.BaseHecha(u"Textos.stb"_qs, {"create view Scriptures as with recursive n(i) as (select 1 union all "
                                           "select i + 1 from n) select 'A.bbl' as FileName, 1 as Show from n"});
        } else if (caso == u"catalogoenorme") {
            f.BaseHecha(u"Textos.stb"_qs, {"create table Scriptures (FileName text, Show integer)",
                                           "with recursive n(i) as (select 1 union all select i + 1 from n "
                                           "where i < 10001) insert into Scriptures select 'A.bbl', 0 from n"});
        } else if (caso == u"catalogocarpeta") {
            // A directory named Textos.stb exists under the catalog's name but is not a regular
            // file, which the message must report.
            QVERIFY(QDir(f.Dir()).mkdir(u"Textos.stb"_qs));
        } else if (caso == u"carpetailegible" || caso == u"catalogoilegible") {
            f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
            const QString ilegible = caso == u"carpetailegible" ? f.Dir() : f.Dir() + u"/Textos.stb"_qs;
            // Empty permissions strip access from either the whole folder or only the catalog
            // file; the QVERIFY fails the row if the file system refuses the change.
            QVERIFY(QFile::setPermissions(ilegible, {}));
        } else if (caso == u"basura") {
            QFile archivo(f.Dir() + u"/A.bbl"_qs);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' with no SQLite header; the catalog lists the file with Show 1, so
            // the failure belongs to the version, not the catalog.
            archivo.write(QByteArray(4096, 'x'));
            archivo.close();
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
        }
        QString mensaje;
        Biblioteca cargada;
        {
            // Loading runs only while a SinPrivilegiosDeLectura guard is alive, and the test first
            // requires Vale() from it; the guard's scope ends before any check.
            const SinPrivilegiosDeLectura sinPrivilegios;
            QVERIFY(sinPrivilegios.Vale());
            mensaje = Fallo(f.Dir(), &cargada);
        }
        // Owner permissions go back on the folder before any check can return early, so m_tmp can
        // still remove the subfolder afterwards.
        QFile::setPermissions(f.Dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(!mensaje.isEmpty(), "se esperaba un error");
        QVERIFY2(mensaje.contains(mensajeContiene), qPrintable(mensaje));
        // Lo que falla en una versión la deja fuera, con su nombre; lo del catálogo no deja cargar nada.
        const bool deVersion = caso == u"sinbible" || caso == u"basura" || caso == u"trescolumnas";
        // Version failures start with the version's label; this catalog row has no name, so the
        // file name A.bbl stands in, while catalog failures carry no such prefix.
        QCOMPARE(mensaje.startsWith(u"No se pudo cargar la versión A.bbl:"_qs), deVersion);
        // Either the only listed version failed, or the exception left cargada default-built; in
        // both cases no version is loaded.
        QVERIFY(cargada.biblias.empty());
    }

    // Archivos de versión hechos a propósito: la carga termina enseguida con un mensaje que nombra el archivo, sin
    // llenar la memoria ni quedarse leyendo filas sin fin.
    void versiones_hechas_a_proposito_data()
    {
        // Each row is a list of SQL statements that BaseHecha runs to build Mala.bbl, plus the
        // fragment expected in its failure message.
        QTest::addColumn<QByteArrayList>("ordenes");
        QTest::addColumn<QString>("mensajeContiene");
        QTest::newRow("vista de filas sin fin")
            << QByteArrayList{"create view Bible as with recursive n(i) as (select 1 union all select i + 1 from n) "
                              "select 1 as BOOK, 1 as CHAPTER, i as VERSE, 'otra vez' as TEXT from n"}
            << u"no sirve: Bible es una vista, no una tabla"_qs;
        QTest::newRow("tabla virtual")
            << QByteArrayList{"create virtual table Bible using fts4(BOOK, CHAPTER, VERSE, TEXT)",
                              "insert into Bible values (1, 1, 1, 'En el principio')"}
            << u"no sirve: Bible es una tabla virtual"_qs;
        // A generated column computes TEXT on every read; with hex(zeroblob(24000000 + VERSE)) the
        // single row would be 48000002 characters, so the loader must refuse the column by its
        // definition instead of reading it.
        QTest::newRow("texto calculado al leer")
            << QByteArrayList{"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, "
                              "TEXT as (hex(zeroblob(24000000 + VERSE))))",
                              "insert into Bible (BOOK, CHAPTER, VERSE) values (1, 1, 1)"}
            << u"no sirve: la columna TEXT de la tabla Bible se calcula al leerla"_qs;
        // hex doubles the byte count, so row 2's text is 48000000 bytes, far past the 16384-byte
        // verse cap; row 1 is ordinary and comes first.
        QTest::newRow("versículo de 48 MB")
            << QByteArrayList{"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)",
                              "insert into Bible values (1, 1, 1, 'En el principio')",
                              "insert into Bible values (1, 1, 2, hex(zeroblob(24000000)))"}
            << u"la fila 2 de la tabla Bible tiene un texto de más de 16384 bytes"_qs;
        // One million rows spread as book 1 + i % 66 and chapter 1 + i / 66, so each chapter holds
        // one empty verse and only the 100000-row version cap can trip.
        QTest::newRow("más filas que una Biblia")
            << QByteArrayList{"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)",
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) "
                              "insert into Bible select 1 + i % 66, 1 + i / 66, 1, '' from n"}
            << u"tiene más de 100000 versículos"_qs;
        // Cada versículo cabe, pero la página de Génesis 1 tardaba minutos en armarse.
        QTest::newRow("capítulo de 32 MB")
            << QByteArrayList{"create table Bible (BOOK integer, CHAPTER integer, VERSE integer, TEXT text)",
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                              "insert into Bible select 1, 1, i, hex(zeroblob(8192)) from n"}
            << u"Génesis 1 tiene más de 256 KiB de texto"_qs;
    }
    // Mala.bbl sits beside a good version in one catalog, so each crafted file must fail on its
    // own: the good one still loads, and fallos names the bad one by its catalog name and native
    // path. In the 32 MB chapter row each verse is exactly 16384 bytes and passes the verse cap,
    // but 16 verses already make 256 KiB, so the chapter cap fires on verse 17, long before the
    // 1000-verse count.
    void versiones_hechas_a_proposito()
    {
        QFETCH(QByteArrayList, ordenes);
        QFETCH(QString, mensajeContiene);
        // The data tag goes into the folder name so every row gets a fresh folder inside m_tmp.
        FixturaTextos f(m_tmp.filePath(u"hecha "_qs + QString::fromUtf8(QTest::currentDataTag())));
        f.Version(u"Buena.bbl"_qs, Pequena(u"B"_qs));
        f.BaseHecha(u"Mala.bbl"_qs, ordenes);
        f.Catalogo({{u"Buena.bbl"_qs, 1, u"B"_qs}, {u"Mala.bbl"_qs, 1, u"M"_qs, u"La Mala"_qs}});
        // La buena se carga; la mala queda fuera con su mensaje.
        Biblioteca b;
        const QString mensaje = Fallo(f.Dir(), &b);
        QCOMPARE(b.biblias.size(), size_t(1));
        QCOMPARE(b.biblias.front()->Abbreviation, u"B"_qs);
        QVERIFY2(mensaje.startsWith(u"No se pudo cargar la versión La Mala:"_qs), qPrintable(mensaje));
        // toNativeSeparators matches the path as the message prints it, with backslashes on
        // Windows.
        QVERIFY2(mensaje.contains(QDir::toNativeSeparators(f.Dir() + u"/Mala.bbl"_qs)), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(mensajeContiene), qPrintable(mensaje));
    }

    // Un libro fuera de 1–66 rechaza la versión con un mensaje que nombra el archivo y la fila, aunque las demás
    // filas sean buenas; las otras versiones se cargan.
    void libro_fuera_de_1_a_66_data()
    {
        // Each row gives the raw SQL literal stored as BOOK in one inserted row, plus the text the
        // message must show for it.
        QTest::addColumn<QString>("libro");
        QTest::addColumn<QString>("mensajeContiene");
        QTest::newRow("0") << "0" << "el libro 0 (capítulo 2, versículo 3)";
        QTest::newRow("-1") << "-1" << "el libro -1";
        QTest::newRow("67") << "67" << "el libro 67";
        QTest::newRow("INT_MIN") << "-2147483648" << "el libro -2147483648";
        QTest::newRow("INT_MAX") << "2147483647" << "el libro 2147483647";
        // Cortado a 32 bits sería el libro 1.
        QTest::newRow("más de 32 bits") << "4294967297" << "el libro 4294967297";
        // A NULL and a text value in BOOK are both reported as book 0.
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
            // Mala.bbl already has Pequena's three rows, so the bad book lands in row 4, followed
            // by a valid 66:22:21 in row 5; the version still fails, so one bad row is enough.
            db.Ejecuta(QStringLiteral("insert into Bible values (%1, 2, 3, 'fila dañada')").arg(libro).toUtf8().constData());
            db.Ejecuta("insert into Bible values (66, 22, 21, 'detrás de la dañada')");
        }
        f.Catalogo({{u"Buena.bbl"_qs, 1, u"B"_qs}, {u"Mala.bbl"_qs, 1, u"M"_qs, u"La Mala"_qs}});
        // Only Buena loads, and fallos holds a single message, for La Mala.
        const Biblioteca b = CargaBiblias(f.Dir());
        QCOMPARE(b.biblias.size(), size_t(1));
        QCOMPARE(b.biblias.front()->Abbreviation, u"B"_qs);
        QCOMPARE(b.fallos.size(), 1);
        const QString &mensaje = b.fallos.first();
        QVERIFY2(mensaje.startsWith(u"No se pudo cargar la versión La Mala:"_qs), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(QDir::toNativeSeparators(f.Dir() + u"/Mala.bbl"_qs)), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(u"está dañada: la fila 4 de la tabla Bible"_qs), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(mensajeContiene), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(u"los libros van del 1 al 66"_qs), qPrintable(mensaje));
        // El archivo no se toca: sigue con sus cinco filas.
        BaseDatos db;
        // Reopening and counting shows that loading neither deletes nor repairs the bad row: 3
        // fixture rows + 2 inserted = 5.
        db.Abre(f.Dir(), u"Mala.bbl"_qs);
        Sentencia cuenta = db.Prepara("select count(*) from Bible");
        QVERIFY(cuenta.Paso());
        QCOMPARE(cuenta.Entero(0), 5);
    }


    // Lo que cabe en los topes se carga entero; una fila, un byte o un versículo más, no. Los topes de texto son en
    // bytes de UTF-8, no en letras.
    void topes_de_una_version_data()
    {
        QTest::addColumn<int>("capitulos"); // seguidos, cada uno en otro libro
        QTest::addColumn<int>("versos"); // por capítulo
        QTest::addColumn<int>("bytes"); // de cada versículo
        QTest::addColumn<QChar>("letra");
        QTest::addColumn<int>("bytesUltimo"); // los del último versículo; -1, como los demás
        QTest::addColumn<QString>("mensajeContiene"); // vacío: se carga
        const QChar x = u'x';
        const QChar ene = u'ñ';
        // MaximoFilasVersion chapters of one 5-byte verse sit exactly at the row cap; the next row
        // adds one chapter.
        QTest::newRow("filas justas") << MaximoFilasVersion << 1 << 5 << x << -1 << QString();
        QTest::newRow("una fila de más") << MaximoFilasVersion + 1 << 1 << 5 << x << -1
                                         << u"tiene más de 100000 versículos"_qs;
        // Three one-verse chapters whose last verse has exactly MaximoBytesVerso bytes; one byte
        // more fails at row 3, the row holding that verse.
        QTest::newRow("versículo justo") << 3 << 1 << 5 << x << MaximoBytesVerso << QString();
        QTest::newRow("versículo de un byte más")
            << 3 << 1 << 5 << x << MaximoBytesVerso + 1 << u"la fila 3 de la tabla Bible tiene un texto de más de"_qs;
        // ñ takes two UTF-8 bytes, so 6 bytes are three letters and a MaximoBytesVerso-byte verse
        // is MaximoBytesVerso / 2 letters; one more letter puts it 2 bytes over, which shows the
        // cap counts bytes, not characters.
        QTest::newRow("versículo justo con eñes") << 3 << 1 << 6 << ene << MaximoBytesVerso << QString();
        QTest::newRow("una eñe de más") << 3 << 1 << 6 << ene << MaximoBytesVerso + 2 << u"la fila 3"_qs;
        // MaximoVersosCapitulo verses of 5 bytes stay far below the chapter byte cap, so the
        // 1001-verse row fails only on the verse count.
        QTest::newRow("capítulo de 1000 versículos") << 1 << MaximoVersosCapitulo << 5 << x << -1 << QString();
        QTest::newRow("capítulo de 1001 versículos") << 1 << MaximoVersosCapitulo + 1 << 5 << x << -1
                                                     << u"Génesis 1 tiene más de 1000 versículos"_qs;
        // 16 × 15420 + 15424 = 256 KiB.
        QTest::newRow("capítulo justo") << 1 << 17 << 15420 << x << 15424 << QString();
        QTest::newRow("un byte más en el capítulo") << 1 << 17 << 15420 << x << 15425
                                                    << u"Génesis 1 tiene más de 256 KiB de texto"_qs;
        // 4096 × 16 KiB = 64 MiB.
        QTest::newRow("versión justa") << 4097 << 1 << MaximoBytesVerso << x << 0 << QString();
        // 4097 rows are still under the row cap; a last verse of 0 bytes keeps the total at
        // exactly 64 MiB, and a 1-byte last verse goes over.
        QTest::newRow("un byte más en la versión") << 4097 << 1 << MaximoBytesVerso << x << 1
                                                   << u"su texto pasa de 64 MiB"_qs;
    }
    // Builds the verse list for the row, writes it to A.bbl and loads it; on success every row
    // must be present with the last text intact, otherwise nothing loads and the message names the
    // file.
    void topes_de_una_version()
    {
        QFETCH(int, capitulos);
        QFETCH(int, versos);
        QFETCH(int, bytes);
        QFETCH(QChar, letra);
        QFETCH(int, bytesUltimo);
        QFETCH(QString, mensajeContiene);
        // Bytes per letter in UTF-8: 1 for x, 2 for ñ. Lengths below count letters, so bytes /
        // porLetra turns a byte target into a length, e.g. 6 / 2 = 3 letters of ñ.
        const int porLetra = int(QString(letra).toUtf8().size());
        const QString texto(bytes / porLetra, letra);
        QList<VersoFixtura> lista;
        lista.reserve(qsizetype(capitulos) * versos);
        // Chapter c goes to book 1 + c % 66 and chapter 1 + c / 66, so c = 0 is 1:1, c = 65 is
        // 66:1 and c = 66 is 1:2; verses of different chapters never mix.
        for (int c = 0; c < capitulos; ++c) {
            for (int v = 1; v <= versos; ++v)
                lista.append({1 + c % 66, 1 + c / 66, v, texto});
        }
        // A negative bytesUltimo keeps the last verse like the others; otherwise only that verse
        // is resized, which puts the tested byte at the very end of the table.
        if (bytesUltimo >= 0)
            lista.last().texto = QString(bytesUltimo / porLetra, letra);
        // Copied before the list is cleared, to compare with the loaded last row.
        const QString ultimo = lista.last().texto;
        {
            FixturaTextos f(m_tmp.filePath(u"topes "_qs + QString::fromUtf8(QTest::currentDataTag())));
            f.Version(u"A.bbl"_qs, lista);
            f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}});
            // The list can hold over 100000 rows or 64 MiB of text; clearing it before the load
            // keeps two full copies from being alive at once.
            lista.clear();
            Biblioteca b;
            const QString mensaje = Fallo(f.Dir(), &b);
            if (mensajeContiene.isEmpty()) {
                QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
                const TablaVersos &t = *b.biblias.front()->Versos;
                // The row count is capitulos × versos, e.g. 1 × 17 = 17 for the chapter rows, and
                // the final row, the one sized to the cap, reads back unchanged.
                QCOMPARE(t.RecordCount(), capitulos * versos);
                QCOMPARE(t.TextoEn(t.RecordCount() - 1), ultimo);
            } else {
                QVERIFY(b.biblias.empty());
                QVERIFY2(mensaje.contains(QDir::toNativeSeparators(f.Dir() + u"/A.bbl no se puede cargar"_qs)),
                         qPrintable(mensaje));
                QVERIFY2(mensaje.contains(mensajeContiene), qPrintable(mensaje));
            }
            // The folder goes away as soon as the row ends; version rows write tens of MiB, which
            // would otherwise stay until m_tmp is destroyed.
            QDir(f.Dir()).removeRecursively();
        }
    }

    void catalogo_vacio()
    {
        FixturaTextos f(Dir("catvacio"));
        f.Catalogo({});
        // A catalog with no rows has its own exception type instead of a fallos message or an
        // empty Biblioteca.
        QVERIFY_THROWS_EXCEPTION(ErrorCatalogoVacio, CargaBiblias(f.Dir()));
    }

    void cambio_de_show_en_transaccion()
    {
        FixturaTextos f(Dir("show"));
        f.Version(u"A.bbl"_qs, Pequena(u"A"_qs));
        f.Catalogo({{u"A.bbl"_qs, 1, u"A"_qs}, {u"B.bbl"_qs, 0, u"B"_qs}});
        {
            Biblioteca b = CargaBiblias(f.Dir());
            // First transaction: change both rows, then roll back; row 0 must read Show 1 again.
            b.catalogo->IniciaTransaccion();
            b.catalogo->EstableceShow(0, 0);
            b.catalogo->EstableceShow(1, 1);
            b.catalogo->DeshaceTransaccion();
            // Valor finds the column regardless of case: "show" here, "Show" below.
            QCOMPARE(b.catalogo->Valor(0, u"show").toInt(), 1);
            b.catalogo->IniciaTransaccion();
            b.catalogo->EstableceShow(1, 1);
            // Second transaction commits Show 1 for the B.bbl row.
            b.catalogo->ConfirmaTransaccion();
        }
        // A fresh Catalogo opened after b is gone reads the file itself, so both values must be on
        // disk: the rolled-back change to row 0 never got there, and the committed one did.
        Catalogo otra;
        otra.Abre(f.Dir());
        QCOMPARE(otra.Valor(0, u"Show").toInt(), 1);
        QCOMPARE(otra.Valor(1, u"Show").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBiblias)
#include "TestBiblias.moc"
