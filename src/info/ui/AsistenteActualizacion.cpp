/*
 * Builds the update-check dialog: a fixed poster on the left, and on the right a stack of two
 * pages (welcome with a progress bar, result) above a row of four buttons. "Iniciar" shows the
 * welcome page and starts the `BuscaActualizacion` search. Its `Terminada` signal is the only way
 * to reach `Muestra`, which fills and shows the result page for the outcome it receives. "Obtener
 * actualización" opens the stored page in the browser, and "Salir" rejects the dialog. Each step
 * changes which buttons are visible and where the focus sits, so Enter always triggers the next
 * sensible action.
 */
#include "AsistenteActualizacion.h"

#include "ArteInformacion.h"
#include "FormaInformacion.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton *Boton(const QString &texto, const char *nombre, QWidget *padre)
{
    // Intro pulsa el botón con el foco, que el asistente pone en el paso que sigue.
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoDefault(true);
    return boton;
}

// Every label wraps its text so that long messages fit the narrow right-hand column.
QLabel *Rotulo(const char *nombre, QWidget *padre)
{
    auto *rotulo = new QLabel(padre);
    rotulo->setObjectName(QString::fromLatin1(nombre));
    rotulo->setWordWrap(true);
    return rotulo;
}

} // namespace

AsistenteActualizacion::AsistenteActualizacion(AjustesActualizacion ajustes,
                                               std::unique_ptr<ObtenedorDescripcion> obtenedor, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AsistenteActualizacion"));
    setWindowTitle(Titulo);
    setFont(FormaInformacion::Letra(QStringLiteral("Tahoma"), 12));
    // The search object is created with this dialog as its parent, and it receives the settings
    // and the fetcher by move. Neither remains usable here afterwards.
    m_busca = new BuscaActualizacion(std::move(ajustes), std::move(obtenedor), this);
    connect(m_busca, &BuscaActualizacion::Terminada, this, &AsistenteActualizacion::Muestra);

    Cartel = new QLabel(this);
    Cartel->setObjectName(QStringLiteral("Cartel"));
    // The image is drawn at exactly the widget's fixed size, so the pixmap is never scaled.
    Cartel->setPixmap(QPixmap::fromImage(CartelActualizacion(QSize(120, 300))));
    Cartel->setFixedSize(120, 300);

    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));

    BienvenidaPag = new QWidget(Paginas);
    BienvenidaPag->setObjectName(QStringLiteral("BienvenidaPag"));
    BienvenidaLbl = Rotulo("BienvenidaLbl", BienvenidaPag);
    BienvenidaLbl->setText(TextoBienvenida);
    ProgresoBar = new QProgressBar(BienvenidaPag);
    ProgresoBar->setObjectName(QStringLiteral("ProgresoBar"));
    ProgresoBar->setRange(0, 0); // sin medida: solo dice que se está buscando
    ProgresoBar->setTextVisible(false);
    // The bar stays hidden until a search starts and is hidden again by `Muestra` or by Cancel.
    ProgresoBar->hide();
    auto *bienvenida = new QVBoxLayout(BienvenidaPag);
    bienvenida->addWidget(BienvenidaLbl);
    bienvenida->addWidget(ProgresoBar);
    bienvenida->addStretch();
    Paginas->addWidget(BienvenidaPag);

    ResultadoPag = new QWidget(Paginas);
    ResultadoPag->setObjectName(QStringLiteral("ResultadoPag"));
    TituloLbl = Rotulo("TituloLbl", ResultadoPag);
    TituloLbl->setFont(FormaInformacion::Letra(QStringLiteral("Tahoma"), 14, true));
    EstadoLbl = Rotulo("EstadoLbl", ResultadoPag);
    VersionActualLbl = Rotulo("VersionActualLbl", ResultadoPag);
    VersionNuevaLbl = Rotulo("VersionNuevaLbl", ResultadoPag);
    NuevoGB = new QGroupBox(QStringLiteral("Lo nuevo"), ResultadoPag);
    NuevoGB->setObjectName(QStringLiteral("NuevoGB"));
    NotasMemo = new QPlainTextEdit(NuevoGB);
    NotasMemo->setObjectName(QStringLiteral("NotasMemo"));
    NotasMemo->setReadOnly(true);
    NotasMemo->setAccessibleName(QStringLiteral("Lo nuevo"));
    (new QVBoxLayout(NuevoGB))->addWidget(NotasMemo);
    auto *resultado = new QVBoxLayout(ResultadoPag);
    for (QWidget *w : {static_cast<QWidget *>(TituloLbl), static_cast<QWidget *>(EstadoLbl),
                       static_cast<QWidget *>(VersionActualLbl), static_cast<QWidget *>(VersionNuevaLbl)})
        resultado->addWidget(w);
    // Stretch factor 1 gives the notes box all the spare height. The trailing stretch only takes
    // effect when the box is hidden.
    resultado->addWidget(NuevoGB, 1);
    resultado->addStretch();
    Paginas->addWidget(ResultadoPag);

    IniciarBtn = Boton(QStringLiteral("Iniciar"), "IniciarBtn", this);
    CancelarBtn = Boton(QStringLiteral("Cancelar"), "CancelarBtn", this);
    ObtenerBtn = Boton(QStringLiteral("Obtener actualización"), "ObtenerBtn", this);
    SalirBtn = Boton(QStringLiteral("Salir"), "SalirBtn", this);
    // At first only Start and Exit are visible. Cancel appears while searching, and Get appears
    // only after a new version is found.
    CancelarBtn->hide();
    ObtenerBtn->hide();
    connect(IniciarBtn, &QPushButton::clicked, this, &AsistenteActualizacion::IniciarBtnClick);
    connect(CancelarBtn, &QPushButton::clicked, this, &AsistenteActualizacion::CancelarBtnClick);
    connect(ObtenerBtn, &QPushButton::clicked, this, &AsistenteActualizacion::ObtenerBtnClick);
    connect(SalirBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton *b : {IniciarBtn, CancelarBtn, ObtenerBtn, SalirBtn})
        botones->addWidget(b);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(Paginas, 1);
    derecha->addLayout(botones);
    auto *todo = new QHBoxLayout(this);
    todo->addWidget(Cartel, 0, Qt::AlignTop);
    todo->addLayout(derecha, 1);
    resize(600, 340);
    // Focus starts on Start, so the first Enter launches the search.
    IniciarBtn->setFocus();
}

