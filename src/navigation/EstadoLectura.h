#pragma once

#include "Biblias.h"
#include "Historia.h"
#include "Pasaje.h"
#include "VerseRef.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// El estado de lectura que comparten los paneles: las versiones cargadas, la versión y la posición actuales,
// la historia y las banderas de la carga. Ir a un pasaje es una sola operación, `IrA`, que hace todos los
// pasos en su orden; los paneles escuchan sus señales y nunca tocan el estado por otro camino.
class EstadoLectura : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EstadoLectura)

public:
    // Quién pide ir a un pasaje (para las pruebas y los paneles que quieran saberlo).
    enum class Origen {
        Campos,
        Paso,
        Version,
        Atras,
        Adelante,
        CitaCorta,
        Arbol,
        Explorador,
        Busqueda,
        Separador,
        CitaDia,
        // La misma posición con otro aspecto: zoom, estilos.
        Vista,
    };
    Q_ENUM(Origen)

    // Qué entrada de historia deja el movimiento antes de cambiar la posición.
    enum class Historial { Ninguno, Atras, AtrasSalvoRestaurando };
    // Qué se pone en línea tras una página construida.
    enum class Tras { CamposArbolExplorador, ArbolExplorador, Campos };

    struct Movimiento
    {
        VerseRef destino;
        Origen origen = Origen::Campos;
        Historial historial = Historial::Atras;
        Tras tras = Tras::CamposArbolExplorador;
        // La página de capítulo respeta el cursor que dejó el paso.
        bool cursorListo = false;
        // La versión en la que se abre (1..NumBiblias); 0 deja la que está.
        int biblia = 0;
        // El último versículo de un rango que empieza en `destino`; 0 si no es un rango.
        qint32 hasta = 0;
    };

    // Mientras vive, la próxima orden que la honra no deja historia; al morir, la bandera se apaga siempre.
    class Restauracion
    {
    public:
        explicit Restauracion(EstadoLectura &estado);
        ~Restauracion();
        Restauracion(const Restauracion &) = delete;
        Restauracion &operator=(const Restauracion &) = delete;

    private:
        EstadoLectura &m_estado;
    };

    explicit EstadoLectura(QObject *parent = nullptr);
    ~EstadoLectura() override;

    // Versiones
    void PonBiblioteca(Biblioteca biblioteca);
    ::Catalogo *Catalogo() const { return m_catalogo.get(); }
    int NumBiblias() const { return int(m_biblias.size()); }
    // La versión i (1..NumBiblias); su tabla puede estar aún por cargar: ver `Versos`.
    TBiblia3 &Biblia(int i) const { return *m_biblias.at(size_t(i - 1)); }
    // La tabla de la versión i, cargada ahora si la carga se había diferido.
    TablaVersos *Versos(int i);
    // Todas las versiones con su tabla ya cargada (la página de comparación las lee todas).
    const std::vector<std::unique_ptr<TBiblia3>> &BibliasCargadas();
    // Carga las tablas que falten (las versiones diferidas al arrancar); devuelve si quedaba alguna.
    bool CompletaCarga();
    bool CargaCompleta() const;
    int BibliaActual() const { return m_bibliaActual; }
    TablaVersos *TablaActual() const { return m_tablaActual; }
    // Cambia la versión actual (1..NumBiblias) sin construir página.
    void EligeVersion(int i);

    const VerseRef &CitaActual() const { return m_cita; }
    // Sin historia ni página: la posición de la creación, y el versículo 1 al que cae una página. Todo cambio se
    // anuncia con `CitaCambiada`.
    void PonCita(const VerseRef &cita);

    bool Cargando() const { return m_cargando; }
    void PonCargando(bool cargando) { m_cargando = cargando; }
    bool Restaurando() const { return m_restaurando; }
    // Lo leen las páginas al construirse: lo dejan apagado.
    bool TomaCursorListo();

    ::Historia &Historia() { return m_historia; }

    // Quien construye la página de la pestaña elegida; devuelve si se construyó.
    void PonPagina(std::function<bool()> muestraCita) { m_muestraCita = std::move(muestraCita); }
    bool MuestraCita();

    // La operación única de navegación.
    bool IrA(const Movimiento &movimiento);
    // Los pasos F4–F9 sobre la tabla actual; no hacen nada donde el paso no cabe.
    bool DaPaso(Pasaje::Paso paso);
    bool VuelveAtras();
    bool VuelveAdelante();
    // Otra pestaña de versión (0..NumBiblias-1) o la de comparación (`esCompara`): sin historia.
    bool CambiaPestana(int indice, bool esCompara);
    // La página de la pestaña elegida otra vez, en la misma posición (otro tamaño de letra, otros colores): sin
    // historia, y con los campos al día si la página cae al versículo 1.
    bool Redibuja();

Q_SIGNALS:
    // Al entrar en `IrA`, antes de tocar nada.
    void Navegando(EstadoLectura::Origen origen, const VerseRef &destino);
    void CitaCambiada(const VerseRef &cita);
    void VersionCambiada(int biblia);
    // Una versión diferida no se pudo leer: queda vacía (sus versículos se dan por omitidos) y esto lo dice.
    void ErrorCarga(const QString &mensaje);
    // Tras una página construida, en este orden.
    void ActualizaCampos();
    void SincronizaArbol();
    void SincronizaExplorador();
    // Al final de un `IrA` con la página construida: a dónde se llegó y cómo.
    void Llegada(const EstadoLectura::Movimiento &movimiento);
    // Lo último de `IrA` con la página construida y los paneles al día.
    void PaginaMostrada(const VerseRef &cita);

private:
    void Sincroniza(Tras tras);

    QString m_dirTextos;
    std::unique_ptr<::Catalogo> m_catalogo;
    std::vector<std::unique_ptr<TBiblia3>> m_biblias;
    int m_bibliaActual = 1;
    TablaVersos *m_tablaActual = nullptr;
    VerseRef m_cita;
    bool m_cargando = false;
    bool m_restaurando = false;
    bool m_cursorListo = false;
    ::Historia m_historia;
    std::function<bool()> m_muestraCita;
};
