/*
 * Preview dialog that gets its pages from the Armado callback and shows them in a
 * QPrintPreviewWidget drawing on a screen-resolution QPrinter, with page thumbnails in a list
 * beside it. Prepara rebuilds the pages, gives the printer their full-paper layout, repaints the
 * preview and the thumbnails, and applies the zoom again. The constructor calls it once, and the
 * owner calls it again after a layout change. m_diseno is a reference, so each rebuild reads the
 * owner's current layout. ImprimeConDialogo is shared by the Print button and the main window and
 * covers the printer dialog, the rebuild with the chosen paper, page ranges, copies and error
 * messages.
 */
#include "ImprimirForm.h"

#include "AlmacenVentana.h"
#include "Dialogos.h"
#include "PaginasImpresion.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageRanges>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Width in pixels of the thumbnail column; icons are 24 pixels narrower to leave room around them.
constexpr int AnchoVistas = 120;

} // namespace

TImprimirForm::TImprimirForm(const QPageLayout &diseno, Armado armado, QAction *pagina, QAction *configurar,
                             const QString &clave, QWidget *padre)
    : QDialog(padre)
    , m_diseno(diseno)
    , m_armado(std::move(armado))
    , m_impresora(QPrinter::ScreenResolution)
{
    setObjectName(QStringLiteral("TImprimirForm"));
    setWindowTitle(Titulo);
    setProperty("TemaAyuda", 11);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    m_impresora.setDocName(Trabajo);
    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area.
    m_impresora.setFullPage(true);
    CreaControles(pagina, configurar);

    FormStorage1 = new AlmacenVentana(this, QStringLiteral("FormStorage1"), clave, QStringLiteral("VistaPreliminar"),
                                      true);
    // The validator accepts only indices from Z50 to Ajustar, which are exactly the combo's eight
    // entries.
    FormStorage1->Almacen().PropiedadEntero(
        QStringLiteral("ZoomComboBox.ItemIndex"), [this] { return qint32(ZoomComboBox->currentIndex()); },
        [this](const qint32 &i) { ZoomComboBox->setCurrentIndex(i); },
        [](qint32 i) { return i >= Z50 && i <= Ajustar; });
    // Runs last because it uses PrintPreview, Vistas and ZoomComboBox, which CreaControles has
    // just created.
    Prepara();
}

TImprimirForm::~TImprimirForm() = default;

