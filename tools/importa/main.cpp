/*
 * Command-line entry point. With --lista it prints each installed Bible module's name and
 * description, and with a help flag it prints usage. With a folder, a module and an optional
 * abbreviation, it reads the module's catalogue row and verses and writes them with
 * EscribeVersion. The catalogue data are read before the folder is created, so an unknown module
 * fails without creating a folder.
 */
#include "EscritorVersion.h"
#include "ModuloSword.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

const char kUso[] =
    "Uso: orvela-importa CARPETA_TEXTOS MODULO [ABREVIATURA]\n"
    "     orvela-importa --lista\n"
    "Exporta un módulo bíblico de SWORD a CARPETA_TEXTOS/ABREVIATURA.bbl y lo da de alta en Textos.stb.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream salida(stdout);
    QTextStream error(stderr);
    const QStringList args = app.arguments().mid(1);

    // Exit codes: 0 on success or help, 1 when no modules are installed or an ErrorImportacion is
    // caught, and 2 for a wrong argument count.
    if (args.size() == 1 &&
        (args[0] == u"--lista" || args[0] == u"--ayuda" || args[0] == u"-h" || args[0] == u"--help")) {
        if (args[0] != u"--lista") {
            salida << kUso;
            return 0;
        }
        FuenteSword fuente;
        const QList<ModuloInstalado> modulos = fuente.ModulosBiblicos();
        if (modulos.isEmpty()) {
            error << "No hay ningún módulo bíblico de SWORD instalado.\n";
            return 1;
        }
        for (const ModuloInstalado &m : modulos)
            salida << m.nombre << '\t' << m.descripcion << '\n';
        return 0;
    }
    if (args.size() < 2 || args.size() > 3) {
        error << kUso;
        return 2;
    }

    const QString dirTextos = QDir::cleanPath(args[0]);
    try {
        FuenteSword fuente;
        // A missing or blank third argument gives an empty abbreviation, so Datos uses the
        // module's own.
        const DatosVersion datos = fuente.Datos(args[1], args.value(2).trimmed());
        if (!QDir().mkpath(dirTextos))
            throw ErrorImportacion(
                QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(dirTextos)));
        const std::vector<VersoImportado> versos = fuente.Versos(args[1]);
        EscribeVersion(dirTextos, datos, versos);
        salida << QStringLiteral("%1: %2 versículos en %3\n")
                      .arg(datos.abreviatura)
                      .arg(versos.size())
                      .arg(QDir::toNativeSeparators(dirTextos + u'/' + datos.archivo));
    } catch (const ErrorImportacion &e) {
        error << "orvela-importa: " << e.Mensaje() << '\n';
        return 1;
    }
    return 0;
}
