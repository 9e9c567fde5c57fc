#include "Principal.h"

#include "Accesibilidad.h"
#include "AjustesOpciones.h"
#include "AjustesPrincipal.h"
#include "AlmacenVentana.h"
#include "Apunte.h"
#include "Biblias.h"
#include "BookTables.h"
#include "CitaDelDia.h"
#include "CitaDia.h"
#include "ColoresSistema.h"
#include "Dialogos.h"
#include "EdicionRica.h"
#include "EditorApuntes.h"
#include "EnrutadorAtajos.h"
#include "EstadoLectura.h"
#include "FlechasNumero.h"
#include "FormatoAjustes.h"
#include "GuardaFormaPrincipal.h"
#include "ImpresionVentana.h"
#include "LecturaArchivo.h"
#include "LecturaEnVoz.h"
#include "LecturaVentana.h"
#include "LineaIndicaciones.h"
#include "MotorVoz.h"
#include "OrdenesEdicion.h"
#include "OrdenesInformacion.h"
#include "Paginas.h"
#include "PanelApuntes.h"
#include "PanelArbol.h"
#include "PanelBusqueda.h"
#include "PanelCita.h"
#include "PanelExplorador.h"
#include "PanelUtilidades.h"
#include "TablaAcciones.h"
#include "TextoLlano.h"
#include "Temas.h"
#include "UbicacionTextos.h"
#include "VentanaAyuda.h"
#include "VisorHtml.h"
#include "VistaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

QIcon IconoDe(const FilaAccion &fila, const QStyle *estilo)
{
    if (!fila.icono)
        return {};
    const QIcon tema = QIcon::fromTheme(QString::fromLatin1(fila.icono));
    if (!tema.isNull() || fila.iconoEstandar < 0)
        return tema;
    return estilo->standardIcon(QStyle::StandardPixmap(fila.iconoEstandar));
}

// Una columna de texto que se lee cómoda (unas cuarenta letras de la página): la ventana achicada quita antes
// espacio a los paneles, que bajan a lo que deben mostrar, que al texto.
constexpr int ColumnaTextoMinima = 320;

// Un panel de la barra de estado: su ancho de diseño cuando cabe; en una ventana angosta cede antes que el texto.
class PanelBarraEstado final : public QLabel
{
public:
    PanelBarraEstado(const QString &texto, int ancho, int maximo, QWidget *padre)
        : QLabel(texto, padre)
        , m_ancho(ancho)
    {
        setMaximumWidth(maximo);
    }
    QSize sizeHint() const override { return {m_ancho, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

private:
    int m_ancho;
};

} // namespace

TOrvelaForm::TOrvelaForm(EstadoLectura &estado, const QString &dirPrograma, MotorVoz *voz, QWidget *parent)
    : QMainWindow(parent)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("TOrvelaForm"));
    QString dir = dirPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : dirPrograma;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    m_dirPrograma = dir;
    resize(968, 718);
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPixelSize(11);
    letra.setStyleHint(QFont::SansSerif);
    setFont(letra);
    SpVoz = voz ? voz : new MotorVoz(this);
    SpVoz->setParent(this);

    CreaAcciones();
    CreaMarco();
    CreaCentro();
    CreaPanelCita();
    CreaPanelUtilidades();
    CreaArbolYExplorador();
    CreaPanelBusqueda();
    CreaPanelApuntes();
    CreaEstado();
    ColocaAcciones();
    ConectaIndicaciones();
    Conecta();
    CreaNavegacion();
    Temas = new ::Temas(this);
    Temas->setObjectName(QStringLiteral("Temas"));
    CreaLectura();
    CreaAjustes();
}

TOrvelaForm::~TOrvelaForm()
{
    // Sin cierre previo (fin de la aplicación sin cerrar la ventana) los ajustes se guardan aquí.
    if (Ajustes)
        Ajustes->GuardaSiFalta();
    // El estado de lectura vive más que la ventana: nada que ella deja conectado debe seguir llamándola.
    m_estado.disconnect(this);
    m_estado.PonPagina({});
}

QAction *TOrvelaForm::Accion(const QString &nombre) const
{
    if (QAction *accion = m_acciones.value(nombre))
        return accion;
    // Un nombre que no existe es un error de programación, no una orden que no hace nada.
    Q_ASSERT_X(false, "TOrvelaForm::Accion", qPrintable(nombre));
    qCritical("Acción desconocida en la ventana principal: %s", qPrintable(nombre));
    // Una acción suelta en su lugar: quien la pidió no se cae, y el mensaje dice cuál faltaba.
    auto *suelta = new QAction(const_cast<TOrvelaForm *>(this));
    suelta->setObjectName(nombre + QStringLiteral("_desconocida"));
    return suelta;
}

