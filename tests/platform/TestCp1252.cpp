/*
 * Checks the Cp1252 functions against glibc's iconv tables, which act as an independent reference.
 * Referencia holds one iconv descriptor for each direction and answers one character at a time.
 * The test slots walk all 256 bytes, every Unicode scalar value, and the surrogate and
 * out-of-range values, comparing single lookups and whole-buffer encoding and decoding. The five
 * bytes glibc leaves undefined are expected to map to the C1 control of the same number, so every
 * walk handles them apart from the reference.
 */
#include "CodePage1252.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <array>
#include <iconv.h>

namespace {

// Los cinco códigos que 1252 deja sin asignar: se conservan como el control C1 del mismo número, ida y vuelta.
constexpr std::array<int, 5> kSinAsignar = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// Linear search over five entries. In the Unicode walk it is only reached for values below 0x100,
// because of the short-circuit before it.
bool SinAsignar(int codigo)
{
    return std::find(kSinAsignar.begin(), kSinAsignar.end(), codigo) != kSinAsignar.end();
}

// La tabla de glibc, hecha aparte de la de ICU: es la referencia para todo lo que no son esos cinco.
class Referencia
{
public:
    // Each descriptor is opened on its own. A failed open leaves iconv_t(-1), which valida()
    // reports as false.
    Referencia()
        : aUnicode_(iconv_open("UTF-32LE", "CP1252"))
        , a1252_(iconv_open("CP1252", "UTF-32LE"))
    {
    }
    ~Referencia()
    {
        if (valida()) {
            iconv_close(aUnicode_);
            iconv_close(a1252_);
        }
    }
    // A copy would close the same two descriptors again in its own destructor.
    Q_DISABLE_COPY_MOVE(Referencia)

    bool valida() const { return aUnicode_ != iconv_t(-1) && a1252_ != iconv_t(-1); }

    // -1 si glibc no define el código.
    long Caracter(unsigned char codigo)
    {
        // Only an output of exactly 4 bytes counts as a defined code. It is assembled
        // little-endian, so byte 0x41 gives {0x41,0,0,0}, which is 0x41.
        char entrada = char(codigo);
        unsigned char salida[4] = {};
        return Convierte(aUnicode_, &entrada, 1, salida, 4) == 4
            ? long(salida[0] | salida[1] << 8 | salida[2] << 16 | unsigned(salida[3]) << 24)
            : -1;
    }

    // -1 si glibc no tiene el carácter en 1252.
    int Codigo(char32_t caracter)
    {
        // Lays the character out low byte first, which is the UTF-32LE layout the descriptor was
        // opened for.
        unsigned char entrada[4] = {uchar(caracter), uchar(caracter >> 8), uchar(caracter >> 16), uchar(caracter >> 24)};
        unsigned char salida = 0;
        // The output buffer holds a single byte, so only a conversion that writes exactly one byte
        // is taken as a code.
        return Convierte(a1252_, reinterpret_cast<char *>(entrada), 4, &salida, 1) == 1 ? int(salida) : -1;
    }

private:
    static size_t Convierte(iconv_t cd, char *entrada, size_t largo, unsigned char *salida, size_t cabe)
    {
        // Resets the descriptor's conversion state, so a failed earlier call cannot affect this
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *destino = reinterpret_cast<char *>(salida);
        size_t queda = cabe;
        // Any iconv error, or input that is left unconsumed, yields 0. Neither caller accepts 0 as
        // a valid length.
        if (iconv(cd, &entrada, &largo, &destino, &queda) == size_t(-1) || largo != 0)
            return 0;
        // Bytes written are the capacity minus the room left.
        return cabe - queda;
    }

    iconv_t aUnicode_;
    iconv_t a1252_;
};

// Sin QString::fromUcs4, que se come un U+FEFF.
QString CadenaDe(char32_t c)
{
    // BMP characters become one QChar. Others become a hand-built surrogate pair.
    if (!QChar::requiresSurrogates(c))
        return QString(QChar(char16_t(c)));
    const QChar par[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    return QString(par, 2);
}

} // namespace

class TestCp1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected character for each byte is glibc's mapping, or the byte value itself for the
    // five unassigned bytes. Both single-character lookups are checked, then the whole 256-byte
    // run is decoded and re-encoded in one call.
    void los_256_codigos_en_los_dos_sentidos()
    {
        Referencia ref;
        QVERIFY2(ref.valida(), "glibc sin CP1252");
        QByteArray todos;
        QString esperado;
        for (int c = 0; c < 256; ++c) {
            const long deGlibc = ref.Caracter(uchar(c));
            // Si glibc definiera uno de los cinco, la referencia ya no sería la que se cree.
            QCOMPARE(deGlibc < 0, SinAsignar(c));
            // Byte 0x81 gets -1 from glibc, so the expected character is U+0081.
            const char16_t caracter = char16_t(deGlibc < 0 ? c : deGlibc);
            QCOMPARE(Cp1252::ACaracter(uchar(c)), QChar(caracter));
            QCOMPARE(Cp1252::Codigo(caracter), c);
            todos.append(char(c));
            esperado.append(QChar(caracter));
        }
        QCOMPARE(Cp1252::Decodifica(todos), esperado);
        QCOMPARE(Cp1252::Codifica(esperado), todos);
    }

