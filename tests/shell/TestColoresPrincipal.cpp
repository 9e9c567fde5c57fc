#include "Contraste.h"
#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "Opciones.h"
#include "Principal.h"
#include "VentanaPrueba.h"
#include "VisorHtml.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

// Lo pintado cerca de la esquina de abajo a la derecha de la vista, donde no llega el texto.
QColor FondoPintado(const QAbstractScrollArea *area)
{
    const QImage imagen = area->viewport()->grab().toImage();
    return imagen.pixelColor(imagen.width() - 4, imagen.height() - 4);
}

// Lo pintado a la derecha de un campo de una línea, entre el texto y el borde.
QColor FondoPintado(QLineEdit *campo)
{
    const QImage imagen = campo->grab().toImage();
    return imagen.pixelColor(imagen.width() - 6, imagen.height() / 2);
}

// El mayor contraste de un píxel con el fondo: el del texto, si lo hay y se lee.
double ContrasteTexto(const QImage &imagen, const QColor &fondo)
{
    double mayor = 1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            mayor = std::max(mayor, Contraste(imagen.pixelColor(x, y), fondo));
    return mayor;
}

void Teclea(QComboBox *caja, const QString &texto)
{
    caja->lineEdit()->selectAll();
    caja->lineEdit()->del();
    QTest::keyClicks(caja->lineEdit(), texto);
}

} // namespace

