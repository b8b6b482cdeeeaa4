#include "help/logic/hilfetext.h"

#include <algorithm>

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

const QHash<QString, QChar> &benannteZeichen()
{
    static const QHash<QString, QChar> tabelle = {
        {QStringLiteral("amp"), QChar(u'&')},      {QStringLiteral("lt"), QChar(u'<')},
        {QStringLiteral("gt"), QChar(u'>')},       {QStringLiteral("quot"), QChar(u'"')},
        {QStringLiteral("apos"), QChar(u'\'')},    {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("auml"), QChar(0xE4)},     {QStringLiteral("ouml"), QChar(0xF6)},
        {QStringLiteral("uuml"), QChar(0xFC)},     {QStringLiteral("Auml"), QChar(0xC4)},
        {QStringLiteral("Ouml"), QChar(0xD6)},     {QStringLiteral("Uuml"), QChar(0xDC)},
        {QStringLiteral("szlig"), QChar(0xDF)},    {QStringLiteral("euro"), QChar(0x20AC)},
        {QStringLiteral("ndash"), QChar(0x2013)},  {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("bdquo"), QChar(0x201E)},  {QStringLiteral("ldquo"), QChar(0x201C)},
        {QStringLiteral("rdquo"), QChar(0x201D)},  {QStringLiteral("sbquo"), QChar(0x201A)},
        {QStringLiteral("lsquo"), QChar(0x2018)},  {QStringLiteral("rsquo"), QChar(0x2019)},
        {QStringLiteral("hellip"), QChar(0x2026)}, {QStringLiteral("copy"), QChar(0xA9)},
        {QStringLiteral("times"), QChar(0xD7)},    {QStringLiteral("middot"), QChar(0xB7)},
        {QStringLiteral("eacute"), QChar(0xE9)},   {QStringLiteral("raquo"), QChar(0xBB)},
        {QStringLiteral("laquo"), QChar(0xAB)},    {QStringLiteral("shy"), QChar(0xAD)}};
    return tabelle;
}

