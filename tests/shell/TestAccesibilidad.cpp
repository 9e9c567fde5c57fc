#include "Dialogos.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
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

// Los pares de controles que Tab recorre al revés del orden de lectura (de arriba abajo, en una fila de izquierda
// a derecha, y columna tras columna) dentro de `raiz`.
QStringList FueraDeOrden(QWidget *raiz)
{
    QList<QWidget *> controles;
    for (QWidget *w = raiz->nextInFocusChain(); w != raiz; w = w->nextInFocusChain()) {
        if (raiz->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            controles << w;
        if (controles.size() > 200)
            break;
    }
    // Cada panel y diálogo tiene más de un control: si no, no habría orden que probar.
    if (controles.size() < 2)
        return {QStringLiteral("solo %1 controles").arg(controles.size())};
    QStringList fuera;
    for (int i = 1; i < controles.size(); ++i) {
        const QPoint a = controles[i - 1]->mapTo(raiz, QPoint(0, 0));
        const QPoint b = controles[i]->mapTo(raiz, QPoint(0, 0));
        // Misma fila si se solapan en alto; si no, el siguiente ha de estar más abajo o en una columna a la derecha.
        const bool mismaFila = qAbs(a.y() - b.y()) < std::min(controles[i - 1]->height(), controles[i]->height()) / 2;
        const bool otraColumna = b.x() >= a.x() + controles[i - 1]->width();
        if (mismaFila ? b.x() < a.x() : (b.y() < a.y() && !otraColumna))
            fuera << controles[i - 1]->objectName() + QStringLiteral(" → ") + controles[i]->objectName();
    }
    return fuera;
}

} // namespace

// Un lector de pantalla ha de poder nombrar cada control con el que se trabaja, en la ventana y en los diálogos.
// Una caja desplegable se nombra en Linux por su valor; el lector dice su rótulo por la relación de etiqueta.
constexpr int Rotulo = -1;

