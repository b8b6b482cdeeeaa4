// The help pages explain every window with the figures of the demonstration
// data as worked examples. A figure there that the program does not show is a
// fault of the help, so this test lets the program's own calculations produce
// the figures from the examples' inputs and looks for each one, as a whole
// number, on the pages that explain it. A change to a calculation that moves a
// figure fails here until the pages say the same again.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "core/zahlen.h"
#include "oddssheet/logic/akkumulator.h"
#include "oddssheet/logic/systemwette.h"
#include "planner/logic/verteilung.h"

namespace {

// A page as a reader sees it: without tags, with plain blanks and minus signs.
QString SeitenText(const QString &seite)
{
    QFile datei(QStringLiteral(SORVENIX_HILFESEITEN "/") + seite);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(datei.readAll());
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    text.replace(QStringLiteral("&#160;"), QStringLiteral(" "));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    return text;
}

// The figure stands on the page on its own: "1,1129" is not found in "1,11290"
// nor "64" in "164" or "6,4".
bool ZahlSteht(const QString &text, const QString &zahl)
{
    const QString muster =
        QStringLiteral("(?<![\\d,.-])") + QRegularExpression::escape(zahl) + QStringLiteral("(?![\\d]|[,.]\\d)");
    return text.contains(QRegularExpression(muster));
}

struct Beleg
{
    QString zahl;       // as the program shows it
    QStringList seiten; // pages that must name it
};

void Pruefe(const std::vector<Beleg> &belege)
{
    for (const Beleg &b : belege)
        for (const QString &seite : b.seiten) {
            const QString text = SeitenText(seite);
            ASSERT_FALSE(text.isEmpty()) << qPrintable(seite);
            EXPECT_TRUE(ZahlSteht(text, b.zahl)) << qPrintable(seite) << " nennt " << qPrintable(b.zahl) << " nicht";
        }
}

// The demonstration bet of the odds sheet; `spiele` says how many of its three
// games are ticked.
TAkkuErgebnis Beispielwette(int spiele)
{
    const char *quoten[3][3] = {{"3,8", "4,45", "1,6"}, {"4,2", "1,48", "5,0"}, {"3,2", "2,85", "2,2"}};
    const int tipps[3] = {2, 0, 2};
    TSpielZeilen zeilen;
    for (int r = 0; r < spiele; ++r) {
        for (int j = 0; j < 3; ++j)
            zeilen[r].texte[j] = QString::fromLatin1(quoten[r][j]);
        zeilen[r].markiert = true;
        zeilen[r].tipp = tipps[r];
    }
    return AkkuBerechnen(zeilen, QStringLiteral("10"), false);
}

PlanerEingaben Planer(std::int32_t einsatz, double q0, double q1, double q2)
{
    PlanerEingaben e;
    e.einsatz = einsatz;
    e.quoten = {q0, q1, q2};
    return e;
}

QString Ganz(std::int32_t wert) { return QString::number(wert); }

class HilfeZahlen : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

const QString Q = QStringLiteral("quotenblatt.html");
const QString FI = QStringLiteral("fairniss_index.html");
const QString AT = QStringLiteral("ausschuettungsanteil.html");
const QString BP = QStringLiteral("buchmacherprovision.html");
const QString PL = QStringLiteral("planer.html");
const QString WI = QStringLiteral("willkommen.html");
const QString OP = QStringLiteral("programmeinstellungen.html");

TEST_F(HilfeZahlen, Quotenblatt)
{
    const TAkkuErgebnis drei = Beispielwette(3);
    ASSERT_TRUE(drei.summen && drei.gewinn && !drei.hinweis && drei.fehler.isEmpty());
    Pruefe({{*drei.fiTexte[0], {Q, FI}},
            {*drei.fiTexte[1], {Q, FI, BP}},
            {*drei.fiTexte[2], {Q, FI, BP}},
            {drei.summen->faktor, {Q, AT, WI}},
            {*drei.gewinn, {Q, WI}},
            {drei.summen->fiGes, {Q, FI, AT, BP, WI}},
            {drei.summen->ausschuettung, {Q, FI, AT, BP, WI}},
            {drei.summen->provision, {Q, FI, BP, WI}}});

    // How the share falls game by game.
    const TAkkuErgebnis eins = Beispielwette(1);
    const TAkkuErgebnis zwei = Beispielwette(2);
    ASSERT_TRUE(eins.summen && zwei.summen);
    Pruefe({{eins.summen->ausschuettung, {FI, AT}},
            {eins.summen->provision, {FI, BP}},
            {zwei.summen->fiGes, {AT, BP}},
            {zwei.summen->ausschuettung, {AT}},
            {zwei.summen->provision, {BP}}});
}

TEST_F(HilfeZahlen, PlanerGewichtet)
{
    const FairnissErgebnis demo = Gewichten(Planer(100, 4.5, 1.6, 8.0), false);
    Pruefe({{FormatQuote(demo.fi), {PL}},
            {Ganz(demo.gewichtet[1]), {PL, WI}},
            {Ganz(demo.gewichtet[0]), {PL, WI}},
            {Ganz(demo.gewichtet[2]), {PL, WI}},
            {FormatBetrag(demo.prozent), {PL, OP}},
            {FormatBetrag(demo.euro), {PL}}});

    const FairnissErgebnis fuenfzig = Gewichten(Planer(50, 4.5, 1.6, 8.0), false);
    Pruefe({{Ganz(fuenfzig.gewichtet[1]), {OP}},
            {Ganz(fuenfzig.gewichtet[0]), {OP}},
            {Ganz(fuenfzig.gewichtet[2]), {OP}},
            {FormatBetrag(fuenfzig.euro), {OP}}});

    const FairnissErgebnis zweiWege = Gewichten(Planer(100, 0, 1.8, 2.1), true);
    Pruefe({{FormatQuote(zweiWege.fi), {PL}},
            {Ganz(zweiWege.gewichtet[1]), {PL}},
            {Ganz(zweiWege.gewichtet[2]), {PL}},
            {FormatBetrag(zweiWege.prozent), {PL}}});
}

TEST_F(HilfeZahlen, PlanerVerteilt)
{
    const PlanerEingaben demo = Planer(100, 4.5, 1.6, 8.0);
    std::vector<Beleg> belege;
    auto stakes = [&](const Verteilung &v) {
        ASSERT_EQ(v.abweisung, Hinweis::Keiner);
        for (int k = 0; k < 3; ++k)
            if (v.aktualisiert[k])
                belege.push_back({Ganz(v.einsatz[k]), {PL}});
    };
    auto wins = [&](const Verteilung &v) {
        for (int k = 0; k < 3; ++k)
            if (v.aktualisiert[k])
                belege.push_back({FormatBetrag(v.gewinn[k]), {PL}});
    };
    for (Kombi kombi : {Kombi::EinsNull, Kombi::NullZwei, Kombi::EinsZwei})
        stakes(Verteilen(demo, kombi, false, {}, true));
    const Verteilung alle = Verteilen(demo, Kombi::Alle, false, {}, true);
    stakes(alle);
    wins(alle);
    const Verteilung abgesichert = Verteilen(demo, Kombi::Alle, true, Ausgaenge(0b001), true);
    stakes(abgesichert);
    wins(abgesichert);
    const Verteilung geschoben = Umverteilen(demo, Kombi::Alle, 2, 20, true);
    stakes(geschoben);
    wins(geschoben);
    Pruefe(belege);
}

// The system bet's page works its example through: odds 3,10, 3,20 and 3,35,
// 10,00 a row, "2 aus 3", then the first game as banker with "1 aus 2", and
// "2 aus 3" under each way of charging the betting tax.
TEST_F(HilfeZahlen, Systemwette)
{
    const QString SW = QStringLiteral("systemwette.html");
    TSystemEingabe e;
    e.spiele = {{1, 0, 3.10, false, {}}, {2, 1, 3.20, false, {}}, {3, 2, 3.35, false, {}}};
    e.systeme = 1u << 2;
    e.reiheneinsatz = 10.0;
    std::vector<Beleg> belege;
    const auto tabelle = [&](const TSystemErgebnis &erg) {
        belege.push_back({SystemBetrag(erg.gesamteinsatz), {SW}});
        for (const TSystemZeile &z : erg.zeilen) {
            if (z.gewinnreihen == 0)
                continue;
            belege.push_back({SystemBetrag(z.mindestens), {SW}});
            belege.push_back({SystemBetrag(z.hoechstens), {SW}});
        }
    };
    tabelle(SystemBerechnen(e));
    for (TWettsteuer art : {TWettsteuer::VomEinsatz, TWettsteuer::ZumEinsatz, TWettsteuer::VomReingewinn}) {
        TSystemEingabe mitSteuer = e;
        mitSteuer.steuer = art;
        mitSteuer.steuersatz = 5.3;
        tabelle(SystemBerechnen(mitSteuer));
    }
    e.spiele[0].bank = true;
    e.systeme = 1u << 1;
    tabelle(SystemBerechnen(e));
    Pruefe(belege);
}

} // namespace