void TImprimirForm::CreaControles(QAction *pagina, QAction *configurar)
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ImprimirBarra"));
    auto *rotuloZoom = new QLabel(QStringLiteral("Zoom:"), barra);
    barra->addWidget(rotuloZoom);
    ZoomComboBox = new QComboBox(barra);
    ZoomComboBox->setObjectName(QStringLiteral("ZoomComboBox"));
    // El lector de pantalla dice el rótulo de una caja por esta relación (su nombre es el valor).
    rotuloZoom->setBuddy(ZoomComboBox);
    // The entry order must match enum Zoom: the current index is compared with its values
    // directly, and its first five index Factores.
    ZoomComboBox->addItems({QStringLiteral("  50"), QStringLiteral("  75"), QStringLiteral("100"),
                            QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("A lo ancho"),
                            QStringLiteral("A lo alto"), QStringLiteral("Ajustar")});
    ZoomComboBox->setCurrentIndex(Ajustar);
    barra->addWidget(ZoomComboBox);
    barra->addSeparator();
    ImprimirBtn = new QPushButton(QStringLiteral("&Imprimir"), barra);
    ImprimirBtn->setObjectName(QStringLiteral("ImprimirBtn"));
    ImprimirBtn->setAutoDefault(false);
    barra->addWidget(ImprimirBtn);
    barra->addSeparator();
    barra->addAction(pagina);
    barra->addAction(configurar);
    barra->addSeparator();
    CerrarBtn = new QPushButton(QStringLiteral("Cerrar"), barra);
    CerrarBtn->setObjectName(QStringLiteral("CerrarBtn"));
    CerrarBtn->setAutoDefault(false);
    barra->addWidget(CerrarBtn);
    caja->addWidget(barra);

    m_division = new QSplitter(Qt::Horizontal, this);
    m_division->setObjectName(QStringLiteral("ImprimirDivision"));
    Vistas = new QListWidget(m_division);
    Vistas->setObjectName(QStringLiteral("Vistas"));
    Vistas->setViewMode(QListView::ListMode);
    // The icon starts square; LlenaVistas keeps this width and only sets the height to the paper's
    // proportions.
    Vistas->setIconSize(QSize(AnchoVistas - 24, AnchoVistas - 24));
    Vistas->setMinimumWidth(40);
    Vistas->setAccessibleName(QStringLiteral("Páginas"));
    // The preview paints through m_impresora, whose layout Prepara sets from the pages.
    PrintPreview = new QPrintPreviewWidget(&m_impresora, m_division);
    PrintPreview->setObjectName(QStringLiteral("PrintPreview"));
    PrintPreview->setFont(QFont(QStringLiteral("Arial")));
    m_division->addWidget(Vistas);
    m_division->addWidget(PrintPreview);
    // Extra width goes to the preview, not the thumbnail list.
    m_division->setStretchFactor(1, 1);
    m_division->setSizes({AnchoVistas, 800});
    caja->addWidget(m_division, 1);

    connect(PrintPreview, &QPrintPreviewWidget::paintRequested, this, &TImprimirForm::PintaPaginas);
    connect(ZoomComboBox, &QComboBox::currentIndexChanged, this, &TImprimirForm::ZoomComboBoxChange);
    connect(ImprimirBtn, &QPushButton::clicked, this, &TImprimirForm::ImprimirBtnClick);
    connect(CerrarBtn, &QPushButton::clicked, this, &QDialog::reject);
    // List rows count from 0 and preview pages from 1; the row -1 that comes when the list is
    // cleared is ignored.
    connect(Vistas, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            PrintPreview->setCurrentPage(fila + 1);
    });
    // Every scroll area inside the preview widget scrolls 20 pixels per step.
    for (QAbstractScrollArea *area : PrintPreview->findChildren<QAbstractScrollArea *>())
        area->verticalScrollBar()->setSingleStep(20);
}

void TImprimirForm::Prepara()
{
    // The previous pages object is destroyed here; PintaPaginas and LlenaVistas only use the new
    // one.
    m_paginas = m_armado(m_diseno);
    // The layout must be set before updatePreview, whose repaint goes through PintaPaginas.
    m_impresora.setPageLayout(m_paginas->PapelEntero());
    PrintPreview->updatePreview();
    LlenaVistas();
    // The zoom is applied again because the fit modes and A lo alto depend on the size of the new
    // paper.
    ZoomComboBoxChange();
}

void TImprimirForm::PintaPaginas(QPrinter *impresora)
{
    m_paginas->Imprime(*impresora, impresora->resolution());
}

void TImprimirForm::LlenaVistas()
{
    Vistas->clear();
    const QSizeF papel = m_paginas->Diseno().fullRect(QPageLayout::Inch).size();
    const int ancho = Vistas->iconSize().width();
    // Example: a 96-pixel icon width and 8.5-inch paper give ppp ≈ 11.29, so 11-inch paper gives a
    // height of 124; the width stays 96, so repeated calls don't change it.
    const double ppp = ancho / papel.width();
    const QSize tamano(ancho, qRound(papel.height() * ppp));
    Vistas->setIconSize(tamano);
    for (int i = 0; i < m_paginas->NumPaginas(); ++i) {
        QImage imagen(tamano, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        m_paginas->PintaPagina(pintor, i, ppp);
        pintor.setPen(Qt::gray);
        // The rectangle is shrunk by one pixel so the right and bottom edges of the border fall
        // inside the image.
        pintor.drawRect(imagen.rect().adjusted(0, 0, -1, -1));
        pintor.end();
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(imagen)), QString::number(i + 1), Vistas);
        item->setTextAlignment(Qt::AlignHCenter);
    }
}

