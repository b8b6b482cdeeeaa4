#include "oddssheet/logic/fairequoten.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QLocale>

#include "core/ausgaenge.h"
#include "core/fehler.h"
#include "core/zahlen.h"
#include "files/einstellungen.h"

namespace {

double Summe(const std::vector<double> &werte)
{
    double s = 0;
    for (double w : werte)
        s += w;
    return s;
}

// Enough halvings to go from the widest double interval to two neighbours.
constexpr int MaxSchritte = 2200;

// The root of f, falling on [unten, oben] with f(unten) >= 0 >= f(oben):
// halves the interval until no double lies strictly inside it, then takes
// the bound where |f| is smaller.
template <class F> double Nullstelle(F f, double unten, double oben)
{
    double fUnten = f(unten), fOben = f(oben);
    for (int i = 0; i < MaxSchritte; ++i) {
        const double mitte = unten + (oben - unten) / 2;
        if (!(mitte > unten && mitte < oben))
            break;
        const double wert = f(mitte);
        if (wert == 0)
            return mitte;
        if (wert > 0) {
            unten = mitte;
            fUnten = wert;
        } else {
            oben = mitte;
            fOben = wert;
        }
    }
    return std::abs(fUnten) <= std::abs(fOben) ? unten : oben;
}

// For f falling in a parameter that starts at 1 (f(1) = FI - 1): the bracket
// is widened by doubling above 1 or halving below until f changes sign;
// nothing when it never does within the double range.
template <class F> std::optional<double> VonEinsAus(F f, double fi)
{
    if (fi == 1)
        return 1.0;
    double unten = 1, oben = 1;
    for (int i = 0; i < MaxSchritte / 2; ++i) {
        if (fi > 1) {
            unten = oben;
            oben *= 2;
            if (!std::isfinite(oben))
                return std::nullopt;
            if (f(oben) <= 0)
                return Nullstelle(f, unten, oben);
        } else {
            oben = unten;
            unten /= 2;
            if (unten == 0)
                return std::nullopt;
            if (f(unten) >= 0)
                return Nullstelle(f, unten, oben);
        }
    }
    return std::nullopt;
}

TFaireWahrscheinlichkeiten Ungueltig(const QString &grund)
{
    TFaireWahrscheinlichkeiten erg;
    erg.grund = grund;
    return erg;
}

// Normalised to sum 1 (the solved parameter leaves the sum an ulp or so off).
TFaireWahrscheinlichkeiten Gueltig(std::vector<double> p, std::optional<double> kennzahl)
{
    const double s = Summe(p);
    TFaireWahrscheinlichkeiten erg;
    for (double &w : p) {
        w /= s;
        if (!(w > 0 && w <= 1) || !std::isfinite(1 / w))
            return Ungueltig(QStringLiteral("Keine gültige Lösung: Eine Wahrscheinlichkeit wäre 0 oder "
                                            "ließe sich nicht darstellen."));
        erg.quoten.push_back(1 / w);
    }
    erg.gueltig = true;
    erg.p = std::move(p);
    erg.kennzahl = kennzahl;
    return erg;
}

const QString &UeberEins()
{
    static const QString text =
        QStringLiteral("Keine gültige Lösung: Jede Quote muss über 1 liegen, sonst hat diese Methode keine Lösung.");
    return text;
}

TFaireWahrscheinlichkeiten Additiv(const std::vector<double> &r, double fi)
{
    const double abzug = (fi - 1) / static_cast<double>(r.size());
    std::vector<double> p;
    for (double w : r) {
        const double fair = w - abzug;
        if (!(fair > 0))
            return Ungueltig(QStringLiteral("Keine gültige Lösung: Der gleiche Abzug der Marge macht die "
                                            "Wahrscheinlichkeit eines Außenseiters 0 oder negativ."));
        p.push_back(fair);
    }
    return Gueltig(p, std::nullopt);
}

TFaireWahrscheinlichkeiten Potenz(const std::vector<double> &r, double fi)
{
    const auto f = [&](double k) {
        double s = 0;
        for (double w : r)
            s += std::pow(w, k);
        return s - 1;
    };
    const auto k = VonEinsAus(f, fi);
    if (!k)
        return Ungueltig(UeberEins());
    std::vector<double> p;
    for (double w : r)
        p.push_back(std::pow(w, *k));
    return Gueltig(p, k);
}

std::vector<double> OddsRatioWahrscheinlichkeiten(const std::vector<double> &r, double c)
{
    std::vector<double> p;
    for (double w : r)
        p.push_back(w / (c * (1 - w) + w));
    return p;
}

TFaireWahrscheinlichkeiten OddsRatio(const std::vector<double> &r, double fi)
{
    const auto c = VonEinsAus([&](double c) { return Summe(OddsRatioWahrscheinlichkeiten(r, c)) - 1; }, fi);
    if (!c)
        return Ungueltig(UeberEins());
    return Gueltig(OddsRatioWahrscheinlichkeiten(r, *c), c);
}

// The sum of Shin's probabilities falls from sqrt(FI) at z = 0 to
// sum(r^2)/FI at z = 1, below 1 when every r is; the root lies between.
TFaireWahrscheinlichkeiten Shin(const std::vector<double> &r, double fi)
{
    // A fair book written with rounded odds may sum an ulp or two below 1:
    // there no insiders are needed, z = 0.
    if (fi < 1 - 1e-12)
        return Ungueltig(QStringLiteral("Keine gültige Lösung: Ohne Marge (Fairniss-Index unter 1) findet "
                                        "Shins Modell keinen Anteil von Insidern."));
    if (fi <= 1)
        return Gueltig(r, 0.0);
    const double z = Nullstelle([&](double z) { return Summe(ShinWahrscheinlichkeiten(r, z)) - 1; }, 0, 1);
    return Gueltig(ShinWahrscheinlichkeiten(r, z), z);
}

} // namespace

