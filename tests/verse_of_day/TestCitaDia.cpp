/*
 * Tests the verse-of-the-day dialog and its helpers with Qt Test: the line picker SorteoCitas, the
 * file reader LineasCitas, and TCitaDiaForm over an in-memory verse table. Crea builds each dialog
 * with a FuenteFija, so the drawn indices are fixed by the test. Message boxes and dialog runs go
 * through the DialogosPrueba recorder, which is installed once in initTestCase. init resets the
 * settings in the temporary folder and clears the recorder before every test. Tests that must act
 * while the dialog is open queue a callback with SiguienteDialogo before calling
 * Dialogos::Actual().Ejecuta.
 */
#include "AjustesCitaDia.h"
#include "AjustesLimpios.h"
#include "CitaDelDia.h"
#include "CitaDia.h"
#include "DialogosDePrueba.h"
#include "SorteoCitas.h"
#include "TablaMemoria.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Text of Gn 1.1, the verse most tests show first; tests compare against it to prove the shown
// verse did not change.
const QString Principio = u"En el principio creó Dios los cielos y la tierra."_qs;
// Holds HTML tags and an entity so a test can check that the label shows it unchanged as plain
// text.
const QString Marcado = u"<b>Bienaventurados</b> los pobres &amp; los mansos"_qs;
// Más largo que cualquier versículo de verdad: el diálogo tiene que reservarle sitio.
const QString Largo = QStringList(60, u"palabra larguísima"_qs).join(u' ');

// Rows are book, chapter, verse and text. The 40 5 3 and 17 8 9 rows back the "mt 5.3" and "est
// 8.9" lines. Index 4 and the last row are read by position in una_linea_tras_otra_data, so
// reordering this list changes those expectations.
const QList<VersoFixtura> Versos = {
    {1, 1, 1, Principio},
    {17, 8, 9, Largo},
    {40, 5, 3, Marcado},
    {40, 7, 7, TCitaDiaForm::TextoDeMuestra},
    {46, 13, 13, u"Y ahora permanecen la fe, la esperanza, y la caridad, estas tres."_qs},
    {66, 22, 21, u"La gracia de nuestro Señor Jesucristo sea con todos vosotros. Amén."_qs},
};

// Una fuente que da estos índices, uno por sorteo, y anota los topes que le pidieron.
struct FuenteFija
{
    // Consumed from the front, one per draw.
    QList<int> indices;
    // Optional; when set, every bound passed to the source is appended here so a test can compare
    // them.
    QList<int> *topes = nullptr;
    int operator()(int tope)
    {
        if (topes)
            *topes << tope;
        // Once the queued indices run out, every draw returns 0.
        return indices.isEmpty() ? 0 : indices.takeFirst();
    }
};

// The named label must exist in the dialog; the result is its current text.
QString Texto(const QDialog &d, const char *rotulo)
{
    return d.findChild<QLabel *>(QString::fromLatin1(rotulo))->text();
}

} // namespace

class TestCitaDia : public QObject
{
    Q_OBJECT

private:
    // Settings files for the whole run live here; initTestCase checks it was created.
    QTemporaryDir m_tmp;
    DialogosPrueba *m_dialogos = nullptr;
    // Shared by every dialog that Crea builds; dialogs get a raw pointer, so the table must
    // outlive them.
    std::unique_ptr<TablaVersos> m_tabla = TablaMemoria(Versos);

    // `indices` are returned by the source in order; `mostrar` receives each value of the
    // show-at-start checkbox.
    std::unique_ptr<TCitaDiaForm> Crea(const QStringList &lineas, QList<int> indices = {},
                                       std::function<void(bool)> mostrar = {})
    {
        return std::make_unique<TCitaDiaForm>(lineas, m_tabla.get(), std::move(mostrar), nullptr,
                                              FuenteFija{std::move(indices)});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_dialogos = InstalaDialogosPrueba();
    }

    // Unhooks the recorder as the current dialog service before the test object goes away.
    void cleanupTestCase() { Dialogos::Usa(nullptr); }