void TOrvelaForm::CreaAcciones()
{
    for (const FilaAccion &fila : TablaAcciones()) {
        auto *accion = new QAction(QString::fromUtf16(fila.titulo), this);
        const QString nombre = QString::fromUtf16(fila.nombre);
        accion->setObjectName(nombre);
        accion->setProperty("categoria", QString::fromUtf16(fila.categoria));
        const QString indicacion = QString::fromUtf16(fila.indicacion);
        const qsizetype barra = indicacion.indexOf(u'|');
        accion->setToolTip(barra < 0 ? indicacion : indicacion.left(barra));
        accion->setStatusTip(barra < 0 ? indicacion : indicacion.mid(barra + 1));
        if (indicacion.isEmpty())
            accion->setToolTip(QString::fromUtf16(fila.titulo).remove(u'&'));
        accion->setShortcut(QKeySequence(QString::fromUtf16(fila.atajo)));
        accion->setCheckable(fila.marca != FilaAccion::Marca::Ninguna);
        accion->setChecked(fila.marca == FilaAccion::Marca::AlternaMarcada);
        accion->setIcon(IconoDe(fila, style()));
        accion->setIconVisibleInMenu(true);
        // Toda acción vive en la ventana: su atajo sirve aunque su menú o su barra estén ocultos.
        addAction(accion);
        m_acciones.insert(nombre, accion);
        m_listaAcciones.append(accion);
    }

    // Teclas compartidas, y las que un campo de texto se tragaría: las reparte el enrutador.
    // Ctrl+K borraría hasta el fin de la línea en un campo de texto.
    const QList<QKeyCombination> repartidas = {
        Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_B,
        Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::Key_K,
    };
    for (QAction *accion : std::as_const(m_listaAcciones)) {
        if (!accion->shortcut().isEmpty() && repartidas.contains(accion->shortcut()[0]))
            accion->setShortcutContext(Qt::WidgetShortcut);
    }
    m_enrutador = new EnrutadorAtajos(this, repartidas, [this](QKeyCombination tecla, QWidget *foco) -> QAction * {
        const QTextEdit *notas = ApuntesDP->Controles().ApuntesRE;
        const bool enNotas = foco == notas || notas->isAncestorOf(foco);
        bool edicion = qobject_cast<QLineEdit *>(foco) || qobject_cast<QAbstractSpinBox *>(foco);
        if (auto *combo = qobject_cast<QComboBox *>(foco))
            edicion = combo->isEditable();
        if (auto *texto = qobject_cast<QTextEdit *>(foco))
            edicion = texto != Visor;
        switch (tecla.key()) {
        case Qt::Key_A: return Accion(QStringLiteral("ArchivoAbrir"));
        case Qt::Key_C: return Accion(edicion ? QStringLiteral("EdicionCopiar") : QStringLiteral("HCopiar"));
        case Qt::Key_E:
            return Accion(edicion ? QStringLiteral("EdicionSeleccionar") : QStringLiteral("HSeleccionaTodo"));
        case Qt::Key_B: return Accion(enNotas ? QStringLiteral("FormatoNegrita") : QStringLiteral("FormaNegrita"));
        case Qt::Key_I: return Accion(enNotas ? QStringLiteral("FormatoCursiva") : QStringLiteral("FormaCursiva"));
        case Qt::Key_U: return Accion(enNotas ? QStringLiteral("FormatoSubrayado") : QStringLiteral("FormaSubrayado"));
        case Qt::Key_K: return Accion(QStringLiteral("IrCitaCorta"));
        default: return nullptr;
        }
    });
    qApp->installEventFilter(m_enrutador);
}

void TOrvelaForm::PonRasgosPanel(QDockWidget *panel)
{
    panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                       QDockWidget::DockWidgetFloatable);
    panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
}

void TOrvelaForm::CreaMarco()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    setContextMenuPolicy(Qt::NoContextMenu);

    menuBar()->setObjectName(QStringLiteral("MenuPrincipal"));

    BarraHerramientas = new QToolBar(QStringLiteral("Barra de herramientas"), this);
    BarraHerramientas->setObjectName(QStringLiteral("BarraHerramientas"));
    BarraHerramientas->setIconSize(AjustesOpciones::LadoIconos(0));
    BarraHerramientas->setMovable(false);
    BarraHerramientas->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, BarraHerramientas);
    addToolBarBreak(Qt::TopToolBarArea);

    // La línea de indicaciones ocupa todo el ancho bajo las barras, por encima de los paneles.
    auto *lineaBarra = new QToolBar(QStringLiteral("Indicaciones"), this);
    lineaBarra->setObjectName(QStringLiteral("IndicacionesBarra"));
    lineaBarra->setMovable(false);
    lineaBarra->setFloatable(false);
    lineaBarra->toggleViewAction()->setVisible(false);
    IndicacionesPanel = new QLabel(QStringLiteral("   Indicaciones"), lineaBarra);
    IndicacionesPanel->setObjectName(QStringLiteral("IndicacionesPanel"));
    IndicacionesPanel->setFixedHeight(24);
    IndicacionesPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    IndicacionesPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineaBarra->addWidget(IndicacionesPanel);
    addToolBar(Qt::TopToolBarArea, lineaBarra);
}