QString MethodenName(MargenMethode methode)
{
    switch (methode) {
    case MargenMethode::Proportional:
        return QStringLiteral("proportional");
    case MargenMethode::Additiv:
        return QStringLiteral("additiv");
    case MargenMethode::Potenz:
        return QStringLiteral("Potenz");
    case MargenMethode::OddsRatio:
        return QStringLiteral("Odds-Ratio");
    case MargenMethode::Shin:
        break;
    }
    return QStringLiteral("Shin");
}

MargenMethode MethodeAusName(const QString &name)
{
    for (int i = 0; i < AnzMethoden; ++i)
        if (MethodenName(static_cast<MargenMethode>(i)) == name)
            return static_cast<MargenMethode>(i);
    return MargenMethode::Shin;
}

// Written without the difference of the square root and z, which cancels
// itself out as z nears 1: multiplied out it is 2q / (sqrt(z^2 + 4(1-z)q) + z)
// with q = r^2 / FI, exact at z = 1 as well.
std::vector<double> ShinWahrscheinlichkeiten(const std::vector<double> &r, double z)
{
    const double fi = Summe(r);
    std::vector<double> ergebnis;
    for (double w : r) {
        const double q = w * w / fi;
        ergebnis.push_back(2 * q / (std::sqrt(z * z + 4 * (1 - z) * q) + z));
    }
    return ergebnis;
}

namespace {
const QString MethodenSchluessel = QStringLiteral("FaireQuoten/Methode");
}

MargenMethode GewaehlteMethode() { return MethodeAusName(Einstellungen::wert(MethodenSchluessel).toString()); }

void MethodeWaehlen(MargenMethode methode) { Einstellungen::setzen(MethodenSchluessel, MethodenName(methode)); }

