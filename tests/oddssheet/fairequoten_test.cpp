/*
 * Checks how a bookmaker's margin is taken out of a set of odds, once proportionally and once by
 * Shin's method, and how the result is worded as a hint. The number tests call FaireQuoten and
 * compare with hand-worked values, a published example and properties that must hold for the
 * method. The hint tests pass German number texts to FaireQuotenHinweis and look at the finished
 * lines. Two kinds of failure are kept apart: invalid odds give no result at all, while odds
 * without a Shin solution still give margin and proportional odds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <QLocale>

#include "oddssheet/logic/fairequoten.h"

namespace {

class FaireQuotenTest : public ::testing::Test
{
protected:
    // Matters to the hint tests, whose odds are read and printed with a decimal comma; the default
    // locale is shared by the whole process.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

// Margins and proportional fair odds worked by hand: 1/Q summed, each odds
// value multiplied by that sum.
struct HandFall
{
    std::vector<double> quoten;
    double marge;
    std::vector<double> fair;
};

// Does without the locale set-up of FaireQuotenTest, because only numbers go in and come out.
class ProportionalTabelle : public ::testing::TestWithParam<HandFall>
{
};

TEST_P(ProportionalTabelle, MargeUndFaireQuotenWieVonHand)
{
    const HandFall &f = GetParam();
    const auto erg = FaireQuoten(f.quoten);
    ASSERT_TRUE(erg);
    EXPECT_NEAR(erg->marge, f.marge, 5e-5);
    // Stops here on a different length, so that the loop cannot read past the end of proportional.
    ASSERT_EQ(erg->proportional.size(), f.fair.size());
    for (std::size_t i = 0; i < f.fair.size(); ++i)
        EXPECT_NEAR(erg->proportional[i], f.fair[i], 5e-5) << i;
}

INSTANTIATE_TEST_SUITE_P(Faelle, ProportionalTabelle,
                         ::testing::Values(
                             // 1/4.45 + 1/3.8 + 1/1.6 = 0.224719 + 0.263158 + 0.625 = 1.112877
                             HandFall{{4.45, 3.8, 1.6}, 0.112877, {4.952303, 4.228933, 1.780603}},
                             // a fair book: nothing to take out
                             HandFall{{3, 3, 3}, 0, {3, 3, 3}},
                             // two outcomes: 1/1.9 * 2 = 1.052632
                             HandFall{{1.9, 1.9}, 0.052632, {2, 2}},
                             // a sure bet across bookmakers: 1/2.2 + 2/4.5 = 0.898990, the margin is negative
                             HandFall{{2.2, 4.5, 4.5}, -0.101010, {1.977778, 4.045455, 4.045455}}));

TEST_F(FaireQuotenTest, ShinTrifftVeroeffentlichtesBeispiel)
{
    // Published worked example: odds 2.6 / 2.4 / 4.3 give the probabilities
    // 0.37299406033208965, 0.4047794109200184, 0.2222265287474275 at
    // z = 0.01694251276407055.
    const auto erg = FaireQuoten({2.6, 2.4, 4.3});
    ASSERT_TRUE(erg && erg->shin);
    EXPECT_NEAR(erg->shinZ, 0.01694251276407055, 1e-9);
    const double p[] = {0.37299406033208965, 0.4047794109200184, 0.2222265287474275};
    // shin holds odds, so the reciprocal is taken to get back to the published probabilities.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(1 / (*erg->shin)[i], p[i], 1e-9) << i;
}

TEST_F(FaireQuotenTest, ShinMitZweiAusgaengenZiehtDieMargeGleichmaessigAb)
{
    // With two outcomes Shin's method takes half the margin off each implied
    // probability: 1/1.5 + 1/2.6 = 1.051282, so 0.666667 - 0.025641 = 0.641026.
    const auto erg = FaireQuoten({1.5, 2.6});
    ASSERT_TRUE(erg && erg->shin);
    EXPECT_NEAR(1 / (*erg->shin)[0], 1 / 1.5 - erg->marge / 2, 1e-12);
    EXPECT_NEAR(1 / (*erg->shin)[1], 1 / 2.6 - erg->marge / 2, 1e-12);
}

TEST_F(FaireQuotenTest, ShinBelastetDieAussenseiterStaerker)
{
    // Longer odds carry more of the margin under Shin, so once it is taken out
    // they grow more than proportionally and the favourite's grow less.
    for (const std::vector<double> &quoten :
         {std::vector<double>{4.45, 3.8, 1.6}, {1.48, 4.2, 5.0}, {2.85, 3.2, 2.2}, {1.2, 6.5, 13}, {1.5, 2.6}}) {
        const auto erg = FaireQuoten(quoten);
        ASSERT_TRUE(erg && erg->shin);
        // Fair odds leave no margin, so their reciprocals must add up to 1.
        double summe = 0;
        for (double q : *erg->shin)
            summe += 1 / q;
        EXPECT_NEAR(summe, 1, 1e-12);
        // Finds the positions of the shortest and the longest odds; both start at 0 and a tie
        // keeps the earlier one. For 2.85 / 3.2 / 2.2 the favourite is at 2 and the outsider at 1.
        std::size_t favorit = 0, aussenseiter = 0;
        for (std::size_t i = 0; i < quoten.size(); ++i) {
            favorit = quoten[i] < quoten[favorit] ? i : favorit;
            aussenseiter = quoten[i] > quoten[aussenseiter] ? i : aussenseiter;
        }
        EXPECT_GT((*erg->shin)[aussenseiter], erg->proportional[aussenseiter]) << quoten[0];
        EXPECT_LT((*erg->shin)[favorit], erg->proportional[favorit]) << quoten[0];
    }
}

// In the last two cases a result exists and only shin is empty, which is why it can be reached
// through -> without a check. Odds of 2.2 / 4.5 / 4.5 have a negative margin; 0.5 and 0.9 imply 2
// and 1.11.
TEST_F(FaireQuotenTest, OhneMargeOderLoesungKeinShin)
{
    const auto fair = FaireQuoten({3, 3, 3});
    ASSERT_TRUE(fair && fair->shin);
    EXPECT_NEAR((*fair->shin)[0], 3, 1e-9); // no margin: nothing to charge anyone
    EXPECT_FALSE(FaireQuoten({2.2, 4.5, 4.5})->shin);
    EXPECT_FALSE(FaireQuoten({0.5, 0.9, 4})->shin); // implied probabilities above 1
}

// At least two odds are needed, each positive and finite. 1e-320 is positive, but its reciprocal
// exceeds the range of a double and becomes infinite.
TEST_F(FaireQuotenTest, UngueltigeQuotenGebenNichts)
{
    for (const std::vector<double> &quoten :
         {std::vector<double>{}, {2.0}, {2, 0, 3}, {2, -1.5, 3}, {2, INFINITY, 3}, {2, NAN, 3}, {1e-320, 2, 3}})
        EXPECT_FALSE(FaireQuoten(quoten)) << quoten.size();
}

// The margin 0.112877 appears as 11,29 %, and the odds keep the order of the input. Shin gives the
// outsider 5,23 against 4,95 and the favourite 1,72 against 1,78.
TEST_F(FaireQuotenTest, HinweisDesDemoSpiels)
{
    EXPECT_EQ(FaireQuotenHinweis({"4,45", "3,8", "1,6"}).toStdString(), "Marge des Buchmachers: 11,29 %\n"
                                                                        "Faire Quoten, anteilig: 4,95 / 4,23 / 1,78\n"
                                                                        "Faire Quoten nach Shin: 5,23 / 4,38 / 1,72");
}

// With a negative margin the Shin line is dropped and the note on the sure bet appears; the last
// check makes sure that a normal margin does not bring it up.
TEST_F(FaireQuotenTest, HinweisAufSichereWette)
{
    const QString hinweis = FaireQuotenHinweis({"2,2", "4,5", "4,5"});
    EXPECT_TRUE(hinweis.startsWith("Marge des Buchmachers: -10,1 %\nFaire Quoten, anteilig: 1,98 / 4,05 / 4,05\n"))
        << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains("Sichere Wette")) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains("Planers"));
    EXPECT_FALSE(hinweis.contains("Shin"));
    EXPECT_FALSE(FaireQuotenHinweis({"4,45", "3,8", "1,6"}).contains("Sichere Wette"));
}

// One unusable text suppresses the whole hint. "1.600" is refused, not read as 1600 or 1.6, and a
// single valid value is not enough.
TEST_F(FaireQuotenTest, KeinHinweisOhneGueltigeQuoten)
{
    for (const QStringList &texte :
         {QStringList{"4,45", "", "1,6"}, QStringList{"4,45", ",", "1,6"}, QStringList{"0", "3,8", "1,6"},
          QStringList{"1.600", "3,8", "1,6"}, QStringList{"4,45"}})
        EXPECT_TRUE(FaireQuotenHinweis(texte).isEmpty()) << texte.join('|').toStdString();
}

} // namespace
