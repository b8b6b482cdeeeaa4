#include "oddssheet/logic/systemwette.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>
#include <QStringList>

#include "core/ausgaenge.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "core/zahlen.h"

namespace {

double steuerAnteil(const TSystemEingabe &e) { return e.steuer == TWettsteuer::Keine ? 0.0 : e.steuersatz / 100.0; }

// The part of a row's stake the bet runs with.
double wirksamerEinsatz(const TSystemEingabe &e)
{
    if (e.steuer == TWettsteuer::ImHundert)
        return e.reiheneinsatz / (1.0 + steuerAnteil(e));
    return e.reiheneinsatz * (e.steuer == TWettsteuer::VomEinsatz ? 1.0 - steuerAnteil(e) : 1.0);
}

// What the bettor pays for one row.
double bezahlterEinsatz(const TSystemEingabe &e)
{
    return e.reiheneinsatz * (e.steuer == TWettsteuer::ZumEinsatz ? 1.0 + steuerAnteil(e) : 1.0);
}

std::int64_t reihenZahl(const TSystemEingabe &e)
{
    const int m = e.andere();
    std::int64_t n = 0;
    for (int k = 1; k <= m; ++k)
        if (e.systeme & (1u << k))
            n += Binomial(m, k);
    return n;
}

double endlich(double wert)
{
    if (!std::isfinite(wert))
        throw EFehler(Fehlertext::Ueberlauf);
    return wert;
}

void pruefenOderWerfen(const TSystemEingabe &e)
{
    const QString fehler = SystemPruefen(e);
    if (!fehler.isEmpty())
        throw EFehler(fehler);
}

// For every j = 0..m, the sum over the chosen k of e_k of the first j odds.
std::vector<long double> symmetrischeSummen(const std::vector<double> &quoten, std::uint32_t systeme)
{
    const int m = static_cast<int>(quoten.size());
    std::vector<long double> e(static_cast<std::size_t>(m) + 1, 0.0L);
    e[0] = 1.0L;
    std::vector<long double> summen(static_cast<std::size_t>(m) + 1, 0.0L);
    for (int j = 1; j <= m; ++j) {
        const long double x = quoten[static_cast<std::size_t>(j - 1)];
        for (int k = j; k >= 1; --k)
            e[static_cast<std::size_t>(k)] += e[static_cast<std::size_t>(k - 1)] * x;
        long double summe = 0.0L;
        for (int k = 1; k <= j; ++k)
            if (systeme & (1u << k))
                summe += e[static_cast<std::size_t>(k)];
        summen[static_cast<std::size_t>(j)] = summe;
    }
    return summen;
}

// A number of the CSV file: German comma, no grouping.
QString csvZahl(const QString &formatiert)
{
    QString t = formatiert;
    t.remove(QLocale().groupSeparator());
    t.replace(QLocale().decimalPoint(), QStringLiteral(","));
    return t;
}

} // namespace

int TSystemEingabe::banken() const
{
    return static_cast<int>(std::count_if(spiele.begin(), spiele.end(), [](const TSystemSpiel &s) { return s.bank; }));
}

int TSystemEingabe::andere() const { return static_cast<int>(spiele.size()) - banken(); }

std::int64_t Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    std::int64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i; // exact: c holds C(n - k + i, i) after each step
    return c;
}

std::uint32_t SpielbareSysteme(int andere)
{
    if (andere <= 0)
        return 0;
    andere = std::min(andere, MaxSystemSpiele);
    return ((1u << (andere + 1)) - 1u) & ~1u;
}

QString SystemPruefen(const TSystemEingabe &e)
{
    if (e.spiele.size() < 2)
        return QStringLiteral("Eine Systemwette braucht mindestens zwei Spiele.");
    if (e.spiele.size() > static_cast<std::size_t>(MaxSystemSpiele))
        return QStringLiteral("Eine Systemwette hat höchstens %1 Spiele.").arg(MaxSystemSpiele);
    for (const TSystemSpiel &s : e.spiele)
        if (!(s.quote > 0.0) || !std::isfinite(s.quote))
            return QStringLiteral("Die Quote von Spiel %1 muss größer als 0 sein.").arg(s.nummer);
    const int m = e.andere();
    if (m == 0)
        return QStringLiteral("Mindestens ein Spiel darf keine Bank sein.");
    if (e.systeme & ~SpielbareSysteme(m))
        return QStringLiteral("Mit %1 Spielen ohne Bank lässt sich nur „1 aus %1“ bis „%1 aus %1“ spielen.").arg(m);
    if (e.systeme == 0)
        return QStringLiteral("Bitte wählen Sie mindestens ein System.");
    if (!(e.reiheneinsatz > 0.0) || !std::isfinite(e.reiheneinsatz))
        return QStringLiteral("Der Einsatz je Reihe muss größer als 0 sein.");
    if (e.steuer != TWettsteuer::Keine && (!(e.steuersatz >= 0.0) || !(e.steuersatz < 100.0)))
        return QStringLiteral("Der Steuersatz muss mindestens 0 und kleiner als 100 % sein.");
    return {};
}

