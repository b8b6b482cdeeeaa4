#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "help/logic/hilfetext.h"

namespace {

QStringList namen(const QList<SitemapEintrag> &eintraege)
{
    QStringList n;
    for (const SitemapEintrag &e : eintraege)
        n << e.name;
    return n;
}

TEST(SitemapLesen, VerschachtelteListen)
{
    const QString hhc = QStringLiteral(R"(<HTML><BODY>
<OBJECT type="text/site properties"><param name="ImageType" value="Folder"></OBJECT>
<!-- <LI><OBJECT type="text/sitemap"><param name="Name" value="auskommentiert"></OBJECT> -->
<UL>
 <LI><object TYPE="text/sitemap"><PARAM NAME="Name" VALUE="Eins &amp; zwei"><param name="Local" value="a.html"></object>
 <LI><OBJECT type="text/sitemap"><param name="Name" value='Buch'><param name=Local value=b.html></OBJECT>
 <UL>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="Kind"><param name="Local" value="c.html#x"></OBJECT>
  <UL>
   <LI><OBJECT type="text/sitemap"><param name="Name" value="Enkel"><param name="Local" value="d.html"></OBJECT>
  </UL>
 </UL>
 <LI><OBJECT type="text/sitemap"><param name="Name" value="Zwei Orte"><param name="Local" value="e.html"><param name="Local" value="f.html"></OBJECT>
</UL></BODY></HTML>)");
    const QList<SitemapEintrag> wurzel = SitemapLesen(hhc);
    ASSERT_EQ(namen(wurzel), (QStringList{"Eins & zwei", "Buch", "Zwei Orte"}));
    EXPECT_EQ(wurzel[0].orte, QStringList{"a.html"});
    EXPECT_EQ(wurzel[1].orte, QStringList{"b.html"});
    ASSERT_EQ(namen(wurzel[1].kinder), QStringList{"Kind"});
    EXPECT_EQ(wurzel[1].kinder[0].orte, QStringList{"c.html#x"});
    EXPECT_EQ(namen(wurzel[1].kinder[0].kinder), QStringList{"Enkel"});
    EXPECT_EQ(wurzel[2].orte, (QStringList{"e.html", "f.html"}));
}

// 100,000 nested lists (a few KiB compressed in a help file): the tree stays
// shallow, every entry is kept, and nothing walks the stack down.
TEST(SitemapLesen, TiefeVerschachtelungWirdBegrenzt)
{
    constexpr int Ebenen = 100000;
    const QString eintrag = QStringLiteral(R"(<LI><OBJECT type="text/sitemap"><param name="Name" value="E"></OBJECT>)");
    QString hhc = eintrag;
    hhc.reserve(Ebenen * (eintrag.size() + 4));
    for (int i = 0; i < Ebenen; ++i)
        hhc += QStringLiteral("<UL>") + eintrag;
    int tiefe = 0, anzahl = 0;
    std::function<void(const QList<SitemapEintrag> &, int)> zaehlen = [&](const QList<SitemapEintrag> &l, int t) {
        tiefe = std::max(tiefe, t);
        for (const SitemapEintrag &e : l) {
            ++anzahl;
            zaehlen(e.kinder, t + 1);
        }
    };
    {
        const QList<SitemapEintrag> wurzel = SitemapLesen(hhc);
        zaehlen(wurzel, 1);
    } // and destroyed
    EXPECT_LE(tiefe, 64);
    EXPECT_GT(tiefe, 8); // real nesting stays
    EXPECT_EQ(anzahl, Ebenen + 1);
}

TEST(SitemapLesen, KaputteDateienGebenWasSieHaben)
{
    EXPECT_TRUE(SitemapLesen(QString()).isEmpty());
    EXPECT_TRUE(SitemapLesen(QStringLiteral("<UL></UL></UL></UL><UL>")).isEmpty());
    // an object that is never closed, lists that are never closed
    const QList<SitemapEintrag> offen = SitemapLesen(QStringLiteral(
        R"(<UL><LI><OBJECT type="text/sitemap"><param name="Name" value="A"></OBJECT><UL><LI><OBJECT type="text/sitemap"><param name="Name" value="B">)"));
    ASSERT_EQ(namen(offen), QStringList{"A"});
    EXPECT_EQ(namen(offen[0].kinder), QStringList{"B"});
}

TEST(SeitenText, OhneTagsSkripteUndMitZeichen)
{
    const QString seite = QStringLiteral(
        "<html><head><title>T&uuml;tel</title><style>p{color:red}</style></head><body>"
        "<script>var ausschuettung = 1;</script><h1>Gro&szlig;e&nbsp;Quote</h1><p>5 &lt; 6 &#8364; &#xE4;</p>"
        "<!-- Ausschüttung --></body></html>");
    EXPECT_EQ(SeitenText(seite), QStringLiteral("Große Quote 5 < 6 € ä"));
    EXPECT_EQ(SeitenTitel(seite), QStringLiteral("Tütel"));
    EXPECT_EQ(SeitenTitel(QStringLiteral("<h1 class=x>Nur <b>H1</b></h1>")), QStringLiteral("Nur H1"));
    EXPECT_EQ(HtmlEntitaetenAufloesen(QStringLiteral("&unbekannt; &#0; &#xD800; &amp;amp;")),
              QStringLiteral("&unbekannt; &#0; &#xD800; &amp;"));
}

TEST(SuchFalten, GrossKleinUmlauteUndEszett)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"Ausschüttung", "ausschuettung"},
        {"AUSSCHÜTTUNG", "ausschuettung"},
        {"Ausschuettung", "ausschuettung"},
        {"Straße", "strasse"},
        {"STRASSE", "strasse"},
        {"Äpfel Öl", "aepfel oel"},
        {"Au\u00ADsschüttung", "ausschuettung"}, // soft hyphen
        {"Ausschu\u0308ttung", "ausschuettung"}, // decomposed ü
        // the folded form is folded already, however the marks were written
        {"T\u0308", "\u1E97"}, // folds to t + mark, which composes
        {"\u1E97", "\u1E97"},
        {"Aa\u00AD\u0308", "aae"},   // mark behind a soft hyphen
        {"\u00C4\u0301", "a\u00E9"}, // the e of "ae" takes the acute that followed
    };
    for (const auto &[ein, aus] : faelle) {
        const QString gefaltet = SuchFalten(QString::fromUtf8(ein));
        EXPECT_EQ(gefaltet, QString::fromUtf8(aus)) << ein;
        EXPECT_EQ(SuchFalten(gefaltet), gefaltet) << ein;
    }
}

