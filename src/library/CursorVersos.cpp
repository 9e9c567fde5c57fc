/*
 * Positions a verse table's cursor for the main window: on a verse, on verse 1 of a chapter, or
 * just past a chapter.
 */
#include "CursorVersos.h"

bool UbicaVersiculo(TablaVersos &tabla, const VerseRef &cita)
{
    return tabla.Locate(cita.book, cita.chapter, cita.verse);
}

bool UbicaInicioCapitulo(TablaVersos &tabla, const VerseRef &cita)
{
    return tabla.Locate(cita.book, cita.chapter, 1);
}

bool UbicaCapituloSiguiente(TablaVersos &tabla, const VerseRef &cita)
{
    const bool hallado = tabla.Locate(cita.book, cita.chapter, cita.verse);
    // Next on the last row only sets Eof, so a chapter that ends the table leaves the cursor on
    // its last row with Eof set.
    while (tabla.HayFila() && tabla.Libro() == cita.book && tabla.Capitulo() == cita.chapter && !tabla.Eof())
        tabla.Next();
    return hallado;
}
