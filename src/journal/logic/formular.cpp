/*
 * Turns bets into the texts the entry dialog edits, and back. A form is filled from a window's
 * proposal or from a stored bet; the way back copies the basis bet, overwrites it with the form's
 * fields and runs four readers in turn, stopping at the first error text. Their order counts: the
 * stake per line and the games must be in the bet before a system's stake can be worked out from
 * them. Amounts are 64-bit cents, tested for overflow before they are added or multiplied.
 */
#include "journal/logic/formular.h"

#include <optional>

#include "core/ausgaenge.h"

namespace {

QString tippQuoteText(const TWettvorschlag::Spiel &s) { return s.quoteText.trimmed(); }

QString spielName(std::size_t i, const QString &text)
{
    // Game i = 0 with the text "A – B" becomes "Spiel 1 (A – B)". The typed text goes in with the
    // last arg(), so a "%1" typed into it is left alone.
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("Spiel %1").arg(i + 1) : QStringLiteral("Spiel %1 (%2)").arg(i + 1).arg(t);
}

QString keinBetrag(const QString &was, const QString &text)
{
    return QStringLiteral("%1 „%2“ ist kein Betrag in Euro und Cent (zum Beispiel 10,00).").arg(was, text);
}

QString keineQuote(const QString &wer, const QString &was, const QString &text)
{
    return QStringLiteral("%1: %2 „%3“ ist keine Quote über 1 mit höchstens vier Nachkommastellen.")
        .arg(wer, was, text);
}

// Planner stakes: whole euros as the planner shows them, or euros and cents.
std::optional<std::int64_t> planerCent(const QString &text)
{
    const QString t = text.trimmed();
    // Empty counts as a stake of zero, for an outcome not played. nullopt is left for a text that
    // was typed but doesn't read, so callers must keep the two apart.
    if (t.isEmpty())
        return 0;
    return CentAusText(t);
}

} // namespace

TWettFormular FormularAusVorschlag(const TWettvorschlag &v, const QDateTime &zeit, const TSteuer &steuerVorgabe)
{
    TWettFormular f;
    f.zeit = zeit;
    f.steuer = steuerVorgabe;
    switch (v.art) {
    case TWettvorschlag::Art::Kombi:
        f.art = v.spiele.size() == 1 ? TWettArt::Einzel : TWettArt::Kombi;
        break;
    case TWettvorschlag::Art::System:
        f.art = TWettArt::System;
        // The profile arrives as a plain number and is cast only after its range check. The rate
        // counts only along with a valid profile, and a negative one leaves the default's rate
        // standing.
        if (v.steuerProfil >= 0 && v.steuerProfil < SteuerProfilAnzahl) {
            f.steuer.profil = static_cast<TSteuerProfil>(v.steuerProfil);
            if (v.steuersatz >= 0)
                f.steuer.satz = v.steuersatz;
        }
        break;
    case TWettvorschlag::Art::Planer:
        f.art = TWettArt::Planer;
        break;
    }
    f.steuersatzText = SteuersatzText(f.steuer.satz);
    for (const TWettvorschlag::Spiel &s : v.spiele)
        f.spiele.push_back({s.text.trimmed(), s.tipp, tippQuoteText(s), s.bank, TErgebnis::Offen, QString()});
    // A planner bet without games still gets one blank game. Its missing tip is no obstacle later:
    // spielLesen asks for neither tip nor odds in a planner bet.
    if (f.art == TWettArt::Planer && f.spiele.empty())
        f.spiele.push_back({});
    f.systeme = v.systeme;
    f.reiheneinsatzText = v.reiheneinsatzText.trimmed();
    f.planerEinsaetze = v.planerEinsaetze;
    f.planerQuoten = v.planerQuoten;
    for (QString &t : f.planerEinsaetze)
        t = t.trimmed();
    for (QString &t : f.planerQuoten)
        t = t.trimmed();
    // The odds sheet's stake is whole euros: shown with its cents here.
    const QString einsatz = v.einsatzText.trimmed();
    const std::optional<std::int64_t> cent = CentAusText(einsatz);
    f.einsatzText = cent ? CentText(*cent, false) : einsatz;
    return f;
}