    // Cada punto de código de Unicode, no solo los de la página: ninguno más puede colarse como un byte.
    void todo_unicode_contra_la_referencia()
    {
        Referencia ref;
        QVERIFY2(ref.valida(), "glibc sin CP1252");
        QString texto;
        QByteArray esperado;
        int representables = 0;
        // Surrogates are skipped here and checked in their own slot.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            // U+0081 expects 0x81 even though glibc's reverse lookup returns -1 for it.
            const int codigo = c < 0x100 && SinAsignar(int(c)) ? int(c) : ref.Codigo(c);
            // QFAIL with a hex-formatted message names the failing code point, which a bare
            // QCOMPARE inside this loop would not.
            if (Cp1252::Codigo(c) != codigo)
                QFAIL(qPrintable(QStringLiteral("U+%1: %2 en vez de %3")
                                     .arg(uint(c), 4, 16, QLatin1Char('0'))
                                     .arg(Cp1252::Codigo(c))
                                     .arg(codigo)));
            QCOMPARE(Cp1252::Representable(c), codigo >= 0);
            representables += codigo >= 0;
            texto.append(CadenaDe(c));
            // '#' marks unrepresentable characters. It is the same byte passed as the replacement
            // at the end, so the expected bytes are built in step with the text.
            esperado.append(codigo >= 0 ? char(codigo) : '#');
        }
        // Exactly 256 representable code points means one per byte, so no further character can be
        // encoded as any byte.
        QCOMPARE(representables, 256);
        QCOMPARE(Cp1252::Codifica(texto, '#'), esperado);
    }

    // El escritor RTF pasa unidades UTF-16 sueltas: una mitad de par no tiene código.
    void mitades_de_par_y_fuera_de_rango_no_tienen_codigo()
    {
        for (char32_t c = 0xD800; c <= 0xDFFF; ++c)
            QCOMPARE(Cp1252::Codigo(c), -1);
        // Values above U+10FFFF, up to all bits set, have no code either.
        QCOMPARE(Cp1252::Codigo(0x110000), -1);
        QCOMPARE(Cp1252::Codigo(0xFFFFFFFF), -1);
    }

    void caracteres_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("comillas") << 0x93 << 0x201C;
        QTest::newRow("guion largo") << 0x97 << 0x2014;
        QTest::newRow("sin asignar 81") << 0x81 << 0x0081;
        QTest::newRow("sin asignar 8D") << 0x8D << 0x008D;
        QTest::newRow("sin asignar 8F") << 0x8F << 0x008F;
        QTest::newRow("sin asignar 90") << 0x90 << 0x0090;
        QTest::newRow("sin asignar 9D") << 0x9D << 0x009D;
        QTest::newRow("Ÿ") << 0x9F << 0x0178;
        QTest::newRow("ñ") << 0xF1 << 0x00F1;
        QTest::newRow("É") << 0xC9 << 0x00C9;
        QTest::newRow("nbsp") << 0xA0 << 0x00A0;
        QTest::newRow("SUB") << 0x1A << 0x001A;
    }
    void caracteres()
    {
        QFETCH(int, codigo);
        QFETCH(int, unicode);
        // The cast keeps codes such as 0xF1 from sign-extending.
        QCOMPARE(int(Cp1252::ACaracter(static_cast<unsigned char>(codigo)).unicode()), unicode);
        QCOMPARE(Cp1252::Codigo(char32_t(unicode)), codigo);
    }

    void codifica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<char>("reemplazo");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("acentos, griego y euro") << QStringLiteral(u"año α €") << '?' << QByteArray("a\xF1o ? \x80");
        // Un carácter fuera del plano básico es uno solo, no dos sustitutos.
        QTest::newRow("fuera del plano básico")
            << QString::fromUtf8("x\xF0\x9F\x98\x80y") << '?' << QByteArray("x?y");
        // U+0080 is not one of the five unassigned controls, so it has no code even though byte
        // 0x80 exists.
        QTest::newRow("U+0080 no es el euro") << CadenaDe(0x80) << '?' << QByteArray("?");
        QTest::newRow("otro reemplazo") << QStringLiteral(u"Ωmega") << '_' << QByteArray("_mega");
        QTest::newRow("SUB es un carácter más") << QStringLiteral(u"a\x001A" "b") << '?' << QByteArray("a\x1A" "b");
        // A lone surrogate half becomes one replacement byte, wherever it sits in the string.
        QTest::newRow("mitad alta suelta al final") << QStringLiteral(u"a") + QChar(char16_t(0xD800)) << '?'
                                                   << QByteArray("a?");
        QTest::newRow("mitad baja suelta en medio")
            << QStringLiteral(u"a") + QChar(char16_t(0xDC00)) + QStringLiteral(u"b") << '?' << QByteArray("a?b");
        QTest::newRow("vacío") << QString() << '?' << QByteArray();
    }
    void codifica()
    {
        QFETCH(QString, texto);
        QFETCH(char, reemplazo);
        QFETCH(QByteArray, esperado);
        QCOMPARE(Cp1252::Codifica(texto, reemplazo), esperado);
    }

    void decodifica()
    {
        QCOMPARE(Cp1252::Decodifica("G\xE9nesis \x93x\x94"), QStringLiteral(u"Génesis “x”"));
        // An empty input view decodes to an empty string.
        QCOMPARE(Cp1252::Decodifica(QByteArrayView()), QString());
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "TestCp1252.moc"
