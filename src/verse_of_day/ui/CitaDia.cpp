/*
 * Shows a verse drawn at random from the lines of the quotes list. The constructor builds a left
 * panel with a painted picture, a right panel with the reference and verse labels, and a row with
 * the checkbox and buttons. It reserves enough text height for the longest verses, wires the
 * checkbox to the callback and to stored settings, then draws the first quote. Sortea asks
 * m_sorteo for an index into m_listaCitas, and MuestraCitaDia looks that line up in the current
 * table and either fills the labels or shows a message box. done saves the stored settings before
 * the dialog closes.
 */
#include "CitaDia.h"

#include "AjustesCitaDia.h"
#include "AlmacenVentana.h"
#include "CitaDelDia.h"
#include "Dialogos.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Fixed pixel width of the verse label. ReservaAlto wraps its measurements at this same width, so
// the reserved height matches what the label actually shows.
constexpr int AnchoTexto = 340;
// Floor for the reserved height. It applies when the table yields no verses or only short ones.
constexpr int AltoMinimoTexto = 96;
// Los versículos más largos que se miden en píxeles: el más largo en bytes no siempre es el más alto.
constexpr int VersiculosMedidos = 12;
// Background of the left panel. It reaches the stylesheet through name().
const QColor ColorPanel(0x00, 0x61, 0xC1);

// El dibujo del panel izquierdo: un libro abierto bajo un sol que asoma.
QPixmap Dibujo(qreal escala)
{
    // Logical size of the picture. The pixmap holds lado × escala device pixels, so it stays sharp
    // on dense screens while the layout still sees 96×132.
    const QSize lado(96, 132);
    QPixmap lienzo(lado * escala);
    lienzo.setDevicePixelRatio(escala);
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF sol(48, 62);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x82, 190), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Nine rays, for i = 0..8, spread over the upper half. The angle runs from 0.05π to 0.95π, and
    // negating cos and sin points the rays upward, since y grows downward. Example: i = 0 gives a
    // direction of about (−0.99, −0.16), to the left and slightly up. Every ray starts at radius
    // 22, outside the sun of radius 16, and odd rays stop at 36 while even ones reach 44.
    for (int i = 0; i <= 8; ++i) {
        const double angulo = M_PI * (0.05 + 0.9 * i / 8.0);
        const QPointF direccion(-std::cos(angulo), -std::sin(angulo));
        p.drawLine(sol + direccion * 22, sol + direccion * (i % 2 ? 36 : 44));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(sol, 16, 16);

    // Dos páginas curvas unidas por el lomo.
    const auto pagina = [&p](qreal x0, qreal x1) {
        QPainterPath hoja;
        hoja.moveTo(x0, 70);
        hoja.quadTo((x0 + x1) / 2, 62, x1, 70);
        hoja.lineTo(x1, 104);
        hoja.quadTo((x0 + x1) / 2, 96, x0, 104);
        hoja.closeSubpath();
        p.setPen(QPen(QColor(0xC8, 0xD6, 0xEA), 1));
        p.setBrush(Qt::white);
        p.drawPath(hoja);
        p.setPen(QPen(QColor(0x9F, 0xB4, 0xD2), 1.2));
        for (int renglon = 0; renglon < 4; ++renglon) {
            const qreal y = 76 + renglon * 6.5;
            // Each text line drops one unit toward the spine at x = 48. On the left page (x0 < 48)
            // the right end is lower, and on the right page the left end is lower.
            p.drawLine(QPointF(x0 + 6, y + (x0 < 48 ? 0 : 1)), QPointF(x1 - 6, y + (x0 < 48 ? 1 : 0)));
        }
    };
    // The two pages meet at x = 48, where the spine line is drawn next.
    pagina(10, 48);
    pagina(48, 86);
    p.setPen(QPen(QColor(0x7A, 0x4A, 0x1E), 2));
    p.drawLine(QPointF(48, 66), QPointF(48, 106));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8E, 0x24, 0x24));
    // Small rectangle from y 96 to 114 that reaches below the pages' bottom edge at 104.
    p.drawRect(QRectF(60, 96, 5, 18));
    return lienzo;
}

} // namespace