void TImprimirForm::ZoomComboBoxChange()
{
    // Indexed by Z50..Z200, which are 0..4.
    static constexpr double Factores[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    const int i = ZoomComboBox->currentIndex();
    if (i >= Z50 && i <= Z200) {
        PrintPreview->setZoomFactor(Factores[i]);
    } else if (i == ALoAncho) {
        PrintPreview->fitToWidth();
    } else if (i == Ajustar) {
        PrintPreview->fitInView();
    } else if (i == ALoAlto) {
        // La vista no sabe ajustar al alto: el factor sale del alto del papel en la pantalla.
        const double altoPapel = m_paginas->Diseno().fullRect(QPageLayout::Inch).height() * logicalDpiY();
        const int alto = PrintPreview->height() - 20;
        if (altoPapel > 0 && alto > 0)
            PrintPreview->setZoomFactor(alto / altoPapel);
    }
}

void TImprimirForm::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // Only A lo alto is recomputed here, since its factor was derived from the preview height.
    if (ZoomComboBox->currentIndex() == ALoAlto)
        ZoomComboBoxChange();
}

void TImprimirForm::ImprimirBtnClick()
{
    // Uses the same builder and the owner's current layout as the preview.
    ImprimeConDialogo(this, m_diseno, m_armado);
}

bool ImprimeConDialogo(QWidget *padre, const QPageLayout &diseno, const TImprimirFormArmado &armado)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(TImprimirForm::Trabajo);
    impresora.setFullPage(true);
    impresora.setPageLayout(diseno);
    if (!Dialogos::Actual().ConfigurarImpresora(padre, impresora))
        return false;
    // El papel y la orientación elegidos en el diálogo, con los márgenes de siempre; las páginas se arman una vez.
    const QPageLayout usado = PaginasImpresion::ConPapelDe(diseno, impresora.pageLayout()).value_or(diseno);
    // Set again after the dialog so painting still starts at the paper corner.
    impresora.setFullPage(true);
    const std::unique_ptr<PaginasImpresion> paginas = armado(usado);

    // "Páginas desde … a …" y las copias, como se pidieron en el diálogo.
    const int total = paginas->NumPaginas();
    // Ranges count only when the user chose a page range; an empty set means every page. Example:
    // 3 pages and range 5–6 leave nothing selected and give the error below.
    const QPageRanges rangos = impresora.printRange() == QPrinter::PageRange ? impresora.pageRanges() : QPageRanges();
    std::vector<int> elegidas;
    for (int p = 1; p <= total; ++p) {
        if (rangos.isEmpty() || rangos.contains(p))
            elegidas.push_back(p);
    }
    if (elegidas.empty()) {
        Dialogos::Actual().Error(padre, QStringLiteral("El texto tiene %1 %2: ninguna está entre las pedidas (%3).\r"
                                                       "No se imprimió nada.")
                                            .arg(total)
                                            .arg(total == 1 ? QStringLiteral("página") : QStringLiteral("páginas"))
                                            .arg(rangos.toString()));
        return false;
    }
    // Una impresora que no sabe hacer copias (un PDF) las recibe hechas.
    const int copias = impresora.supportsMultipleCopies() ? 1 : impresora.copyCount();
    if (!paginas->Imprime(impresora, impresora.resolution(),
                          PaginasImpresion::Orden(elegidas, copias, impresora.collateCopies()))) {
        // An empty output file name means the job went to a physical printer.
        const QString destino = impresora.outputFileName().isEmpty()
                                    ? QStringLiteral("la impresora «%1»").arg(impresora.printerName())
                                    : QStringLiteral("el archivo «%1»").arg(QDir::toNativeSeparators(impresora.outputFileName()));
        Dialogos::Actual().Error(padre, QStringLiteral("No se pudo imprimir en %1.\rCompruebe que esté disponible y "
                                                       "vuelva a intentarlo.")
                                            .arg(destino));
        return false;
    }
    return true;
}

void TImprimirForm::done(int resultado)
{
    // Saves the settings on every way of closing (Cerrar, Escape, accept) before the dialog ends.
    FormStorage1->Guarda();
    QDialog::done(resultado);
}
