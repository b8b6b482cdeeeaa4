/*
 * Checks the conversion between QString and Windows-1252 bytes, and the fields of a binary record
 * that build on such bytes. The record tests write into a prefilled buffer at an offset, compare
 * the raw bytes and read the value back, so a write outside its field shows up.
 */
#include <gtest/gtest.h>

#include "app/logic/ansi.h"

namespace {

TEST(Ansi, WindowsCodepageInBeideRichtungen)
{
    const QString text = QStringLiteral("Müller gegen Köln – 5 € „Spaß“");
    const QByteArray bytes = NachAnsi(text);
    EXPECT_EQ(bytes, QByteArray("M\xFCller gegen K\xF6ln \x96 5 \x80 \x84Spa\xDF\x93"));
    EXPECT_EQ(VonAnsi(bytes), text);
}

TEST(Ansi, FehlendeZeichenWerdenErsetztNichtVerschluckt)
{
    const QByteArray bytes = NachAnsi(QStringLiteral("a\u4E2Db")); // a CJK character in between
    // The size must hold before the bytes are indexed. Which byte replaces the missing character
    // is left open.
    ASSERT_EQ(bytes.size(), 3);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[2], 'b');
}

TEST(Ansi, UndefinierteBytesBleibenLesbar)
{
    EXPECT_EQ(VonAnsi(QByteArray("\x81\x8D", 2)), QString::fromUcs4(U"\u0081\u008D", 2));
}

// A file opened and saved unchanged keeps every byte, the five that
// Windows-1252 leaves undefined and 0x00 included.
TEST(Ansi, JedesByteUeberstehtLesenUndSchreiben)
{
    QByteArray alle(256, '\0');
    for (int b = 0; b < 256; ++b)
        alle[b] = static_cast<char>(b);
    EXPECT_EQ(NachAnsi(VonAnsi(alle)).toHex(), alle.toHex());
}

TEST(KurzString, SchreibtNurLaengeUndWertUndSchneidetAb)
{
    QByteArray satz(10, '\x55');
    SchreibeKurzString(satz, 2, 6, QStringLiteral("ab"));
    // The literal is split because "a" and "b" are hex digits and would otherwise join the escape
    // \x02. The five trailing 0x55 show that unused space in the field stays untouched.
    EXPECT_EQ(satz, QByteArray("\x55\x55\x02"
                               "ab\x55\x55\x55\x55\x55"));

    SchreibeKurzString(satz, 2, 6, QStringLiteral("1234567"));
    EXPECT_EQ(satz.mid(2, 6), QByteArray("\x05"
                                         "12345"));
    EXPECT_EQ(LeseKurzString(satz, 2, 6), QStringLiteral("12345"));
}

TEST(KurzString, ZuGrosseLaengeWirdAufDenPlatzBegrenzt)
{
    QByteArray satz("\xFF"
                    "abcdefgh",
                    9);
    // The length byte claims 255, but a field of 4 bytes holds 3 characters after it.
    EXPECT_EQ(LeseKurzString(satz, 0, 4), QStringLiteral("abc"));
}

TEST(Int32, LittleEndianMitVorzeichen)
{
    QByteArray satz(8, '\0');
    SchreibeInt32(satz, 4, -2);
    EXPECT_EQ(satz.mid(4), QByteArray("\xFE\xFF\xFF\xFF"));
    EXPECT_EQ(LeseInt32(satz, 4), -2);
    SchreibeInt32(satz, 0, 15516);
    // 15516 is 0x3C9C, so 9C comes first. The explicit size keeps the two zero bytes in the
    // expected value.
    EXPECT_EQ(satz.left(4), QByteArray("\x9C\x3C\x00\x00", 4));
}

} // namespace
