#include "planner/logic/verteilung.h"

#include <limits>
#include <vector>

#include "core/ausgaenge.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "core/zahlen.h"

namespace {

long double Kehrwert(double quote) { return Teile(1.0L, quote); }

// The sum of two reciprocals, kept as a double as the later quotients expect.
double Kehrwertsumme(double qa, double qb) { return AlsDouble(Kehrwert(qa) + Kehrwert(qb)); }

// R(betrag / quote) and R(betrag / quote / d), evaluated left to right.
std::int32_t Anteil(long double betrag, double quote) { return RundeGerade(Teile(betrag, quote)); }
std::int32_t Anteil(long double betrag, double quote, double d) { return RundeGerade(Teile(Teile(betrag, quote), d)); }

// Stakes are 32-bit; sums and differences of them must stay so.
std::int32_t Ganzzahl(long long wert)
{
    if (wert < std::numeric_limits<std::int32_t>::min() || wert > std::numeric_limits<std::int32_t>::max())
        throw EFehler(Fehlertext::Ueberlauf);
    return static_cast<std::int32_t>(wert);
}

void GewinneSetzen(Verteilung &v, const PlanerEingaben &e, bool rein)
{
    for (int k = 0; k < 3; ++k)
        if (v.aktualisiert[k])
            v.gewinn[k] = AlsDouble(static_cast<long double>(v.einsatz[k]) * e.quoten[k] -
                                    (rein ? static_cast<long double>(e.einsatz) : 0.0L));
}

// The rest of the stake over the two outcomes other than `fest`, weighted by
// the reciprocals of their odds, each share rounded on its own.
void RestGewichten(std::array<std::int32_t, 3> &s, const std::array<double, 3> &q, int fest, long double rest)
{
    const int j = fest == 0 ? 1 : 0, k = fest == 2 ? 1 : 2;
    const double d = Kehrwertsumme(q[j], q[k]);
    s[j] = Anteil(rest, q[j], d);
    s[k] = Anteil(rest, q[k], d);
}

// The two outcomes of a two-outcome combination, lower number first.
std::pair<int, int> Paar(Kombi kombi)
{
    switch (kombi) {
    case Kombi::EinsNull:
        return {0, 1};
    case Kombi::NullZwei:
        return {0, 2};
    default:
        return {1, 2};
    }
}

// Which outcome a two-outcome combination hedges when it is marked; the
// other one is hedged when it is not.
int BevorzugteAbsicherung(Kombi kombi) { return kombi == Kombi::NullZwei ? 0 : 1; }

Hinweis Abweisung(Kombi kombi)
{
    switch (kombi) {
    case Kombi::EinsNull:
        return Hinweis::Nur1oder0;
    case Kombi::NullZwei:
        return Hinweis::Nur0oder2;
    case Kombi::EinsZwei:
        return Hinweis::Nur1oder2;
    case Kombi::Alle:
        break;
    }
    return Hinweis::HoechstensZwei;
}

} // namespace

Ausgaenge AusgaengeVon(Kombi kombi)
{
    if (kombi == Kombi::Alle)
        return Ausgaenge().set();
    const auto [a, b] = Paar(kombi);
    return Ausgaenge().set(a).set(b);
}

QString HinweisText(Hinweis hinweis)
{
    switch (hinweis) {
    case Hinweis::Keiner:
        break;
    case Hinweis::EinsatzFehlt:
        return QStringLiteral("Bitte geben Sie Ihren gesamten Wetteinsatz an.") + AbbruchZusatz;
    case Hinweis::QuotenFehlen:
        return QStringLiteral("Bitte geben Sie Quoten für alle Spielausgänge an, sonst kann ich nicht rechnen.") +
               AbbruchZusatz;
    case Hinweis::QuoteNull:
        return QStringLiteral("Keine der Quoten darf den Wert 0 haben.") + AbbruchZusatz;
    case Hinweis::Nur1oder0:
        return QStringLiteral("Sie können nur Spielausgang 1 oder 0 absichern.") + AbbruchZusatz;
    case Hinweis::Nur0oder2:
        return QStringLiteral("Sie können nur Spielausgang 0 oder 2 absichern.") + AbbruchZusatz;
    case Hinweis::Nur1oder2:
        return QStringLiteral("Sie können nur Spielausgang 1 oder 2 absichern.") + AbbruchZusatz;
    case Hinweis::HoechstensZwei:
        return QStringLiteral("Sie können maximal zwei Spielausgänge absichern.") + AbbruchZusatz;
    }
    return QString();
}

bool HinweisIstInformation(Hinweis hinweis) { return hinweis == Hinweis::QuoteNull; }

bool HinweisBeimLadenStumm(Hinweis hinweis)
{
    return hinweis == Hinweis::EinsatzFehlt || hinweis == Hinweis::QuotenFehlen;
}

Hinweis EingabenPruefen(const PlanerTexte &texte, bool nurZwei)
{
    if (texte.einsatz.isEmpty())
        return Hinweis::EinsatzFehlt;
    // In the order of the columns; with two outcomes the draw is not needed.
    const auto noetig = [nurZwei](int k) { return !(nurZwei && k == 0); };
    for (int k : AusgangReihe)
        if (noetig(k) && texte.quoten[k].isEmpty())
            return Hinweis::QuotenFehlen;
    for (int k : AusgangReihe)
        if (noetig(k) && TextZuZahl(texte.quoten[k]) == 0)
            return Hinweis::QuoteNull;
    return Hinweis::Keiner;
}

