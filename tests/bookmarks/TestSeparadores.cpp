/*
 * Tests Separadores on its own: Agrega, Guarda, Abre, the limit of 30 and NombrePropuesto.
 * Registro builds the expected records by hand, so the byte layout is checked independently of
 * RegistroSeparador. Going by the checks, byte 12 holds the name length, the name starts at byte
 * 13 and zeros pad each record to 268 bytes. Abre must replace the table and emit Cambiados
 * exactly once when the whole file is valid, and leave the table and signals untouched otherwise.
 * Guarda must either fully write the file or leave the previous content and the folder as they
 * were.
 */
#include "AyudaSeparadores.h"
#include "Separadores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace AyudaSeparadores;

// La tabla de separadores y sus archivos: bytes exactos, nombres, límites y archivos rotos o que no se pueden
// escribir.
class TestSeparadores : public QObject
{
    Q_OBJECT

private:
    // Un registro escrito a mano: lo dado en hexadecimal y ceros hasta los 268 bytes.
    static QByteArray Registro(const char *hex)
    {
        // QByteArray::fromHex skips characters that are not hex digits, so the spaces only group
        // the fields for reading.
        QByteArray r = QByteArray::fromHex(hex);
        Q_ASSERT(r.size() <= 268);
        // Pads to 268 bytes with zeros. The assert catches a hand-written record that is too long.
        r.append(268 - r.size(), '\0');
        return r;
    }

    static void Escribe(const QString &ruta, const QByteArray &bytes)
    {
        QFile f(ruta);
        // QVERIFY and QCOMPARE in a void helper return only from the helper; the calling test goes
        // on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // Dos separadores que cualquier apertura fallida debe dejar como estaban.
    static void Previos(Separadores &tabla)
    {
        // Any successful Abre must replace these two, and any failed one must leave them.
        QVERIFY(tabla.Agrega({40, 6, 33}, u"Mateo 6.33"_qs).hecho);
        QVERIFY(tabla.Agrega({19, 23, 1}, u"Salmos 23.1"_qs).hecho);
    }

private Q_SLOTS:
    // Tres separadores: 804 bytes exactos, escritos aquí a mano, y al abrirlos vuelven iguales.
    void tresSeparadores()
    {
        QTemporaryDir dir;
        Separadores tabla;
        // An empty message means no warning was needed.
        QCOMPARE(tabla.Agrega({43, 3, 16}, u"Juan 3.16"_qs).mensaje, QString());
        QCOMPARE(tabla.Agrega({1, 1, 1}, u"Génesis 1.1"_qs).mensaje, QString());
        QCOMPARE(tabla.Agrega({19, 119, 176}, u"Salmo 119 — ¡todo!"_qs).mensaje, QString());
        const QString ruta = dir.filePath(u"tres.dat"_qs);
        const auto guardado = tabla.Guarda(ruta);
        QVERIFY2(guardado.hecho, qPrintable(guardado.mensaje));

        const QByteArray esperado = Registro("2b000000 03000000 10000000 09 4a75616e20332e3136") +
            Registro("01000000 01000000 01000000 0b 47e96e6573697320312e31") +
            Registro("13000000 77000000 b0000000 12 53616c6d6f20313139209720a1746f646f21");
        // Three records of 268 bytes each.
        QCOMPARE(esperado.size(), 804);
        // Comparing spaced hex makes a mismatch readable byte by byte.
        QCOMPARE(Lee(ruta).toHex(' '), esperado.toHex(' '));

        Separadores abierta;
        QSignalSpy cambios(&abierta, &Separadores::Cambiados);
        const auto abierto = abierta.Abre(ruta);
        QVERIFY2(abierto.hecho, qPrintable(abierto.mensaje));
        QCOMPARE(abierto.mensaje, QString());
        // Abre emits Cambiados once, even when loading into an empty table.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(abierta.Lineas(), (QStringList{u"Juan 3.16"_qs, u"Génesis 1.1"_qs, u"Salmo 119 — ¡todo!"_qs}));
        QCOMPARE(Citas(abierta), u"43:3:16 1:1:1 19:119:176"_qs);
        QCOMPARE(abierta.Lista(), tabla.Lista());
    }

    // Archivos buenos: reemplazan lo que había; lo que sigue al nombre no cuenta y los números van en
    // little-endian con signo.
    void abrir_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("citas");
        QTest::newRow("vacío") << QByteArray() << QStringList() << QString();
        // The length byte decides where the name ends; the bytes after it are ignored.
        QTest::newRow("basura tras el nombre")
            << Registro("2b000000 01000000 01000000 03 416e61 58595a00ff") << QStringList{u"Ana"_qs} << u"43:1:1"_qs;
        // Multi-byte values read in little-endian order give 66:258:65537.
        QTest::newRow("números de varios bytes")
            << Registro("42000000 02010000 01000100 01 78") << QStringList{u"x"_qs} << u"66:258:65537"_qs;
        // A length of 255 fills the record exactly: 13 + 255 = 268.
        QTest::newRow("nombre de 255")
            << Registro(QByteArray("01000000 01000000 01000000 ff" + QByteArray(255, 'a').toHex()).constData())
            << QStringList{QString(255, u'a')} << u"1:1:1"_qs;
    }

