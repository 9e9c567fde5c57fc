/*
 * Runs one update check at a time. Inicia hands the address to the fetcher, and its callback goes
 * to Recibe, which checks the answer and compares versions. Termina then logs the outcome and
 * emits Terminada. m_buscando marks a check in progress, and m_busqueda numbers each check so that
 * a callback from a cancelled one is dropped.
 */
#include "BuscaActualizacion.h"

#include "AlmacenAjustes.h"
#include "VersionPrograma.h"

#include <QTimer>

AjustesActualizacion AjustesActualizacion::Guardados()
{
    AjustesActualizacion a;
    const AlmacenAjustes ajustes(Clave, Seccion);
    // The saved entry is trimmed, and Programa::DireccionActualizacion is the default passed to
    // Lee.
    a.direccion = QUrl(ajustes.Lee(EntradaDireccion, Programa::DireccionActualizacion()).trimmed());
    a.versionActual = LeeVersion(Programa::Version()).value_or(QList<int>{0, 0, 0, 0});
    return a;
}

// m_registro can use m_ajustes.registro because m_ajustes is declared first and is already built.
BuscaActualizacion::BuscaActualizacion(AjustesActualizacion ajustes, std::unique_ptr<ObtenedorDescripcion> obtenedor,
                                       QObject *parent)
    : QObject(parent)
    , m_ajustes(std::move(ajustes))
    , m_obtenedor(std::move(obtenedor))
    , m_registro(m_ajustes.registro)
{
}

BuscaActualizacion::~BuscaActualizacion()
{
    if (m_buscando)
        m_obtenedor->Cancela();
}

void BuscaActualizacion::Inicia()
{
    if (m_buscando)
        return;
    m_buscando = true;
    // Each check takes the next number. Example: check 1 is cancelled, which makes m_busqueda 2,
    // and the next Inicia starts check 3, so a late answer tagged 1 is ignored.
    const int busqueda = ++m_busqueda;
    const QString direccion = m_ajustes.direccion.toDisplayString();
    m_registro.Anota(QStringLiteral("Buscando actualizaciones en %1").arg(direccion));
    // Nada sale por una dirección sin cifrar ni verificar: ni siquiera se pide.
    if (!EsDireccionSegura(m_ajustes.direccion)) {
        const QString motivo = QStringLiteral("La dirección \"%1\" no es HTTPS; no se pidió nada.").arg(direccion);
        // Como cualquier respuesta: después de volver de Inicia.
        QTimer::singleShot(0, this, [this, busqueda, motivo] {
            if (busqueda == m_busqueda && m_buscando)
                Termina({ResultadoActualizacion::Tipo::Fallo, std::nullopt, motivo});
        });
        return;
    }
    m_obtenedor->Pide(m_ajustes.direccion, TamanoMaximoDescripcion, m_ajustes.esperaMs,
                      [this, busqueda](const ObtenedorDescripcion::Respuesta &r) {
                          if (busqueda == m_busqueda && m_buscando)
                              Recibe(r);
                      });
}

void BuscaActualizacion::Cancela()
{
    if (!m_buscando)
        return;
    m_buscando = false;
    // A cancelled check never emits Terminada, because its pending callback no longer matches.
    ++m_busqueda;
    m_obtenedor->Cancela();
    m_registro.Anota(QStringLiteral("Búsqueda cancelada por el usuario."));
}

void BuscaActualizacion::Recibe(const ObtenedorDescripcion::Respuesta &respuesta)
{
    using Tipo = ResultadoActualizacion::Tipo;
    if (!respuesta.error.isEmpty())
        return Termina({Tipo::Fallo, std::nullopt, respuesta.error});
    // El obtenedor ya corta en el máximo; uno que no lo haga tampoco pasa.
    if (respuesta.datos.size() > TamanoMaximoDescripcion)
        return Termina(
            {Tipo::Fallo, std::nullopt, QStringLiteral("La respuesta pasa de %1 bytes.").arg(TamanoMaximoDescripcion)});
    LecturaDescripcion lectura = LeeDescripcion(respuesta.datos, m_ajustes.firma);
    if (!lectura.descripcion)
        return Termina({Tipo::Fallo, std::nullopt, lectura.error});
    const bool nueva = lectura.descripcion->version > m_ajustes.versionActual;
    Termina({nueva ? Tipo::Nueva : Tipo::SinNueva, std::move(lectura.descripcion), {}});
}

void BuscaActualizacion::Termina(ResultadoActualizacion resultado)
{
    // m_buscando is cleared before the signal, so a slot of Terminada sees Buscando false and may
    // call Inicia for a new check.
    m_buscando = false;
    switch (resultado.tipo) {
    case ResultadoActualizacion::Tipo::Nueva:
        // Recibe builds Nueva and SinNueva only with a description, which these branches
        // dereference.
        m_registro.Anota(
            QStringLiteral("Nueva versión %1 en %2")
                .arg(TextoVersion(resultado.descripcion->version), resultado.descripcion->pagina.toDisplayString()));
        break;
    case ResultadoActualizacion::Tipo::SinNueva:
        m_registro.Anota(QStringLiteral("Sin versión nueva (la publicada es %1, la actual %2)")
                             .arg(TextoVersion(resultado.descripcion->version), TextoVersion(m_ajustes.versionActual)));
        break;
    case ResultadoActualizacion::Tipo::Fallo:
        m_registro.Anota(QStringLiteral("Falló: %1").arg(resultado.motivo));
        break;
    }
    Q_EMIT Terminada(resultado);
}
