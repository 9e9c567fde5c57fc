#pragma once

#include "VerseRef.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QVariant>

// Crea carpetas "Textos" pequeñas para las pruebas: un catálogo y bases de versión hechas a medida.
struct VersoFixtura
{
    int libro;
    int capitulo;
    int versiculo;
    QString texto;
};

struct FilaCatalogo
{
    FilaCatalogo(QString archivo_, QVariant show_ = 1, QString abreviatura_ = {}, QString nombre_ = {},
                 QString descripcion_ = {})
        : archivo(std::move(archivo_)), show(std::move(show_)), abreviatura(std::move(abreviatura_)),
          nombre(std::move(nombre_)), descripcion(std::move(descripcion_))
    {
    }

    QString archivo;
    QVariant show = 1;
    QString abreviatura;
    QString nombre;
    QString descripcion;
    QString copyright = QStringLiteral("Dominio público");
    QString informacion;
};

class FixturaTextos
{
public:
    explicit FixturaTextos(QString dirTextos);

    // Crea "Textos.stb" con la tabla "Scriptures" y estas filas, en este orden.
    void Catalogo(const QList<FilaCatalogo> &filas);
    void Version(const QString &archivo, const QList<VersoFixtura> &versos);
    // Un archivo de versión sin tabla "Bible".
    void VersionSinTabla(const QString &archivo);
    // Un archivo (de versión o el catálogo) hecho con estas órdenes SQL: una vista, una tabla virtual...
    void BaseHecha(const QString &archivo, const QByteArrayList &ordenes);

    // Todos los capítulos de los 66 libros con `versiculosPorCapitulo` versículos; texto "L.C.V".
    static QList<VersoFixtura> BibliaCompleta(int versiculosPorCapitulo = 3);
    // Solo el Nuevo Testamento.
    static QList<VersoFixtura> NuevoTestamento(int versiculosPorCapitulo = 3);

    // Una carpeta de programa con una sola versión, "RV.bbl" (Reina-Valera), y su "Citas.ini" ("Gn 1.1").
    static bool ProgramaDeUnaVersion(const QString &dirPrograma, const QList<VersoFixtura> &versos);

    // El "Citas.ini" de una carpeta de programa.
    static bool Citas(const QString &dirPrograma, const QByteArray &lineas = QByteArrayLiteral("Jn 3.16\r\n"));

    const QString &Dir() const { return m_dir; }

private:
    QString m_dir;
};
