#pragma once

// The help file's text side, without any window: the contents and index
// files (HTML site maps), the plain text and title of a page, and the
// full-text search over every page.

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a site map (contents or index): its caption, the pages it
// leads to ("seiten/planer.html", as written in the file) and the entries
// nested below it.
struct SitemapEintrag
{
    QString name;
    QStringList orte;
    QList<SitemapEintrag> kinder;
};

// Reads a contents (.hhc) or index (.hhk) file. Unknown tags are skipped, a
// missing closing tag ends the entry or level it belongs to; lists nested
// deeper than 32 levels are read into the level above.
QList<SitemapEintrag> SitemapLesen(const QString &html);

// Replaces character references (&uuml; &#252; &#xFC; &amp; ...).
QString HtmlEntitaetenAufloesen(const QString &text);

// The text a reader sees on a page: without tags, scripts and style sheets,
// references resolved, white space collapsed.
QString SeitenText(const QString &html);
// The page's <title>, or its first <h1>, or empty.
QString SeitenTitel(const QString &html);

// The form in which the search compares words: case folded, composed, and
// with ä/ö/ü/ß written as ae/oe/ue/ss, so that "Ausschüttung", "AUSSCHÜTTUNG"
// and "Ausschuettung" are the same word, and "Straße" the same as "Strasse".
QString SuchFalten(const QString &text);

struct SuchSeite
{
    QString pfad;
    QString titel;
    QString gefaltet; // SuchFalten(SeitenText(...))
};

struct SuchTreffer
{
    QString pfad;
    QString titel;
    int treffer = 0;
};

// Where `wort` stands in `text` as the search compares them (SuchFalten): the
// start and length of each hit in `text` itself, left to right, hits not
// overlapping. "Ausschuettung" finds "Ausschüttung" and "strasse" "Straße";
// a hit that begins or ends inside a letter written as two ("ue" of "ü")
// covers that whole letter.
struct Fundstelle
{
    int anfang = 0;
    int laenge = 0;
    bool operator==(const Fundstelle &b) const { return anfang == b.anfang && laenge == b.laenge; }
};
QList<Fundstelle> Fundstellen(const QString &text, const QString &wort);

// The pages that hold every word of the query (anywhere, also inside a longer
// word), most hits first, then by title. An empty query finds nothing.
QList<SuchTreffer> VolltextSuche(const QList<SuchSeite> &seiten, const QString &anfrage);
