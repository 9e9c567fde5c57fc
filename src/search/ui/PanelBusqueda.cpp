#include "BusquedaVentana.h"

#include "BuscaEnTabla.h"
#include "Teclas.h"
#include "ModeloResultados.h"
#include "VistaPrevia.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QTextEdit>

namespace {

const QString kTituloPanel = QStringLiteral("Buscar");

} // namespace

BusquedaVentana::BusquedaVentana(const ControlesBusqueda &controles, EnlaceBusqueda enlace, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , m_enlace(std::move(enlace))
    , m_modelo(new ModeloResultados(this))
{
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

    connect(m_c.BuscarBtn, &QAbstractButton::clicked, this, &BusquedaVentana::BuscarEnVersion);
    connect(m_c.BorrarBtn, &QAbstractButton::clicked, this, &BusquedaVentana::BorrarBtnClick);
    connect(m_c.VersosLB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BusquedaVentana::VersosLBClick);
    connect(m_c.VersosLB, &QAbstractItemView::doubleClicked, this, &BusquedaVentana::AbreSeleccionado);
    m_c.TextoCB->installEventFilter(this);
    if (m_c.TextoCB->lineEdit())
        m_c.TextoCB->lineEdit()->installEventFilter(this);
    m_c.VersosLB->installEventFilter(this);
}

bool BusquedaVentana::eventFilter(QObject *objeto, QEvent *evento)
{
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

void BusquedaVentana::BuscarEnVersion()
{
    m_resultados.clear();
    m_palabras = {};
    m_modelo->Vacia();
    m_c.VersoRE->clear();

    const QString consulta = m_c.TextoCB->currentText();
    TablaVersos *tabla = m_enlace.TablaActual ? m_enlace.TablaActual() : nullptr;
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
    ResultadoBusqueda r = BuscaEnTabla(*tabla, consulta, opciones, *m_enlace.CitaActual, [barra, &reloj](int posicion) {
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
    m_c.BusquedaPanel->setWindowTitle(kTituloPanel + QStringLiteral(" - ") + m_enlace.NombreVersion());
}

void BusquedaVentana::BorrarBtnClick()
{
    m_c.TextoCB->setEditText(QString());
    m_c.ReferenciasLbl->setText(TextoReferencias(0));
    m_c.ContadorLbl->setText(TextoContador(0, 0));
    m_c.ProgresoBar2->setValue(0);
    m_modelo->Vacia();
    m_c.VersoRE->clear();
    m_c.BusquedaPanel->setWindowTitle(kTituloPanel);
}

int BusquedaVentana::FilaSeleccionada() const
{
    const QModelIndexList filas = m_c.VersosLB->selectionModel()->selectedRows();
    if (filas.isEmpty())
        return -1;
    const int fila = filas.first().row();
    return fila < m_resultados.size() ? fila : -1;
}

void BusquedaVentana::VersosLBClick()
{
    const int i = FilaSeleccionada();
    if (i < 0)
        return;
    const VerseRef ref = m_resultados[i];
    const QByteArray doc = DocumentoVistaPrevia(ref, TextoDeLinea(m_modelo->Linea(i), ref), m_palabras);
    m_c.VersoRE->clear();
    if (m_enlace.LeeRtf)
        m_enlace.LeeRtf(doc, m_c.VersoRE->document());
    m_c.ContadorLbl->setText(TextoContador(i + 1, m_modelo->rowCount()));
}

void BusquedaVentana::AbreSeleccionado()
{
    const int i = FilaSeleccionada();
    if (i < 0)
        return;
    if (m_enlace.GuardaAtras)
        m_enlace.GuardaAtras();
    *m_enlace.CitaActual = m_resultados[i];
    if (!m_enlace.MuestraCita || !m_enlace.MuestraCita())
        return;
    for (const auto &paso : {m_enlace.ActualizaCita, m_enlace.SincronizaArbol, m_enlace.SincronizaExplorador}) {
        if (paso)
            paso();
    }
}
