/*
 * Builds the sample page's HTML: Versiculo returns the fixed text of verses 16 to 18, and Html
 * wraps each one in font markup made by Paginas::CaraHtml and EtiquetaColor from the chosen faces
 * and colors.
 */
#include "PaginaMuestra.h"

#include "Paginas.h"

namespace PaginaMuestra {

QString Versiculo(int numero)
{
    switch (numero) {
    case 16:
        return QStringLiteral("Y tenía en su diestra siete estrellas: y de su boca salía una espada aguda de dos "
                              "filos. Y su rostro era como el sol cuando resplandece en su fuerza.");
    case 17:
        return QStringLiteral("Y como yo le vi, caí como muerto á sus pies. Y él puso su diestra sobre mí, "
                              "diciéndome: No temas: yo soy el primero y el último;");
    case 18:
        return QStringLiteral("Y el que vivo, y he sido muerto; y he aquí que vivo por siglos de siglos, Amén. Y "
                              "tengo las llaves del infierno y de la muerte.");
    // Any other number gives an empty string.
    default: return {};
    }
}

QString Html(const Eleccion &e)
{
    // The number color fragment is built once and reused for all three verse numbers.
    const QString n = EtiquetaColor(e.numero);
    const QString caraNumero = Paginas::CaraHtml(e.fuenteNumero);
    QString html;
    html.reserve(1024);
    html += Paginas::CaraHtml(e.fuenteTexto) + QStringLiteral(" size=\"4\">");
    // Verse 16 is drawn in the active-verse color, 17 and 18 in the main text color; each number
    // is bold, superscript and size 3.
    for (int verso = 16; verso <= 18; ++verso) {
        html += caraNumero + QStringLiteral(" size=\"3\"") + n +
            QStringLiteral("<B><sup>") + QString::number(verso) + QStringLiteral(" </sup></B></font> <font") +
            EtiquetaColor(verso == 16 ? e.verso : e.texto) + Versiculo(verso) + QStringLiteral("</font><BR>");
    }
    html += QStringLiteral("</font>");
    return html;
}

} // namespace PaginaMuestra
