/*
 * Applies character and block formatting to a text cursor's selection and reads it back for a
 * toolbar. Each change builds a format holding only the changed property and merges it, so the
 * text's other properties stay as they were. The toggles first read the current state at the start
 * of the selection: AlternaEstilo through Lee, and AlternaVinetas from the first block. That
 * single reading then decides the action for the whole selection.
 */
#include "FormatoSeleccion.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace FormatoSeleccion {

namespace {

// El formato del primer carácter elegido; sin selección, el que tendrá lo que se escriba.
QTextCharFormat FormatoDeLectura(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return cursor.charFormat();
    // A cursor's char format is that of the character before its position, so stepping one past
    // the selection start reads the first selected character rather than the one before it.
    QTextCursor primero(cursor.document());
    primero.setPosition(cursor.selectionStart());
    primero.movePosition(QTextCursor::NextCharacter);
    return primero.charFormat();
}

bool EsVineta(const QTextBlock &bloque)
{
    const QTextList *lista = bloque.textList();
    // Only a disc-style list counts, so a numbered paragraph reads as having no bullet and
    // toggling moves it into a new bullet list.
    return lista && lista->format().style() == QTextListFormat::ListDisc;
}

Alineacion AlineacionDe(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return Alineacion::Centro;
    if (a & Qt::AlignJustify)
        return Alineacion::Justificada;
    if (a & Qt::AlignRight)
        return Alineacion::Derecha;
    return Alineacion::Izquierda;
}

// Los bloques que toca la selección, del primero al último.
template<typename F>
void PorBloque(const QTextCursor &cursor, F &&hacer)
{
    QTextDocument *doc = cursor.document();
    QTextBlock bloque = doc->findBlock(cursor.selectionStart());
    const QTextBlock ultimo = doc->findBlock(cursor.selectionEnd());
    // Includes the block that holds the selection end. Without a selection, start and end fall in
    // the same block and only that block is visited.
    while (bloque.isValid()) {
        hacer(bloque);
        if (bloque == ultimo)
            break;
        bloque = bloque.next();
    }
}

} // namespace

Atributos Lee(const QTextCursor &cursor, const QFont &base)
{
    const QTextCharFormat f = FormatoDeLectura(cursor);
    // resolve fills in what the format leaves unset from the editor font, so plain text reports
    // the editor's family and size.
    const QFont letra = f.font().resolve(base);
    Atributos a;
    a.letra = letra.family();
    a.puntos = letra.pointSizeF();
    a.negrita = letra.bold();
    a.cursiva = letra.italic();
    a.subrayado = letra.underline();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.color = f.foreground().color();
    const QTextBlock bloque = cursor.document()->findBlock(cursor.selectionStart());
    a.vineta = EsVineta(bloque);
    a.alineacion = AlineacionDe(bloque.blockFormat().alignment());
    return a;
}

void AlternaEstilo(QTextCursor &cursor, Estilo estilo, const QFont &base)
{
    // When a selection starts bold and ends plain, Lee reports bold, so the whole selection
    // becomes Normal weight.
    const Atributos a = Lee(cursor, base);
    QTextCharFormat cambio;
    switch (estilo) {
    case Estilo::Negrita: cambio.setFontWeight(a.negrita ? QFont::Normal : QFont::Bold); break;
    case Estilo::Cursiva: cambio.setFontItalic(!a.cursiva); break;
    case Estilo::Subrayado: cambio.setFontUnderline(!a.subrayado); break;
    }
    cursor.mergeCharFormat(cambio);
}

void AlternaVinetas(QTextCursor &cursor)
{
    QTextDocument *doc = cursor.document();
    const bool quitar = EsVineta(doc->findBlock(cursor.selectionStart()));
    // A single edit block, so the removals and the new list undo as one step.
    cursor.beginEditBlock();
    if (quitar) {
        PorBloque(cursor, [](const QTextBlock &bloque) {
            if (QTextList *lista = bloque.textList()) {
                lista->remove(bloque);
                // Fuera de la lista el párrafo vuelve al margen: la sangría era la de la viñeta.
                QTextCursor c(bloque);
                QTextBlockFormat formato = bloque.blockFormat();
                formato.setIndent(0);
                c.setBlockFormat(formato);
            }
        });
    } else {
        QTextListFormat formato;
        formato.setStyle(QTextListFormat::ListDisc);
        formato.setIndent(1);
        // Los párrafos que ya estaban en otra lista pasan a esta.
        PorBloque(cursor, [](const QTextBlock &bloque) {
            if (QTextList *lista = bloque.textList())
                lista->remove(bloque);
        });
        cursor.createList(formato);
    }
    cursor.endEditBlock();
}

void Alinea(QTextCursor &cursor, Alineacion alineacion)
{
    // Left and right carry AlignAbsolute so they keep their side in right-to-left text.
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignAbsolute;
    switch (alineacion) {
    case Alineacion::Izquierda: break;
    case Alineacion::Centro: a = Qt::AlignHCenter; break;
    case Alineacion::Derecha: a = Qt::AlignRight | Qt::AlignAbsolute; break;
    case Alineacion::Justificada: a = Qt::AlignJustify; break;
    }
    QTextBlockFormat formato;
    formato.setAlignment(a);
    cursor.mergeBlockFormat(formato);
}

void PonLetra(QTextCursor &cursor, const QString &letra)
{
    QTextCharFormat cambio;
    cambio.setFontFamilies(QStringList{letra});
    cursor.mergeCharFormat(cambio);
}

void PonPuntos(QTextCursor &cursor, int puntos)
{
    QTextCharFormat cambio;
    cambio.setFontPointSize(puntos);
    cursor.mergeCharFormat(cambio);
}

void PonColor(QTextCursor &cursor, const QColor &color)
{
    QTextCharFormat cambio;
    cambio.setForeground(color);
    cursor.mergeCharFormat(cambio);
}

std::optional<int> LeePuntos(const QString &texto)
{
    bool ok = false;
    // " 12 " gives 12; "0", "1639" and "12.5" give no value, the last because toInt refuses a
    // decimal point.
    const int puntos = texto.trimmed().toInt(&ok);
    if (!ok || puntos < 1 || puntos > MaximoPuntos)
        return std::nullopt;
    return puntos;
}

} // namespace FormatoSeleccion
