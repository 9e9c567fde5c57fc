#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TablaVersos;

// Los textos de una versión unidos en un bloque, con una copia plegada a mayúsculas de un byte por carácter
// (el carácter mismo si su mayúscula cabe en Latin-1, si no un comodín) para buscar con memmem.
class TextoPlegado
{
public:
    explicit TextoPlegado(const TablaVersos &tabla);

    int Versos() const { return int(inicios_.size()) - 1; }
    qsizetype Inicio(int verso) const { return inicios_[verso]; }
    qsizetype Fin(int verso) const { return inicios_[verso + 1]; }
    // El verso que contiene la posición `pos` del bloque, buscando desde `desde`.
    int VersoEn(qsizetype pos, int desde) const;
    QStringView Texto(int verso) const { return QStringView(original_).sliced(Inicio(verso), Fin(verso) - Inicio(verso)); }
    const QString &Original() const { return original_; }
    const char *Plegado() const { return plegado_.constData(); }

    static char BytePlegado(char16_t c);

private:
    QString original_;
    QByteArray plegado_;
    QList<qsizetype> inicios_;
};

// Un término listo para buscar en un TextoPlegado.
class TerminoPlegado
{
public:
    explicit TerminoPlegado(const QString &termino);

    bool Vacio() const { return termino_.isEmpty(); }
    qsizetype Largo() const { return termino_.size(); }
    const QString &Termino() const { return termino_; }
    // Primera aparición, sin distinguir mayúsculas, que empieza y termina dentro de [desde, hasta); -1 si no hay.
    qsizetype Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta) const;

private:
    QString termino_;
    QString mayusculas_;
    QByteArray plegado_;
};

// Se prepara una vez por tabla y se reutiliza; quien lo retiene lo conserva aunque la tabla se olvide.
std::shared_ptr<const TextoPlegado> TextoPlegadoDe(const TablaVersos &tabla);
void OlvidaTextoPlegado(const TablaVersos &tabla);
