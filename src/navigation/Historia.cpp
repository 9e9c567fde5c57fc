/*
 * Keeps two capped lists of places left behind, back and forward, with the newest at the end.
 * Every push or pop emits EstadoCambiado so the Back and Forward actions can follow. Atras and
 * Adelante save the current place on the opposite list before popping from their own.
 */
#include "Historia.h"

Historia::Historia(QObject *parent)
    : QObject(parent)
{
}

void Historia::AgregaHistoria(Lista lista, const VerseRef &cita)
{
    QList<VerseRef> &entradas = ListaDe(lista);
    entradas.append(cita);
    // The oldest entries go first: with Capacidad 20, the 21st push drops index 0.
    while (entradas.size() > Capacidad)
        entradas.removeFirst();
    AvisaEstado();
}

std::optional<VerseRef> Historia::SacaHistoria(Lista lista)
{
    QList<VerseRef> &entradas = ListaDe(lista);
    std::optional<VerseRef> cita;
    if (!entradas.isEmpty())
        cita = entradas.takeLast();
    AvisaEstado();
    return cita;
}

std::optional<VerseRef> Historia::Atras(const VerseRef &citaActual)
{
    GuardaAdelante(citaActual);
    return SacaHistoria(Lista::Atras);
}

std::optional<VerseRef> Historia::Adelante(const VerseRef &citaActual)
{
    GuardaAtras(citaActual);
    return SacaHistoria(Lista::Adelante);
}

void Historia::AvisaEstado()
{
    Q_EMIT EstadoCambiado(AtrasHabilitado(), AdelanteHabilitado());
}
