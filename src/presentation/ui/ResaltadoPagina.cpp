/*
 * Draws search-hit marks and arrival ranges over the chapter page as extra selections, leaving the
 * document untouched. Pon only stores a span function; the marks are drawn by Aplica when
 * LecturaVentana next emits PaginaCargada, and dropped by Quita on any navigation not coming from
 * a search or a view change. AlLlegar, on the state's Llegada signal, selects the verse range the
 * move asked for.
 */
#include "ResaltadoPagina.h"

#include "ColoresSistema.h"
#include "LecturaVentana.h"
#include "VisorHtml.h"

#include <QTextCursor>
#include <QTextDocument>

ResaltadoPagina::ResaltadoPagina(LecturaVentana &lectura, VisorHtml *visor, EstadoLectura &estado, QObject *parent)
    : QObject(parent)
    , m_lectura(lectura)
    , m_visor(visor)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("ResaltadoPagina"));
    connect(&m_lectura, &LecturaVentana::PaginaCargada, this, &ResaltadoPagina::Aplica);
    connect(&m_estado, &EstadoLectura::Navegando, this, [this](EstadoLectura::Origen origen) {
        // Otro hallazgo pone sus marcas; la misma página con otro tamaño o colores conserva las de ahora.
        if (origen != EstadoLectura::Origen::Busqueda && origen != EstadoLectura::Origen::Vista)
            Quita();
    });
    connect(&m_estado, &EstadoLectura::Llegada, this, &ResaltadoPagina::AlLlegar);
}

void ResaltadoPagina::Pon(Tramos tramos)
{
    m_tramos = std::move(tramos);
}

void ResaltadoPagina::Quita()
{
    m_tramos = {};
    m_visor->setExtraSelections({});
}

void ResaltadoPagina::Aplica(bool compara)
{
    // Las marcas de la página anterior no valen para esta.
    QList<QTextEdit::ExtraSelection> marcas;
    if (m_tramos && !compara) {
        QTextDocument *doc = m_visor->document();
        QColor fondo = ColoresSistema::AQColor(m_visor->FondoPredeterminado());
        if (!fondo.isValid())
            fondo = m_visor->palette().color(QPalette::Base);
        const VerseRef cita = m_estado.CitaActual();
        for (const VisorHtml::VersoEnPagina &v : m_visor->VersosEnPagina()) {
            QTextCursor texto(doc);
            texto.setPosition(v.inicioTexto);
            texto.setPosition(v.fin, QTextCursor::KeepAnchor);
            for (const auto &[inicio, largo] : m_tramos({cita.book, cita.chapter, v.verso}, texto.selectedText())) {
                QTextEdit::ExtraSelection marca;
                marca.cursor = QTextCursor(doc);
                // QTextCursor::charFormat reads the character before the cursor, so one past the
                // span start gives the format of the first marked character.
                marca.cursor.setPosition(v.inicioTexto + int(inicio) + 1);
                // El color de la letra de ese versículo (el del actual es otro) pasa a ser el fondo.
                const QTextCharFormat propio = marca.cursor.charFormat();
                const QColor tinta = propio.hasProperty(QTextFormat::ForegroundBrush)
                                         ? propio.foreground().color()
                                         : m_visor->palette().color(QPalette::Text);
                marca.cursor.setPosition(v.inicioTexto + int(inicio));
                // Spans are relative to the verse text: with inicio 4 and largo 3 the mark covers
                // inicioTexto + 4 up to inicioTexto + 7.
                marca.cursor.setPosition(v.inicioTexto + int(inicio + largo), QTextCursor::KeepAnchor);
                marca.format.setBackground(tinta);
                marca.format.setForeground(fondo);
                marcas.append(marca);
            }
        }
    }
    // An empty list, on the comparison page or with no spans, clears any earlier marks.
    m_visor->setExtraSelections(marcas);
}

void ResaltadoPagina::AlLlegar(const EstadoLectura::Movimiento &m)
{
    // Un rango se selecciona en la página del capítulo, si la página no cayó a otro versículo.
    if (m.hasta <= m.destino.verse || m_lectura.EsPestanaCompara() || m_estado.CitaActual() != m.destino)
        return;
    const QList<VisorHtml::VersoEnPagina> versos = m_visor->VersosEnPagina();
    int inicio = -1;
    int fin = -1;
    // Starts at the first entry of the destination verse and stretches to the end of each later
    // entry up to hasta: destination 16 with hasta 17 selects from verse 16's start to verse 17's
    // end.
    for (const VisorHtml::VersoEnPagina &v : versos) {
        if (v.verso == m.destino.verse && inicio < 0)
            inicio = v.inicio;
        if (inicio >= 0 && v.verso <= m.hasta)
            fin = v.fin;
    }
    if (inicio >= 0)
        m_visor->SeleccionaTramo(inicio, fin);
}
