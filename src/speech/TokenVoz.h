#pragma once

#include <QString>

// Una voz instalada: su identificador en el motor, su idioma y su nombre para mostrar.
class TokenVoz {
public:
    TokenVoz() = default;
    TokenVoz(QString id, QString idioma, QString descripcion);

    // Un token vacío no nombra ninguna voz.
    bool EsValido() const { return !Id_.isEmpty(); }
    const QString& Id() const { return Id_; }
    const QString& Idioma() const { return Idioma_; }
    // El locale se acepta por compatibilidad con quien llama; el nombre siempre es en español.
    QString GetDescription(int locale = 0) const;
    bool EsEspanol() const;

    friend bool operator==(const TokenVoz& a, const TokenVoz& b) { return a.Id_ == b.Id_; }

private:
    QString Id_;
    QString Idioma_;
    QString Descripcion_;
};
