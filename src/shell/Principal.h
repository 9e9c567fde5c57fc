#pragma once

#include "Biblias.h"
#include "ListaVoces.h"
#include "VerseRef.h"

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
class QCheckBox;
class QComboBox;
class QDockWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class BusquedaVentana;
class EnrutadorAtajos;
class MotorVoz;
class FlechasNumero;
class LecturaVentana;
class VisorHtml;
class Temas;
class GuardaFormaPrincipal;
class VistaPrincipal;
class VentanaAyuda;
class LineaIndicaciones;
class NavegacionVentana;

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

class TOrvelaForm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOrvelaForm)

public:
    static inline const QString TituloVentana = QStringLiteral("Brovan Orvela 3.3");
    static inline const QString TituloAplicacion = QStringLiteral("Brovan Orvela 3.1");
    static inline const QString MensajeCatalogoVacio =
        QStringLiteral("La base de datos de Textos está vacía\rInstale un módulo");
    static constexpr int SalidaCatalogoVacio = 100;
    static constexpr int SalidaFallo = 1;

    // Arma los controles y las acciones; no lee ningún archivo. `dirPrograma` vacío: la carpeta del ejecutable.
    explicit TOrvelaForm(const QString &dirPrograma = {}, QWidget *parent = nullptr);
    ~TOrvelaForm() override;

    // La creación: versiones, pestañas, estado inicial, "Citas.ini". Lanza ErrorArranque; si lanza, la
    // ventana no debe mostrarse. `trasCadaVersion` deja repintar la ventana de inicio.
    void FormCreate(const std::function<void()> &trasCadaVersion = {});

    // La versión i (1..NumBiblias).
    TBiblia3 &Biblia(int i) { return *Biblias.at(size_t(i - 1)); }
    QAction *Accion(const QString &nombre) const { return m_acciones.value(nombre); }
    const QList<QAction *> &ListaAcciones() const { return m_listaAcciones; }
    bool EsPestanaCompara() const;

    // Páginas y navegación por pasajes; el trabajo lo hace `Lectura`.
    bool MuestraCapitulo();
    bool MuestraCompara();
    bool MuestraCita();
    void ActualizaCita();
    void AplicaEstilos();
    void IrHaciaBtnClick();
    void VerLibAntExecute();
    void VerCapAntExecute();
    void VerVerAntExecute();
    void VerVerSigExecute();
    void VerCapSigExecute();
    void VerLibSigExecute();
    void TextosTCChange(int indice);
    void VerTextoDobleExecute();
    LecturaVentana *Lectura = nullptr;
    // Última pestaña de versión elegida, para los ajustes.
    int TabIndex = 0;

    // Órdenes de la ventana
    void ArchivoSalirExecute();
    void HCopiarExecute();
    void HSeleccionaTodoExecute();
    void VerPropiedadesExecute();
    void BuscarLinkClick();
    void AyudaContenido1Execute();
    void EdicionExecute(const char *orden);

    // Historia, árbol y explorador (los demás comandos que navegan los llaman)
    void GuardaAtras();
    void GuardaAdelante();
    void SincronizaArbol();
    void SincronizaExplorador();

    // Carpetas y datos de todo el proceso
    QString DirPrograma; // termina en '/'
    QString DirTextos;
    std::unique_ptr<::Catalogo> Catalogo;
    TablaVersos *TablaActual = nullptr;
    QStringList ListaCitas;

    // Estado
    std::vector<std::unique_ptr<TBiblia3>> Biblias;
    int NumBiblias = 0;
    int BibliaActual = 1;
    VerseRef CitaActual;
    // La historia, la cita corta, el árbol y el explorador; guarda `ListaAtras` y `ListaAdelante`.
    NavegacionVentana *Navegacion = nullptr;
    bool Cargando = false;
    bool Restaurando = false;
    bool CursorListo = false;
    bool ImprimirApuntes = false;
    bool VozEnPausa = false;
    // La voz: se conecta al motor la primera vez que se usa, durante la creación.
    MotorVoz *SpVoz = nullptr;
    ListaVoces Voces;
    QString NombreApunte = QStringLiteral("Nota.rtf");
    bool ApunteModificado = false;
    bool ApunteNuevo = true;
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

    // Paneles acoplables
    QDockWidget *ArbolPanel = nullptr;
    QDockWidget *ExploradorPanel = nullptr;
    QDockWidget *BibliaPanel = nullptr;
    QDockWidget *UtilidadesPanel = nullptr;
    QDockWidget *BusquedaPanel = nullptr;
    QDockWidget *ApuntesDP = nullptr;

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

    // Panel "Cita"
    QComboBox *LibroCB = nullptr;
    QLineEdit *CapituloEdit = nullptr;
    FlechasNumero *UpDown1 = nullptr;
    QLineEdit *VersoEdit = nullptr;
    FlechasNumero *UpDown2 = nullptr;
    QPushButton *IrHacia = nullptr;
    QLineEdit *CitaEdit = nullptr;
    QToolButton *IrCitaBtn = nullptr;

    // Panel "Utilidades"
    QPushButton *BuscarLink = nullptr;
    QPushButton *AsignaSeparadorLink = nullptr;
    QPushButton *GuardarSeparadorLink = nullptr;
    QPushButton *AbrirLink = nullptr;
    QListWidget *SeparadoresLB = nullptr;

    // Árbol y explorador
    QTreeWidget *ArbolTV = nullptr;
    QTreeWidget *ArbolTV2 = nullptr; // el segundo árbol, oculto
    QWidget *BarraExplorador = nullptr;
    QToolButton *ENormalBtn = nullptr;
    QToolButton *EAlfabeticoBtn = nullptr;
    QListWidget *LibrosLB = nullptr;
    QListWidget *CapitulosLB = nullptr;

    // Búsqueda
    QLabel *TextLabel = nullptr;
    QComboBox *TextoCB = nullptr;
    QPushButton *BuscarBtn = nullptr;
    QPushButton *BorrarBtn = nullptr;
    QCheckBox *CompletasCB = nullptr;
    QCheckBox *CoincidirCB = nullptr;
    QRadioButton *TodaCB = nullptr;
    QRadioButton *ATCB = nullptr;
    QRadioButton *NTCB = nullptr;
    QLabel *ReferenciasLbl = nullptr;
    QLabel *ContadorLbl = nullptr;
    QListView *VersosLB = nullptr;
    QTextEdit *VersoRE = nullptr;
    QProgressBar *ProgresoBar2 = nullptr;
    // La búsqueda del panel: Resultados, Palabras y el historial de consultas viven aquí.
    BusquedaVentana *Busqueda = nullptr;

    // Apuntes
    QTabBar *TBXImageTabSet1 = nullptr;
    QWidget *NotasPanel = nullptr;
    QToolBar *ApToolbar = nullptr;
    QComboBox *TipoLetra = nullptr;
    QComboBox *Tamano = nullptr;
    QToolButton *Colores = nullptr;
    QTextEdit *ApuntesRE = nullptr;

