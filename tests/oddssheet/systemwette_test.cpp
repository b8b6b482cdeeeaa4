/*
 * Checks the arithmetic, texts, CSV output and input checks of system bets, where every banker and
 * k of the other games form one row. A parameterised table holds worked figures for each kind of
 * tax, and a brute force over all outcomes of small random bets gives a second, independent result
 * to compare with. Both work on the same TSystemEingabe, which small builder functions fill with
 * the example odds or with equal odds. The later tests cover single rows, the file bytes, the
 * sentences beside the table, rounding to cents, refused input and reading the games from the odds
 * sheet.
 */
#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "oddssheet/logic/systemwette.h"
#include "testhilfen.h"

namespace {

// Tail shared by the expected messages when the games are refused. The two carriage returns belong
// to the compared text, so they must match exactly.
const QString Abbruch = QStringLiteral("\r\rIch breche erst einmal ab.");

class Systemwette : public ::testing::Test
{
protected:
    // The expected amounts and messages are German, with a decimal comma and dots between
    // thousands. Fixing the default locale keeps them from depending on the machine that runs the
    // tests.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

// Packs the chosen systems into a mask in which bit k stands for "k aus m": {2, 3} gives 0b1100.
// An empty list gives 0, no system at all, which the input check has to refuse. Each k must stay
// below 32 for the shift.
std::uint32_t systeme(std::initializer_list<int> ks)
{
    std::uint32_t bits = 0;
    for (int k : ks)
        bits |= 1u << k;
    return bits;
}

// The example of the help page: odds 3,10, 3,20 and 3,35, 10,00 a row.
TSystemEingabe beispiel(std::initializer_list<int> ks, bool ersteIstBank = false)
{
    TSystemEingabe e;
    // The game numbers 1, 4 and 7 differ from the positions 0, 1 and 2, so a message or heading
    // that used the position instead of the number would fail. The tips 0, 1 and 2 also cover each
    // outcome once.
    e.spiele = {{1, 0, 3.10, ersteIstBank, {}}, {4, 1, 3.20, false, {}}, {7, 2, 3.35, false, {}}};
    e.systeme = systeme(ks);
    e.reiheneinsatz = 10.0;
    return e;
}

// One expected line of the payout table. The amounts are the text that SystemBetrag prints, so a
// comparison is exact to the cent and free of binary rounding noise.
struct Tabellenzeile
{
    std::int64_t gewinnreihen;
    const char *mindestens, *hoechstens;
};

// One worked example with its complete expected result. The table has one line for each number of
// right tips from 0 to m, where m counts the games that are not bankers; with one banker among
// three games that makes three lines.
struct Fall
{
    const char *name;
    TSystemEingabe eingabe;
    std::int64_t reihen;
    const char *gesamteinsatz;
    std::vector<Tabellenzeile> zeilen; // j = 0 .. m
    // Smallest number of right tips at which even the lowest payout covers the total cost, or -1
    // if no line reaches it.
    int schwelle;
};

// gtest prints a case by its name, not by its bytes.
void PrintTo(const Fall &f, std::ostream *os) { *os << f.name; }

// Takes the bet by value, so the tax is set on a copy and the calls can be nested around any
// builder.
TSystemEingabe mitSteuer(TSystemEingabe e, TWettsteuer art, double satz)
{
    e.steuer = art;
    e.steuersatz = satz;
    return e;
}

// Builds n games with the same odds, numbered from 1. Rows of the same size then all pay the same,
// so the lowest and highest payout of a line coincide and can be worked out by hand.
TSystemEingabe einheitlich(int n, double quote, std::initializer_list<int> ks)
{
    TSystemEingabe e;
    for (int i = 1; i <= n; ++i)
        e.spiele.push_back({i, 0, quote, false, {}});
    e.systeme = systeme(ks);
    e.reiheneinsatz = 10.0;
    return e;
}

// A fixture of its own, because TEST_P needs a class derived from TestWithParam; the locale has to
// be set here again for that reason.
class SystemTabelle : public ::testing::TestWithParam<Fall>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

TEST_P(SystemTabelle, ZeilenUndSchwelle)
{
    const Fall &f = GetParam();
    const TSystemErgebnis erg = SystemBerechnen(f.eingabe);
    EXPECT_EQ(erg.reihen, f.reihen);
    EXPECT_EQ(SystemBetrag(erg.gesamteinsatz), QString::fromUtf8(f.gesamteinsatz));
    // This has to be an ASSERT: the loop below indexes both tables with the same j and would read
    // past the end if the sizes differed.
    ASSERT_EQ(erg.zeilen.size(), f.zeilen.size());
    for (std::size_t j = 0; j < f.zeilen.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(erg.zeilen[j].richtige, static_cast<int>(j));
        EXPECT_EQ(erg.zeilen[j].gewinnreihen, f.zeilen[j].gewinnreihen);
        EXPECT_EQ(SystemBetrag(erg.zeilen[j].mindestens), QString::fromUtf8(f.zeilen[j].mindestens));
        EXPECT_EQ(SystemBetrag(erg.zeilen[j].hoechstens), QString::fromUtf8(f.zeilen[j].hoechstens));
    }
    EXPECT_EQ(erg.schwelle, f.schwelle);
}

// The line for too few right tips to complete even the smallest row: no row wins and both payouts
// are zero.
const Tabellenzeile Nichts{0, "0,00", "0,00"};

// ZweiAusDrei shows how the figures arise. With two right tips one row wins, at worst 3,10 x 3,20
// x 10 = 99,20 and at best 3,20 x 3,35 x 10 = 107,20. With three right, all rows win: 99,20 +
// 103,85 + 107,20 = 310,25. VollesSystem adds the row of three with 332,32 and reaches 642,57. The
// lambda turns the case name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, SystemTabelle,
    ::testing::Values(Fall{"ZweiAusDrei",
                           beispiel({2}),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "99,20", "107,20"}, {3, "310,25", "310,25"}},
                           2},
                      Fall{"BankUndEinsAusZwei",
                           beispiel({1}, true),
                           2,
                           "20,00",
                           {Nichts, {1, "99,20", "103,85"}, {2, "203,05", "203,05"}},
                           1},
                      Fall{"VollesSystem",
                           beispiel({2, 3}),
                           4,
                           "40,00",
                           {Nichts, Nichts, {1, "99,20", "107,20"}, {4, "642,57", "642,57"}},
                           2},
                      Fall{"Einzelwetten",
                           beispiel({1}),
                           3,
                           "30,00",
                           {Nichts, {1, "31,00", "33,50"}, {2, "63,00", "65,50"}, {3, "96,50", "96,50"}},
                           1},
                      // Tax taken from the stake: every row runs with 9,47.
                      Fall{"SteuerVomEinsatz",
                           mitSteuer(beispiel({2}), TWettsteuer::VomEinsatz, 5.3),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "93,94", "101,52"}, {3, "293,81", "293,81"}},
                           2},
                      // Tax on top: the payouts stay, the cost grows to 31,59.
                      Fall{"SteuerZumEinsatz",
                           mitSteuer(beispiel({2}), TWettsteuer::ZumEinsatz, 5.3),
                           3,
                           "31,59",
                           {Nichts, Nichts, {1, "99,20", "107,20"}, {3, "310,25", "310,25"}},
                           2},
                      // Tax on the net win of the whole bet: 99,20 - 5,3 % of 69,20.
                      Fall{"SteuerVomReingewinn",
                           mitSteuer(beispiel({2}), TWettsteuer::VomReingewinn, 5.3),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "95,53", "103,11"}, {3, "295,40", "295,40"}},
                           2},
                      // Tax in the hundred: every row runs with 10,00 / 1,053.
                      Fall{"SteuerImHundert",
                           mitSteuer(beispiel({2}), TWettsteuer::ImHundert, 5.3),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "94,21", "101,80"}, {3, "294,63", "294,63"}},
                           2},
                      // Tax of the whole payout: the same figures as of the stake.
                      Fall{"SteuerVomGewinn",
                           mitSteuer(beispiel({2}), TWettsteuer::VomGewinn, 5.3),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "93,94", "101,52"}, {3, "293,81", "293,81"}},
                           2},
                      // Tax only on a net win: below the cost the payout stays; all three
                      // right pay 36,00 less 5,3 % of 6,00.
                      Fall{"KeinReingewinnKeineSteuer",
                           mitSteuer(einheitlich(3, 1.2, {1}), TWettsteuer::VomReingewinn, 5.3),
                           3,
                           "30,00",
                           {Nichts, {1, "12,00", "12,00"}, {2, "24,00", "24,00"}, {3, "35,68", "35,68"}},
                           3},
                      // Low odds and the tax taken from the stake: nothing covers the cost.
                      Fall{"KeineSchwelle",
                           mitSteuer(einheitlich(3, 1.01, {2}), TWettsteuer::VomEinsatz, 5.3),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "9,66", "9,66"}, {3, "28,98", "28,98"}},
                           -1},
                      // A payout of exactly the cost covers it: 2 x 2,00 x 10 = 20.
                      Fall{"GenauGedeckt",
                           einheitlich(2, 2.0, {1}),
                           2,
                           "20,00",
                           {Nichts, {1, "20,00", "20,00"}, {2, "40,00", "40,00"}},
                           1},
                      // A rate of 0 changes nothing.
                      Fall{"SatzNull",
                           mitSteuer(beispiel({2}), TWettsteuer::ZumEinsatz, 0.0),
                           3,
                           "30,00",
                           {Nichts, Nichts, {1, "99,20", "107,20"}, {3, "310,25", "310,25"}},
                           2}),
    [](const ::testing::TestParamInfo<Fall> &info) { return std::string(info.param.name); });

