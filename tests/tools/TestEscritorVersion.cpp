/*
 * Tests EscribeVersion, which writes a version file and the Textos.stb catalog into a folder, by
 * loading the result back with CargaBiblias or Catalogo. The cases cover a fresh folder, adding or
 * updating a catalog row, a hand-made catalog, re-importing, and failures that must leave the
 * folder byte for byte as it was. They also cover the per-verse size limit and folders that cannot
 * be used. Every case works in its own numbered subfolder from DirNuevo. Failures are read through
 * MensajeDeError, so a rejected write shows up as a message and not as an exception.
 */
#include "Biblias.h"
#include "EscritorVersion.h"
#include "FixturaTextos.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Five verses in canon order: Genesis 1:1 and 1:2, Genesis 2:1, John 3:16 at index 3 (later cases
// rely on that index), and the last verse of book 66. Genesis 1:2 has empty text. Every other text
// starts with `marca`, so a test can tell which import a verse came from.
std::vector<VersoImportado> Versos(const QString &marca)
{
    return {{1, 1, 1, marca + u" En el principio"_qs},
            {1, 1, 2, QString()},
            {1, 2, 1, marca + u" Fueron acabados"_qs},
            {43, 3, 16, marca + u" Porque de tal manera amó Dios al mundo"_qs},
            {66, 22, 21, marca + u" La gracia"_qs}};
}

DatosVersion Datos(const QString &archivo, const QString &marca)
{
    return {archivo, marca, u"Nombre "_qs + marca, u"Descripción "_qs + marca, u"Dominio público"_qs,
            u"Información "_qs + marca};
}

// Todo lo que hay en la carpeta, ocultos incluidos, con su contenido.
QMap<QString, QByteArray> Contenido(const QString &dir)
{
    QMap<QString, QByteArray> mapa;
    const QDir d(dir);
    // Hidden and system entries are included so that a stray file left by a failed write would
    // change the map. Files that cannot be opened are left out.
    for (const QString &nombre : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(d.filePath(nombre));
        if (f.open(QIODevice::ReadOnly))
            mapa.insert(nombre, f.readAll());
    }
    return mapa;
}

// Returns the ErrorImportacion message, or an empty string if the write succeeded. Any other
// exception goes on to the caller.
QString MensajeDeError(const QString &dir, const DatosVersion &datos, const std::vector<VersoImportado> &versos)
{
    try {
        EscribeVersion(dir, datos, versos);
    } catch (const ErrorImportacion &e) {
        return e.Mensaje();
    }
    return QString();
}

} // namespace

class TestEscritorVersion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    int m_caso = 0;

    // Only builds the path and does not create it. `m_caso` starts at 0 and grows on every call,
    // so the first case gets ".../1" and no two calls share a folder inside `m_tmp`, which lives
    // for the whole test run.
    QString DirNuevo() { return m_tmp.filePath(QString::number(++m_caso)); }

