// Mide abrir en las notas un RTF de 1 MB escrito por LibreOffice y guardarlo, en la ventana principal real.
// La carpeta del programa (con "Textos" y "Citas.ini") es la de la compilación o el primer argumento.
#include "Arranque.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "OficinaRtf.h"
#include "Principal.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Párrafos con todo lo que un apunte suele tener: negrita, cursiva, subrayado, color, alineaciones y viñetas.
QByteArray Html(int parrafos)
{
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 0; i < parrafos; ++i) {
        const char *alinea = i % 3 == 0 ? "left" : (i % 3 == 1 ? "center" : "right");
        html += "<p align=\"" + QByteArray(alinea) + "\"><font face=\"Liberation Sans\">Juan 3." +
            QByteArray::number(i % 36 + 1) +
            " <b>De tal manera</b> amó <i>Dios</i> al <u>mundo</u>, que ha dado a su Hijo "
            "<font color=\"#c00000\">unigénito</font>, para que todo aquel que en él cree, no se pierda, "
            "mas tenga vida eterna. Año, niño, ¿qué? ¡Sí!</font></p>";
        if (i % 10 == 9)
            html += "<ul><li>Primera idea</li><li>Segunda idea con <b>énfasis</b></li></ul>";
    }
    return html + "</body></html>";
}

qint64 Mediana(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    const QString programa = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORVELA_PROGRAMA_POR_OMISION);

    QTemporaryDir dir;
    QString error;
    QByteArray rtf;
    for (int parrafos = 2000; rtf.size() < 1000 * 1000; parrafos = parrafos * 3 / 2) {
        rtf = Oficina::Convierte(Html(parrafos), QStringLiteral("html"), QStringLiteral("rtf"), &error);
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
    try {
        form.FormCreate();
    } catch (const ErrorArranque &e) {
        salida << e.Mensaje() << '\n';
        return 1;
    }
    form.show();
    QCoreApplication::processEvents();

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
    salida << "Abrir (con el repintado): mediana " << Mediana(abrirNs) / 1e6 << " ms\n";
    salida << "Guardar como: mediana " << Mediana(guardarNs) / 1e6 << " ms (" << abrirNs.size() << " vueltas)\n";
    return 0;
}
