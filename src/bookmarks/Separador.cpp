/*
 * Converts bookmarks to and from the fixed 268-byte record: three little-endian 32-bit integers at
 * offsets 0, 4 and 8, a length byte at 12, and name bytes from 13. CodificaLista joins records for
 * saving, and Defecto checks a decoded one. NombreTexto turns the Windows-1252 name into a
 * QString.
 */
#include "Separador.h"

#include "CodePage1252.h"

#include <QtEndian>

#include <algorithm>

QString TSeparador::NombreTexto() const
{
    return Cp1252::Decodifica(Nombre);
}

namespace RegistroSeparador {

namespace {

constexpr qsizetype kNombre = 13;

void PonEntero(char *destino, qint32 valor)
{
    qToLittleEndian<qint32>(valor, destino);
}

qint32 Entero(const char *origen)
{
    return qFromLittleEndian<qint32>(origen);
}

} // namespace

QByteArray Codifica(const TSeparador &separador)
{
    QByteArray registro(Tamano, '\0');
    PonEntero(registro.data(), separador.Libro);
    PonEntero(registro.data() + 4, separador.Capitulo);
    PonEntero(registro.data() + 8, separador.Versiculo);
    // A longer name is cut. For example, 300 bytes store 255 with a length byte of 255, and the
    // bytes past the stored name stay zero.
    const qsizetype largo = std::min<qsizetype>(separador.Nombre.size(), LargoNombre);
    registro[12] = char(static_cast<unsigned char>(largo));
    std::copy_n(separador.Nombre.constData(), largo, registro.data() + kNombre);
    return registro;
}

TSeparador Decodifica(QByteArrayView registro)
{
    Q_ASSERT(registro.size() == Tamano);
    TSeparador separador;
    separador.Libro = Entero(registro.data());
    separador.Capitulo = Entero(registro.data() + 4);
    separador.Versiculo = Entero(registro.data() + 8);
    // Read as unsigned, so at most 255; 13 + 255 = 268, which keeps the slice inside the record.
    const int largo = static_cast<unsigned char>(registro[12]);
    separador.Nombre = registro.sliced(kNombre, largo).toByteArray();
    return separador;
}

QByteArray CodificaLista(const QList<TSeparador> &lista, int maximo)
{
    QByteArray bytes;
    for (const TSeparador &s : lista) {
        // Stops rather than skips at the first unnamed entry. The byte cap means maximo 3 stops
        // after 804 bytes.
        if (s.Nombre.isEmpty() || bytes.size() >= maximo * Tamano)
            break;
        bytes += Codifica(s);
    }
    return bytes;
}

QString Defecto(const TSeparador &s)
{
    // Books run 1 to 66. Chapter and verse are only checked to be positive, not against the book.
    if (s.Libro < 1 || s.Libro > 66)
        return QStringLiteral("el libro %1 no existe (van del 1 al 66)").arg(s.Libro);
    if (s.Capitulo < 1)
        return QStringLiteral("el capítulo %1 no es válido").arg(s.Capitulo);
    if (s.Versiculo < 1)
        return QStringLiteral("el versículo %1 no es válido").arg(s.Versiculo);
    if (s.Nombre.isEmpty())
        return QStringLiteral("no tiene nombre");
    return {};
}

} // namespace RegistroSeparador
