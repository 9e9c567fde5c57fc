/*
 * Runs the panel's text searches and shows their hits. A query typed in the editable combo box is
 * searched, on the Buscar button or Enter, in the current version's verse table or, with "Todas
 * las versiones", in every loaded version. The hits fill a list view backed by ModeloResultados.
 * Selecting a row loads a preview into the read-only text edit and updates the position counter.
 * Double-click, Enter on the list, or stepping with Salta opens the hit: the panel emits
 * HallazgoAbierto and then calls EstadoLectura::IrA. The terms and the accent option of the last
 * search are kept in members, so preview and opening follow the search that built the list rather
 * than the boxes' current state.
 */
#include "PanelBusqueda.h"

#include "Accesibilidad.h"

#include "Biblias.h"
#include "BuscaEnTabla.h"
#include "Encabezado.h"
#include "EstadoLectura.h"
#include "LectorRtf.h"
#include "Teclas.h"
#include "ModeloResultados.h"
#include "VistaPrevia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// Also the prefix that BuscarEnVersion extends with the version name, and the whole title that
// BorrarBtnClick restores.
const QString kTituloPanel = QStringLiteral("Buscar");

} // namespace

PanelBusqueda::PanelBusqueda(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(kTituloPanel, parent)
    , m_estado(estado)
    , m_leeRtf([](QByteArrayView rtf, QTextDocument *documento) { LeeRtf(rtf, documento); })
    , m_modelo(new ModeloResultados(this))
{
    // The same name is the prefix of the "BusquedaPanel.Width" and "BusquedaPanel.Visible" entries
    // in AjustesPrincipal's property table.
    setObjectName(QStringLiteral("BusquedaPanel"));
    // Every pointer in m_c stays null until this call, so all the configuration below must come
    // after it.
    CreaControles();
    // El historial es nuestro: el cuadro no agrega ni completa por su cuenta.
    m_c.TextoCB->setEditable(true);
    m_c.TextoCB->setInsertPolicy(QComboBox::NoInsert);
    m_c.TextoCB->setCompleter(nullptr);

    m_c.VersosLB->setModel(m_modelo);
    // Uniform sizes let the view size every row from one, which keeps long result lists quick to
    // lay out.
    m_c.VersosLB->setUniformItemSizes(true);
    m_c.VersosLB->setSelectionMode(QAbstractItemView::SingleSelection);
    m_c.VersosLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_c.VersoRE->setReadOnly(true);
    m_c.VersoRE->setFont(QFont(QStringLiteral("Verdana")));
    m_c.ProgresoBar2->setRange(0, 100);
    m_c.ProgresoBar2->setFormat(QStringLiteral("%p%"));
    m_c.ProgresoBar2->setTextVisible(true);

    connect(m_c.BuscarBtn, &QAbstractButton::clicked, this, &PanelBusqueda::BuscarEnVersion);
    connect(m_c.BorrarBtn, &QAbstractButton::clicked, this, &PanelBusqueda::BorrarBtnClick);
    // Driven by selection rather than clicks, so arrow keys, F3 stepping and the mouse all refresh
    // the preview and the counter.
    connect(m_c.VersosLB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PanelBusqueda::VersosLBClick);
    connect(m_c.VersosLB, &QAbstractItemView::doubleClicked, this, &PanelBusqueda::AbreSeleccionado);
    // Both the combo and its inner line edit are filtered, because Enter reaches whichever of them
    // has focus.
    m_c.TextoCB->installEventFilter(this);
    if (m_c.TextoCB->lineEdit())
        m_c.TextoCB->lineEdit()->installEventFilter(this);
    m_c.VersosLB->installEventFilter(this);
    // La vista hace actual la primera fila al recibir el foco con el teclado, sin elegirla ni anunciarla: la
    // lista vuelve a quedar sin fila, para que la primera flecha abajo elija el primer hallazgo.
    connect(m_c.VersosLB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &actual) {
                // std::exchange clears the flag on the first current-row change after focus-in, so
                // only the row the view picks on its own is undone. A row already selected by the
                // user is left alone.
                if (!std::exchange(m_focoSinFila, false) || !actual.isValid()
                    || m_c.VersosLB->selectionModel()->isSelected(actual))
                    return;
                // The blocker keeps the reset from re-entering this lambda and from reaching other
                // listeners of the selection model.
                const QSignalBlocker bloqueo(m_c.VersosLB->selectionModel());
                m_c.VersosLB->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            });
    m_aviso = new AvisoLectores(this);
    // El rótulo lleva al cuadro también con el ratón, como su tecla Alt+X.
    m_c.TextLabel->installEventFilter(this);
}

