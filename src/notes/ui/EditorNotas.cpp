/*
 * A text editor that restricts image loading to images embedded in data addresses, reworks HTML
 * pastes and opens web and mail links on request. loadResource decodes only base64 data addresses,
 * within a pixel limit, and answers everything else with a transparent pixel. insertFromMimeData
 * wraps the paste and AjustaPegado in one undo block; AjustaPegado converts sizes to points and
 * darkens light colours, using the pairs from the provider set by PonSustitutos. The mouse, key
 * and tooltip handlers find the anchor under the pointer or cursor and pass it to AbreEnlace,
 * which accepts only http, https and mailto.
 */
#include "EditorNotas.h"

#include "TextoRico.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

namespace {

// Una imagen pegada en una dirección data: no se abre si pide más que esto.
constexpr qint64 kPixelesPegadosMaximos = 16LL * 1024 * 1024;

QString TextoDeAyuda(const QString &direccion)
{
    return direccion + QStringLiteral("\nCtrl+clic para abrir");
}

} // namespace

EditorNotas::EditorNotas(QWidget *parent)
    : QTextEdit(parent)
{
    // Tracking makes mouseMoveEvent fire without a pressed button, so the pointer can become a
    // hand while Ctrl is held over a link.
    viewport()->setMouseTracking(true);
}

bool EditorNotas::AbreEnlace(const QString &direccion)
{
    // StrictMode makes malformed text invalid instead of repairing it; the scheme is lowercased so
    // "HTTPS" also passes.
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != u"http" && esquema != u"https" && esquema != u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

QVariant EditorNotas::loadResource(int type, const QUrl &name)
{
    // Las imágenes leídas de un RTF ya están en el documento; una pegada solo se muestra si viene entera en
    // la dirección (data:). Nunca se lee un archivo ni la red: un <img src="/dev/zero"> pegado no se sigue.
    if (type == QTextDocument::ImageResource && name.scheme() == u"data") {
        const QString ruta = name.path(QUrl::FullyEncoded);
        // The part before the first comma is the media type; only a ";base64" ending is decoded,
        // for example "image/png;base64,<datos>".
        const qsizetype coma = ruta.indexOf(u',');
        if (coma >= 0 && ruta.left(coma).endsWith(u";base64")) {
            QByteArray datos = QByteArray::fromBase64(ruta.mid(coma + 1).toLatin1());
            QBuffer buffer(&datos);
            buffer.open(QIODevice::ReadOnly);
            QImageReader lector(&buffer);
            // size() reads only the image header, so the limit is checked before any pixels are
            // decoded; the product is taken in 64 bits to avoid int overflow. 4096×4096 =
            // 16,777,216 is allowed, 5000×5000 = 25,000,000 is refused.
            const QSize tamano = lector.size();
            if (tamano.isValid() && qint64(tamano.width()) * tamano.height() <= kPixelesPegadosMaximos) {
                const QImage imagen = lector.read();
                if (!imagen.isNull())
                    return imagen;
            }
        }
    }
    // Siempre una imagen vacía y no nula: ante una nula el documento buscaría el archivo él mismo.
    QImage vacia(1, 1, QImage::Format_ARGB32);
    vacia.fill(Qt::transparent);
    return vacia;
}

bool EditorNotas::PaginaClara() const
{
    return TextoRico::EsClaro(viewport()->palette().color(QPalette::Base));
}

void EditorNotas::insertFromMimeData(const QMimeData *source)
{
    QTextCursor grupo(document());
    // Lo pegado y su ajuste se deshacen de una vez.
    grupo.beginEditBlock();
    // The insertion replaces the selection, so its start is where the pasted text will begin, and
    // after the insertion the cursor sits at its end.
    const int inicio = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    const int fin = textCursor().position();
    // Only an HTML paste carries its own sizes and colours; plain text and an empty paste are left
    // as they are.
    if (source->hasHtml() && fin > inicio)
        AjustaPegado(inicio, fin);
    grupo.endEditBlock();
}

void EditorNotas::AjustaPegado(int inicio, int fin)
{
    const bool clara = PaginaClara();
    // With no provider, or on a dark page, the list is empty and every light colour falls back to
    // black.
    const SustitutosColor sustitutos = clara && m_sustitutos ? m_sustitutos() : SustitutosColor();
    const QFont base = document()->defaultFont();
    QTextBlock bloque = document()->findBlock(inicio);
    while (bloque.isValid() && bloque.position() < fin) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            // Each fragment is clipped to the pasted range, so text outside the range in a shared
            // fragment keeps its format.
            const int desde = std::max(inicio, fragmento.position());
            const int hasta = std::min(fin, fragmento.position() + fragmento.length());
            if (hasta <= desde)
                continue;
            QTextCharFormat formato = fragmento.charFormat();
            bool cambia = false;
            // A point size of zero or less means none was set; a pixel size or relative adjustment
            // from the HTML is turned into points against the document's default font, then
            // cleared so only the point size remains.
            if (formato.fontPointSize() <= 0 &&
                (formato.hasProperty(QTextFormat::FontPixelSize) ||
                 formato.hasProperty(QTextFormat::FontSizeAdjustment))) {
                formato.setFontPointSize(TextoRico::Puntos(formato, base));
                formato.clearProperty(QTextFormat::FontPixelSize);
                formato.clearProperty(QTextFormat::FontSizeAdjustment);
                cambia = true;
            }
            // NoBrush means no colour of its own; such text follows the palette and is left alone.
            if (clara && formato.foreground().style() != Qt::NoBrush &&
                TextoRico::EsClaro(formato.foreground().color())) {
                // Como al imprimir: el color de cada parte del texto bíblico tiene su oscuro; los demás, negro.
                const QColor claro = formato.foreground().color();
                QColor oscuro(Qt::black);
                for (const auto &[de, a] : sustitutos) {
                    // rgb() ignores alpha; the first matching pair wins.
                    if (de.rgb() == claro.rgb()) {
                        oscuro = a;
                        break;
                    }
                }
                formato.setForeground(oscuro);
                cambia = true;
            }
            if (!cambia)
                continue;
            QTextCursor cursor(document());
            cursor.setPosition(desde);
            cursor.setPosition(hasta, QTextCursor::KeepAnchor);
            cursor.setCharFormat(formato);
        }
        bloque = bloque.next();
    }
}

void EditorNotas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString direccion = anchorAt(event->position().toPoint());
        if (!direccion.isEmpty()) {
            AbreEnlace(direccion);
            event->accept();
            return;
        }
    }
    QTextEdit::mouseReleaseEvent(event);
}

void EditorNotas::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const bool sobreEnlace = (event->modifiers() & Qt::ControlModifier) &&
        !anchorAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(sobreEnlace ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void EditorNotas::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Enter is typed normally; Key_Enter is the
    // keypad key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::ControlModifier) {
        const QTextCharFormat formato = textCursor().charFormat();
        // The cursor's format is that of the character before it, so the link is found when the
        // cursor is inside it or at its end.
        if (formato.isAnchor() && !formato.anchorHref().isEmpty()) {
            AbreEnlace(formato.anchorHref());
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

bool EditorNotas::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(event);
        const QString direccion = anchorAt(ayuda->pos());
        if (!direccion.isEmpty()) {
            QToolTip::showText(ayuda->globalPos(), TextoDeAyuda(direccion), viewport());
            // Returning true stops the default tooltip from replacing this one.
            return true;
        }
    }
    return QTextEdit::viewportEvent(event);
}