void TOrvelaForm::CreaCentro()
{
    TextoPanel = new QFrame(this);
    TextoPanel->setObjectName(QStringLiteral("TextoPanel"));
    TextoPanel->setAutoFillBackground(true);
    QPalette paleta = TextoPanel->palette();
    paleta.setColor(QPalette::Window, ColoresSistema::ColorActual(ColoresSistema::COLOR_GRADIENTINACTIVECAPTION));
    TextoPanel->setPalette(paleta);
    auto *columna = new QVBoxLayout(TextoPanel);
    columna->setContentsMargins(5, 5, 5, 5);
    columna->setSpacing(0);

    LibroPanel = new QFrame(TextoPanel);
    LibroPanel->setObjectName(QStringLiteral("LibroPanel"));
    LibroPanel->setFixedHeight(39);
    auto *banda = new QHBoxLayout(LibroPanel);
    banda->setContentsMargins(0, 0, 0, 0);
    LibroFondo = new QFrame(LibroPanel);
    LibroFondo->setObjectName(QStringLiteral("LibroFondo"));
    LibroFondo->setStyleSheet(QStringLiteral("#LibroFondo { background: #0061C1; border-radius: 4px; }"));
    auto *fondoFila = new QHBoxLayout(LibroFondo);
    fondoFila->setContentsMargins(10, 0, 4, 0);
    LibroLbl = new QLabel(LibroFondo);
    LibroLbl->setObjectName(QStringLiteral("LibroLbl"));
    QFont letraLibro(QStringLiteral("Arial"));
    letraLibro.setPixelSize(19);
    letraLibro.setBold(true);
    LibroLbl->setFont(letraLibro);
    LibroLbl->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    fondoFila->addWidget(LibroLbl, 1);
    TBXToolbar1 = new QToolBar(QStringLiteral("Texto"), LibroFondo);
    TBXToolbar1->setObjectName(QStringLiteral("TBXToolbar1"));
    TBXToolbar1->setIconSize(QSize(32, 32));
    TBXToolbar1->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"));
    fondoFila->addWidget(TBXToolbar1);
    banda->addWidget(LibroFondo);
    columna->addWidget(LibroPanel);

    TextosTC = new QTabBar(TextoPanel);
    TextosTC->setObjectName(QStringLiteral("TextosTC"));
    TextosTC->setDrawBase(true);
    TextosTC->setExpanding(false);
    TextosTC->setFixedHeight(25);
    columna->addWidget(TextosTC);

    Fondo = new QWidget(TextoPanel);
    Fondo->setObjectName(QStringLiteral("Fondo"));
    Fondo->setAutoFillBackground(true);
    auto *fondoCaja = new QVBoxLayout(Fondo);
    fondoCaja->setContentsMargins(0, 0, 0, 0);
    SeparaTexto = new QSplitter(Qt::Vertical, Fondo);
    SeparaTexto->setObjectName(QStringLiteral("SeparaTexto"));
    Visor = new VisorHtml(VisorHtml::Tipo::Activo, SeparaTexto);
    Visor2 = new VisorHtml(VisorHtml::Tipo::Secundario, SeparaTexto);
    // Su indicación va a la línea de indicaciones: en la barra de estado taparía la cita y la versión
    // mientras el ratón descansa sobre el texto.
    Visor->setStatusTip(QString());
    Visor2->setStatusTip(QString());
    Visor2->hide();
    SeparaTexto->addWidget(Visor);
    SeparaTexto->addWidget(Visor2);
    fondoCaja->addWidget(SeparaTexto);
    columna->addWidget(Fondo, 1);
    Fondo->setMinimumWidth(ColumnaTextoMinima + Visor->verticalScrollBar()->sizeHint().width());

    RichPopup = new QMenu(this);
    RichPopup->setObjectName(QStringLiteral("RichPopup"));
    Visor->PonMenuContextual(RichPopup);

    setCentralWidget(TextoPanel);
}

void TOrvelaForm::CreaPanelCita()
{
    BibliaPanel = new PanelCita(m_estado, this);
    PonRasgosPanel(BibliaPanel);
}

void TOrvelaForm::CreaPanelUtilidades()
{
    UtilidadesPanel = new PanelUtilidades(m_estado, this);
    PonRasgosPanel(UtilidadesPanel);
}

void TOrvelaForm::CreaArbolYExplorador()
{
    ArbolPanel = new PanelArbol(m_estado, this);
    PonRasgosPanel(ArbolPanel);
    ArbolPanel->PonAnchoDiseno(AjustesPrincipal::AnchoArbol);
    ExploradorPanel = new PanelExplorador(m_estado, this);
    PonRasgosPanel(ExploradorPanel);
    ExploradorPanel->PonAnchoDiseno(AjustesPrincipal::AnchoExplorador);
}

void TOrvelaForm::CreaPanelBusqueda()
{
    BusquedaPanel = new PanelBusqueda(m_estado, this);
    PonRasgosPanel(BusquedaPanel);
}

void TOrvelaForm::CreaPanelApuntes()
{
    ApuntesDP = new PanelApuntes(this);
    PonRasgosPanel(ApuntesDP);
    const auto accion = [this](const char *nombre) { return Accion(QString::fromLatin1(nombre)); };
    const AccionesApuntes acciones{
        accion("ArchivoNuevo"),     accion("ArchivoAbrir"),    accion("ArchivoGuardar"),   accion("ArchivoGuardarComo"),
        accion("FormatoNegrita"),   accion("FormatoCursiva"),  accion("FormatoSubrayado"), accion("FormatoVinetas"),
        accion("FormatoIzquierda"), accion("FormatoCentrado"), accion("FormatoDerecha"),
    };
    // Mostrar las notas es lo mismo que marcar "Apuntes" en el menú Ver.
    m_editorApuntes = new EditorApuntes(
        *ApuntesDP, acciones,
        [this] {
            Accion(QStringLiteral("VerApuntes"))->setChecked(true);
            Vista->VerApuntesExecute();
        },
        this);
    // Lo pegado del texto bíblico en la página clara de las notas: los colores como al imprimir.
    m_editorApuntes->PonSustitutosColor([this] {
        const EstilosTexto &e = EstilosPagina();
        const Paginas::ColoresEnPapel papel = Paginas::EnPapel(e);
        return SustitutosColor{{ColorQt(e.FontNum.Color), ColorQt(papel.numero)},
                               {ColorQt(e.FontVer.Color), ColorQt(papel.verso)},
                               {ColorQt(e.FontText.Color), ColorQt(papel.texto)}};
    });
    // Las órdenes "Forma" son del editor enriquecido con el foco; los de solo lectura las dejan deshabilitadas.
    new EdicionRica({accion("FormaNegrita"), accion("FormaCursiva"), accion("FormaSubrayado"), accion("FormaIzquierda"),
                     accion("FormaCentrado"), accion("FormaDerecha"), accion("FormaVinetas")},
                    this);
}

