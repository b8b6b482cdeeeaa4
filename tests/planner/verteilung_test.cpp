/*
 * Checks the betting planner's arithmetic and storage with fixed expectations: weighting a stake
 * by odds, distributing it over a combination with or without hedging, redistributing it after a
 * bar moves, checking and reading the typed texts, and packing the planner record into bytes. Most
 * cases sit in tables that a parameterized test runs one by one. Outcomes are array indices
 * throughout, so index 0 holds the draw, 1 and 2 the other two. Amounts and odds are mostly
 * compared as formatted German text, which makes the locale part of the preconditions.
 */
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QLocale>

#include "core/fehler.h"
#include "core/programm.h"
#include "core/zahlen.h"
#include "planner/logic/planersatz.h"
#include "planner/logic/verteilung.h"
#include "testhilfen.h"

namespace {

// Demonstration game: "0" 4,5, "1" 1,6, "2" 8,0, stake 100.
const PlanerEingaben Demo{100, {4.5, 1.6, 8.0}};

// Sets the process-wide default locale, so expectations such as "0,9722" and inputs such as "4,5"
// don't depend on the machine. Any new test that formats or parses numbers has to call it first,
// either in SetUp or at the start of its body.
void Deutsch() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

// Turns a digit string into a set of outcomes by using each character as an index: "02" sets 0 and
// 2. Only the digits 0 to 2 name outcomes, and a repeated digit changes nothing.
Ausgaenge Menge(const char *ziffern)
{
    Ausgaenge m;
    for (const char *z = ziffern; *z; ++z)
        m.set(*z - '0');
    return m;
}

// The win panels' texts of the outcomes a result updates, "-" for the others.
std::array<std::string, 3> Gewinne(const Verteilung &v)
{
    std::array<std::string, 3> t;
    // The amounts of outcomes outside the combination are masked, so a whole array can be compared
    // without fixing what those entries hold. Comparing formatted text also avoids exact
    // comparison of doubles.
    for (int k = 0; k < 3; ++k)
        t[k] = v.aktualisiert[k] ? FormatBetrag(v.gewinn[k]).toStdString() : "-";
    return t;
}

// --- Steps 1 to 3 -----------------------------------------------------------

struct GewichtFall
{
    PlanerEingaben e;
    bool nurZwei;
    const char *fi;
    // Stakes are rounded one by one and need not add up to the total: with stake 50 the table
    // expects 11 + 32 + 6 = 49.
    std::array<int, 3> gewichtet;
    const char *prozent;
    const char *euro;
};

class Gewichtung : public ::testing::TestWithParam<GewichtFall>
{
protected:
    void SetUp() override { Deutsch(); }
};

// For the demonstration game the index is 1/4.5 + 1/1.6 + 1/8 = 0.9722. Outcome 0 then gets 100 /
// (4.5 * 0.9722) = 22.86, rounded to 23, and the margin is 100 / 0.9722 - 100 = 2.86 percent. The
// euro value is that percentage of the stake, so stake 50 halves it to 1.43 while the percentage
// stays.
TEST_P(Gewichtung, FairnissIndexEinsaetzeUndErgebnis)
{
    const GewichtFall &f = GetParam();
    const FairnissErgebnis r = Gewichten(f.e, f.nurZwei);
    EXPECT_EQ(FormatQuote(r.fi).toStdString(), f.fi);
    EXPECT_EQ(r.gewichtet[0], f.gewichtet[0]);
    EXPECT_EQ(r.gewichtet[1], f.gewichtet[1]);
    EXPECT_EQ(r.gewichtet[2], f.gewichtet[2]);
    EXPECT_EQ(FormatBetrag(r.prozent).toStdString(), f.prozent);
    EXPECT_EQ(FormatBetrag(r.euro).toStdString(), f.euro);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gewichtung,
    ::testing::Values(GewichtFall{Demo, false, "0,9722", {23, 64, 13}, "2,86", "2,86"},
                      GewichtFall{{50, {4.5, 1.6, 8.0}}, false, "0,9722", {11, 32, 6}, "2,86", "1,43"},
                      // two outcomes: the draw's odds play no part, not even a zero
                      GewichtFall{{100, {0.0, 1.8, 2.1}}, true, "1,0317", {0, 54, 46}, "-3,08", "-3,08"},
                      GewichtFall{{0, {4.5, 1.6, 8.0}}, false, "0,9722", {0, 0, 0}, "2,86", "0"}));

// The index serves as a divisor, so a sum of zero has to surface as an error instead of running on
// as infinite stakes.
TEST(GewichtungFehler, FairnissIndexNullWirdGemeldetStattGerechnet)
{
    // Only pasted negative odds get here: 1/2 + 1/-2 = 0.
    EXPECT_EQ(fehlerVon([] {
                  Gewichten({100, {0.0, 2.0, -2.0}}, true);
              }),
              QStringLiteral("Floating point division by zero"));
}

// --- Steps 4 and 5: the distribution table ------------------------------------

struct VerteilFall
{
    // Also becomes part of the generated test name, so it must be unique within the table and
    // consist of letters, digits and underscores only.
    const char *name;
    PlanerEingaben e;
    Kombi kombi;
    bool absichern;
    // Digits of the marked outcomes, as read by Menge. They count only when absichern is true:
    // AlleMarkenOhneJa carries a mark and still expects the same row as Alle.
    const char *marken;
    // True expects net wins, false gross wins; the stakes don't depend on it.
    bool rein;
    std::array<int, 3> einsatz;
    std::array<std::string, 3> gewinn; // "-" outside the combination
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages; without it, the struct would be dumped as raw bytes.
void PrintTo(const VerteilFall &f, std::ostream *os) { *os << f.name; }

class Verteiltabelle : public ::testing::TestWithParam<VerteilFall>
{
protected:
    void SetUp() override { Deutsch(); }
};

// A hedged outcome gets E/Q rounded, and what remains is split over the others by their odds.
// AlleSichert1: 100 / 1.6 = 62.5 rounds to the even 62, leaving 38. Outcome 0 takes 38 * (1/4.5) /
// (1/4.5 + 1/8) = 24.3, so 24, and outcome 2 gets the remaining 14. Computing the last share as a
// remainder keeps the sum at exactly 100.
TEST_P(Verteiltabelle, EinsaetzeUndGewinne)
{
    const VerteilFall &f = GetParam();
    const Verteilung v = Verteilen(f.e, f.kombi, f.absichern, Menge(f.marken), f.rein);
    // Stops the test on a refusal, since comparing the table values would then only add follow-up
    // failures.
    ASSERT_EQ(v.abweisung, Hinweis::Keiner);
    EXPECT_EQ(v.aktualisiert, AusgaengeVon(f.kombi));
    // Compares all three entries, so an outcome outside the combination must have stake 0 here,
    // unlike after a manual redistribution.
    EXPECT_EQ(v.einsatz, f.einsatz);
    EXPECT_EQ(Gewinne(v), f.gewinn);
}

// Net wins are s*Q - E, gross wins s*Q.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Verteiltabelle,
    ::testing::Values(
        VerteilFall{"EinsNull", Demo, Kombi::EinsNull, false, "", true, {26, 74, 0}, {"17", "18,4", "-"}},
        VerteilFall{
            "EinsNullSichert1Brutto", Demo, Kombi::EinsNull, true, "1", false, {38, 62, 0}, {"171", "99,2", "-"}},
        VerteilFall{"EinsNullSichert0", Demo, Kombi::EinsNull, true, "0", true, {22, 78, 0}, {"-1", "24,8", "-"}},
        // the mark of the hidden outcome 2 still switches hedging on: 1 is not marked, so 0 is hedged
        VerteilFall{"EinsNullNur2Markiert", Demo, Kombi::EinsNull, true, "2", true, {22, 78, 0}, {"-1", "24,8", "-"}},
        VerteilFall{"EinsNullAlleMarkiert", Demo, Kombi::EinsNull, true, "012", true, {38, 62, 0}, {"71", "-0,8", "-"}},
        VerteilFall{"NullZwei", Demo, Kombi::NullZwei, false, "", true, {64, 0, 36}, {"188", "-", "188"}},
        VerteilFall{"NullZweiSichert0", Demo, Kombi::NullZwei, true, "0", true, {22, 0, 78}, {"-1", "-", "524"}},
        // 100 / 8 = 12.5 rounds to the even 12
        VerteilFall{"NullZweiSichert2", Demo, Kombi::NullZwei, true, "2", true, {88, 0, 12}, {"296", "-", "-4"}},
        VerteilFall{"EinsZwei", Demo, Kombi::EinsZwei, false, "", true, {0, 83, 17}, {"-", "32,8", "36"}},
        VerteilFall{"EinsZweiSichert1", Demo, Kombi::EinsZwei, true, "1", true, {0, 62, 38}, {"-", "-0,8", "204"}},
        VerteilFall{"EinsZweiSichert2", Demo, Kombi::EinsZwei, true, "02", true, {0, 88, 12}, {"-", "40,8", "-4"}},
        VerteilFall{"Alle", Demo, Kombi::Alle, false, "", true, {23, 64, 13}, {"3,5", "2,4", "4"}},
        VerteilFall{"AlleMarkenOhneJa", Demo, Kombi::Alle, false, "0", true, {23, 64, 13}, {"3,5", "2,4", "4"}},
        VerteilFall{"AlleSichert1", Demo, Kombi::Alle, true, "1", true, {24, 62, 14}, {"8", "-0,8", "12"}},
        VerteilFall{"AlleSichert0", Demo, Kombi::Alle, true, "0", true, {22, 65, 13}, {"-1", "4", "4"}},
        VerteilFall{"AlleSichert2", Demo, Kombi::Alle, true, "2", true, {23, 65, 12}, {"3,5", "4", "-4"}},
        VerteilFall{"AlleSichert01", Demo, Kombi::Alle, true, "01", true, {22, 62, 16}, {"-1", "-0,8", "28"}},
        VerteilFall{"AlleSichert02", Demo, Kombi::Alle, true, "02", true, {22, 66, 12}, {"-1", "5,6", "-4"}},
        VerteilFall{"AlleSichert12", Demo, Kombi::Alle, true, "12", true, {26, 62, 12}, {"17", "-0,8", "-4"}},
        // odds below 1: the hedged stake exceeds the total and the rest turns negative
        VerteilFall{"QuoteUnterEins",
                    {100, {0.5, 1.6, 8.0}},
                    Kombi::NullZwei,
                    true,
                    "0",
                    false,
                    {200, 0, -100},
                    {"100", "-", "-800"}}),
    [](const ::testing::TestParamInfo<VerteilFall> &info) { return std::string(info.param.name); });

struct AbweisFall
{
    Kombi kombi;
    const char *marken;
    Hinweis hinweis;
};

// Needs no locale set-up, because only the refusal codes are compared.
class Abweisung : public ::testing::TestWithParam<AbweisFall>
{
};

TEST_P(Abweisung, VolleKombinationAbzusichernWirdAbgelehnt)
{
    const AbweisFall &f = GetParam();
    EXPECT_EQ(Verteilen(Demo, f.kombi, true, Menge(f.marken), true).abweisung, f.hinweis);
    // without "Ja" the marks are ignored
    EXPECT_EQ(Verteilen(Demo, f.kombi, false, Menge(f.marken), true).abweisung, Hinweis::Keiner);
}

// Each row marks exactly the outcomes of its combination, which would leave no outcome to take the
// rest. Three marks on a two-outcome combination are a different case: EinsNullAlleMarkiert above
// expects a distribution with 1 hedged.
INSTANTIATE_TEST_SUITE_P(Faelle, Abweisung,
                         ::testing::Values(AbweisFall{Kombi::EinsNull, "01", Hinweis::Nur1oder0},
                                           AbweisFall{Kombi::NullZwei, "02", Hinweis::Nur0oder2},
                                           AbweisFall{Kombi::EinsZwei, "12", Hinweis::Nur1oder2},
                                           AbweisFall{Kombi::Alle, "012", Hinweis::HoechstensZwei}));

TEST(VerteilungFehler, UeberlaufDerEinsaetzeWirdGemeldet)
{
    // 5e-5 odds give two hedged stakes near 2e9 each; their sum leaves 32 bits.
    EXPECT_EQ(fehlerVon([] {
                  // 99999 / 5e-5 is 1,999,980,000, which still fits below 2,147,483,647, so each
                  // stake converts without error and only the addition overflows.
                  Verteilen({99999, {5e-5, 5e-5, 2.0}}, Kombi::Alle, true, Menge("01"), true);
              }),
              QStringLiteral("Floating point overflow"));
}

// --- Manual redistribution -------------------------------------------------------

struct UmverteilFall
{
    const char *name;
    Kombi kombi;
    // Outcome whose bar was moved; it may lie outside the combination.
    int bar;
    // New stake of that bar. The rest to share out is the total stake minus this value.
    int position;
    bool rein;
    std::array<int, 3> einsatz; // of the updated outcomes; 0 elsewhere
    std::array<std::string, 3> gewinn;
};

void PrintTo(const UmverteilFall &f, std::ostream *os) { *os << f.name; }

class Umverteilung : public ::testing::TestWithParam<UmverteilFall>
{
protected:
    void SetUp() override { Deutsch(); }
};

// The moved bar keeps its position and the others share the rest by their odds. Bar2Auf20 leaves
// 80: outcome 0 gets 80 * (1/4.5) / (1/4.5 + 1/1.6) = 20.98, so 21, and outcome 1 the remaining
// 59. Net wins still subtract the full stake of 100, for example 21 * 4.5 - 100 = -5.5.
TEST_P(Umverteilung, RestGehtAnDieAnderen)
{
    const UmverteilFall &f = GetParam();
    const Verteilung v = Umverteilen(Demo, f.kombi, f.bar, f.position, f.rein);
    EXPECT_EQ(v.aktualisiert, AusgaengeVon(f.kombi));
    for (int k = 0; k < 3; ++k) {
        // Entries that aren't updated carry no promise about their stake, so they are skipped; the
        // zeros in the table are only placeholders there.
        if (v.aktualisiert[k]) {
            EXPECT_EQ(v.einsatz[k], f.einsatz[k]) << "Ausgang " << k;
        }
    }
    EXPECT_EQ(Gewinne(v), f.gewinn);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Umverteilung,
    ::testing::Values(
        UmverteilFall{"Bar2Auf20", Kombi::Alle, 2, 20, true, {21, 59, 20}, {"-5,5", "-5,6", "60"}},
        UmverteilFall{"Bar2Auf20Brutto", Kombi::Alle, 2, 20, false, {21, 59, 20}, {"94,5", "94,4", "160"}},
        UmverteilFall{"Bar0Auf30", Kombi::Alle, 0, 30, true, {30, 58, 12}, {"35", "-7,2", "-4"}},
        UmverteilFall{"Bar1AufNull", Kombi::Alle, 1, 0, true, {64, 0, 36}, {"188", "-100", "188"}},
        UmverteilFall{"Bar1AufEinsatz", Kombi::Alle, 1, 100, true, {0, 100, 0}, {"-100", "60", "-100"}},
        UmverteilFall{"EinsNullBar1Auf70", Kombi::EinsNull, 1, 70, true, {30, 70, 0}, {"35", "12", "-"}},
        UmverteilFall{"EinsNullBar0Auf70", Kombi::EinsNull, 0, 70, true, {70, 30, 0}, {"215", "-52", "-"}},
        // a bar outside the combination: one partner gets the rest, the other 0
        UmverteilFall{"EinsNullVerborgeneBar2", Kombi::EinsNull, 2, 40, true, {60, 0, 0}, {"170", "-100", "-"}},
        UmverteilFall{"EinsZweiVerborgeneBar0", Kombi::EinsZwei, 0, 40, true, {0, 60, 0}, {"-", "-4", "-100"}},
        UmverteilFall{"NullZweiBar2Auf10", Kombi::NullZwei, 2, 10, true, {90, 0, 10}, {"305", "-", "-20"}},
        UmverteilFall{"NullZweiBar0Auf10", Kombi::NullZwei, 0, 10, true, {10, 0, 90}, {"-55", "-", "620"}},
        // a position above the stake leaves a negative rest, shown as it is
        UmverteilFall{"UeberDemEinsatz", Kombi::EinsZwei, 1, 120, true, {0, 120, -20}, {"-", "92", "-260"}}),
    [](const ::testing::TestParamInfo<UmverteilFall> &info) { return std::string(info.param.name); });

// Default inputs stand for a planner that has not read any odds yet. Moving a bar in that state
// has to end in the reported error, not in made-up stakes.
TEST(UmverteilungFehler, OhneGeleseneQuotenDivisionDurchNull)
{
    EXPECT_EQ(fehlerVon([] { Umverteilen(PlanerEingaben{}, Kombi::Alle, 0, 5, true); }),
              QStringLiteral("Floating point division by zero"));
}

// --- Input check and reading -------------------------------------------------------

struct PruefFall
{
    const char *name;
    // Stake text first, then the odds texts indexed by outcome, so the draw comes first.
    PlanerTexte texte;
    bool nurZwei;
    Hinweis hinweis;
};

void PrintTo(const PruefFall &f, std::ostream *os) { *os << f.name; }

class Pruefung : public ::testing::TestWithParam<PruefFall>
{
protected:
    void SetUp() override { Deutsch(); }
};

// Only one hint comes back, so rows with several faults fix the order: a missing stake beats
// missing odds, and missing odds beat a zero. In FehlenVorNull the empty draw text wins although
// outcome 1 is "0".
TEST_P(Pruefung, ErsterFehlerZaehlt)
{
    const PruefFall &f = GetParam();
    EXPECT_EQ(EingabenPruefen(f.texte, f.nurZwei), f.hinweis);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefung,
    ::testing::Values(PruefFall{"Vollstaendig", {"100", {"4,5", "1,6", "8,0"}}, false, Hinweis::Keiner},
                      PruefFall{"EinsatzVorQuoten", {"", {"", "", ""}}, false, Hinweis::EinsatzFehlt},
                      PruefFall{"QuoteFehlt", {"100", {"", "1,6", "8"}}, false, Hinweis::QuotenFehlen},
                      PruefFall{"FehlenVorNull", {"100", {"", "0", "8"}}, false, Hinweis::QuotenFehlen},
                      PruefFall{"Null", {"100", {"4,5", "1,6", "0,0"}}, false, Hinweis::QuoteNull},
                      // "1" is converted before "0": its zero stops before the bad draw text
                      PruefFall{"ReihenfolgeEinsNullZwei", {"100", {"1,,2", "0", "8"}}, false, Hinweis::QuoteNull},
                      PruefFall{"ZweiOhneRemis", {"100", {"", "1,8", "2,1"}}, true, Hinweis::Keiner},
                      PruefFall{"ZweiRemisUngeprueft", {"100", {"1,,2", "1,8", "2,1"}}, true, Hinweis::Keiner},
                      // the stake is converted only when it is read
                      PruefFall{"EinsatzKeineZahl", {"1a", {"4,5", "1,6", "8"}}, false, Hinweis::Keiner}),
    [](const ::testing::TestParamInfo<PruefFall> &info) { return std::string(info.param.name); });

// Unlike a missing or zero entry, malformed odds raise an error instead of returning a hint, and
// the message quotes the text as typed.
TEST(PruefungFehler, KeineZahlWirdGemeldet)
{
    Deutsch();
    EXPECT_EQ(fehlerVon([] {
                  EingabenPruefen({"100", {"4,5", "1,,6", "8"}}, false);
              }),
              QStringLiteral("'1,,6' is not a valid floating point value"));
}

TEST(Lesen, ZweiAusgaengeBehaltenDieRemisQuote)
{
    Deutsch();
    // The last argument supplies the previous values. With two outcomes the typed draw odds "3"
    // are ignored and Demo's 4.5 survives; the same texts read with three outcomes give 3.0 below.
    const PlanerEingaben e = EingabenLesen({"70", {"3", "1,8", "2,1"}}, true, Demo);
    EXPECT_EQ(e.einsatz, 70);
    // Exact comparison of doubles works here because no arithmetic is involved: the parsed text
    // must yield the same value as the literal.
    EXPECT_EQ(e.quoten, (std::array<double, 3>{4.5, 1.8, 2.1}));
    EXPECT_EQ(EingabenLesen({"70", {"3", "1,8", "2,1"}}, false, Demo).quoten[0], 3.0);
    // This is where a bad stake text fails; the input check lets such a text pass, as
    // EinsatzKeineZahl shows.
    EXPECT_THROW(EingabenLesen({"7a", {"3", "1,8", "2,1"}}, false, Demo), EFehler);
}

// Every refusal has its own message, ends with the abort sentence and, except
// zero odds (a hint), is shown as an error.
TEST(Meldungen, JedeAbweisungHatIhrenTextUndIhreArt)
{
    // Lists the refusals by hand, without Keiner. A new refusal must be added here, or its text
    // and kind stay untested.
    const Hinweis alle[] = {Hinweis::EinsatzFehlt, Hinweis::QuotenFehlen, Hinweis::QuoteNull,     Hinweis::Nur1oder0,
                            Hinweis::Nur0oder2,    Hinweis::Nur1oder2,    Hinweis::HoechstensZwei};
    QStringList texte;
    for (Hinweis h : alle) {
        const QString text = HinweisText(h);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\rIch breche erst einmal ab."))) << text.toStdString();
        // The closing sentence with its two carriage returns is 28 characters long, so this
        // demands some text of its own in front of it.
        EXPECT_GT(text.size(), 29);
        EXPECT_FALSE(texte.contains(text)) << text.toStdString();
        texte << text;
        EXPECT_EQ(HinweisIstInformation(h), h == Hinweis::QuoteNull);
    }
}

// --- The planner record ------------------------------------------------------------

TEST(PlanerSatz, DemoZustandByteGenau)
{
    TPlanerSatz s;
    s.QuotenTexte = {QStringLiteral("4,5"), QStringLiteral("1,6"), QStringLiteral("8,0")};
    s.Positionen = {23, 64, 13};
    s.EinsatzText = QStringLiteral("100");
    s.TippKombi = 3;
    // Each text takes six bytes: a length byte and five characters, filled up with zeros. Two
    // padding bytes follow the odds texts and bring the positions to offset 20, where each is a
    // 32-bit little-endian number, so 23 becomes 17000000. The stake text starts at 32, the three
    // hedge flags at 38, NurAbsichern at 41, TippKombi at 42, and one padding byte completes 44.
    const QByteArray erwartet = QByteArray::fromHex("03342C350000"
                                                    "03312C360000"
                                                    "03382C300000"
                                                    "0000"
                                                    "17000000"
                                                    "40000000"
                                                    "0D000000"
                                                    "033130300000"
                                                    "000000"
                                                    "00"
                                                    "03"
                                                    "00");
    // Compared as hex text, so that a mismatch shows up readably in the failure message.
    EXPECT_EQ(s.alsBytes().toHex().toStdString(), erwartet.toHex().toStdString());
}

TEST(PlanerSatz, FelderAnIhrenStellen)
{
    TPlanerSatz s;
    s.QuotenTexte = {QStringLiteral("12,345"), QStringLiteral(""), QStringLiteral("2")};
    // Values chosen to reveal the encoding: -1 must become four FF bytes, and 0x01020304 has four
    // different bytes, which exposes a wrong byte order.
    s.Positionen = {-1, 0x01020304, 7};
    s.EinsatzText = QStringLiteral("99999");
    s.Absichern = {false, true, true};
    s.NurAbsichern = true;
    s.TippKombi = 1;
    const QByteArray b = s.alsBytes();
    ASSERT_EQ(b.size(), 44);
    // The literal is split because a hex escape takes in all hex digits that follow; joined,
    // "\x0512" would be read as one character.
    EXPECT_EQ(b.mid(0, 6), QByteArray("\x05"
                                      "12,34",
                                      6)); // cut to five characters
    EXPECT_EQ(b.mid(20, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(b.mid(24, 4), QByteArray("\x04\x03\x02\x01", 4));
    // The explicit length is required: built from the literal alone, the array would end at its
    // leading zero byte.
    EXPECT_EQ(b.mid(38, 5), QByteArray("\x00\x01\x01\x01\x01", 5));

    // Flags count when not 0; padding and bytes behind a text's length are ignored.
    QByteArray fremd = b + QByteArray("Rest");
    // Offsets 18 and 43 are padding. Offset 9 lies in the second text's slot, whose length byte is
    // 0, so the 'z' must not appear in the text. Offset 39 is the second hedge flag, where 0x7F
    // must read as true just like 1. The four appended bytes show that input longer than 44 bytes
    // is accepted.
    fremd[18] = 'x';
    fremd[43] = 'y';
    fremd[6 + 3] = 'z';
    fremd[39] = 0x7F;
    const TPlanerSatz z = TPlanerSatz::ausBytes(fremd);
    EXPECT_EQ(z.QuotenTexte[0], QStringLiteral("12,34"));
    EXPECT_EQ(z.QuotenTexte[1], QString());
    EXPECT_EQ(z.QuotenTexte[2], QStringLiteral("2"));
    EXPECT_EQ(z.Positionen, s.Positionen);
    EXPECT_EQ(z.EinsatzText, QStringLiteral("99999"));
    EXPECT_EQ(z.Absichern, s.Absichern);
    EXPECT_TRUE(z.NurAbsichern);
    EXPECT_EQ(z.TippKombi, 1);
}

} // namespace
