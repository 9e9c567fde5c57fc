#include "AjustesLimpios.h"
#include "Arranque.h"
#include "ControlesDialogo.h"
#include "Contraste.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "Opciones.h"
#include "ProgramaJuan3.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// El color que más se pinta en la imagen.
QColor ColorMayoritario(const QImage &imagen)
{
    QMap<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb mayor = 0;
    int veces = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it) {
        if (it.value() > veces) {
            mayor = it.key();
            veces = it.value();
        }
    }
    return QColor::fromRgb(mayor);
}

// El mayor contraste de un píxel con `fondo`: el de la letra, si se lee.
double ContrasteLetra(const QImage &imagen, const QColor &fondo)
{
    double mayor = 1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            mayor = std::max(mayor, Contraste(imagen.pixelColor(x, y), fondo));
    return mayor;
}

} // namespace

// Lo que el lector ve en la página tras buscar: las palabras halladas resaltadas hasta moverse, F3 y Mayús+F3,
// los hallazgos de todas las versiones y "Sin acentos" recordada.
class TestHallazgosPrincipal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    DialogosPrueba *m_dialogos = nullptr;
    std::unique_ptr<VentanaPrueba> m_v;

    template<typename T = QWidget>
    T *C(const char *nombre) const
    {
        return m_v->Control<T>(QString::fromLatin1(nombre));
    }
    QString Texto(const char *etiqueta) const { return C<QLabel>(etiqueta)->text(); }
    VisorHtml *Visor() const { return C<VisorHtml>("Visor"); }

    // Lo pintado sobre la palabra `palabra` del versículo `verso` de la página (su aparición en el texto).
    QImage Pintado(int verso, const QString &palabra) const
    {
        VisorHtml *visor = Visor();
        for (const VisorHtml::VersoEnPagina &v : visor->VersosEnPagina()) {
            if (v.verso != verso)
                continue;
            QTextCursor c(visor->document());
            c.setPosition(v.inicioTexto);
            c.setPosition(v.fin, QTextCursor::KeepAnchor);
            const int donde = int(c.selectedText().indexOf(palabra));
            if (donde < 0)
                break;
            c.setPosition(v.inicioTexto + donde);
            const QRect inicio = visor->cursorRect(c);
            c.setPosition(v.inicioTexto + donde + int(palabra.size()));
            const QRect fin = visor->cursorRect(c);
            const QRect zona(QPoint(inicio.left() + 2, inicio.top() + 1), QPoint(fin.left() - 2, fin.bottom() - 1));
            return visor->viewport()->grab().toImage().copy(zona);
        }
        return {};
    }

    void Busca(const QString &consulta) { m_v->Escribe(QStringLiteral("TextoCB"), consulta); }

    // Abre el hallazgo `fila` de la lista con Intro, como el usuario.
    void Abre(int fila)
    {
        auto *versos = C<QListView>("VersosLB");
        versos->setFocus();
        versos->setCurrentIndex(versos->model()->index(fila, 0));
        QTest::keyClick(versos, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        PreparaAplicacion();
        m_dialogos = InstalaDialogosPrueba();
        QVERIFY(ArmaJuan3(m_tmp.path()));
    }

    void init()
    {
        AjustesLimpios(m_tmp);
        m_dialogos->Limpia();
        m_v = std::make_unique<VentanaPrueba>(m_tmp.path());
    }

    void cleanup() { m_v.reset(); }

    // Con cada esquema de colores: tras abrir un hallazgo, la palabra hallada se pinta con los colores de la página
    // invertidos (se lee igual que el texto), en el versículo actual y en otro hallado; la que no se halló, no. Con
    // el paso siguiente (F7) el resaltado se va; con el zoom, no.
    void palabras_halladas_en_la_pagina_data()
    {
        QTest::addColumn<QString>("esquema");
        for (const char *esquema : {"Default", "Zafiro", "Ónice", "Rubí"})
            QTest::newRow(esquema) << QString::fromUtf8(esquema);
    }
    void palabras_halladas_en_la_pagina()
    {
        QFETCH(QString, esquema);
        EligeEsquema(*m_v, *m_dialogos, esquema);

        m_v->EscribeCita(u"jn 3.14"_qs);
        const QColor pagina = ColorMayoritario(Pintado(16, u"mundo"_qs));
        QCOMPARE(ColorMayoritario(Pintado(17, u"mundo"_qs)), pagina);

        Busca(u"mundo"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 2 referencias"));
        Abre(0);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{43, 3, 16}));
        for (const int verso : {16, 17}) {
            const QImage palabra = Pintado(verso, u"mundo"_qs);
            QVERIFY(!palabra.isNull());
            const QColor resaltado = ColorMayoritario(palabra);
            QVERIFY2(resaltado != pagina, qPrintable(u"%1: %2"_qs.arg(verso).arg(resaltado.name())));
            QVERIFY2(Contraste(resaltado, pagina) >= 3.0, qPrintable(u"%1 sobre %2"_qs.arg(resaltado.name(), pagina.name())));
            QVERIFY2(ContrasteLetra(palabra, resaltado) >= 3.0, qPrintable(u"letra sobre %1"_qs.arg(resaltado.name())));
        }
        // Una palabra que no se buscó sigue como estaba.
        QCOMPARE(ColorMayoritario(Pintado(16, u"manera"_qs)), pagina);
        QCOMPARE(ColorMayoritario(Pintado(14, u"desierto"_qs)), pagina);

        // Otro tamaño de letra es la misma página: las marcas siguen.
        m_v->Dispara(u"HerramientasZoomMas"_qs);
        QVERIFY(ColorMayoritario(Pintado(17, u"mundo"_qs)) != pagina);
        m_v->Dispara(u"VerVerSig"_qs);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{43, 3, 17}));
        QCOMPARE(ColorMayoritario(Pintado(16, u"mundo"_qs)), pagina);
        QCOMPARE(ColorMayoritario(Pintado(17, u"mundo"_qs)), pagina);
    }

    // Sin acentos, "jehova" halla y resalta también "Jehová"; el resaltado dura mientras se sigue abriendo
    // hallazgos con F3 y Mayús+F3.
    void f3_y_mayus_f3()
    {
        Busca(u"dios"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 4 referencias"));
        const QList<VerseRef> esperados = {{1, 1, 1}, {2, 20, 2}, {43, 3, 16}, {43, 3, 17}};
        VisorHtml *visor = Visor();
        visor->setFocus();
        for (const VerseRef &cita : esperados) {
            QTest::keyClick(visor, Qt::Key_F3);
            QCOMPARE(m_v->Estado().CitaActual(), cita);
        }
        QTest::keyClick(visor, Qt::Key_F3);
        QCOMPARE(m_v->Estado().CitaActual(), esperados.last());
        QCOMPARE(C<QListView>("VersosLB")->currentIndex().row(), 3);
        QCOMPARE(Texto("ContadorLbl"), QStringLiteral("4/4"));
        QVERIFY(!visor->extraSelections().isEmpty());
        QTest::keyClick(visor, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(m_v->Estado().CitaActual(), esperados[2]);
        QCOMPARE(Texto("ContadorLbl"), QStringLiteral("3/4"));
        // Los dos versículos de Juan 3 hallados están marcados: "Dios" en el 16 y en el 17.
        QCOMPARE(visor->extraSelections().size(), 2);

        Busca(u"jehova"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 2 referencias"));
        QTest::keyClick(visor, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{19, 23, 1}));
        QCOMPARE(visor->extraSelections().size(), 1);
        QCOMPARE(visor->extraSelections().first().cursor.selectedText(), u"Jehová"_qs);
    }

    // "Todas las versiones": abrir un hallazgo de otra versión pasa a su pestaña, en ese versículo.
    void hallazgo_de_otra_version()
    {
        C<QAbstractButton>("TodasCB")->setChecked(true);
        Busca(u"god"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 3 referencias (RV1909: 0, KJV: 3)"));
        QCOMPARE(C<QDockWidget>("BusquedaPanel")->windowTitle(), QStringLiteral("Buscar - Todas las versiones"));
        auto *versos = C<QListView>("VersosLB");
        QCOMPARE(versos->model()->index(1, 0).data().toString(), QStringLiteral("KJV: 3 referencias"));
        Abre(4);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{43, 3, 17}));
        QCOMPARE(C<QTabBar>("TextosTC")->currentIndex(), 1);
        QCOMPARE(m_v->Estado().BibliaActual(), 2);
        QVERIFY2(m_v->TextoPagina().contains(u"For God sent not his Son"_qs), qPrintable(m_v->TextoPagina()));
        QCOMPARE(Texto("PanelEstado1"), QStringLiteral("King James Version"));
        QCOMPARE(C<QDockWidget>("BibliaPanel")->windowTitle(), QStringLiteral("King James Version"));

        // Desde la comparación también: vuelve a la pestaña de la versión.
        auto *pestanas = C<QTabBar>("TextosTC");
        pestanas->setCurrentIndex(pestanas->count() - 1);
        Abre(2);
        QCOMPARE(pestanas->currentIndex(), 1);
        QCOMPARE(m_v->Estado().CitaActual(), (VerseRef{1, 1, 1}));
        QVERIFY2(m_v->TextoPagina().contains(u"In the beginning"_qs), qPrintable(m_v->TextoPagina()));
        QVERIFY(m_v->Accion(u"VerTextoDoble"_qs)->isEnabled());
    }

    // "Sin acentos" viene marcada y se recuerda al volver a abrir.
    void sin_acentos_se_recuerda()
    {
        auto *casilla = C<QAbstractButton>("SinAcentosCB");
        QVERIFY(casilla->isChecked());
        Busca(u"jehova"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 2 referencias"));
        casilla->click();
        QVERIFY(!casilla->isChecked());
        Busca(u"jehova"_qs);
        QCOMPARE(Texto("ReferenciasLbl"), QStringLiteral("Se hallaron 1 referencias"));
        m_v->Cierra();
        QVERIFY(LeeAjustesEscritos(AlmacenAjustes::RutaClave(AlmacenAjustes::ClavePrograma))
                    .contains(u"SinAcentosCB_Checked=False"_qs));
        m_v = std::make_unique<VentanaPrueba>(m_tmp.path());
        QVERIFY(!C<QAbstractButton>("SinAcentosCB")->isChecked());
    }
};

QTEST_MAIN(TestHallazgosPrincipal)
#include "TestHallazgosPrincipal.moc"