// Every outcome of every game, bankers included, for random small sheets:
// the rows are every subset of the games that holds all bankers and k of
// the others; a right outcome wins the rows inside it.
struct BruteForce
{
    // Lowest and highest payout after tax, indexed by the number of right tips among the games
    // that are not bankers, with every banker right.
    std::vector<double> mindestens, hoechstens;
    std::vector<std::int64_t> gewinnreihen;
    // Each row as a mask in which bit i stands for the game at position i. The masks are collected
    // in ascending order, which the later comparison relies on.
    std::vector<std::uint32_t> reihen;
    double kosten = 0;
};

// Applies the tax to the payout of the whole bet. Tax on the net win touches only the part above
// the stakes: 310,25 won on 30,00 at 5,3 % leaves 310,25 - 0,053 x 280,25 = 295,40.
double steuerNach(const TSystemEingabe &e, double brutto, double einsaetze)
{
    const double r = e.steuer == TWettsteuer::Keine ? 0.0 : e.steuersatz / 100.0;
    // Payouts grow in proportion to the stake, so cutting the stake by the rate or cutting the
    // payout by it gives the same factor, 1 - r.
    if (e.steuer == TWettsteuer::VomEinsatz || e.steuer == TWettsteuer::VomGewinn)
        return brutto * (1 - r);
    // The stake already contains the tax here, so dividing by 1 + r takes it out: 99,20 / 1,053 =
    // 94,21.
    if (e.steuer == TWettsteuer::ImHundert)
        return brutto / (1 + r);
    if (e.steuer == TWettsteuer::VomReingewinn && brutto > einsaetze)
        return brutto - r * (brutto - einsaetze);
    // Without tax, with tax paid on top, or without a net win the payout stays whole. Tax on top
    // shows up in the cost instead.
    return brutto;
}

