/*
 * Builds the notes dock: a single tab, an empty toolbar, font and size boxes, a colour button with
 * its menu, and an EditorNotas at the bottom. Apunte is created on the editor's document after the
 * controls exist and keeps the title up to date through Cambiado. When it emits DocumentoNuevo,
 * the handler reparents the new document to the editor and switches to it.
 */
#include "PanelApuntes.h"

#include "Apunte.h"
#include "EditorNotas.h"
#include "PaletaColores.h"

#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

PanelApuntes::PanelApuntes(QWidget *parent)
    : QDockWidget(QStringLiteral("Apuntes"), parent)
{
    setObjectName(QStringLiteral("ApuntesDP"));
    // The controls must come first: m_c.ApuntesRE stays null until CreaControles has run.
    CreaControles();
    // "::" names the class, which the member function Apunte() hides inside this class.
    m_apunte = new ::Apunte(*m_c.ApuntesRE->document(), this);
    connect(m_apunte, &::Apunte::Cambiado, this, &PanelApuntes::PonTitulo);
    // El documento de un archivo abierto pasa a ser del editor; el anterior se va (el del principio lo borra el
    // propio editor).
    connect(m_apunte, &::Apunte::DocumentoNuevo, this, [this](QTextDocument *documento) {
        QTextDocument *anterior = m_c.ApuntesRE->document();
        // Antes de cambiarlo: el del principio ya no existe después.
        const std::unique_ptr<QTextDocument> propio(
            anterior != documento && anterior->parent() == m_c.ApuntesRE ? anterior : nullptr);
        // The unique_ptr frees the previous document when the lambda returns, after the editor has
        // switched. It only does so if that document is a different one and had been given to the
        // editor here.
        documento->setParent(m_c.ApuntesRE);
        m_c.ApuntesRE->setDocument(documento);
    });
    PonTitulo();
}

void PanelApuntes::PonTitulo()
{
    // fileName() drops the folders, so "/home/u/notas.rtf" shows as "Apuntes - notas.rtf".
    setWindowTitle(QStringLiteral("Apuntes - ") + QFileInfo(m_apunte->Nombre()).fileName());
}

void PanelApuntes::CreaControles()
{
    auto *contenido = new QWidget(this);
    auto *caja = new QVBoxLayout(contenido);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    m_c.TBXImageTabSet1 = new QTabBar(contenido);
    m_c.TBXImageTabSet1->setObjectName(QStringLiteral("TBXImageTabSet1"));
    m_c.TBXImageTabSet1->addTab(QStringLiteral(" Notas personales "));
    // Index 0 is the single tab just added.
    m_c.TBXImageTabSet1->setTabToolTip(0, QStringLiteral("Escriba sus notas personales"));
    caja->addWidget(m_c.TBXImageTabSet1);
    m_c.NotasPanel = new QWidget(contenido);
    m_c.NotasPanel->setObjectName(QStringLiteral("NotasPanel"));
    auto *notas = new QVBoxLayout(m_c.NotasPanel);
    notas->setContentsMargins(5, 5, 5, 5);
    notas->setSpacing(2);
    m_c.ApToolbar = new QToolBar(QStringLiteral("Apuntes barra"), m_c.NotasPanel);
    m_c.ApToolbar->setObjectName(QStringLiteral("ApToolbar"));
    m_c.ApToolbar->setIconSize(QSize(16, 16));
    // Neither floatable nor movable, so the toolbar cannot leave the panel.
    m_c.ApToolbar->setFloatable(false);
    m_c.ApToolbar->setMovable(false);
    notas->addWidget(m_c.ApToolbar);

    const auto caja_ = [this](const QString &nombre, const QString &indicacion) {
        auto *c = new QComboBox(m_c.NotasPanel);
        c->setObjectName(nombre);
        c->setEditable(true);
        // NoInsert keeps typed text out of the list, so the box only reports it.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(indicacion);
        return c;
    };
    // La lista de letras se llena tras la primera página: leer las instaladas lleva su tiempo.
    m_c.TipoLetra = caja_(QStringLiteral("TipoLetra"), QStringLiteral("Tipo de Letra"));
    m_c.TipoLetra->setEditText(QStringLiteral("Arial"));
    m_c.TipoLetra->setMinimumContentsLength(12);
    m_c.Tamano = caja_(QStringLiteral("Tamano"), QStringLiteral("Tamaño"));
    // The list is fixed; "10" matches the editor's starting font size below.
    for (int t : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_c.Tamano->addItem(QString::number(t));
    m_c.Tamano->setEditText(QStringLiteral("10"));
    m_c.Colores = new QToolButton(m_c.NotasPanel);
    m_c.Colores->setObjectName(QStringLiteral("Colores"));
    m_c.Colores->setText(QStringLiteral("Color"));
    m_c.Colores->setToolTip(QStringLiteral("Color"));
    m_c.Colores->setIcon(QIcon::fromTheme(QStringLiteral("format-text-color")));
    // The split button runs its main action on a click and opens the menu from the arrow.
    m_c.Colores->setPopupMode(QToolButton::MenuButtonPopup);
    m_c.ColoresMenu = new QMenu(m_c.Colores);
    m_c.ColoresMenu->setObjectName(QStringLiteral("ColoresMenu"));
    m_c.ClrDefault = m_c.ColoresMenu->addAction(QStringLiteral("Automático"));
    m_c.ClrDefault->setObjectName(QStringLiteral("ClrDefault"));
    m_c.ClrDefault->setCheckable(true);
    m_c.ColoresMenu->addSeparator();
    m_c.ColorPalette = new PaletaColores(m_c.ColoresMenu);
    m_c.ColorPalette->setObjectName(QStringLiteral("ColorPalette"));
    // A QWidgetAction puts the palette widget inside the menu as an entry.
    auto *paleta = new QWidgetAction(m_c.ColoresMenu);
    paleta->setDefaultWidget(m_c.ColorPalette);
    m_c.ColoresMenu->addAction(paleta);
    // Elegir una muestra cierra el menú, como una entrada más.
    connect(m_c.ColorPalette, &PaletaColores::Elegido, m_c.ColoresMenu, &QMenu::close);
    m_c.ColoresMenu->addSeparator();
    m_c.MoreColors = m_c.ColoresMenu->addAction(QStringLiteral("Más colores..."));
    m_c.MoreColors->setObjectName(QStringLiteral("MoreColors"));
    m_c.Colores->setMenu(m_c.ColoresMenu);
    m_c.ApuntesRE = new EditorNotas(m_c.NotasPanel);
    m_c.ApuntesRE->setObjectName(QStringLiteral("ApuntesRE"));
    // The editor starts in Arial 10, the same values the boxes show at first.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    m_c.ApuntesRE->setFont(arial);
    m_c.ApuntesRE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch factor 1 gives the editor the space left by the toolbar; the same holds for
    // NotasPanel in the outer layout.
    notas->addWidget(m_c.ApuntesRE, 1);
    caja->addWidget(m_c.NotasPanel, 1);
    setWidget(contenido);
}
