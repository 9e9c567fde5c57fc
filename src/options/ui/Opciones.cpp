/*
 * Options dialog with two tabs, Apariencia and Varios, whose controls are tied to saved settings
 * through AlmacenVentana. Each handler adds a Cambio mark to m_cambios. Some apply at once: the
 * interface theme goes through m_v.Temas, and the field background is written into the main
 * styles. The rest wait for "Aceptar", which passes m_cambios and Eleccion to Acepta with the
 * dialog itself as the DestinoOpciones, forwarding each step to m_v's callbacks. "Cancelar" puts
 * back the EstadoInicial from TomaEstado. Show edits happen inside a catalog transaction opened in
 * FormCreate, confirmed by ConfirmaCatalogo and rolled back by FormClose. done() saves settings,
 * rewinding the controls to m_alAbrir unless accepted.
 */
#include "Opciones.h"

#include "Accesibilidad.h"
#include "AjustesOpciones.h"
#include "AlmacenVentana.h"
#include "BaseDatos.h"
#include "Catalogo.h"
#include "Dialogos.h"
#include "MotorVoz.h"
#include "PaginaMuestra.h"
#include "SelectorColor.h"
#include "Temas.h"
#include "VisorHtml.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stored as the "TemaAyuda" property in FormCreate.
constexpr int TemaAyudaOpciones = 10;
// Passed to setFixedSize, so the dialog cannot be resized.
constexpr int AnchoCliente = 734;
constexpr int AltoCliente = 516;

// `senala`: el control que la etiqueta nombra (también para los lectores de pantalla).
QLabel *Rotulo(const QString &texto, QWidget *padre, QWidget *senala = nullptr)
{
    auto *rotulo = new QLabel(texto, padre);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rotulo->setBuddy(senala);
    return rotulo;
}

// All four font boxes share one family model and start with no entry and an empty edit text until
// settings are restored.
QComboBox *SelectorFuente(const QString &nombre, QStringListModel *familias, QWidget *padre)
{
    auto *caja = new QComboBox(padre);
    caja->setObjectName(nombre);
    caja->setEditable(true);
    // El nombre escrito vale tal cual: ni se completa ni se agrega a la lista.
    caja->setCompleter(nullptr);
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setModel(familias);
    caja->setCurrentIndex(-1);
    caja->setEditText(QString());
    caja->setMaxVisibleItems(16);
    return caja;
}

// Un color guardado que se sabe dibujar: RGB o color de sistema.
bool EsPalabraColor(qint32 valor)
{
    return ColoresSistema::EsColorDibujable(quint32(valor));
}

} // namespace

TOpcionesForm::TOpcionesForm(VentanaOpciones ventana, QWidget *parent)
    : QDialog(parent)
    , m_v(std::move(ventana))
{
    setObjectName(QStringLiteral("TOpcionesForm"));
    setWindowTitle(QStringLiteral("Opciones"));
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPixelSize(11);
    letra.setStyleHint(QFont::SansSerif);
    setFont(letra);
    setFixedSize(AnchoCliente, AltoCliente);
    // Centers the dialog in the primary screen's available area; with no primary screen, it keeps
    // its default position.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    // Controls must exist before CreaAjustes binds settings to them, and FormCreate reads their
    // values afterwards.
    CreaControles();
    CreaAjustes();
    FormCreate();
    // Runs last, once every control of the dialog exists.
    NombraParaLectores(this);
}

TOpcionesForm::~TOpcionesForm()
{
    // Un diálogo que nunca llegó a cerrarse tampoco deja cambios en el catálogo.
    FormClose();
}

void TOpcionesForm::CreaControles()
{
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(8, 8, 8, 8);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("PaginasPC"));
    Paginas->addTab(CreaApariencia(), QStringLiteral("Apariencia"));
    Paginas->addTab(CreaVarios(), QStringLiteral("Varios"));
    columna->addWidget(Paginas, 1);

    ReiniciarBtn = new QPushButton(QStringLiteral("Reiniciar"), this);
    ReiniciarBtn->setObjectName(QStringLiteral("ReiniciarBtn"));
    // Only "Aceptar" is the default button, so Enter in the dialog triggers it.
    ReiniciarBtn->setAutoDefault(false);
    AceptarBtn = new QPushButton(QStringLiteral("Aceptar"), this);
    AceptarBtn->setObjectName(QStringLiteral("AceptarBtn"));
    AceptarBtn->setDefault(true);
    CancelarBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelarBtn->setObjectName(QStringLiteral("CancelarBtn"));
    CancelarBtn->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addWidget(ReiniciarBtn);
    botones->addStretch(1);
    botones->addWidget(AceptarBtn);
    botones->addWidget(CancelarBtn);
    columna->addLayout(botones);
    connect(ReiniciarBtn, &QPushButton::clicked, this, &TOpcionesForm::ReiniciarBtnClick);
    connect(AceptarBtn, &QPushButton::clicked, this, &TOpcionesForm::AceptarBtnClick);
    connect(CancelarBtn, &QPushButton::clicked, this, &TOpcionesForm::CancelarBtnClick);
}

