#include "VisorHtml.h"

#include "ColoresPagina.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <optional>

using namespace ColoresSistema;

namespace {

constexpr int TamanoPredeterminado = 12;

// "data:[tipo][;base64],contenido"
std::optional<QByteArray> DecodificaDatos(const QUrl &url)
{
    const QByteArray texto = url.toEncoded();
    const qsizetype coma = texto.indexOf(',');
    if (coma < 0)
        return std::nullopt;
    const QByteArray cabecera = texto.mid(5, coma - 5);
    const QByteArray contenido = QByteArray::fromPercentEncoding(texto.mid(coma + 1));
    if (cabecera.endsWith(";base64"))
        return QByteArray::fromBase64(contenido);
    return contenido;
}

QString Entrecomillado(QString cara)
{
    cara.remove(QLatin1Char('"'));
    return QLatin1Char('"') + cara + QLatin1Char('"');
}

} // namespace

VisorHtml::VisorHtml(QWidget *parent)
    : VisorHtml(Tipo::Muestra, parent)
{
}

VisorHtml::VisorHtml(Tipo tipo, QWidget *parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Los enlaces no responden. El texto bíblico se recorre con un cursor de teclado (un lector de pantalla lee
    // por líneas, se selecciona y se copia) y nunca se edita; la muestra de las opciones, solo con el ratón.
    // (QTextBrowser ya es de solo lectura; `setReadOnly` pondría otra vez solo el ratón.)
    setTextInteractionFlags(tipo == Tipo::Muestra ? Qt::TextSelectableByMouse
                                                  : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);

    switch (tipo) {
    case Tipo::Activo:
        setObjectName(QStringLiteral("Visor"));
        setToolTip(QStringLiteral("Texto bíblico activo (Ctrl+T)"));
        Cara = QStringLiteral("Calibri");
        Fondo = ColorDeSistema(COLOR_INFOBK);
        break;
    case Tipo::Secundario:
        setObjectName(QStringLiteral("Visor2"));
        setToolTip(QStringLiteral("Texto bíblico secundario"));
        Fondo = ColorDeSistema(COLOR_INFOBK);
        break;
    case Tipo::Muestra:
        setObjectName(QStringLiteral("Visor"));
        Fondo = 0x00FFFFFFu;
        break;
    }
    setStatusTip(toolTip());
    PonFuentesPredeterminadas(Cara, CaraFija);
    AplicaFondo();
    // El usuario movió la página (rueda, teclas, barra): deja de sostenerse la línea hallada.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { Ancla = -1; });
}

void VisorHtml::CargaHtml(const QString &html)
{
    Ancla = -1;
    Html = html;
    document()->clear();
    setHtml(html);
    clearHistory();
    CursorAlInicio();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void VisorHtml::Limpia()
{
    Ancla = -1;
    Html.clear();
    clear();
    clearHistory();
}

void VisorHtml::PonFondoPredeterminado(PalabraColor color)
{
    Fondo = color;
    AplicaFondo();
}

void VisorHtml::PonFuentesPredeterminadas(const QString &cara, const QString &caraFija)
{
    Cara = cara;
    CaraFija = caraFija;
    QFont fuente(Cara);
    fuente.setPointSize(TamanoPredeterminado);
    // La fuente del control pasa al documento como fuente por omisión.
    setFont(fuente);
    document()->setDefaultStyleSheet(QStringLiteral("pre, tt, code, kbd, samp { font-family: %1; }")
                                         .arg(Entrecomillado(CaraFija)));
}

void VisorHtml::CursorAlInicio()
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    PonCursorSinDesplazar(cursor);
}

void VisorHtml::PonCursorSinDesplazar(const QTextCursor &cursor)
{
    // Mover el cursor no mueve la vista: solo la búsqueda la desplaza.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

bool VisorHtml::BuscaAdelante(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    return find(texto);
}

int VisorHtml::PosicionCursor() const
{
    return cursorRect().top() + verticalScrollBar()->value();
}

int VisorHtml::PosicionVertical() const
{
    return verticalScrollBar()->value();
}

void VisorHtml::PonPosicionVertical(int y)
{
    verticalScrollBar()->setValue(y);
}

int VisorHtml::AlturaCliente() const
{
    return viewport()->height();
}

void VisorHtml::CentraCursorSiOculto()
{
    const int y = PosicionCursor();
    const int arriba = PosicionVertical();
    const int alto = AlturaCliente();
    if (y < arriba || y - arriba > alto - 20)
        PonPosicionVertical(y - alto / 2);
}

bool VisorHtml::MuestraPrimeraAparicion(const QString &texto)
{
    CursorAlInicio();
    const bool hallado = BuscaAdelante(texto);
    CentraCursorSiOculto();
    Ancla = hallado ? textCursor().selectionStart() : -1;
    QuitaSeleccion();
    MuestraAncla();
    return hallado;
}

void VisorHtml::CursorAlAncla()
{
    if (Ancla < 0 || Ancla >= document()->characterCount())
        return;
    // Un rango elegido al llegar (una cita con varios versículos) ya contiene el versículo: se deja elegido.
    const QTextCursor actual = textCursor();
    if (actual.hasSelection() && actual.selectionStart() <= Ancla && Ancla <= actual.selectionEnd())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(Ancla);
    PonCursorSinDesplazar(cursor);
}

QString VisorHtml::LineaDelCursor() const
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QString texto = cursor.selectedText();
    // Hasta el próximo salto forzado (un <BR>).
    const qsizetype salto = texto.indexOf(QChar::LineSeparator);
    if (salto >= 0)
        texto.truncate(salto);
    return texto.trimmed();
}

void VisorHtml::keyPressEvent(QKeyEvent *event)
{
    const int antes = textCursor().position();
    QTextBrowser::keyPressEvent(event);
    // El usuario movió el cursor: deja de sostenerse la línea hallada.
    if (textCursor().position() != antes)
        Ancla = -1;
}

void VisorHtml::MuestraAncla()
{
    if (Ancla < 0 || Ancla > document()->characterCount())
        return;
    QTextCursor inicio(document());
    inicio.setPosition(Ancla);
    const int alto = AlturaCliente();
    const int y = cursorRect(inicio).top() + PosicionVertical();
    if (y < PosicionVertical() || y - PosicionVertical() > alto - 20)
        PonPosicionVertical(y - alto / 2);
    // La línea sigue hasta el próximo salto forzado (un <BR>) o el fin del párrafo.
    QTextCursor fin = document()->find(QString(QChar::LineSeparator), inicio);
    if (fin.isNull() || fin.block() != inicio.block()) {
        fin = inicio;
        fin.movePosition(QTextCursor::EndOfBlock);
    } else {
        fin.setPosition(fin.selectionStart());
    }
    const QRect primera = cursorRect(inicio);
    const QRect ultima = cursorRect(fin);
    // Si la línea se corta por abajo, se sube lo justo, sin perder su comienzo.
    if (ultima.bottom() >= alto)
        PonPosicionVertical(PosicionVertical() + std::min(ultima.bottom() - alto + 1, primera.top()));
}

void VisorHtml::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    // Otro ancho vuelve a maquetar la página: lo que estaba a la vista puede haber quedado lejos.
    MuestraAncla();
}

