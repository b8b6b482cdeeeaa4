#include "journal/logic/wette.h"

#include <algorithm>
#include <cmath>

#include <QUuid>

namespace {

const char *const ArtTexte[4] = {"Kombi", "System", "Einzel", "Planer"};
const char *const ErgebnisNamen[5] = {"offen", "1", "0", "2", "ausgefallen"};
const char *const ZustandTexte[4] = {"offen", "gewonnen", "verloren", "ausgezahlt"};

// Limits of what a bet may hold, so that no amount overflows and no text
// grows without end.
constexpr std::int64_t MaxEinsatz = 100'000'000'000LL; // one billion euros in cents
constexpr long double MaxAuszahlung = 4.0e15L;         // cents
constexpr double MaxQuote = 100000.0;
constexpr int MaxSpiele = 15;
constexpr int MaxTextLaenge = 200;
constexpr int MaxNotizLaenge = 4000;

// A game's part in a row or accumulator once its result is known.
enum class TStand { Offen, Richtig, Falsch, Ausgefallen };

TStand stand(const TWettSpiel &s)
{
    if (s.ergebnis == TErgebnis::Offen)
        return TStand::Offen;
    if (s.ergebnis == TErgebnis::Ausgefallen)
        return TStand::Ausgefallen;
    return s.ergebnis == ErgebnisDesTipps(s.tipp) ? TStand::Richtig : TStand::Falsch;
}

// Sums of the rows' odds products of a system bet: of the rows already won,
// and of the rows won or still open with every open game right.
struct TReihenSummen
{
    long double gewonnen = 0;
    long double moeglich = 0;
    bool offen = false; // some row is neither won nor lost
    std::int64_t reihen = 0;
};

// The odds product of some games as far as their results are known: what
// they have won, what they could still win, and whether one lost or is open.
struct TTeilprodukt
{
    long double faktor = 1, moeglich = 1;
    bool falsch = false, offen = false;

    void mit(const TWettSpiel &s)
    {
        switch (stand(s)) {
        case TStand::Falsch:
            falsch = true;
            break;
        case TStand::Offen:
            offen = true;
            moeglich *= s.quote;
            break;
        case TStand::Richtig:
            faktor *= s.quote;
            moeglich *= s.quote;
            break;
        case TStand::Ausgefallen:
            break;
        }
    }
};

TReihenSummen reihenSummen(const TWette &w)
{
    TReihenSummen r;
    TTeilprodukt bank;
    std::vector<const TWettSpiel *> andere;
    for (const TWettSpiel &s : w.spiele) {
        if (s.bank)
            bank.mit(s);
        else
            andere.push_back(&s);
    }
    const int m = static_cast<int>(andere.size());
    // Every subset of the other games of a chosen size is a row.
    const std::uint32_t ende = m >= 32 ? 0 : (1u << m);
    for (std::uint32_t maske = 1; maske < ende; ++maske) {
        const int k = __builtin_popcount(maske);
        if (!(w.systeme & (1u << k)))
            continue;
        ++r.reihen;
        TTeilprodukt reihe;
        reihe.falsch = bank.falsch;
        reihe.offen = bank.offen;
        for (int i = 0; i < m && !reihe.falsch; ++i)
            if (maske & (1u << i))
                reihe.mit(*andere[static_cast<std::size_t>(i)]);
        if (reihe.falsch)
            continue;
        if (reihe.offen) {
            r.offen = true;
            r.moeglich += bank.moeglich * reihe.moeglich;
        } else {
            r.gewonnen += bank.faktor * reihe.faktor;
            r.moeglich += bank.faktor * reihe.faktor;
        }
    }
    return r;
}

// The largest payout before tax the bet could reach, in cents.
long double hoechsteAuszahlung(const TWette &w)
{
    switch (w.art) {
    case TWettArt::Kombi:
    case TWettArt::Einzel: {
        long double q = 1;
        for (const TWettSpiel &s : w.spiele)
            q *= s.quote;
        return static_cast<long double>(w.einsatz) * q;
    }
    case TWettArt::System: {
        TWette alleOffen = w;
        for (TWettSpiel &s : alleOffen.spiele)
            s.ergebnis = TErgebnis::Offen;
        const TReihenSummen r = reihenSummen(alleOffen);
        return r.reihen > 0 ? static_cast<long double>(w.einsatz) * r.moeglich / static_cast<long double>(r.reihen) : 0;
    }
    case TWettArt::Planer: {
        long double hoechst = 0;
        for (const TPlanerAusgang &a : w.planer)
            hoechst = std::max(hoechst, static_cast<long double>(a.einsatz) * a.quote);
        return hoechst;
    }
    }
    return 0;
}

bool quoteGut(double q) { return std::isfinite(q) && q > 1.0 && q <= MaxQuote; }

} // namespace

