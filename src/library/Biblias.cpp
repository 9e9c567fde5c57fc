#include "Biblias.h"

#include <QFileInfo>

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero)
{
    Q_UNUSED(numero) // el nombre "BibliaDB<n>" de la conexión no hace falta fuera de la capa de datos
    auto biblia = std::make_unique<TBiblia3>();
    biblia->Conexion = std::make_unique<BaseDatos>();
    BaseDatos &db = *biblia->Conexion;
    db.Abre(dirTextos, archivo);
    db.Ejecuta("ATTACH DATABASE ':memory:' AS mem");
    db.Ejecuta("CREATE TABLE mem.Bible([BOOK] INTEGER,[CHAPTER] INTEGER, [VERSE] INTEGER, [TEXT] VARCHAR(550))");
    // "main." evita que, sin tabla propia, el nombre caiga en la copia vacía recién creada.
    db.Ejecuta("INSERT INTO mem.Bible select * from main.Bible");

    biblia->Versos = std::make_unique<TablaVersos>();
    TablaVersos &versos = *biblia->Versos;
    {
        Sentencia tamano = db.Prepara("select count(*), sum(length(cast(TEXT as blob))) from mem.Bible");
        if (tamano.Paso())
            versos.Reserva(tamano.Entero(0), tamano.Entero(1));
    }
    {
        Sentencia consulta = db.Prepara("select * from mem.Bible");
        while (consulta.Paso())
            versos.Agrega(qint32(consulta.Entero(0)), qint32(consulta.Entero(1)), qint32(consulta.Entero(2)),
                          consulta.TextoUtf8(3));
    }
    versos.Termina();
    // La copia adjunta ya está en la tabla; soltarla divide por dos la memoria de cada versión.
    db.Ejecuta("DETACH DATABASE mem");
    // La caché de páginas de la conexión ya no hará falta: nadie vuelve a leer el archivo.
    sqlite3_db_release_memory(db.Manejador());
#ifdef __GLIBC__
    // La copia adjunta y la caché dejan huecos en el montón que glibc no devuelve solo.
    malloc_trim(0);
#endif
    return biblia;
}

Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion)
{
    Biblioteca resultado;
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
        auto biblia = CargaVersion(dirTextos, archivo, int(resultado.biblias.size()) + 1);
        biblia->Abbreviation = catalogo.Texto(fila, u"Abbreviation");
        biblia->Name = catalogo.Texto(fila, u"Name");
        biblia->Description = catalogo.Texto(fila, u"Description");
        biblia->Copyright = catalogo.Texto(fila, u"Copyright");
        biblia->Information = catalogo.Texto(fila, u"Information");
        resultado.biblias.push_back(std::move(biblia));
        if (trasCadaVersion)
            trasCadaVersion(*resultado.biblias.back());
    }
    if (!resultado.biblias.empty())
        resultado.biblias.front()->Versos->First();
    return resultado;
}
