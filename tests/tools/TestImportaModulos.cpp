/*
 * Tests ModulosSinImportar, which returns the installed modules whose file name has no row in the
 * catalog. Those are the modules the import dialog offers. The data-driven case builds a catalog
 * from file names and shows that matching ignores case and surrounding blanks but nothing else.
 * The second case imports one real installed module and checks that only that one drops out.
 */
#include "Catalogo.h"
#include "FixturaTextos.h"
#include "ImportaModulos.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList Nombres(const QList<ModuloInstalado> &modulos)
{
    // The order is kept, so the comparisons also check that the result follows the installed
    // order.
    QStringList nombres;
    for (const ModuloInstalado &m : modulos)
        nombres << m.nombre;
    return nombres;
}

} // namespace

// Qué módulos instalados faltan en el catálogo: los que "Importar versiones..." ofrece.
class TestImportaModulos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sin_importar_data()
    {
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<QStringList>("faltan");
        QTest::newRow("ninguno en el catálogo") << QStringList{} << QStringList{u"rv"_qs, u"kjv"_qs, u"web"_qs};
        // " rv1909.BBL " matches RV1909.bbl, so rv drops out. "Otra.bbl" matches no module.
        QTest::newRow("sin distinguir mayúsculas ni blancos")
            << QStringList{u" rv1909.BBL "_qs, u"Otra.bbl"_qs} << QStringList{u"kjv"_qs, u"web"_qs};
        QTest::newRow("todos") << QStringList{u"WEB.bbl"_qs, u"KJV.bbl"_qs, u"RV1909.bbl"_qs} << QStringList{};
        // A longer name, a missing extension and a blank inside the name are all treated as
        // different names, so all three modules still count as missing.
        QTest::newRow("un nombre parecido no es el mismo")
            << QStringList{u"RV1909.bbl.anterior~"_qs, u"KJV"_qs, u"W EB.bbl"_qs}
            << QStringList{u"rv"_qs, u"kjv"_qs, u"web"_qs};
    }
    void sin_importar()
    {
        QFETCH(QStringList, archivos);
        QFETCH(QStringList, faltan);
        QTemporaryDir tmp;
        QList<FilaCatalogo> filas;
        for (const QString &archivo : archivos)
            filas.append({archivo, 1, archivo.section(u'.', 0, 0)});
        FixturaTextos(tmp.path()).Catalogo(filas);
        Catalogo catalogo;
        catalogo.Abre(tmp.path());
        const QList<ModuloInstalado> instalados = {{u"rv"_qs, u"Reina Valera"_qs, u"es"_qs, u"RV1909.bbl"_qs},
                                                   {u"kjv"_qs, u"King James"_qs, u"en"_qs, u"KJV.bbl"_qs},
                                                   {u"web"_qs, u"World English"_qs, u"en"_qs, u"WEB.bbl"_qs}};
        QCOMPARE(Nombres(ModulosSinImportar(instalados, catalogo)), faltan);
    }

    // Con los módulos de verdad: el que se importó deja de faltar y los demás siguen.
    void el_importado_deja_de_faltar()
    {
        const QList<ModuloInstalado> instalados = ModulosInstalados();
        // Two modules are needed so that at least one is still missing after the import.
        if (instalados.size() < 2)
            QSKIP("hacen falta dos módulos bíblicos instalados");
        QTemporaryDir tmp;
        AvanceImportacion avance;
        // Only the last module is imported, so every module but the last is expected, in order.
        ImportaModulos(tmp.path(), {instalados.constLast()}, avance);
        Catalogo catalogo;
        catalogo.Abre(tmp.path());
        QCOMPARE(Nombres(ModulosSinImportar(instalados, catalogo)), Nombres(instalados.mid(0, instalados.size() - 1)));
    }
};

QTEST_MAIN(TestImportaModulos)
#include "TestImportaModulos.moc"