// Works out the table by enumeration instead of by formula, so it shares no arithmetic with
// SystemBerechnen. It walks through all 2^n outcomes and checks every row for each, which is only
// practical for few games.
BruteForce durchprobieren(const TSystemEingabe &e)
{
    const int n = static_cast<int>(e.spiele.size());
    std::uint32_t banken = 0;
    for (int i = 0; i < n; ++i)
        if (e.spiele[static_cast<std::size_t>(i)].bank)
            banken |= 1u << i;
    const int m = e.andere();

    BruteForce b;
    // Tries each non-empty set of games as a row. It counts if it holds all bankers and the number
    // k of its other games is a chosen system; k >= 1 rules out a row made of bankers alone.
    for (std::uint32_t reihe = 1; reihe < (1u << n); ++reihe) {
        const int k = static_cast<int>(std::bitset<32>(reihe & ~banken).count());
        if ((reihe & banken) == banken && k >= 1 && (e.systeme & (1u << k)))
            b.reihen.push_back(reihe);
    }
    const double einsaetze = static_cast<double>(b.reihen.size()) * e.reiheneinsatz;
    const double r = e.steuer == TWettsteuer::Keine ? 0.0 : e.steuersatz / 100.0;
    b.kosten = einsaetze * (e.steuer == TWettsteuer::ZumEinsatz ? 1 + r : 1);
    // The starting values give way to the first outcome with j right tips. Since every outcome is
    // visited, each j from 0 to m occurs and none of these values remains.
    b.mindestens.assign(static_cast<std::size_t>(m) + 1, std::numeric_limits<double>::infinity());
    b.hoechstens.assign(static_cast<std::size_t>(m) + 1, -1.0);
    b.gewinnreihen.assign(static_cast<std::size_t>(m) + 1, -1);

    for (std::uint32_t richtig = 0; richtig < (1u << n); ++richtig) {
        double brutto = 0;
        std::int64_t gewonnen = 0;
        for (std::uint32_t reihe : b.reihen) {
            // A row wins only if all its games are right. With right tips 0b110 the row 0b011
            // leaves 0b010, which is not the whole row, so it is lost.
            if ((reihe & richtig) != reihe)
                continue;
            double q = 1;
            for (int i = 0; i < n; ++i)
                if (reihe & (1u << i))
                    q *= e.spiele[static_cast<std::size_t>(i)].quote;
            brutto += q * e.reiheneinsatz;
            ++gewonnen;
        }
        // The tax is taken from the sum of all winning rows and not row by row, because the net
        // win is measured against the stakes of the whole bet, lost rows included.
        const double netto = steuerNach(e, brutto, einsaetze);
        // The table assumes that all bankers are right. Other outcomes must win nothing, as each
        // row contains every banker, and they stay out of the minimum and maximum.
        if ((richtig & banken) != banken) {
            EXPECT_EQ(gewonnen, 0) << "a wrong banker must lose every row";
            continue;
        }
        const auto j = std::bitset<32>(richtig & ~banken).count();
        // A value of -1 marks a number of right tips not seen before. Later outcomes with the same
        // number must win equally many rows, whichever games are right; only the payouts may
        // differ.
        if (b.gewinnreihen[j] >= 0) {
            EXPECT_EQ(b.gewinnreihen[j], gewonnen) << "rows won depend only on how many are right";
        }
        b.gewinnreihen[j] = gewonnen;
        b.mindestens[j] = std::min(b.mindestens[j], netto);
        b.hoechstens[j] = std::max(b.hoechstens[j], netto);
    }
    return b;
}