void VisorHtml::QuitaSeleccion()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    PonCursorSinDesplazar(cursor);
}

int VisorHtml::LongitudSeleccion() const
{
    return int(TextoSeleccionado().size());
}

QString VisorHtml::TextoSeleccionado() const
{
    return textCursor().selection().toPlainText();
}

void VisorHtml::SeleccionaTodo()
{
    selectAll();
}

void VisorHtml::CopiaAlPortapapeles()
{
    if (textCursor().hasSelection())
        copy();
}

void VisorHtml::PonCopia(std::function<QMimeData *(const QTextCursor &seleccion)> copia)
{
    Copia = std::move(copia);
}

QMimeData *VisorHtml::createMimeDataFromSelection() const
{
    if (Copia && textCursor().hasSelection())
        return Copia(textCursor());
    return QTextBrowser::createMimeDataFromSelection();
}

QList<VisorHtml::VersoEnPagina> VisorHtml::VersosEnPagina() const
{
    QList<VersoEnPagina> versos;
    const QTextDocument *doc = document();
    const auto esSalto = [doc](int pos) {
        const QChar c = doc->characterAt(pos);
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    // El texto de un versículo acaba en el número del siguiente o en una línea en blanco (en la página de
    // comparación, tras el versículo viene el nombre de la versión siguiente), sin los blancos ni saltos finales.
    const auto cierra = [doc, &esSalto](VersoEnPagina &v, int hasta) {
        int fin = v.inicioTexto;
        while (fin < hasta && !(esSalto(fin) && esSalto(fin + 1)))
            ++fin;
        while (fin > v.inicioTexto && (doc->characterAt(fin - 1).isSpace() || esSalto(fin - 1)))
            --fin;
        v.fin = fin;
    };
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (fragmento.charFormat().verticalAlignment() != QTextCharFormat::AlignSuperScript)
                continue;
            bool ok = false;
            const int numero = fragmento.text().trimmed().toInt(&ok);
            if (!ok)
                continue;
            if (!versos.isEmpty())
                cierra(versos.last(), fragmento.position());
            int texto = fragmento.position() + fragmento.length();
            // El blanco entre el número y el texto no es del texto.
            while (doc->characterAt(texto) == u' ')
                ++texto;
            versos.append({numero, fragmento.position(), texto, texto});
        }
    }
    if (!versos.isEmpty())
        cierra(versos.last(), doc->characterCount() - 1);
    return versos;
}