// Attributes of one tag: name (lower case) -> value with references resolved.
QHash<QString, QString> attribute(const QString &inhalt)
{
    static const QRegularExpression muster(
        QStringLiteral(R"re((\w[\w-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> ergebnis;
    for (auto it = muster.globalMatch(inhalt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString wert = m.captured(2);
        if (m.capturedStart(3) >= 0)
            wert = m.captured(3);
        else if (m.capturedStart(4) >= 0)
            wert = m.captured(4);
        ergebnis.insert(m.captured(1).toLower(), HtmlEntitaetenAufloesen(wert));
    }
    return ergebnis;
}

// Deeper lists of a contents file are read into the level above: a crafted
// file of 100,000 nested lists would otherwise overflow the stack of every
// recursive walk over the tree, its destruction included.
constexpr int SitemapTiefe = 32;

// Site-map reader state: the list that new entries go into, one per open <UL>.
struct SitemapLeser
{
    QList<QList<SitemapEintrag> *> ebenen;
    bool imObjekt = false;
    SitemapEintrag aktuell;

    void tag(const QString &name, bool schliessend, const QString &rest)
    {
        if (name == QLatin1String("ul") && !schliessend) {
            QList<SitemapEintrag> *oben = ebenen.constLast();
            // A nested list belongs to the entry before it; a list without one is flattened,
            // and so is any list deeper than the cap (the tree is walked recursively).
            if (ebenen.size() > SitemapTiefe)
                ebenen.append(oben);
            else if (ebenen.size() > 1 || !oben->isEmpty())
                ebenen.append(oben->isEmpty() ? oben : &oben->last().kinder);
            else
                ebenen.append(oben);
        } else if (name == QLatin1String("ul")) {
            if (ebenen.size() > 1)
                ebenen.removeLast();
        } else if (name == QLatin1String("object") && !schliessend) {
            const QString typ = attribute(rest).value(QStringLiteral("type")).toLower();
            imObjekt = typ == QLatin1String("text/sitemap");
            aktuell = SitemapEintrag{};
        } else if (name == QLatin1String("object") && imObjekt) {
            imObjekt = false;
            if (!aktuell.name.isEmpty() || !aktuell.orte.isEmpty())
                ebenen.constLast()->append(aktuell);
        } else if (name == QLatin1String("param") && imObjekt) {
            const QHash<QString, QString> a = attribute(rest);
            const QString art = a.value(QStringLiteral("name")).toLower();
            const QString wert = a.value(QStringLiteral("value")).trimmed();
            if (art == QLatin1String("name") && aktuell.name.isEmpty())
                aktuell.name = wert;
            else if (art == QLatin1String("local") && !wert.isEmpty())
                aktuell.orte.append(wert);
        }
    }
};

QString ohneTags(QString html)
{
    static const QRegularExpression unsichtbar(QStringLiteral(R"(<(script|style|head)\b.*?</\1\s*>)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kommentar(QStringLiteral("<!--.*?-->"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    html.remove(kommentar);
    html.remove(unsichtbar);
    html.replace(tags, QStringLiteral(" "));
    return html;
}

int vorkommen(const QString &text, const QString &wort)
{
    int n = 0;
    for (qsizetype pos = text.indexOf(wort); pos >= 0; pos = text.indexOf(wort, pos + wort.size()))
        ++n;
    return n;
}

} // namespace

QString HtmlEntitaetenAufloesen(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression muster(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z][A-Za-z0-9]{1,9});"));
    QString ergebnis;
    qsizetype letztes = 0;
    for (auto it = muster.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        QString ersatz = m.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t zeichen = code;
                ersatz = QString::fromUcs4(&zeichen, 1);
            }
        } else if (benannteZeichen().contains(name)) {
            ersatz = benannteZeichen().value(name);
        }
        ergebnis += QStringView(text).mid(letztes, m.capturedStart() - letztes);
        ergebnis += ersatz;
        letztes = m.capturedEnd();
    }
    ergebnis += QStringView(text).mid(letztes);
    return ergebnis;
}

QList<SitemapEintrag> SitemapLesen(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)"));
    QList<SitemapEintrag> wurzel;
    SitemapLeser leser;
    leser.ebenen.append(&wurzel);
    static const QRegularExpression kommentar(QStringLiteral("<!--.*?-->"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QString ohneKommentare = QString(html).remove(kommentar);
    for (auto it = tag.globalMatch(ohneKommentare); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        leser.tag(m.captured(2).toLower(), !m.captured(1).isEmpty(), m.captured(3));
    }
    if (leser.imObjekt && (!leser.aktuell.name.isEmpty() || !leser.aktuell.orte.isEmpty()))
        leser.ebenen.constLast()->append(leser.aktuell);
    return wurzel;
}

QString SeitenText(const QString &html)
{
    return HtmlEntitaetenAufloesen(ohneTags(html)).replace(QChar(0xA0), QLatin1Char(' ')).simplified();
}

QString SeitenTitel(const QString &html)
{
    static const QRegularExpression titel(QStringLiteral(R"(<title\b[^>]*>(.*?)</title\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression h1(QStringLiteral(R"(<h1\b[^>]*>(.*?)</h1\s*>)"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpression *muster : {&titel, &h1}) {
        const QString gefunden = SeitenText(muster->match(html).captured(1));
        if (!gefunden.isEmpty())
            return gefunden;
    }
    return {};
}

// Folding must give the same form for a text and for its own folded form, or
// a query typed one way misses a page written the other way: the soft hyphen
// goes first, as it would keep a letter and its mark apart; case folding works
// on the decomposed text, since a letter and its mark can fold to a pair that
// composes anew ("T" + U+0308 folds to "t" + U+0308, which composes to U+1E97);
// and after "ä" -> "ae" the "e" may compose with a mark that followed.
QString SuchFalten(const QString &text)
{
    QString t = text;
    t.remove(QChar(0xAD)); // soft hyphen
    t = t.normalized(QString::NormalizationForm_D).toCaseFolded().normalized(QString::NormalizationForm_C);
    t.replace(QChar(0xDF), QLatin1String("ss"));   // ß
    t.replace(QChar(0x1E9E), QLatin1String("ss")); // capital ẞ, should folding keep it
    t.replace(QChar(0xE4), QLatin1String("ae"));
    t.replace(QChar(0xF6), QLatin1String("oe"));
    t.replace(QChar(0xFC), QLatin1String("ue"));
    return t.normalized(QString::NormalizationForm_C);
}

QList<Fundstelle> Fundstellen(const QString &text, const QString &wort)
{
    QList<Fundstelle> ergebnis;
    const QString gesucht = SuchFalten(wort);
    if (gesucht.isEmpty())
        return ergebnis;
    // The folded text, each of its characters with the span of the letter
    // (with its marks) in `text` it came from.
    QString gefaltet;
    QList<int> von, bis;
    QTextBoundaryFinder buchstaben(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype i = 0, n = buchstaben.toNextBoundary(); n > i; i = n, n = buchstaben.toNextBoundary()) {
        for (const QChar c : SuchFalten(text.mid(i, n - i))) {
            gefaltet += c;
            von.append(int(i));
            bis.append(int(n));
        }
    }
    for (qsizetype p = gefaltet.indexOf(gesucht); p >= 0; p = gefaltet.indexOf(gesucht, p + gesucht.size())) {
        const int anfang = von[p], ende = bis[p + gesucht.size() - 1];
        if (!ergebnis.isEmpty() && anfang < ergebnis.last().anfang + ergebnis.last().laenge)
            continue; // the letter it begins in was taken by the hit before
        ergebnis.append({anfang, ende - anfang});
    }
    return ergebnis;
}

QList<SuchTreffer> VolltextSuche(const QList<SuchSeite> &seiten, const QString &anfrage)
{
    const QStringList woerter =
        SuchFalten(anfrage).split(QRegularExpression(QStringLiteral(R"([\s"]+)")), Qt::SkipEmptyParts);
    QList<SuchTreffer> ergebnis;
    if (woerter.isEmpty())
        return ergebnis;
    for (const SuchSeite &seite : seiten) {
        int summe = 0;
        bool alle = true;
        for (const QString &wort : woerter) {
            const int n = vorkommen(seite.gefaltet, wort);
            alle = alle && n > 0;
            summe += n;
        }
        if (alle)
            ergebnis.append({seite.pfad, seite.titel, summe});
    }
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const SuchTreffer &a, const SuchTreffer &b) {
        if (a.treffer != b.treffer)
            return a.treffer > b.treffer;
        return QString::localeAwareCompare(a.titel, b.titel) < 0;
    });
    return ergebnis;
}