// The two calculations add and multiply in different ways and can differ in the last digits. The
// tolerance is relative, but never below 1e-9, so that an expected payout of 0 does not demand a
// bound of zero.
void erwarteNah(double ist, double soll, const char *was, std::size_t j)
{
    EXPECT_NEAR(ist, soll, 1e-9 * std::max(1.0, std::abs(soll))) << was << " bei " << j << " Richtigen";
}

TEST_F(Systemwette, StimmtMitAllenAusgaengenUeberein)
{
    // The fixed seed makes the bets the same on every run with the same standard library, so a
    // failing run can be found again by its traced number.
    std::mt19937 zufall(20120701);
    // At most 8 games keep the enumeration at 256 outcomes for each of the 300 runs.
    std::uniform_int_distribution<int> anzahl(2, 8);
    std::uniform_real_distribution<double> quote(1.01, 12.0);
    // The number is cast to TWettsteuer below, so this range has to be kept in step with that
    // enumeration.
    std::uniform_int_distribution<int> art(0, 5);
    for (int lauf = 0; lauf < 300; ++lauf) {
        TSystemEingabe e;
        const int n = anzahl(zufall);
        // Odd runs round the odds to the grid, even runs keep them as drawn: 3,37 becomes 67 / 20
        // = 3,35.
        for (int i = 0; i < n; ++i) {
            // Odds on a 0,05 grid make equal odds, and so ties, common.
            const double q = lauf % 2 ? std::round(quote(zufall) * 20) / 20 : quote(zufall);
            e.spiele.push_back({i + 1, i % 3, q, false, {}});
        }
        // The limit n - 1 leaves at least one game that is not a banker, without which the bet
        // would be refused. The loop below may pick the same game twice, so there can be fewer
        // bankers than drawn.
        const int banken = std::uniform_int_distribution<int>(0, std::min(2, n - 1))(zufall);
        for (int i = 0; i < banken; ++i)
            e.spiele[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, n - 1)(zufall))].bank = true;
        // Has to be asked after the bankers are set, since it counts the games left over, and the
        // playable systems depend on it.
        const int m = e.andere();
        // A draw can be 0 or contain none of the playable bits, which would leave no system to
        // play. The loop draws again until at least one is chosen.
        while (e.systeme == 0)
            e.systeme =
                std::uniform_int_distribution<std::uint32_t>(0, SpielbareSysteme(m))(zufall) & SpielbareSysteme(m);
        // Stakes are drawn in whole cents, from 0,01 to 50,00, and the rates in tenths of a
        // percent, from 0 to 25.
        e.reiheneinsatz = std::uniform_int_distribution<int>(1, 5000)(zufall) / 100.0;
        e.steuer = static_cast<TWettsteuer>(art(zufall));
        e.steuersatz = std::uniform_int_distribution<int>(0, 250)(zufall) / 10.0;
        SCOPED_TRACE(lauf);

        const BruteForce b = durchprobieren(e);
        const TSystemErgebnis erg = SystemBerechnen(e);
        ASSERT_EQ(erg.reihen, static_cast<std::int64_t>(b.reihen.size()));
        erwarteNah(erg.gesamteinsatz, b.kosten, "Gesamteinsatz", 0);
        ASSERT_EQ(erg.zeilen.size(), static_cast<std::size_t>(m) + 1);
        int schwelle = -1;
        for (std::size_t j = 0; j <= static_cast<std::size_t>(m); ++j) {
            EXPECT_EQ(erg.zeilen[j].gewinnreihen, b.gewinnreihen[j]) << j;
            erwarteNah(erg.zeilen[j].mindestens, b.mindestens[j], "mindestens", j);
            erwarteNah(erg.zeilen[j].hoechstens, b.hoechstens[j], "höchstens", j);
            // The threshold is compared in whole cents, as the amounts are shown. Two doubles that
            // differ only in their last digits would otherwise decide whether a payout that equals
            // the cost covers it.
            if (schwelle < 0 && b.gewinnreihen[j] > 0 && SystemCent(b.mindestens[j]) >= SystemCent(b.kosten))
                schwelle = static_cast<int>(j);
        }
        EXPECT_EQ(erg.schwelle, schwelle);

        // The rows of the file are the same rows.
        const std::vector<TSystemReihe> reihen = SystemReihen(e);
        std::vector<std::uint32_t> masken;
        for (const TSystemReihe &r : reihen)
            masken.push_back(r.spiele);
        // SystemReihen orders by the size of the system first, the enumeration by the value of the
        // mask. Sorting makes the lists comparable, and a missing or doubled row still shows.
        std::sort(masken.begin(), masken.end());
        EXPECT_EQ(masken, b.reihen);
    }
}

