/*
 * Checks the conversion between QString and Windows-1252 bytes, and the functions that write and
 * read values at an offset inside a record. The text tests go both ways and compare the program's
 * table with iconv. The record tests work on small byte arrays and check exact bytes as well as
 * the values read back.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include "files/ansi.h"

namespace {

TEST(Ansi, WindowsCodepageInBeideRichtungen)
{
    const QString text = QStringLiteral("Müller gegen Köln – 5 € „Spaß“");
    const QByteArray bytes = NachAnsi(text);
    EXPECT_EQ(bytes, QByteArray("M\xFCller gegen K\xF6ln \x96 5 \x80 \x84Spa\xDF\x93"));
    EXPECT_EQ(VonAnsi(bytes), text);
}

// The program's table against the system's converter, byte by byte, where
// the code page defines the byte.
TEST(Ansi, JederBytewertWieDerSystemkonverter)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front, which would not
    // fit into the two bytes of aus.
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        // iconv may reject a byte the code page leaves undefined, and the ASSERT_NE below would
        // then end the loop.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        char ein = static_cast<char>(b);
        char16_t aus = 0;
        char *ein_p = &ein;
        auto *aus_p = reinterpret_cast<char *>(&aus);
        std::size_t ein_n = 1;
        std::size_t aus_n = sizeof aus;
        ASSERT_NE(iconv(cd, &ein_p, &ein_n, &aus_p, &aus_n), static_cast<std::size_t>(-1)) << b;
        EXPECT_EQ(VonAnsi(QByteArray(1, ein)), QString(QChar(aus))) << "Byte " << b;
    }
    iconv_close(cd);
}

TEST(Ansi, FehlendeZeichenWerdenErsetztNichtVerschluckt)
{
    const QByteArray bytes = NachAnsi(QStringLiteral("a\u4E2Db")); // a CJK character in between
    ASSERT_EQ(bytes.size(), 3);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[2], 'b');
}

TEST(Ansi, JederBytewertKommtUnveraendertZurueck)
{
    QByteArray alle(256, '\0');
    for (int b = 0; b < 256; ++b)
        alle[b] = static_cast<char>(b);
    const QString text = VonAnsi(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(NachAnsi(text).toHex(' '), alle.toHex(' '));
    // The five bytes the code page leaves undefined stand for the control characters of their number.
    for (char32_t b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(NachAnsi(QString::fromUcs4(&b, 1)), QByteArray(1, static_cast<char>(b)));
}

TEST(KurzString, SchreibtNurLaengeUndWertUndSchneidetAb)
{
    QByteArray satz(10, '\x55');
    // The slot starts at 2 and takes 6 bytes, one for the length and five for text; the 0x55
    // filler reveals a write outside the value.
    SchreibeKurzString(satz, 2, 6, QStringLiteral("ab"));
    EXPECT_EQ(satz, QByteArray("\x55\x55\x02"
                               "ab\x55\x55\x55\x55\x55"));

    SchreibeKurzString(satz, 2, 6, QStringLiteral("1234567"));
    EXPECT_EQ(satz.mid(2, 6), QByteArray("\x05"
                                         "12345"));
    EXPECT_EQ(LeseKurzString(satz, 2, 6), QStringLiteral("12345"));
}

TEST(KurzString, ZuGrosseLaengeWirdAufDenPlatzBegrenzt)
{
    // Length byte 255 in a slot of 4 bytes: only 4 - 1 = 3 characters can belong to it.
    QByteArray satz("\xFF"
                    "abcdefgh",
                    9);
    EXPECT_EQ(LeseKurzString(satz, 0, 4), QStringLiteral("abc"));
}

TEST(Int32, LittleEndianMitVorzeichen)
{
    QByteArray satz(8, '\0');
    SchreibeInt32(satz, 4, -2);
    EXPECT_EQ(satz.mid(4), QByteArray("\xFE\xFF\xFF\xFF"));
    EXPECT_EQ(LeseInt32(satz, 4), -2);
    SchreibeInt32(satz, 0, 15516);
    // 15516 is 0x3C9C, so 9C comes first. The explicit 4 is needed because QByteArray would
    // otherwise stop at the first zero byte.
    EXPECT_EQ(satz.left(4), QByteArray("\x9C\x3C\x00\x00", 4));
}

} // namespace
