#pragma once

#include "BaseDatos.h"
#include "Catalogo.h"
#include "TablaVersos.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Una versión cargada.
struct TBiblia3
{
    std::unique_ptr<BaseDatos> Conexion;
    std::unique_ptr<TablaVersos> Versos;
    QString Abbreviation;
    QString Name;
    QString Description;
    QString Copyright;
    QString Information;
    // El archivo de la versión en "Textos": con él se cargan las filas de una carga diferida.
    QString Archivo;

    // La pestaña de la versión: un blanco, la abreviatura y otro blanco; su indicación es la descripción.
    QString TituloPestana() const { return u' ' + Abbreviation + u' '; }
};

class ErrorCatalogoVacio : public std::runtime_error
{
public:
    ErrorCatalogoVacio()
        : std::runtime_error("catalogo vacio")
    {
    }
};

struct Biblioteca
{
    QString dirTextos;
    std::unique_ptr<Catalogo> catalogo;
    // Posición i-1 = versión i.
    std::vector<std::unique_ptr<TBiblia3>> biblias;
    // Las versiones marcadas que no se pudieron cargar (quedan fuera, sin pestaña): un mensaje por cada una.
    QStringList fallos;
};

// Topes de una versión, para que un archivo hecho a propósito no llene la memoria ni deje la carga sin fin.
// Una Biblia completa tiene unos 31 100 versículos (cerca de 35 000 con otras versificaciones): el triple deja lugar
// a filas de títulos e introducciones.
inline constexpr int MaximoFilasVersion = 100000;
// El versículo más largo de las versiones reales ronda los 600 bytes; con notas o marcas dentro, unos pocos KiB.
inline constexpr int MaximoBytesVerso = 16 * 1024;
// Un capítulo es una página: el más largo (Salmos 119) tiene 176 versículos y unos 30 KiB. Con estos topes la
// página más grande se muestra en menos de un segundo; con 2000 versículos de 16 KiB tardaba minutos.
inline constexpr int MaximoVersosCapitulo = 1000;
inline constexpr qint64 MaximoBytesCapitulo = 256 * 1024;
// Una Biblia entera ocupa unos 4,5 MiB de texto; con notas y marcas, algunas veces más.
inline constexpr qint64 MaximoBytesVersion = 64 * 1024 * 1024;

// Cuenta lo que se lee o se escribe de una versión, fila por fila en su orden, y dice qué tope pasa. La carga y el
// importador usan la misma cuenta: lo que se importa, se carga.
class TopesVersion
{
public:
    // Vacío si con esta fila la versión sigue dentro de los topes; si no, el motivo, listo para mostrar
    // ("Génesis 1 tiene más de ...").
    QString Agrega(qint64 libro, qint64 capitulo, qint64 versiculo, qint64 bytes);

private:
    qint64 m_filas = 0;
    qint64 m_bytes = 0;
    // El capítulo en curso: las filas seguidas de un mismo libro y capítulo son lo que muestra una página.
    qint64 m_libro = 0;
    qint64 m_capitulo = 0;
    int m_versosCapitulo = 0;
    qint64 m_bytesCapitulo = 0;
};
// El aviso de una versión que no se pudo cargar, con su nombre en el catálogo.
QString MensajeVersionNoCargada(const QString &nombre, const QString &motivo);

inline const QString TituloCompara = QStringLiteral(" Compara ");
inline const QString IndicacionCompara = QStringLiteral("Compara todas las versiones");

// Abre el catálogo de `dirTextos` y copia en memoria cada versión marcada con Show = 1 cuyo archivo exista.
// `trasCadaVersion` se llama después de cada versión. Solo las `cargarAhora` primeras leen sus filas; las
// demás quedan con sus datos del catálogo y sin tabla, para `CompletaVersion`. Una de las primeras que no se
// puede leer queda fuera, con su mensaje en `fallos`, y la siguiente ocupa su lugar. Lanza ErrorCatalogoVacio,
// o ErrorBaseDatos si el catálogo no se puede leer.
// `mientrasCarga` se llama cada tantas filas leídas (para mostrar la ventana de inicio si la carga se alarga).
Biblioteca CargaBiblias(const QString &dirTextos, const std::function<void(const TBiblia3 &)> &trasCadaVersion = {},
                        int cargarAhora = std::numeric_limits<int>::max(),
                        const std::function<void()> &mientrasCarga = {});

// Lee las filas de una versión que se dejó sin tabla. Lanza ErrorBaseDatos.
void CompletaVersion(TBiblia3 &biblia, const QString &dirTextos);

// Abre una base de versión y copia su tabla "Bible" a memoria.
std::unique_ptr<TBiblia3> CargaVersion(const QString &dirTextos, const QString &archivo, int numero,
                                       const std::function<void()> &mientrasCarga = {});