void PanelBusqueda::CreaControles()
{
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->setContentsMargins(4, 4, 4, 4);
    m_c.TextLabel = new QLabel(QStringLiteral("Te&xto"), contenido);
    m_c.TextLabel->setObjectName(QStringLiteral("TextLabel"));
    auto *texto = new QComboBox(contenido);
    m_c.TextoCB = texto;
    texto->setObjectName(QStringLiteral("TextoCB"));
    // The buddy makes the label's Alt+X mnemonic move focus to the combo.
    m_c.TextLabel->setBuddy(texto);
    caja->addWidget(m_c.TextLabel);
    caja->addWidget(texto);

    const auto boton = [contenido](const QString &nombre, const QString &titulo, const QString &icono) {
        auto *b = new QPushButton(titulo, contenido);
        b->setObjectName(nombre);
        b->setIcon(QIcon::fromTheme(icono));
        return b;
    };
    const auto casilla = [contenido](const QString &nombre, const QString &titulo, const QString &indicacion) {
        auto *c = new QCheckBox(titulo, contenido);
        c->setObjectName(nombre);
        c->setToolTip(indicacion);
        return c;
    };
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(m_c.BuscarBtn = boton(QStringLiteral("BuscarBtn"), QStringLiteral("&Buscar"),
                                             QStringLiteral("edit-find")), 0, 0);
    rejilla->addWidget(m_c.CompletasCB = casilla(QStringLiteral("CompletasCB"),
                                                 QStringLiteral("&Sólo palabras completas"),
                                                 QStringLiteral("Buscar solo palabras completas")), 0, 1);
    rejilla->addWidget(m_c.BorrarBtn = boton(QStringLiteral("BorrarBtn"), QStringLiteral("B&orrar"),
                                             QStringLiteral("edit-clear")), 1, 0);
    rejilla->addWidget(m_c.CoincidirCB = casilla(
                           QStringLiteral("CoincidirCB"), QStringLiteral("Coincidir &mayúsculas y minúsc."),
                           QStringLiteral("Buscar palabras que coincidan en mayúsculas y minúsculas")), 1, 1);
    rejilla->addWidget(m_c.SinAcentosCB = casilla(
                           QStringLiteral("SinAcentosCB"), QStringLiteral("Sin a&centos"),
                           QStringLiteral("Buscar sin distinguir las vocales con acento (la ñ no cambia)")), 2, 1);
    // Accent-insensitive search is on by default, matching the true default of
    // "SinAcentosCB.Checked" in the settings table.
    m_c.SinAcentosCB->setChecked(true);
    rejilla->setColumnStretch(1, 1);
    caja->addLayout(rejilla);

    auto *ambito = new QGroupBox(QStringLiteral("Ámbito"), contenido);
    auto *filasAmbito = new QVBoxLayout(ambito);
    auto *filaAmbito = new QHBoxLayout;
    filasAmbito->addLayout(filaAmbito);
    const auto opcion = [ambito](QHBoxLayout *fila, const QString &nombre, const QString &titulo,
                                 const QString &indicacion) {
        auto *r = new QRadioButton(titulo, ambito);
        r->setObjectName(nombre);
        r->setToolTip(indicacion);
        fila->addWidget(r);
        return r;
    };
    m_c.TodaCB = opcion(filaAmbito, QStringLiteral("TodaCB"), QStringLiteral("&Toda la B&iblia"),
                        QStringLiteral("Buscar en toda la Biblia"));
    // Set explicitly because the visible text carries two mnemonic markers.
    m_c.TodaCB->setAccessibleName(QStringLiteral("Toda la Biblia"));
    m_c.ATCB = opcion(filaAmbito, QStringLiteral("ATCB"), QStringLiteral("A&T"),
                      QStringLiteral("Buscar solo en el Antiguo Testamento"));
    m_c.NTCB = opcion(filaAmbito, QStringLiteral("NTCB"), QStringLiteral("&NT"),
                      QStringLiteral("Buscar solo en el Nuevo Testamento"));
    // All four radios share the group box as parent, so they are mutually exclusive: checking
    // "Todas las versiones" unchecks the scope that was checked before.
    m_c.TodaCB->setChecked(true);
    filaAmbito->addStretch(1);
    auto *filaVersiones = new QHBoxLayout;
    filasAmbito->addLayout(filaVersiones);
    m_c.TodasCB = opcion(filaVersiones, QStringLiteral("TodasCB"), QStringLiteral("To&das las versiones"),
                         QStringLiteral("Buscar en toda la Biblia de cada versión cargada"));
    filaVersiones->addStretch(1);
    caja->addWidget(ambito);

    caja->addWidget(Encabezado(QStringLiteral("Referencias"), contenido));
    auto *filaCuenta = new QHBoxLayout;
    m_c.ReferenciasLbl = new QLabel(TextoReferencias(0), contenido);
    m_c.ReferenciasLbl->setObjectName(QStringLiteral("ReferenciasLbl"));
    m_c.ReferenciasLbl->setStyleSheet(QStringLiteral("color: maroon;"));
    // La cuenta de cada versión puede no caber en una línea.
    m_c.ReferenciasLbl->setWordWrap(true);
    m_c.ContadorLbl = new QLabel(TextoContador(0, 0), contenido);
    m_c.ContadorLbl->setObjectName(QStringLiteral("ContadorLbl"));
    m_c.ContadorLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filaCuenta->addWidget(m_c.ReferenciasLbl, 1);
    filaCuenta->addWidget(m_c.ContadorLbl);
    caja->addLayout(filaCuenta);
    m_c.VersosLB = new QListView(contenido);
    m_c.VersosLB->setObjectName(QStringLiteral("VersosLB"));
    // Stretch 2 against the preview's 1 gives the result list two thirds of the spare height.
    caja->addWidget(m_c.VersosLB, 2);
    m_c.VersoRE = new QTextEdit(contenido);
    m_c.VersoRE->setObjectName(QStringLiteral("VersoRE"));
    caja->addWidget(m_c.VersoRE, 1);
    m_c.ProgresoBar2 = new QProgressBar(contenido);
    m_c.ProgresoBar2->setObjectName(QStringLiteral("ProgresoBar2"));
    m_c.ProgresoBar2->setValue(0);
    caja->addWidget(m_c.ProgresoBar2);
    setWidget(contenido);
}