void TOrvelaForm::CreaEstado()
{
    BarraEstado = statusBar();
    BarraEstado->setObjectName(QStringLiteral("BarraEstado"));
    const struct
    {
        const char16_t *texto;
        int ancho;
        int maximo;
    } paneles[] = {{u"Cita", 150, 150}, {u"Biblia", 150, 150}, {u"Voz", 300, 400}, {u"Tema", 150, 150}};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new PanelBarraEstado(QString::fromUtf16(paneles[i].texto), paneles[i].ancho, paneles[i].maximo,
                                           BarraEstado);
        panel->setObjectName(QStringLiteral("PanelEstado%1").arg(i));
        // Nombres de versión, de voz y de tema salen de archivos: se muestran tal cual, nunca como HTML.
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::NoFrame);
        panel->setContentsMargins(4, 0, 4, 0);
        BarraEstado->addWidget(panel);
        PanelEstado[i] = panel;
    }

    // Los paneles en su lugar: árbol y explorador en una fila, a su derecha la cita sobre utilidades.
    addDockWidget(Qt::LeftDockWidgetArea, ArbolPanel);
    addDockWidget(Qt::LeftDockWidgetArea, ExploradorPanel);
    splitDockWidget(ArbolPanel, ExploradorPanel, Qt::Horizontal);
    addDockWidget(Qt::LeftDockWidgetArea, BibliaPanel);
    splitDockWidget(ExploradorPanel, BibliaPanel, Qt::Horizontal);
    addDockWidget(Qt::LeftDockWidgetArea, UtilidadesPanel);
    splitDockWidget(BibliaPanel, UtilidadesPanel, Qt::Vertical);
    addDockWidget(Qt::RightDockWidgetArea, BusquedaPanel);
    addDockWidget(Qt::BottomDockWidgetArea, ApuntesDP);
    ArbolPanel->hide();
    ApuntesDP->hide();
}

void TOrvelaForm::LlenaMenu(QMenu *menu, std::span<const char16_t *const> elementos)
{
    QList<QMenu *> pila{menu};
    for (const char16_t *e : elementos) {
        const QString texto = QString::fromUtf16(e);
        if (texto == u"-")
            pila.last()->addSeparator();
        else if (texto.startsWith(u'['))
            pila.append(pila.last()->addMenu(texto.mid(1)));
        else if (texto == u"]")
            pila.removeLast();
        else
            pila.last()->addAction(Accion(texto));
    }
}

void TOrvelaForm::LlenaBarra(QToolBar *barra, std::span<const char16_t *const> elementos)
{
    QMenu *desplegable = nullptr;
    QAction *ultima = nullptr;
    for (const char16_t *e : elementos) {
        QString texto = QString::fromUtf16(e);
        bool oculto = false;
        if (texto.startsWith(u'~')) {
            oculto = true;
            texto.remove(0, 1);
        }
        const bool conTexto = texto.startsWith(u'+');
        if (conTexto)
            texto.remove(0, 1);
        if (texto == u"[") {
            desplegable = new QMenu(barra);
            if (auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(ultima))) {
                boton->setMenu(desplegable);
                boton->setPopupMode(QToolButton::MenuButtonPopup);
            }
            continue;
        }
        if (texto == u"]") {
            desplegable = nullptr;
            continue;
        }
        if (desplegable) {
            desplegable->addAction(Accion(texto));
            continue;
        }
        QAction *colocada = nullptr;
        if (texto == u"-") {
            colocada = barra->addSeparator();
        } else if (oculto) {
            // Un botón oculto de una acción que sí se ve en otros lugares: su propio lugar en la barra.
            auto *boton = new QToolButton(barra);
            boton->setDefaultAction(Accion(texto));
            colocada = barra->addWidget(boton);
        } else {
            colocada = Accion(texto);
            barra->addAction(colocada);
            ultima = colocada;
        }
        if (oculto)
            colocada->setVisible(false);
        auto *b = qobject_cast<QToolButton *>(barra->widgetForAction(colocada));
        if (b && conTexto)
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Un lector de pantalla dice lo que hace un botón de texto corto ("Lib", "Cap") y su tecla.
        if (b && colocada && !colocada->shortcut().isEmpty() && colocada->toolTip() != colocada->text())
            b->setAccessibleDescription(QStringLiteral("%1 (%2)").arg(
                colocada->toolTip(), colocada->shortcut().toString(QKeySequence::NativeText)));
    }
}

namespace {

// La indicación del botón de desborde de una barra ("Más botones"): su propio botón interno de Qt.
void IndicacionDesborde(QWidget *barra, const QString &indicacion)
{
    for (const char *nombre : {"qt_toolbar_ext_button", "qt_menubar_ext_button"}) {
        if (auto *boton = barra->findChild<QToolButton *>(QString::fromLatin1(nombre))) {
            boton->setToolTip(indicacion.section(u'|', 0, 0));
            boton->setStatusTip(indicacion.section(u'|', 1));
            return;
        }
    }
    qCritical("La barra %s no tiene botón de desborde", qPrintable(barra->objectName()));
}

} // namespace

