/*
 * Dialog that lists the given modules in a checkable tree, one row each with its name, language
 * name and description, and returns the checked ones. Each row stores its index into m_modulos in
 * the user role, so Elegidos maps checked rows back to the original entries in list order. Each
 * item change rechecks the selection, and the Importar button is enabled only while at least one
 * row is checked.
 */
#include "ImportarVersiones.h"

#include "Accesibilidad.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// El nombre del idioma en español; los módulos dan solo su código ("es", "grc"…).
QString NombreIdioma(const QString &codigo)
{
    static const QHash<QString, QString> nombres{
        {u"es"_qs, u"Español"_qs},  {u"en"_qs, u"Inglés"_qs},      {u"pt"_qs, u"Portugués"_qs},
        {u"fr"_qs, u"Francés"_qs},  {u"de"_qs, u"Alemán"_qs},      {u"it"_qs, u"Italiano"_qs},
        {u"nl"_qs, u"Neerlandés"_qs}, {u"ca"_qs, u"Catalán"_qs},   {u"la"_qs, u"Latín"_qs},
        {u"grc"_qs, u"Griego antiguo"_qs}, {u"el"_qs, u"Griego"_qs}, {u"he"_qs, u"Hebreo"_qs},
        {u"hbo"_qs, u"Hebreo antiguo"_qs}, {u"ru"_qs, u"Ruso"_qs},  {u"zh"_qs, u"Chino"_qs},
    };
    // Only the part before the first '-' and then '_' is looked up, lowercased: "ES-ar" and
    // "es_ES" both give "Español", while an unknown "qu" is shown as "qu".
    const QString base = codigo.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    const auto nombre = nombres.constFind(base);
    // Uno que no conocemos se muestra con su código, que algo dice.
    return nombre != nombres.cend() ? *nombre : codigo;
}

} // namespace

TImportarVersionesForm::TImportarVersionesForm(QList<ModuloInstalado> modulos, QWidget *parent)
    : QDialog(parent)
    , m_modulos(std::move(modulos))
{
    setObjectName(QStringLiteral("TImportarVersionesForm"));
    setWindowTitle(QStringLiteral("Importar versiones"));
    resize(600, 320);
    auto *columna = new QVBoxLayout(this);

    auto *rotulo = new QLabel(
        QStringLiteral("Marque las Biblias instaladas en el sistema que quiere agregar a la lista:"), this);
    rotulo->setObjectName(QStringLiteral("ModulosLbl"));
    rotulo->setWordWrap(true);
    ModulosLV = new QTreeWidget(this);
    ModulosLV->setObjectName(QStringLiteral("ModulosLV"));
    ModulosLV->setAccessibleName(QStringLiteral("Biblias instaladas sin importar"));
    ModulosLV->setRootIsDecorated(false);
    ModulosLV->setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Idioma"), QStringLiteral("Descripción")});
    rotulo->setBuddy(ModulosLV);
    for (int i = 0; i < m_modulos.size(); ++i) {
        const ModuloInstalado &m = m_modulos[i];
        // Giving ModulosLV as parent appends the item as a top-level row, so rows keep the order
        // of m_modulos.
        auto *fila = new QTreeWidgetItem(ModulosLV, {m.nombre, NombreIdioma(m.idioma), m.descripcion});
        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
        fila->setCheckState(0, Qt::Unchecked);
        // Elegidos reads this index back, not the row position, to find the module.
        fila->setData(0, Qt::UserRole, i);
    }
    ModulosLV->resizeColumnToContents(0);
    ModulosLV->resizeColumnToContents(1);
    // With no modules the tree stays empty and no row is made current.
    if (ModulosLV->topLevelItemCount() > 0)
        ModulosLV->setCurrentItem(ModulosLV->topLevelItem(0));
    columna->addWidget(rotulo);
    columna->addWidget(ModulosLV, 1);

    ImportarBtn = new QPushButton(QStringLiteral("Importar"), this);
    ImportarBtn->setObjectName(QStringLiteral("ImportarBtn"));
    // Importar is the default button, so Enter accepts; Cancelar is kept from becoming the default
    // when it has focus.
    ImportarBtn->setDefault(true);
    CancelarBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelarBtn->setObjectName(QStringLiteral("CancelarBtn"));
    CancelarBtn->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ImportarBtn);
    botones->addWidget(CancelarBtn);
    columna->addLayout(botones);

    // Connected after the rows are built, so filling the list never calls the handler; the
    // explicit call below sets the starting state, which is disabled because every row starts
    // unchecked.
    connect(ModulosLV, &QTreeWidget::itemChanged, this, &TImportarVersionesForm::ModulosLVChange);
    connect(ImportarBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelarBtn, &QPushButton::clicked, this, &QDialog::reject);
    ModulosLVChange();
    ModulosLV->setFocus();
    NombraParaLectores(this);
}

// Walks the rows in tree order and maps each checked row to m_modulos through its stored index.
QList<ModuloInstalado> TImportarVersionesForm::Elegidos() const
{
    QList<ModuloInstalado> elegidos;
    for (int i = 0; i < ModulosLV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *fila = ModulosLV->topLevelItem(i);
        if (fila->checkState(0) == Qt::Checked)
            elegidos.append(m_modulos.at(fila->data(0, Qt::UserRole).toInt()));
    }
    return elegidos;
}

// Runs for any item change, not only check boxes, and recomputes the whole selection each time.
void TImportarVersionesForm::ModulosLVChange()
{
    // Sin ninguna marcada no hay nada que importar.
    ImportarBtn->setEnabled(!Elegidos().isEmpty());
}