PlanerEingaben EingabenLesen(const PlanerTexte &texte, bool nurZwei, const PlanerEingaben &bisher)
{
    PlanerEingaben e = bisher;
    e.einsatz = TextZuGanzzahl(texte.einsatz);
    for (int k = nurZwei ? 1 : 0; k <= 2; ++k)
        e.quoten[k] = AlsDouble(TextZuZahl(texte.quoten[k]));
    return e;
}

FairnissErgebnis Gewichten(const PlanerEingaben &e, bool nurZwei)
{
    const auto &q = e.quoten;
    FairnissErgebnis f;
    f.fi = nurZwei ? AlsDouble(Kehrwert(q[1]) + Kehrwert(q[2]))
                   : AlsDouble(Kehrwert(q[0]) + Kehrwert(q[1]) + Kehrwert(q[2]));
    for (int k = nurZwei ? 1 : 0; k <= 2; ++k)
        f.gewichtet[k] = Anteil(e.einsatz, q[k], f.fi);
    f.prozent = AlsDouble(Teile(100.0L, f.fi) - 100.0L);
    f.euro = AlsDouble(static_cast<long double>(e.einsatz) * f.prozent / 100.0L);
    return f;
}

Verteilung Verteilen(const PlanerEingaben &e, Kombi kombi, bool absichern, Ausgaenge marken, bool rein)
{
    Verteilung v;
    v.aktualisiert = AusgaengeVon(kombi);
    const bool hedging = absichern && marken.any();
    if (hedging && marken == v.aktualisiert) {
        v.abweisung = Abweisung(kombi);
        return v;
    }

    const long double E = e.einsatz;
    const auto &q = e.quoten;
    auto &s = v.einsatz;
    if (kombi != Kombi::Alle) {
        const auto [a, b] = Paar(kombi);
        if (!hedging) {
            const double d = Kehrwertsumme(q[a], q[b]);
            s[a] = Anteil(E, q[a], d);
            s[b] = Anteil(E, q[b], d);
        } else {
            const int bevorzugt = BevorzugteAbsicherung(kombi);
            const int h = marken[bevorzugt] ? bevorzugt : a + b - bevorzugt;
            s[h] = Anteil(E, q[h]);
            s[a + b - h] = Ganzzahl(static_cast<long long>(e.einsatz) - s[h]);
        }
    } else if (!hedging) {
        const double fi = AlsDouble(Kehrwert(q[0]) + Kehrwert(q[1]) + Kehrwert(q[2]));
        for (int k = 0; k < 3; ++k)
            s[k] = Anteil(E, q[k], fi);
    } else if (marken.count() == 1) {
        // One hedged outcome pays back the stake; the rest is weighted over the other two.
        const int h = marken[0] ? 0 : marken[1] ? 1 : 2;
        s[h] = Anteil(E, q[h]);
        RestGewichten(s, q, h, E - s[h]);
    } else {
        // Two hedged outcomes; the third takes what is left.
        const int frei = !marken[0] ? 0 : !marken[1] ? 1 : 2;
        long long summe = 0;
        for (int k = 0; k < 3; ++k)
            if (k != frei)
                summe += s[k] = Anteil(E, q[k]);
        s[frei] = Ganzzahl(static_cast<long long>(e.einsatz) - summe);
    }
    GewinneSetzen(v, e, rein);
    return v;
}

Verteilung Umverteilen(const PlanerEingaben &e, Kombi kombi, int bar, std::int32_t position, bool rein)
{
    Verteilung v;
    v.aktualisiert = AusgaengeVon(kombi);
    const std::int32_t rest = Ganzzahl(static_cast<long long>(e.einsatz) - position);
    auto &s = v.einsatz;
    s[bar] = position;
    if (kombi != Kombi::Alle) {
        const auto [a, b] = Paar(kombi);
        s[bar == a ? b : a] = rest;
    } else {
        RestGewichten(s, e.quoten, bar, rest);
    }
    GewinneSetzen(v, e, rein);
    return v;
}

Kombi KombiFuer(const std::array<std::int32_t, 3> &einsatz, bool nurZwei)
{
    if (nurZwei)
        return Kombi::EinsZwei;
    const bool null = einsatz[0] > 0, eins = einsatz[1] > 0, zwei = einsatz[2] > 0;
    if (null && eins && zwei)
        return Kombi::Alle;
    if (null && zwei)
        return Kombi::NullZwei;
    if (eins && zwei)
        return Kombi::EinsZwei;
    if (null || eins)
        return Kombi::EinsNull;
    return Kombi::EinsZwei; // the away win alone, or nothing
}

Verteilung Vorgeben(const PlanerEingaben &e, Kombi kombi, const std::array<std::int32_t, 3> &einsatz, bool rein)
{
    Verteilung v;
    v.aktualisiert = AusgaengeVon(kombi);
    for (int k = 0; k < 3; ++k)
        if (v.aktualisiert[k])
            v.einsatz[k] = einsatz[k];
    GewinneSetzen(v, e, rein);
    return v;
}