// Hits as the search sees them, given back in the page's own letters.
TEST(Fundstellen, GefaltetGefundenImOriginalBeschrieben)
{
    struct Fall
    {
        const char *text;
        const char *wort;
        QList<Fundstelle> erwartet;
    };
    const Fall faelle[] = {
        {"Die Ausschüttung", "ausschuettung", {{4, 12}}},
        {"Die Ausschüttung", "Ausschüttung", {{4, 12}}},
        {"AUSSCHUETTUNG und Ausschüttung", "ausschüttung", {{0, 13}, {18, 12}}},
        {"Straße, Strasse", "STRASSE", {{0, 6}, {8, 7}}},
        {"Ausschu\u0308ttung", "ausschuettung", {{0, 13}}}, // decomposed ü: both code units
        {"Au\u00ADsschüttung", "ausschüttung", {{0, 13}}},  // soft hyphen inside the hit
        {"Grüße", "u", {{2, 1}}},                           // inside ü: the whole letter
        {"üe", "ee", {{0, 2}}},
        {"Quote", "", {}},
        {"Quote", "Planer", {}},
        {"aaaa", "aa", {{0, 2}, {2, 2}}},
    };
    for (const Fall &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(Fundstellen(text, QString::fromUtf8(f.wort)), f.erwartet) << f.text << " / " << f.wort;
    }
}

TEST(VolltextSuche, AlleWoerterNachTreffernSortiert)
{
    auto seite = [](const char *pfad, const char *titel, const char *text) {
        return SuchSeite{QString::fromUtf8(pfad), QString::fromUtf8(titel), SuchFalten(QString::fromUtf8(text))};
    };
    const QList<SuchSeite> seiten = {
        seite("/a.html", "Anteil", "Die Ausschüttung. AUSSCHÜTTUNG und Ausschüttungsanteil, Provision."),
        seite("/b.html", "Beta", "Eine Ausschuettung an der Straße."),
        seite("/c.html", "Gamma", "Nichts davon."),
        seite("/d.html", "Alpha", "Eine Ausschüttung an der Strasse."),
    };
    auto suche = [&](const char *anfrage) {
        QStringList ergebnis;
        for (const SuchTreffer &t : VolltextSuche(seiten, QString::fromUtf8(anfrage)))
            ergebnis << QStringLiteral("%1:%2").arg(t.pfad).arg(t.treffer);
        return ergebnis;
    };
    // ties go by title: Alpha before Beta
    EXPECT_EQ(suche("ausschüttung"), (QStringList{"/a.html:3", "/d.html:1", "/b.html:1"}));
    EXPECT_EQ(suche("AUSSCHUETTUNG"), suche("ausschüttung"));
    EXPECT_EQ(suche("straße ausschüttung"), (QStringList{"/d.html:2", "/b.html:2"}));
    EXPECT_EQ(suche("Provision Straße"), QStringList{});
    EXPECT_EQ(suche("   "), QStringList{});
    EXPECT_EQ(suche("\"Provision\""), QStringList{"/a.html:1"});
}

} // namespace