void TOrvelaForm::ColocaAcciones()
{
    for (const Colocacion &menu : MenusPrincipales())
        LlenaMenu(menuBar()->addMenu(QString::fromUtf16(menu.titulo)), menu.elementos);
    LlenaBarra(BarraHerramientas, BarraPrincipal());
    LlenaBarra(TBXToolbar1, BarraCabecera());
    LlenaMenu(RichPopup, MenuContextualVisor());

    const ControlesApuntes &apuntes = ApuntesDP->Controles();
    QToolBar *barra = apuntes.ApToolbar;
    for (const char *nombre : {"ArchivoNuevo", "ArchivoAbrir", "ArchivoGuardar"})
        barra->addAction(Accion(QString::fromLatin1(nombre)));
    barra->addSeparator();
    barra->addWidget(apuntes.TipoLetra);
    barra->addWidget(apuntes.Tamano);
    barra->addSeparator();
    for (const char *nombre : {"FormatoNegrita", "FormatoCursiva", "FormatoSubrayado"})
        barra->addAction(Accion(QString::fromLatin1(nombre)));
    barra->addSeparator();
    barra->addWidget(apuntes.Colores);
    barra->addSeparator();
    for (const char *nombre : {"FormatoVinetas", "FormatoIzquierda", "FormatoCentrado", "FormatoDerecha"})
        barra->addAction(Accion(QString::fromLatin1(nombre)));
    // Pasar a la barra movió sus cajas al final del orden de Tab: van antes del editor, como se ven.
    QWidget::setTabOrder(apuntes.TipoLetra, apuntes.Tamano);
    QWidget::setTabOrder(apuntes.Tamano, apuntes.ApuntesRE);

    IndicacionDesborde(menuBar(), QStringLiteral("Más Botones|"));
    IndicacionDesborde(BarraHerramientas, QStringLiteral("Más botones|"));
    IndicacionDesborde(barra, QStringLiteral("Más Botones|"));
}

void TOrvelaForm::ConectaIndicaciones()
{
    m_indicaciones = new LineaIndicaciones(IndicacionesPanel, this);
    const ControlesBusqueda &busqueda = BusquedaPanel->Controles();
    const ControlesCita &cita = BibliaPanel->Controles();
    const ControlesExplorador &explorador = ExploradorPanel->Controles();
    const ControlesUtilidades &utilidades = UtilidadesPanel->Controles();
    const QString arbol = QStringLiteral("Haga clic sobre un libro y capítulo");
    const std::pair<QWidget *, QString> controles[] = {
        {cita.LibroCB, QStringLiteral("Seleccione un libro de la Biblia (Ctrl+L)")},
        {cita.CapituloEdit, QStringLiteral("Escriba el número de Capítulo")},
        {cita.VersoEdit, QStringLiteral("El número de Versículo")},
        {cita.IrHacia, QStringLiteral("Muestra la cita bíblica escrita en los campos anteriores")},
        {cita.CitaEdit,
         QStringLiteral("Introduzca una cita bíblica en formato corto. Ej: 'mt 6.33' (sin apóstrofes) (Ctrl+K)")},
        {utilidades.BuscarLink, QStringLiteral("Abre el diálogo de Opciones.")},
        {utilidades.AsignaSeparadorLink, QStringLiteral("Guardar un separador a la cita activa.")},
        {Visor, QStringLiteral("Texto bíblico activo (Ctrl+T)")},
        {Visor2, QStringLiteral("Texto bíblico secundario")},
        {ApuntesDP->Controles().ApuntesRE, QStringLiteral("Escriba aquí sus notas personales sobre el Texto bíblico")},
        {busqueda.VersosLB, QStringLiteral("Seleccione una referencia o de doble clic para ver el texto completo")},
        {busqueda.TextoCB, QStringLiteral("Escriba la(s) palabra(s) o la frase a buscar (Ctrl+F)")},
        {busqueda.BuscarBtn, QStringLiteral("Inicia la búsqueda")},
        {busqueda.BorrarBtn, QStringLiteral("Elimina toda información de búsqueda")},
        {busqueda.VersoRE, QStringLiteral("Texto del versículo seleccionado")},
        {ArbolPanel->ArbolTV(), arbol},
        {explorador.ArbolTV2, arbol},
        {explorador.LibrosLB, QStringLiteral("Haga clic sobre un libro (Ctrl+H)")},
        {explorador.CapitulosLB, QStringLiteral("Haga clic sobre un capítulo")},
        {utilidades.GuardarSeparadorLink, QString()},
        {utilidades.AbrirLink, QString()},
    };
    for (const auto &[control, indicacion] : controles)
        m_indicaciones->Registra(control, indicacion);

    // Los nombres que lee un lector de pantalla donde ninguna etiqueta los da.
    const std::pair<QWidget *, const char16_t *> nombres[] = {
        {cita.CapituloEdit, u"Capítulo"},
        {cita.VersoEdit, u"Versículo"},
        {cita.CitaEdit, u"Cita corta"},
        {cita.IrCitaBtn, u"Ir a la cita corta"},
        {utilidades.SeparadoresLB, u"Separadores"},
        {ArbolPanel->ArbolTV(), u"Libros y capítulos"},
        {explorador.ArbolTV2, u"Libros y capítulos"},
        {explorador.LibrosLB, u"Libros"},
        {explorador.CapitulosLB, u"Capítulos"},
        {busqueda.VersosLB, u"Referencias halladas"},
        {busqueda.VersoRE, u"Texto del versículo"},
        {ApuntesDP->Controles().ApuntesRE, u"Notas personales"},
        {Visor, u"Texto bíblico"},
        {Visor2, u"Texto bíblico secundario"},
    };
    for (const auto &[control, nombre] : nombres)
        control->setAccessibleName(QString::fromUtf16(nombre));
    NombraParaLectores(this);
}

