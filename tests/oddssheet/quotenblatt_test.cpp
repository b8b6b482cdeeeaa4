/*
 * Checks the fixed binary record in which an odds sheet is stored, and the conversion of the stake
 * to and from text. A sample sheet is written and its bytes compared at their offsets, then
 * written and read back, and finally a record with unusual values is read. Offsets, slot sizes and
 * the reading of odd values belong to the format, so changing them would make stored sheets
 * unreadable.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/fehler.h"
#include "oddssheet/logic/quotenblatt.h"

namespace {

// The cast matters where char is signed: a length or tip of 255 would otherwise come out as -1.
unsigned char byteAn(const QByteArray &satz, int offset) { return static_cast<unsigned char>(satz[offset]); }

// A slot starts with a length byte, followed by that many characters.
QByteArray slot(const QByteArray &satz, int offset) { return satz.mid(offset + 1, byteAn(satz, offset)); }

// Fills the first, second and last row, so that both the step between rows and the end of each
// block are tested. The FI of row 2 does not follow from its odds: captions are stored as they
// are.
TQuotenblatt beispiel()
{
    TQuotenblatt blatt;
    blatt.zeilen[0] = {{"3,8", "4,45", "1,6", QStringLiteral("Tor für Köln")}, "1,1129", true, 2};
    blatt.zeilen[1] = {{"", "2", "", ""}, "1,1765", false, 0};
    blatt.zeilen[14] = {{"0,001", "0,004", "0,9", ""}, "1.251,1111", true, 1};
    blatt.Wetteinsatz = 10;
    return blatt;
}

// The blocks follow each other: 15 rows of 1024 bytes end at 15360, 15 captions of 8 at 15480, 15
// marks at 15495 and 15 tips at 15510. The stake starts at 15512, the next multiple of 4, lowest
// byte first.
TEST(Quotenblatt, SchreibtJedesFeldAnSeinenPlatz)
{
    const QByteArray satz = beispiel().alsBytes();
    ASSERT_EQ(satz.size(), 15516);

    // Row 1: Edit0, Edit1, Edit2, remark in slots of 256 bytes; Windows-1252 umlauts.
    EXPECT_EQ(slot(satz, 0), QByteArray("3,8"));
    EXPECT_EQ(slot(satz, 256), QByteArray("4,45"));
    EXPECT_EQ(slot(satz, 512), QByteArray("1,6"));
    EXPECT_EQ(slot(satz, 768), QByteArray("Tor f\xFCr K\xF6ln"));
    EXPECT_EQ(slot(satz, 1024 + 256), QByteArray("2"));
    EXPECT_EQ(byteAn(satz, 1024), 0); // empty text: length 0
    EXPECT_EQ(slot(satz, 14 * 1024 + 256), QByteArray("0,004"));

    // FI captions in 8-byte slots, cut to 7 characters.
    EXPECT_EQ(slot(satz, 15360), QByteArray("1,1129"));
    EXPECT_EQ(slot(satz, 15360 + 8), QByteArray("1,1765"));
    EXPECT_EQ(slot(satz, 15360 + 14 * 8), QByteArray("1.251,1"));

    EXPECT_EQ(byteAn(satz, 15480), 1);
    EXPECT_EQ(byteAn(satz, 15481), 0);
    EXPECT_EQ(byteAn(satz, 15494), 1);
    EXPECT_EQ(byteAn(satz, 15495), 2);
    EXPECT_EQ(byteAn(satz, 15496), 0);
    EXPECT_EQ(byteAn(satz, 15497), 255); // no tip
    EXPECT_EQ(byteAn(satz, 15509), 1);

    EXPECT_EQ(satz.mid(15512, 4), QByteArray("\x0A\x00\x00\x00", 4));
}

TEST(Quotenblatt, LiestWasGespeichertWurde)
{
    TQuotenblatt blatt = beispiel();
    blatt.zeilen[3].texte[3] = QString(255, QChar(0xE4)); // a remark that fills its slot
    blatt.Wetteinsatz = 123456;
    const TQuotenblatt gelesen = TQuotenblatt::ausBytes(blatt.alsBytes());

    // Done after writing, because saving shortens 1.251,1111 to seven characters and the rest
    // cannot come back.
    blatt.zeilen[14].fiText = QStringLiteral("1.251,1"); // what the slot holds
    for (int r = 0; r < AnzSpiele; ++r) {
        EXPECT_EQ(gelesen.zeilen[r].texte, blatt.zeilen[r].texte) << "Zeile " << r + 1;
        EXPECT_EQ(gelesen.zeilen[r].fiText, blatt.zeilen[r].fiText) << "Zeile " << r + 1;
        EXPECT_EQ(gelesen.zeilen[r].markiert, blatt.zeilen[r].markiert) << "Zeile " << r + 1;
        EXPECT_EQ(gelesen.zeilen[r].tipp, blatt.zeilen[r].tipp) << "Zeile " << r + 1;
    }
    EXPECT_EQ(gelesen.Wetteinsatz, 123456);
}

TEST(Quotenblatt, FremdeBytesWerdenGedeutet)
{
    // Longer than the 15516 bytes of a record; the surplus is ignored.
    QByteArray satz(20000, '\0');
    satz[15480] = 7;          // any non-zero mark counts
    satz[15495] = char(3);    // above 2: tip "2"
    satz[15496] = char(0x80); // negative: no tip
    satz[15497] = char(1);
    satz.replace(15512, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    const TQuotenblatt blatt = TQuotenblatt::ausBytes(satz);
    EXPECT_TRUE(blatt.zeilen[0].markiert);
    EXPECT_FALSE(blatt.zeilen[1].markiert);
    EXPECT_EQ(blatt.zeilen[0].tipp, 2);
    EXPECT_EQ(blatt.zeilen[1].tipp, -1);
    EXPECT_EQ(blatt.zeilen[2].tipp, 1);
    EXPECT_EQ(blatt.Wetteinsatz, -1);
}

// Empty text counts as 0, while fractions, words and 2147483648, one above the largest 32-bit
// value, raise an error. In the other direction 0 and negative stakes give empty text.
TEST(Quotenblatt, Einsatz)
{
    EXPECT_EQ(TQuotenblatt::einsatzAusText(QString()), 0);
    EXPECT_EQ(TQuotenblatt::einsatzAusText(QStringLiteral("25")), 25);
    for (const char *text : {"1,5", "zehn", "2147483648"}) {
        try {
            TQuotenblatt::einsatzAusText(QString::fromLatin1(text));
            // Reached only if the text was accepted without an exception.
            ADD_FAILURE() << text << " angenommen";
        } catch (const EFehler &e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(text)));
        }
    }
    EXPECT_EQ(TQuotenblatt::einsatzAlsText(10), QStringLiteral("10"));
    EXPECT_EQ(TQuotenblatt::einsatzAlsText(0), QString());
    EXPECT_EQ(TQuotenblatt::einsatzAlsText(-3), QString());
}

} // namespace