TFaireWahrscheinlichkeiten FaireWahrscheinlichkeiten(const std::vector<double> &r, MargenMethode methode)
{
    const double fi = Summe(r);
    if (methode == MargenMethode::Proportional) {
        std::vector<double> p;
        for (double w : r)
            p.push_back(w / fi);
        return Gueltig(p, std::nullopt);
    }
    if (methode == MargenMethode::Additiv)
        return Additiv(r, fi);
    for (double w : r)
        if (!(w < 1))
            return Ungueltig(UeberEins());
    switch (methode) {
    case MargenMethode::Potenz:
        return Potenz(r, fi);
    case MargenMethode::OddsRatio:
        return OddsRatio(r, fi);
    default:
        return Shin(r, fi);
    }
}

std::optional<TFaireQuoten> FaireQuoten(const std::vector<double> &quoten)
{
    if (quoten.size() < 2)
        return std::nullopt;
    TFaireQuoten erg;
    for (double q : quoten) {
        if (!std::isfinite(q) || q <= 0 || !std::isfinite(1 / q))
            return std::nullopt;
        erg.implizit.push_back(1 / q);
    }
    erg.fi = Summe(erg.implizit);
    if (!std::isfinite(erg.fi))
        return std::nullopt;
    erg.marge = erg.fi - 1;
    for (int i = 0; i < AnzMethoden; ++i)
        erg.methoden[static_cast<std::size_t>(i)] =
            FaireWahrscheinlichkeiten(erg.implizit, static_cast<MargenMethode>(i));
    return erg;
}

std::vector<double> KellyAnteile(const std::vector<double> &p, const std::vector<double> &quoten)
{
    const std::size_t n = std::min(p.size(), quoten.size());
    std::vector<double> anteile(n, 0.0);
    std::vector<std::size_t> reihe(n);
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](std::size_t a, std::size_t b) { return p[a] * quoten[a] > p[b] * quoten[b]; });
    double r = 1, summeP = 0, summeB = 0;
    std::vector<std::size_t> genommen;
    for (std::size_t i : reihe) {
        if (!(p[i] * quoten[i] > r))
            break;
        genommen.push_back(i);
        summeP += p[i];
        summeB += 1 / quoten[i];
        // With probabilities summing to at most 1 the rest of the book stays
        // above 0; should it not, nothing is held back any more.
        r = summeB < 1 ? std::max(0.0, (1 - summeP) / (1 - summeB)) : 0.0;
    }
    for (std::size_t i : genommen)
        anteile[i] = std::max(0.0, p[i] - r / quoten[i]);
    return anteile;
}

QString ProzentText(double anteil) { return FestText(anteil * 100, 2) + QStringLiteral(" %"); }

QString FestText(double wert, int nachkommastellen)
{
    if (!std::isfinite(wert))
        throw EFehler(Fehlertext::Ueberlauf);
    QString text = Deutsch().toString(wert, 'f', nachkommastellen);
    // A figure that rounds to zero shows no sign ("0,00", not "-0,00").
    if (text.startsWith(QLatin1Char('-')) &&
        std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); }))
        text.remove(0, 1);
    return text;
}

namespace {

QString Reihe(const std::vector<double> &quoten)
{
    QStringList texte;
    for (double q : quoten)
        texte << FormatBetrag(q);
    return texte.join(QStringLiteral(" / "));
}

std::optional<std::vector<double>> QuotenAusTexten(const QStringList &texte)
{
    std::vector<double> quoten;
    try {
        for (const QString &text : texte) {
            if (text.trimmed().isEmpty())
                return std::nullopt;
            quoten.push_back(AlsDouble(TextZuZahl(text)));
        }
    } catch (const EFehler &) {
        return std::nullopt;
    }
    return quoten;
}

} // namespace

