// Mide las notas en la ventana principal real: abrir y guardar un RTF de 1 MB con imágenes y tablas escrito por
// LibreOffice (y, como referencia, lo que tarda LibreOffice en convertir el mismo archivo); abrir y guardar RTF de
// 25 000, 50 000 y 100 000 párrafos (si crecen en línea recta); y, con los archivos más grandes que el editor
// acepta, abrirlos (hasta el texto a la vista, y hasta que el editor termina de dibujarlo de a poco) y lo que
// tarda cada tecla después.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
// Cada tiempo va en ms de reloj y, entre paréntesis, de procesador: en una máquina compartida el reloj cuenta
// también la espera por los demás.
#include "Apunte.h"
#include "Arranque.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "MuestraRtf.h"
#include "OficinaRtf.h"
#include "Principal.h"
#include "VentanaMedida.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double Procesador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Un tiempo de reloj y de procesador, en ms.
struct Tiempo
{
    double reloj = 0;
    double cpu = 0;
};

template<typename F>
Tiempo Mide(F &&hacer)
{
    QElapsedTimer reloj;
    const double cpu = Procesador();
    reloj.start();
    hacer();
    return {reloj.nsecsElapsed() / 1e6, Procesador() - cpu};
}

Tiempo Mediana(std::vector<Tiempo> t)
{
    std::sort(t.begin(), t.end(), [](const Tiempo &a, const Tiempo &b) { return a.reloj < b.reloj; });
    return t.empty() ? Tiempo{} : t[t.size() / 2];
}

QString Texto(const Tiempo &t)
{
    return QStringLiteral("%1 ms (%2)").arg(t.reloj, 0, 'f', 0).arg(t.cpu, 0, 'f', 0);
}

// Párrafos con lo que un apunte suele tener (negrita, cursiva, subrayado, color, alineaciones y viñetas), y cada
// tanto una tabla de 3 × 3 y una imagen PNG: un documento de LibreOffice en XML, que él mismo pasa a RTF.
QByteArray DocumentoOficina(int parrafos)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="P0" style:family="paragraph"><style:paragraph-properties fo:text-align="start"/></style:style>
  <style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
  <style:style style:name="P2" style:family="paragraph"><style:paragraph-properties fo:text-align="end" fo:margin-left="1cm"/></style:style>
  <style:style style:name="N" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="C" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
  <style:style style:name="S" style:family="text"><style:text-properties style:text-underline-style="solid"/></style:style>
  <style:style style:name="R" style:family="text"><style:text-properties fo:color="#c00000"/></style:style>
  <style:style style:name="Celda" style:family="table-cell"><style:table-cell-properties fo:border="0.5pt solid #000000"/></style:style>
  <text:list-style style:name="V"><text:list-level-style-bullet text:level="1" text:bullet-char="•"/></text:list-style>
 </office:automatic-styles>
 <office:body>
  <office:text>
)";
    const QByteArray png = Muestra::Imagen(48, 32, "PNG").toBase64();
    for (int i = 0; i < parrafos; ++i) {
        xml += "<text:p text:style-name=\"P" + QByteArray::number(i % 3) + "\">Juan 3." +
               QByteArray::number(i % 36 + 1) +
               " <text:span text:style-name=\"N\">De tal manera</text:span> amó <text:span "
               "text:style-name=\"C\">Dios</text:span> al <text:span text:style-name=\"S\">mundo</text:span>, "
               "que ha dado a su Hijo <text:span text:style-name=\"R\">unigénito</text:span>, para que todo "
               "aquel que en él cree, no se pierda, mas tenga vida eterna. Año, niño, ¿qué? ¡Sí!</text:p>\n";
        if (i % 10 == 9) {
            xml += "<text:list text:style-name=\"V\"><text:list-item><text:p>Primera idea</text:p></text:list-item>"
                   "<text:list-item><text:p>Segunda idea con <text:span text:style-name=\"N\">énfasis</text:span>"
                   "</text:p></text:list-item></text:list>\n";
        }
        if (i % 20 == 19) {
            xml += "<table:table><table:table-column table:number-columns-repeated=\"3\"/>";
            for (int f = 0; f < 3; ++f) {
                xml += "<table:table-row>";
                for (int c = 0; c < 3; ++c)
                    xml += "<table:table-cell table:style-name=\"Celda\"><text:p>Celda " + QByteArray::number(f) +
                           "," + QByteArray::number(c) + "</text:p></table:table-cell>";
                xml += "</table:table-row>";
            }
            xml += "</table:table>\n<text:p>Imagen <draw:frame text:anchor-type=\"as-char\" svg:width=\"1.27cm\" "
                   "svg:height=\"0.85cm\"><draw:image><office:binary-data>" + png +
                   "</office:binary-data></draw:image></draw:frame> en el texto.</text:p>\n";
        }
    }
    return xml + "</office:text></office:body></office:document>\n";
}

