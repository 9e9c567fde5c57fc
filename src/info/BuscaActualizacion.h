#pragma once

#include "AlmacenAjustes.h"
#include "DescripcionActualizacion.h"
#include "ObtenedorDescripcion.h"
#include "RegistroActualizacion.h"

#include <QObject>
#include <QUrl>

#include <memory>

// Lo que necesita una búsqueda de actualización. `Guardados` lee la dirección de los ajustes del programa.
struct AjustesActualizacion
{
    QUrl direccion;
    QString firma = FirmaPrograma;
    QList<int> versionActual;
    int esperaMs = 15000;
    QString registro = RegistroActualizacion::RutaPorOmision();

    // La palabra que toda descripción nuestra lleva.
    static inline const QString FirmaPrograma = QStringLiteral("Orvelando");
    // Clave, sección y entrada de la dirección en los ajustes.
    static inline const QString Clave = AlmacenAjustes::ClavePrograma;
    static inline const QString Seccion = QStringLiteral("Actualizacion");
    static inline const QString EntradaDireccion = QStringLiteral("Direccion");

    static AjustesActualizacion Guardados();
};

struct ResultadoActualizacion
{
    enum class Tipo { Nueva, SinNueva, Fallo };
    Tipo tipo = Tipo::Fallo;
    std::optional<DescripcionActualizacion> descripcion; // con Nueva y SinNueva
    QString motivo; // con Fallo; va al registro
};

// Una búsqueda: lee la descripción, la comprueba y la compara con la versión actual. No descarga ni ejecuta nada
// más, y no cambia la carpeta actual. Cada paso queda en el registro.
class BuscaActualizacion : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuscaActualizacion)

public:
    BuscaActualizacion(AjustesActualizacion ajustes, std::unique_ptr<ObtenedorDescripcion> obtenedor,
                       QObject *parent = nullptr);
    ~BuscaActualizacion() override;

    // Empieza una búsqueda; `Terminada` llega una vez por búsqueda no cancelada.
    void Inicia();
    void Cancela();
    bool Buscando() const { return m_buscando; }
    const AjustesActualizacion &Ajustes() const { return m_ajustes; }

Q_SIGNALS:
    void Terminada(const ResultadoActualizacion &resultado);

private:
    void Recibe(const ObtenedorDescripcion::Respuesta &respuesta);
    void Termina(ResultadoActualizacion resultado);

    AjustesActualizacion m_ajustes;
    std::unique_ptr<ObtenedorDescripcion> m_obtenedor;
    RegistroActualizacion m_registro;
    bool m_buscando = false;
    // Cambia con cada búsqueda: una respuesta de una búsqueda cancelada no cuenta.
    int m_busqueda = 0;
};