TEST_F(Systemwette, ReihenMitQuoteEinsatzUndAuszahlung)
{
    TSystemEingabe e = beispiel({1}, true);
    std::vector<TSystemReihe> reihen = SystemReihen(e);
    ASSERT_EQ(reihen.size(), 2u);
    // The bits are positions in the list, not game numbers: 0b011 is the banker, game 1, with game
    // 4, and 0b101 is the banker with game 7.
    EXPECT_EQ(reihen[0].spiele, 0b011u);
    EXPECT_EQ(reihen[1].spiele, 0b101u);
    EXPECT_DOUBLE_EQ(reihen[1].quote, 3.10 * 3.35);
    EXPECT_EQ(SystemBetrag(reihen[1].auszahlung), QStringLiteral("103,85"));

    // Taxes: the row's price and what it pays follow the mode.
    e.steuersatz = 5.3;
    // Tax on top raises the price of the row to 10,00 x 1,053 = 10,53 and leaves the payout alone.
    // Taken from the stake, the price stays 10,00 but only 9,47 runs, and 9,47 x 9,92 pays 93,94.
    e.steuer = TWettsteuer::ZumEinsatz;
    reihen = SystemReihen(e);
    EXPECT_EQ(SystemBetrag(reihen[0].einsatz), QStringLiteral("10,53"));
    EXPECT_EQ(SystemBetrag(reihen[0].auszahlung), QStringLiteral("99,20"));
    e.steuer = TWettsteuer::VomEinsatz;
    reihen = SystemReihen(e);
    EXPECT_EQ(SystemBetrag(reihen[0].einsatz), QStringLiteral("10,00"));
    EXPECT_EQ(SystemBetrag(reihen[0].auszahlung), QStringLiteral("93,94"));

    // Order: by k, then by the games; "1 aus 3" before "2 aus 3".
    reihen = SystemReihen(beispiel({1, 2}));
    std::vector<std::uint32_t> masken;
    for (const TSystemReihe &r : reihen)
        masken.push_back(r.spiele);
    EXPECT_EQ(masken, (std::vector<std::uint32_t>{0b001, 0b010, 0b100, 0b011, 0b101, 0b110}));
}

TEST_F(Systemwette, CsvDatei)
{
    // The games by number and remark; a remark with the separator or a quote
    // is quoted; a line of totals ends the file.
    TSystemEingabe mitNamen = beispiel({1}, true);
    mitNamen.spiele[0].bemerkung = QStringLiteral("Köln – Bremen");
    mitNamen.spiele[1].bemerkung = QStringLiteral("A; \"B\"");
    const QByteArray csv = SystemCsv(mitNamen);
    // The expected bytes begin with the UTF-8 byte order mark, and the lines end in CR LF. A
    // game's cell holds the tipped outcome, with tip 0 written as 1 and tip 1 as 0, and is empty
    // if the row leaves the game out. The odds keep all their decimals, as in 10,385, while
    // amounts have two. The totals are 2 x 10,00 and 99,20 + 103,85 = 203,05.
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "Reihe;Spiel 1: K\xC3\xB6ln \xE2\x80\x93 Bremen (Bank);\"Spiel 4: A; \"\"B\"\"\";Spiel 7;"
                              "Quote;Einsatz;Auszahlung bei Gewinn (ohne Wettsteuer)\r\n"
                              "1;1;0;;9,92;10,00;99,20\r\n"
                              "2;1;;2;10,385;10,00;103,85\r\n"
                              "Summe;;;;;20,00;203,05\r\n"));

    // The headers say what the amounts hold under each tax.
    struct Fall
    {
        TWettsteuer steuer;
        // A piece of the file from the last headings on. Where it runs into the first row, it also
        // fixes the amounts, for instance that a net win tax leaves the 99,20 of a single row
        // untouched.
        const char *kopf;
    };
    const Fall faelle[] = {
        {TWettsteuer::VomEinsatz, ";Einsatz;Auszahlung bei Gewinn (Wettsteuer vom Einsatz abgezogen)\r\n"},
        {TWettsteuer::ZumEinsatz,
         ";Einsatz mit Wettsteuer;Auszahlung bei Gewinn (Wettsteuer zusätzlich zum Einsatz bezahlt)\r\n"
         "1;1;0;;9,92;10,53;99,20\r\n"},
        {TWettsteuer::VomReingewinn,
         ";Einsatz;Auszahlung vor Wettsteuer (Steuer vom Reingewinn noch abzuziehen)\r\n1;1;0;;9,92;10,00;99,20\r\n"},
        {TWettsteuer::ImHundert, ";Einsatz;Auszahlung bei Gewinn (Wettsteuer im Hundert abgezogen)\r\n"},
        {TWettsteuer::VomGewinn, ";Einsatz;Auszahlung vor Wettsteuer (Steuer vom Gewinn noch abzuziehen)\r\n"},
    };
    TSystemEingabe e;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.kopf);
        e = mitSteuer(beispiel({2}), f.steuer, 5.3);
        EXPECT_TRUE(SystemCsv(e).contains(QByteArray(f.kopf)));
    }

    // Fifteen games, every system: 2^15 - 1 rows; large amounts without grouping.
    e = einheitlich(15, 2.0, {});
    // The systems are set only now because the mask for all of them comes from SpielbareSysteme
    // and not from a list.
    e.systeme = SpielbareSysteme(15);
    e.reiheneinsatz = 1000.0;
    // Splitting at the line feed leaves the carriage return at the end of each piece, so the
    // expected lines below end in \r.
    const QList<QByteArray> zeilen = SystemCsv(e).split('\n');
    ASSERT_EQ(zeilen.size(), 1 + 32767 + 1 + 1); // header, rows, totals, nothing after the last line end
    EXPECT_EQ(zeilen.last(), QByteArray());
    // Every row at 1000 EUR, a row of k games pays 1000 * 2^k: all together 1000 * (3^15 - 1).
    EXPECT_EQ(zeilen[32768], "Summe" + QByteArray(";").repeated(17) + "32767000,00;14348906000,00\r");
    // The header has index 0, so index 32767 is the last row. It holds all fifteen games, with
    // odds of 2^15 = 32768 and a payout of 32768 x 1000.
    EXPECT_EQ(zeilen[32767], "32767;" + QByteArray("1;").repeated(15) + "32768;1000,00;32768000,00\r");
}

