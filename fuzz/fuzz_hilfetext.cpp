// The help texts without the archive: any bytes as a page, contents or index
// file. Properties: a site map holds no entry without caption and page;
// resolving references never lengthens a text; page text and title come out
// with white space collapsed; folding is idempotent; and a search for any
// word of the page's own text finds that page.

#include <QRegularExpression>

#include "help/logic/chm.h"
#include "help/logic/hilfetext.h"
#include "fuzz_gemeinsam.h"

namespace {

void SitemapPruefen(const QList<SitemapEintrag> &eintraege)
{
    for (const SitemapEintrag &e : eintraege) {
        PRUEFE(!e.name.isEmpty() || !e.orte.isEmpty());
        SitemapPruefen(e.kinder);
    }
}

bool Zusammengefasst(const QString &text) { return text == text.simplified(); }

// A search for one word of the page text (as a user would type it) finds the page.
void SuchePruefen(const QString &text)
{
    const QList<SuchSeite> seiten = {{QStringLiteral("/seite.html"), QStringLiteral("Seite"), SuchFalten(text)}};
    const QStringList woerter = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int geprueft = 0;
    for (const QString &wort : woerter) {
        if (++geprueft > 8)
            break;
        static const QRegularExpression trenner(QStringLiteral(R"([\s"]+)"));
        if (SuchFalten(wort).split(trenner, Qt::SkipEmptyParts).isEmpty())
            continue; // nothing left to search for
        const QList<SuchTreffer> treffer = VolltextSuche(seiten, wort);
        PRUEFE(treffer.size() == 1 && treffer.first().treffer >= 1);
    }
    PRUEFE(VolltextSuche(seiten, QString()).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    const QString html = HilfeTextAusBytes(QByteArray(reinterpret_cast<const char *>(daten), qsizetype(n)));

    SitemapPruefen(SitemapLesen(html));

    const QString aufgeloest = HtmlEntitaetenAufloesen(html);
    PRUEFE(aufgeloest.size() <= html.size());
    PRUEFE(html.contains(QLatin1Char('&')) || aufgeloest == html);

    const QString text = SeitenText(html);
    PRUEFE(Zusammengefasst(text));
    PRUEFE(Zusammengefasst(SeitenTitel(html)));

    const QString gefaltet = SuchFalten(text);
    PRUEFE(SuchFalten(gefaltet) == gefaltet);
    PRUEFE(SuchFalten(html) == SuchFalten(SuchFalten(html)));

    SuchePruefen(text);
    return 0;
}
