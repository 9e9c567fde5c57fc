#include "CodePage1252.h"

#include <QTest>

class TestCp1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ida_y_vuelta_de_los_256_codigos()
    {
        for (int c = 0; c < 256; ++c) {
            const QChar ch = Cp1252::ACaracter(static_cast<unsigned char>(c));
            QCOMPARE(Cp1252::Codigo(ch.unicode()), c);
        }
    }

    void caracteres_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("comillas") << 0x93 << 0x201C;
        QTest::newRow("guion largo") << 0x97 << 0x2014;
        QTest::newRow("sin asignar") << 0x81 << 0x0081;
        QTest::newRow("Ÿ") << 0x9F << 0x0178;
        QTest::newRow("ñ") << 0xF1 << 0x00F1;
        QTest::newRow("É") << 0xC9 << 0x00C9;
        QTest::newRow("nbsp") << 0xA0 << 0x00A0;
    }
    void caracteres()
    {
        QFETCH(int, codigo);
        QFETCH(int, unicode);
        QCOMPARE(int(Cp1252::ACaracter(static_cast<unsigned char>(codigo)).unicode()), unicode);
        QCOMPARE(Cp1252::Codigo(char32_t(unicode)), codigo);
    }

    void fuera_de_1252_se_reemplaza()
    {
        QCOMPARE(Cp1252::Codifica(u"año α €"), QByteArray("a\xF1o ? \x80"));
        // Un carácter fuera del plano básico es uno solo, no dos sustitutos.
        QCOMPARE(Cp1252::Codifica(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
        QVERIFY(!Cp1252::Representable(0x0100));
        QVERIFY(!Cp1252::Representable(0x0080)); // U+0080 no tiene código: 0x80 es el euro
    }

    void decodifica()
    {
        QCOMPARE(Cp1252::Decodifica("G\xE9nesis \x93x\x94"), QStringLiteral(u"Génesis “x”"));
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "TestCp1252.moc"