bool PanelBusqueda::eventFilter(QObject *objeto, QEvent *evento)
{
    // The click is consumed so the label does nothing else with it; only the focus moves.
    if (objeto == m_c.TextLabel && evento->type() == QEvent::MouseButtonPress) {
        m_c.TextoCB->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // Set only when the list has no current row and focus came by keyboard or program; a mouse
    // click chooses its own row and needs no undo.
    if (objeto == m_c.VersosLB && evento->type() == QEvent::FocusIn) {
        m_focoSinFila = !m_c.VersosLB->currentIndex().isValid()
                        && static_cast<QFocusEvent *>(evento)->reason() != Qt::MouseFocusReason;
    }
    if (EsIntroSola(evento)) {
        if (objeto == m_c.TextoCB || objeto == m_c.TextoCB->lineEdit()) {
            // Enter searches in place of the combo's own handling, so typing a query and pressing
            // Enter is enough.
            BuscarEnVersion();
            // El cuadro, con la tecla, elegiría una entrada del historial que solo difiere en mayúsculas.
            return true;
        }
        // The event is not consumed here, so the view still receives the Enter after the hit is
        // opened.
        if (objeto == m_c.VersosLB)
            AbreSeleccionado();
    }
    return QObject::eventFilter(objeto, evento);
}

void PanelBusqueda::BuscarEnVersion()
{
    // Cleared before the early return, so an empty query or a missing table leaves an empty list
    // instead of the previous hits.
    m_resultados.clear();
    m_palabras = {};
    m_modelo->Vacia();
    m_c.VersoRE->clear();

    const QString consulta = m_c.TextoCB->currentText();
    TablaVersos *tabla = m_estado.TablaActual();
    if (consulta.isEmpty() || !tabla)
        return;

    const bool todas = m_c.TodasCB->isChecked();
    // Precedence is TodasCB, then AT, then NT, otherwise the whole Bible; with "AT" checked the
    // scope is Ambito::AT.
    const OpcionesBusqueda opciones{
        m_c.CompletasCB->isChecked(), m_c.CoincidirCB->isChecked(),
        todas              ? Ambito::Versiones
        : m_c.ATCB->isChecked() ? Ambito::AT
        : m_c.NTCB->isChecked() ? Ambito::NT
                                : Ambito::Toda,
        m_c.SinAcentosCB->isChecked()};
    // La barra se repinta en medio del recorrido solo si ya pasó un cuadro de pantalla: un recorrido de pocos
    // milisegundos no se detiene veinte veces a pintar, uno lento sigue mostrando su avance.
    QProgressBar *barra = m_c.ProgresoBar2;
    QElapsedTimer reloj;
    reloj.start();
    // The callback holds the timer by reference, which only works because the search runs
    // synchronously inside this function. 16 ms is about one frame at 60 Hz.
    const ProgresoBusqueda progreso = [barra, &reloj](int posicion) {
        barra->setValue(posicion);
        if (reloj.elapsed() >= 16) {
            barra->repaint();
            reloj.restart();
        }
    };
    QString titulo;
    if (todas) {
        std::vector<TablaVersos *> tablas;
        QStringList abreviaturas;
        for (int i = 1; i <= m_estado.NumBiblias(); ++i) {
            tablas.push_back(m_estado.Versos(i));
            abreviaturas << m_estado.Biblia(i).Abbreviation;
        }
        ResultadoVersiones r = BuscaEnVersiones(tablas, consulta, opciones, m_estado.CitaActual(), progreso);
        // Hits from all versions are concatenated in version order, matching the order of the
        // list.
        for (const HallazgosVersion &v : r.versiones)
            m_resultados += v.resultado.Resultados;
        m_palabras = r.palabras;
        m_modelo->Fija(std::move(r), abreviaturas);
        QList<std::pair<QString, qsizetype>> cuentas;
        for (const auto &[biblia, cuenta] : m_modelo->Cuentas())
            cuentas.append({abreviaturas.value(biblia - 1), cuenta});
        m_c.ReferenciasLbl->setText(TextoReferenciasVersiones(m_modelo->Hallazgos(), cuentas));
        titulo = QStringLiteral("Todas las versiones");
    } else {
        ResultadoBusqueda r = BuscaEnTabla(*tabla, consulta, opciones, m_estado.CitaActual(), progreso);
        m_resultados = r.Resultados;
        m_palabras = r.palabras;
        m_modelo->Fija(std::move(r));
        m_c.ReferenciasLbl->setText(TextoReferencias(m_modelo->Hallazgos()));
        const int version = m_estado.BibliaActual();
        // An out-of-range current version gives an empty name, so the title ends as "Buscar - ".
        titulo = version >= 1 && version <= m_estado.NumBiblias() ? m_estado.Biblia(version).Name : QString();
    }
    // Saved so the preview and HallazgoAbierto use the option of this search even if the box is
    // toggled later.
    m_sinAcentos = opciones.SinAcentos;

    // The combo gets a new entry only when the history reports that it added one, so the combo
    // mirrors m_historial.
    if (m_historial.Agrega(consulta)) {
        // addItem cambiaría el texto si el cuadro estuviera vacío de entradas: se guarda y se repone.
        const QString texto = m_c.TextoCB->currentText();
        m_c.TextoCB->addItem(consulta);
        m_c.TextoCB->setEditText(texto);
    }

    // Shows 0 of 0 because a fresh list has no selected row.
    m_c.ContadorLbl->setText(TextoContador(0, 0));
    // La cuenta se oye también sin hallazgos: quien no ve la etiqueta sabe que la búsqueda terminó.
    m_aviso->Avisa(m_c.ReferenciasLbl->text());
    setWindowTitle(kTituloPanel + QStringLiteral(" - ") + titulo);
}

void PanelBusqueda::BorrarBtnClick()
{
    // Clears the query, the counts, the progress bar, the list and the preview. The history and
    // every check box keep their state.
    m_c.TextoCB->setEditText(QString());
    m_c.ReferenciasLbl->setText(TextoReferencias(0));
    m_c.ContadorLbl->setText(TextoContador(0, 0));
    m_c.ProgresoBar2->setValue(0);
    m_modelo->Vacia();
    m_c.VersoRE->clear();
    setWindowTitle(kTituloPanel);
}

int PanelBusqueda::FilaSeleccionada() const
{
    const QModelIndexList filas = m_c.VersosLB->selectionModel()->selectedRows();
    // Returns -1 when nothing is selected; callers pass that to HallazgoEn unchanged.
    return filas.isEmpty() ? -1 : filas.first().row();
}

void PanelBusqueda::VersosLBClick()
{
    const auto h = m_modelo->HallazgoEn(FilaSeleccionada());
    // When the row yields no hit, the preview and the counter keep their previous content.
    if (!h)
        return;
    const QByteArray doc = DocumentoVistaPrevia(h->ref, h->texto, m_palabras, m_sinAcentos);
    m_c.VersoRE->clear();
    if (m_leeRtf)
        m_leeRtf(doc, m_c.VersoRE->document());
    // indice is zero-based and the counter one-based: the fourth of 12 hits has indice 3 and shows
    // as 4 of 12.
    m_c.ContadorLbl->setText(TextoContador(h->indice + 1, m_modelo->Hallazgos()));
}

void PanelBusqueda::AbreSeleccionado()
{
    const auto h = m_modelo->HallazgoEn(FilaSeleccionada());
    if (!h)
        return;
    // Emitted before navigating, so receivers have the terms and the open version's hit list
    // before the text moves.
    Q_EMIT HallazgoAbierto(m_palabras, m_sinAcentos, m_modelo->Referencias(h->biblia));
    m_estado.IrA({h->ref, EstadoLectura::Origen::Busqueda, EstadoLectura::Historial::Atras,
                  EstadoLectura::Tras::CamposArbolExplorador, false, h->biblia});
}

void PanelBusqueda::Salta(int paso)
{
    const int n = m_modelo->Hallazgos();
    if (n == 0)
        return;
    const auto actual = m_modelo->HallazgoEn(FilaSeleccionada());
    // Without a selection, a forward step starts at the first hit and a backward step at the last.
    // From indice 4, a step of -1 gives 3. Past either end the step does nothing, with no
    // wrap-around.
    const int k = actual ? actual->indice + paso : (paso > 0 ? 0 : n - 1);
    if (k < 0 || k >= n)
        return;
    // FilaDe maps the hit number to its row. Setting the current index selects it, which triggers
    // VersosLBClick before the hit is opened.
    m_c.VersosLB->setCurrentIndex(m_modelo->index(m_modelo->FilaDe(k)));
    AbreSeleccionado();
}

void PanelBusqueda::HallazgoSiguiente()
{
    Salta(1);
}

void PanelBusqueda::HallazgoAnterior()
{
    Salta(-1);
}
