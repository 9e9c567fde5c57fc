// Mide abrir en las notas un RTF de 1 MB escrito por LibreOffice y guardarlo, en la ventana principal real.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "OficinaRtf.h"
#include "Principal.h"
#include "VentanaMedida.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Párrafos con todo lo que un apunte suele tener: negrita, cursiva, subrayado, color, alineaciones y viñetas
// (un documento de LibreOffice en XML, que él mismo pasa a RTF).
QByteArray Documento(int parrafos)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="P0" style:family="paragraph"><style:paragraph-properties fo:text-align="start"/></style:style>
  <style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
  <style:style style:name="P2" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
  <style:style style:name="N" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="C" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
  <style:style style:name="S" style:family="text"><style:text-properties style:text-underline-style="solid"/></style:style>
  <style:style style:name="R" style:family="text"><style:text-properties fo:color="#c00000"/></style:style>
  <text:list-style style:name="V"><text:list-level-style-bullet text:level="1" text:bullet-char="•"/></text:list-style>
 </office:automatic-styles>
 <office:body>
  <office:text>
)";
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
    }
    return xml + "</office:text></office:body></office:document>\n";
}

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
    QString error;
    QByteArray rtf;
    for (int parrafos = 2000; rtf.size() < 1000 * 1000; parrafos = parrafos * 3 / 2) {
        rtf = Oficina::Convierte(Documento(parrafos), QStringLiteral("fodt"), QStringLiteral("rtf"), &error);
        if (rtf.isEmpty()) {
            salida << "LibreOffice no convirtió: " << error << '\n';
            return 1;
        }
    }
    const QString nota = dir.filePath(QStringLiteral("nota.rtf"));
    QFile f(nota);
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size())
        return 1;
    f.close();
    salida << "RTF de LibreOffice: " << rtf.size() / 1024 << " KiB\n";

    EstadoLectura estado;
    TOrvelaForm form(estado, programa);
    if (!VentanaMedida::MuestraArrancada(form, salida))
        return 1;

    QAction *abrir = form.Accion(QStringLiteral("ArchivoAbrir"));
    QAction *guardarComo = form.Accion(QStringLiteral("ArchivoGuardarComo"));
    std::vector<qint64> abrirNs, guardarNs;
    QElapsedTimer reloj;
    for (int vuelta = 0; vuelta < 7; ++vuelta) {
        // Sin cambios no se pregunta nada: el diálogo de abrir es la única respuesta.
        respuestas->Limpia();
        respuestas->SiguienteRespuesta(nota);
        reloj.start();
        abrir->trigger();
        QCoreApplication::processEvents();
        abrirNs.push_back(reloj.nsecsElapsed());
        if (form.Apunte() != nota) {
            salida << "no se abrió la nota\n";
            return 1;
        }
        respuestas->SiguienteRespuesta(dir.filePath(QStringLiteral("copia%1.rtf").arg(vuelta)));
        reloj.start();
        guardarComo->trigger();
        guardarNs.push_back(reloj.nsecsElapsed());
        if (form.EsApunteModificado() || !respuestas->Mensajes().isEmpty()) {
            salida << "no se guardó la nota\n";
            return 1;
        }
    }
    salida << "Abrir (con el repintado): mediana " << VentanaMedida::Mediana(abrirNs) << " ms\n";
    salida << "Guardar como: mediana " << VentanaMedida::Mediana(guardarNs) << " ms (" << abrirNs.size()
           << " vueltas)\n";
    return 0;
}