Q_SIGNALS:
    // La ventana se cierra (con "&Salir" o con el botón de cerrar): los ajustes se guardan aquí.
    void Cerrando();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void CreaAcciones();
    void CreaMarco();
    void CreaCentro();
    void CreaPanelCita();
    void CreaPanelUtilidades();
    void CreaArbolYExplorador();
    void CreaPanelBusqueda();
    void CreaBusqueda();
    void CreaPanelApuntes();
    void CreaEstado();
    void ColocaAcciones();
    void ConectaIndicaciones();
    void Conecta();
    void CreaNavegacion();
    void CreaAjustes();
    void LlenaMenu(QMenu *menu, std::span<const char16_t *const> elementos);
    void LlenaBarra(QToolBar *barra, std::span<const char16_t *const> elementos);
    QDockWidget *NuevoPanel(const QString &nombre, const QString &titulo, QWidget *contenido);
    void CargaCitas();
    void CreaLectura();

    QHash<QString, QAction *> m_acciones;
    QList<QAction *> m_listaAcciones;
    EnrutadorAtajos *m_enrutador = nullptr;
    LineaIndicaciones *m_indicaciones = nullptr;
    bool m_primeraVez = true;
    QPointer<VentanaAyuda> m_ayuda;
    QSplitter *m_separaExplorador = nullptr;
};