QString WettArtText(TWettArt art) { return QString::fromLatin1(ArtTexte[static_cast<int>(art)]); }

TWettArt SichtbareArt(TWettArt art) { return art == TWettArt::Planer ? TWettArt::Einzel : art; }

QString WettArtAnzeige(TWettArt art) { return WettArtText(SichtbareArt(art)); }

std::optional<TWettArt> WettArtAusText(const QString &text)
{
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(ArtTexte[i]))
            return static_cast<TWettArt>(i);
    return std::nullopt;
}

QString ErgebnisText(TErgebnis e) { return QString::fromLatin1(ErgebnisNamen[static_cast<int>(e)]); }

QStringList ErgebnisTexte()
{
    QStringList l;
    for (const char *t : ErgebnisNamen)
        l << QString::fromLatin1(t);
    return l;
}

std::optional<TErgebnis> ErgebnisAusText(const QString &text)
{
    for (int i = 0; i < 5; ++i)
        if (text == QLatin1String(ErgebnisNamen[i]))
            return static_cast<TErgebnis>(i);
    return std::nullopt;
}

TErgebnis ErgebnisDesTipps(int tipp) { return static_cast<TErgebnis>(tipp + 1); }

QString WettZustandText(TWettZustand z) { return QString::fromLatin1(ZustandTexte[static_cast<int>(z)]); }

QString NeueWettId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::int64_t SystemReihenAnzahl(const TWette &w)
{
    if (w.art != TWettArt::System)
        return 0;
    int m = 0;
    for (const TWettSpiel &s : w.spiele)
        m += s.bank ? 0 : 1;
    if (m > MaxSpiele)
        return 0;
    std::int64_t n = 0;
    for (int k = 1; k <= m; ++k) {
        if (!(w.systeme & (1u << k)))
            continue;
        std::int64_t c = 1;
        for (int i = 0; i < k; ++i)
            c = c * (m - i) / (i + 1);
        n += c;
    }
    return n;
}

QString SystemText(const TWette &w)
{
    int m = 0, banken = 0;
    for (const TWettSpiel &s : w.spiele)
        (s.bank ? banken : m) += 1;
    QStringList systeme;
    for (int k = 1; k <= m && k < 32; ++k)
        if (w.systeme & (1u << k))
            systeme << QStringLiteral("%1 aus %2").arg(k).arg(m);
    QString t = systeme.join(QStringLiteral(", "));
    if (banken == 1)
        t += QStringLiteral(" + 1 Bank");
    else if (banken > 1)
        t += QStringLiteral(" + %1 Bänke").arg(banken);
    return t;
}