private Q_SLOTS:
    void crea_catalogo_y_version()
    {
        const QString dir = DirNuevo();
        QDir().mkpath(dir);
        EscribeVersion(dir, Datos(u"RV.bbl"_qs, u"RV"_qs), Versos(u"a"_qs));

        const Biblioteca b = CargaBiblias(dir);
        QCOMPARE(b.catalogo->RecordCount(), 1);
        QCOMPARE(b.catalogo->Valor(0, u"Show").toInt(), 1);
        QCOMPARE(b.biblias.size(), size_t(1));
        const TBiblia3 &v = *b.biblias[0];
        QCOMPARE(v.Abbreviation, u"RV"_qs);
        QCOMPARE(v.Name, u"Nombre RV"_qs);
        QCOMPARE(v.Description, u"Descripción RV"_qs);
        QCOMPARE(v.Copyright, u"Dominio público"_qs);
        QCOMPARE(v.Information, u"Información RV"_qs);

        const auto esperados = Versos(u"a"_qs);
        // The empty Genesis 1:2 still counts as a record, so all five are expected.
        QCOMPARE(v.Versos->RecordCount(), int(esperados.size()));
        for (int i = 0; i < int(esperados.size()); ++i) {
            QCOMPARE(v.Versos->RefEn(i), (VerseRef{esperados[i].libro, esperados[i].capitulo, esperados[i].versiculo}));
            QCOMPARE(v.Versos->TextoEn(i), esperados[i].texto);
        }
        // The written version file must be readable by other users.
        QVERIFY(QFileInfo(dir + u"/RV.bbl"_qs).permissions() & QFileDevice::ReadOther);
        // QMap keys come out sorted, so the expected list is in alphabetical order. Nothing but
        // the version and the catalog may be left behind.
        QCOMPARE(Contenido(dir).keys(), QStringList({u"RV.bbl"_qs, u"Textos.stb"_qs}));
    }

    void alta_o_actualizacion_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("filas");
        // The catalog starts with A hidden, "  B.bbl " padded with blanks and hidden, and C shown.
        // D is new, so it is appended as row 3 and the count goes from 3 to 4. A.bbl reuses row 0.
        // B.bbl matches the padded row 1, so the match ignores surrounding blanks.
        QTest::newRow("nueva al final") << u"D.bbl"_qs << 3 << 4;
        QTest::newRow("existente oculta") << u"A.bbl"_qs << 0 << 3;
        QTest::newRow("existente con blancos") << u"B.bbl"_qs << 1 << 3;
    }

    void alta_o_actualizacion()
    {
        QFETCH(QString, archivo);
        QFETCH(int, fila);
        QFETCH(int, filas);
        FixturaTextos f(DirNuevo());
        // Only C.bbl exists on disk before the write.
        f.Version(u"C.bbl"_qs, {{1, 1, 1, u"c"_qs}});
        f.Catalogo({{u"A.bbl"_qs, 0, u"A"_qs, u"Vieja A"_qs},
                    {u"  B.bbl "_qs, 0, u"B"_qs, u"Vieja B"_qs},
                    {u"C.bbl"_qs, 1, u"C"_qs, u"Vieja C"_qs}});

        EscribeVersion(f.Dir(), Datos(archivo, u"N"_qs), Versos(u"n"_qs));

        Catalogo c;
        c.Abre(f.Dir());
        QCOMPARE(c.RecordCount(), filas);
        for (int i = 0; i < c.RecordCount(); ++i) {
            if (i == fila) {
                QCOMPARE(c.Texto(i, u"FileName"), archivo);
                // The row that was written becomes shown, even when it was hidden before.
                QCOMPARE(c.Valor(i, u"Show").toInt(), 1);
                QCOMPARE(c.Texto(i, u"Name"), u"Nombre N"_qs);
                QCOMPARE(c.Texto(i, u"Information"), u"Información N"_qs);
            } else {
                // Las demás filas quedan como estaban, en su orden.
                QCOMPARE(c.Texto(i, u"Name"), u"Vieja "_qs + QChar(u'A' + i));
                QCOMPARE(c.Valor(i, u"Show").toInt(), i == 2 ? 1 : 0);
            }
        }
        const Biblioteca b = CargaBiblias(f.Dir());
        QCOMPARE(b.biblias.size(), size_t(2));
        // Versions load in catalog order. The written one comes before C when it took row 0 or 1
        // and after it at row 3. Index 3 is John 3:16 from Versos.
        QCOMPARE(b.biblias[fila < 2 ? 0 : 1]->Versos->TextoEn(3), u"n Porque de tal manera amó Dios al mundo"_qs);
    }

    // The hand-made catalog has columns in another order and case, no Information column, and a
    // row for X.bbl with no file on disk. The writer must still match that row and store
    // Information so that it reads back.
    void catalogo_hecho_a_mano()
    {
        // Columnas en otro orden y otra caja, sin "Information", y una fila suelta.
        FixturaTextos f(DirNuevo());
        {
            // The inner block ends the BaseDatos before EscribeVersion opens the same file.
            BaseDatos db;
            db.AbreOCrea(f.Dir() + u"/Textos.stb"_qs);
            db.Ejecuta("create table Scriptures (SHOW integer, filename text, ABBREVIATION text, name text, "
                       "description text, copyright text)");
            db.Ejecuta("insert into Scriptures values (1, 'X.bbl', 'X', 'Equis', '', '')");
        }
        EscribeVersion(f.Dir(), Datos(u"X.bbl"_qs, u"RV"_qs), Versos(u"x"_qs));
        const Biblioteca b = CargaBiblias(f.Dir());
        QCOMPARE(b.catalogo->RecordCount(), 1);
        QCOMPARE(b.biblias.size(), size_t(1));
        QCOMPARE(b.biblias[0]->Name, u"Nombre RV"_qs);
        QCOMPARE(b.biblias[0]->Information, u"Información RV"_qs);
    }

    // A second write with the same file name replaces the abbreviation and the verses in the same
    // row. It leaves one row and no extra file.
    void reimportar_reemplaza_la_version()
    {
        const QString dir = DirNuevo();
        QDir().mkpath(dir);
        EscribeVersion(dir, Datos(u"RV.bbl"_qs, u"RV"_qs), Versos(u"vieja"_qs));
        EscribeVersion(dir, Datos(u"RV.bbl"_qs, u"RV2"_qs), Versos(u"nueva"_qs));
        const Biblioteca b = CargaBiblias(dir);
        QCOMPARE(b.catalogo->RecordCount(), 1);
        QCOMPARE(b.biblias[0]->Abbreviation, u"RV2"_qs);
        QCOMPARE(b.biblias[0]->Versos->TextoEn(0), u"nueva En el principio"_qs);
        QCOMPARE(Contenido(dir).keys(), QStringList({u"RV.bbl"_qs, u"Textos.stb"_qs}));
    }

    void fallo_no_toca_nada_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QList<VerseRef>>("refs");
        QTest::addColumn<QByteArray>("catalogoRoto");
        QTest::addColumn<QString>("mensaje");
        // `buenos` is a valid list, so in the rows that use it, only the broken catalog or the
        // file name can cause the failure. A repeated reference counts as out of canon order, just
        // like a backwards one. Book 67 and chapter 0 fall outside the canon. The catalog's own
        // name is rejected even in another case, and so is a name that contains a folder.
        const QList<VerseRef> buenos{{1, 1, 1}, {1, 1, 2}, {2, 1, 1}};
        QTest::newRow("desordenados") << u"RV.bbl"_qs << QList<VerseRef>{{1, 1, 1}, {2, 1, 1}, {1, 2, 1}} << QByteArray()
                                      << u"orden del canon"_qs;
        QTest::newRow("repetido") << u"RV.bbl"_qs << QList<VerseRef>{{1, 1, 1}, {1, 1, 2}, {1, 1, 2}} << QByteArray()
                                  << u"orden del canon"_qs;
        QTest::newRow("libro 67") << u"RV.bbl"_qs << QList<VerseRef>{{66, 1, 1}, {67, 1, 1}} << QByteArray()
                                  << u"fuera del canon"_qs;
        QTest::newRow("capitulo 0") << u"RV.bbl"_qs << QList<VerseRef>{{1, 0, 1}} << QByteArray() << u"fuera del canon"_qs;
        QTest::newRow("sin versiculos") << u"RV.bbl"_qs << QList<VerseRef>{} << QByteArray() << u"ningún versículo"_qs;
        QTest::newRow("catalogo roto") << u"RV.bbl"_qs << buenos << QByteArray("esto no es una base de datos, sino texto")
                                       << u"Textos.stb"_qs;
        QTest::newRow("nombre es el catalogo") << u"textos.STB"_qs << buenos << QByteArray() << u"no válido"_qs;
        QTest::newRow("nombre con carpeta") << u"../RV.bbl"_qs << buenos << QByteArray() << u"no válido"_qs;
    }

    void fallo_no_toca_nada()
    {
        QFETCH(QString, archivo);
        QFETCH(QList<VerseRef>, refs);
        QFETCH(QByteArray, catalogoRoto);
        QFETCH(QString, mensaje);
        const QString dir = DirNuevo();
        QDir().mkpath(dir);
        // A good earlier write gives the folder something that must be preserved.
        EscribeVersion(dir, Datos(u"RV.bbl"_qs, u"RV"_qs), Versos(u"vieja"_qs));
        // Overwrites the catalog with plain text that is not a database.
        if (!catalogoRoto.isEmpty()) {
            QFile f(dir + u"/Textos.stb"_qs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(catalogoRoto);
        }
        // Every file's bytes are recorded before the failing write. The comparison after it
        // catches any file that was changed, added or removed.
        const auto antes = Contenido(dir);

        std::vector<VersoImportado> versos;
        for (const VerseRef &r : refs)
            versos.push_back({r.book, r.chapter, r.verse, u"nueva"_qs});
        const QString error = MensajeDeError(dir, Datos(archivo, u"RV"_qs), versos);
        QVERIFY2(error.contains(mensaje), qPrintable(error));
        QCOMPARE(Contenido(dir), antes);
    }

    // Lo que se escribe, el programa lo carga: un versículo hasta el tope (en bytes de UTF-8) se importa y se lee
    // entero; uno más largo no se escribe.
    void versiculo_en_el_tope_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje"); // vacío: se importa
        QTest::newRow("justo") << QString(MaximoBytesVerso, u'x') << QString();
        // The message names John 3:16 because versos[3] is the verse that gets replaced.
        QTest::newRow("un byte más") << QString(MaximoBytesVerso + 1, u'x')
                                     << u"La versión no se puede importar: Juan 3:16 tiene 16385 bytes, y un versículo no pasa de 16384"_qs;
        // "x" is one byte in UTF-8 and "ñ" is two. With the 16384-byte limit from the message
        // above, 8192 eñes are exactly 16384 bytes, and 8193 are 16386.
        QTest::newRow("justo con eñes") << QString(MaximoBytesVerso / 2, u'ñ') << QString();
        QTest::newRow("una eñe más") << QString(MaximoBytesVerso / 2 + 1, u'ñ') << u"tiene 16386 bytes"_qs;
    }
    void versiculo_en_el_tope()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        const QString dir = DirNuevo();
        QDir().mkpath(dir);
        std::vector<VersoImportado> versos = Versos(u"a"_qs);
        versos[3].texto = texto;
        const QString error = MensajeDeError(dir, Datos(u"RV.bbl"_qs, u"RV"_qs), versos);
        if (!mensaje.isEmpty()) {
            QVERIFY2(error.contains(mensaje), qPrintable(error));
            // A rejected write leaves the new folder empty: no catalog and no version file.
            QVERIFY(Contenido(dir).isEmpty());
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Biblioteca b = CargaBiblias(dir);
        // The verse at the limit must read back whole, not cut short.
        QCOMPARE(b.biblias.front()->Versos->TextoEn(3), texto);
    }

    void carpeta_inservible_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existe") << u"falta/Textos"_qs << u"No existe la carpeta"_qs;
        // "archivo" is a regular file created by the test, so the path exists but is not a folder.
        QTest::newRow("es un archivo") << u"archivo"_qs << u"No existe la carpeta"_qs;
        // root escribe aunque la carpeta sea de solo lectura.
        if (::geteuid() != 0)
            QTest::newRow("solo lectura") << u"lectura"_qs << u"No se puede escribir"_qs;
    }

    void carpeta_inservible()
    {
        QFETCH(QString, carpeta);
        QFETCH(QString, mensaje);
        const QString base = DirNuevo();
        QDir().mkpath(base + u"/lectura"_qs);
        // Owner read and execute only: the folder can be entered but not written.
        QFile(base + u"/lectura"_qs).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile archivo(base + u"/archivo"_qs);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();

        const QString error = MensajeDeError(base + u'/' + carpeta, Datos(u"RV.bbl"_qs, u"RV"_qs), Versos(u"a"_qs));
        // Write permission is given back before any check, because a failing QVERIFY returns at
        // once and would skip this line.
        QFile(base + u"/lectura"_qs).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(error.contains(mensaje), qPrintable(error));
        // No catalog may appear inside the read-only folder.
        QVERIFY(!QFileInfo::exists(base + u"/lectura/Textos.stb"_qs));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestEscritorVersion)
#include "TestEscritorVersion.moc"