void VisorHtml::SeleccionaTramo(int inicio, int fin)
{
    QTextCursor cursor(document());
    cursor.setPosition(inicio);
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    PonCursorSinDesplazar(cursor);
}

void VisorHtml::PonMenuContextual(QMenu *menu)
{
    Menu = menu;
}

QVariant VisorHtml::loadResource(int type, const QUrl &name)
{
    QVariant recurso;
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        if (const auto datos = DecodificaDatos(name)) {
            if (type == QTextDocument::ImageResource) {
                const QImage imagen = QImage::fromData(*datos);
                if (!imagen.isNull())
                    recurso = imagen;
            } else {
                recurso = *datos;
            }
        }
    }
    if (!recurso.isValid()) {
        Q_EMIT RecursoRechazado(name);
        // Siempre una imagen vacía y no nula: el documento guarda la respuesta por nombre, y ante una
        // nula o que no es imagen intentaría leer el archivo él mismo.
        QImage vacia(1, 1, QImage::Format_ARGB32);
        vacia.fill(Qt::transparent);
        recurso = vacia;
    }
    return recurso;
}

void VisorHtml::contextMenuEvent(QContextMenuEvent *event)
{
    if (!Menu) {
        auto *menu = new QMenu(this);
        QAction *copiar = menu->addAction(QStringLiteral("Copiar"), this, &VisorHtml::CopiaAlPortapapeles);
        copiar->setEnabled(textCursor().hasSelection());
        menu->addAction(QStringLiteral("Seleccionar todo"), this, &VisorHtml::SeleccionaTodo);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    } else {
        Menu->popup(event->globalPos());
    }
    event->accept();
}

void VisorHtml::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextBrowser::mouseDoubleClickEvent(event);
    Q_EMIT DobleClic();
}

void VisorHtml::changeEvent(QEvent *event)
{
    QTextBrowser::changeEvent(event);
    // Un color de sistema se resuelve de nuevo si cambia la paleta de la que sale. La hoja solo se pone si cambia:
    // ponerla trae otra vez estos avisos, que ya no cambian nada.
    const auto tipo = event->type();
    if (tipo == QEvent::ApplicationPaletteChange || tipo == QEvent::PaletteChange || tipo == QEvent::StyleChange)
        AplicaFondo();
}

void VisorHtml::AplicaFondo()
{
    QColor color = AQColor(Fondo);
    if (!color.isValid())
        color = QGuiApplication::palette().color(QPalette::Base);
    ColoresPagina::PonFondo(this, color);
}