// Lo que el lector ve pintado con cada esquema de colores, en un tema de la interfaz claro y en uno oscuro: el
// fondo de la página, el de la muestra de las opciones y el de los campos y las listas, tras "Aceptar", tras
// cambiar de tema y tras volver a abrir el programa.
class TestColoresPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    // La paleta del escritorio, antes de ningún tema: de ella salen los colores de sistema.
    QPalette m_escritorio;

    // Abre "Opciones" desde su acción y deja que `usuario` lo maneje y lo cierre.
    void Opciones(const std::function<void(TOpcionesForm &)> &usuario)
    {
        bool abierto = false;
        m_banco.Dialogos().SiguienteDialogo([&](QDialog &d) {
            abierto = true;
            usuario(static_cast<TOpcionesForm &>(d));
        });
        m_v->Dispara(u"HerramOpciones"_qs);
        QVERIFY(abierto);
    }

    void Comprueba(const QColor &pagina, const QColor &campo, const char *momento)
    {
        const auto *visor = m_v->Control<VisorHtml>(u"Visor"_qs);
        QVERIFY2(FondoPintado(visor) == pagina,
                 qPrintable(u"%1: página %2, no %3"_qs.arg(QLatin1String(momento), FondoPintado(visor).name(),
                                                             pagina.name())));
        QVERIFY2(ContrasteTexto(visor->viewport()->grab().toImage(), pagina) >= 3.0, momento);

        const auto *libro = m_v->Control<QComboBox>(u"LibroCB"_qs);
        for (QWidget *control :
             {m_v->Control(u"VersosLB"_qs), m_v->Control(u"VersoRE"_qs), m_v->Control(u"CapitulosLB"_qs),
              m_v->Control(u"LibrosLB"_qs), m_v->Control(u"ArbolTV"_qs), m_v->Control(u"CitaEdit"_qs),
              static_cast<QWidget *>(libro->lineEdit())}) {
            const auto *area = qobject_cast<QAbstractScrollArea *>(control);
            const QColor pintado = area ? FondoPintado(area) : FondoPintado(static_cast<QLineEdit *>(control));
            QVERIFY2(pintado == campo, qPrintable(u"%1: %2 pintado %3, no %4"_qs.arg(QLatin1String(momento),
                                                                                    control->objectName(),
                                                                                    pintado.name(), campo.name())));
        }
        // El texto de los campos se lee sobre su fondo: el libro escrito y los números de capítulo (sin la fila
        // elegida, que va con los colores de la selección).
        QVERIFY2(ContrasteTexto(libro->lineEdit()->grab().toImage(), campo) >= 4.5, momento);
        const auto *capitulos = m_v->Control<QListWidget>(u"CapitulosLB"_qs);
        const QImage numeros = capitulos->viewport()->grab().toImage();
        QVERIFY2(ContrasteTexto(numeros.copy(0, numeros.height() / 2, numeros.width(), numeros.height() / 2), campo)
                     >= 4.5,
                 momento);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_escritorio = QApplication::palette();
        QVERIFY(m_banco.Prepara(3));
    }
    void cleanup() { m_v.reset(); }

    void pagina_y_campos_con_cada_esquema_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QColor>("pagina");
        QTest::addColumn<QString>("tema");
        QTest::addColumn<QString>("otroTema");
        QTest::addColumn<QColor>("campo");
        // "Default" pone de fondo el color de ventana del sistema: el del escritorio, no el del tema.
        const QColor ventana = m_escritorio.color(QPalette::Active, QPalette::Base);
        QVERIFY(ventana != QColor(0x26, 0x22, 0x2A));
        const std::pair<const char *, QColor> esquemas[] = {
            {"Default", ventana},          {"Papel", QColor(0xFFFBF0)},  {"Océano", QColor(0xEAFFFF)},
            {"Bosque", QColor(0xEEFFBB)},  {"Zafiro", QColor(0x0A6089)}, {"Esmeralda", QColor(0x007100)},
            {"Rubí", QColor(0xD90000)},    {"Madera", QColor(0x800000)}, {"Ónice", QColor(Qt::black)},
        };
        // Un campo oscuro con el tema claro y uno claro con el oscuro: el texto del tema no se leería en ninguno.
        for (const auto &[esquema, pagina] : esquemas) {
            QTest::addRow("%s, tema claro", esquema)
                << QString::fromUtf8(esquema) << pagina << u"Office2007"_qs << u"Eos"_qs << QColor(0x203040);
            QTest::addRow("%s, tema oscuro", esquema)
                << QString::fromUtf8(esquema) << pagina << u"Eos"_qs << u"Office2007"_qs << QColor(0xF0E8D0);
        }
    }
    void pagina_y_campos_con_cada_esquema()
    {
        QFETCH(QString, esquema);
        QFETCH(QColor, pagina);
        QFETCH(QString, tema);
        QFETCH(QString, otroTema);
        QFETCH(QColor, campo);

        m_v = m_banco.Nueva();
        // Con el árbol a la vista: también es una lista que toma el fondo de los campos.
        m_v->Dispara(u"VerArbol"_qs);
        Opciones([&](TOpcionesForm &d) {
            Teclea(En<QComboBox>(d, u"TemasCB"_qs), tema);
            Elige(En<QComboBox>(d, u"TextosCB"_qs), esquema);
            m_banco.Dialogos().SiguienteRespuesta(campo);
            Pulsa(d, "ColorCampoBtn");
            const QColor muestra = FondoPintado(En<VisorHtml>(d, u"Visor"_qs));
            QVERIFY2(muestra == pagina, qPrintable(u"muestra %1, no %2"_qs.arg(muestra.name(), pagina.name())));
            Pulsa(d, "AceptarBtn");
        });
        Comprueba(pagina, campo, "tras Aceptar");
        if (QTest::currentTestFailed())
            return;

        Opciones([&](TOpcionesForm &d) {
            Teclea(En<QComboBox>(d, u"TemasCB"_qs), otroTema);
            Pulsa(d, "AceptarBtn");
        });
        Comprueba(pagina, campo, "tras cambiar de tema");
        if (QTest::currentTestFailed())
            return;

        m_v->Cierra();
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
        Comprueba(pagina, campo, "tras volver a abrir");
        if (QTest::currentTestFailed())
            return;
        Opciones([&](TOpcionesForm &d) {
            const QColor muestra = FondoPintado(En<VisorHtml>(d, u"Visor"_qs));
            QVERIFY2(muestra == pagina,
                     qPrintable(u"muestra al volver %1, no %2"_qs.arg(muestra.name(), pagina.name())));
            Pulsa(d, "CancelarBtn");
        });
    }
};

QTEST_MAIN(TestColoresPrincipal)
#include "TestColoresPrincipal.moc"
