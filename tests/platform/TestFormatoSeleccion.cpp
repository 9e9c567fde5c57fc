#include "EdicionRica.h"
#include "FormatoSeleccion.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

namespace F = FormatoSeleccion;

namespace {

const QFont &Base()
{
    static const QFont base(u"Arial"_qs, 10);
    return base;
}

// "uno dos tres" con "dos" en negrita; otros dos párrafos debajo.
void Llena(QTextDocument &doc)
{
    doc.setDefaultFont(Base());
    QTextCursor c(&doc);
    c.insertText(u"uno "_qs);
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    c.insertText(u"dos"_qs, negrita);
    c.insertText(u" tres"_qs, QTextCharFormat());
    c.insertBlock();
    c.insertText(u"segundo"_qs);
    c.insertBlock();
    c.insertText(u"tercero"_qs);
}

QTextCursor Elige(QTextDocument &doc, int desde, int hasta)
{
    QTextCursor c(&doc);
    c.setPosition(desde);
    c.setPosition(hasta, QTextCursor::KeepAnchor);
    return c;
}

QTextCharFormat FormatoEn(QTextDocument &doc, int posicion)
{
    QTextCursor c(&doc);
    c.setPosition(posicion + 1);
    return c.charFormat();
}

} // namespace

// Las órdenes de formato del editor de notas y la lectura que se refleja en su barra.
class TestFormatoSeleccion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Alternar mira el primer carácter elegido: lo quita si lo tiene, si no lo pone en toda la selección.
    void alterna_estilo_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<bool>("negritaDespues"); // en toda la selección
        QTest::newRow("normal pasa a negrita") << 0 << 3 << true;
        QTest::newRow("negrita pasa a normal") << 4 << 7 << false;
        QTest::newRow("empieza en negrita: quita en todo") << 4 << 12 << false;
        QTest::newRow("empieza normal: pone en todo") << 0 << 12 << true;
    }
    void alterna_estilo()
    {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(bool, negritaDespues);
        QTextDocument doc;
        Llena(doc);
        QTextCursor c = Elige(doc, desde, hasta);
        F::AlternaEstilo(c, F::Estilo::Negrita, Base());
        for (int i = desde; i < hasta; ++i)
            QCOMPARE(FormatoEn(doc, i).fontWeight() == QFont::Bold, negritaDespues);
        // Lo que queda fuera, como estaba.
        QCOMPARE(FormatoEn(doc, 13).fontWeight() == QFont::Bold, false);
        // Los demás estilos siguen: cursiva y luego negrita otra vez.
        F::AlternaEstilo(c, F::Estilo::Cursiva, Base());
        F::AlternaEstilo(c, F::Estilo::Negrita, Base());
        const F::Atributos a = F::Lee(c, Base());
        QVERIFY(a.cursiva);
        QCOMPARE(a.negrita, !negritaDespues);
    }

    // Sin selección, el formato es el de lo que se escriba a continuación; el texto existente no cambia.
    void sin_seleccion_formatea_lo_que_se_escribe()
    {
        QTextDocument doc;
        Llena(doc);
        const QString antes = doc.toHtml();
        QTextCursor c(&doc);
        c.setPosition(2);
        F::AlternaEstilo(c, F::Estilo::Subrayado, Base());
        F::PonPuntos(c, 18);
        F::PonLetra(c, u"Courier New"_qs);
        F::PonColor(c, Qt::red);
        QCOMPARE(doc.toHtml(), antes);
        c.insertText(u"X"_qs);
        const QTextCharFormat f = FormatoEn(doc, 2);
        QVERIFY(f.fontUnderline());
        QCOMPARE(f.fontPointSize(), 18.0);
        QCOMPARE(f.font().family(), u"Courier New"_qs);
        QCOMPARE(f.foreground().color(), QColor(Qt::red));
    }

    // Lo que se lee: la letra del editor donde el texto no dice otra, y la del primer carácter elegido.
    void lee_atributos()
    {
        QTextDocument doc;
        Llena(doc);
        F::Atributos a = F::Lee(Elige(doc, 0, 3), Base());
        QCOMPARE(a.letra, u"Arial"_qs);
        QCOMPARE(a.puntos, 10.0);
        QVERIFY(!a.negrita);
        QVERIFY(!a.color.isValid());
        QCOMPARE(a.alineacion, F::Alineacion::Izquierda);
        QVERIFY(!a.vineta);
        a = F::Lee(Elige(doc, 4, 12), Base());
        QVERIFY(a.negrita);
        // El punto de escritura al final de "dos" escribe en negrita.
        QVERIFY(F::Lee(Elige(doc, 7, 7), Base()).negrita);
        QVERIFY(!F::Lee(Elige(doc, 3, 3), Base()).negrita);
    }

    // Viñetas: sin ellas pasan a tenerlas los párrafos tocados; con ellas las pierden; una lista numerada pasa
    // a viñetas.
    void vinetas()
    {
        QTextDocument doc;
        Llena(doc);
        QTextCursor c = Elige(doc, 2, 16); // del primer párrafo al segundo
        F::AlternaVinetas(c);
        const auto vineta = [&doc](int bloque) {
            const QTextList *l = doc.findBlockByNumber(bloque).textList();
            return l && l->format().style() == QTextListFormat::ListDisc;
        };
        QVERIFY(vineta(0));
        QVERIFY(vineta(1));
        QVERIFY(!vineta(2));
        QVERIFY(F::Lee(c, Base()).vineta);
        F::AlternaVinetas(c);
        QVERIFY(!vineta(0));
        QVERIFY(!vineta(1));
        QCOMPARE(doc.findBlockByNumber(0).blockFormat().indent(), 0);
        QVERIFY(!F::Lee(c, Base()).vineta);

        QTextCursor numerada(doc.findBlockByNumber(2));
        numerada.createList(QTextListFormat::ListDecimal);
        QVERIFY(!F::Lee(numerada, Base()).vineta);
        F::AlternaVinetas(numerada);
        QVERIFY(vineta(2));
    }

    void alinea_data()
    {
        QTest::addColumn<int>("alineacion");
        QTest::newRow("centro") << int(F::Alineacion::Centro);
        QTest::newRow("derecha") << int(F::Alineacion::Derecha);
        QTest::newRow("izquierda") << int(F::Alineacion::Izquierda);
    }
    void alinea()
    {
        QFETCH(int, alineacion);
        QTextDocument doc;
        Llena(doc);
        QTextCursor c = Elige(doc, 14, 22); // segundo y tercer párrafo
        F::Alinea(c,
                  F::Alineacion::Derecha == F::Alineacion(alineacion) ? F::Alineacion::Centro : F::Alineacion::Derecha);
        F::Alinea(c, F::Alineacion(alineacion));
        QCOMPARE(F::Lee(c, Base()).alineacion, F::Alineacion(alineacion));
        QCOMPARE(F::Lee(Elige(doc, 21, 21), Base()).alineacion, F::Alineacion(alineacion));
        QCOMPARE(F::Lee(Elige(doc, 0, 0), Base()).alineacion, F::Alineacion::Izquierda);
    }

    // El tamaño escrito: un entero de 1 a 1638; lo demás no es un tamaño.
    void lee_puntos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("puntos"); // 0: rechazado
        QTest::newRow("diez") << u"10"_qs << 10;
        QTest::newRow("con blancos") << u" 12 "_qs << 12;
        QTest::newRow("mínimo") << u"1"_qs << 1;
        QTest::newRow("máximo") << u"1638"_qs << 1638;
        QTest::newRow("cero") << u"0"_qs << 0;
        QTest::newRow("pasado el máximo") << u"1639"_qs << 0;
        QTest::newRow("negativo") << u"-3"_qs << 0;
        QTest::newRow("decimal") << u"10.5"_qs << 0;
        QTest::newRow("letras") << u"abc"_qs << 0;
        QTest::newRow("vacío") << QString() << 0;
        QTest::newRow("desborda int") << u"99999999999"_qs << 0;
    }
    void lee_puntos()
    {
        QFETCH(QString, texto);
        QFETCH(int, puntos);
        QCOMPARE(F::LeePuntos(texto).value_or(0), puntos);
    }

    // Las órdenes sin editor propio: actúan en el editor enriquecido con el foco y se deshabilitan en uno de
    // solo lectura o fuera de todo editor; su marca sigue al texto.
    void edicion_rica_sigue_al_foco()
    {
        QWidget ventana;
        auto *caja = new QVBoxLayout(&ventana);
        auto *editable = new QTextEdit(&ventana);
        auto *lectura = new QTextEdit(&ventana);
        auto *campo = new QLineEdit(&ventana);
        lectura->setReadOnly(true);
        for (QWidget *w :
             {static_cast<QWidget *>(editable), static_cast<QWidget *>(lectura), static_cast<QWidget *>(campo)})
            caja->addWidget(w);
        Llena(*editable->document());
        lectura->setPlainText(u"solo lectura"_qs);
        QAction acciones[7];
        for (QAction &a : acciones)
            a.setCheckable(true);
        EdicionRica edicion(
            {&acciones[0], &acciones[1], &acciones[2], &acciones[3], &acciones[4], &acciones[5], &acciones[6]});
        QAction &negrita = acciones[0];
        QAction &centrado = acciones[4];
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        editable->setFocus();
        QTRY_COMPARE(edicion.Destino(), editable);
        QVERIFY(negrita.isEnabled());
        editable->setTextCursor(Elige(*editable->document(), 4, 7));
        QVERIFY(negrita.isChecked());
        negrita.trigger();
        QVERIFY(!negrita.isChecked());
        QCOMPARE(FormatoEn(*editable->document(), 5).fontWeight(), int(QFont::Normal));
        centrado.trigger();
        QVERIFY(centrado.isChecked());
        QVERIFY(!acciones[3].isChecked());

        for (QWidget *otro : {static_cast<QWidget *>(lectura), static_cast<QWidget *>(campo)}) {
            otro->setFocus();
            QTRY_VERIFY(!negrita.isEnabled());
            const QString antes = lectura->toHtml();
            negrita.trigger();
            QCOMPARE(lectura->toHtml(), antes);
        }
    }
};

QTEST_MAIN(TestFormatoSeleccion)
#include "TestFormatoSeleccion.moc"
