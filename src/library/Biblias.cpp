#include "Biblias.h"

#include "BookTables.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Un libro fuera de 1–66 haría leer fuera de las tablas de libros: el archivo se rechaza entero.
[[noreturn]] void RechazaLibro(const BaseDatos &db, qint64 fila, qint64 libro, qint64 capitulo, qint64 versiculo)
{
    throw ErrorBaseDatos(QStringLiteral("La versión %1 está dañada: la fila %2 de la tabla Bible tiene el libro %3 "
                                        "(capítulo %4, versículo %5); los libros van del 1 al 66")
                             .arg(QDir::toNativeSeparators(db.Ruta()))
                             .arg(fila)
                             .arg(libro)
                             .arg(capitulo)
                             .arg(versiculo));
}

} // namespace

std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero,
                                       const std::function<void()> &mientrasCarga)
{
    Q_UNUSED(numero) // el nombre "BibliaDB<n>" de la conexión no hace falta fuera de la capa de datos
    auto biblia = std::make_unique<TBiblia3>();
    biblia->Conexion = std::make_unique<BaseDatos>();
    BaseDatos &db = *biblia->Conexion;
    db.Abre(dirTextos, archivo);

    biblia->Versos = std::make_unique<TablaVersos>();
    TablaVersos &versos = *biblia->Versos;
    {
        // Las filas van del archivo al bloque UTF-8 de la tabla sin copia intermedia. Los textos nunca ocupan
        // más que el archivo: reservar eso evita recopiar el bloque mientras crece; Termina lo ajusta.
        Sentencia consulta = db.Prepara("select * from main.Bible");
        if (consulta.Columnas() != 4)
            throw ErrorBaseDatos(QStringLiteral("Error de la base de datos: la tabla Bible tiene %1 columnas y "
                                                "se esperan 4 (%2)")
                                     .arg(consulta.Columnas())
                                     .arg(QDir::toNativeSeparators(db.Ruta())));
        versos.Reserva(0, QFileInfo(db.Ruta()).size());
        qint64 fila = 0;
        while (consulta.Paso()) {
            ++fila;
            const qint64 libro = consulta.Entero(0);
            const qint64 capitulo = consulta.Entero(1);
            const qint64 versiculo = consulta.Entero(2);
            if (!BookTables::EsLibro(libro))
                RechazaLibro(db, fila, libro, capitulo, versiculo);
            versos.Agrega(qint32(libro), qint32(capitulo), qint32(versiculo), consulta.TextoUtf8(3));
            if (mientrasCarga && fila % 4096 == 0)
                mientrasCarga();
        }
    }
    versos.Termina();
    // La caché de páginas de la conexión ya no hará falta: nadie vuelve a leer el archivo.
    sqlite3_db_release_memory(db.Manejador());
#ifdef __GLIBC__
    // La caché deja huecos en el montón que glibc no devuelve solo.
    malloc_trim(0);
#endif
    return biblia;
}

void CompletaVersion(TBiblia3 &biblia, const QString &dirTextos)
{
    if (biblia.Versos)
        return;
    std::unique_ptr<TBiblia3> cargada = CargaVersion(dirTextos, biblia.Archivo, 0);
    biblia.Conexion = std::move(cargada->Conexion);
    biblia.Versos = std::move(cargada->Versos);
}

Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion,
                        int cargarAhora, const std::function<void()> &mientrasCarga)
{
    Biblioteca resultado;
    resultado.dirTextos = dirTextos;
    resultado.catalogo = std::make_unique<Catalogo>();
    Catalogo &catalogo = *resultado.catalogo;
    catalogo.Abre(dirTextos);
    if (catalogo.RecordCount() == 0)
        throw ErrorCatalogoVacio();

    const int filas = catalogo.RecordCount();
    for (int fila = 0; fila < filas; ++fila) {
        const QString archivo = catalogo.Texto(fila, u"FileName").trimmed();
        if (archivo.isEmpty())
            break;
        if (!QFileInfo(BaseDatos::RutaCompleta(dirTextos, archivo)).isFile() || catalogo.Valor(fila, u"Show").toString().trimmed() != u"1")
            continue;
        const int numero = int(resultado.biblias.size()) + 1;
        auto biblia = numero <= cargarAhora ? CargaVersion(dirTextos, archivo, numero, mientrasCarga)
                                                : std::make_unique<TBiblia3>();
        biblia->Archivo = archivo;
        biblia->Abbreviation = catalogo.Texto(fila, u"Abbreviation");
        biblia->Name = catalogo.Texto(fila, u"Name");
        biblia->Description = catalogo.Texto(fila, u"Description");
        biblia->Copyright = catalogo.Texto(fila, u"Copyright");
        biblia->Information = catalogo.Texto(fila, u"Information");
        resultado.biblias.push_back(std::move(biblia));
        if (trasCadaVersion)
            trasCadaVersion(*resultado.biblias.back());
    }
    if (!resultado.biblias.empty() && resultado.biblias.front()->Versos)
        resultado.biblias.front()->Versos->First();
    return resultado;
}