// Un RTF de `parrafos` párrafos de unos 80 bytes, con una palabra en negrita en cada uno.
QByteArray RtfDeParrafos(int parrafos)
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 ");
    rtf.reserve(parrafos * 84 + 100);
    for (int i = 0; i < parrafos; ++i)
        rtf += "\\pard Juan 3." + QByteArray::number(i % 36 + 1) +
               " {\\b De tal manera} am\\'f3 Dios al mundo, que ha dado a su Hijo\\par\r\n";
    return rtf + "}";
}

bool Guarda(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// LibreOffice sin ventanas convierte `ruta` a `filtro`: la referencia de lo que cuesta abrir y guardar en otro
// procesador de textos (con su arranque, en una instancia propia).
Tiempo ConvierteConOficina(const QString &ruta, const QString &filtro, const QString &dir)
{
    const QString perfil = QUrl::fromLocalFile(dir + QStringLiteral("/perfil")).toString(QUrl::FullyEncoded);
    return Mide([&] {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                {QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                 QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filtro, QStringLiteral("--outdir"),
                 dir + QStringLiteral("/salida"), ruta});
        p.waitForFinished(300000);
    });
}

class Banco
{
public:
    Banco(TOrvelaForm &form, DialogosPrueba &respuestas, QTextStream &salida)
        : m_form(form), m_respuestas(respuestas), m_salida(salida)
        , m_abrir(form.Accion(QStringLiteral("ArchivoAbrir")))
        , m_guardarComo(form.Accion(QStringLiteral("ArchivoGuardarComo")))
        , m_notas(form.findChild<QTextEdit *>(QStringLiteral("ApuntesRE")))
    {
    }

    // Abre `ruta` por la acción, hasta la ventana repintada; falso si no quedó abierta.
    bool Abre(const QString &ruta, Tiempo &t)
    {
        // Con cambios (las teclas medidas) se contesta que no se guarden; luego, el archivo.
        m_respuestas.Limpia();
        if (m_form.EsApunteModificado())
            m_respuestas.SiguienteRespuesta(QMessageBox::No);
        m_respuestas.SiguienteRespuesta(ruta);
        t = Mide([&] {
            m_abrir->trigger();
            QCoreApplication::processEvents();
            m_notas->viewport()->repaint();
        });
        if (m_form.Apunte() != ruta) {
            m_salida << "no se abrió " << ruta << ": " << m_respuestas.Mensajes().join(u' ') << '\n';
            return false;
        }
        return true;
    }

    bool GuardaComo(const QString &ruta, Tiempo &t)
    {
        m_respuestas.SiguienteRespuesta(ruta);
        t = Mide([&] { m_guardarComo->trigger(); });
        if (m_form.EsApunteModificado() || !m_respuestas.Mensajes().isEmpty()) {
            m_salida << "no se guardó " << ruta << '\n';
            return false;
        }
        return true;
    }