// Switches back to the welcome page, which also covers a repeat search after a result was shown.
// Start is disabled so a second search cannot begin, and Get is hidden because it belongs to the
// previous result.
void AsistenteActualizacion::IniciarBtnClick()
{
    Paginas->setCurrentWidget(BienvenidaPag);
    ProgresoBar->show();
    IniciarBtn->setEnabled(false);
    ObtenerBtn->hide();
    CancelarBtn->show();
    CancelarBtn->setFocus();
    // The UI is set up before `Inicia`. If the search emits `Terminada` synchronously, `Muestra`
    // then runs last and its result screen is not overwritten.
    m_busca->Inicia();
}

void AsistenteActualizacion::CancelarBtnClick()
{
    // Returns the dialog to its idle welcome state. The page is not switched, and Get stays
    // hidden.
    m_busca->Cancela();
    ProgresoBar->hide();
    CancelarBtn->hide();
    IniciarBtn->setEnabled(true);
    IniciarBtn->setFocus();
}

void AsistenteActualizacion::ObtenerBtnClick()
{
    // La página ya se comprobó HTTPS al leer la descripción; el navegador hace el resto.
    QDesktopServices::openUrl(m_pagina);
}

// First resets the searching controls and the parts common to every outcome, then fills the
// outcome-specific text. `resultado.descripcion` is only dereferenced when the type is `Nueva`.
void AsistenteActualizacion::Muestra(const ResultadoActualizacion &resultado)
{
    using Tipo = ResultadoActualizacion::Tipo;
    ProgresoBar->hide();
    CancelarBtn->hide();
    IniciarBtn->setEnabled(true);
    const QString actual = TextoVersion(m_busca->Ajustes().versionActual);
    VersionActualLbl->setText(TextoVersionActual + QStringLiteral(": ") + actual);
    // The current version is shown for `Nueva` and `SinNueva` and hidden for `Fallo`.
    VersionActualLbl->setVisible(resultado.tipo != Tipo::Fallo);
    const bool nueva = resultado.tipo == Tipo::Nueva;
    // The page is cleared on any other outcome, so Get can never open a page left over from an
    // earlier search.
    m_pagina = nueva ? resultado.descripcion->pagina : QUrl();
    VersionNuevaLbl->setVisible(nueva);
    // The notes box appears only when a new version has at least one line of notes.
    NuevoGB->setVisible(nueva && !resultado.descripcion->notas.isEmpty());
    ObtenerBtn->setVisible(nueva);
    switch (resultado.tipo) {
    case Tipo::Nueva:
        TituloLbl->setText(TextoNuevaEncontrada);
        EstadoLbl->setText(TextoNuevaDisponible);
        VersionNuevaLbl->setText(TextoNuevaVersion + QStringLiteral(": ") +
                                 TextoVersion(resultado.descripcion->version));
        NotasMemo->setPlainText(resultado.descripcion->notas.join(u'\n'));
        ObtenerBtn->setFocus();
        break;
    case Tipo::SinNueva:
        TituloLbl->setText(TextoSinNueva);
        // With no new version, the status label is emptied, so only the title and the current
        // version remain visible.
        EstadoLbl->clear();
        SalirBtn->setFocus();
        break;
    case Tipo::Fallo:
        TituloLbl->clear();
        // On failure, the title is emptied and the two constant texts are joined into one two-line
        // status message.
        EstadoLbl->setText(TextoSinConexion + u'\n' + TextoSinActualizacion);
        SalirBtn->setFocus();
        break;
    }
    // Empty labels are hidden so they take no room in the layout. For example, `SinNueva` shows
    // the title but not the status.
    TituloLbl->setVisible(!TituloLbl->text().isEmpty());
    EstadoLbl->setVisible(!EstadoLbl->text().isEmpty());
    Paginas->setCurrentWidget(ResultadoPag);
}