QWidget *TOpcionesForm::CreaApariencia()
{
    auto *pagina = new QWidget(Paginas);
    pagina->setObjectName(QStringLiteral("Apariencia"));
    auto *fila = new QHBoxLayout(pagina);
    auto *columnaIzquierda = new QWidget(pagina);
    // La muestra se lleva el resto del ancho.
    columnaIzquierda->setFixedWidth(400);
    auto *izquierda = new QVBoxLayout(columnaIzquierda);
    izquierda->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(columnaIzquierda, 0);

    auto *general = new QGroupBox(QStringLiteral("General"), columnaIzquierda);
    auto *g = new QGridLayout(general);
    TemasCB = new QComboBox(general);
    TemasCB->setObjectName(QStringLiteral("TemasCB"));
    // Editable with no completer and no insertion: typed text is handled through textEdited and
    // never added to the list.
    TemasCB->setEditable(true);
    TemasCB->setCompleter(nullptr);
    TemasCB->setInsertPolicy(QComboBox::NoInsert);
    TemasCB->addItems(Temas::Nombres());
    // Preselected theme until a saved index is restored.
    TemasCB->setCurrentIndex(2);
    g->addWidget(Rotulo(QStringLiteral("Tema de la interfaz:"), general, TemasCB), 0, 0);
    g->addWidget(TemasCB, 0, 1);
    auto *iconos = new QGroupBox(QStringLiteral("Iconos de la Barra:"), general);
    iconos->setObjectName(QStringLiteral("IconosRG"));
    iconos->setAccessibleName(QStringLiteral("Iconos de la barra"));
    auto *iconosFila = new QHBoxLayout(iconos);
    IconosRG = new QButtonGroup(iconos);
    IconosRG->setObjectName(QStringLiteral("IconosRG"));
    const QString nombresIconos[] = {QStringLiteral("Grandes"), QStringLiteral("Pequeños")};
    for (int i = 0; i < 2; ++i) {
        auto *boton = new QRadioButton(nombresIconos[i], iconos);
        boton->setObjectName(QStringLiteral("IconosRG%1").arg(i));
        IconosRG->addButton(boton, i);
        iconosFila->addWidget(boton);
    }
    IconosRG->button(0)->setChecked(true);
    g->addWidget(iconos, 1, 0, 1, 2);
    ColorCampoBtn = new QPushButton(QStringLiteral("Color"), general);
    ColorCampoBtn->setObjectName(QStringLiteral("ColorCampoBtn"));
    ColorCampoBtn->setAutoDefault(false);
    g->addWidget(Rotulo(QStringLiteral("Fondo de campos:"), general, ColorCampoBtn), 2, 0);
    g->addWidget(ColorCampoBtn, 2, 1);
    izquierda->addWidget(general);

    auto *texto = new QGroupBox(QStringLiteral("Texto bíblico"), columnaIzquierda);
    texto->setObjectName(QStringLiteral("TextoBiblico"));
    auto *t = new QGridLayout(texto);
    TextosCB = new QComboBox(texto);
    TextosCB->setObjectName(QStringLiteral("TextosCB"));
    TextosCB->setEditable(true);
    TextosCB->setCompleter(nullptr);
    TextosCB->setInsertPolicy(QComboBox::NoInsert);
    // No entry is selected but "Default" is shown, so IndiceEsquema returns -1 at this point.
    TextosCB->addItems(TablaTemas::Nombres());
    TextosCB->setCurrentIndex(-1);
    TextosCB->setEditText(TablaTemas::TextoDiseno);

    auto *familias = new QStringListModel(QFontDatabase::families(), this);
    FuenteTexCB = SelectorFuente(QStringLiteral("FuenteTexCB"), familias, texto);
    FuenteNumCB = SelectorFuente(QStringLiteral("FuenteNumCB"), familias, texto);
    FuenteVerCB = SelectorFuente(QStringLiteral("FuenteVerCB"), familias, texto);
    FuenteLibCB = SelectorFuente(QStringLiteral("FuenteLibCB"), familias, texto);
    // Hidden but still placed in the grid, bound to a setting and copied by Eleccion.
    FuenteVerCB->hide();

    const QList<EntradaColor> &paletaTexto = PaletasColor::Texto();
    // Text selectors share the static Texto palette; each background selector gets its own Fondo
    // list with its own "more colors" label.
    const auto selectorTexto = [&](const char *nombre, PalabraColor color) {
        auto *s = new SelectorColor(paletaTexto, 4, texto);
        s->setObjectName(QString::fromLatin1(nombre));
        s->PonColor(color);
        return s;
    };
    const auto selectorFondo = [&](const char *nombre, const QString &mas, PalabraColor color) {
        auto *s = new SelectorColor(PaletasColor::Fondo(mas), 8, texto);
        s->setObjectName(QString::fromLatin1(nombre));
        s->PonColor(color);
        return s;
    };
    // Colors shown before any setting is restored.
    const ColoresEsquema d = TablaTemas::SelectoresDiseno;
    ColorTexCB = selectorTexto("ColorTexCB", d.Texto);
    ColorNumCB = selectorTexto("ColorNumCB", d.Numero);
    ColorVerCB = selectorTexto("ColorVerCB", d.Verso);
    ColorFonCB = selectorFondo("ColorFonCB", PaletasColor::MasColores, d.Fondo);
    ColorLibCB = selectorTexto("ColorLibCB", d.Libro);
    ColorFondoLibCB = selectorFondo("ColorFondoLibCB", PaletasColor::MasColoresLibro, d.LibroFondo);

    // One row per grid line: label, optional font box and color control; the row index is the grid
    // row.
    const struct
    {
        const char16_t *rotulo;
        QWidget *fuente;
        QWidget *color;
    } filas[] = {
        {u"Tema:", nullptr, TextosCB},
        {u"Texto principal:", FuenteTexCB, ColorTexCB},
        {u"Numeración:", FuenteNumCB, ColorNumCB},
        {u"Verso activo:", FuenteVerCB, ColorVerCB},
        {u"Fondo del Texto:", nullptr, ColorFonCB},
        {u"Libro:", FuenteLibCB, ColorLibCB},
        {u"Fondo libro:", nullptr, ColorFondoLibCB},
    };
    QWidget *anterior = nullptr;
    for (int i = 0; i < int(std::size(filas)); ++i) {
        // Tab va fila por fila: letra y color de una, luego los de la siguiente.
        for (QWidget *control : {filas[i].fuente, filas[i].color}) {
            if (!control)
                continue;
            if (anterior)
                QWidget::setTabOrder(anterior, control);
            anterior = control;
        }
        // chopped(1) drops the trailing colon, so "Libro:" gives the names "Libro, letra" and
        // "Libro, color", and a row without a font gets just "Fondo libro".
        const QString rotulo = QString::fromUtf16(filas[i].rotulo).chopped(1);
        if (filas[i].fuente)
            filas[i].fuente->setAccessibleName(rotulo + QStringLiteral(", letra"));
        filas[i].color->setAccessibleName(filas[i].fuente ? rotulo + QStringLiteral(", color") : rotulo);
        t->addWidget(Rotulo(QString::fromUtf16(filas[i].rotulo), texto), i, 0);
        if (filas[i].fuente)
            t->addWidget(filas[i].fuente, i, 1);
        t->addWidget(filas[i].color, i, 2);
    }
    t->setColumnMinimumWidth(1, 130);
    t->setColumnMinimumWidth(2, 110);
    izquierda->addWidget(texto);
    izquierda->addStretch(1);

    auto *muestra = new QWidget(pagina);
    muestra->setObjectName(QStringLiteral("MuestraPanel"));
    auto *m = new QVBoxLayout(muestra);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(2);
    m->addWidget(Rotulo(QStringLiteral("Muestra:"), muestra));
    MuestraToolbar = new QToolBar(muestra);
    MuestraToolbar->setObjectName(QStringLiteral("MuestraToolbar"));
    // Side 0 matches the default "Grandes" button.
    MuestraToolbar->setIconSize(AjustesOpciones::LadoIconos(0));
    if (m_v.BarraHerramientas) {
        // Una copia que no hace nada: solo enseña el tamaño de los iconos.
        for (QAction *a : m_v.BarraHerramientas->actions()) {
            if (a->isSeparator()) {
                MuestraToolbar->addSeparator();
                continue;
            }
            QWidget *boton = m_v.BarraHerramientas->widgetForAction(a);
            // Invisible actions and actions without a widget are skipped; separators are kept.
            if (!a->isVisible() || !boton)
                continue;
            auto *copia = MuestraToolbar->addAction(a->icon(), a->text());
            copia->setToolTip(a->toolTip());
            // Copies the text-beside-icon style, so the sample matches the main toolbar's width.
            if (auto *b = qobject_cast<QToolButton *>(boton);
                b && b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
                if (auto *c = qobject_cast<QToolButton *>(MuestraToolbar->widgetForAction(copia)))
                    c->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            }
        }
    }
    m->addWidget(MuestraToolbar);
    LibroP = new QFrame(muestra);
    LibroP->setObjectName(QStringLiteral("LibroP"));
    LibroP->setFixedHeight(30);
    auto *p = new QHBoxLayout(LibroP);
    p->setContentsMargins(0, 0, 0, 0);
    LibroF = new QFrame(LibroP);
    LibroF->setObjectName(QStringLiteral("LibroF"));
    auto *f = new QHBoxLayout(LibroF);
    f->setContentsMargins(8, 0, 4, 0);
    // Starts as bold 19-pixel Arial; PintaMuestra later replaces only its family.
    LibroL = new QLabel(PaginaMuestra::Libro, LibroF);
    LibroL->setObjectName(QStringLiteral("LibroL"));
    QFont letraLibro(QStringLiteral("Arial"));
    letraLibro.setPixelSize(19);
    letraLibro.setBold(true);
    LibroL->setFont(letraLibro);
    f->addWidget(LibroL);
    p->addWidget(LibroF);
    m->addWidget(LibroP);
    Visor = new VisorHtml(VisorHtml::Tipo::Muestra, muestra);
    m->addWidget(Visor, 1);
    fila->addWidget(muestra, 1);

    // activated fires only on a user choice, so programmatic index changes do not apply a theme.
    connect(TemasCB, &QComboBox::activated, this, [this](int i) { TemasCBChange(TemasCB->itemText(i)); });
    // A typed name is sent to the theme manager on each keystroke.
    connect(TemasCB->lineEdit(), &QLineEdit::textEdited, this, &TOpcionesForm::TemasCBChange);
    // idToggled fires for the button being unchecked and for the one being checked; only the
    // checked one reacts, so one click gives one IconosRGClick.
    connect(IconosRG, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado)
            IconosRGClick(id);
    });
    connect(ColorCampoBtn, &QPushButton::clicked, this, &TOpcionesForm::ColorCampoBtnClick);
    connect(TextosCB, &QComboBox::activated, this, &TOpcionesForm::TextosCBChange);
    connect(TextosCB->lineEdit(), &QLineEdit::textEdited, this, &TOpcionesForm::TextosCBChange);
    const std::pair<SelectorColor *, Cambio> colores[] = {{ColorTexCB, caTexto}, {ColorNumCB, caNumeracion},
                                                          {ColorVerCB, caVerso}, {ColorFonCB, caFondoTexto},
                                                          {ColorLibCB, caLibro}, {ColorFondoLibCB, caFondoLibro}};
    for (const auto &[selector, marca] : colores) {
        // The selector and its mark are captured by value, one lambda per selector.
        connect(selector, &SelectorColor::Seleccionado, this,
                [this, s = selector, c = marca](int entrada) { ColorElegido(s, c, entrada); });
    }
    const std::pair<QComboBox *, Cambio> fuentes[] = {
        {FuenteTexCB, caTexto}, {FuenteNumCB, caNumeracion}, {FuenteVerCB, caVerso}, {FuenteLibCB, caLibro}};
    for (const auto &[caja, marca] : fuentes) {
        // textEdited comes only from typing, so setEditText calls in ReiniciarBtnClick or
        // VuelveAlAbrir add no mark.
        connect(caja, &QComboBox::activated, this, [this, c = marca] { FuenteElegida(c); });
        connect(caja->lineEdit(), &QLineEdit::textEdited, this, [this, c = marca] { FuenteElegida(c); });
    }
    return pagina;
}

