#include "CodePage1252.h"

#include <QList>

namespace {

// 0x80–0x9F: lo único que separa 1252 de Latin-1.
constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Cp1252 {

QChar ACaracter(unsigned char codigo)
{
    if (codigo >= 0x80 && codigo <= 0x9F)
        return QChar(kAltos[codigo - 0x80]);
    return QChar(char16_t(codigo));
}

QString Decodifica(QByteArrayView bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar *destino = texto.data();
    for (char c : bytes)
        *destino++ = ACaracter(static_cast<unsigned char>(c));
    return texto;
}

int Codigo(char32_t caracter)
{
    if (caracter < 0x80 || (caracter >= 0xA0 && caracter <= 0xFF))
        return int(caracter);
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] == caracter)
            return 0x80 + i;
    }
    return -1;
}

bool Representable(char32_t caracter)
{
    return Codigo(caracter) >= 0;
}

QByteArray Codifica(QStringView texto, char reemplazo)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const char32_t c : texto.toUcs4()) {
        const int codigo = Codigo(c);
        bytes.append(codigo >= 0 ? char(codigo) : reemplazo);
    }
    return bytes;
}

} // namespace Cp1252
