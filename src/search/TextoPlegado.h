#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TablaVersos;

// Una copia plegada a mayúsculas de los textos de una versión, de un byte por carácter UTF-16 (el carácter mismo
// si su mayúscula cabe en Latin-1, si no un comodín), para buscar con memmem; y otra igual pero además sin
// acentos. El texto original no se copia: se comparte el bloque UTF-8 de la tabla y solo se decodifica el verso
// de un posible hallazgo. Es parte de su tabla: `TextoPlegadoDe`.
class TextoPlegado
{
public:
    explicit TextoPlegado(const TablaVersos &tabla);

    int Versos() const { return int(m_inicios.size()) - 1; }
    // Posiciones en el bloque plegado, en caracteres UTF-16.
    qsizetype Inicio(int verso) const { return m_inicios[verso]; }
    qsizetype Fin(int verso) const { return m_inicios[verso + 1]; }
    // El verso que contiene la posición `pos` del bloque, buscando desde `desde`.
    int VersoEn(qsizetype pos, int desde) const;
    QByteArrayView TextoUtf8(int verso) const;
    QString Texto(int verso) const { return QString::fromUtf8(TextoUtf8(verso)); }
    // El bloque en mayúsculas; los bytes de las letras de palabra solo se leen en este.
    const char *Plegado() const { return m_plegado.constData(); }
    const char *Plegado(bool sinAcentos) const { return (sinAcentos ? m_sinAcentos : m_plegado).constData(); }
    qsizetype Largo() const { return m_plegado.size(); }
    // Un verso raro tiene UTF-8 dañado, caracteres fuera del plano básico o alguno cuyo byte plegado no dice si
    // es letra de palabra (ſ, ı): solo en esos hace falta decodificar el verso entero.
    bool Raro(int verso) const { return m_raros.testBit(verso); }
    // Bytes propios: el bloque UTF-8 es el de la tabla mientras esta viva.
    qsizetype BytesOcupados() const;

    static char BytePlegado(char16_t c);
    static char BytePlegado(char16_t c, bool sinAcentos);
    static constexpr char Comodin = 0x1A;

private:
    QByteArray m_utf8; // compartido con la tabla, sin copia
    QList<quint32> m_inicioUtf8;
    QByteArray m_plegado;
    QByteArray m_sinAcentos;
    QList<quint32> m_inicios;
    QBitArray m_raros;
};

// El texto UTF-16 de un verso, decodificado a pedido; se reutiliza mientras se prueban los términos del mismo.
class VersoDecodificado
{
public:
    explicit VersoDecodificado(const TextoPlegado &texto)
        : m_texto(texto)
    {
    }
    QStringView De(int verso);
    // `pos` es una posición del bloque plegado que cae en `verso`.
    QStringView Tramo(int verso, qsizetype pos, qsizetype largo) { return De(verso).sliced(pos - m_texto.Inicio(verso), largo); }
    bool EsLetra(int verso, qsizetype pos);
    // Los caracteres desde `pos` son `termino`, con sus mayúsculas (y sus acentos, salvo con `sinAcentos`).
    bool Igual(int verso, qsizetype pos, QStringView termino, bool sinAcentos = false);

private:
    const TextoPlegado &m_texto;
    int m_verso = -1;
    QString m_buffer;
    qsizetype m_largo = 0;
};

// Un término listo para buscar en un TextoPlegado, con acentos o sin ellos.
class TerminoPlegado
{
public:
    explicit TerminoPlegado(const QString &termino, bool sinAcentos = false);

    bool Vacio() const { return m_termino.isEmpty(); }
    qsizetype Largo() const { return m_termino.size(); }
    const QString &Termino() const { return m_termino; }
    bool SinAcentos() const { return m_sinAcentos; }
    // Primera aparición, sin distinguir mayúsculas (ni acentos, si es sin acentos), que empieza en [desde, hasta) y termina dentro; -1 si no hay.
    // Una aparición que cruzaría el fin de su verso se da sin comprobar sus comodines: nunca se acepta.
    qsizetype Busca(const TextoPlegado &texto, qsizetype desde, qsizetype hasta, VersoDecodificado &verso) const;

private:
    QString m_termino;
    QString m_plegadoUtf16;
    QByteArray m_plegado;
    bool m_sinAcentos = false;
    bool m_conComodin = false;
};

// El de la tabla: se arma la primera vez y vive con ella.
std::shared_ptr<const TextoPlegado> TextoPlegadoDe(const TablaVersos &tabla);