QString FaireQuotenHinweis(const QStringList &quotenTexte, MargenMethode methode)
{
    // An empty field has no odds yet, which is the common case of a new row.
    const auto quoten = QuotenAusTexten(quotenTexte);
    if (!quoten)
        return {};
    const auto erg = FaireQuoten(*quoten);
    if (!erg)
        return {};
    QStringList zeilen;
    zeilen << QStringLiteral("Marge des Buchmachers: %1 %").arg(FormatBetrag(erg->marge * 100));
    const TFaireWahrscheinlichkeiten &fair = erg->nach(methode);
    const QString name = MethodenName(methode);
    if (fair.gueltig)
        zeilen << QStringLiteral("Faire Quoten (%1): %2").arg(name, Reihe(fair.quoten));
    else
        zeilen << QStringLiteral("Faire Quoten (%1): %2").arg(name, fair.grund);
    if (erg->fi < 1)
        zeilen << QStringLiteral("Sichere Wette: Der Fairniss-Index liegt unter 1. Mit der quotengewichteten "
                                 "Verteilung des Planers gewinnt jeder Ausgang.");
    return zeilen.join(QLatin1Char('\n'));
}

TKombiFair KombiFair(const TSpielZeilen &zeilen, MargenMethode methode)
{
    TKombiFair erg;
    double quote = 1, fair = 1;
    bool markiert = false;
    for (int z = 0; z < AnzSpiele; ++z) {
        const TSpielZeile &zeile = zeilen[static_cast<std::size_t>(z)];
        if (!zeile.markiert)
            continue;
        markiert = true;
        erg.markiert = true;
        const QString spiel = QStringLiteral("Spiel %1: ").arg(z + 1);
        if (zeile.tipp < 0 || zeile.tipp > 2) {
            erg.grund = spiel + QStringLiteral("Kein Tipp gewählt.");
            return erg;
        }
        // Screen order "1", "0", "2"; the tip's item is its index there.
        QStringList reihe;
        for (int ausgang : AusgangReihe)
            reihe << zeile.texte[static_cast<std::size_t>(ausgang)];
        const auto quoten = QuotenAusTexten(reihe);
        const auto fq = quoten ? FaireQuoten(*quoten) : std::nullopt;
        if (!fq) {
            erg.grund = spiel + QStringLiteral("Die Quoten fehlen oder sind ungültig.");
            return erg;
        }
        const TFaireWahrscheinlichkeiten &f = fq->nach(methode);
        if (!f.gueltig) {
            erg.grund = spiel + f.grund;
            return erg;
        }
        const std::size_t t = static_cast<std::size_t>(zeile.tipp);
        quote *= (*quoten)[t];
        fair *= f.quoten[t];
    }
    if (!markiert) {
        erg.grund = QStringLiteral("Kein Spiel getippt.");
        return erg;
    }
    if (!std::isfinite(quote) || !std::isfinite(fair) || fair == 0) {
        erg.grund = QStringLiteral("Die Gesamtquote lässt sich nicht darstellen.");
        return erg;
    }
    erg.quote = quote;
    erg.fair = fair;
    erg.wert = quote / fair - 1;
    return erg;
}

QString KombiFairText(const TSpielZeilen &zeilen, MargenMethode methode)
{
    const TKombiFair k = KombiFair(zeilen, methode);
    if (!k.markiert)
        return {};
    const QString name = MethodenName(methode);
    if (!k.wert)
        return QStringLiteral("Faire Gesamtquote (%1): %2").arg(name, k.grund);
    return QStringLiteral("Faire Gesamtquote (%1): %2 bei einer Gesamtquote von %3\nValue der Kombiwette: %4")
        .arg(name, FormatQuote(*k.fair), FormatQuote(*k.quote), ProzentText(*k.wert));
}