    void abrir()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, lineas);
        QFETCH(QString, citas);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"bueno.dat"_qs);
        Escribe(ruta, contenido);
        Separadores tabla;
        Previos(tabla);
        // The spy starts after Previos, so only Abre's emission is counted.
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        const auto r = tabla.Abre(ruta);
        QVERIFY2(r.hecho, qPrintable(r.mensaje));
        QCOMPARE(r.mensaje, QString());
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(tabla.Lineas(), lineas);
        QCOMPARE(Citas(tabla), citas);
    }

    // Un archivo roto no se abre: la tabla queda como estaba y el mensaje nombra el archivo y dice qué falla.
    void archivoRoto_data()
    {
        QTest::addColumn<QString>("tipo"); // "archivo", "falta" o "carpeta"
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("dice");
        const QByteArray bueno = Registro("01000000 01000000 01000000 01 61");
        // 267 bytes is not a multiple of 268.
        QTest::newRow("un byte de menos") << u"archivo"_qs << bueno.left(267) << u"múltiplo de 268"_qs;
        // 269 bytes is reported by its size.
        QTest::newRow("un byte de más") << u"archivo"_qs << bueno + '\0' << u"mide 269 bytes"_qs;
        QTest::newRow("libro 0") << u"archivo"_qs << Registro("00000000 01000000 01000000 01 61")
                                 << u"el libro 0 no existe"_qs;
        QTest::newRow("libro 67") << u"archivo"_qs << Registro("43000000 01000000 01000000 01 61")
                                  << u"el libro 67 no existe"_qs;
        // The values are signed, so this book reads as −1.
        QTest::newRow("libro negativo") << u"archivo"_qs << Registro("ffffffff 01000000 01000000 01 61")
                                        << u"el libro -1 no existe"_qs;
        QTest::newRow("capítulo 0") << u"archivo"_qs << Registro("01000000 00000000 01000000 01 61")
                                    << u"el capítulo 0"_qs;
        QTest::newRow("versículo negativo")
            << u"archivo"_qs << Registro("01000000 01000000 fbffffff 01 61") << u"el versículo -5"_qs;
        QTest::newRow("sin nombre") << u"archivo"_qs << Registro("01000000 01000000 01000000 00 61")
                                    << u"no tiene nombre"_qs;
        // Record positions in messages count from 1: the broken one is separator 2.
        QTest::newRow("el segundo, roto") << u"archivo"_qs << bueno + Registro("01000000 01000000 00000000 01 61")
                                          << u"separador 2 el versículo 0"_qs;
        // Thirty valid records plus a broken 31st fail entirely. Records past the limit are still
        // validated, even though only 30 would be kept.
        QTest::newRow("el 31, roto") << u"archivo"_qs << Archivo(30) + Registro("00000000") << u"separador 31"_qs;
        QTest::newRow("no existe") << u"falta"_qs << QByteArray() << u"no existe"_qs;
        QTest::newRow("carpeta") << u"carpeta"_qs << QByteArray() << u"es una carpeta"_qs;
    }

    void archivoRoto()
    {
        QFETCH(QString, tipo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"roto.dat"_qs);
        if (tipo == u"archivo")
            Escribe(ruta, contenido);
        else if (tipo == u"carpeta")
            QVERIFY(QDir(dir.path()).mkdir(u"roto.dat"_qs));

        Separadores tabla;
        Previos(tabla);
        // Snapshot used to prove the failed Abre left the table unchanged.
        const QList<TSeparador> antes = tabla.Lista();
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        const auto r = tabla.Abre(ruta);
        QVERIFY(!r.hecho);
        // The message names the file in «» quotes.
        QVERIFY2(r.mensaje.contains(u"«roto.dat»"), qPrintable(r.mensaje));
        QVERIFY2(r.mensaje.contains(dice), qPrintable(r.mensaje));
        QCOMPARE(tabla.Lista(), antes);
        QCOMPARE(cambios.count(), 0);
    }

    // El nombre se guarda en sus primeros 255 caracteres (un par sustituto cuenta como uno); lo que no existe en
    // 1252 se vuelve "?" y se avisa. Guardado y vuelto a abrir se lee igual que se listó.
    void nombre_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("corto") << u"Juan 3.16"_qs << u"Juan 3.16"_qs << false;
        QTest::newRow("solo espacios") << u"  "_qs << u"  "_qs << false;
        QTest::newRow("255 justos") << QString(255, u'x') << QString(255, u'x') << false;
        const QString largo = QString(200, u'a') + QString(100, u'ñ');
        // The cut keeps 200 'a' and 55 'ñ'. No warning, since ñ exists in 1252.
        QTest::newRow("300 caracteres") << largo << largo.left(255) << false;
        // Each character outside 1252 becomes one "?".
        QTest::newRow("fuera de 1252") << u"Salmo 23 ✝ паз"_qs << u"Salmo 23 ? ???"_qs << true;
        QTest::newRow("emojis, uno en el corte")
            << u"😀"_qs + QString(253, u'a') + u"😀bcd"_qs << u"?"_qs + QString(253, u'a') + u'?' << true;
        // The emoji is the 256th character, so it is cut before conversion and no warning is
        // given.
        QTest::newRow("emoji tras el corte") << QString(255, u'a') + u"😀"_qs << QString(255, u'a') << false;
    }

    void nombre()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, guardado);
        QFETCH(bool, aviso);
        QTemporaryDir dir;
        Separadores tabla;
        const auto r = tabla.Agrega({1, 2, 3}, escrito);
        QVERIFY(r.hecho);
        QCOMPARE(!r.mensaje.isEmpty(), aviso);
        if (aviso)
            QVERIFY2(r.mensaje.contains(guardado), qPrintable(r.mensaje));
        QCOMPARE(tabla.Lineas(), QStringList{guardado});

        const QString ruta = dir.filePath(u"nombre.dat"_qs);
        QVERIFY(tabla.Guarda(ruta).hecho);
        const QByteArray bytes = Lee(ruta);
        QCOMPARE(bytes.size(), 268);
        // Byte 12 equals the character count because each stored character takes one byte.
        QCOMPARE(int(static_cast<unsigned char>(bytes.at(12))), guardado.size());
        // Everything after the name is zero up to the end of the record.
        QCOMPARE(bytes.mid(13 + guardado.size()), QByteArray(255 - guardado.size(), '\0'));
        Separadores abierta;
        QVERIFY(abierta.Abre(ruta).hecho);
        QCOMPARE(abierta.Lineas(), QStringList{guardado});
    }

    // Un nombre vacío no guarda nada ni dice nada.
    void nombreVacio()
    {
        Separadores tabla;
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        // An empty name is refused silently: hecho is false and there is no message.
        const auto r = tabla.Agrega({1, 1, 1}, QString());
        QVERIFY(!r.hecho);
        QCOMPARE(r.mensaje, QString());
        QCOMPARE(tabla.Cuenta(), 0);
        QCOMPARE(cambios.count(), 0);
    }

    // Caben 30: el 31 se rechaza con un mensaje y no aparece en la lista.
    void limiteAlAsignar()
    {
        Separadores tabla;
        for (int i = 1; i <= 30; ++i)
            QVERIFY(tabla.Agrega({1, i, 1}, QString::number(i)).hecho);
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        const auto r = tabla.Agrega({2, 1, 1}, u"treinta y uno"_qs);
        QVERIFY(!r.hecho);
        // The refusal message mentions the limit.
        QVERIFY2(r.mensaje.contains(u"30"), qPrintable(r.mensaje));
        QCOMPARE(tabla.Cuenta(), 30);
        QCOMPARE(tabla.Lineas().constLast(), u"30"_qs);
        QCOMPARE(cambios.count(), 0);
    }

    // De un archivo con más de 30 se abren los 30 primeros y se avisa; guardarlo después escribe esos 30.
    void limiteAlAbrir_data()
    {
        QTest::addColumn<int>("registros");
        QTest::newRow("30") << 30;
        QTest::newRow("31") << 31;
        QTest::newRow("35") << 35;
    }

    void limiteAlAbrir()
    {
        QFETCH(int, registros);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"muchos.dat"_qs);
        Escribe(ruta, Archivo(registros));
        Separadores tabla;
        const auto r = tabla.Abre(ruta);
        QVERIFY(r.hecho);
        if (registros > 30) {
            QVERIFY2(r.mensaje.contains(u"«muchos.dat» tiene %1"_qs.arg(registros)), qPrintable(r.mensaje));
            QVERIFY2(r.mensaje.contains(u"los 30 primeros"), qPrintable(r.mensaje));
        } else {
            QCOMPARE(r.mensaje, QString());
        }
        // Thirty load in every row; only a file with more than 30 produces a message.
        QCOMPARE(tabla.Cuenta(), 30);
        QCOMPARE(tabla.Lineas().constFirst(), u"Cita 1"_qs);
        QCOMPARE(tabla.Lineas().constLast(), u"Cita 30"_qs);

        const QString copia = dir.filePath(u"copia.dat"_qs);
        QVERIFY(tabla.Guarda(copia).hecho);
        // The saved copy is exactly the first 30 records, byte for byte.
        QCOMPARE(Lee(copia), Archivo(30));
    }

    // Guardar escribe hasta antes del primer registro sin nombre y no más de 30.
    void guardarCorta()
    {
        const TSeparador a{1, 1, 1, "a"};
        const TSeparador b{2, 1, 1, "b"};
        // A nameless record stops the encoding, so only a is written and b after it is dropped.
        QCOMPARE(RegistroSeparador::CodificaLista({a, {3, 1, 1, {}}, b}, 30), RegistroSeparador::Codifica(a));
        QList<TSeparador> muchos(31, a);
        // 31 records are capped at 30 × 268 bytes.
        QCOMPARE(RegistroSeparador::CodificaLista(muchos, 30).size(), 30 * 268);
    }

    // Sin separadores se escribe un archivo vacío, también sobre uno que tenía.
    void guardarSinSeparadores()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"vacio.dat"_qs);
        Escribe(ruta, Archivo(2));
        Separadores tabla;
        // An empty table overwrites a two-record file with an empty one, which must still exist as
        // a regular file.
        QVERIFY(tabla.Guarda(ruta).hecho);
        QVERIFY(QFileInfo(ruta).isFile());
        QCOMPARE(Lee(ruta), QByteArray());
    }

    // Un guardado que falla, también como root, deja lo anterior y no deja archivos a medias; el mensaje habla del
    // archivo anterior solo si lo había.
    void falloAlGuardar_data()
    {
        QTest::addColumn<QString>("previo"); // "carpeta" en su lugar, "archivo" anterior o "ninguno"
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("carpeta en su lugar") << u"carpeta"_qs << u"No se pudo guardar el archivo «viejo.dat»: en su lugar hay una carpeta."_qs;
        QTest::newRow("disco lleno al volcar") << u"archivo"_qs << u"No se pudo guardar el archivo «viejo.dat»; el anterior queda como estaba."_qs;
        QTest::newRow("disco lleno, sin archivo anterior") << u"ninguno"_qs << u"No se pudo guardar el archivo «viejo.dat»."_qs;
    }

    void falloAlGuardar()
    {
        QFETCH(QString, previo);
        QFETCH(QString, mensaje);
        const bool carpeta = previo == u"carpeta";
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"viejo.dat"_qs);
        const QByteArray viejo = Archivo(1);
        if (carpeta) {
            QVERIFY(QDir(dir.path()).mkdir(u"viejo.dat"_qs));
            // A file inside makes the folder non-empty and lets its content be checked afterwards.
            Escribe(ruta + u"/dentro.dat"_qs, viejo);
        } else if (previo == u"archivo") {
            Escribe(ruta, viejo);
        }
        // The listing before the save proves that no temporary file is left afterwards.
        const QStringList antes = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        Separadores tabla;
        // Three records, 804 bytes, exceed the 500-byte limit set below.
        for (int i = 0; i < 3; ++i)
            QVERIFY(tabla.Agrega({1, 1, 1}, u"nuevo"_qs).hecho);

        Separadores::Resultado r;
        if (carpeta) {
            r = tabla.Guarda(ruta);
        } else {
            // Un tope al tamaño de archivo vale también para root: el volcado de 804 bytes pasa de 500.
            rlimit previoTope{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &previoTope), 0);
            rlimit tope = previoTope;
            tope.rlim_cur = 500;
            // With SIGXFSZ ignored, a write past the limit fails instead of killing the process.
            const auto senal = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &tope), 0);
            r = tabla.Guarda(ruta);
            // The limit and the signal are restored before any check, so a failing check cannot
            // leave them set.
            setrlimit(RLIMIT_FSIZE, &previoTope);
            std::signal(SIGXFSZ, senal);
        }
        QVERIFY(!r.hecho);
        // The exact message depends on what was at the path: a folder, a previous file, or
        // nothing.
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
        if (previo != u"ninguno")
            QCOMPARE(Lee(carpeta ? ruta + u"/dentro.dat"_qs : ruta), viejo);
        // A folder at the path stays a folder, and a file is not turned into one.
        QCOMPARE(QFileInfo(ruta).isDir(), carpeta);
        QCOMPARE(QFileInfo::exists(ruta), previo != u"ninguno");
    }

    // El nombre que propone el diálogo de asignar: nombre completo del libro, un blanco y capítulo.versículo.
    void nombrePropuesto_data()
    {
        QTest::addColumn<int>("libro");
        QTest::addColumn<int>("capitulo");
        QTest::addColumn<int>("versiculo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("Génesis") << 1 << 1 << 1 << u"Génesis 1.1"_qs;
        QTest::newRow("Juan") << 43 << 3 << 16 << u"Juan 3.16"_qs;
        QTest::newRow("Apocalipsis") << 66 << 22 << 21 << u"Apocalipsis 22.21"_qs;
    }

    void nombrePropuesto()
    {
        QFETCH(int, libro);
        QFETCH(int, capitulo);
        QFETCH(int, versiculo);
        QFETCH(QString, nombre);
        // The proposed name is the full book name, a space and chapter.verse.
        QCOMPARE(Separadores::NombrePropuesto({libro, capitulo, versiculo}), nombre);
    }
};

QTEST_GUILESS_MAIN(TestSeparadores)
#include "TestSeparadores.moc"
