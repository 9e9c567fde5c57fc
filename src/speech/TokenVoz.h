#pragma once

#include <QString>

// Una voz instalada: su identificador en el motor, su idioma y su nombre para mostrar.
class TokenVoz {
public:
    TokenVoz() = default;
    TokenVoz(QString id, QString idioma, QString descripcion);

    // Un token vacío no nombra ninguna voz.
    bool EsValido() const { return !m_id.isEmpty(); }
    const QString& Id() const { return m_id; }
    const QString& Idioma() const { return m_idioma; }
    // El locale se acepta por compatibilidad con quien llama; el nombre siempre es en español.
    QString GetDescription(int locale = 0) const;
    bool EsEspanol() const;

    friend bool operator==(const TokenVoz& a, const TokenVoz& b) { return a.m_id == b.m_id; }

private:
    QString m_id;
    QString m_idioma;
    QString m_descripcion;
};