class TestAccesibilidad : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;

    // Con todos los paneles a la vista (la marca de "Ver" puede estar puesta con el panel oculto).
    void MuestraPaneles()
    {
        for (const auto &[ver, panel] : {std::pair{"VerArbol", "ArbolPanel"}, std::pair{"VerApuntes", "ApuntesDP"}}) {
            for (int i = 0; i < 2 && m_v->Control(QString::fromLatin1(panel))->isHidden(); ++i)
                m_v->Dispara(QString::fromLatin1(ver));
            QVERIFY(!m_v->Control(QString::fromLatin1(panel))->isHidden());
        }
    }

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
        MuestraPaneles();
        const QStringList faltan = SinNombre(&m_v->Ventana());
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
    }

    // Tab recorre los controles de cada panel en el orden en que se leen: de arriba abajo y, en una fila, de
    // izquierda a derecha.
    void tab_sigue_el_orden_de_lectura_data()
    {
        QTest::addColumn<QString>("panel");
        for (const char *panel : {"BibliaPanel", "UtilidadesPanel", "BusquedaPanel", "ExploradorPanel", "ApuntesDP"})
            QTest::newRow(panel) << QString::fromLatin1(panel);
    }
    void tab_sigue_el_orden_de_lectura()
    {
        QFETCH(QString, panel);
        MuestraPaneles();
        const QStringList fuera = FueraDeOrden(m_v->Control(panel));
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(u", ")));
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

    // Lo que un lector de pantalla dice de un control: sin el segundo "&" de un título, sin el nombre del grupo que
    // lo contiene, y lo que hace un botón de texto corto con su tecla.
    void nombres_y_descripciones_data()
    {
        QTest::addColumn<QString>("accion"); // el diálogo donde está; vacía, la ventana
        QTest::addColumn<QString>("control"); // objectName, o "barra:" y la acción de su botón
        QTest::addColumn<int>("texto"); // o Rotulo: el nombre de la etiqueta que lo rotula
        QTest::addColumn<QString>("esperado");
        const int nombre = QAccessible::Name, descripcion = QAccessible::Description;
        QTest::newRow("toda la Biblia") << QString() << u"TodaCB"_qs << nombre << u"Toda la Biblia"_qs;
        QTest::newRow("flechas del capítulo") << QString() << u"UpDown1"_qs << nombre
                                              << u"Capítulo anterior o siguiente"_qs;
        QTest::newRow("flechas del versículo") << QString() << u"UpDown2"_qs << nombre
                                               << u"Versículo anterior o siguiente"_qs;
        QTest::newRow("libro anterior") << QString() << u"barra:VerLibAnt"_qs << descripcion
                                        << u"Libro anterior (F4)"_qs;
        QTest::newRow("versículo siguiente") << QString() << u"barra:VerVerSig"_qs << descripcion
                                             << u"Verso siguiente (F7)"_qs;
        QTest::newRow("libro siguiente") << QString() << u"barra:VerLibSig"_qs << descripcion
                                         << u"Libro siguiente (F9)"_qs;
        QTest::newRow("velocidad") << u"HerramOpciones"_qs << u"VelocidadTB"_qs << nombre << u"Velocidad"_qs;
        QTest::newRow("volumen") << u"HerramOpciones"_qs << u"VolumenTB"_qs << nombre << u"Volumen"_qs;
        QTest::newRow("iconos") << u"HerramOpciones"_qs << u"IconosRG"_qs << nombre << u"Iconos de la barra"_qs;
        QTest::newRow("zoom") << u"ArchivoBiblia"_qs << u"ZoomComboBox"_qs << Rotulo << u"Zoom:"_qs;
    }
    void nombres_y_descripciones()
    {
        QFETCH(QString, accion);
        QFETCH(QString, control);
        QFETCH(int, texto);
        QFETCH(QString, esperado);
        QString dicho = u"(no se halló)"_qs;
        const auto lee = [&](QWidget *raiz) {
            QWidget *w = nullptr;
            if (control.startsWith(u"barra:")) {
                QAction *a = m_v->Ventana().Accion(control.mid(6));
                for (QObject *o : a->associatedObjects()) {
                    auto *asociado = qobject_cast<QWidget *>(o);
                    if (asociado && asociado->parentWidget()
                        && asociado->parentWidget()->objectName() == u"BarraHerramientas")
                        w = asociado;
                }
            } else {
                w = raiz->findChild<QWidget *>(control);
            }
            QAccessibleInterface *i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
            if (i && texto == Rotulo) {
                const auto rotulos = i->relations(QAccessible::Label);
                dicho = rotulos.isEmpty() ? u"(sin rótulo)"_qs : rotulos.first().first->text(QAccessible::Name);
            } else if (i) {
                dicho = i->text(QAccessible::Text(texto));
            }
        };
        if (accion.isEmpty()) {
            lee(&m_v->Ventana());
        } else {
            m_banco.Dialogos().SiguienteDialogo([&](QDialog &d) { lee(&d); });
            m_v->Dispara(accion);
        }
        QCOMPARE(dicho, esperado);
    }

    // Ningún control de la ventana usa la tecla Alt de un menú: el menú se abriría con la primera pulsación y el
    // control quedaría para la segunda.
    void teclas_alt_de_los_menus_solo_suyas()
    {
        const auto letra = [](const QString &texto) {
            for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
                if (texto[i] == u'&') {
                    if (texto[i + 1] != u'&')
                        return texto[i + 1].toLower();
                    ++i;
                }
            }
            return QChar();
        };
        QMap<QChar, QString> menus;
        for (QAction *a : m_v->Ventana().menuBar()->actions())
            menus.insert(letra(a->text()), a->text());
        QStringList choques;
        const auto mira = [&](const QString &quien, const QString &texto) {
            const QChar l = letra(texto);
            if (!l.isNull() && menus.contains(l))
                choques << QStringLiteral("%1 («%2») con %3").arg(quien, texto, menus.value(l));
        };
        for (QAbstractButton *b : m_v->Ventana().findChildren<QAbstractButton *>())
            mira(b->objectName(), b->text());
        for (QLabel *e : m_v->Ventana().findChildren<QLabel *>()) {
            if (e->buddy())
                mira(e->buddy()->objectName(), e->text());
        }
        QVERIFY2(choques.isEmpty(), qPrintable(choques.join(u", ")));
    }

    // Las pestañas de versiones se leen sin los blancos que las separan a la vista.
    void pestanas_sin_blancos()
    {
        QAccessibleInterface *pestanas = QAccessible::queryAccessibleInterface(m_v->Control(u"TextosTC"_qs));
        QVERIFY(pestanas);
        QVERIFY(pestanas->childCount() > 1);
        for (int i = 0; i < pestanas->childCount(); ++i) {
            const QString nombre = pestanas->child(i)->text(QAccessible::Name);
            QVERIFY2(!nombre.isEmpty() && nombre == nombre.trimmed(), qPrintable(u"«"_qs + nombre + u"»"_qs));
        }
    }

    // Cada diálogo propio, abierto por su acción. Cada uno lleva como objectName el nombre de su clase, como la
    // ventana principal: así lo encuentran las pruebas y las herramientas de accesibilidad.
    void dialogos_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::newRow("cita del día") << u"AyudaCita"_qs;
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
        QStringList fuera;
        QString nombre, clase;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &d) {
            abierto = true;
            faltan = SinNombre(&d);
            fuera = FueraDeOrden(&d);
            nombre = d.objectName();
            clase = QString::fromLatin1(d.metaObject()->className());
        });
        m_v->Dispara(accion);
        QVERIFY(abierto);
        QCOMPARE(nombre, clase);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
        QVERIFY2(fuera.isEmpty(), qPrintable(u"Tab fuera de orden: "_qs + fuera.join(u", ")));
    }

    // La página "Varios" de las opciones y la elección de "Importar versiones...", que se abre desde ella.
    void importar_versiones()
    {
#ifndef ORVELA_IMPORTA_VERSIONES
        QSKIP("compilado sin el importador: no hay botón de importar");
#endif
        QStringList faltan;
        QStringList fuera;
        bool abierto = false;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &opciones) {
            opciones.findChild<QTabWidget *>(u"PaginasPC"_qs)->setCurrentIndex(1);
            faltan = SinNombre(&opciones);
            fuera = FueraDeOrden(&opciones);
            m_banco.Dialogos().SiguienteDialogo([&](QDialog &d) {
                abierto = true;
                faltan += SinNombre(&d);
                fuera += FueraDeOrden(&d);
                if (d.objectName() != QString::fromLatin1(d.metaObject()->className()))
                    faltan += u"objectName "_qs + d.objectName();
            });
            auto *boton = opciones.findChild<QPushButton *>(u"ImportarVersionesBtn"_qs);
            QVERIFY(boton);
            boton->click();
        });
        m_v->Dispara(u"HerramOpciones"_qs);
        QVERIFY(abierto);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u", ")));
        QVERIFY2(fuera.isEmpty(), qPrintable(u"Tab fuera de orden: "_qs + fuera.join(u", ")));
    }
};

QTEST_MAIN(TestAccesibilidad)
#include "TestAccesibilidad.moc"