void TOrvelaForm::Conecta()
{
    connect(&m_estado, &EstadoLectura::ErrorCarga, this, &TOrvelaForm::AvisaArranque);
    // La caja de error del motor la pone la lectura en voz; aquí, la voz que quedó en uso.
    connect(SpVoz, &MotorVoz::Fallo, this, &TOrvelaForm::MuestraVoz);
    m_lecturaVoz = new LecturaEnVoz({Accion(QStringLiteral("HerramientasTextoVoz")),
                                     Accion(QStringLiteral("HerramientasPausa")),
                                     Accion(QStringLiteral("HerramientasDetener")), Visor, this},
                                    *SpVoz, m_estado, this);
    connect(Accion(QStringLiteral("AyudaCita")), &QAction::triggered, this, &TOrvelaForm::AyudaCitaExecute);
    // Tras la primera página pintada, las versiones diferidas terminan de cargarse.
    Visor->viewport()->installEventFilter(this);
    connect(Accion(QStringLiteral("ArchivoSalir")), &QAction::triggered, this, &TOrvelaForm::ArchivoSalirExecute);
    connect(Accion(QStringLiteral("HCopiar")), &QAction::triggered, this, &TOrvelaForm::HCopiarExecute);
    connect(Accion(QStringLiteral("HSeleccionaTodo")), &QAction::triggered, this, &TOrvelaForm::HSeleccionaTodoExecute);
    connect(Accion(QStringLiteral("VerPropiedades")), &QAction::triggered, this, &TOrvelaForm::VerPropiedadesExecute);
    connect(UtilidadesPanel->Controles().BuscarLink, &QPushButton::clicked, this, &TOrvelaForm::BuscarLinkClick);
    connect(Accion(QStringLiteral("HerramOpciones")), &QAction::triggered, this, &TOrvelaForm::HerramOpcionesExecute);
    connect(Accion(QStringLiteral("HerramSeparador")), &QAction::triggered, UtilidadesPanel,
            &PanelUtilidades::AsignaSeparador);
    connect(Accion(QStringLiteral("HerramSeleccionar")), &QAction::triggered, UtilidadesPanel,
            &PanelUtilidades::SeleccionaSeparador);
    for (const char *ayuda : {"AyudaContenido1", "AyudaContenido"})
        connect(Accion(QString::fromLatin1(ayuda)), &QAction::triggered, this, &TOrvelaForm::AyudaContenido1Execute);
    new OrdenesInformacion(Accion(QStringLiteral("AyudaAcerca")), Accion(QStringLiteral("AyudaActualiza")),
                           m_dirPrograma, this);
    const std::pair<const char *, OrdenEdicion> edicion[] = {{"EdicionCopiar", OrdenEdicion::Copiar},
                                                             {"EdicionCortar", OrdenEdicion::Cortar},
                                                             {"EdicionPegar", OrdenEdicion::Pegar},
                                                             {"EdicionSeleccionar", OrdenEdicion::SeleccionarTodo}};
    for (const auto &[nombre, orden] : edicion) {
        const OrdenEdicion o = orden;
        connect(Accion(QString::fromLatin1(nombre)), &QAction::triggered, this,
                [o] { EjecutaEdicion(QApplication::focusWidget(), o); });
    }
}

void TOrvelaForm::CreaNavegacion()
{
    // "Atrás" y "Adelante": habilitadas exactamente cuando su lista tiene entradas.
    QAction *atras = Accion(QStringLiteral("VerAtras"));
    QAction *adelante = Accion(QStringLiteral("VerAdelante"));
    connect(atras, &QAction::triggered, &m_estado, &EstadoLectura::VuelveAtras);
    connect(adelante, &QAction::triggered, &m_estado, &EstadoLectura::VuelveAdelante);
    connect(&m_estado.Historia(), &Historia::EstadoCambiado, this, [atras, adelante](bool hayAtras, bool hayAdelante) {
        atras->setEnabled(hayAtras);
        adelante->setEnabled(hayAdelante);
    });
    // Un lector de pantalla dice en qué versículo está el texto.
    connect(&m_estado, &EstadoLectura::CitaCambiada, this, [this](const VerseRef &cita) {
        Visor->setAccessibleDescription(
            QStringLiteral("Versículo actual: %1 %2.%3").arg(NombreLibro(cita.book)).arg(cita.chapter).arg(cita.verse));
    });
    // Y lo oye al llegar, con el versículo: el cursor del texto ya está en su comienzo. El número que abre la línea
    // sobra tras la cita.
    m_avisoLectores = new AvisoLectores(this);
    connect(&m_estado, &EstadoLectura::PaginaMostrada, this, [this](const VerseRef &cita) {
        const QString cabeza = QStringLiteral("%1 %2.%3").arg(NombreLibro(cita.book)).arg(cita.chapter).arg(cita.verse);
        Visor->CursorAlAncla();
        QString linea = Visor->LineaDelCursor();
        if (linea.startsWith(QString::number(cita.verse)))
            linea = linea.mid(QString::number(cita.verse).size()).trimmed();
        m_avisoLectores->Avisa(linea.isEmpty() ? cabeza : cabeza + QStringLiteral(". ") + linea);
    });
}