namespace {

QString kopfPruefen(const TWette &w)
{
    if (!w.id.isEmpty() && QUuid::fromString(w.id).isNull())
        return QStringLiteral("Die Kennung der Wette ist ungültig.");
    if (!w.zeit.isValid())
        return QStringLiteral("Bitte geben Sie Datum und Uhrzeit der Wette an.");
    // The chart counts every month between the first bet and the last.
    if (w.zeit.date().year() < 1900 || w.zeit.date().year() > 2999)
        return QStringLiteral("Das Datum der Wette muss zwischen 1900 und 2999 liegen.");
    if (w.buchmacher.size() > MaxTextLaenge)
        return QStringLiteral("Der Name des Buchmachers ist zu lang (höchstens %1 Zeichen).").arg(MaxTextLaenge);
    if (w.notiz.size() > MaxNotizLaenge)
        return QStringLiteral("Die Notiz ist zu lang (höchstens %1 Zeichen).").arg(MaxNotizLaenge);
    return {};
}

QString spielzahlPruefen(const TWette &w)
{
    const int n = static_cast<int>(w.spiele.size());
    switch (w.art) {
    case TWettArt::Kombi:
        if (n < 2 || n > MaxSpiele)
            return QStringLiteral("Eine Kombiwette braucht 2 bis %1 Spiele.").arg(MaxSpiele);
        break;
    case TWettArt::Einzel:
    case TWettArt::Planer:
        if (n != 1)
            return QStringLiteral("Eine Einzelwette und eine Wette des Planers haben genau ein Spiel.");
        break;
    case TWettArt::System:
        if (n < 2 || n > MaxSpiele)
            return QStringLiteral("Eine Systemwette braucht 2 bis %1 Spiele.").arg(MaxSpiele);
        break;
    }
    return {};
}

// Game i (from 0) of the bet.
QString spielPruefen(const TWette &w, int i)
{
    const TWettSpiel &s = w.spiele[static_cast<std::size_t>(i)];
    if (s.text.size() > MaxTextLaenge)
        return QStringLiteral("Der Text von Spiel %1 ist zu lang (höchstens %2 Zeichen).")
            .arg(i + 1)
            .arg(MaxTextLaenge);
    if (w.art != TWettArt::Planer) {
        if (s.tipp < 0 || s.tipp > 2)
            return QStringLiteral("Spiel %1 hat keinen gültigen Tipp.").arg(i + 1);
        if (!quoteGut(s.quote) || s.quoteText.isEmpty() || s.quoteText.size() > 20)
            return QStringLiteral("Die Quote von Spiel %1 muss größer als 1 sein.").arg(i + 1);
    }
    if (s.bank && w.art != TWettArt::System)
        return QStringLiteral("Nur eine Systemwette hat Bänke.");
    if (s.schlussquote != 0.0 && !quoteGut(s.schlussquote))
        return QStringLiteral("Die Schlussquote von Spiel %1 muss größer als 1 sein.").arg(i + 1);
    if (s.schlussquoteText.size() > 20 || (s.schlussquote == 0.0) != s.schlussquoteText.isEmpty())
        return QStringLiteral("Die Schlussquote von Spiel %1 ist ungültig.").arg(i + 1);
    if (static_cast<int>(s.ergebnis) < 0 || static_cast<int>(s.ergebnis) > 4)
        return QStringLiteral("Spiel %1 hat kein gültiges Ergebnis.").arg(i + 1);
    return {};
}

QString spielePruefen(const TWette &w)
{
    for (int i = 0; i < static_cast<int>(w.spiele.size()); ++i)
        if (QString fehler = spielPruefen(w, i); !fehler.isEmpty())
            return fehler;
    return {};
}

// The stake, and for a system bet its systems and stake per line.
QString einsatzPruefen(const TWette &w)
{
    if (!(w.einsatz > 0) || w.einsatz > MaxEinsatz)
        return QStringLiteral("Der Einsatz muss größer als 0 und höchstens 1.000.000.000,00 EUR sein.");
    if (w.art == TWettArt::System) {
        const int andere = static_cast<int>(
            std::count_if(w.spiele.begin(), w.spiele.end(), [](const TWettSpiel &s) { return !s.bank; }));
        if (andere == 0)
            return QStringLiteral("Mindestens ein Spiel darf keine Bank sein.");
        const std::uint32_t spielbar = ((andere >= 31 ? 0xFFFFFFFFu : (1u << (andere + 1))) - 1u) & ~1u;
        if (w.systeme == 0 || (w.systeme & ~spielbar))
            return QStringLiteral("Bitte wählen Sie Systeme von „1 aus %1“ bis „%1 aus %1“.").arg(andere);
        if (!(w.reiheneinsatz > 0) || w.reiheneinsatz * SystemReihenAnzahl(w) != w.einsatz)
            return QStringLiteral("Der Einsatz einer Systemwette ist die Zahl der Reihen mal der Einsatz je Reihe.");
    } else if (w.systeme != 0 || w.reiheneinsatz != 0) {
        return QStringLiteral("Nur eine Systemwette hat Systeme und einen Einsatz je Reihe.");
    }
    return {};
}

// The stakes per outcome, which only a bet of the planner has.
QString planerPruefen(const TWette &w)
{
    if (w.art != TWettArt::Planer) {
        for (const TPlanerAusgang &a : w.planer)
            if (a.einsatz != 0 || !a.quoteText.isEmpty())
                return QStringLiteral("Nur eine Wette des Planers hat Einsätze je Ausgang.");
        return {};
    }
    std::int64_t summe = 0;
    for (int i = 0; i < 3; ++i) {
        const TPlanerAusgang &a = w.planer[static_cast<std::size_t>(i)];
        if (a.einsatz < 0 || a.einsatz > MaxEinsatz)
            return QStringLiteral("Der Einsatz auf „%1“ ist ungültig.").arg(TippText(i));
        if (a.einsatz > 0 && (!quoteGut(a.quote) || a.quoteText.isEmpty() || a.quoteText.size() > 20))
            return QStringLiteral("Die Quote auf „%1“ muss größer als 1 sein.").arg(TippText(i));
        summe += a.einsatz;
    }
    if (summe != w.einsatz)
        return QStringLiteral("Der Einsatz einer Wette des Planers ist die Summe ihrer Einsätze.");
    return {};
}

// Tax, the amount paid out and the largest possible payout.
QString betraegePruefen(const TWette &w)
{
    if (w.steuer.satz < 0 || w.steuer.satz >= 10000 || static_cast<int>(w.steuer.profil) < 0 ||
        static_cast<int>(w.steuer.profil) >= SteuerProfilAnzahl)
        return QStringLiteral("Der Steuersatz muss mindestens 0 und kleiner als 100 % sein.");
    if (w.ausgezahlt && (*w.ausgezahlt < 0 || *w.ausgezahlt > static_cast<std::int64_t>(MaxAuszahlung)))
        return QStringLiteral("Der ausgezahlte Betrag ist ungültig.");
    if (!(hoechsteAuszahlung(w) <= MaxAuszahlung))
        return QStringLiteral("Die mögliche Auszahlung dieser Wette ist zu groß.");
    return {};
}

} // namespace

