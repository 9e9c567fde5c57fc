/*
 * Tests the options logic without widgets. It covers the fixed colour scheme tables and palettes,
 * the preview HTML, and the order in which Acepta applies chosen changes to a DestinoOpciones. It
 * also covers resetting and restoring text styles, showing and hiding versions in the catalog
 * inside transactions, replacing the catalog file while marks are pending, and reading saved voice
 * settings. init installs a fixed system colour resolver, so system colours have known values.
 * DestinoAnotado turns each call into a string, so a test compares the whole sequence Acepta
 * produced. Catalog tests build a catalog in a temporary folder and reread it through a separate
 * Catalogo after committing.
 */
#include "AjustesLimpios.h"
#include "AjustesOpciones.h"
#include "BaseDatos.h"
#include "CambiosOpciones.h"
#include "Catalogo.h"
#include "FixturaTextos.h"
#include "PaginaMuestra.h"
#include "TablaTemas.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// "#RRGGBB" como palabra de color, sin pasar por el código que se prueba.
PalabraColor Palabra(const QString &hex)
{
    // mid(1) drops the '#', then the rest is read in base 16. Text that is not hex reads as 0.
    const uint rgb = hex.mid(1).toUInt(nullptr, 16);
    // Swaps the red and blue bytes, so "#RRGGBB" becomes 0xBBGGRR. For example, "#006FA4" reads as
    // 0x006FA4, then 0x00 | 0x6F00 | 0xA40000 = 0xA46F00, which is 10776320, the TemaNumero
    // default checked in ajustes_guardados.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Fixed answers for window text, window and every other index, so expectations that involve system
// colours don't depend on the desktop. The "#123456" in muestra_html comes from here.
QRgb SistemaFijo(int indice)
{
    switch (indice) {
    case ColoresSistema::COLOR_WINDOWTEXT: return qRgb(0x12, 0x34, 0x56);
    case ColoresSistema::COLOR_WINDOW: return qRgb(0xFE, 0xFD, 0xFC);
    default: return qRgb(0xAA, 0xBB, 0xCC);
    }
}

// Anota cada paso de "Aceptar", en orden.
class DestinoAnotado final : public DestinoOpciones
{
public:
    // Each override appends one entry, so the list records the order in which Acepta called the
    // destination.
    QStringList pasos;
    EstilosTexto estilos;

    void PonTemaInterfaz(const QString &n) override { pasos << QStringLiteral("tema ") + n; }
    EstilosTexto &Estilos() override { return estilos; }
    void AplicaEstilos() override { pasos << QStringLiteral("estilos"); }
    // Records the text font name at that moment, which shows whether the font had already been
    // copied into estilos when the page was shown.
    void MuestraPagina() override { pasos << QStringLiteral("página ") + estilos.FontText.Name; }
    void PonIconos(int i) override { pasos << QStringLiteral("iconos %1").arg(i); }
    void VerificaBiblias() override { pasos << QStringLiteral("biblias"); }
    void PonVoz(int i) override { pasos << QStringLiteral("voz %1").arg(i); }
    void DetenVoz() override { pasos << QStringLiteral("detener"); }
    void PonVelocidad(int v) override { pasos << QStringLiteral("velocidad %1").arg(v); }
    void PonVolumen(int v) override { pasos << QStringLiteral("volumen %1").arg(v); }
    void PonEsquema(const QString &n) override { pasos << QStringLiteral("esquema ") + n; }
    void ConfirmaCatalogo() override { pasos << QStringLiteral("confirma"); }
};

// Uses distinct values so each recorded step and copied field traces back to one choice. Colours 1
// to 6 land in text, number, verse, text background, book and book background, as
// aceptar_copia_nombres_y_colores_y_nada_mas checks.
EleccionOpciones EleccionPrueba()
{
    EleccionOpciones e;
    e.temaInterfaz = QStringLiteral("Eos");
    e.iconos = 1;
    e.fuenteTexto = QStringLiteral("Georgia");
    e.fuenteNumero = QString(); // vacío: la letra de la ventana se queda
    e.fuenteVerso = QStringLiteral("Courier");
    e.fuenteLibro = QStringLiteral("Tahoma");
    e.colores = {1, 2, 3, 4, 5, 6};
    e.textoEsquema = QStringLiteral("Personalizado");
    e.voz = 2;
    e.velocidad = -4;
    e.volumen = 35;
    return e;
}

// An unreadable or missing file reads as empty bytes.
QByteArray Contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads through a separate Catalogo opened on the folder; the tests use it after each commit to
// see what reached the file.
int ShowDe(const QString &dir, int fila)
{
    Catalogo c;
    c.Abre(dir);
    return c.Valor(fila, u"Show").toInt();
}

} // namespace