TWettFormular FormularAusWette(const TWette &w)
{
    TWettFormular f;
    f.art = w.art;
    f.zeit = w.zeit;
    f.buchmacher = w.buchmacher;
    f.einsatzText = CentText(w.einsatz, false);
    f.steuer = w.steuer;
    f.steuersatzText = SteuersatzText(w.steuer.satz);
    f.notiz = w.notiz;
    for (const TWettSpiel &s : w.spiele)
        f.spiele.push_back({s.text, s.tipp, s.quoteText, s.bank, s.ergebnis, s.schlussquoteText});
    f.systeme = w.systeme;
    f.reiheneinsatzText = CentText(w.reiheneinsatz, false);
    for (std::size_t i = 0; i < 3; ++i) {
        // A stake of zero becomes an empty text, which planerCent reads as zero again, so an
        // outcome not played survives the way through the form.
        f.planerEinsaetze[i] = w.planer[i].einsatz ? CentText(w.planer[i].einsatz, false) : QString();
        f.planerQuoten[i] = w.planer[i].quoteText;
    }
    return f;
}

TWette SystemGeruest(const TWettFormular &f)
{
    TWette w;
    w.art = TWettArt::System;
    w.systeme = f.systeme;
    for (const TWettFormular::Spiel &s : f.spiele) {
        TWettSpiel spiel;
        spiel.bank = s.bank;
        w.spiele.push_back(spiel);
    }
    return w;
}

QString AbgeleiteterEinsatz(const TWettFormular &f)
{
    if (f.art == TWettArt::System) {
        const TWette w = SystemGeruest(f);
        const std::optional<std::int64_t> reihe = CentAusText(f.reiheneinsatzText.trimmed());
        const std::int64_t reihen = SystemReihenAnzahl(w);
        // The line count is tested first, so the division can't be by zero, and dividing the limit
        // shows an overflow without causing one. 4 lines at 250 cents make 1000 cents.
        if (!reihe || reihen <= 0 || *reihe > INT64_MAX / reihen)
            return QString();
        return CentText(reihen * *reihe, false);
    }
    if (f.art == TWettArt::Planer) {
        std::int64_t summe = 0;
        for (const QString &t : f.planerEinsaetze) {
            const std::optional<std::int64_t> cent = planerCent(t);
            // Compares with the room left below the limit before adding; testing the sum
            // afterwards would be too late, as signed overflow is undefined.
            if (!cent || *cent > INT64_MAX - summe)
                return QString();
            summe += *cent;
        }
        return CentText(summe, false);
    }
    return f.einsatzText;
}

namespace {

// Each reader below fills its part of the bet and returns the error, if any.

QString steuerLesen(const TWettFormular &f, TWette &w)
{
    // The rate has to read only when a tax applies. Without one, an unreadable text falls back to
    // the standard rate instead of stopping the bet. Rates are hundredths of a percent: "5,3" is
    // 530.
    if (f.steuer.profil != TSteuerProfil::Keine) {
        const std::optional<int> satz = SteuersatzAusText(f.steuersatzText.trimmed());
        if (!satz)
            return QStringLiteral("Der Steuersatz „%1“ ist keine Zahl von 0 bis unter 100 mit höchstens "
                                  "zwei Nachkommastellen.")
                .arg(f.steuersatzText);
        w.steuer.satz = *satz;
    } else {
        w.steuer.satz = SteuersatzAusText(f.steuersatzText.trimmed()).value_or(StandardSteuersatz);
    }
    return {};
}

QString planerEinsaetzeLesen(const TWettFormular &f, TWette &w)
{
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<std::int64_t> cent = planerCent(f.planerEinsaetze[i]);
        const QString wer = QStringLiteral("Ausgang „%1“").arg(TippText(static_cast<int>(i)));
        if (!cent)
            return keinBetrag(wer + QStringLiteral(": der Einsatz"), f.planerEinsaetze[i]);
        if (*cent > INT64_MAX - summe)
            return keinBetrag(wer + QStringLiteral(": der Einsatz"), f.planerEinsaetze[i]);
        w.planer[i].einsatz = *cent;
        summe += *cent;
        if (*cent == 0)
            continue; // an outcome not played needs no odds
        const std::optional<double> q = QuoteAusText(f.planerQuoten[i].trimmed());
        if (!q)
            return keineQuote(wer, QStringLiteral("die Quote"), f.planerQuoten[i]);
        w.planer[i].quoteText = f.planerQuoten[i].trimmed();
        w.planer[i].quote = *q;
    }
    if (summe <= 0)
        return QStringLiteral("Auf keinen Ausgang ist etwas gesetzt.");
    w.einsatz = summe;
    return {};
}

