#pragma once

#include "VerseRef.h"

#include <QList>
#include <QObject>

#include <optional>

// Los lugares dejados, en dos listas acotadas; la entrada más nueva va al final.
class Historia : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Historia)

public:
    enum class Lista { Atras, Adelante };
    static constexpr int Capacidad = 20;

    explicit Historia(QObject *parent = nullptr);

    // Nunca compara con las entradas que ya hay: se admiten repetidas.
    void AgregaHistoria(Lista lista, const VerseRef &cita);
    std::optional<VerseRef> SacaHistoria(Lista lista);

    void GuardaAtras(const VerseRef &citaActual) { AgregaHistoria(Lista::Atras, citaActual); }
    void GuardaAdelante(const VerseRef &citaActual) { AgregaHistoria(Lista::Adelante, citaActual); }

    // Pasos 1 y 2 de "Atrás" y "Adelante": guardan el lugar que se deja en la otra lista aunque
    // la propia esté vacía.
    std::optional<VerseRef> Atras(const VerseRef &citaActual);
    std::optional<VerseRef> Adelante(const VerseRef &citaActual);

    const QList<VerseRef> &ListaAtras() const { return m_atras; }
    const QList<VerseRef> &ListaAdelante() const { return m_adelante; }
    bool AtrasHabilitado() const { return !m_atras.isEmpty(); }
    bool AdelanteHabilitado() const { return !m_adelante.isEmpty(); }

Q_SIGNALS:
    // Tras cada alta o baja, para refrescar las acciones "Atrás" y "Adelante".
    void EstadoCambiado(bool atras, bool adelante);

private:
    QList<VerseRef> &ListaDe(Lista lista) { return lista == Lista::Atras ? m_atras : m_adelante; }
    void AvisaEstado();

    QList<VerseRef> m_atras;
    QList<VerseRef> m_adelante;
};