void TOrvelaForm::FormCreate(const std::function<void()> &trasCadaVersion, const std::function<void()> &mientrasCarga)
{
    setProperty("TemaAyuda", VentanaAyuda::TemaPrincipal);
    BibliaPanel->setProperty("TemaAyuda", 6);
    BusquedaPanel->setProperty("TemaAyuda", 8);
    ApuntesDP->Controles().NotasPanel->setProperty("TemaAyuda", 7);
    ArbolPanel->setProperty("TemaAyuda", 5);
    m_dirTextos = UbicacionTextos(m_dirPrograma);
    ArbolPanel->LlenaArbol();
    ExploradorPanel->LlenaLibros();

    // Mientras se llenan las pestañas, sus cambios no construyen páginas.
    m_estado.PonCargando(true);
    while (TextosTC->count() > 0)
        TextosTC->removeTab(0);
    Biblioteca biblioteca;
    try {
        // Solo la primera versión lee sus filas antes de la primera página; las demás, justo después de pintarla
        // (o en cuanto se usen).
        biblioteca = CargaBiblias(
            m_dirTextos,
            [this, &trasCadaVersion](const TBiblia3 &biblia) {
                const int i = TextosTC->addTab(biblia.TituloPestana());
                // Los blancos que separan los títulos a la vista no se leen.
                TextosTC->setAccessibleTabName(i, biblia.TituloPestana().trimmed());
                TextosTC->setTabToolTip(i, IndicacionLlana(biblia.Description));
                if (trasCadaVersion)
                    trasCadaVersion();
            },
            1, mientrasCarga);
    } catch (const ErrorCatalogoVacio &) {
        throw ErrorArranque(MensajeCatalogoVacio, SalidaCatalogoVacio);
    } catch (const ErrorBaseDatos &e) {
        throw ErrorArranque(QStringLiteral("No se pudieron abrir los textos bíblicos:\r%1").arg(e.Mensaje()),
                            SalidaFallo);
    }
    const QStringList fallos = biblioteca.fallos;
    m_estado.PonBiblioteca(std::move(biblioteca));
    if (m_estado.NumBiblias() == 0) {
        QString mensaje = QStringLiteral("Ninguna versión de la Biblia del catálogo se pudo cargar\r"
                                         "Instale un módulo o marque una versión para mostrar");
        for (const QString &fallo : fallos)
            mensaje += u'\r' + fallo;
        throw ErrorArranque(mensaje, SalidaFallo);
    }
    // Las que no se pudieron leer se dicen tras la primera página, con las demás ya a la vista.
    m_avisosArranque << fallos;
    const int compara = TextosTC->addTab(TituloCompara);
    TextosTC->setTabToolTip(compara, IndicacionCompara);
    TextosTC->setAccessibleTabName(compara, TituloCompara.trimmed());

    const TBiblia3 &primera = m_estado.Biblia(1);
    BibliaPanel->setWindowTitle(primera.Name);
    PanelEstado[1]->setText(primera.Name);

    const ControlesCita &cita = BibliaPanel->Controles();
    m_estado.PonCita({LibroPorNombreSimple(cita.LibroCB->currentText()), cita.CapituloEdit->text().toInt(),
                      cita.VersoEdit->text().toInt()});
    Accion(QStringLiteral("VerAtras"))->setEnabled(false);
    Accion(QStringLiteral("VerAdelante"))->setEnabled(false);
    m_estado.PonCargando(false);

    ApuntesDP->Controles().TipoLetra->setEditText(QStringLiteral("Arial"));
    ApuntesDP->setWindowTitle(QStringLiteral("Apuntes - ") + QFileInfo(ApuntesDP->Apunte().Nombre()).fileName());

    CargaCitas();
    if (const QString aviso = UtilidadesPanel->CargaGuardados(); !aviso.isEmpty())
        m_avisosArranque << aviso;
    setWindowTitle(TituloVentana);
    PanelesVisibles = 0;
    // Todas las clases de evento del motor (la suma de sus banderas).
    SpVoz->SetEventInterests(33790);
}

void TOrvelaForm::TrasPrimeraPagina()
{
    // Cerrada entre la primera página y este paso (el fin de la sesión, un guion): nada más del arranque.
    if (m_cerrando)
        return;
    // Lo que la primera página no necesita: la lista de letras de los apuntes y el motor de voz (arrancarlo
    // abre el dispositivo de sonido).
    QComboBox *tipoLetra = ApuntesDP->Controles().TipoLetra;
    const QString letra = tipoLetra->currentText();
    tipoLetra->clear();
    tipoLetra->addItems(QFontDatabase::families());
    tipoLetra->setEditText(letra);
    Voces = SpVoz->GetVoices();
    MuestraVoz();
    m_lecturaVoz->PonVoces(Voces);
    Q_EMIT PrimeraPaginaPintada();
    // Cada paso que sigue puede mostrar un mensaje, con su propio bucle de eventos: van en orden, en esta misma
    // llamada, para que ninguno se abra dentro de otro, y se dejan en cuanto la ventana se cierra.
    // Sin voces el programa sigue: el motor dice por qué y las órdenes de voz quedan apagadas.
    if (Voces.Count() == 0 && !SpVoz->UltimoError().isEmpty())
        AvisaArranque(SpVoz->UltimoError());
    // Las notas que estaban abiertas al cerrar; leer un archivo grande no retrasa la primera página.
    if (const QString aviso = m_editorApuntes->Reabre(Ajustes->LeeValor(QStringLiteral("Apunte")));
        !aviso.isEmpty())
        m_avisosArranque << aviso;
    m_apuntesReabiertos = true;
    for (const QString &aviso : std::exchange(m_avisosArranque, {}))
        AvisaArranque(aviso);
    if (m_cerrando)
        return;
    m_estado.CompletaCarga();
    if (m_cerrando)
        return;
    Ajustes->TerminaArranque();
}

void TOrvelaForm::AvisaArranque(const QString &mensaje)
{
    if (m_cerrando) {
        qWarning("%s", qPrintable(QString(mensaje).replace(u'\r', u' ')));
        return;
    }
    Dialogos::Actual().Error(this, mensaje);
}

