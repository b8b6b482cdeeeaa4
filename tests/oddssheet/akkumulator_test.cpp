/*
 * Checks the combined bet on the odds sheet and the fairness index (FI) of a single game against
 * tables of expected texts. Each case of the first table is turned into sheet rows, passed to
 * AkkuBerechnen with the stake text and compared with the captions, totals, winnings, notice and
 * error that come back. A second, smaller table does the same for SpielFI, followed by one test
 * for text that cannot be converted. Besides the numbers, the cases pin down the order of the
 * checks and how much of the sheet is filled in before a run stops.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLocale>

#include "core/fehler.h"
#include "oddssheet/logic/akkumulator.h"
#include "testhilfen.h"

namespace {

// Ends each notice expected here, from AkkuBerechnen as well as SpielFI. Notices are compared
// whole, so the two carriage returns count.
const QString Abbruch = QStringLiteral("\r\rIch breche erst einmal ab.");

// A marked row; odds in the order of the row's fields Edit0 ("0"), Edit1 ("1"), Edit2 ("2").
struct Reihe
{
    int nr;
    const char *q0, *q1, *q2;
    // Counts in the order 1, 0, 2 and is no index into q0 to q2: tip 0 takes q1, tip 1 takes q0,
    // tip 2 takes q2, and -1 means no tip. In Demo the tips 2, 0, 2 pick 1,6, 1,48 and 2,2, whose
    // product 5.2096 is shown as 5,21.
    int tipp;
    bool markiert = true;
};

struct Fall
{
    const char *name;
    std::vector<Reihe> reihen;
    const char *einsatz;
    std::map<int, const char *> fi;                  // row -> new FI caption; other rows unchanged
    // A case that gives {} expects no totals. Otherwise all four texts are needed, because the
    // test reads indexes 0 to 3.
    std::optional<std::vector<const char *>> summen; // Quote, FIGes, payout share, commission
    const char *gewinn;                              // nullptr: unchanged
    std::optional<THinweis> hinweis;
    // Empty when no error is expected. An error can come together with captions and totals that
    // were worked out before it.
    QString fehler;
    // Suppresses the notice that no game is marked, but not the one about missing tips.
    bool leise = false;
};

// Rows a case does not list keep the defaults of TSpielZeile and have to count as unmarked, since
// the cases expect no caption for them.
TSpielZeilen zeilenAus(const std::vector<Reihe> &reihen)
{
    TSpielZeilen zeilen;
    for (const Reihe &r : reihen) {
        // Numbers in the cases start at 1 as on the sheet, so nr must lie between 1 and AnzSpiele.
        TSpielZeile &z = zeilen[r.nr - 1];
        z.texte = {QString::fromUtf8(r.q0), QString::fromUtf8(r.q1), QString::fromUtf8(r.q2), QString()};
        z.tipp = r.tipp;
        z.markiert = r.markiert;
    }
    return zeilen;
}

THinweis fehlerMeldung(const QString &text) { return {THinweis::Art::Fehler, text + Abbruch}; }

THinweis nullQuote(int zeile)
{
    return {THinweis::Art::Information,
            QStringLiteral("Keine der Quoten darf den Wert 0 haben (s. Tipp %1).").arg(zeile) + Abbruch, 1040};
}

// Has to stay above Faelle, which copies it: objects in one source file are initialised in the
// order of their definitions. The same goes for Abbruch.
const std::vector<Reihe> Demo = {
    {1, "3,8", "4,45", "1,6", 2}, {2, "4,2", "1,48", "5,0", 0}, {3, "3,2", "2,85", "2,2", 2}};

// The tips cycle through 0, 1, 2. With three equal odds per row the choice does not change the
// product, which for "2" is 2^15 = 32768.
std::vector<Reihe> fuenfzehnMal(const char *q)
{
    std::vector<Reihe> reihen;
    for (int nr = 1; nr <= 15; ++nr)
        reihen.push_back({nr, q, q, q, (nr - 1) % 3});
    return reihen;
}

std::map<int, const char *> alleZeilen(const char *fi)
{
    std::map<int, const char *> m;
    for (int nr = 1; nr <= 15; ++nr)
        m[nr] = fi;
    return m;
}

// The zero is in q0 although tip 0 takes q1, so a zero counts even in odds that were not tipped.
// Row 7 is valid and still gets no caption, which shows that the run ends at row 6.
std::vector<Reihe> mitNullInZeile6()
{
    std::vector<Reihe> reihen;
    for (int nr = 1; nr <= 5; ++nr)
        reihen.push_back({nr, "3", "3", "3", 0});
    reihen.push_back({6, "0", "2", "2", 0});
    reihen.push_back({7, "3", "3", "3", 0});
    return reihen;
}

// In Demo row 1 has the FI 1/3.8 + 1/4.45 + 1/1.6 = 1.112877, shown as 1,1129. The three FIs
// multiply to 1.3857, so 100 / 1.3857 = 72.17 percent is paid out and 27.83 is commission; a stake
// of 10 wins 52.096, shown as 52,1. A missing tip stops the run before the first caption, a zero
// or unreadable odds stop it at their row, and an unreadable stake leaves only the winnings unset.
const Fall Faelle[] = {
    {"Demowette",
     Demo,
     "10",
     {{1, "1,1129"}, {2, "1,1138"}, {3, "1,1179"}},
     std::vector<const char *>{"5,21", "1,3857", "72,17", "27,83"},
     "52,1",
     {},
     {}},
    {"FairesSpiel",
     {{1, "3", "3", "3", 1}},
     "10",
     {{1, "1"}},
     std::vector<const char *>{"3", "1", "100", "0"},
     "30",
     {},
     {}},
    {"AlleQuotenZwei",
     {{4, "2", "2", "2", 2}},
     "7",
     {{4, "1,5"}},
     std::vector<const char *>{"2", "1,5", "66,67", "33,33"},
     "14",
     {},
     {}},
    {"FuenfzehnSpiele",
     fuenfzehnMal("2"),
     "1",
     alleZeilen("1,5"),
     std::vector<const char *>{"32.768", "437,8939", "0,23", "99,77"},
     "32.768",
     {},
     {}},
    {"UnmarkierteZeilenZaehlenNicht",
     {{1, "3", "3", "3", 1}, {2, "0", "", ",", -1, false}, {3, "0", "0", "0", 0, false}},
     "10",
     {{1, "1"}},
     std::vector<const char *>{"3", "1", "100", "0"},
     "30",
     {},
     {}},
    {"LeererEinsatz",
     Demo,
     "",
     {{1, "1,1129"}, {2, "1,1138"}, {3, "1,1179"}},
     std::vector<const char *>{"5,21", "1,3857", "72,17", "27,83"},
     "Einsatz?",
     {},
     {}},
    {"KeinSpielMarkiert",
     {{1, "2", "2", "2", 0, false}},
     "10",
     {},
     {},
     nullptr,
     fehlerMeldung(QStringLiteral("Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu berechnen.")),
     {}},
    {"KeinSpielMarkiertBeimStartStill", {}, "10", {}, {}, nullptr, {}, {}, true},
    {"EinSpielOhneTipp",
     {{1, "2", "2", "2", 0}, {3, "2", "2", "2", -1}},
     "10",
     {},
     {},
     nullptr,
     fehlerMeldung(QStringLiteral("Bitte entscheiden Sie sich bei bei dem Spiel 3 noch für das Ergebnis (1 0 2).")),
     {}},
    {"DreiSpieleOhneTippAuchBeimStart",
     {{2, "", "", "", -1}, {5, "2", "2", "2", -1}, {7, "2", "2", "2", -1}},
     "10",
     {},
     {},
     nullptr,
     fehlerMeldung(QStringLiteral(
         "Bitte entscheiden Sie sich bei bei den Spielen 2, 5, 7 jeweils noch für das Ergebnis (1 0 2).")),
     {},
     true},
    {"OhneTippVorNullQuote",
     {{1, "0", "2", "2", 0}, {4, "2", "2", "2", -1}, {12, "2", "2", "2", -1}},
     "10",
     {},
     {},
     nullptr,
     fehlerMeldung(
         QStringLiteral("Bitte entscheiden Sie sich bei bei den Spielen 4, 12 jeweils noch für das Ergebnis (1 0 2).")),
     {}},
    {"NullInZeile6",
     mitNullInZeile6(),
     "10",
     {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}},
     {},
     nullptr,
     nullQuote(6),
     {}},
    // The zero is found before the text after it is converted.
    {"NullVorKaputtemText", {{2, "2", "0", ",", 1}}, "10", {}, {}, nullptr, nullQuote(2), {}},
    {"LeereQuoteDesTipps",
     {{1, "2", "2", "2", 0}, {2, "2", "", "2", 0}},
     "10",
     {{1, "1,5"}},
     {},
     nullptr,
     {},
     QStringLiteral("'' is not a valid floating point value")},
    {"ZweiKommas",
     {{1, "2", "2", "2", 0}, {2, "1,,5", "2", "2", 0}},
     "10",
     {{1, "1,5"}},
     {},
     nullptr,
     {},
     QStringLiteral("'1,,5' is not a valid floating point value")},
    {"PunktStattKomma",
     {{1, "2", "1.5", "2", 1}},
     "10",
     {},
     {},
     nullptr,
     {},
     QStringLiteral("'1.5' is not a valid floating point value")},
    {"EinsatzKeineZahl",
     Demo,
     "zehn",
     {{1, "1,1129"}, {2, "1,1138"}, {3, "1,1179"}},
     std::vector<const char *>{"5,21", "1,3857", "72,17", "27,83"},
     nullptr,
     {},
     QStringLiteral("'zehn' is not a valid floating point value")},
    // Pasted negative odds can make the FI of the bet 0: no percentage is formed from it.
    {"FiNullDurchNegativeQuoten",
     {{1, "-2", "4", "4", 0}},
     "10",
     {{1, "0"}},
     {},
     nullptr,
     {},
     QStringLiteral("Floating point division by zero")},
    {"QuoteUeberlaeuft",
     {{1, "1e200", "2", "2", 1}, {2, "1e200", "2", "2", 1}},
     "10",
     {{1, "1"}},
     {},
     nullptr,
     {},
     QStringLiteral("Floating point overflow")},
};

class AkkuTabelle : public ::testing::TestWithParam<Fall>
{
protected:
    // The default locale belongs to the whole process, so it is set before each case: comma for
    // decimals, dot for thousands.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

TEST_P(AkkuTabelle, ZeigtGenauWasDerLaufErgibt)
{
    const Fall &f = GetParam();
    const TAkkuErgebnis erg = AkkuBerechnen(zeilenAus(f.reihen), QString::fromUtf8(f.einsatz), f.leise);

    // All rows are checked, so a caption set by mistake fails too. In QuoteUeberlaeuft row 1 shows
    // 1e-200 + 0.5 + 0.5 = 1, while row 2 stays unchanged because 1e200 * 1e200 exceeds the range
    // of a double.
    for (int r = 0; r < AnzSpiele; ++r) {
        const auto erwartet = f.fi.find(r + 1);
        const std::string text = erg.fiTexte[r].value_or(QStringLiteral("<unverändert>")).toStdString();
        EXPECT_EQ(text, erwartet == f.fi.end() ? "<unverändert>" : erwartet->second) << "Zeile " << r + 1;
    }
    // Must end the test on a mismatch, as the lines below dereference erg.summen.
    ASSERT_EQ(erg.summen.has_value(), f.summen.has_value());
    if (f.summen) {
        EXPECT_EQ(erg.summen->faktor.toStdString(), (*f.summen)[0]);
        EXPECT_EQ(erg.summen->fiGes.toStdString(), (*f.summen)[1]);
        EXPECT_EQ(erg.summen->ausschuettung.toStdString(), (*f.summen)[2]);
        EXPECT_EQ(erg.summen->provision.toStdString(), (*f.summen)[3]);
    }
    EXPECT_EQ(erg.gewinn.has_value(), f.gewinn != nullptr);
    if (f.gewinn && erg.gewinn) {
        EXPECT_EQ(erg.gewinn->toStdString(), f.gewinn);
    }
    EXPECT_EQ(erg.hinweis, f.hinweis) << (erg.hinweis ? erg.hinweis->text.toStdString() : "kein Hinweis");
    EXPECT_EQ(erg.fehler.toStdString(), f.fehler.toStdString());
}

// The case name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Wetten, AkkuTabelle, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Fall> &info) { return std::string(info.param.name); });

// Each case sets either text or hinweis and leaves the other nullptr; without a notice, text is
// compared and must not be null.
struct FIFall
{
    const char *name;
    const char *q0, *q1, *q2;
    const char *text;
    const char *hinweis;
};

// Beispiel adds 1/3.4 + 1/1.7 + 1/5 = 1.082353, shown as 1,0824. An empty field is reported ahead
// of a zero, and a zero ahead of unreadable text after it.
const FIFall FIFaelle[] = {
    {"Beispiel", "3,4", "1,7", "5", "1,0824", nullptr},
    {"Fair", "3", "3", "3", "1", nullptr},
    {"AlleZwei", "2", "2", "2", "1,5", nullptr},
    {"Tausender", "0,001", "0,001", "0,001", "3.000", nullptr},
    {"LeereQuoteVorNull", "", "0", "2", nullptr,
     "Für die Berechnung des Fairniss-Index müssen alle Quoten angegeben werden."},
    {"NullVorKaputtemText", "2", "0", ",", nullptr, "Keine der Quoten darf den Wert 0 haben."},
};

class SpielFITabelle : public ::testing::TestWithParam<FIFall>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

TEST_P(SpielFITabelle, SummeDerKehrwerte)
{
    const FIFall &f = GetParam();
    const TSpielFI fi = SpielFI(QString::fromUtf8(f.q0), QString::fromUtf8(f.q1), QString::fromUtf8(f.q2));
    if (f.hinweis) {
        ASSERT_TRUE(fi.hinweis.has_value());
        EXPECT_EQ(*fi.hinweis, (THinweis{THinweis::Art::Information, QString::fromUtf8(f.hinweis) + Abbruch}));
    } else {
        EXPECT_FALSE(fi.hinweis.has_value());
        EXPECT_EQ(fi.text.toStdString(), f.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Spiele, SpielFITabelle, ::testing::ValuesIn(FIFaelle),
                         [](const ::testing::TestParamInfo<FIFall> &info) { return std::string(info.param.name); });

// Unreadable text is raised as an error, unlike empty or zero odds, which come back as a notice.
TEST(SpielFI, KaputterTextBrichtMitUmwandlungsfehlerAb)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(fehlerVon([] { SpielFI(QStringLiteral("2"), QStringLiteral(","), QStringLiteral("2")); }),
              QStringLiteral("',' is not a valid floating point value"));
}

} // namespace