class TestOpciones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test runs with the fixed resolver; cleanup clears it again by passing nullptr.
    void init() { ColoresTexto::FijaResolutorSistema(&SistemaFijo); }
    void cleanup() { ColoresTexto::FijaResolutorSistema(nullptr); }

    void nombres_de_los_esquemas()
    {
        QCOMPARE(TablaTemas::Nombres(),
                 QStringList({u"Default"_qs, u"Papel"_qs, u"Océano"_qs, u"Bosque"_qs, u"Zafiro"_qs, u"Esmeralda"_qs,
                              u"Rubí"_qs, u"Madera"_qs, u"Ónice"_qs, u"Personalizado"_qs}));
        // Personalizado is the index of the last name.
        QCOMPARE(TablaTemas::Nombres().at(TablaTemas::Personalizado), u"Personalizado"_qs);
    }

    void esquemas_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("colores"); // texto, números, verso, fondo, libro, fondo del libro
        // Each row's colour string is split on spaces into six entries, in the order given by the
        // column comment.
        const auto fila = [](int i, const char *nombre, const char *colores) {
            QTest::newRow(nombre) << i << QString::fromLatin1(colores).split(u' ');
        };
        fila(0, "Default", "#000000 #006FA4 #008080 sistema5 #FFFFFF #006FA4");
        fila(1, "Papel", "#800000 #FF0000 #FF0000 #FFFBF0 #FFFFFF #800000");
        fila(2, "Océano", "#0000FF #FF0000 #800080 #EAFFFF #FFFFFF #0072A8");
        fila(3, "Bosque", "#008000 #FF0000 #800000 #EEFFBB #FFFFFF #008000");
        fila(4, "Zafiro", "#FFFF00 #00FF00 #FFFFFF #0A6089 #FFFFFF #0A6089");
        fila(5, "Esmeralda", "#FFFF00 #00FFFF #FFFFFF #007100 #FFFFFF #006C00");
        fila(6, "Rubí", "#FFFF00 #00FFFF #FFFFFF #D90000 #FFFFFF #D90000");
        fila(7, "Madera", "#FFFF00 #FF00FF #FFFFFF #800000 #FFFFFF #800000");
        fila(8, "Ónice", "#FFFF00 #00FFFF #FFFFFF #000000 #FFFFFF #000000");
    }
    void esquemas()
    {
        QFETCH(int, indice);
        QFETCH(QStringList, colores);
        const auto esquema = TablaTemas::Esquema(indice);
        QVERIFY(esquema);
        const PalabraColor obtenidos[] = {esquema->Texto, esquema->Numero, esquema->Verso,
                                          esquema->Fondo, esquema->Libro,  esquema->LibroFondo};
        for (int i = 0; i < 6; ++i) {
            // "sistema5" is not hex. Its entry is compared with PalabraColor(-16777211) instead of
            // a parsed colour.
            const PalabraColor esperado = colores[i] == u"sistema5" ? PalabraColor(-16777211) : Palabra(colores[i]);
            QCOMPARE(obtenidos[i], esperado);
        }
        // Al elegirlo, los personales no cuentan.
        QCOMPARE(ColoresDeEsquema(indice, ColoresEsquema{9, 9, 9, 9, 9, 9}), esquema);
    }

    void personalizado_y_texto_escrito()
    {
        const ColoresEsquema personales{1, 2, 3, 4, 5, 6};
        // Personalizado has no table entry, so its colours come only from the personal set.
        // Indices outside the ten names, such as -1 and 10, give nullopt.
        QCOMPARE(TablaTemas::Esquema(TablaTemas::Personalizado), std::nullopt);
        QCOMPARE(ColoresDeEsquema(TablaTemas::Personalizado, personales), personales);
        QCOMPARE(ColoresDeEsquema(-1, personales), std::nullopt);
        QCOMPARE(ColoresDeEsquema(10, personales), std::nullopt);
    }

    void paleta_del_texto()
    {
        const QList<EntradaColor> &e = PaletasColor::Texto();
        // The palette has 17 entries: an "Automático" entry with colour word 0 spanning the full
        // width, then 16 named colours, each with its English name as the hint.
        QCOMPARE(e.size(), 17);
        QCOMPARE(e[0].texto, u"Automático"_qs);
        QCOMPARE(e[0].indicacion, u"Color"_qs);
        QCOMPARE(e[0].color, std::optional<PalabraColor>(0));
        QVERIFY(e[0].anchoCompleto);
        const QString esperadas[] = {
            u"Black #000000"_qs, u"Gray #808080"_qs,   u"Maroon #800000"_qs, u"Olive #808000"_qs,
            u"Green #008000"_qs, u"Teal #008080"_qs,   u"Navy #000080"_qs,   u"Purple #800080"_qs,
            u"White #FFFFFF"_qs, u"Silver #C0C0C0"_qs, u"Red #FF0000"_qs,    u"Yellow #FFFF00"_qs,
            u"Lime #00FF00"_qs,  u"Aqua #00FFFF"_qs,   u"Blue #0000FF"_qs,   u"Fuchsia #FF00FF"_qs};
        for (int i = 0; i < 16; ++i) {
            // section(' ', 0, 0) takes the name before the space, and section(' ', 1) takes the
            // hex after it.
            QCOMPARE(e[i + 1].indicacion, esperadas[i].section(u' ', 0, 0));
            QCOMPARE(e[i + 1].color, std::optional(Palabra(esperadas[i].section(u' ', 1))));
            QVERIFY(!e[i + 1].anchoCompleto);
        }
    }

    void paleta_del_fondo_data()
    {
        QTest::addColumn<QString>("mas");
        QTest::addColumn<QString>("indicacionMas");
        QTest::newRow("fondo del texto") << u"Más colores..."_qs << u"Más colores"_qs;
        QTest::newRow("fondo del libro") << u"Más Colores..."_qs << u"Más Colores"_qs;
    }
    void paleta_del_fondo()
    {
        QFETCH(QString, mas);
        QFETCH(QString, indicacionMas);
        const QList<EntradaColor> e = PaletasColor::Fondo(mas);
        // The palette has 42 entries: "Automatic" with colour 0, 40 swatches whose hint is their
        // hex, and the entry at EntradaMasColores, which has no colour.
        QCOMPARE(e.size(), 42);
        QCOMPARE(e[0].indicacion, u"Automatic"_qs);
        QCOMPARE(e[0].color, std::optional<PalabraColor>(0));
        const QStringList muestras =
            u"#000000 #993300 #333300 #003300 #003366 #000080 #333335 #333333 #800000 #FF6600 #808000 #008000 "
            "#008080 #0000FF #666699 #808080 #FF0000 #FF9900 #99CC00 #339966 #33CCCC #3366FF #800080 #999999 "
            "#FF00FF #FFCC00 #FFFF00 #00FF00 #00FFFF #00CCFF #993366 #C0C0C0 #FF99CC #FFCC99 #FFFF99 #CCFFCC "
            "#CCFFFF #99CCFF #CC99FF #FFFFFF"_qs.split(u' ');
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(e[i + 1].indicacion, muestras[i]);
            QCOMPARE(e[i + 1].color, std::optional(Palabra(muestras[i])));
        }
        // The caller's label is the entry text and, without its trailing dots, its hint, so "Más
        // colores..." gets the hint "Más colores".
        QCOMPARE(e[PaletasColor::EntradaMasColores].texto, mas);
        QCOMPARE(e[PaletasColor::EntradaMasColores].indicacion, indicacionMas);
        QCOMPARE(e[PaletasColor::EntradaMasColores].color, std::nullopt);
    }

    void muestra_html_data()
    {
        QTest::addColumn<int>("esquema");
        QTest::addColumn<QString>("letraTexto");
        QTest::addColumn<QString>("letraNumero");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("verso");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Ónice") << 8 << u"Verdana"_qs << u"Arial"_qs << u"#00FFFF"_qs << u"#FFFFFF"_qs << u"#FFFF00"_qs;
        // El texto de "Default" es negro; con el del sistema se escribe su RGB de ahora.
        QTest::newRow("Default, texto del sistema")
            << 0 << u"Tahoma"_qs << u"Verdana"_qs << u"#006FA4"_qs << u"#008080"_qs << u"#123456"_qs;
        // A font name with double quotes and an empty number font, to check how face attributes
        // are quoted.
        QTest::newRow("letra con comillas y vacía")
            << 1 << u"Mi \"Letra\""_qs << QString() << u"#FF0000"_qs << u"#FF0000"_qs << u"#800000"_qs;
    }
    void muestra_html()
    {
        QFETCH(int, esquema);
        QFETCH(QString, letraTexto);
        QFETCH(QString, letraNumero);
        QFETCH(QString, numero);
        QFETCH(QString, verso);
        QFETCH(QString, texto);
        ColoresEsquema c = *TablaTemas::Esquema(esquema);
        // Only this row swaps in the system window text colour, which SistemaFijo makes #123456.
        // The other rows use the scheme colours as they are.
        if (QTest::currentDataTag() == QByteArrayLiteral("Default, texto del sistema"))
            c.Texto = ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOWTEXT);
        const QString html = PaginaMuestra::Html({letraTexto, letraNumero, c.Numero, c.Verso, c.Texto});

        // Builds the expected face value: the name in double quotes with each inner quote doubled.
        // Mi "Letra" becomes "Mi ""Letra""", and an empty name becomes "".
        const auto cara = [](QString n) { return u'"' + n.replace(u'"', u"\"\""_qs) + u'"'; };
        QString esperado = u"<font face="_qs + cara(letraTexto) + u" size=\"4\">"_qs;
        // Each of verses 16 to 18 gets its number in the number font and colour. Verse 16 is drawn
        // in the verse colour, the other two in the text colour.
        for (int v : {16, 17, 18}) {
            esperado += u"<font face="_qs + cara(letraNumero) + u" size=\"3\" color=\""_qs + numero +
                u"\"><B><sup>"_qs + QString::number(v) + u" </sup></B></font> <font color=\""_qs +
                (v == 16 ? verso : texto) + u"\">"_qs + PaginaMuestra::Versiculo(v) + u"</font><BR>"_qs;
        }
        esperado += u"</font>"_qs;
        QCOMPARE(html, esperado);
        // El fondo nunca va en el HTML: es el fondo por omisión del visor.
        QVERIFY(!html.contains(u"bgcolor"_qs, Qt::CaseInsensitive));
    }

    void versiculos_de_la_muestra()
    {
        for (int v : {16, 17, 18}) {
            // Each verse is longer than 100 characters and has no '<', so it can go into the HTML
            // as is without opening a tag.
            QVERIFY(PaginaMuestra::Versiculo(v).size() > 100);
            QVERIFY(!PaginaMuestra::Versiculo(v).contains(u'<'));
        }
        QVERIFY(PaginaMuestra::Versiculo(16).contains(u"siete estrellas"_qs));
    }

    void aceptar_data()
    {
        QTest::addColumn<int>("cambios");
        QTest::addColumn<QStringList>("pasos");
        // No change flags means no call at all, not even the catalog confirm. In every other row,
        // confirma comes last.
        QTest::newRow("nada") << 0 << QStringList();
        // With the six style marks, the page is shown and the scheme recorded, but no "estilos"
        // step appears. The text background alone skips the page, and the fields background only
        // applies styles.
        QTest::newRow("sin tocar: las seis marcas de estilo")
            << int(MarcasEstilo) << QStringList({u"página Georgia"_qs, u"esquema Personalizado"_qs, u"confirma"_qs});
        QTest::newRow("solo el fondo: sin página")
            << int(caFondoTexto) << QStringList({u"esquema Personalizado"_qs, u"confirma"_qs});
        QTest::newRow("fondo de campos: no es un estilo de la página")
            << int(caFondoCampos) << QStringList({u"estilos"_qs, u"confirma"_qs});
        // A stop of the voice comes before the speed and again before the volume.
        QTest::newRow("tema, velocidad y volumen") << int(caTema | caVelocidad | caVolumen)
                                                   << QStringList({u"tema Eos"_qs, u"detener"_qs, u"velocidad -4"_qs,
                                                                   u"detener"_qs, u"volumen 35"_qs, u"confirma"_qs});
        // With every flag set, the steps follow one fixed order: theme, styles, page, icons,
        // Bibles, voice, speed, volume, scheme, confirm.
        QTest::newRow("todas, en su orden")
            << int(0x1FFF)
            << QStringList({u"tema Eos"_qs, u"estilos"_qs, u"página Georgia"_qs, u"iconos 1"_qs, u"biblias"_qs,
                            u"voz 2"_qs, u"detener"_qs, u"velocidad -4"_qs, u"detener"_qs, u"volumen 35"_qs,
                            u"esquema Personalizado"_qs, u"confirma"_qs});
        QTest::newRow("iconos, biblias y voz")
            << int(caIconos | caBiblias | caVoz)
            << QStringList({u"iconos 1"_qs, u"biblias"_qs, u"voz 2"_qs, u"confirma"_qs});
    }
    void aceptar()
    {
        QFETCH(int, cambios);
        QFETCH(QStringList, pasos);
        DestinoAnotado d;
        const EstilosTexto antes = d.estilos;
        Acepta(Cambios::fromInt(cambios), EleccionPrueba(), d);
        QCOMPARE(d.pasos, pasos);
        // Without any style mark, the destination's styles must stay exactly as they were.
        if (!(Cambios::fromInt(cambios) & MarcasEstilo))
            QCOMPARE(d.estilos, antes);
    }

    void aceptar_copia_nombres_y_colores_y_nada_mas()
    {
        DestinoAnotado d;
        const EstilosTexto antes = d.estilos;
        // Only colour-related marks are passed, yet the font names are copied as well.
        Acepta(caNumeracion | caFondoTexto | caLibro | caFondoLibro, EleccionPrueba(), d);
        const EstilosTexto &e = d.estilos;
        // Una de las tres marcas del texto copia las tres letras.
        QCOMPARE(e.FontText.Name, u"Georgia"_qs);
        // The number font keeps its old name because EleccionPrueba leaves fuenteNumero empty.
        QCOMPARE(e.FontNum.Name, antes.FontNum.Name);
        QCOMPARE(e.FontVer.Name, u"Courier"_qs);
        QCOMPARE(e.FontLib.Name, u"Tahoma"_qs);
        QCOMPARE(e.FontText.Color, 1u);
        QCOMPARE(e.FontNum.Color, 2u);
        QCOMPARE(e.FontVer.Color, 3u);
        QCOMPARE(e.ColorFondoTex, 4u);
        QCOMPARE(e.FontLib.Color, 5u);
        QCOMPARE(e.ColorFondoLib, 6u);
        // The fields background has no mark here, so it stays as it was.
        QCOMPARE(e.ColorFondoCam, antes.ColorFondoCam);
        // Tamaños y estilos, como estaban.
        for (auto [despues, previo] : {std::pair{e.FontText, antes.FontText},
                                       {e.FontNum, antes.FontNum},
                                       {e.FontVer, antes.FontVer},
                                       {e.FontLib, antes.FontLib}}) {
            QCOMPARE(despues.Size, previo.Size);
            QCOMPARE(despues.Negrita, previo.Negrita);
        }
    }

    void reiniciar_y_volver()
    {
        EstilosTexto estilos;
        estilos.FontText = {u"Georgia"_qs, 6, 77, true, true};
        estilos.FontLib = {u"Courier"_qs, 30, 1, false, true};
        estilos.ColorFondoCam = 5;
        const EstilosTexto antes = estilos;
        // Takes the snapshot before Reinicia, so RestauraEstilos can bring back the custom styles
        // at the end.
        const EstadoInicial inicial = EstadoInicial::Toma(u"Eos"_qs, 1, 3, estilos);

        Reinicia(estilos);
        using namespace ColoresSistema;
        QCOMPARE(estilos.FontLib, (FuenteTexto{u"Arial"_qs, 14, 0xFFFFFF, true}));
        QCOMPARE(estilos.ColorFondoLib, ColorDeSistema(COLOR_ACTIVECAPTION));
        QCOMPARE(estilos.FontText, (FuenteTexto{u"Verdana"_qs, 3, ColorDeSistema(COLOR_WINDOWTEXT)}));
        QCOMPARE(estilos.FontNum, (FuenteTexto{u"Verdana"_qs, 2, 0x0000FF, true}));
        QCOMPARE(estilos.FontVer, (FuenteTexto{u"Verdana"_qs, 3, 0xFF0000}));
        QCOMPARE(estilos.ColorFondoTex, ColorDeSistema(COLOR_INFOBK));
        QCOMPARE(estilos.ColorFondoCam, ColorDeSistema(COLOR_WINDOW));
        // Los selectores reiniciados dicen lo mismo: "Aceptar" no pisa lo reiniciado.
        DestinoAnotado d;
        d.estilos = estilos;
        // SelectoresReiniciados gives selector values that match the reset. Applying them with
        // every style mark must leave the reset styles unchanged.
        const SelectoresTexto s = SelectoresReiniciados();
        EleccionOpciones e;
        e.fuenteTexto = s.fuenteTexto;
        e.fuenteNumero = s.fuenteNumero;
        e.fuenteVerso = s.fuenteVerso;
        e.fuenteLibro = s.fuenteLibro;
        e.colores = s.colores;
        Acepta(MarcasEstilo, e, d);
        QCOMPARE(d.estilos, estilos);

        // Restores the styles saved by Toma. The theme, icon and scheme values come back exactly
        // as they were passed to it.
        inicial.RestauraEstilos(estilos);
        QCOMPARE(estilos, antes);
        QCOMPARE(inicial.tema, u"Eos"_qs);
        QCOMPARE(inicial.iconos, 1);
        QCOMPARE(inicial.esquema, 3);
    }

    void versiones_por_rowid()
    {
        QTemporaryDir tmp;
        FixturaTextos f(tmp.path());
        // Dos filas con la misma abreviatura: cambia la que se tocó, no la primera igual.
        f.Catalogo({{u"a.bbl"_qs, 1, u"RV"_qs}, {u"b.bbl"_qs, 1, u"KJV"_qs}, {u"c.bbl"_qs, 0, u"RV"_qs}});
        Catalogo c;
        c.Abre(tmp.path());
        c.IniciaTransaccion();
        // Rows 0 and 2 share the abbreviation RV. Changing by the row id of row 2 must touch only
        // that row, and row 0 keeps its 1.
        QVERIFY(Versiones::Alterna(c, c.RowId(2), true));
        // An unknown row id is refused with false.
        QVERIFY(!Versiones::Alterna(c, 999, true));
        c.ConfirmaTransaccion();
        QCOMPARE(ShowDe(tmp.path(), 0), 1);
        QCOMPARE(ShowDe(tmp.path(), 2), 1);

        c.IniciaTransaccion();
        // Hides all three rows inside the transaction.
        for (int fila = 0; fila < 3; ++fila)
            Versiones::Alterna(c, c.RowId(fila), false);
        // With no row shown, VerificaBiblias turns row 0 back on and reports true. Once a row is
        // shown, a second call reports false. After the commit, row 0 reads 1 and rows 1 and 2
        // read 0.
        QVERIFY(Versiones::VerificaBiblias(c));
        QVERIFY(!Versiones::VerificaBiblias(c));
        c.ConfirmaTransaccion();
        QCOMPARE(ShowDe(tmp.path(), 0), 1);
        QCOMPARE(ShowDe(tmp.path(), 1), 0);
        QCOMPARE(ShowDe(tmp.path(), 2), 0);
    }

    // Otro catálogo puesto en el lugar del que tiene la transacción abierta (lo que hace el importador): las
    // marcas pendientes pasan al nuevo, que se lee entero; si el reemplazo falla, siguen pendientes sobre el mismo.
    void reemplazo_del_catalogo_con_marcas_pendientes_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("reemplazado") << false;
        QTest::newRow("fallido") << true;
    }
    void reemplazo_del_catalogo_con_marcas_pendientes()
    {
        QFETCH(bool, falla);
        QTemporaryDir tmp;
        FixturaTextos f(tmp.path());
        f.Catalogo({{u"a.bbl"_qs, 1, u"A"_qs}, {u"b.bbl"_qs, 0, u"B"_qs}, {u"c.bbl"_qs, 1, u"C"_qs}});
        const QString ruta = tmp.filePath(Catalogo::NombreArchivo);
        const QByteArray antes = Contenido(ruta);
        Catalogo c;
        c.Abre(tmp.path());
        c.IniciaTransaccion();
        // Both are pending inside the open transaction: row 1 shown, row 2 hidden, neither
        // committed yet.
        QVERIFY(Versiones::Alterna(c, c.RowId(1), true));
        QVERIFY(Versiones::Alterna(c, c.RowId(2), false));

        QString error;
        try {
            // ReemplazaConMarcas runs the callback that swaps the file. An ErrorBaseDatos thrown
            // inside it reaches this catch with its message.
            Versiones::ReemplazaConMarcas(c, [&] {
                if (falla)
                    throw ErrorBaseDatos(u"sin sitio"_qs);
                // Como el importador: una copia con una fila más, renombrada encima de la que estaba.
                const QString nuevo = ruta + u".nuevo"_qs;
                // Copies the catalog, adds row D to the copy, then puts the copy where the catalog
                // was.
                QVERIFY(QFile::copy(ruta, nuevo));
                {
                    BaseDatos db;
                    db.Abre(tmp.path(), u"Textos.stb.nuevo"_qs);
                    db.Ejecuta("insert into Scriptures (FileName, Show, Abbreviation) values ('d.bbl', 1, 'D')");
                }
                // std::rename returns 0 on success; it puts the copy in the place of the file the
                // open Catalogo uses.
                QCOMPARE(std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(ruta).constData()), 0);
            });
        } catch (const ErrorBaseDatos &e) {
            error = e.Mensaje();
        }
        QCOMPARE(error, falla ? u"sin sitio"_qs : QString());
        // Either way, the transaction stays open and the pending marks are still visible. After
        // the swap there are 4 rows from the new file; on failure, the same 3 rows remain with the
        // original bytes.
        QVERIFY(c.EnTransaccion());
        QCOMPARE(c.RecordCount(), falla ? 3 : 4);
        QCOMPARE(c.Valor(1, u"Show").toInt(), 1);
        QCOMPARE(c.Valor(2, u"Show").toInt(), 0);
        if (falla)
            QCOMPARE(Contenido(ruta), antes);
        else
            QCOMPARE(c.Texto(3, u"Abbreviation"), u"D"_qs);

        // Confirmadas, quedan en el archivo que hay ahora.
        c.ConfirmaTransaccion();
        // Committing writes the pending marks to whichever file is now in place; row 3, added by
        // the copy, keeps its 1.
        QCOMPARE(ShowDe(tmp.path(), 0), 1);
        QCOMPARE(ShowDe(tmp.path(), 1), 1);
        QCOMPARE(ShowDe(tmp.path(), 2), 0);
        if (!falla)
            QCOMPARE(ShowDe(tmp.path(), 3), 1);
    }

    void velocidad_y_volumen_guardados_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // 99 stands for no value, because value_or(99) replaces an empty optional.
        QTest::addColumn<int>("velocidad"); // 99: sin valor
        QTest::addColumn<int>("volumen");
        QTest::newRow("guardados") << QByteArray("VelocidadTB_Position=-3\nVolumenTB_Position=40\n") << -3 << 40;
        QTest::newRow("extremos") << QByteArray("VelocidadTB_Position=10\nVolumenTB_Position=0\n") << 10 << 0;
        // Speed 11 and volume 101 read as absent, while 10 and 0 are kept, as are -3 and 40.
        // Unreadable or missing entries also read as absent.
        QTest::newRow("fuera de rango") << QByteArray("VelocidadTB_Position=11\nVolumenTB_Position=101\n") << 99 << 99;
        QTest::newRow("ilegibles") << QByteArray("VelocidadTB_Position=x\n") << 99 << 99;
        QTest::newRow("sin guardar") << QByteArray() << 99 << 99;
    }
    void velocidad_y_volumen_guardados()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, velocidad);
        QFETCH(int, volumen);
        QTemporaryDir tmp;
        // Points the settings store at the temporary folder; the empty path at the end undoes it.
        AlmacenAjustes::EstableceCarpeta(tmp.path());
        const QString clave = u"Software\\Brovan\\Orvela 3"_qs;
        // Writes the settings file by hand under [Opciones], without going through the code under
        // test.
        QVERIFY(EscribeAjustesAMano(AlmacenAjustes::RutaClave(clave), "[Opciones]\n" + ini));
        const AjustesOpciones::VozGuardada v = AjustesOpciones::LeeVozGuardada(clave);
        QCOMPARE(v.velocidad.value_or(99), velocidad);
        QCOMPARE(v.volumen.value_or(99), volumen);
        AlmacenAjustes::EstableceCarpeta({});
    }

    void ajustes_guardados()
    {
        // The saved properties in order: theme, icons, texts, four fonts, six colours, voice,
        // speed and volume.
        const std::span<const QString> p = AjustesOpciones::Propiedades();
        QCOMPARE(QStringList(p.begin(), p.end()).join(u' '),
                 u"TemasCB.ItemIndex IconosRG.ItemIndex TextosCB.ItemIndex FuenteTexCB.Text FuenteNumCB.Text "
                 "FuenteVerCB.Text FuenteLibCB.Text ColorTexCB.SelectedColor ColorNumCB.SelectedColor "
                 "ColorVerCB.SelectedColor ColorFonCB.SelectedColor ColorLibCB.SelectedColor "
                 "ColorFondoLibCB.SelectedColor VocesCB.ItemIndex VelocidadTB.Position VolumenTB.Position"_qs);
        QStringList valores;
        for (const AjustesOpciones::Valor &v : AjustesOpciones::Valores())
            valores << v.nombre + u'=' + QString::number(qint32(v.porDefecto));
        QCOMPARE(valores.join(u' '),
                 u"TemaTexto=0 TemaNumero=10776320 TemaVerso=8421376 TemaFondo=16777215 "
                 "TemaLibro=16777215 TemaLibroFondo=10776320"_qs);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, not a GUI one, and these tests create no widgets.
QTEST_GUILESS_MAIN(TestOpciones)
#include "TestOpciones.moc"
