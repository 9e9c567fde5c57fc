#pragma once

#include "ListaVoces.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

class QAction;
class QDockWidget;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolBar;
class AvisoLectores;
class EstadoLectura;
class PanelBusqueda;
class EnrutadorAtajos;
class MotorVoz;
class LecturaEnVoz;
class CopiaTexto;
class ResaltadoPagina;
class LecturaVentana;
class VisorHtml;
class Temas;
class GuardaFormaPrincipal;
class VistaPrincipal;
class VentanaAyuda;
class LineaIndicaciones;
class PanelApuntes;
class EditorApuntes;
class ImpresionVentana;
class PanelArbol;
class PanelCita;
class PanelExplorador;
class PanelUtilidades;
struct EstilosTexto;

// Un fallo durante la creación de la ventana: el mensaje ya está en español y el código es el de salida.
class ErrorArranque : public std::runtime_error
{
public:
    ErrorArranque(QString mensaje, int codigo)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(std::move(mensaje)), m_codigo(codigo)
    {
    }
    const QString &Mensaje() const { return m_mensaje; }
    int Codigo() const { return m_codigo; }

private:
    QString m_mensaje;
    int m_codigo;
};

// La ventana principal: crea los paneles, los conecta con el estado de lectura y guarda sus ajustes.
// No calcula nada: la posición, las versiones y la historia son del estado, que vive más que ella.
class TOrvelaForm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOrvelaForm)

public:
    static inline const QString TituloVentana = QStringLiteral("Brovan Orvela 3.3");
    static inline const QString TituloAplicacion = QStringLiteral("Brovan Orvela 3.1");
    static inline const QString MensajeCatalogoVacio =
        QStringLiteral("La base de datos de Textos está vacía\rInstale un módulo\r"
                       "(una Biblia en español: sudo apt install sword-text-sparv)");
    static constexpr int SalidaCatalogoVacio = 100;
    static constexpr int SalidaFallo = 1;

    // Arma los controles y las acciones; no lee ningún archivo. `dirPrograma` vacío: la carpeta del ejecutable.
    // `voz`, si se da, es el motor de la ventana (pasa a ser su hijo); si no, uno que suena por el sistema.
    explicit TOrvelaForm(EstadoLectura &estado, const QString &dirPrograma = {}, MotorVoz *voz = nullptr,
                         QWidget *parent = nullptr);
    ~TOrvelaForm() override;

    // La creación: versiones, pestañas, estado inicial, "Citas.ini". Lanza ErrorArranque; si lanza, la
    // ventana no debe mostrarse. `trasCadaVersion` deja repintar la ventana de inicio; `mientrasCarga` corre
    // cada tantas filas, para mostrarla si la carga se alarga.
    void FormCreate(const std::function<void()> &trasCadaVersion = {}, const std::function<void()> &mientrasCarga = {});

    EstadoLectura &Estado() const { return m_estado; }
    // La acción de ese nombre; un nombre desconocido es un error de programación.
    QAction *Accion(const QString &nombre) const;
    const QList<QAction *> &ListaAcciones() const { return m_listaAcciones; }
    const QString &DirPrograma() const { return m_dirPrograma; }
    const QStringList &ListaCitas() const { return m_listaCitas; }

    // Solo lectura, para las pruebas de la ventana: lo que ningún control muestra por sí mismo.
    const QString &DirTextos() const { return m_dirTextos; }
    bool ImprimeApuntes() const;
    const QString &Apunte() const;
    bool EsApunteNuevo() const;
    bool EsApunteModificado() const;
    quint8 Paneles() const { return PanelesVisibles; }
    const QString &Tema() const { return TemaActual; }
    MotorVoz &Voz() const { return *SpVoz; }
    const ListaVoces &VocesInstaladas() const { return Voces; }
    const EstilosTexto &EstilosPagina() const;
    bool EsPestanaCompara() const;
    bool SeEstaCerrando() const { return m_cerrando; }
    int PestanaElegida() const;
    const VistaPrincipal &Vistas() const;
    const GuardaFormaPrincipal &AjustesVentana() const;