TEST_F(Systemwette, TexteNebenDerTabelle)
{
    // Two rows of 10,00 cost 20,00 plus 1,06 tax, that is 21,06. One right tip beside the banker
    // already pays at least 99,20.
    TSystemEingabe e = mitSteuer(beispiel({1}, true), TWettsteuer::ZumEinsatz, 5.3);
    TSystemTexte t = SystemTexte(e, SystemBerechnen(e));
    EXPECT_EQ(t.schwelle,
              QStringLiteral("Ab 1 Richtigen deckt schon die niedrigste Auszahlung den Gesamteinsatz von 21,06 EUR."));
    EXPECT_EQ(t.bank, QStringLiteral("Richtige: unter den 2 Spielen ohne Bank, jede Bank richtig. Ist eine Bank "
                                     "falsch (Spiel 1), verliert jede Reihe: Auszahlung 0,00."));
    EXPECT_EQ(t.steuer, QStringLiteral("1,06 EUR Steuer kommen zu 20,00 EUR Einsatz hinzu."));

    e = mitSteuer(einheitlich(3, 1.01, {2}), TWettsteuer::VomEinsatz, 5.3);
    // With two bankers only one game is left, so the system has to change from 2 to 1. The single
    // row then holds all three games and pays 9,47 x 1,01^3 = 9,76, less than its price of 10,00,
    // so no threshold exists.
    e.spiele[0].bank = e.spiele[2].bank = true;
    e.systeme = systeme({1});
    t = SystemTexte(e, SystemBerechnen(e));
    EXPECT_EQ(t.schwelle,
              QStringLiteral("Auch mit 1 von 1 Richtigen deckt die Auszahlung den Gesamteinsatz von 10,00 EUR nicht."));
    EXPECT_EQ(t.bank, QStringLiteral("Richtige: das Spiel ohne Bank, jede Bank richtig. Ist eine Bank falsch "
                                     "(Spiele 1, 3), verliert jede Reihe: Auszahlung 0,00."));
    EXPECT_EQ(t.steuer, QStringLiteral("0,53 EUR Steuer gehen vom Einsatz ab; es wetten 9,47 EUR."));

    // The amount of this tax depends on the payout, so the sentence gives the rate and the limit
    // above which it applies instead of a sum in euros.
    e.steuer = TWettsteuer::VomReingewinn;
    EXPECT_EQ(SystemTexte(e, SystemBerechnen(e)).steuer,
              QStringLiteral("5,3 % Steuer auf den Teil der Auszahlung, der den Einsatz von 10,00 EUR übersteigt."));
}

TEST_F(Systemwette, BetragUndCent)
{
    // Each value is checked as grouped text, as ungrouped text for the file and as cents. 1,005
    // and -2,675 lie slightly nearer to zero as doubles, yet must round like the decimal numbers
    // they were written as. -0,004 must lose its minus sign when it becomes zero.
    struct
    {
        double wert;
        const char *gruppiert, *csv;
        std::int64_t cent;
    } const faelle[] = {
        {99.2, "99,20", "99,20", 9920},
        {0.0, "0,00", "0,00", 0},
        {10.385 * 10, "103,85", "103,85", 10385}, // 103,849999... as a double
        {0.125, "0,13", "0,13", 13},              // halves away from zero
        {1.005, "1,01", "1,01", 101},
        {-2.675, "-2,68", "-2,68", -268},
        {-0.004, "0,00", "0,00", 0},
        {1234.5, "1.234,50", "1234,50", 123450},
        {1234567.891, "1.234.567,89", "1234567,89", 123456789},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(SystemBetrag(f.wert), QLatin1String(f.gruppiert));
        EXPECT_EQ(SystemBetrag(f.wert, false), QLatin1String(f.csv));
        EXPECT_EQ(SystemCent(f.wert), f.cent);
    }
    // 1e300 euros do not fit into a 64-bit count of cents, so the conversion has to fail with an
    // error instead of returning some number.
    EXPECT_EQ(fehlerVon([] { SystemCent(1e300); }), QStringLiteral("Floating point overflow"));
}

