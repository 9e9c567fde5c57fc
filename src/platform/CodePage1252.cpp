#include "CodePage1252.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#include <array>

namespace {

constexpr auto kNombre = "windows-1252";
constexpr char kSustituto = '\x1A'; // lo que ICU pone en lugar de un carácter que 1252 no tiene

// ICU (a través de Qt) hace la conversión; los cinco códigos sin asignar los da como U+0081…, igual que Windows.
// Un convertidor sin estado por hilo: abrir uno por llamada costaría más que convertir.
QStringDecoder &Decodificador()
{
    thread_local QStringDecoder decodificador(kNombre, QStringConverter::Flag::Stateless);
    if (!decodificador.isValid())
        qFatal("No hay convertidor %s: esta compilación de Qt no trae ICU", kNombre);
    return decodificador;
}

QStringEncoder &Codificador()
{
    thread_local QStringEncoder codificador(kNombre, QStringConverter::Flag::Stateless);
    if (!codificador.isValid())
        qFatal("No hay convertidor %s: esta compilación de Qt no trae ICU", kNombre);
    return codificador;
}

} // namespace

namespace Cp1252 {

QChar ACaracter(unsigned char codigo)
{
    static const std::array<QChar, 256> caracteres = [] {
        std::array<char, 256> todos{};
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        const QString texto = Decodificador().decode(QByteArrayView(todos.data(), todos.size()));
        Q_ASSERT(texto.size() == 256);
        std::array<QChar, 256> tabla{};
        for (int i = 0; i < 256; ++i)
            tabla[i] = texto.at(i);
        return tabla;
    }();
    return caracteres[codigo];
}

QString Decodifica(QByteArrayView bytes)
{
    return Decodificador().decode(bytes);
}

int Codigo(char32_t caracter)
{
    if (caracter < 0x80)
        return int(caracter);
    // Una mitad de par suelta no es un carácter; ICU la callaría en vez de marcarla.
    if (caracter > 0x10FFFF || (caracter >= 0xD800 && caracter <= 0xDFFF))
        return -1;
    // Las unidades a mano: QString::fromUcs4 se come un U+FEFF como si fuera marca de orden.
    const bool par = QChar::requiresSurrogates(caracter);
    const char16_t unidades[2] = {par ? QChar::highSurrogate(caracter) : char16_t(caracter),
                                  par ? QChar::lowSurrogate(caracter) : u'\0'};
    const QByteArray bytes = Codificador().encode(QStringView(unidades, par ? 2 : 1));
    // Por encima de ASCII, el sustituto solo puede significar "no existe en 1252".
    if (bytes.size() != 1 || bytes.front() == kSustituto)
        return -1;
    return static_cast<unsigned char>(bytes.front());
}

bool Representable(char32_t caracter)
{
    return Codigo(caracter) >= 0;
}

QByteArray Codifica(QStringView texto, char reemplazo)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Por carácter y no de una vez: una mitad de par suelta sigue siendo un reemplazo y no desaparece.
    for (const char32_t c : texto.toUcs4()) {
        const int codigo = Codigo(c);
        bytes.append(codigo >= 0 ? char(codigo) : reemplazo);
    }
    return bytes;
}

} // namespace Cp1252
