#include "EscritorRtf.h"
#include "LectorRtf.h"

#include <QDebug>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

// El texto que el RTF puede llevar: los controles que el escritor descarta no cuentan.
QString Texto(const QTextDocument &documento)
{
    QString texto;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (const QChar c : b.text()) {
            if ((c >= u' ' && c != u'\x7f') || c == u'\t')
                texto.append(c);
        }
        texto.append(u'\n');
    }
    return texto;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArrayView entrada(reinterpret_cast<const char *>(datos), qsizetype(tamano));
    QTextDocument documento;
    CargaTextoEnriquecido(entrada, &documento);
    // Lo leído, escrito y vuelto a leer da el mismo texto.
    QTextDocument otra;
    LeeRtf(RtfDesdeDocumento(documento), &otra);
    if (Texto(otra) != Texto(documento)) {
        qWarning().noquote() << "distinto tras la vuelta:" << Texto(documento).toUtf8().toPercentEncoding(" \n")
                             << "\n-----\n" << Texto(otra).toUtf8().toPercentEncoding(" \n");
        std::abort();
    }
    return 0;
}