double SystemAuszahlung(const TSystemEingabe &e, double quotensumme)
{
    const double auszahlung = quotensumme * wirksamerEinsatz(e);
    if (e.steuer == TWettsteuer::VomGewinn)
        return auszahlung * (1.0 - steuerAnteil(e));
    if (e.steuer != TWettsteuer::VomReingewinn)
        return auszahlung;
    const double reingewinn = auszahlung - static_cast<double>(reihenZahl(e)) * e.reiheneinsatz;
    return reingewinn > 0.0 ? auszahlung - steuerAnteil(e) * reingewinn : auszahlung;
}

TSteuerProfil SteuerProfilVon(TWettsteuer steuer)
{
    switch (steuer) {
    case TWettsteuer::Keine:
        return TSteuerProfil::Keine;
    case TWettsteuer::VomEinsatz:
        return TSteuerProfil::VomEinsatz;
    case TWettsteuer::ZumEinsatz:
        return TSteuerProfil::ZumEinsatz;
    case TWettsteuer::VomReingewinn:
        return TSteuerProfil::VomReingewinn;
    case TWettsteuer::ImHundert:
        return TSteuerProfil::ImHundert;
    case TWettsteuer::VomGewinn:
        return TSteuerProfil::VomGewinn;
    }
    return TSteuerProfil::Keine;
}

TWettsteuer WettsteuerVon(TSteuerProfil profil)
{
    switch (profil) {
    case TSteuerProfil::Keine:
        return TWettsteuer::Keine;
    case TSteuerProfil::ImHundert:
        return TWettsteuer::ImHundert;
    case TSteuerProfil::VomEinsatz:
        return TWettsteuer::VomEinsatz;
    case TSteuerProfil::ZumEinsatz:
        return TWettsteuer::ZumEinsatz;
    case TSteuerProfil::VomGewinn:
        return TWettsteuer::VomGewinn;
    case TSteuerProfil::VomReingewinn:
        return TWettsteuer::VomReingewinn;
    }
    return TWettsteuer::Keine;
}

TSystemErgebnis SystemBerechnen(const TSystemEingabe &e)
{
    pruefenOderWerfen(e);
    const int m = e.andere();

    long double bank = 1.0L;
    std::vector<double> quoten;
    for (const TSystemSpiel &s : e.spiele) {
        if (s.bank)
            bank *= s.quote;
        else
            quoten.push_back(s.quote);
    }
    std::sort(quoten.begin(), quoten.end());
    const std::vector<long double> niedrig = symmetrischeSummen(quoten, e.systeme);
    std::reverse(quoten.begin(), quoten.end());
    const std::vector<long double> hoch = symmetrischeSummen(quoten, e.systeme);

    TSystemErgebnis erg;
    erg.reihen = reihenZahl(e);
    const double einsaetze = endlich(static_cast<double>(erg.reihen) * e.reiheneinsatz);
    erg.gesamteinsatz = endlich(static_cast<double>(erg.reihen) * bezahlterEinsatz(e));
    if (e.steuer == TWettsteuer::VomEinsatz || e.steuer == TWettsteuer::ZumEinsatz)
        erg.steuerAufEinsatz = einsaetze * steuerAnteil(e);
    else if (e.steuer == TWettsteuer::ImHundert)
        erg.steuerAufEinsatz = einsaetze - static_cast<double>(erg.reihen) * wirksamerEinsatz(e);

    const std::int64_t kosten = SystemCent(erg.gesamteinsatz);
    for (int j = 0; j <= m; ++j) {
        TSystemZeile z;
        z.richtige = j;
        for (int k = 1; k <= j; ++k)
            if (e.systeme & (1u << k))
                z.gewinnreihen += Binomial(j, k);
        const auto i = static_cast<std::size_t>(j);
        z.mindestens = endlich(SystemAuszahlung(e, static_cast<double>(bank * niedrig[i])));
        z.hoechstens = endlich(SystemAuszahlung(e, static_cast<double>(bank * hoch[i])));
        SystemCent(z.hoechstens); // throws when the amount can't be shown to the cent
        if (erg.schwelle < 0 && z.gewinnreihen > 0 && SystemCent(z.mindestens) >= kosten)
            erg.schwelle = j;
        erg.zeilen.push_back(z);
    }
    return erg;
}