namespace {

const QString Strich = QStringLiteral("–");
constexpr double HoechstQuote = 1e9;
QString Ausgang(int i) { return QStringLiteral("„%1“").arg(TippText(i)); }

// A number from a field; nothing for an empty one, an error text for a bad one.
struct TFeldZahl
{
    std::optional<double> wert;
    bool leer = true;
};

TFeldZahl FeldZahl(const QString &text)
{
    TFeldZahl z;
    if (text.trimmed().isEmpty())
        return z;
    z.leer = false;
    try {
        const double w = AlsDouble(TextZuZahl(text));
        if (std::isfinite(w))
            z.wert = w;
    } catch (const EFehler &) {
    }
    return z;
}

void KellyRechnen(const TFaireEingabe &e, const std::vector<double> &p, const std::vector<double> &quoten,
                  const std::vector<int> &spalten, TFaireAnsicht &a)
{
    a.kelly.fill(Strich);
    const TFeldZahl bank = FeldZahl(e.bankroll), anteil = FeldZahl(e.kellyAnteil);
    if (bank.leer) {
        a.kellyHinweis = QStringLiteral("Geben Sie Ihre Bankroll in Euro an.");
        return;
    }
    if (!bank.wert || !(*bank.wert > 0) || *bank.wert > 1e9) {
        a.kellyHinweis = QStringLiteral("Die Bankroll muss eine Zahl über 0 und bis 1.000.000.000 Euro sein.");
        return;
    }
    if (anteil.leer || !anteil.wert || !(*anteil.wert > 0) || *anteil.wert > 100) {
        a.kellyHinweis = QStringLiteral("Der Kelly-Anteil muss eine Zahl über 0 und bis 100 % sein.");
        return;
    }
    // Probabilities are typed rounded: three of them with two decimals may
    // well make 100,01 %. Half a point over 100 % is taken as such rounding
    // and used as typed; beyond it Kelly stakes nothing.
    if (Summe(p) > 1.005 + 1e-12) {
        a.kellyHinweis = QStringLiteral("Kelly setzt nur, wenn die Wahrscheinlichkeiten zusammen höchstens "
                                        "100 % ergeben (bis 100,5 % als Rundung).");
        return;
    }
    std::vector<double> f = KellyAnteile(p, quoten);
    // Never more than the bankroll, which a sure bet with probabilities just
    // over 100 % would ask for.
    if (const double summeF = Summe(f); summeF > 1)
        for (double &w : f)
            w /= summeF;
    bool etwas = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!(f[i] > 0))
            continue;
        const double einsatz = *bank.wert * *anteil.wert / 100 * f[i];
        const int s = spalten[i];
        a.kelly[static_cast<std::size_t>(s)] = FestText(einsatz, 2);
        a.kellyEuro[static_cast<std::size_t>(s)] = static_cast<int>(std::llround(einsatz));
        etwas = true;
    }
    if (!etwas)
        a.kellyHinweis = QStringLiteral("Kein Ausgang hat einen Wert über 0: Kelly setzt nichts.");
}

// The bookmaker's odds of the outcomes taken (the draw only with three),
// with the screen column of each; false with a.fehler set on a bad one.
bool QuotenLesen(const TFaireEingabe &e, std::vector<int> &spalten, std::vector<double> &quoten, TFaireAnsicht &a)
{
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && a.zweiAusgaenge)
            continue;
        const TFeldZahl q = FeldZahl(e.quoten[static_cast<std::size_t>(i)]);
        if (q.leer) {
            a.fehler = QStringLiteral("Geben Sie die Quoten für „1“ und „2“ an, für „0“ bei drei Ausgängen.");
            return false;
        }
        if (!q.wert || !(*q.wert > 0)) {
            a.fehler = QStringLiteral("Die Quote für %1 ist keine Zahl über 0.").arg(Ausgang(i));
            return false;
        }
        // Beyond any bookmaker's odds; the value in per cent of odds near the
        // largest double would not be a number any more.
        if (*q.wert > HoechstQuote) {
            a.fehler = QStringLiteral("Die Quote für %1 ist größer als 1.000.000.000.").arg(Ausgang(i));
            return false;
        }
        spalten.push_back(i);
        quoten.push_back(*q.wert);
    }
    return true;
}