QString einsatzLesen(const TWettFormular &f, TWette &w)
{
    switch (f.art) {
    case TWettArt::Kombi:
    case TWettArt::Einzel: {
        const std::optional<std::int64_t> cent = CentAusText(f.einsatzText.trimmed());
        if (!cent || *cent <= 0)
            return keinBetrag(QStringLiteral("Der Einsatz"), f.einsatzText);
        w.einsatz = *cent;
        break;
    }
    // Sets just the stake per line. The total still holds the basis's value until
    // systemEinsatzRechnen replaces it, once the games are read.
    case TWettArt::System: {
        const std::optional<std::int64_t> reihe = CentAusText(f.reiheneinsatzText.trimmed());
        if (!reihe || *reihe <= 0)
            return keinBetrag(QStringLiteral("Der Einsatz je Reihe"), f.reiheneinsatzText);
        w.reiheneinsatz = *reihe;
        break;
    }
    case TWettArt::Planer:
        return planerEinsaetzeLesen(f, w);
    }
    return {};
}

// Game i (from 0) of the form.
QString spielLesen(const TWettFormular &f, std::size_t i, TWettSpiel &spiel)
{
    const TWettFormular::Spiel &s = f.spiele[i];
    spiel.text = s.text.trimmed();
    spiel.bank = f.art == TWettArt::System && s.bank;
    spiel.ergebnis = s.ergebnis;
    const QString wer = spielName(i, s.text);
    if (f.art != TWettArt::Planer) {
        if (s.tipp < 0 || s.tipp > 2)
            return QStringLiteral("%1 hat keinen Tipp.").arg(wer);
        spiel.tipp = s.tipp;
        const std::optional<double> q = QuoteAusText(s.quoteText.trimmed());
        if (!q)
            return keineQuote(wer, QStringLiteral("die Quote"), s.quoteText);
        spiel.quoteText = s.quoteText.trimmed();
        spiel.quote = *q;
    }
    const QString schluss = s.schlussquoteText.trimmed();
    if (!schluss.isEmpty()) {
        const std::optional<double> q = QuoteAusText(schluss);
        if (!q)
            return keineQuote(wer, QStringLiteral("die Schlussquote"), s.schlussquoteText);
        spiel.schlussquoteText = schluss;
        spiel.schlussquote = *q;
    }
    return {};
}

QString spieleLesen(const TWettFormular &f, TWette &w)
{
    // The bet began as a copy of the basis, whose games would otherwise stay in front of the
    // form's.
    w.spiele.clear();
    for (std::size_t i = 0; i < f.spiele.size(); ++i) {
        TWettSpiel spiel;
        if (QString fehler = spielLesen(f, i, spiel); !fehler.isEmpty())
            return fehler;
        w.spiele.push_back(spiel);
    }
    return {};
}

// A system bet's stake is the number of its lines times the stake per line.
QString systemEinsatzRechnen(const TWettFormular &f, TWette &w)
{
    if (f.art != TWettArt::System)
        return {};
    // Counts the lines from the games and bankers already in the bet, so spieleLesen must have run
    // before. The division below guards the product as in AbgeleiteterEinsatz.
    const std::int64_t reihen = SystemReihenAnzahl(w);
    if (reihen <= 0)
        return QStringLiteral("Die Systemwette hat kein spielbares System.");
    if (w.reiheneinsatz > INT64_MAX / reihen)
        return keinBetrag(QStringLiteral("Der Einsatz je Reihe"), f.reiheneinsatzText);
    w.einsatz = reihen * w.reiheneinsatz;
    return {};
}

} // namespace

TFormularLesung WetteAusFormular(const TWettFormular &f, const TWette &basis)
{
    TFormularLesung l;
    TWette &w = l.wette;
    w = basis;
    w.art = f.art;
    w.zeit = f.zeit;
    w.buchmacher = f.buchmacher.trimmed();
    w.notiz = f.notiz.trimmed();
    w.steuer.profil = f.steuer.profil;
    // Systems, stake per line and planner stakes are reset before the readers run, so a bet
    // changed from one kind to another keeps nothing of the old kind.
    w.systeme = f.art == TWettArt::System ? f.systeme : 0;
    w.reiheneinsatz = 0;
    w.planer = {};

    if (!w.zeit.isValid())
        return l.fehler = QStringLiteral("Datum und Uhrzeit der Wette fehlen."), l;
    for (QString (*lesen)(const TWettFormular &, TWette &) :
         {steuerLesen, einsatzLesen, spieleLesen, systemEinsatzRechnen})
        if (QString fehler = lesen(f, w); !fehler.isEmpty())
            return l.fehler = fehler, l;

    // The readers judge one field at a time, WettePruefen the finished bet. After an early return
    // above, the bet is only partly filled; an empty error text is what makes it usable.
    l.fehler = WettePruefen(w);
    return l;
}