QString WettePruefen(const TWette &w)
{
    for (QString (*pruefen)(const TWette &) :
         {kopfPruefen, spielzahlPruefen, spielePruefen, einsatzPruefen, planerPruefen, betraegePruefen})
        if (QString fehler = pruefen(w); !fehler.isEmpty())
            return fehler;
    return {};
}

std::optional<double> WetteClv(const TWette &w)
{
    if (w.art == TWettArt::Planer)
        return std::nullopt;
    long double genommen = 1, schluss = 1;
    bool irgendeine = false;
    for (const TWettSpiel &s : w.spiele) {
        if (s.schlussquote <= 1.0 || s.ergebnis == TErgebnis::Ausgefallen)
            continue;
        genommen *= s.quote;
        schluss *= s.schlussquote;
        irgendeine = true;
    }
    if (!irgendeine)
        return std::nullopt;
    return static_cast<double>(genommen / schluss - 1.0L);
}

namespace {

void kombiAbrechnen(const TWette &w, TAbrechnung &a)
{
    TTeilprodukt p;
    for (const TWettSpiel &s : w.spiele)
        p.mit(s);
    a.bezahlt = SteuerAufEinsatz(w.steuer, w.einsatz).bezahlt;
    if (p.falsch) {
        a.zustand = TWettZustand::Verloren;
    } else if (p.offen) {
        a.hoechstens = SteuerAnwenden(w.steuer, w.einsatz, p.moeglich).auszahlung;
    } else {
        a.zustand = TWettZustand::Gewonnen;
        a.auszahlung = SteuerAnwenden(w.steuer, w.einsatz, p.faktor).auszahlung;
    }
}

void systemAbrechnen(const TWette &w, TAbrechnung &a)
{
    const TReihenSummen r = reihenSummen(w);
    a.bezahlt = SteuerAufEinsatz(w.steuer, w.einsatz).bezahlt;
    const long double reihen = r.reihen > 0 ? static_cast<long double>(r.reihen) : 1.0L;
    a.auszahlung = r.gewonnen > 0 ? SteuerAnwenden(w.steuer, w.einsatz, r.gewonnen / reihen).auszahlung : 0;
    if (r.offen)
        a.hoechstens = SteuerAnwenden(w.steuer, w.einsatz, r.moeglich / reihen).auszahlung;
    else
        a.zustand = a.auszahlung > 0 ? TWettZustand::Gewonnen : TWettZustand::Verloren;
}

void planerAbrechnen(const TWette &w, TAbrechnung &a)
{
    // Each outcome is a slip of its own: each is taxed on its own.
    for (const TPlanerAusgang &p : w.planer)
        a.bezahlt += SteuerAufEinsatz(w.steuer, p.einsatz).bezahlt;
    const TErgebnis e = w.spiele.empty() ? TErgebnis::Offen : w.spiele.front().ergebnis;
    if (e == TErgebnis::Offen) {
        for (const TPlanerAusgang &p : w.planer)
            if (p.einsatz > 0)
                a.hoechstens = std::max(a.hoechstens, SteuerAnwenden(w.steuer, p.einsatz, p.quote).auszahlung);
    } else if (e == TErgebnis::Ausgefallen) {
        a.zustand = TWettZustand::Gewonnen;
        a.auszahlung = w.einsatz; // every stake comes back
    } else {
        const TPlanerAusgang &p = w.planer[static_cast<std::size_t>(static_cast<int>(e) - 1)];
        a.auszahlung = p.einsatz > 0 ? SteuerAnwenden(w.steuer, p.einsatz, p.quote).auszahlung : 0;
        a.zustand = a.auszahlung > 0 ? TWettZustand::Gewonnen : TWettZustand::Verloren;
    }
}

} // namespace

