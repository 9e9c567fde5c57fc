#include "PanelBusqueda.h"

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

namespace {

const QString kTituloPanel = QStringLiteral("Buscar");

} // namespace

PanelBusqueda::PanelBusqueda(EstadoLectura &estado, QWidget *parent)
    : QDockWidget(kTituloPanel, parent)
    , m_estado(estado)
    , m_leeRtf([](QByteArrayView rtf, QTextDocument *documento) { LeeRtf(rtf, documento); })
    , m_modelo(new ModeloResultados(this))
{
    setObjectName(QStringLiteral("BusquedaPanel"));
    CreaControles();
    // El historial es nuestro: el cuadro no agrega ni completa por su cuenta.
    m_c.TextoCB->setEditable(true);
    m_c.TextoCB->setInsertPolicy(QComboBox::NoInsert);
    m_c.TextoCB->setCompleter(nullptr);

    m_c.VersosLB->setModel(m_modelo);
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
    connect(m_c.VersosLB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PanelBusqueda::VersosLBClick);
    connect(m_c.VersosLB, &QAbstractItemView::doubleClicked, this, &PanelBusqueda::AbreSeleccionado);
    m_c.TextoCB->installEventFilter(this);
    if (m_c.TextoCB->lineEdit())
        m_c.TextoCB->lineEdit()->installEventFilter(this);
    m_c.VersosLB->installEventFilter(this);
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
    rejilla->setColumnStretch(1, 1);
    caja->addLayout(rejilla);

    auto *ambito = new QGroupBox(QStringLiteral("Ámbito"), contenido);
    auto *filaAmbito = new QHBoxLayout(ambito);
    const auto opcion = [ambito, filaAmbito](const QString &nombre, const QString &titulo, const QString &indicacion) {
        auto *r = new QRadioButton(titulo, ambito);
        r->setObjectName(nombre);
        r->setToolTip(indicacion);
        filaAmbito->addWidget(r);
        return r;
    };
    m_c.TodaCB = opcion(QStringLiteral("TodaCB"), QStringLiteral("&Toda la B&iblia"),
                        QStringLiteral("Buscar en toda la Biblia"));
    m_c.ATCB = opcion(QStringLiteral("ATCB"), QStringLiteral("A&T"),
                      QStringLiteral("Buscar solo en el Antiguo Testamento"));
    m_c.NTCB = opcion(QStringLiteral("NTCB"), QStringLiteral("&NT"),
                      QStringLiteral("Buscar solo en el Nuevo Testamento"));
    m_c.TodaCB->setChecked(true);
    filaAmbito->addStretch(1);
    caja->addWidget(ambito);

    caja->addWidget(Encabezado(QStringLiteral("Referencias"), contenido));
    auto *filaCuenta = new QHBoxLayout;
    m_c.ReferenciasLbl = new QLabel(TextoReferencias(0), contenido);
    m_c.ReferenciasLbl->setObjectName(QStringLiteral("ReferenciasLbl"));
    m_c.ReferenciasLbl->setStyleSheet(QStringLiteral("color: maroon;"));
    m_c.ContadorLbl = new QLabel(TextoContador(0, 0), contenido);
    m_c.ContadorLbl->setObjectName(QStringLiteral("ContadorLbl"));
    m_c.ContadorLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filaCuenta->addWidget(m_c.ReferenciasLbl, 1);
    filaCuenta->addWidget(m_c.ContadorLbl);
    caja->addLayout(filaCuenta);
    m_c.VersosLB = new QListView(contenido);
    m_c.VersosLB->setObjectName(QStringLiteral("VersosLB"));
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
    if (objeto == m_c.TextLabel && evento->type() == QEvent::MouseButtonPress) {
        m_c.TextoCB->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (EsIntroSola(evento)) {
        if (objeto == m_c.TextoCB || objeto == m_c.TextoCB->lineEdit()) {
            BuscarEnVersion();
            // El cuadro, con la tecla, elegiría una entrada del historial que solo difiere en mayúsculas.
            return true;
        }
        if (objeto == m_c.VersosLB)
            AbreSeleccionado();
    }
    return QObject::eventFilter(objeto, evento);
}

void PanelBusqueda::BuscarEnVersion()
{
    m_resultados.clear();
    m_palabras = {};
    m_modelo->Vacia();
    m_c.VersoRE->clear();

    const QString consulta = m_c.TextoCB->currentText();
    TablaVersos *tabla = m_estado.TablaActual();
    if (consulta.isEmpty() || !tabla)
        return;

    const OpcionesBusqueda opciones{
        m_c.CompletasCB->isChecked(), m_c.CoincidirCB->isChecked(),
        m_c.ATCB->isChecked() ? Ambito::AT : m_c.NTCB->isChecked() ? Ambito::NT : Ambito::Toda};
    // La barra se repinta en medio del recorrido solo si ya pasó un cuadro de pantalla: un recorrido de pocos
    // milisegundos no se detiene veinte veces a pintar, uno lento sigue mostrando su avance.
    QProgressBar *barra = m_c.ProgresoBar2;
    QElapsedTimer reloj;
    reloj.start();
    ResultadoBusqueda r = BuscaEnTabla(*tabla, consulta, opciones, m_estado.CitaActual(), [barra, &reloj](int posicion) {
        barra->setValue(posicion);
        if (reloj.elapsed() >= 16) {
            barra->repaint();
            reloj.restart();
        }
    });
    m_resultados = r.Resultados;
    m_palabras = r.palabras;
    m_modelo->Fija(std::move(r));

    if (m_historial.Agrega(consulta)) {
        // addItem cambiaría el texto si el cuadro estuviera vacío de entradas: se guarda y se repone.
        const QString texto = m_c.TextoCB->currentText();
        m_c.TextoCB->addItem(consulta);
        m_c.TextoCB->setEditText(texto);
    }

    m_c.ReferenciasLbl->setText(TextoReferencias(m_modelo->rowCount()));
    m_c.ContadorLbl->setText(TextoContador(0, 0));
    const int version = m_estado.BibliaActual();
    const QString nombre = version >= 1 && version <= m_estado.NumBiblias() ? m_estado.Biblia(version).Name : QString();
    setWindowTitle(kTituloPanel + QStringLiteral(" - ") + nombre);
}

void PanelBusqueda::BorrarBtnClick()
{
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
    if (filas.isEmpty())
        return -1;
    const int fila = filas.first().row();
    return fila < m_resultados.size() ? fila : -1;
}

void PanelBusqueda::VersosLBClick()
{
    const int i = FilaSeleccionada();
    if (i < 0)
        return;
    const VerseRef ref = m_resultados[i];
    const QByteArray doc = DocumentoVistaPrevia(ref, TextoDeLinea(m_modelo->Linea(i), ref), m_palabras);
    m_c.VersoRE->clear();
    if (m_leeRtf)
        m_leeRtf(doc, m_c.VersoRE->document());
    m_c.ContadorLbl->setText(TextoContador(i + 1, m_modelo->rowCount()));
}

void PanelBusqueda::AbreSeleccionado()
{
    const int i = FilaSeleccionada();
    if (i < 0)
        return;
    m_estado.IrA({m_resultados[i], EstadoLectura::Origen::Busqueda, EstadoLectura::Historial::Atras});
}