Q_SIGNALS:
    // La ventana se cierra (con "&Salir" o con el botón de cerrar): los ajustes se guardan aquí.
    void Cerrando();
    // La primera página ya está pintada, y la voz y la lista de letras, listas; enseguida se cargan las
    // versiones diferidas.
    void PrimeraPaginaPintada();
    // Tras ella, la cita del día ya se cerró (si tocaba abrirla) y la voz guardada está elegida.
    void ArranqueTerminado();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Sus propias piezas: los ajustes guardados y los modos de vista leen y ponen sus controles.
    friend class GuardaFormaPrincipal;
    friend class VistaPrincipal;

    void CreaAcciones();
    void CreaMarco();
    void CreaCentro();
    void CreaPanelCita();
    void CreaPanelUtilidades();
    void CreaArbolYExplorador();
    void CreaPanelBusqueda();
    void CreaPanelApuntes();
    void CreaEstado();
    void ColocaAcciones();
    void ConectaIndicaciones();
    void Conecta();
    void CreaNavegacion();
    void CreaLectura();
    void CreaAjustes();
    void LlenaMenu(QMenu *menu, std::span<const char16_t *const> elementos);
    void LlenaBarra(QToolBar *barra, std::span<const char16_t *const> elementos);
    static void PonRasgosPanel(QDockWidget *panel);
    void CargaCitas();

    // Órdenes de la ventana
    void ArchivoSalirExecute();
    void HCopiarExecute();
    void HSeleccionaTodoExecute();
    void VerPropiedadesExecute();
    void BuscarLinkClick();
    void HerramOpcionesExecute();
    void AyudaContenido1Execute();
    void AplicaEstilos();
    void IrHaciaBtnClick();
    // Crea, muestra y destruye el diálogo de la cita del día.
    void AyudaCitaExecute();
    // Justo después de pintar la primera página, uno tras otro: lo que ella no necesitaba, los avisos, las
    // versiones diferidas, la cita del día y la voz guardada.
    void TrasPrimeraPagina();
    // Un mensaje de error del arranque, salvo que la ventana ya se esté cerrando.
    void AvisaArranque(const QString &mensaje);
    // La voz elegida en el panel 2 de la barra de estado, o "Sin voz".
    void MuestraVoz();

    EstadoLectura &m_estado;
    QString m_dirPrograma; // termina en '/'
    QString m_dirTextos;
    QStringList m_listaCitas;
    LecturaVentana *Lectura = nullptr;
    ResaltadoPagina *m_resaltado = nullptr;
    CopiaTexto *m_copia = nullptr;
    // La voz: se conecta al motor la primera vez que se usa, durante la creación.
    MotorVoz *SpVoz = nullptr;
    LecturaEnVoz *m_lecturaVoz = nullptr;
    AvisoLectores *m_avisoLectores = nullptr;
    ListaVoces Voces;
    quint8 PanelesVisibles = 0;
    QString TemaActual;
    // El tema de la interfaz; se guarda con los ajustes.
    ::Temas *Temas = nullptr;
    // Paneles, pantalla completa, zoom y atajos de foco; y los ajustes guardados de la ventana.
    std::unique_ptr<VistaPrincipal> Vista;
    std::unique_ptr<GuardaFormaPrincipal> Ajustes;

    // Marco
    QToolBar *BarraHerramientas = nullptr;
    QLabel *IndicacionesPanel = nullptr;
    QStatusBar *BarraEstado = nullptr;
    QLabel *PanelEstado[4] = {};

    // Paneles acoplables; sus controles, por `Controles()` de cada uno
    PanelArbol *ArbolPanel = nullptr;
    PanelExplorador *ExploradorPanel = nullptr;
    PanelCita *BibliaPanel = nullptr;
    PanelUtilidades *UtilidadesPanel = nullptr;
    PanelBusqueda *BusquedaPanel = nullptr;
    PanelApuntes *ApuntesDP = nullptr;
    EditorApuntes *m_editorApuntes = nullptr;
    ImpresionVentana *m_impresion = nullptr;

    // Centro
    QFrame *TextoPanel = nullptr;
    QFrame *LibroPanel = nullptr;
    QFrame *LibroFondo = nullptr;
    QLabel *LibroLbl = nullptr;
    QToolBar *TBXToolbar1 = nullptr;
    QTabBar *TextosTC = nullptr;
    QWidget *Fondo = nullptr;
    QSplitter *SeparaTexto = nullptr;
    VisorHtml *Visor = nullptr;
    VisorHtml *Visor2 = nullptr;
    QMenu *RichPopup = nullptr;

    QHash<QString, QAction *> m_acciones;
    QList<QAction *> m_listaAcciones;
    EnrutadorAtajos *m_enrutador = nullptr;
    LineaIndicaciones *m_indicaciones = nullptr;
    bool m_primeraVez = true;
    bool m_pintada = false;
    // Aceptado el cierre: nada de lo que quedaba pendiente del arranque abre ya una ventana.
    bool m_cerrando = false;
    // Lo que falló al crear la ventana sin impedir el arranque (una versión, "Citas.ini"): se dice tras la
    // primera página, una vez.
    QStringList m_avisosArranque;
    // Las notas guardadas al cerrar ya se volvieron a abrir (si no, su ruta guardada no se pisa).
    bool m_apuntesReabiertos = false;
    QPointer<VentanaAyuda> m_ayuda;
};