TAbrechnung Abrechnen(const TWette &w)
{
    TAbrechnung a;
    a.clv = WetteClv(w);
    if (w.art == TWettArt::Kombi || w.art == TWettArt::Einzel) {
        long double q = 1;
        for (const TWettSpiel &s : w.spiele)
            q *= s.quote;
        a.quote = static_cast<double>(q);
    }

    switch (w.art) {
    case TWettArt::Kombi:
    case TWettArt::Einzel:
        kombiAbrechnen(w, a);
        break;
    case TWettArt::System:
        systemAbrechnen(w, a);
        break;
    case TWettArt::Planer:
        planerAbrechnen(w, a);
        break;
    }

    if (w.ausgezahlt) {
        a.zustand = TWettZustand::Ausgezahlt;
        a.auszahlung = *w.ausgezahlt;
    }
    if (a.entschieden())
        a.hoechstens = a.auszahlung;
    a.gewinn = a.auszahlung - a.bezahlt;
    return a;
}

QString CentText(std::int64_t cent, bool gruppiert)
{
    const bool negativ = cent < 0;
    const std::uint64_t betrag = negativ ? 0u - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
    QString ganz = QString::number(betrag / 100);
    if (gruppiert)
        for (int i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, QLatin1Char('.'));
    const auto rest = static_cast<int>(betrag % 100);
    return (negativ ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

namespace {

// Digits with a decimal comma: the integer part and up to `stellen` decimals
// scaled to an integer; nullopt for anything else.
std::optional<std::int64_t> festkomma(const QString &text, int stellen, int maxGanz)
{
    const QString t = text.trimmed();
    const int komma = t.indexOf(QLatin1Char(','));
    const QString ganz = komma < 0 ? t : t.left(komma);
    const QString bruch = komma < 0 ? QString() : t.mid(komma + 1);
    if (ganz.isEmpty() || ganz.size() > maxGanz || bruch.size() > stellen || (komma >= 0 && bruch.isEmpty()))
        return std::nullopt;
    std::int64_t wert = 0;
    for (QChar c : ganz) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
        wert = wert * 10 + (c.unicode() - '0');
    }
    for (int i = 0; i < stellen; ++i) {
        wert *= 10;
        if (i < bruch.size()) {
            const QChar c = bruch.at(i);
            if (c.unicode() < '0' || c.unicode() > '9')
                return std::nullopt;
            wert += c.unicode() - '0';
        }
    }
    return wert;
}

} // namespace

std::optional<std::int64_t> CentAusText(const QString &text) { return festkomma(text, 2, 13); }

std::optional<double> QuoteAusText(const QString &text)
{
    const std::optional<std::int64_t> z = festkomma(text, 4, 6);
    if (!z || *z <= 10000)
        return std::nullopt;
    const double q = static_cast<double>(*z) / 10000.0;
    return quoteGut(q) ? std::optional<double>(q) : std::nullopt;
}