void TOrvelaForm::MuestraVoz()
{
    const QString descripcion = SpVoz->Voice().GetDescription();
    PanelEstado[2]->setText(descripcion.isEmpty() ? QStringLiteral("Sin voz") : descripcion);
}

void TOrvelaForm::AyudaCitaExecute()
{
    // Cada cambio de "Mostrar citas al inicio" pasa a "MostrarCita", que se guarda al cerrar la ventana.
    TCitaDiaForm dialogo(
        m_listaCitas, m_estado.TablaActual(),
        [this](bool mostrar) { Ajustes->PonValor(QStringLiteral("MostrarCita"), FormatoAjustes::Booleano(mostrar)); },
        this);
    Dialogos::Actual().Ejecuta(dialogo);
}

void TOrvelaForm::CargaCitas()
{
    const QString ruta = m_dirPrograma + QStringLiteral("Citas.ini");
    QString motivo;
    // Una lista de citas es texto corto: más que esto no es un "Citas.ini".
    const std::optional<QByteArray> contenido = LeeArchivoEntero(
        ruta, 4 * 1024 * 1024, QStringLiteral("Es demasiado grande para ser una lista de citas."), &motivo);
    if (!contenido) {
        // Sin su archivo no hay cita del día, pero todo lo demás sirve: se dice una vez y la orden se apaga.
        m_avisosArranque << QStringLiteral("No se pudo leer el archivo de citas:\r%1\r%2\r"
                                           "El programa sigue sin la cita del día.")
                                .arg(QDir::toNativeSeparators(ruta), motivo);
        Accion(QStringLiteral("AyudaCita"))->setEnabled(false);
        Ajustes->MuestraCitaDia = {};
        return;
    }
    m_listaCitas = LineasCitas(*contenido);
}

void TOrvelaForm::ArchivoSalirExecute()
{
    close();
}

void TOrvelaForm::closeEvent(QCloseEvent *evento)
{
    // Las notas cambiadas se guardan sin preguntar (sin nombre: el diálogo). Si no quedan guardadas (falla, o el
    // usuario cancela el diálogo) la ventana sigue abierta, para no perderlas.
    if (!m_editorApuntes->GuardaAlCerrar()) {
        evento->ignore();
        return;
    }
    evento->accept();
    m_cerrando = true;
    Q_EMIT Cerrando();
}

void TOrvelaForm::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (m_primeraVez) {
        m_primeraVez = false;
        // Los anchos de los paneles los pone la restauración de los ajustes, justo antes.
        resizeDocks({BibliaPanel, UtilidadesPanel}, {300, 260}, Qt::Vertical);
        // Tras el primer reparto de los paneles: la lista de capítulos, angosta; y la ventana, que pudo crecer hasta
        // lo que piden sus paneles y su texto, dentro del escritorio.
        QTimer::singleShot(0, ExploradorPanel, &PanelExplorador::AjustaSeparador);
        QTimer::singleShot(0, this, [this] {
            if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                return;
            // Con los paneles que dejó la restauración ya en la cuenta del mínimo.
            layout()->activate();
            MeteEnPantalla(*this);
        });
        // La primera página ya la construyó la restauración de los ajustes, sin entrada de historia.
        Visor->setFocus();
    }
}

bool TOrvelaForm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Paint && objeto == Visor->viewport() && !m_pintada) {
        m_pintada = true;
        Visor->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, &TOrvelaForm::TrasPrimeraPagina);
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TOrvelaForm::HCopiarExecute()
{
    if (Visor->LongitudSeleccion() > 0)
        Visor->CopiaAlPortapapeles();
}

void TOrvelaForm::HSeleccionaTodoExecute()
{
    Visor->SeleccionaTodo();
}

void TOrvelaForm::VerPropiedadesExecute()
{
    const int actual = m_estado.BibliaActual();
    if (Lectura->EsPestanaCompara() || actual < 1 || actual > m_estado.NumBiblias())
        return;
    const TBiblia3 &b = m_estado.Biblia(actual);
    Dialogos::Actual().Informacion(
        this, QStringList{b.Abbreviation, b.Name, b.Description, b.Copyright, b.Information}.join(u'\r'));
}

void TOrvelaForm::BuscarLinkClick()
{
    Accion(QStringLiteral("HerramOpciones"))->trigger();
}

void TOrvelaForm::AyudaContenido1Execute()
{
    // Una sola ventana de ayuda, no modal, que vuelve al tema de la ventana principal.
    if (!m_ayuda) {
        m_ayuda = new VentanaAyuda(this);
        m_ayuda->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_ayuda->MuestraTema(VentanaAyuda::TemaDe(this));
    m_ayuda->show();
    m_ayuda->raise();
    m_ayuda->activateWindow();
}

bool TOrvelaForm::ImprimeApuntes() const
{
    return m_impresion->ImprimirApuntes();
}
const QString &TOrvelaForm::Apunte() const
{
    return ApuntesDP->Apunte().Nombre();
}
bool TOrvelaForm::EsApunteNuevo() const
{
    return ApuntesDP->Apunte().Nuevo();
}
bool TOrvelaForm::EsApunteModificado() const
{
    return ApuntesDP->Apunte().Modificado();
}
const EstilosTexto &TOrvelaForm::EstilosPagina() const
{
    return Lectura->Estilos;
}
bool TOrvelaForm::EsPestanaCompara() const
{
    return Lectura->EsPestanaCompara();
}
int TOrvelaForm::PestanaElegida() const
{
    return Lectura->TabIndex();
}
const VistaPrincipal &TOrvelaForm::Vistas() const
{
    return *Vista;
}
const GuardaFormaPrincipal &TOrvelaForm::AjustesVentana() const
{
    return *Ajustes;
}
