#pragma once

#include "CambiosOpciones.h"
#include "ListaVoces.h"

#include <QDialog>

#include <functional>

class AlmacenVentana;
class Catalogo;
class MotorVoz;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolBar;
class SelectorColor;
class Temas;
class VisorHtml;

// Lo de la ventana principal que el diálogo de opciones lee y cambia.
struct VentanaOpciones
{
    EstilosTexto *Estilos = nullptr;
    ::Temas *Temas = nullptr;
    // La barra principal: la muestra copia sus botones.
    QToolBar *BarraHerramientas = nullptr;
    MotorVoz *SpVoz = nullptr;
    ListaVoces Voces;
    QAction *HerramientasDetener = nullptr;
    ::Catalogo *Catalogo = nullptr;
    // Aplica los estilos a los controles de la ventana.
    std::function<void()> AplicaEstilos;
    // Vuelve a construir la página actual, estilos incluidos.
    std::function<void()> MuestraPagina;
    // "SizeIcons" y la barra principal.
    std::function<void(int)> PonIconos;
    // La voz de esa entrada de la lista, "Voz" y el panel de la voz.
    std::function<void(int)> PonVoz;
    // El nombre del esquema: panel de estado, el de la ventana y "Tema".
    std::function<void(const QString &)> PonEsquema;
    // Clave de los ajustes.
    QString Clave;
};

// "Opciones": tema de la interfaz, iconos, fondo de los campos, letras y colores de la página con sus esquemas,
// versiones que se cargan y la voz. Lo elegido queda pendiente hasta "Aceptar"; los cambios del catálogo van en
// una transacción que solo "Aceptar" confirma.
class TOpcionesForm final : public QDialog, private DestinoOpciones
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TOpcionesForm)

public:
    explicit TOpcionesForm(VentanaOpciones ventana, QWidget *parent = nullptr);
    ~TOpcionesForm() override;

    Cambios CambiosPendientes() const { return m_cambios; }
    const ColoresEsquema &ColoresPersonales() const { return m_personales; }

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void CreaControles();
    QWidget *CreaApariencia();
    QWidget *CreaVarios();
    void CreaAjustes();
    void FormCreate();

    // Manejadores
    void TemasCBChange(const QString &texto);
    void IconosRGClick(int indice);
    void ColorCampoBtnClick();
    void BibliasCLBClickCheck(QListWidgetItem *entrada);
    // Solo con el importador compilado.
    void ImportarBtnClick();
    void VocesCBChange();
    void VelocidadTBChange(int posicion);
    void VolumenTBChange(int posicion);
    void AceptarBtnClick();
    void CancelarBtnClick();
    void ReiniciarBtnClick();
    void TextosCBChange();
    void ColorElegido(SelectorColor *selector, Cambio marca, int entrada);
    void FuenteElegida(Cambio marca);
    void GuardaDatosRestorePlacement();

    void LlenaBiblias();
    void TomaEstado();
    void RestauraEstado();
    void PintaMuestra();
    void GuardaPersonales();
    int IndiceEsquema() const;
    void PonEsquemaSinAviso(int indice);
    void PonSelectores(const ColoresEsquema &colores);
    ColoresEsquema Selectores() const;
    EleccionOpciones Eleccion() const;
    int IndiceIconos() const;
    void FormClose();

    // Lo que "Aceptar" hace en la ventana principal.
    void PonTemaInterfaz(const QString &nombre) override;
    EstilosTexto &Estilos() override { return *m_v.Estilos; }
    void AplicaEstilos() override;
    void MuestraPagina() override;
    void PonIconos(int indice) override;
    void VerificaBiblias() override;
    void PonVoz(int indice) override;
    void DetenVoz() override;
    void PonVelocidad(int velocidad) override;
    void PonVolumen(int volumen) override;
    void PonEsquema(const QString &nombre) override;
    void ConfirmaCatalogo() override;

    // Los controles como quedaron al abrir: cualquier cierre que no sea "Aceptar" los guarda así.
    struct AlAbrir
    {
        int iconos = 0;
        int esquema = -1;
        QString textoEsquema;
        QString fuentes[4];
        ColoresEsquema selectores;
        ColoresEsquema personales;
        int voz = -1;
        int velocidad = 0;
        int volumen = 100;
    };
    AlAbrir TomaAlAbrir() const;
    void VuelveAlAbrir(const AlAbrir &a);

    VentanaOpciones m_v;
    Cambios m_cambios;
    EstadoInicial m_estadoInicial;
    ColoresEsquema m_personales = TablaTemas::PersonalesDiseno;
    AlAbrir m_alAbrir;
    bool m_restaurado = false;
    bool m_cerrado = false;
    bool m_llenando = false;
    AlmacenVentana *GuardaDatos = nullptr;
    const QString VelocidadPrefijo = QStringLiteral("Velocidad: ");
    const QString VolumenPrefijo = QStringLiteral("Volumen: ");

    QTabWidget *Paginas = nullptr;
    QComboBox *TemasCB = nullptr;
    QButtonGroup *IconosRG = nullptr;
    QPushButton *ColorCampoBtn = nullptr;
    QComboBox *TextosCB = nullptr;
    QComboBox *FuenteTexCB = nullptr;
    QComboBox *FuenteNumCB = nullptr;
    QComboBox *FuenteVerCB = nullptr;
    QComboBox *FuenteLibCB = nullptr;
    SelectorColor *ColorTexCB = nullptr;
    SelectorColor *ColorNumCB = nullptr;
    SelectorColor *ColorVerCB = nullptr;
    SelectorColor *ColorFonCB = nullptr;
    SelectorColor *ColorLibCB = nullptr;
    SelectorColor *ColorFondoLibCB = nullptr;
    QToolBar *MuestraToolbar = nullptr;
    QFrame *LibroP = nullptr;
    QFrame *LibroF = nullptr;
    QLabel *LibroL = nullptr;
    VisorHtml *Visor = nullptr;
    QListWidget *BibliasCLB = nullptr;
    QPushButton *ImportarBtn = nullptr;
    QComboBox *VocesCB = nullptr;
    QLabel *VelocidadLbl = nullptr;
    QSlider *VelocidadTB = nullptr;
    QLabel *VolumenLbl = nullptr;
    QSlider *VolumenTB = nullptr;
    QPushButton *ReiniciarBtn = nullptr;
    QPushButton *AceptarBtn = nullptr;
    QPushButton *CancelarBtn = nullptr;
};