TSystemTexte SystemTexte(const TSystemEingabe &e, const TSystemErgebnis &erg)
{
    TSystemTexte t;
    const int m = e.andere();
    const QString kosten = SystemBetrag(erg.gesamteinsatz);
    t.schwelle =
        erg.schwelle >= 0
            ? QStringLiteral("Ab %1 Richtigen deckt schon die niedrigste Auszahlung den Gesamteinsatz von %2 EUR.")
                  .arg(erg.schwelle)
                  .arg(kosten)
            : QStringLiteral("Auch mit %1 von %1 Richtigen deckt die Auszahlung den Gesamteinsatz von %2 EUR nicht.")
                  .arg(m)
                  .arg(kosten);

    QStringList banken;
    for (const TSystemSpiel &s : e.spiele)
        if (s.bank)
            banken << QString::number(s.nummer);
    t.bank = banken.isEmpty()
                 ? QStringLiteral("Richtige: unter allen %1 Spielen.").arg(m)
                 : QStringLiteral("Richtige: %1, jede Bank richtig. Ist eine Bank falsch (%2 %3), verliert jede "
                                  "Reihe: Auszahlung 0,00.")
                       .arg(m == 1 ? QStringLiteral("das Spiel ohne Bank")
                                   : QStringLiteral("unter den %1 Spielen ohne Bank").arg(m))
                       .arg(banken.size() == 1 ? QStringLiteral("Spiel") : QStringLiteral("Spiele"),
                            banken.join(QStringLiteral(", ")));

    const QString steuer = SystemBetrag(erg.steuerAufEinsatz);
    const QString einsaetze = SystemBetrag(erg.reihen * e.reiheneinsatz);
    switch (e.steuer) {
    case TWettsteuer::Keine:
        t.steuer = QStringLiteral("Ohne Wettsteuer gerechnet.");
        break;
    case TWettsteuer::VomEinsatz:
        t.steuer = QStringLiteral("%1 EUR Steuer gehen vom Einsatz ab; es wetten %2 EUR.")
                       .arg(steuer, SystemBetrag(erg.reihen * e.reiheneinsatz - erg.steuerAufEinsatz));
        break;
    case TWettsteuer::ZumEinsatz:
        t.steuer = QStringLiteral("%1 EUR Steuer kommen zu %2 EUR Einsatz hinzu.").arg(steuer, einsaetze);
        break;
    case TWettsteuer::VomReingewinn:
        t.steuer = QStringLiteral("%1 % Steuer auf den Teil der Auszahlung, der den Einsatz von %2 EUR übersteigt.")
                       .arg(FormatQuote(e.steuersatz), einsaetze);
        break;
    case TWettsteuer::ImHundert:
        t.steuer = QStringLiteral("%1 EUR Steuer im Hundert sind im Einsatz enthalten; es wetten %2 EUR.")
                       .arg(steuer, SystemBetrag(erg.reihen * e.reiheneinsatz - erg.steuerAufEinsatz));
        break;
    case TWettsteuer::VomGewinn:
        t.steuer = QStringLiteral("%1 % Steuer gehen von der ganzen Auszahlung ab.").arg(FormatQuote(e.steuersatz));
        break;
    }
    return t;
}