    // Una tecla en las notas hasta la vista repintada.
    Tiempo Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        return Mide([&] {
            QTest::keyClick(m_notas, tecla, modificadores);
            QCoreApplication::processEvents();
            m_notas->viewport()->repaint();
        });
    }

    // Hasta que el editor termina de dibujar el documento (lo hace de a poco tras abrir): el último párrafo ya
    // tiene sus líneas. En `paso`, el más largo de esos pasos: lo que esperaría una tecla pulsada mientras.
    Tiempo HastaDibujado(Tiempo &paso)
    {
        return Mide([&] {
            QElapsedTimer limite;
            limite.start();
            while (m_notas->document()->lastBlock().layout()->lineCount() == 0 && limite.elapsed() < 60000) {
                const Tiempo t = Mide([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
                if (t.cpu > paso.cpu)
                    paso = t;
            }
        });
    }

    QTextEdit *Notas() const { return m_notas; }

private:
    TOrvelaForm &m_form;
    DialogosPrueba &m_respuestas;
    QTextStream &m_salida;
    QAction *m_abrir;
    QAction *m_guardarComo;
    QTextEdit *m_notas;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PreparaAplicacion();
    auto dialogos = std::make_unique<DialogosPrueba>();
    DialogosPrueba *respuestas = dialogos.get();
    Dialogos::Usa(std::move(dialogos));
    QTextStream salida(stdout);
    const QString programa = VentanaMedida::Programa(argc, argv, ORVELA_PROGRAMA_POR_OMISION);
    QTemporaryDir dir;

    // El archivo de LibreOffice de 1 MB con imágenes y tablas.
    QString error;
    QByteArray oficina;
    for (int parrafos = 400; oficina.size() < 1000 * 1000; parrafos = parrafos * 3 / 2) {
        oficina = Oficina::Convierte(DocumentoOficina(parrafos), QStringLiteral("fodt"), QStringLiteral("rtf"), &error);
        if (oficina.isEmpty()) {
            salida << "LibreOffice no convirtió: " << error << '\n';
            return 1;
        }
    }
    const QString nota = dir.filePath(QStringLiteral("nota.rtf"));
    if (!Guarda(nota, oficina))
        return 1;
    salida << "RTF de LibreOffice con imágenes y tablas: " << oficina.size() / 1024 << " KiB\n";
    salida << "  LibreOffice lo convierte (arranque incluido): a RTF "
           << Texto(ConvierteConOficina(nota, QStringLiteral("rtf"), dir.path())) << ", a ODT "
           << Texto(ConvierteConOficina(nota, QStringLiteral("odt"), dir.path())) << '\n';

    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    if (!VentanaMedida::MuestraArrancada(form, salida))
        return 1;
    form.Accion(QStringLiteral("VerApuntes"))->setChecked(true);
    Banco banco(form, *respuestas, salida);

    std::vector<Tiempo> abrir, guardar;
    for (int vuelta = 0; vuelta < 7; ++vuelta) {
        Tiempo a, g;
        if (!banco.Abre(nota, a) || !banco.GuardaComo(dir.filePath(QStringLiteral("copia%1.rtf").arg(vuelta)), g))
            return 1;
        abrir.push_back(a);
        guardar.push_back(g);
    }
    salida << "  Orvela: abrir (con el repintado) " << Texto(Mediana(abrir)) << ", guardar como "
           << Texto(Mediana(guardar)) << " (mediana de " << abrir.size() << ")\n";

    // Abrir y guardar crecen en línea recta con los párrafos.
    for (const int parrafos : {25000, 50000, 100000}) {
        const QString ruta = dir.filePath(QStringLiteral("parrafos%1.rtf").arg(parrafos));
        const QByteArray rtf = RtfDeParrafos(parrafos);
        if (!Guarda(ruta, rtf))
            return 1;
        std::vector<Tiempo> a, g;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            Tiempo ta, tg;
            if (!banco.Abre(ruta, ta) || !banco.GuardaComo(dir.filePath(QStringLiteral("copia.rtf")), tg))
                return 1;
            a.push_back(ta);
            g.push_back(tg);
        }
        const Tiempo ma = Mediana(a), mg = Mediana(g);
        salida << parrafos << " párrafos (" << rtf.size() / 1024 << " KiB): abrir " << Texto(ma) << ", guardar "
               << Texto(mg) << "; por cada 1000 párrafos " << QString::number(ma.cpu * 1000 / parrafos, 'f', 1)
               << " y " << QString::number(mg.cpu * 1000 / parrafos, 'f', 1) << " ms de procesador\n";
    }

    // Los mayores que el editor acepta, uno por tope: abrirlos y las teclas que recorren todo el texto.
    const auto lineas = [](int n, int largo, const QByteArray &separador) {
        const QByteArray linea = QByteArray("Jehov\xe1 es mi pastor; nada me faltar\xe1. ").repeated(largo / 40 + 1).left(largo);
        QByteArray datos = linea;
        for (int i = 1; i < n; ++i)
            datos += separador + linea;
        return datos;
    };
    const struct {
        const char *nombre;
        QByteArray datos;
    } mayores[] = {
        {"párrafos y caracteres al tope (texto plano)",
         lineas(int(Apunte::ParrafosMaximos), int(Apunte::CaracteresMaximos / Apunte::ParrafosMaximos), "\n")},
        {"párrafos al tope, con formato (RTF)", RtfDeParrafos(int(Apunte::ParrafosMaximos))},
        {"párrafos de 100 000 caracteres", lineas(int(Apunte::CaracteresMaximos / Apunte::CaracteresPorParrafoMaximos),
                                                   int(Apunte::CaracteresPorParrafoMaximos), "\n")},
        // Párrafos de mil tramos de cinco letras, hasta el tope de peso: lo más denso que se acepta.
        {"párrafos de 1000 cambios de formato",
         "{\\rtf1 " + QByteArray("{\\b abcde}{\\i fghij}")
                           .repeated(int(Apunte::TramosPorParrafoMaximos / 2)).append("\\par ")
                           .repeated(int(Apunte::PesoMaximo / (Apunte::TramosPorParrafoMaximos * 5 * Apunte::TramosPorParrafoMaximos))) + "}"},
    };
    for (const auto &mayor : mayores) {
        const QString ruta = dir.filePath(QStringLiteral("mayor.rtf"));
        if (!Guarda(ruta, mayor.datos))
            return 1;
        // Ctrl+Fin en cuanto se ve el texto: espera lo que falta dibujar.
        Tiempo abre;
        if (!banco.Abre(ruta, abre))
            return 1;
        banco.Notas()->setFocus();
        const Tiempo enseguida = banco.Tecla(Qt::Key_End, Qt::ControlModifier);
        if (!banco.Abre(ruta, abre))
            return 1;
        Tiempo paso;
        const Tiempo dibujado = banco.HastaDibujado(paso);
        banco.Notas()->setFocus();
        const struct {
            const char *nombre;
            Qt::Key tecla;
            Qt::KeyboardModifiers mod;
        } teclas[] = {{"Ctrl+Fin", Qt::Key_End, Qt::ControlModifier}, {"letra al final", Qt::Key_X, Qt::NoModifier},
                      {"Ctrl+Inicio", Qt::Key_Home, Qt::ControlModifier}, {"letra al principio", Qt::Key_X, Qt::NoModifier},
                      {"Retroceso", Qt::Key_Backspace, Qt::NoModifier}, {"Av Pág", Qt::Key_PageDown, Qt::NoModifier},
                      {"Fin", Qt::Key_End, Qt::NoModifier}, {"Intro", Qt::Key_Return, Qt::NoModifier},
                      {"Ctrl+Fin otra vez", Qt::Key_End, Qt::ControlModifier}};
        salida << mayor.nombre << " (" << mayor.datos.size() / 1024 << " KiB): abrir (texto a la vista) " << Texto(abre)
               << ", el resto dibujado en " << Texto(dibujado) << " más (el paso más largo " << Texto(paso)
               << "); Ctrl+Fin nada más abrir " << Texto(enseguida) << '\n';
        Tiempo peor;
        QStringList detalle;
        for (const auto &t : teclas) {
            const Tiempo tecla = banco.Tecla(t.tecla, t.mod);
            detalle << QString::fromUtf8(t.nombre) + u' ' + Texto(tecla);
            if (tecla.reloj > peor.reloj)
                peor = tecla;
        }
        salida << "  teclas: " << detalle.join(QStringLiteral(", ")) << "\n  la más lenta: " << Texto(peor) << '\n';
    }
    return 0;
}