TEST_F(Systemwette, EingabenLesen)
{
    // Both readers have the same signature, so one table can drive them through a function
    // pointer. Spaces around the number are accepted. A dot is not taken as a thousands separator:
    // "1.000" is refused rather than read as 1 or 1000.
    struct
    {
        TSystemZahl (*lesen)(const QString &);
        const char *text;
        double wert; // NaN: refused with `fehler`
        const char *fehler;
    } const faelle[] = {
        {ReiheneinsatzLesen, "10,00", 10.0, ""},
        {ReiheneinsatzLesen, " 2,5 ", 2.5, ""},
        {ReiheneinsatzLesen, "0,01", 0.01, ""},
        {ReiheneinsatzLesen, "", NAN, "Bitte geben Sie den Einsatz je Reihe in Euro an."},
        {ReiheneinsatzLesen, "0", NAN, "Der Einsatz je Reihe muss größer als 0 sein."},
        {ReiheneinsatzLesen, "1,005", NAN, "Der Einsatz je Reihe hat höchstens zwei Nachkommastellen (Cent)."},
        {ReiheneinsatzLesen, "1.000", NAN, "Der Einsatz je Reihe „1.000“ ist keine Zahl."},
        {SteuersatzLesen, "5,3", 5.3, ""},
        {SteuersatzLesen, "0", 0.0, ""},
        {SteuersatzLesen, "99,9", 99.9, ""},
        {SteuersatzLesen, "100", NAN, "Der Steuersatz muss mindestens 0 und kleiner als 100 % sein."},
        {SteuersatzLesen, "-1", NAN, "Der Steuersatz muss mindestens 0 und kleiner als 100 % sein."},
        {SteuersatzLesen, ",", NAN, "Der Steuersatz „,“ ist keine Zahl."},
        {SteuersatzLesen, "", NAN, "Bitte geben Sie den Steuersatz in Prozent an."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        const TSystemZahl z = f.lesen(QString::fromUtf8(f.text));
        EXPECT_EQ(z.fehler, QString::fromUtf8(f.fehler));
        // NaN compares unequal to everything, itself included, so the refused cases have to be
        // recognised with isnan and cannot go through the comparison below.
        if (std::isnan(f.wert)) {
            EXPECT_FALSE(z.wert);
        } else {
            EXPECT_EQ(z.wert, f.wert);
        }
    }
}

TEST_F(Systemwette, UngueltigeEingaben)
{
    // Each of these bets breaks one rule and is otherwise playable, so the expected message can
    // only come from that rule.
    TSystemEingabe eins = beispiel({1});
    eins.spiele.resize(1);
    TSystemEingabe alleBank = beispiel({1});
    for (TSystemSpiel &s : alleBank.spiele)
        s.bank = true;
    TSystemEingabe nullQuote = beispiel({2});
    nullQuote.spiele[1].quote = 0.0;
    TSystemEingabe keinEinsatz = beispiel({2});
    keinEinsatz.reiheneinsatz = 0.0;
    const std::vector<std::pair<TSystemEingabe, const char *>> faelle = {
        {eins, "Eine Systemwette braucht mindestens zwei Spiele."},
        {alleBank, "Mindestens ein Spiel darf keine Bank sein."},
        {nullQuote, "Die Quote von Spiel 4 muss größer als 0 sein."},
        {beispiel({}), "Bitte wählen Sie mindestens ein System."},
        {beispiel({3}, true), "Mit 2 Spielen ohne Bank lässt sich nur „1 aus 2“ bis „2 aus 2“ spielen."},
        {keinEinsatz, "Der Einsatz je Reihe muss größer als 0 sein."},
        {mitSteuer(beispiel({2}), TWettsteuer::VomEinsatz, 100.0),
         "Der Steuersatz muss mindestens 0 und kleiner als 100 % sein."},
    };
    // The three entry points must agree: SystemPruefen returns the message, while the calculation
    // and the file export fail with the same text.
    for (const auto &[eingabe, fehler] : faelle) {
        SCOPED_TRACE(fehler);
        EXPECT_EQ(SystemPruefen(eingabe), QString::fromUtf8(fehler));
        EXPECT_EQ(fehlerVon([&] { SystemBerechnen(eingabe); }), QString::fromUtf8(fehler));
        EXPECT_EQ(fehlerVon([&] { SystemCsv(eingabe); }), QString::fromUtf8(fehler));
    }
    // Without tax the rate field plays no part.
    EXPECT_EQ(SystemPruefen(mitSteuer(beispiel({2}), TWettsteuer::Keine, 100.0)), QString());
    // Odds so high that the payout is no longer a number.
    TSystemEingabe riesig = einheitlich(2, 1e200, {2});
    EXPECT_EQ(fehlerVon([&] { SystemBerechnen(riesig); }), QStringLiteral("Floating point overflow"));
    // Finite, but beyond what the cents of an amount hold: the highest payout
    // of one right tip, after the threshold was found there.
    riesig = einheitlich(2, 3.0, {1});
    // This tip alone pays 10 x 1e16 = 1e17 euros, or 1e19 cents, above the limit of about 9.2e18
    // for 64 bits. The lowest payout of 30,00 covers the cost of 20,00, so the threshold is found
    // before the highest one fails.
    riesig.spiele[1].quote = 1e16;
    EXPECT_EQ(fehlerVon([&] { SystemBerechnen(riesig); }), QStringLiteral("Floating point overflow"));
}

// The sheet's rows: the same checks and messages as "Berechnen".
TSpielZeilen blatt(std::initializer_list<std::tuple<int, const char *, int>> spiele)
{
    TSpielZeilen zeilen;
    for (const auto &[nr, quote, tipp] : spiele) {
        TSpielZeile &z = zeilen[static_cast<std::size_t>(nr - 1)];
        z.texte = {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QString()};
        // The sheet keeps the odds in the order 0, 1, 2, while the tips count in the order 1, 0,
        // 2. Tip 0 therefore writes to column 1, tip 1 to column 0 and tip 2 to column 2.
        if (tipp >= 0)
            z.texte[static_cast<std::size_t>(tipp == 0 ? 1 : tipp == 1 ? 0 : 2)] = QString::fromUtf8(quote);
        z.markiert = true;
        z.tipp = tipp;
    }
    return zeilen;
}

TEST_F(Systemwette, SpieleAusDemQuotenblatt)
{
    // Each tipped outcome has odds other than the 3 of its neighbours, so reading the wrong column
    // would show up in the result.
    TSystemUebernahme u = SystemSpieleLesen(blatt({{2, "3,1", 0}, {5, "3,2", 1}, {9, "3,35", 2}}));
    EXPECT_FALSE(u.hinweis);
    EXPECT_EQ(u.fehler, QString());
    ASSERT_EQ(u.spiele.size(), 3u);
    const int nummern[] = {2, 5, 9};
    const double quoten[] = {3.1, 3.2, 3.35};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(u.spiele[static_cast<std::size_t>(i)].nummer, nummern[i]);
        EXPECT_EQ(u.spiele[static_cast<std::size_t>(i)].tipp, i);
        EXPECT_DOUBLE_EQ(u.spiele[static_cast<std::size_t>(i)].quote, quoten[i]);
        EXPECT_FALSE(u.spiele[static_cast<std::size_t>(i)].bank);
    }

    // A refusal comes either as a message to display or as a plain error text, here for odds that
    // are empty and cannot be converted. In both cases no games may be handed over, not even the
    // valid ones.
    struct
    {
        TSpielZeilen zeilen;
        std::optional<THinweis> hinweis;
        QString fehler;
    } const faelle[] = {
        {TSpielZeilen{},
         THinweis{THinweis::Art::Fehler,
                  "Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu berechnen." + Abbruch},
         {}},
        {blatt({{3, "2", 0}}),
         THinweis{THinweis::Art::Fehler, "Für eine Systemwette brauchen Sie mindestens zwei getippte Spiele; im "
                                         "Quotenblatt ist nur Spiel 3 getippt." +
                                             Abbruch},
         {}},
        {blatt({{3, "2", 0}, {6, "2", -1}}),
         THinweis{THinweis::Art::Fehler,
                  "Bitte entscheiden Sie sich bei bei dem Spiel 6 noch für das Ergebnis (1 0 2)." + Abbruch},
         {}},
        {blatt({{3, "2", 0}, {6, "0", 2}}),
         THinweis{THinweis::Art::Information, "Keine der Quoten darf den Wert 0 haben (s. Tipp 6)." + Abbruch, 1040},
         {}},
        {blatt({{3, "2", 0}, {6, "-2", 2}}),
         THinweis{THinweis::Art::Fehler, "Keine der Quoten darf negativ sein (s. Tipp 6)." + Abbruch},
         {}},
        {blatt({{3, "2", 0}, {6, "", 2}}), std::nullopt, QStringLiteral("'' is not a valid floating point value")},
    };
    for (const auto &f : faelle) {
        u = SystemSpieleLesen(f.zeilen);
        EXPECT_EQ(u.hinweis, f.hinweis) << (u.hinweis ? qPrintable(u.hinweis->text) : "kein Hinweis");
        EXPECT_EQ(u.fehler, f.fehler);
        EXPECT_TRUE(u.spiele.empty());
    }

    // Negative odds beside the tip can make a game's FI 0: the accumulator
    // then forms no payout share, but the system bet does not use the FI and
    // takes the games.
    TSpielZeilen nullFi = blatt({{3, "2", 0}, {6, "4", 0}});
    // Row 5 is game 6. The reciprocals of its odds cancel out: -1/2 + 1/4 + 1/4 = 0. The tipped
    // odds are the 4 in column 1, so the negative value stands only beside the tip.
    nullFi[5].texte = {QStringLiteral("-2"), QStringLiteral("4"), QStringLiteral("4"), QString()};
    // Makes sure that the sheet really is such a case; without this failure of the accumulator the
    // checks that follow would prove nothing.
    ASSERT_EQ(AkkuBerechnen(nullFi, QStringLiteral("10"), false).fehler,
              QStringLiteral("Floating point division by zero"));
    u = SystemSpieleLesen(nullFi);
    EXPECT_FALSE(u.hinweis);
    EXPECT_EQ(u.fehler, QString());
    ASSERT_EQ(u.spiele.size(), 2u);
    EXPECT_DOUBLE_EQ(u.spiele[1].quote, 4.0);
}

} // namespace
