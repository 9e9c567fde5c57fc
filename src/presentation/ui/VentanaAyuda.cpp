/*
 * Non-modal help window: a list of topics on the left and an HTML viewer on the right, both keyed
 * by topic numbers that name HTML files in the ayuda resource. Selecting a list item or clicking a
 * tema: link calls MuestraTema, which loads :/ayuda/<n>.html and moves the list selection to match
 * without triggering itself again. TemaDe lets callers find the topic for a control by walking up
 * its parents.
 */
#include "VentanaAyuda.h"

#include "VisorHtml.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QSplitter>

namespace {

struct Tema {
    int numero;
    const char *titulo;
};

// List order follows this table; each number picks the resource file of the same name.
constexpr Tema Tabla[] = {
    {9999, "La ventana principal"}, {6, "Cita"}, {5, "Árbol y explorador"}, {8, "Buscar"},
    {7, "Apuntes"}, {10, "Opciones"}, {11, "Vista preliminar e impresión"}, {12, "Cita del día"},
};

} // namespace

VentanaAyuda::VentanaAyuda(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Los recursos de una biblioteca estática hay que registrarlos a mano.
    Q_INIT_RESOURCE(ayuda);
    setObjectName(QStringLiteral("VentanaAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Brovan Orvela"));
    resize(720, 520);

    Indice = new QListWidget;
    Indice->setObjectName(QStringLiteral("IndiceAyuda"));
    for (const Tema &tema : Tabla) {
        auto *elemento = new QListWidgetItem(QString::fromUtf8(tema.titulo), Indice);
        // The topic number rides in UserRole, which the selection handler reads back.
        elemento->setData(Qt::UserRole, tema.numero);
    }
    Texto = new VisorHtml(VisorHtml::Tipo::Muestra);
    Texto->setObjectName(QStringLiteral("TextoAyuda"));
    // Aquí los enlaces sí responden, pero solo los de tema: nada se abre fuera.
    Texto->setTextInteractionFlags(Qt::TextBrowserInteraction);
    Texto->PonFondoPredeterminado(ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW));

    auto *division = new QSplitter;
    division->addWidget(Indice);
    division->addWidget(Texto);
    division->setStretchFactor(1, 1);
    division->setSizes({190, 530});
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(division);

    connect(Indice, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *elemento) {
        if (elemento)
            MuestraTema(elemento->data(Qt::UserRole).toInt());
    });
    connect(Texto, &QTextBrowser::anchorClicked, this, [this](const QUrl &destino) {
        // A link such as tema:9999 has path 9999, so it opens the main topic; other schemes are
        // ignored.
        if (destino.scheme() == QLatin1String("tema"))
            MuestraTema(destino.path().toInt());
    });
    MuestraTema(TemaPrincipal);
}

QList<int> VentanaAyuda::Temas()
{
    QList<int> temas;
    for (const Tema &tema : Tabla)
        temas << tema.numero;
    return temas;
}

bool VentanaAyuda::MuestraTema(int tema)
{
    QFile archivo(QStringLiteral(":/ayuda/%1.html").arg(tema));
    // On failure a notice with a link back to the main topic is shown, and Actual and the list
    // selection stay as they were.
    if (!archivo.open(QIODevice::ReadOnly)) {
        Texto->CargaHtml(QStringLiteral("<h2>Tema no encontrado</h2><p>No hay ayuda para el tema %1. "
                                        "Elija un tema de la lista o vuelva a <a href=\"tema:%2\">la ventana principal</a>.</p>")
                             .arg(tema)
                             .arg(TemaPrincipal));
        return false;
    }
    Actual = tema;
    Texto->CargaHtml(QString::fromUtf8(archivo.readAll()));
    for (int i = 0; i < Indice->count(); ++i)
        if (Indice->item(i)->data(Qt::UserRole).toInt() == tema && Indice->currentRow() != i) {
            // Without blocking, setting the row would fire currentItemChanged and load the same
            // topic again.
            const QSignalBlocker bloqueo(Indice);
            Indice->setCurrentRow(i);
        }
    return true;
}

void VentanaAyuda::showEvent(QShowEvent *evento)
{
    if (!m_colocada) {
        m_colocada = true;
        // Centered on the owner's top-level window, once; a window without a parent keeps its
        // default position.
        if (const QWidget *dueno = parentWidget() ? parentWidget()->window() : nullptr) {
            QRect marco = frameGeometry();
            marco.moveCenter(dueno->frameGeometry().center());
            move(marco.topLeft());
        }
    }
    QWidget::showEvent(evento);
}

void VentanaAyuda::keyPressEvent(QKeyEvent *evento)
{
    // Only plain Escape closes; Escape with modifiers passes on.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

int VentanaAyuda::TemaDe(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        bool valido = false;
        const int tema = w->property("TemaAyuda").toInt(&valido);
        // A missing or non-numeric property, or a value of 0 or less, moves on to the parent.
        if (valido && tema > 0)
            return tema;
    }
    return TemaPrincipal;
}
