#include "Dialogos.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QDialog>
#include <QTest>

namespace {

bool EsInteractivo(QAccessible::Role rol)
{
    switch (rol) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTabList:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::Document: return true;
    default: return false;
    }
}

// Los controles con los que se puede hacer algo y que un lector de pantalla no sabría nombrar.
QStringList SinNombre(QWidget *raiz)
{
    QStringList faltan;
    QList<QWidget *> widgets = raiz->findChildren<QWidget *>();
    widgets.prepend(raiz);
    for (QWidget *w : std::as_const(widgets)) {
        // Las listas de las cajas desplegables son ventanas propias, ocultas hasta abrirse.
        if (w->isHidden() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->window() != raiz->window())
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a || !EsInteractivo(a->role()))
            continue;
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            faltan << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return faltan;
}

} // namespace

// Un lector de pantalla ha de poder nombrar cada control con el que se trabaja, en la ventana y en los diálogos.
class TestAccesibilidad : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara());
        QAccessible::setActive(true);
    }

    void init() { m_v = m_banco.Nueva(); }
    void cleanup() { m_v.reset(); }

    void ventana_principal()
    {
        // Con todos los paneles a la vista.
        for (const char *ver : {"VerArbol", "VerApuntes"}) {
            QAction *accion = m_v->Accion(QString::fromLatin1(ver));
            if (!accion->isChecked())
                m_v->Dispara(QString::fromLatin1(ver));
        }
        const QStringList faltan = SinNombre(&m_v->Ventana());
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
    }

    // El visor da su texto y el versículo en que está.
    void visor_dice_su_texto_y_su_versiculo()
    {
        m_v->EscribeCita(u"jn 3.2"_qs);
        QAccessibleInterface *visor = QAccessible::queryAccessibleInterface(m_v->Control(u"Visor"_qs));
        QVERIFY(visor);
        QCOMPARE(visor->text(QAccessible::Description), u"Versículo actual: Juan 3.2"_qs);
        QAccessibleTextInterface *texto = visor->textInterface();
        QVERIFY(texto);
        // El texto de la fixtura de cada versículo es "libro.capítulo.versículo".
        QVERIFY(texto->text(0, texto->characterCount()).contains(u"43.3.2"_qs));
    }

    // Cada diálogo propio, abierto por su acción.
    void dialogos_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::newRow("asignar separador") << u"HerramSeparador"_qs;
        QTest::newRow("vista preliminar") << u"ArchivoBiblia"_qs;
        QTest::newRow("elegir separador") << u"HerramSeleccionar"_qs;
        QTest::newRow("opciones") << u"HerramOpciones"_qs;
        QTest::newRow("acerca de") << u"AyudaAcerca"_qs;
        QTest::newRow("actualizar") << u"AyudaActualiza"_qs;
    }
    void dialogos()
    {
        QFETCH(QString, accion);
        QStringList faltan;
        bool abierto = false;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &d) {
            abierto = true;
            faltan = SinNombre(&d);
        });
        m_v->Dispara(accion);
        QVERIFY(abierto);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
    }
};

QTEST_MAIN(TestAccesibilidad)
#include "TestAccesibilidad.moc"