std::vector<TSystemReihe> SystemReihen(const TSystemEingabe &e)
{
    pruefenOderWerfen(e);
    std::uint32_t banken = 0;
    std::vector<int> andere; // indices into e.spiele
    for (std::size_t i = 0; i < e.spiele.size(); ++i) {
        if (e.spiele[i].bank)
            banken |= 1u << i;
        else
            andere.push_back(static_cast<int>(i));
    }
    const int m = static_cast<int>(andere.size());

    std::vector<TSystemReihe> reihen;
    reihen.reserve(static_cast<std::size_t>(reihenZahl(e)));
    for (int k = 1; k <= m; ++k) {
        if (!(e.systeme & (1u << k)))
            continue;
        std::vector<int> wahl(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
            wahl[static_cast<std::size_t>(i)] = i;
        for (;;) {
            TSystemReihe r;
            r.spiele = banken;
            for (int i : wahl)
                r.spiele |= 1u << andere[static_cast<std::size_t>(i)];
            long double quote = 1.0L;
            for (std::size_t i = 0; i < e.spiele.size(); ++i)
                if (r.spiele & (1u << i))
                    quote *= e.spiele[i].quote;
            r.quote = endlich(static_cast<double>(quote));
            r.einsatz = bezahlterEinsatz(e);
            r.auszahlung = endlich(static_cast<double>(quote * wirksamerEinsatz(e)));
            reihen.push_back(r);

            // Next combination in lexicographic order.
            int i = k - 1;
            while (i >= 0 && wahl[static_cast<std::size_t>(i)] == m - k + i)
                --i;
            if (i < 0)
                break;
            ++wahl[static_cast<std::size_t>(i)];
            for (int n = i + 1; n < k; ++n)
                wahl[static_cast<std::size_t>(n)] = wahl[static_cast<std::size_t>(n - 1)] + 1;
        }
    }
    return reihen;
}

namespace {

// A field in double quotes where it holds the separator, a quote or a line
// break; its quotes doubled.
QString csvFeld(QString text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Cents as "1234,56", without grouping.
QString CentText(std::int64_t cent)
{
    const bool negativ = cent < 0;
    const std::uint64_t betrag = negativ ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
    return (negativ ? QStringLiteral("-") : QString()) + QString::number(betrag / 100) + QLatin1Char(',') +
           QString::number(betrag % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString SpielName(const TSystemSpiel &s)
{
    const QString nummer = QStringLiteral("Spiel %1").arg(s.nummer);
    return s.bemerkung.isEmpty() ? nummer : nummer + QStringLiteral(": ") + s.bemerkung;
}

QString AuszahlungsSpalte(TWettsteuer steuer)
{
    switch (steuer) {
    case TWettsteuer::Keine:
        return QStringLiteral("Auszahlung bei Gewinn (ohne Wettsteuer)");
    case TWettsteuer::VomEinsatz:
        return QStringLiteral("Auszahlung bei Gewinn (Wettsteuer vom Einsatz abgezogen)");
    case TWettsteuer::ZumEinsatz:
        return QStringLiteral("Auszahlung bei Gewinn (Wettsteuer zusätzlich zum Einsatz bezahlt)");
    case TWettsteuer::VomReingewinn:
        return QStringLiteral("Auszahlung vor Wettsteuer (Steuer vom Reingewinn noch abzuziehen)");
    case TWettsteuer::ImHundert:
        return QStringLiteral("Auszahlung bei Gewinn (Wettsteuer im Hundert abgezogen)");
    case TWettsteuer::VomGewinn:
        return QStringLiteral("Auszahlung vor Wettsteuer (Steuer vom Gewinn noch abzuziehen)");
    }
    return QStringLiteral("Auszahlung bei Gewinn");
}

QByteArray SystemCsv(const TSystemEingabe &e)
{
    const std::vector<TSystemReihe> reihen = SystemReihen(e);
    const QString trenner = QStringLiteral(";");

    QStringList kopf{QStringLiteral("Reihe")};
    for (const TSystemSpiel &s : e.spiele)
        kopf << csvFeld(SpielName(s) + (s.bank ? QStringLiteral(" (Bank)") : QString()));
    kopf << QStringLiteral("Quote")
         << (e.steuer == TWettsteuer::ZumEinsatz ? QStringLiteral("Einsatz mit Wettsteuer") : QStringLiteral("Einsatz"))
         << csvFeld(AuszahlungsSpalte(e.steuer));

    QString text = kopf.join(trenner) + QStringLiteral("\r\n");
    int nummer = 0;
    std::int64_t einsatzCent = 0, auszahlungCent = 0;
    for (const TSystemReihe &r : reihen) {
        QStringList zeile{QString::number(++nummer)};
        for (std::size_t i = 0; i < e.spiele.size(); ++i)
            zeile << (r.spiele & (1u << i) ? TippText(e.spiele[i].tipp) : QString());
        zeile << csvZahl(FormatQuote(r.quote)) << SystemBetrag(r.einsatz, false) << SystemBetrag(r.auszahlung, false);
        einsatzCent += SystemCent(r.einsatz);
        auszahlungCent += SystemCent(r.auszahlung);
        text += zeile.join(trenner) + QStringLiteral("\r\n");
    }
    // The totals: what every row costs, and what they pay when all of them win.
    QStringList summe{QStringLiteral("Summe")};
    for (std::size_t i = 0; i <= e.spiele.size(); ++i)
        summe << QString();
    summe << CentText(einsatzCent) << CentText(auszahlungCent);
    text += summe.join(trenner) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

std::int64_t SystemCent(double wert)
{
    // The program's own rounding: the decimal value as a person reads it,
    // halves away from zero.
    QString t = FormatFest(wert, 2);
    t.remove(QLocale().groupSeparator());
    const bool negativ = t.startsWith(QLatin1Char('-'));
    if (negativ)
        t.remove(0, 1);
    const QStringList teile = t.split(QLocale().decimalPoint());
    const QString bruch = (teile.size() > 1 ? teile[1] : QString()).leftJustified(2, QLatin1Char('0'));
    if (teile[0].size() > 16) // beyond what 64-bit cents hold
        throw EFehler(Fehlertext::Ueberlauf);
    const std::int64_t cent = teile[0].toLongLong() * 100 + bruch.toLongLong();
    return negativ ? -cent : cent;
}

QString SystemBetrag(double wert, bool gruppiert)
{
    const std::int64_t cent = SystemCent(wert);
    const std::uint64_t betrag = cent < 0 ? static_cast<std::uint64_t>(-cent) : static_cast<std::uint64_t>(cent);
    const QString ganz = QString::number(betrag / 100);
    QString text = cent < 0 ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < ganz.size(); ++i) {
        if (gruppiert && i > 0 && (ganz.size() - i) % 3 == 0)
            text += QLatin1Char('.');
        text += ganz[i];
    }
    return text + QLatin1Char(',') + QStringLiteral("%1").arg(betrag % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// A typed number, or why it isn't one.
TSystemZahl zahlLesen(const QString &text, const QString &leer, const QString &name)
{
    if (text.trimmed().isEmpty())
        return {std::nullopt, leer};
    try {
        return {static_cast<double>(TextZuZahl(text)), QString()};
    } catch (const EFehler &) {
        return {std::nullopt, QStringLiteral("%1 „%2“ ist keine Zahl.").arg(name, text.trimmed())};
    }
}

} // namespace

TSystemZahl ReiheneinsatzLesen(const QString &text)
{
    TSystemZahl z = zahlLesen(text, QStringLiteral("Bitte geben Sie den Einsatz je Reihe in Euro an."),
                              QStringLiteral("Der Einsatz je Reihe"));
    if (!z.wert)
        return z;
    const double wert = *z.wert;
    if (!(wert > 0.0) || !std::isfinite(wert))
        return {std::nullopt, QStringLiteral("Der Einsatz je Reihe muss größer als 0 sein.")};
    if (std::abs(wert * 100.0 - std::round(wert * 100.0)) > 1e-6 * std::max(1.0, wert * 100.0))
        return {std::nullopt, QStringLiteral("Der Einsatz je Reihe hat höchstens zwei Nachkommastellen (Cent).")};
    return z;
}

TSystemZahl SteuersatzLesen(const QString &text)
{
    TSystemZahl z = zahlLesen(text, QStringLiteral("Bitte geben Sie den Steuersatz in Prozent an."),
                              QStringLiteral("Der Steuersatz"));
    if (z.wert && !(*z.wert >= 0.0 && *z.wert < 100.0))
        return {std::nullopt, QStringLiteral("Der Steuersatz muss mindestens 0 und kleiner als 100 % sein.")};
    return z;
}

TSystemUebernahme SystemSpieleLesen(const TSpielZeilen &zeilen)
{
    TSystemUebernahme u;
    // The checks and messages of "Berechnen".
    const TTippPruefung pruefung = TippsPruefen(zeilen, false);
    if (pruefung.hinweis) {
        u.hinweis = pruefung.hinweis;
        return u;
    }
    if (!pruefung.fehler.isEmpty()) {
        u.fehler = pruefung.fehler;
        return u;
    }
    try {
        for (int r = 0; r < AnzSpiele; ++r) {
            const TSpielZeile &z = zeilen[r];
            if (!z.markiert)
                continue;
            const double quote = AlsDouble(TextZuZahl(z.texte[AusgangVonTipp(z.tipp)]));
            if (quote < 0) {
                u.hinweis = THinweis{THinweis::Art::Fehler,
                                     QStringLiteral("Keine der Quoten darf negativ sein (s. Tipp %1).").arg(r + 1) +
                                         AbbruchZusatz};
                u.spiele.clear();
                return u;
            }
            u.spiele.push_back({r + 1, z.tipp, quote, false, z.texte[3].trimmed()});
        }
    } catch (const EFehler &f) {
        u.fehler = f.text();
        u.spiele.clear();
        return u;
    }
    if (u.spiele.size() < 2) {
        u.hinweis = THinweis{THinweis::Art::Fehler,
                             QStringLiteral("Für eine Systemwette brauchen Sie mindestens zwei getippte Spiele; im "
                                            "Quotenblatt ist nur Spiel %1 getippt.")
                                     .arg(u.spiele.front().nummer) +
                                 AbbruchZusatz};
        u.spiele.clear();
    }
    return u;
}