// One line of the table per method.
void MethodenZeilen(const TFaireQuoten &fq, const std::vector<int> &spalten, TFaireAnsicht &a)
{
    for (int m = 0; m < AnzMethoden; ++m) {
        const TFaireWahrscheinlichkeiten &f = fq.methoden[static_cast<std::size_t>(m)];
        TFaireZeile &z = a.methoden[static_cast<std::size_t>(m)];
        z.name = MethodenName(static_cast<MargenMethode>(m));
        z.gueltig = f.gueltig;
        z.grund = f.grund;
        if (!f.gueltig)
            continue;
        z.p.fill(Strich);
        z.quote.fill(Strich);
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            z.p[static_cast<std::size_t>(spalten[i])] = ProzentText(f.p[i]);
            z.quote[static_cast<std::size_t>(spalten[i])] = FormatQuote(f.quoten[i]);
        }
        if (f.kennzahl)
            z.kennzahl = FestText(*f.kennzahl, 4);
    }
}

// The probabilities of the value and of Kelly, one per outcome taken (0
// where there is none), and the value of each outcome that has one.
struct TWertWahrscheinlichkeiten
{
    std::vector<double> p;
    QString fehler; // the first own probability out of range
    bool alle = true;
};

TWertWahrscheinlichkeiten WertRechnen(const TFaireEingabe &e, const TFaireWahrscheinlichkeiten &gewaehlt,
                                      const std::vector<int> &spalten, const std::vector<double> &quoten,
                                      TFaireAnsicht &a)
{
    TWertWahrscheinlichkeiten w;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const int s = spalten[i];
        const TFeldZahl eigen = FeldZahl(e.eigen[static_cast<std::size_t>(s)]);
        double p = NAN;
        if (!eigen.leer) {
            if (eigen.wert && *eigen.wert >= 0 && *eigen.wert <= 100)
                p = *eigen.wert / 100;
            else if (w.fehler.isEmpty())
                w.fehler = QStringLiteral("Die eigene Wahrscheinlichkeit für %1 muss eine Zahl von 0 bis 100 sein.")
                               .arg(Ausgang(s));
        } else if (gewaehlt.gueltig) {
            p = gewaehlt.p[i];
        }
        if (std::isnan(p)) {
            w.alle = false;
            w.p.push_back(0);
            continue;
        }
        w.p.push_back(p);
        const double ev = p * quoten[i] - 1;
        a.ev[static_cast<std::size_t>(s)] = ProzentText(ev);
        a.evPositiv[static_cast<std::size_t>(s)] = ev > 0;
    }
    return w;
}

} // namespace

TFaireAnsicht FaireAnsicht(const TFaireEingabe &e)
{
    TFaireAnsicht a;
    a.zweiAusgaenge = e.quoten[1].trimmed().isEmpty();
    std::vector<int> spalten; // screen column of each outcome taken
    std::vector<double> quoten;
    if (!QuotenLesen(e, spalten, quoten, a))
        return a;
    const auto fq = FaireQuoten(quoten);
    if (!fq) {
        a.fehler = QStringLiteral("Mit diesen Quoten lässt sich nicht rechnen.");
        return a;
    }
    a.marge = ProzentText(fq->marge);
    a.ausschuettung = ProzentText(1 / fq->fi);
    MethodenZeilen(*fq, spalten, a);

    // The probabilities of the value and of Kelly: own ones where given.
    a.ev.fill(Strich);
    a.kelly.fill(Strich);
    const TWertWahrscheinlichkeiten w = WertRechnen(e, fq->nach(e.methode), spalten, quoten, a);
    if (!w.fehler.isEmpty()) {
        a.summenWarnung = w.fehler;
        a.kellyHinweis = w.fehler;
        return a;
    }
    if (!w.alle) {
        a.kellyHinweis = QStringLiteral("Die Methode %1 hat hier keine gültige Lösung: Geben Sie eigene "
                                        "Wahrscheinlichkeiten an oder wählen Sie eine andere Methode.")
                             .arg(MethodenName(e.methode));
        return a;
    }
    const double summe = Summe(w.p);
    a.summe = ProzentText(summe);
    if (a.summe != QStringLiteral("100,00 %"))
        a.summenWarnung = QStringLiteral("Die Wahrscheinlichkeiten ergeben zusammen %1, nicht 100 %.").arg(a.summe);
    KellyRechnen(e, w.p, quoten, spalten, a);
    return a;
}
