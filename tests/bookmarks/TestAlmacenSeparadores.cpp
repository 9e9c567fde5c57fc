/*
 * Tests AlmacenSeparadores, which is attached to a Separadores table and a file path. Every change
 * made through the table must reach the file at once, and Carga reads the file back at startup. A
 * damaged file is moved aside to the path plus SufijoDanado, and a failed write emits NoGuardado
 * once while the table keeps the change. Each test works in a fresh QTemporaryDir. The file is
 * compared with RegistroSeparador::CodificaLista(list, 30), at 268 bytes per record. discoLleno
 * runs the DiscoLleno helper inside its own mount namespace so that it fills a real tmpfs.
 */
#include "AlmacenSeparadores.h"
#include "AyudaSeparadores.h"
#include "Separadores.h"
#include "SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace AyudaSeparadores;

// La tabla de separadores que el programa guarda por su cuenta: lo que ve la ejecución siguiente tras cada cambio,
// el archivo guardado roto al arrancar y los cambios que no llegan al disco (disco lleno de verdad incluido).
class TestAlmacenSeparadores : public QObject
{
    Q_OBJECT

private:
    // Returns false instead of failing, so callers wrap it in QVERIFY. It is also used to put a
    // plain file where a folder is expected.
    static bool Escribe(const QString &ruta, const QByteArray &bytes)
    {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // Includes hidden entries and sorts by name. A leftover temporary or hidden file therefore
    // shows up in comparisons.
    static QStringList Entradas(const QString &carpeta)
    {
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Los tres de partida de las pruebas de cambios.
    static void Tres(Separadores &tabla)
    {
        // Each Agrega makes the attached store write the file. The three give the known starting
        // order Nicodemo, Sermón, Reposo at indices 0, 1, 2.
        QVERIFY(tabla.Agrega({43, 3, 16}, u"Nicodemo"_qs).hecho);
        QVERIFY(tabla.Agrega({40, 5, 1}, u"Sermón"_qs).hecho);
        QVERIFY(tabla.Agrega({1, 2, 3}, u"Reposo"_qs).hecho);
    }

    // Una orden de un guion de cambios: "quita i", "mueve i j" o "nombre i texto".
    static Separadores::Resultado Aplica(Separadores &tabla, const QString &orden)
    {
        // Orders split on single spaces. For "nombre", everything after the second field is taken
        // through section, so names may contain spaces: "nombre 0 Juan ✝ 3" gives "Juan ✝ 3".
        // Quita and Mueve return only a bool, which is wrapped into a Resultado with no message.
        const QStringList p = orden.split(u' ');
        if (p[0] == u"quita")
            return {tabla.Quita(p[1].toInt()), {}};
        if (p[0] == u"mueve")
            return {tabla.Mueve(p[1].toInt(), p[2].toInt()), {}};
        return tabla.CambiaNombre(p[1].toInt(), orden.section(u' ', 2));
    }

private Q_SLOTS:
    // Cada cambio se escribe en el acto: el archivo tiene los registros de la tabla y lo que lee la ejecución
    // siguiente es lo que se ve ahora.
    void cambios_data()
    {
        QTest::addColumn<QString>("guion");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("citas");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("quitar el primero") << u"quita 0"_qs << QStringList{u"Sermón"_qs, u"Reposo"_qs}
                                           << u"40:5:1 1:2:3"_qs << false;
        QTest::newRow("quitar el último") << u"quita 2"_qs << QStringList{u"Nicodemo"_qs, u"Sermón"_qs}
                                          << u"43:3:16 40:5:1"_qs << false;
        // Indices refer to the table at the moment of each order. Removing 1 drops Sermón, then 0
        // drops Nicodemo, then 0 drops Reposo, leaving an empty table and a zero-byte file.
        QTest::newRow("quitar todos") << u"quita 1;quita 0;quita 0"_qs << QStringList() << QString() << false;
        QTest::newRow("el último arriba") << u"mueve 2 0"_qs
                                          << QStringList{u"Reposo"_qs, u"Nicodemo"_qs, u"Sermón"_qs}
                                          << u"1:2:3 43:3:16 40:5:1"_qs << false;
        QTest::newRow("el primero abajo") << u"mueve 0 2"_qs
                                          << QStringList{u"Sermón"_qs, u"Reposo"_qs, u"Nicodemo"_qs}
                                          << u"40:5:1 1:2:3 43:3:16"_qs << false;
        QTest::newRow("otro nombre") << u"nombre 1 Bienaventuranzas"_qs
                                     << QStringList{u"Nicodemo"_qs, u"Bienaventuranzas"_qs, u"Reposo"_qs}
                                     << u"43:3:16 40:5:1 1:2:3"_qs << false;
        // The only row expecting a message: the character outside 1252 becomes "?" and is
        // reported.
        QTest::newRow("nombre fuera de 1252") << u"nombre 0 Juan ✝ 3"_qs
                                              << QStringList{u"Juan ? 3"_qs, u"Sermón"_qs, u"Reposo"_qs}
                                              << u"43:3:16 40:5:1 1:2:3"_qs << true;
        const QString largo = QString(300, u'ñ');
        // 300 characters are cut to the first 255 with no message. Each ñ counts as one character.
        QTest::newRow("nombre de 300") << u"nombre 2 "_qs + largo
                                       << QStringList{u"Nicodemo"_qs, u"Sermón"_qs, largo.left(255)}
                                       << u"43:3:16 40:5:1 1:2:3"_qs << false;
        // Trace: renaming 2 gives Nicodemo, Sermón, Descanso. Moving 2 to 0 gives Descanso,
        // Nicodemo, Sermón. Removing 1 leaves Descanso, Sermón.
        QTest::newRow("todo junto") << u"nombre 2 Descanso;mueve 2 0;quita 1"_qs
                                    << QStringList{u"Descanso"_qs, u"Sermón"_qs} << u"1:2:3 40:5:1"_qs << false;
    }

    void cambios()
    {
        QFETCH(QString, guion);
        QFETCH(QStringList, lineas);
        QFETCH(QString, citas);
        QFETCH(bool, aviso);
        QTemporaryDir dir;
        // The "datos" folder does not exist yet, so the first write has to create it.
        const QString ruta = dir.filePath(u"datos/Separadores.dat"_qs);
        Separadores tabla;
        AlmacenSeparadores almacen(tabla, ruta);
        QSignalSpy fallos(&almacen, &AlmacenSeparadores::NoGuardado);
        Tres(tabla);
        // The file already holds the three starting records before the script begins.
        QCOMPARE(Lee(ruta), RegistroSeparador::CodificaLista(tabla.Lista(), 30));

        bool avisado = false;
        for (const QString &orden : guion.split(u';')) {
            // A new spy for each order checks that every order emits Cambiados exactly once.
            QSignalSpy cambios(&tabla, &Separadores::Cambiados);
            const Separadores::Resultado r = Aplica(tabla, orden);
            QVERIFY2(r.hecho, qPrintable(orden));
            QCOMPARE(cambios.count(), 1);
            avisado = avisado || !r.mensaje.isEmpty();
            // Tras cada orden, no solo al final.
            QCOMPARE(Lee(ruta), RegistroSeparador::CodificaLista(tabla.Lista(), 30));
        }
        QCOMPARE(avisado, aviso);
        QCOMPARE(tabla.Lineas(), lineas);
        QCOMPARE(Citas(tabla), citas);
        QCOMPARE(Lee(ruta).size(), 268 * lineas.size());
        QCOMPARE(fallos.count(), 0);

        // A second table and store on the same path stand in for the program's next run.
        Separadores siguiente;
        AlmacenSeparadores otro(siguiente, ruta);
        const Separadores::Resultado r = otro.Carga();
        QVERIFY(r.hecho);
        QCOMPARE(r.mensaje, QString());
        QCOMPARE(siguiente.Lineas(), lineas);
        QCOMPARE(Citas(siguiente), citas);
        // Only the data file is left: the writes leave no temporary or backup files beside it.
        QCOMPARE(Entradas(QFileInfo(ruta).path()), QStringList{u"Separadores.dat"_qs});
    }

    // Lo que no cambia nada no escribe ni avisa.
    void sinCambio_data()
    {
        QTest::addColumn<QString>("orden");
        // An empty name, the current name, one past the last index (3 of 3), −1 and a same-place
        // move must all report nothing and change nothing.
        QTest::newRow("nombre vacío") << u"nombre 0 "_qs;
        QTest::newRow("el mismo nombre") << u"nombre 1 Sermón"_qs;
        QTest::newRow("nombre fuera de la tabla") << u"nombre 3 Otro"_qs;
        QTest::newRow("quitar fuera de la tabla") << u"quita 3"_qs;
        QTest::newRow("quitar antes del primero") << u"quita -1"_qs;
        QTest::newRow("mover al mismo lugar") << u"mueve 1 1"_qs;
        QTest::newRow("mover fuera de la tabla") << u"mueve 0 3"_qs;
    }

    void sinCambio()
    {
        QFETCH(QString, orden);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"Separadores.dat"_qs);
        Separadores tabla;
        AlmacenSeparadores almacen(tabla, ruta);
        Tres(tabla);
        const QByteArray antes = Lee(ruta);
        QVERIFY(QFile::remove(ruta));
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        QCOMPARE(Aplica(tabla, orden).mensaje, QString());
        QCOMPARE(cambios.count(), 0);
        QVERIFY(!QFileInfo::exists(ruta));
        // The table's own encoding still equals the snapshot, so the table did not change either.
        QCOMPARE(RegistroSeparador::CodificaLista(tabla.Lista(), 30), antes);
    }

    // Al arrancar: lo guardado vuelve; lo que no se puede leer deja la tabla vacía con el mensaje de abrir un archivo
    // roto, queda aparte tal cual, y el primer cambio escribe un archivo nuevo y sano.
    void arranque_data()
    {
        QTest::addColumn<QString>("tipo"); // "archivo", "falta", "carpeta" o "ilegible"
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("cargados");
        QTest::addColumn<QString>("dice"); // vacío: sin mensaje
        QTest::newRow("sin archivo") << u"falta"_qs << QByteArray() << 0 << QString();
        QTest::newRow("vacío") << u"archivo"_qs << QByteArray() << 0 << QString();
        QTest::newRow("tres") << u"archivo"_qs << Archivo(3) << 3 << QString();
        QTest::newRow("treinta") << u"archivo"_qs << Archivo(30) << 30 << QString();
        // Two records plus one byte: 2 × 268 + 1 = 537, the size the message must report.
        QTest::newRow("un byte de más") << u"archivo"_qs << Archivo(2) + 'x' << 0
                                        << u"«Separadores.dat» no es un archivo de separadores: mide 537 bytes"_qs;
        // 400 bytes is one record plus 132 bytes of the second, not a multiple of 268.
        QTest::newRow("cortado a mitad de registro")
            << u"archivo"_qs << Archivo(2).left(400) << 0 << u"no es un múltiplo de 268"_qs;
        // One invalid record rejects the whole file, so nothing loads even though record 1 is
        // valid.
        QTest::newRow("el segundo, sin libro")
            << u"archivo"_qs << Archivo(1) + RegistroSeparador::Codifica({0, 1, 1, "x"}) << 0
            << u"en el separador 2 el libro 0 no existe"_qs;
        // 31 records is the only reported case that still loads: the first 30 are kept. The file
        // is still moved aside, as the else branch below checks.
        QTest::newRow("treinta y uno") << u"archivo"_qs << Archivo(31) << 30
                                       << u"«Separadores.dat» tiene 31 separadores"_qs;
        QTest::newRow("una carpeta en su lugar") << u"carpeta"_qs << QByteArray() << 0 << u"es una carpeta"_qs;
        QTest::newRow("sin permiso de lectura") << u"ilegible"_qs << Archivo(2) << 0 << u"para leerlo"_qs;
    }

    void arranque()
    {
        QFETCH(QString, tipo);
        QFETCH(QByteArray, contenido);
        QFETCH(int, cargados);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"Separadores.dat"_qs);
        const QString aparte = ruta + AlmacenSeparadores::SufijoDanado;
        if (tipo == u"archivo" || tipo == u"ilegible")
            QVERIFY(Escribe(ruta, contenido));
        // With write permission only, opening for reading fails for a normal user.
        if (tipo == u"ilegible")
            QVERIFY(QFile::setPermissions(ruta, QFileDevice::WriteOwner));
        if (tipo == u"carpeta")
            QVERIFY(QDir(dir.path()).mkpath(u"Separadores.dat/dentro"_qs));

        Separadores tabla;
        AlmacenSeparadores almacen(tabla, ruta);
        QSignalSpy cambios(&tabla, &Separadores::Cambiados);
        Separadores::Resultado r;
        {
            // Carga runs only within this object's scope, which must report Vale(). The scope
            // closes right after loading.
            SinPrivilegiosDeLectura sinPrivilegios;
            QVERIFY(sinPrivilegios.Vale());
            r = almacen.Carga();
        }
        QCOMPARE(tabla.Cuenta(), cargados);
        if (dice.isEmpty()) {
            QVERIFY(r.hecho);
            QCOMPARE(r.mensaje, QString());
            // Without a file nothing is created. Otherwise the original file stays alone and
            // untouched.
            QCOMPARE(Entradas(dir.path()), tipo == u"falta" ? QStringList() : QStringList{u"Separadores.dat"_qs});
            // Leer no escribe.
            if (tipo == u"archivo")
                QCOMPARE(Lee(ruta), contenido);
        } else {
            QVERIFY2(r.mensaje.contains(dice), qPrintable(r.mensaje));
            // The message must name the aside path in native separators.
            QVERIFY2(r.mensaje.contains(QDir::toNativeSeparators(aparte)), qPrintable(r.mensaje));
            QVERIFY(!QFileInfo::exists(ruta));
            if (tipo == u"carpeta") {
                QVERIFY(QFileInfo(aparte + u"/dentro"_qs).isDir());
            } else {
                // Read permission is restored on the moved file so its bytes can be compared,
                // which shows the move kept them unchanged.
                QVERIFY(QFile::setPermissions(aparte, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
                QCOMPARE(Lee(aparte), contenido);
            }
        }

        // El primer cambio escribe la tabla entera (con la tabla llena, quitar uno).
        if (cargados < Separadores::Maximo) {
            QVERIFY(tabla.Agrega({66, 22, 21}, u"Nuevo"_qs).hecho);
            QCOMPARE(tabla.Cuenta(), cargados + 1);
        } else {
            QVERIFY(tabla.Quita(0));
            QCOMPARE(tabla.Cuenta(), cargados - 1);
        }
        // The new file at the original path holds the whole table, not just the latest change.
        QCOMPARE(Lee(ruta), RegistroSeparador::CodificaLista(tabla.Lista(), 30));
    }

    // Un cambio que no llega al disco se dice una vez; el archivo guardado antes no se toca, la tabla conserva el
    // cambio y el siguiente que sí se puede escribir lo guarda todo.
    void noGuardado_data()
    {
        QTest::addColumn<QString>("causa");
        QTest::newRow("tope de tamaño de archivo") << u"tope"_qs;
        QTest::newRow("la carpeta es un archivo") << u"carpeta"_qs;
    }

    void noGuardado()
    {
        QFETCH(QString, causa);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(u"datos"_qs);
        const QString ruta = carpeta + u"/Separadores.dat"_qs;
        Separadores tabla;
        AlmacenSeparadores almacen(tabla, ruta);
        QSignalSpy fallos(&almacen, &AlmacenSeparadores::NoGuardado);
        QVERIFY(tabla.Agrega({1, 1, 1}, u"Principio"_qs).hecho);
        const QByteArray previo = Lee(ruta);
        // After the first Agrega the file holds one record.
        QCOMPARE(previo.size(), 268);

        if (causa == u"tope") {
            // Los 536 bytes pasan de 300.
            QVERIFY(ConTopeDeArchivo(300, [&] { tabla.Agrega({43, 3, 16}, u"Nicodemo"_qs); }));
            // The failed write leaves the earlier file byte for byte, with no stray file beside
            // it.
            QCOMPARE(Lee(ruta), previo);
            QCOMPARE(Entradas(carpeta), QStringList{u"Separadores.dat"_qs});
        } else {
            // A plain file now occupies the parent folder's path, so no file can be created under
            // it.
            QVERIFY(QDir(carpeta).removeRecursively());
            QVERIFY(Escribe(carpeta, "no soy una carpeta"));
            QVERIFY(tabla.Agrega({43, 3, 16}, u"Nicodemo"_qs).hecho);
            QCOMPARE(Lee(carpeta), QByteArray("no soy una carpeta"));
        }
        QCOMPARE(fallos.count(), 1);
        const QString mensaje = fallos.at(0).at(0).toString();
        QVERIFY2(mensaje.contains(u"No se pudieron guardar los separadores en «%1»"_qs.arg(QDir::toNativeSeparators(ruta))),
                 qPrintable(mensaje));
        // The wording about the earlier file staying as it was appears only in the limit case,
        // where that file still exists.
        QCOMPARE(mensaje.contains(u"queda como estaba"), causa == u"tope");
        // The table keeps the change that did not reach the disk.
        QCOMPARE(tabla.Lineas(), (QStringList{u"Principio"_qs, u"Nicodemo"_qs}));

        if (causa == u"carpeta")
            QVERIFY(QFile::remove(carpeta));
        // The next change succeeds, adds no second NoGuardado, and writes all three records,
        // including the one that failed.
        QVERIFY(tabla.Agrega({66, 22, 21}, u"Fin"_qs).hecho);
        QCOMPARE(fallos.count(), 1);
        QCOMPARE(Lee(ruta), RegistroSeparador::CodificaLista(tabla.Lista(), 30));
        QCOMPARE(Lee(ruta).size(), 3 * 268);
    }

    // El disco lleno de verdad: un tmpfs de 32 KiB montado en un espacio de nombres propio, lleno hasta el último byte.
    void discoLleno()
    {
        const QString unshare = QStandardPaths::findExecutable(u"unshare"_qs);
        if (unshare.isEmpty())
            QSKIP("no está unshare (util-linux): no se puede montar un tmpfs propio");
        QTemporaryDir dir;
        QProcess ayudante;
        // The user namespace with a mapped root plus a mount namespace let the shell mount a 32
        // KiB tmpfs over the temporary folder without real root. The "sh" after the script becomes
        // $0. $1 is the folder and $2 is the helper path, which is exec'd with the folder as its
        // argument.
        ayudante.start(unshare, {u"--user"_qs, u"--map-root-user"_qs, u"--mount"_qs, u"sh"_qs, u"-c"_qs,
                                 u"mount -t tmpfs -o size=32k tmpfs \"$1\" && exec \"$2\" \"$1\""_qs, u"sh"_qs,
                                 dir.path(), QString::fromUtf8(AYUDA_DISCO_LLENO)});
        QVERIFY(ayudante.waitForFinished(60000));
        const QString error = QString::fromLocal8Bit(ayudante.readAllStandardError());
        // A non-zero exit with "mount" in stderr means the system forbids the mount, so the test
        // is skipped rather than failed.
        if (ayudante.exitCode() != 0 && error.contains(u"mount") )
            QSKIP(qPrintable(u"el sistema no deja montar un tmpfs propio: "_qs + error));
        QVERIFY2(ayudante.exitStatus() == QProcess::NormalExit && ayudante.exitCode() == 0, qPrintable(error));

        QHash<QString, QString> dicho;
        // The helper prints "key value" lines: the first word is the key and the rest is the
        // value.
        for (const QString &linea : QString::fromUtf8(ayudante.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            dicho.insert(linea.section(u' ', 0, 0), linea.section(u' ', 1));
        const auto hex = [](const QList<TSeparador> &lista) {
            return QString::fromLatin1(RegistroSeparador::CodificaLista(lista, 30).toHex());
        };
        const TSeparador juan{43, 3, 16, "Juan 3.16"};
        // The name is given as encoded bytes, the same form the store writes for the helper's
        // Unicode "Génesis 1.1".
        const TSeparador genesis{1, 1, 1, "G\xe9nesis 1.1"};
        const TSeparador salmos{19, 23, 1, "Salmos 23.1"};
        const TSeparador apocalipsis{66, 22, 21, "Apocalipsis 22.21"};
        QCOMPARE(dicho.value(u"antes"_qs), hex({juan, genesis}));
        QCOMPARE(dicho.value(u"lleno-mensajes"_qs), u"1"_qs);
        QVERIFY2(dicho.value(u"lleno-mensaje"_qs).contains(u"El archivo guardado antes queda como estaba"),
                 qPrintable(dicho.value(u"lleno-mensaje"_qs)));
        // With the disk full, the file still holds only the two earlier records.
        QCOMPARE(dicho.value(u"lleno-archivo"_qs), hex({juan, genesis}));
        // Sin restos del archivo a medias.
        QCOMPARE(dicho.value(u"lleno-carpeta"_qs), u"Separadores.dat,relleno"_qs);
        // The table holds three entries despite the failed write.
        QCOMPARE(dicho.value(u"lleno-tabla"_qs), u"3"_qs);
        // Still one message after space is freed, so the fourth write succeeded.
        QCOMPARE(dicho.value(u"libre-mensajes"_qs), u"1"_qs);
        // The fourth write stores all four records, including Salmos, which never reached the disk
        // before.
        QCOMPARE(dicho.value(u"libre-archivo"_qs), hex({juan, genesis, salmos, apocalipsis}));
    }
};

// Runs the tests with QCoreApplication, no GUI.
QTEST_GUILESS_MAIN(TestAlmacenSeparadores)
#include "TestAlmacenSeparadores.moc"