TCitaDiaForm::TCitaDiaForm(const QStringList &ListaCitas, const TablaVersos *TablaActual,
                           std::function<void(bool)> PonMostrarCita, QWidget *parent, SorteoCitas::Fuente fuente)
    : QDialog(parent)
    , m_listaCitas(ListaCitas)
    , m_tabla(TablaActual)
    , m_ponMostrarCita(std::move(PonMostrarCita))
    , m_sorteo(std::move(fuente))
{
    // The stylesheet selectors below (#Panel1, #LibroLbl, …) match these object names, so renaming
    // one drops its style.
    setObjectName(QStringLiteral("TCitaDiaForm"));
    setWindowTitle(Titulo);
    setProperty("TemaAyuda", TemaAyuda);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *dibujo = new QLabel(Panel1);
    dibujo->setPixmap(Dibujo(devicePixelRatioF()));
    auto *capa1 = new QVBoxLayout(Panel1);
    capa1->setContentsMargins(8, 12, 8, 12);
    capa1->addWidget(dibujo, 0, Qt::AlignHCenter | Qt::AlignTop);
    capa1->addStretch(1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The labels start with the sample reference and text. They keep these if no line is drawn or
    // the drawn line fails, because MuestraCitaDia leaves them unchanged on failure.
    LibroLbl = new QLabel(CitaDeMuestra, Panel2);
    LibroLbl->setObjectName(QStringLiteral("LibroLbl"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    arial.setBold(true);
    LibroLbl->setFont(arial);
    TextoLbl = new QLabel(TextoDeMuestra, Panel2);
    TextoLbl->setObjectName(QStringLiteral("TextoLbl"));
    // El texto guardado se muestra tal cual: una marca de la versión nunca se interpreta.
    TextoLbl->setTextFormat(Qt::PlainText);
    TextoLbl->setWordWrap(true);
    TextoLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(13);
    TextoLbl->setFont(tahoma);
    // A fixed width keeps the wrapping identical to the one ReservaAlto measures.
    TextoLbl->setFixedWidth(AnchoTexto);
    NotaLbl = new QLabel(NotaSinCitas, Panel2);
    NotaLbl->setObjectName(QStringLiteral("NotaLbl"));
    // The note appears only for an empty list. Siguiente is disabled in exactly the same case.
    NotaLbl->setVisible(m_listaCitas.isEmpty());
    auto *capa2 = new QVBoxLayout(Panel2);
    capa2->setContentsMargins(14, 12, 14, 12);
    capa2->setSpacing(10);
    capa2->addWidget(LibroLbl);
    capa2->addWidget(TextoLbl);
    capa2->addWidget(NotaLbl);
    capa2->addStretch(1);
    // Must come after TextoLbl gets its font and width, because ReservaAlto measures with
    // TextoLbl->font() and AnchoTexto.
    ReservaAlto(TablaActual);

    setStyleSheet(QStringLiteral("#Panel1 { background: %1; } #Panel2 { background: white; }"
                                 " #LibroLbl { color: red; } #TextoLbl { color: black; } #NotaLbl { color: #5A5A5A; }")
                      .arg(ColorPanel.name()));

    MostrarCB = new QCheckBox(QStringLiteral("Mostrar citas al inicio"), this);
    MostrarCB->setObjectName(QStringLiteral("MostrarCB"));
    // Starts at the default value. A stored value is applied later through the property registered
    // on GuardaDatos.
    MostrarCB->setChecked(AjustesCitaDia::MostrarPorDefecto);
    SiguienteBtn = new QPushButton(QStringLiteral("Siguiente"), this);
    SiguienteBtn->setObjectName(QStringLiteral("SiguienteBtn"));
    // Intro cierra siempre, aunque el foco esté en "Siguiente".
    SiguienteBtn->setAutoDefault(false);
    SiguienteBtn->setEnabled(!m_listaCitas.isEmpty());
    CerrarBtn = new QPushButton(QStringLiteral("Cerrar"), this);
    CerrarBtn->setObjectName(QStringLiteral("CerrarBtn"));
    // Cerrar is the default button, so Enter rejects the dialog.
    CerrarBtn->setDefault(true);

    auto *paneles = new QHBoxLayout;
    paneles->setSpacing(0);
    paneles->addWidget(Panel1);
    paneles->addWidget(Panel2, 1);
    auto *botones = new QHBoxLayout;
    botones->setContentsMargins(10, 8, 10, 10);
    botones->addWidget(MostrarCB);
    botones->addStretch(1);
    botones->addWidget(SiguienteBtn);
    botones->addWidget(CerrarBtn);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addLayout(paneles, 1);
    capa->addLayout(botones);
    // Marco fijo: el alto ya reserva el versículo más largo de la versión.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    GuardaDatos = new AlmacenVentana(this, QStringLiteral("GuardaDatos"), AjustesCitaDia::Clave,
                                     AjustesCitaDia::Seccion, false);
    GuardaDatos->Almacen().PropiedadBooleano(
        AjustesCitaDia::MostrarCBChecked, [this] { return MostrarCB->isChecked(); },
        [this](bool marcado) { MostrarCB->setChecked(marcado); });
    // También lo restaurado pasa a la ventana principal, aunque coincida con lo de diseño.
    GuardaDatos->AlRestaurar([this] {
        if (m_ponMostrarCita)
            m_ponMostrarCita(MostrarCB->isChecked());
    });
    // Every user change goes to the callback at once. The callback may be empty, hence the check.
    connect(MostrarCB, &QCheckBox::toggled, this, [this](bool marcado) {
        if (m_ponMostrarCita)
            m_ponMostrarCita(marcado);
    });
    connect(SiguienteBtn, &QPushButton::clicked, this, &TCitaDiaForm::SiguienteBtnClick);
    connect(CerrarBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The first draw happens inside the constructor, before the dialog is visible. Any message
    // about a bad line is therefore shown on the parent window.
    Sortea();
}

TCitaDiaForm::~TCitaDiaForm() = default;

void TCitaDiaForm::ReservaAlto(const TablaVersos *tabla)
{
    // The tall bounding rectangle lets the text wrap at AnchoTexto without being clipped, so
    // height() is the full wrapped height.
    const QFontMetrics medida(TextoLbl->font());
    int alto = AltoMinimoTexto;
    // Measures the VersiculosMedidos longest verses plus the sample text and keeps the tallest,
    // never below AltoMinimoTexto.
    QStringList textos = VersiculosMasLargos(tabla, VersiculosMedidos);
    textos << TextoDeMuestra;
    for (const QString &texto : std::as_const(textos))
        alto = qMax(alto, medida.boundingRect(QRect(0, 0, AnchoTexto, 100000), Qt::TextWordWrap, texto).height());
    TextoLbl->setMinimumHeight(alto);
}

bool TCitaDiaForm::MuestraCitaDia(const QString &linea)
{
    const CitaDelDia cita = BuscaCitaDelDia(linea, m_tabla);
    // Al crearse, aún sin mostrarse, la caja va sobre la ventana que lo abre.
    QWidget *padre = isVisible() ? this : parentWidget();
    // Llano and Error each show their message and return false, leaving the labels unchanged. Only
    // Ninguno goes on to fill them.
    switch (cita.aviso) {
    case CitaDelDia::Aviso::Llano: Dialogos::Actual().Informacion(padre, cita.mensaje); return false;
    case CitaDelDia::Aviso::Error: Dialogos::Actual().Error(padre, cita.mensaje); return false;
    case CitaDelDia::Aviso::Ninguno: break;
    }
    LibroLbl->setText(cita.referencia);
    TextoLbl->setText(cita.texto);
    return true;
}

void TCitaDiaForm::Sortea()
{
    // If Elige returns no index, nothing changes. Otherwise the chosen line is shown, and the bool
    // result is ignored, so a failed line keeps the previous quote on screen.
    if (const std::optional<int> linea = m_sorteo.Elige(int(m_listaCitas.size())))
        MuestraCitaDia(m_listaCitas.at(*linea));
}

void TCitaDiaForm::SiguienteBtnClick()
{
    // Reuses the same m_sorteo, so successive clicks continue one sequence from the source given
    // at construction.
    Sortea();
}

void TCitaDiaForm::done(int resultado)
{
    // QDialog sends accept, reject and Escape through done(), so the settings are saved on every
    // way of closing, before the base class ends the dialog.
    GuardaDatos->GuardaSiFalta();
    QDialog::done(resultado);
}