    void init()
    {
        // Starts each test with default settings, so the checkbox tests see the default state.
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
    }

    // El tope que recibe la fuente deja fuera la última línea; con una línea o ninguna no se sortea.
    void sorteo_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<int>("sale");
        QTest::addColumn<int>("elegida");
        QTest::addColumn<QList<int>>("topes");
        // Columns are the line count, the source's answer, the expected pick (-1 when none) and
        // the bounds the source was asked for. Zero lines gives no pick and no draw.
        QTest::newRow("sin líneas") << 0 << 0 << -1 << QList<int>{};
        QTest::newRow("una: esa, sin sortear") << 1 << 0 << 0 << QList<int>{};
        // Two lines ask for bound 1, and 0 is the only index below it.
        QTest::newRow("dos: siempre la primera") << 2 << 0 << 0 << QList<int>{1};
        QTest::newRow("cinco: la penúltima") << 5 << 3 << 3 << QList<int>{4};
        // The source ignores its bound and answers 4 for bound 4; the expected pick is still 3,
        // the highest index the bound allows.
        QTest::newRow("una fuente fuera de rango no saca la última") << 5 << 4 << 3 << QList<int>{4};
    }
    void sorteo()
    {
        QFETCH(int, lineas);
        QFETCH(int, sale);
        QFETCH(int, elegida);
        QFETCH(QList<int>, topes);
        QList<int> pedidos;
        // One queued answer, with every requested bound recorded in `pedidos`.
        SorteoCitas sorteo(FuenteFija{{sale}, &pedidos});
        // value_or(-1) turns the empty result for zero lines into the -1 of the data row.
        QCOMPARE(sorteo.Elige(lineas).value_or(-1), elegida);
        QCOMPARE(pedidos, topes);
    }

    // Con el generador sembrado con el reloj: con dos líneas, siempre la primera; con cuatro, las tres primeras
    // y nunca la última.
    void sorteo_con_el_reloj()
    {
        for (int i = 0; i < 50; ++i)
            QCOMPARE(SorteoCitas().Elige(2).value_or(-1), 0);
        SorteoCitas sorteo;
        QSet<int> salidas;
        // With a uniform draw, 600 tries over three allowed indices leave almost no chance of
        // missing one of them.
        for (int i = 0; i < 600; ++i)
            salidas.insert(sorteo.Elige(4).value_or(-1));
        QCOMPARE(salidas, (QSet<int>{0, 1, 2}));
    }

    // La primera línea sale al crearse; "Siguiente" saca la segunda, que se busca en la versión.
    // Las líneas del archivo tal como se guardan: Windows-1252, o UTF-8 con su marca al principio.
    void lineas_del_archivo_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("lineas");
        // Line ends are stripped and the final CRLF adds no empty line.
        QTest::newRow("CRLF") << QByteArray("Jn 3.16\r\nSal 23.1\r\n") << QStringList{u"Jn 3.16"_qs, u"Sal 23.1"_qs};
        QTest::newRow("LF sin salto final") << QByteArray("Jn 3.16\nSal 23.1") << QStringList{u"Jn 3.16"_qs, u"Sal 23.1"_qs};
        QTest::newRow("Windows-1252") << QByteArray("\xC9x 20.3\r\n") << QStringList{u"Éx 20.3"_qs};
        QTest::newRow("marca de UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\x89x 20.3\r\nJn 3.16\r\n")
                                        << QStringList{u"Éx 20.3"_qs, u"Jn 3.16"_qs};
        // A byte-order mark alone gives no lines, not one empty line.
        QTest::newRow("solo la marca") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        // An empty file gives an empty list.
        QTest::newRow("vacío") << QByteArray() << QStringList{};
    }
    void lineas_del_archivo()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, lineas);
        QCOMPARE(LineasCitas(contenido), lineas);
    }

    void una_linea_tras_otra_data()
    {
        // Columns are the line, the expected reference and text when found, the expected message
        // when not (empty when found), and whether that message is an error rather than
        // informational.
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("error");
        const auto halla = [](const char *caso, const QString &linea, const QString &referencia, const QString &texto) {
            QTest::newRow(caso) << linea << referencia << texto << QString() << false;
        };
        // Llano: la línea no es una cita; error: la versión no tiene el versículo.
        const auto rechaza = [](const char *caso, const QString &linea, const QString &mensaje, bool error) {
            QTest::newRow(caso) << linea << QString() << QString() << mensaje << error;
        };
        const QString mt77 = TCitaDiaForm::TextoDeMuestra;
        halla("abreviatura corta y punto", u"Mt 7.7"_qs, u"Mateo 7.7"_qs, mt77);
        halla("dos puntos", u"Mt 7:7"_qs, u"Mateo 7.7"_qs, mt77);
        halla("abreviatura en minúsculas", u"mat 7.7"_qs, u"Mateo 7.7"_qs, mt77);
        halla("mayúsculas y blancos alrededor", u"  MT 7:7 "_qs, u"Mateo 7.7"_qs, mt77);
        // Versos.at(4) is the 46 13 13 row.
        halla("libro con cifra", u"1Co 13.13"_qs, u"1 Corintios 13.13"_qs, Versos.at(4).texto);
        halla("el último versículo de la tabla", u"ap 22.21"_qs, u"Apocalipsis 22.21"_qs, Versos.last().texto);
        // Only abbreviations are accepted as book names.
        rechaza("nombre completo del libro", u"Génesis 1.1"_qs, u"Libro incorrecto"_qs, false);
        rechaza("capítulo que no es número", u"Mt 7a.7"_qs, u"Capítulo o versículo erróneos"_qs, false);
        rechaza("versículo que no es número", u"Mt 7.siete"_qs, u"Capítulo o versículo erróneos"_qs, false);
        rechaza("sin separador", u"Mt 7"_qs, u"Cita incorrecta"_qs, false);
        rechaza("línea vacía", QString(), u"Cita errónea"_qs, false);
        // Only a missing verse is reported as an error; the malformed lines before it are
        // informational.
        rechaza("versículo que la versión no tiene", u"Mt 7.99"_qs, u"No se halló la cita bíblica"_qs, true);
    }
    void una_linea_tras_otra()
    {
        QFETCH(QString, linea);
        QFETCH(QString, referencia);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(bool, error);
        // Indices 0 then 1 show Gn 1.1 at creation and the case line after "Siguiente". The third
        // line is needed because the picker never returns the last index, so with three lines the
        // case line (index 1) can still be drawn.
        auto d = Crea({u"Gn 1.1"_qs, linea, u"la última nunca sale"_qs}, {0, 1});
        QCOMPARE(Texto(*d, "LibroLbl"), u"Génesis 1.1"_qs);
        QCOMPARE(Texto(*d, "TextoLbl"), Principio);
        // Gn 1.1 is found, so creation asks for no message.
        QVERIFY(m_dialogos->Pedidos().isEmpty());

        d->findChild<QPushButton *>(u"SiguienteBtn"_qs)->click();
        if (mensaje.isEmpty()) {
            QCOMPARE(Texto(*d, "LibroLbl"), referencia);
            QCOMPARE(Texto(*d, "TextoLbl"), texto);
            QVERIFY(m_dialogos->Pedidos().isEmpty());
        } else {
            // El versículo anterior sigue a la vista.
            QCOMPARE(Texto(*d, "LibroLbl"), u"Génesis 1.1"_qs);
            QCOMPARE(Texto(*d, "TextoLbl"), Principio);
            // Exactly one message, and it must be the expected one.
            QCOMPARE(m_dialogos->Mensajes(), QStringList{mensaje});
            QCOMPARE(m_dialogos->Pedidos().first().tipo,
                     error ? DialogosPrueba::Tipo::Error : DialogosPrueba::Tipo::Informacion);
        }
    }

    // Una línea fallida al crearse: el mensaje sale antes que el diálogo, que muestra su cita de muestra.
    void fallo_al_crearse()
    {
        // No queued indices, so the source answers 0 and the failing line is the one tried at
        // construction.
        auto d = Crea({u"Mt 7.99"_qs, u"Gn 1.1"_qs});
        QCOMPARE(m_dialogos->Mensajes(), QStringList{u"No se halló la cita bíblica"_qs});
        QCOMPARE(Texto(*d, "LibroLbl"), TCitaDiaForm::CitaDeMuestra);
        QCOMPARE(Texto(*d, "TextoLbl"), TCitaDiaForm::TextoDeMuestra);
        Dialogos::Actual().Ejecuta(*d);
        // The recorder logs each dialog run with its title; the message was already logged before
        // this run.
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Dialogo);
        QCOMPARE(m_dialogos->Pedidos().last().texto, u"Cita del día"_qs);
    }

    void sin_citas_y_una_sola()
    {
        auto vacio = Crea({});
        QCOMPARE(Texto(*vacio, "LibroLbl"), TCitaDiaForm::CitaDeMuestra);
        QCOMPARE(Texto(*vacio, "TextoLbl"), TCitaDiaForm::TextoDeMuestra);
        // With no lines there is nothing to draw, so "Siguiente" starts disabled.
        QVERIFY(!vacio->findChild<QPushButton *>(u"SiguienteBtn"_qs)->isEnabled());
        m_dialogos->SiguienteDialogo([](QDialog &d) {
            QLabel *nota = d.findChild<QLabel *>(u"NotaLbl"_qs);
            // Visibility is checked inside the callback because widgets only count as visible
            // while the dialog is shown.
            QVERIFY(nota->isVisible());
            QCOMPARE(nota->text(), TCitaDiaForm::NotaSinCitas);
        });
        Dialogos::Actual().Ejecuta(*vacio);
        QVERIFY(m_dialogos->Mensajes().isEmpty());

        // A lowercase abbreviation still resolves to the full reference.
        auto una = Crea({u"1co 13.13"_qs});
        QCOMPARE(Texto(*una, "LibroLbl"), u"1 Corintios 13.13"_qs);
        auto *siguiente = una->findChild<QPushButton *>(u"SiguienteBtn"_qs);
        QVERIFY(siguiente->isEnabled());
        m_dialogos->SiguienteDialogo([siguiente](QDialog &d) {
            QVERIFY(!d.findChild<QLabel *>(u"NotaLbl"_qs)->isVisible());
            siguiente->click();
            // With a single line, "Siguiente" can only show the same verse again.
            QCOMPARE(Texto(d, "LibroLbl"), u"1 Corintios 13.13"_qs);
        });
        Dialogos::Actual().Ejecuta(*una);
        QVERIFY(m_dialogos->Mensajes().isEmpty());
    }

    // El texto se muestra tal como está guardado, y el más largo de la versión cabe en su rótulo.
    void texto_llano_y_el_mas_largo_cabe()
    {
        // Indices 0 and 1 show the marked-up verse first and the longest text after "Siguiente";
        // "fin" stays undrawable as the last line.
        auto d = Crea({u"mt 5.3"_qs, u"est 8.9"_qs, u"fin"_qs}, {0, 1});
        m_dialogos->SiguienteDialogo([](QDialog &dialogo) {
            auto *texto = dialogo.findChild<QLabel *>(u"TextoLbl"_qs);
            QCOMPARE(texto->text(), Marcado);
            QCOMPARE(texto->textFormat(), Qt::PlainText);
            const QSize antes = dialogo.size();
            dialogo.findChild<QPushButton *>(u"SiguienteBtn"_qs)->click();
            QCOMPARE(texto->text(), Largo);
            // The label's current height must fit its wrapped text at its current width; the
            // message prints both heights on failure.
            QVERIFY2(texto->heightForWidth(texto->width()) <= texto->height(),
                     qPrintable(u"%1 > %2"_qs.arg(texto->heightForWidth(texto->width())).arg(texto->height())));
            // Marco fijo: cambiar de versículo no cambia el tamaño.
            QCOMPARE(dialogo.size(), antes);
        });
        Dialogos::Actual().Ejecuta(*d);
    }

    // "Cerrar" es el botón por omisión y el de cancelar: Intro y Escape cierran, con el foco donde esté.
    void intro_y_escape_cierran_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("tecla");
        QTest::newRow("Intro en Siguiente") << "SiguienteBtn" << int(Qt::Key_Return);
        // Key_Enter is the keypad key, unlike Key_Return in the first row.
        QTest::newRow("Intro en la casilla") << "MostrarCB" << int(Qt::Key_Enter);
        QTest::newRow("Escape") << "SiguienteBtn" << int(Qt::Key_Escape);
    }
    void intro_y_escape_cierran()
    {
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        // Two drawable lines, so "Siguiente" is enabled and an Enter that reached it would change
        // the verse.
        auto d = Crea({u"Gn 1.1"_qs, u"Mt 7.7"_qs, u"fin"_qs}, {0, 1});
        bool visible = true;
        m_dialogos->SiguienteDialogo([&](QDialog &dialogo) {
            QWidget *control = dialogo.findChild<QWidget *>(foco);
            control->setFocus();
            QTest::keyClick(control, Qt::Key(tecla));
            visible = dialogo.isVisible();
        });
        // Every row, Enter included, must end the dialog as rejected.
        QCOMPARE(Dialogos::Actual().Ejecuta(*d), int(QDialog::Rejected));
        QVERIFY(!visible);
        // Intro no pulsó "Siguiente".
        QCOMPARE(Texto(*d, "LibroLbl"), u"Génesis 1.1"_qs);
    }

    // Su almacén propio: se restaura al abrirse y se guarda al cerrarse, sin lugar de ventana; cada cambio de la
    // casilla, también el de la restauración, llega a quien lo abrió.
    void almacen_propio()
    {
        QList<bool> copias;
        // Records every value passed to the dialog's `mostrar` callback, in order.
        const auto copia = [&copias](bool v) { copias << v; };
        const QString ruta = AlmacenAjustes::RutaClave(AjustesCitaDia::Clave);
        // The dialog's settings live in their own file, reached through AjustesCitaDia::Clave.
        QVERIFY(ruta.endsWith(u"/Brovan/Orvela.ini"_qs));

        // No saved settings yet, so the checkbox must start checked.
        auto primero = Crea({u"Gn 1.1"_qs}, {}, copia);
        m_dialogos->SiguienteDialogo([](QDialog &d) {
            auto *casilla = d.findChild<QCheckBox *>(u"MostrarCB"_qs);
            QVERIFY(casilla->isChecked());
            casilla->click();
            d.findChild<QPushButton *>(u"CerrarBtn"_qs)->click();
        });
        Dialogos::Actual().Ejecuta(*primero);
        // true comes from restoring the default on opening, and false from the click.
        QCOMPARE(copias, (QList<bool>{true, false}));
        // Line ends are normalised so the comparison does not depend on the platform. The file
        // holds only the form version and the checkbox.
        QCOMPARE(LeeAjustesEscritos(ruta).replace(u"\r\n"_qs, u"\n"_qs).trimmed(),
                 u"[CitaDia]\nFormVersion=0\nMostrarCB_Checked=False"_qs);

        copias.clear();
        // Reopens over the file written by the first dialog.
        auto segundo = Crea({u"Gn 1.1"_qs}, {}, copia);
        bool marcada = true;
        m_dialogos->SiguienteDialogo(
            [&marcada](QDialog &d) { marcada = d.findChild<QCheckBox *>(u"MostrarCB"_qs)->isChecked(); });
        Dialogos::Actual().Ejecuta(*segundo);
        QVERIFY(!marcada);
        // Both reported values are false: the restored value comes from the saved file, not the
        // default.
        QCOMPARE(copias, (QList<bool>{false, false}));
    }
};

QTEST_MAIN(TestCitaDia)
#include "TestCitaDia.moc"