QWidget *TOpcionesForm::CreaVarios()
{
    auto *pagina = new QWidget(Paginas);
    pagina->setObjectName(QStringLiteral("Varios"));
    auto *columna = new QVBoxLayout(pagina);

    auto *biblias = new QGroupBox(QStringLiteral("Biblias:"), pagina);
    auto *b = new QHBoxLayout(biblias);
    BibliasCLB = new QListWidget(biblias);
    BibliasCLB->setObjectName(QStringLiteral("BibliasCLB"));
    BibliasCLB->setAccessibleName(QStringLiteral("Biblias"));
    b->addWidget(BibliasCLB, 1);
    auto *nota = new QVBoxLayout;
    auto *importante = new QLabel(QStringLiteral("Importante:"), biblias);
    importante->setObjectName(QStringLiteral("ImportanteLbl"));
    QFont negrita = importante->font();
    negrita.setBold(true);
    importante->setFont(negrita);
    auto *aviso = new QLabel(QStringLiteral("Para observar los cambios\nnecesitará cerrar Orvela\n"
                                            "y luego volver a ejecutarlo."),
                             biblias);
    aviso->setObjectName(QStringLiteral("AvisoLbl"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    aviso->setFont(arial);
    aviso->setStyleSheet(QStringLiteral("color: red;"));
    nota->addWidget(importante);
    nota->addWidget(aviso);
    nota->addStretch(1);
#ifdef ORVELA_IMPORTA_VERSIONES
    ImportarBtn = new QPushButton(QStringLiteral("Importar versiones..."), biblias);
    ImportarBtn->setObjectName(QStringLiteral("ImportarVersionesBtn"));
    ImportarBtn->setAutoDefault(false);
    ImportarBtn->setToolTip(QStringLiteral("Agrega a la lista las Biblias instaladas en el sistema"));
    nota->addWidget(ImportarBtn, 0, Qt::AlignLeft);
    connect(ImportarBtn, &QPushButton::clicked, this, &TOpcionesForm::ImportarBtnClick);
#endif
    b->addLayout(nota, 1);
    columna->addWidget(biblias, 1);

    auto *voces = new QGroupBox(QStringLiteral("Voces:"), pagina);
    auto *v = new QGridLayout(voces);
    VocesCB = new QComboBox(voces);
    VocesCB->setObjectName(QStringLiteral("VocesCB"));
    v->addWidget(Rotulo(QStringLiteral("Selecione una voz:"), voces, VocesCB), 0, 0);
    v->addWidget(VocesCB, 1, 0, 1, 2);
    VelocidadLbl = Rotulo(QString(), voces);
    VelocidadLbl->setObjectName(QStringLiteral("VelocidadLbl"));
    VelocidadTB = new QSlider(Qt::Horizontal, voces);
    VelocidadTB->setObjectName(QStringLiteral("VelocidadTB"));
    // Range comes from the speech engine limits, and each tick and page step is one unit.
    VelocidadTB->setRange(MotorVoz::RateMinimo, MotorVoz::RateMaximo);
    VelocidadTB->setTickPosition(QSlider::TicksBelow);
    VelocidadTB->setTickInterval(1);
    VelocidadTB->setPageStep(1);
    VolumenLbl = Rotulo(QString(), voces);
    VolumenLbl->setObjectName(QStringLiteral("VolumenLbl"));
    VolumenTB = new QSlider(Qt::Horizontal, voces);
    VolumenTB->setObjectName(QStringLiteral("VolumenTB"));
    VolumenTB->setRange(0, MotorVoz::VolumeMaximo);
    VolumenTB->setTickPosition(QSlider::NoTicks);
    // Sus rótulos cambian con el valor: el nombre es fijo, no el del grupo "Voces:".
    VelocidadTB->setAccessibleName(QStringLiteral("Velocidad"));
    VolumenTB->setAccessibleName(QStringLiteral("Volumen"));
    v->addWidget(VelocidadLbl, 2, 0);
    v->addWidget(VelocidadTB, 3, 0);
    v->addWidget(VolumenLbl, 2, 1);
    v->addWidget(VolumenTB, 3, 1);
    columna->addWidget(voces);

    // itemChanged also fires on programmatic edits, such as LlenaBiblias setting check states,
    // which is why m_llenando exists.
    connect(BibliasCLB, &QListWidget::itemChanged, this, &TOpcionesForm::BibliasCLBClickCheck);
    connect(VocesCB, &QComboBox::activated, this, &TOpcionesForm::VocesCBChange);
    connect(VelocidadTB, &QSlider::valueChanged, this, &TOpcionesForm::VelocidadTBChange);
    connect(VolumenTB, &QSlider::valueChanged, this, &TOpcionesForm::VolumenTBChange);
    return pagina;
}

void TOpcionesForm::CreaAjustes()
{
    GuardaDatos = new AlmacenVentana(this, QStringLiteral("GuardaDatos"), m_v.Clave, AjustesOpciones::Seccion, false);
    AlmacenFormulario &a = GuardaDatos->Almacen();
    // Binds a combo box index: `lee` gives the value to save; a restored value is accepted only
    // within 0..count-1 and applied only when it differs from the current one.
    const auto indice = [&a](const QString &nombre, QComboBox *caja, std::function<int()> lee) {
        a.PropiedadEntero(
            nombre, std::move(lee),
            [caja](qint32 v) {
                // Sin entrada elegida se queda el texto de diseño.
                if (v >= 0 && v != caja->currentIndex())
                    caja->setCurrentIndex(v);
            },
            [caja](qint32 v) { return v >= 0 && v < caja->count(); });
    };
    // Font names are saved and restored as plain edit text, even names not in the family list.
    const auto texto = [&a](const QString &nombre, QComboBox *caja) {
        a.PropiedadTexto(
            nombre, [caja] { return caja->currentText(); }, [caja](const QString &v) { caja->setEditText(v); });
    };
    // A stored color is accepted only if EsPalabraColor says it can be drawn.
    const auto color = [&a](const QString &nombre, SelectorColor *s) {
        a.PropiedadEntero(
            nombre, [s] { return qint32(s->SelectedColor()); }, [s](qint32 v) { s->PonColor(PalabraColor(v)); },
            EsPalabraColor);
    };
    const auto deslizador = [&a](const QString &nombre, QSlider *d) {
        a.PropiedadEntero(
            nombre, [d] { return d->value(); }, [d](qint32 v) { d->setValue(v); },
            [d](qint32 v) { return v >= d->minimum() && v <= d->maximum(); });
    };
    // Properties are bound by position: p[i] must stay paired with the matching control, and
    // reordering either list breaks the mapping.
    const std::span<const QString> p = AjustesOpciones::Propiedades();
    // Saves the index of the shown text, which is -1 when the typed text is no theme name.
    indice(p[0], TemasCB, [this] { return TemasCB->findText(TemasCB->currentText()); });
    // Only 0 and 1 are accepted, so button(v) always finds a button.
    a.PropiedadEntero(
        p[1], [this] { return IndiceIconos(); }, [this](qint32 v) { IconosRG->button(v)->setChecked(true); },
        [](qint32 v) { return v == 0 || v == 1; });
    indice(p[2], TextosCB, [this] { return IndiceEsquema(); });
    texto(p[3], FuenteTexCB);
    texto(p[4], FuenteNumCB);
    texto(p[5], FuenteVerCB);
    texto(p[6], FuenteLibCB);
    color(p[7], ColorTexCB);
    color(p[8], ColorNumCB);
    color(p[9], ColorVerCB);
    color(p[10], ColorFonCB);
    color(p[11], ColorLibCB);
    color(p[12], ColorFondoLibCB);
    indice(p[13], VocesCB, [this] { return VocesCB->currentIndex(); });
    deslizador(p[14], VelocidadTB);
    deslizador(p[15], VolumenTB);
    // Registers the personal colors as extra saved values, with their defaults written as
    // integers.
    for (const AjustesOpciones::Valor &v : AjustesOpciones::Valores())
        a.ValorGuardado(v.nombre, QString::number(qint32(v.porDefecto)));
    GuardaDatos->AlRestaurar([this] { GuardaDatosRestorePlacement(); });
}

void TOpcionesForm::FormCreate()
{
    setProperty("TemaAyuda", TemaAyudaOpciones);
    // Snapshot for "Cancelar", taken before any change.
    TomaEstado();
    PintaMuestra();
    // The dialog starts with no pending change.
    m_cambios = {};

    // The list is filled before the transaction opens, from the committed Show values.
    LlenaBiblias();
    if (Catalogo *c = m_v.Catalogo) {
        try {
            c->IniciaTransaccion();
        } catch (const ErrorBaseDatos &e) {
            // Sin transacción, un cambio de la lista quedaría escrito aunque se cancele: la lista no se toca.
            BibliasCLB->setEnabled(false);
            Dialogos::Actual().Error(this, e.Mensaje());
        }
    }
    // Importing needs a catalog and an editable list.
    if (ImportarBtn)
        ImportarBtn->setEnabled(m_v.Catalogo && BibliasCLB->isEnabled());

    for (int i = 0; i < m_v.Voces.Count(); ++i)
        VocesCB->addItem(m_v.Voces.Item(i).GetDescription(0), i);
    if (m_v.SpVoz) {
        if (VocesCB->count() > 0)
            VocesCB->setCurrentIndex(VocesCB->findText(m_v.SpVoz->Voice().GetDescription(0), Qt::MatchFixedString));
        VelocidadTB->setValue(m_v.SpVoz->Rate());
        // Called directly because setValue emits nothing when the value is already current, and
        // the label would stay empty.
        VelocidadTBChange(VelocidadTB->value());
        VolumenTB->setValue(m_v.SpVoz->Volume());
        VolumenTBChange(VolumenTB->value());
    }
}

void TOpcionesForm::GuardaDatosRestorePlacement()
{
    for (const AjustesOpciones::Valor &v : AjustesOpciones::Valores()) {
        const auto leido = FormatoAjustes::LeeEntero(GuardaDatos->LeeValor(v.nombre));
        // Each saved personal color is written through a member pointer; a missing, unreadable or
        // undrawable value falls back to its default.
        m_personales.*v.campo = leido && EsPalabraColor(*leido) ? PalabraColor(*leido) : v.porDefecto;
    }
    // Retaken because restoring changed the theme, icons and scheme controls.
    TomaEstado();
    // Replaces any earlier marks: after a restore, "Aceptar" always rewrites the page fonts and
    // colors from the selectors.
    m_cambios = MarcasEstilo;
    // A scheme from the list overrides the restored selector colors; with typed text (index -1)
    // they stay.
    if (const auto colores = ColoresDeEsquema(IndiceEsquema(), m_personales))
        PonSelectores(*colores);
    PintaMuestra();
    // What done() puts back when the dialog is not accepted.
    m_alAbrir = TomaAlAbrir();
    // Saving in done() happens only after a restore has run.
    m_restaurado = true;
}

// ---- Manejadores ----

void TOpcionesForm::TemasCBChange(const QString &texto)
{
    m_cambios |= caTema;
    // Applied to the window at once; "Cancelar" sets back the saved theme.
    if (m_v.Temas)
        m_v.Temas->PonTema(texto);
}

void TOpcionesForm::IconosRGClick(int indice)
{
    m_cambios |= caIconos;
    // Only the sample toolbar changes now; the main toolbar follows at "Aceptar" through
    // PonIconos.
    MuestraToolbar->setIconSize(AjustesOpciones::LadoIconos(indice));
}

void TOpcionesForm::ColorCampoBtnClick()
{
    EstilosTexto &estilos = *m_v.Estilos;
    // No result means the color dialog was cancelled, and nothing changes.
    const auto elegido = Dialogos::Actual().Color(this, ColorQt(estilos.ColorFondoCam));
    if (!elegido)
        return;
    // Written straight into the main styles; Acepta then only reapplies them, and RestauraEstado
    // copies the old styles back on cancel.
    estilos.ColorFondoCam = ColoresSistema::DeQColor(*elegido);
    m_cambios |= caFondoCampos;
    PintaMuestra();
}

void TOpcionesForm::BibliasCLBClickCheck(QListWidgetItem *entrada)
{
    // Ignores the list being filled, a missing catalog and the partial state.
    if (m_llenando || !m_v.Catalogo || entrada->checkState() == Qt::PartiallyChecked)
        return;
    const bool mostrar = entrada->checkState() == Qt::Checked;
    try {
        // The rowid comes from item data; false means the row is gone, and no mark is added.
        if (!Versiones::Alterna(*m_v.Catalogo, entrada->data(Qt::UserRole).toLongLong(), mostrar))
            return;
        m_cambios |= caBiblias;
    } catch (const ErrorBaseDatos &e) {
        // La marca vuelve a lo que hay en el catálogo: nada dice que se guardó.
        const QSignalBlocker bloqueo(BibliasCLB);
        entrada->setCheckState(mostrar ? Qt::Unchecked : Qt::Checked);
        Dialogos::Actual().Error(this, e.Mensaje());
    }
}

void TOpcionesForm::VocesCBChange()
{
    m_cambios |= caVoz;
}

void TOpcionesForm::VelocidadTBChange(int posicion)
{
    m_cambios |= caVelocidad;
    // The label shows a fixed prefix followed by the slider value, for example prefix + "5".
    VelocidadLbl->setText(VelocidadPrefijo + QString::number(posicion));
}

void TOpcionesForm::VolumenTBChange(int posicion)
{
    m_cambios |= caVolumen;
    VolumenLbl->setText(VolumenPrefijo + QString::number(posicion));
}

void TOpcionesForm::AceptarBtnClick()
{
    Acepta(m_cambios, Eleccion(), *this);
    // accept() goes through done(Accepted), which keeps the current choices.
    accept();
}

void TOpcionesForm::CancelarBtnClick()
{
    // Without any mark there is nothing applied to undo.
    if (m_cambios)
        RestauraEstado();
    reject();
}

void TOpcionesForm::keyPressEvent(QKeyEvent *evento)
{
    // Escape es "Cancelar"; el botón de cerrar de la ventana no pasa por aquí.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        CancelarBtnClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TOpcionesForm::ReiniciarBtnClick()
{
    // Seleccionar el tema en la lista no lo aplica: lo hará "Aceptar".
    TemasCB->setCurrentIndex(1);
    IconosRG->button(0)->setChecked(true);
    m_cambios |= caTema | caIconos | MarcasEstilo;
    // Written into the main styles at once, like the field background.
    Reinicia(*m_v.Estilos);
    // Los selectores van a los mismos valores; si no, "Aceptar" copiaría encima los que había.
    const SelectoresTexto s = SelectoresReiniciados();
    FuenteTexCB->setEditText(s.fuenteTexto);
    FuenteNumCB->setEditText(s.fuenteNumero);
    FuenteVerCB->setEditText(s.fuenteVerso);
    FuenteLibCB->setEditText(s.fuenteLibro);
    PonSelectores(s.colores);
    // Factory colors count as personal colors: the list shows "Personalizado" and m_personales
    // takes them.
    PonEsquemaSinAviso(TablaTemas::Personalizado);
    GuardaPersonales();
    PintaMuestra();
}

void TOpcionesForm::TextosCBChange()
{
    // El nombre de un esquema escrito entero vale como elegido de la lista.
    const int escrito = TextosCB->findText(TextosCB->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // For example, typing "Bosque" in full selects index 3. Signals are blocked to avoid re-entry,
    // and the cursor is put back because changing the index replaces the edit text.
    if (escrito >= 0 && escrito != TextosCB->currentIndex()) {
        const QSignalBlocker bloqueo(TextosCB);
        const int cursor = TextosCB->lineEdit()->cursorPosition();
        TextosCB->setCurrentIndex(escrito);
        TextosCB->lineEdit()->setCursorPosition(cursor);
    }
    // Typed text that is no scheme leaves the selector colors as they are.
    if (const auto colores = ColoresDeEsquema(IndiceEsquema(), m_personales))
        PonSelectores(*colores);
    m_cambios |= MarcasEstilo;
    PintaMuestra();
}

void TOpcionesForm::ColorElegido(SelectorColor *selector, Cambio marca, int entrada)
{
    // Only a background palette entry at 41 has no color; a chosen dialog color replaces the
    // selector's color.
    if (entrada == PaletasColor::EntradaMasColores && !selector->Entradas().at(entrada).color) {
        // Cancelar el diálogo deja el color que había; la lista pasa igual a "Personalizado".
        if (const auto color = Dialogos::Actual().Color(this, ColorQt(selector->SelectedColor())))
            selector->PonColor(ColoresSistema::DeQColor(*color));
    }
    m_cambios |= marca;
    // The last entry is "Personalizado".
    PonEsquemaSinAviso(TextosCB->count() - 1);
    // Any manual color makes all six current selector colors the personal ones.
    GuardaPersonales();
    PintaMuestra();
}

void TOpcionesForm::FuenteElegida(Cambio marca)
{
    m_cambios |= marca;
    PintaMuestra();
}

// ---- Operaciones ----

void TOpcionesForm::LlenaBiblias()
{
    // Sets m_llenando for the whole fill and restores it on return, exceptions included.
    const QScopedValueRollback llenando(m_llenando, true);
    BibliasCLB->clear();
    const Catalogo *c = m_v.Catalogo;
    // With no catalog, the list is only cleared.
    for (int fila = 0; c && fila < c->RecordCount(); ++fila) {
        auto *entrada = new QListWidgetItem(c->Texto(fila, u"Abbreviation"), BibliasCLB);
        entrada->setFlags(entrada->flags() | Qt::ItemIsUserCheckable);
        entrada->setCheckState(c->Valor(fila, u"Show").toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        // The rowid stored here is what BibliasCLBClickCheck passes to Versiones::Alterna.
        entrada->setData(Qt::UserRole, c->RowId(fila));
    }
}

void TOpcionesForm::TomaEstado()
{
    m_estadoInicial = EstadoInicial::Toma(TemasCB->currentText(), IndiceIconos(), IndiceEsquema(), *m_v.Estilos);
}

void TOpcionesForm::RestauraEstado()
{
    if (m_v.Temas)
        m_v.Temas->PonTema(m_estadoInicial.tema);
    // Any value other than 1 checks "Grandes".
    IconosRG->button(m_estadoInicial.iconos == 1 ? 1 : 0)->setChecked(true);
    m_estadoInicial.RestauraEstilos(*m_v.Estilos);
    // Puts back only the scheme list, without firing TextosCBChange.
    PonEsquemaSinAviso(m_estadoInicial.esquema);
}

void TOpcionesForm::PintaMuestra()
{
    const QString libro = FuenteLibCB->currentText();
    // An empty name keeps the previous family, and the font is reset only when the family differs.
    if (!libro.isEmpty() && LibroL->font().family() != libro) {
        QFont f = LibroL->font();
        f.setFamilies({libro});
        LibroL->setFont(f);
    }
    const QString hojaLibro =
        QStringLiteral("color: %1; background: transparent;").arg(ColorQt(ColorLibCB->SelectedColor()).name());
    // Style sheets are set only when changed, avoiding a restyle on each repaint of the sample.
    if (LibroL->styleSheet() != hojaLibro)
        LibroL->setStyleSheet(hojaLibro);
    const QString hojaFondo =
        QStringLiteral("#LibroF { background: %1; }").arg(ColorQt(ColorFondoLibCB->SelectedColor()).name());
    if (LibroF->styleSheet() != hojaFondo)
        LibroF->setStyleSheet(hojaFondo);
    Visor->PonFondoPredeterminado(ColorFonCB->SelectedColor());
    // The viewer is cleared before the new HTML loads.
    Visor->Limpia();
    Visor->CargaHtml(
        PaginaMuestra::Html({FuenteTexCB->currentText(), FuenteNumCB->currentText(), ColorNumCB->SelectedColor(),
                             ColorVerCB->SelectedColor(), ColorTexCB->SelectedColor()}));
}

void TOpcionesForm::GuardaPersonales()
{
    m_personales = Selectores();
}

int TOpcionesForm::IndiceEsquema() const
{
    // Un texto escrito que no es el de la entrada elegida no es ningún esquema.
    const int actual = TextosCB->currentIndex();
    // For example, index 3 showing "Bosque" gives 3, while index 3 with "Bosq" typed gives -1.
    return actual >= 0 && TextosCB->itemText(actual) == TextosCB->currentText() ? actual : -1;
}

void TOpcionesForm::PonEsquemaSinAviso(int indice)
{
    const QSignalBlocker bloqueo(TextosCB);
    // Out-of-range indexes, -1 included, leave the list as is; both the index and the text are set
    // because the editable box can show other text.
    if (indice >= 0 && indice < TextosCB->count()) {
        TextosCB->setCurrentIndex(indice);
        TextosCB->setEditText(TextosCB->itemText(indice));
    }
}

void TOpcionesForm::PonSelectores(const ColoresEsquema &c)
{
    ColorTexCB->PonColor(c.Texto);
    ColorNumCB->PonColor(c.Numero);
    ColorVerCB->PonColor(c.Verso);
    ColorFonCB->PonColor(c.Fondo);
    ColorLibCB->PonColor(c.Libro);
    ColorFondoLibCB->PonColor(c.LibroFondo);
}

ColoresEsquema TOpcionesForm::Selectores() const
{
    return {ColorTexCB->SelectedColor(), ColorNumCB->SelectedColor(), ColorVerCB->SelectedColor(),
            ColorFonCB->SelectedColor(), ColorLibCB->SelectedColor(), ColorFondoLibCB->SelectedColor()};
}

EleccionOpciones TOpcionesForm::Eleccion() const
{
    EleccionOpciones e;
    e.temaInterfaz = TemasCB->currentText();
    e.iconos = IndiceIconos();
    e.fuenteTexto = FuenteTexCB->currentText();
    e.fuenteNumero = FuenteNumCB->currentText();
    e.fuenteVerso = FuenteVerCB->currentText();
    e.fuenteLibro = FuenteLibCB->currentText();
    e.colores = Selectores();
    e.textoEsquema = TextosCB->currentText();
    // A combo box index, not an engine index; PonVoz translates it through itemData.
    e.voz = VocesCB->currentIndex();
    e.velocidad = VelocidadTB->value();
    e.volumen = VolumenTB->value();
    return e;
}

int TOpcionesForm::IndiceIconos() const
{
    // Returns -1 if no button is checked.
    return IconosRG->checkedId();
}

TOpcionesForm::AlAbrir TOpcionesForm::TomaAlAbrir() const
{
    AlAbrir a;
    a.iconos = IndiceIconos();
    a.esquema = IndiceEsquema();
    a.textoEsquema = TextosCB->currentText();
    // Order is text, number, verse, book, the same order VuelveAlAbrir reads them in.
    a.fuentes[0] = FuenteTexCB->currentText();
    a.fuentes[1] = FuenteNumCB->currentText();
    a.fuentes[2] = FuenteVerCB->currentText();
    a.fuentes[3] = FuenteLibCB->currentText();
    a.selectores = Selectores();
    a.personales = m_personales;
    a.voz = VocesCB->currentIndex();
    a.velocidad = VelocidadTB->value();
    a.volumen = VolumenTB->value();
    return a;
}

void TOpcionesForm::VuelveAlAbrir(const AlAbrir &a)
{
    // La lista de temas, al tema en vigor: el que quedó puesto en la ventana.
    if (m_v.Temas) {
        const int tema = TemasCB->findText(m_v.Temas->Tema());
        if (tema >= 0)
            TemasCB->setCurrentIndex(tema);
    }
    {
        // Blocked so IconosRGClick neither resizes the sample nor adds a mark.
        const QSignalBlocker bloqueo(IconosRG);
        IconosRG->button(a.iconos == 1 ? 1 : 0)->setChecked(true);
    }
    PonEsquemaSinAviso(a.esquema);
    // Typed scheme text that was no list entry is put back as text.
    if (a.esquema < 0)
        TextosCB->setEditText(a.textoEsquema);
    FuenteTexCB->setEditText(a.fuentes[0]);
    FuenteNumCB->setEditText(a.fuentes[1]);
    FuenteVerCB->setEditText(a.fuentes[2]);
    FuenteLibCB->setEditText(a.fuentes[3]);
    PonSelectores(a.selectores);
    m_personales = a.personales;
    // setCurrentIndex does not emit activated, so no caVoz mark is added.
    VocesCB->setCurrentIndex(a.voz);
    // Blocked so the labels and marks do not react while the values are put back.
    const QSignalBlocker velocidad(VelocidadTB);
    const QSignalBlocker volumen(VolumenTB);
    VelocidadTB->setValue(a.velocidad);
    VolumenTB->setValue(a.volumen);
}

void TOpcionesForm::done(int resultado)
{
    // m_cerrado makes the save and rollback run once, even if done is called again.
    if (!m_cerrado) {
        m_cerrado = true;
        if (m_restaurado) {
            // Solo "Aceptar" se queda con lo elegido; cualquier otro cierre guarda lo que había al abrir.
            if (resultado != QDialog::Accepted)
                VuelveAlAbrir(m_alAbrir);
            // Personal colors are saved on every close after a restore, accepted or not.
            for (const AjustesOpciones::Valor &v : AjustesOpciones::Valores())
                GuardaDatos->PonValor(v.nombre, QString::number(qint32(m_personales.*v.campo)));
            GuardaDatos->Guarda();
        }
        // Rolls back a transaction still open: after "Aceptar" only one whose confirm failed,
        // otherwise the dialog's edits.
        FormClose();
    }
    QDialog::done(resultado);
}

void TOpcionesForm::FormClose()
{
    // Nothing to undo without a catalog or an open transaction.
    if (!m_v.Catalogo || !m_v.Catalogo->EnTransaccion())
        return;
    try {
        m_v.Catalogo->DeshaceTransaccion();
    } catch (const ErrorBaseDatos &e) {
        Dialogos::Actual().Error(this, e.Mensaje());
    }
}

// ---- Lo que "Aceptar" hace en la ventana principal ----

void TOpcionesForm::PonTemaInterfaz(const QString &nombre)
{
    // Each DestinoOpciones step below does nothing when its callback or object is missing.
    if (m_v.Temas)
        m_v.Temas->PonTema(nombre);
}

void TOpcionesForm::AplicaEstilos()
{
    if (m_v.AplicaEstilos)
        m_v.AplicaEstilos();
}

void TOpcionesForm::MuestraPagina()
{
    if (m_v.MuestraPagina)
        m_v.MuestraPagina();
}

void TOpcionesForm::PonIconos(int indice)
{
    if (m_v.PonIconos)
        m_v.PonIconos(indice);
}

void TOpcionesForm::VerificaBiblias()
{
    if (!m_v.Catalogo)
        return;
    try {
        if (Versiones::VerificaBiblias(*m_v.Catalogo))
            Dialogos::Actual().Error(this, Versiones::MensajeNinguna);
    } catch (const ErrorBaseDatos &e) {
        Dialogos::Actual().Error(this, e.Mensaje());
    }
}

void TOpcionesForm::PonVoz(int indice)
{
    // -1 (no voice chosen) is skipped; itemData gives the engine's index.
    if (indice >= 0 && m_v.PonVoz)
        m_v.PonVoz(VocesCB->itemData(indice).toInt());
}

void TOpcionesForm::DetenVoz()
{
    // Triggers the main window's stop action instead of talking to the engine directly.
    if (m_v.HerramientasDetener)
        m_v.HerramientasDetener->trigger();
}

void TOpcionesForm::PonVelocidad(int velocidad)
{
    if (m_v.SpVoz)
        m_v.SpVoz->SetRate(velocidad);
}

void TOpcionesForm::PonVolumen(int volumen)
{
    if (m_v.SpVoz)
        m_v.SpVoz->SetVolume(volumen);
}

void TOpcionesForm::PonEsquema(const QString &nombre)
{
    if (m_v.PonEsquema)
        m_v.PonEsquema(nombre);
}

void TOpcionesForm::ConfirmaCatalogo()
{
    if (!m_v.Catalogo || !m_v.Catalogo->EnTransaccion())
        return;
    try {
        m_v.Catalogo->ConfirmaTransaccion();
    } catch (const ErrorBaseDatos &e) {
        // Queda abierta: el cierre la deshace y el catálogo sigue como estaba.
        Dialogos::Actual().Error(this, e.Mensaje());
    }
}
