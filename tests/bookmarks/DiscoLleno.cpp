// Corre dentro de un tmpfs pequeño recién montado (lo monta la prueba en su propio espacio de nombres): guarda dos
// separadores, llena el disco, pide un tercero y cuenta lo que quedó en el disco; después libera espacio y pide
// un cuarto. Cada línea de la salida es "clave valor".
#include "AlmacenSeparadores.h"
#include "Separadores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("sin-archivo");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream salida(stdout);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString ruta = dir.filePath(AlmacenSeparadores::NombreArchivo);

    Separadores tabla;
    AlmacenSeparadores almacen(tabla, ruta);
    QStringList mensajes;
    QObject::connect(&almacen, &AlmacenSeparadores::NoGuardado, [&](const QString &m) { mensajes << m; });
    tabla.Agrega({43, 3, 16}, QStringLiteral("Juan 3.16"));
    tabla.Agrega({1, 1, 1}, QStringLiteral("Génesis 1.1"));
    salida << "antes " << Lee(ruta).toHex() << '\n';

    // Lleno hasta que el sistema no deja escribir ni un byte más.
    QFile relleno(dir.filePath(QStringLiteral("relleno")));
    if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 3;
    const QByteArray bloque(512, 'x');
    while (relleno.write(bloque) == bloque.size()) {
    }
    while (relleno.write("x", 1) == 1) {
    }
    relleno.close();

    tabla.Agrega({19, 23, 1}, QStringLiteral("Salmos 23.1"));
    salida << "lleno-mensajes " << mensajes.size() << '\n';
    salida << "lleno-mensaje " << mensajes.value(0).replace(u'\n', u' ') << '\n';
    salida << "lleno-archivo " << Lee(ruta).toHex() << '\n';
    salida << "lleno-carpeta " << dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name).join(u',')
           << '\n';
    salida << "lleno-tabla " << tabla.Cuenta() << '\n';

    relleno.remove();
    tabla.Agrega({66, 22, 21}, QStringLiteral("Apocalipsis 22.21"));
    salida << "libre-mensajes " << mensajes.size() << '\n';
    salida << "libre-archivo " << Lee(ruta).toHex() << '\n';
    return 0;
}
