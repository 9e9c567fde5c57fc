#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TablaVersos;

// Una copia plegada a mayúsculas de los textos de una versión, de un byte por carácter UTF-16 (el carácter mismo
// si su mayúscula cabe en Latin-1, si no un comodín), para buscar con memmem. El texto original no se copia: se
// comparte el bloque UTF-8 de la tabla y solo se decodifica el verso de un posible hallazgo.
class TextoPlegado
{
public:
    explicit TextoPlegado(const TablaVersos &tabla);

    int Versos() const { return int(inicios_.size()) - 1; }
    // Posiciones en el bloque plegado, en caracteres UTF-16.
    qsizetype Inicio(int verso) const { return inicios_[verso]; }
    qsizetype Fin(int verso) const { return inicios_[verso + 1]; }
    // El verso que contiene la posición `pos` del bloque, buscando desde `desde`.
    int VersoEn(qsizetype pos, int desde) const;
    QByteArrayView TextoUtf8(int verso) const;
    QString Texto(int verso) const { return QString::fromUtf8(TextoUtf8(verso)); }
    const char *Plegado() const { return plegado_.constData(); }
    qsizetype Largo() const { return plegado_.size(); }
    // Un verso raro tiene UTF-8 dañado, caracteres fuera del plano básico o alguno cuyo byte plegado no dice si
    // es letra de palabra (ſ, ı): solo en esos hace falta decodificar el verso entero.
    bool Raro(int verso) const { return raros_.testBit(verso); }
    // Bytes propios: el bloque UTF-8 es el de la tabla mientras esta viva.
    qsizetype BytesOcupados() const;

    static char BytePlegado(char16_t c);
    static constexpr char Comodin = 0x1A;

private:
    QByteArray utf8_; // compartido con la tabla, sin copia
    QList<quint32> inicioUtf8_;
    QByteArray plegado_;
    QList<quint32> inicios_;
    QBitArray raros_;
};

// El texto UTF-16 de un verso, decodificado a pedido; se reutiliza mientras se prueban los términos del mismo.
class VersoDecodificado
{
public:
    explicit VersoDecodificado(const TextoPlegado &texto)
        : texto_(texto)
    {
    }
    QStringView De(int verso);
    // `pos` es una posición del bloque plegado que cae en `verso`.
    QStringView Tramo(int verso, qsizetype pos, qsizetype largo) { return De(verso).sliced(pos - texto_.Inicio(verso), largo); }
    bool EsLetra(int verso, qsizetype pos);
    // Los caracteres desde `pos` son `termino`, con sus mayúsculas.
    bool Igual(int verso, qsizetype pos, QStringView termino);

private:
    const TextoPlegado &texto_;
    int verso_ = -1;
    QString buffer_;
    qsizetype largo_ = 0;
};

// Un término listo para buscar en un TextoPlegado.
class TerminoPlegado
{
public:
    explicit TerminoPlegado(const QString &termino);

    bool Vacio() const { return termino_.isEmpty(); }
    qsizetype Largo() const { return termino_.size(); }
    const QString &Termino() const { return termino_; }
    // Primera aparición, sin distinguir mayúsculas, que empieza en [desde, hasta) y termina dentro; -1 si no hay.
    // Una aparición que cruzaría el fin de su verso se da sin comprobar sus comodines: nunca se acepta.
    qsizetype Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta, VersoDecodificado &verso) const;

private:
    QString termino_;
    QString mayusculas_;
    QByteArray plegado_;
    bool conComodin_ = false;
};

// Se prepara una vez por tabla y se reutiliza; quien lo retiene lo conserva aunque la tabla se olvide.
std::shared_ptr<const TextoPlegado> TextoPlegadoDe(const TablaVersos &tabla);
void OlvidaTextoPlegado(const TablaVersos &tabla);
