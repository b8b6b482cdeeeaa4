#include "oddssheet/logic/fairequoten.h"

#include <cmath>

#include "core/fehler.h"
#include "core/zahlen.h"

std::vector<double> ShinWahrscheinlichkeiten(const std::vector<double> &pi, double z)
{
    double summe = 0;
    for (double p : pi)
        summe += p;
    std::vector<double> ergebnis;
    for (double p : pi)
        ergebnis.push_back((std::sqrt(z * z + 4 * (1 - z) * p * p / summe) - z) / (2 * (1 - z)));
    return ergebnis;
}

namespace {

double Summe(const std::vector<double> &werte)
{
    double s = 0;
    for (double w : werte)
        s += w;
    return s;
}

// The sum of Shin's probabilities falls from sqrt(fi) at z = 0 towards
// sum(pi^2)/fi as z nears 1; bisection finds the z where it is 1. It needs
// no starting guess and, unlike the usual fixed-point step, no division by
// n - 2, so it serves two outcomes as well as three.
std::optional<double> ShinZ(const std::vector<double> &pi)
{
    double unten = 0, oben = 1;
    if (Summe(ShinWahrscheinlichkeiten(pi, unten)) < 1)
        return std::nullopt;
    // The limit at z = 1 in closed form: near 1 the formula cancels itself out.
    double quadrate = 0;
    for (double p : pi)
        quadrate += p * p;
    if (quadrate / Summe(pi) >= 1)
        return std::nullopt;
    for (int i = 0; i < 200 && oben - unten > 1e-16; ++i) {
        const double mitte = (unten + oben) / 2;
        if (Summe(ShinWahrscheinlichkeiten(pi, mitte)) > 1)
            unten = mitte;
        else
            oben = mitte;
    }
    return (unten + oben) / 2;
}

} // namespace

std::optional<TFaireQuoten> FaireQuoten(const std::vector<double> &quoten)
{
    if (quoten.size() < 2)
        return std::nullopt;
    std::vector<double> pi;
    for (double q : quoten) {
        if (!std::isfinite(q) || q <= 0 || !std::isfinite(1 / q))
            return std::nullopt;
        pi.push_back(1 / q);
    }
    TFaireQuoten erg;
    erg.fi = Summe(pi);
    if (!std::isfinite(erg.fi))
        return std::nullopt;
    erg.marge = erg.fi - 1;
    for (double q : quoten)
        erg.proportional.push_back(q * erg.fi);
    if (erg.fi >= 1) {
        if (const auto z = ShinZ(pi)) {
            erg.shinZ = *z;
            std::vector<double> shin;
            for (double p : ShinWahrscheinlichkeiten(pi, *z))
                shin.push_back(1 / p);
            erg.shin = shin;
        }
    }
    return erg;
}

namespace {

QString Reihe(const std::vector<double> &quoten)
{
    QStringList texte;
    for (double q : quoten)
        texte << FormatBetrag(q);
    return texte.join(QStringLiteral(" / "));
}

} // namespace

QString FaireQuotenHinweis(const QStringList &quotenTexte)
{
    // An empty field has no odds yet, which is the common case of a new row.
    for (const QString &text : quotenTexte)
        if (text.trimmed().isEmpty())
            return {};
    std::vector<double> quoten;
    try {
        for (const QString &text : quotenTexte)
            quoten.push_back(AlsDouble(TextZuZahl(text)));
    } catch (const EFehler &) {
        return {};
    }
    const auto erg = FaireQuoten(quoten);
    if (!erg)
        return {};
    QStringList zeilen;
    zeilen << QStringLiteral("Marge des Buchmachers: %1 %").arg(FormatBetrag(erg->marge * 100));
    zeilen << QStringLiteral("Faire Quoten, anteilig: %1").arg(Reihe(erg->proportional));
    if (erg->shin)
        zeilen << QStringLiteral("Faire Quoten nach Shin: %1").arg(Reihe(*erg->shin));
    if (erg->fi < 1)
        zeilen << QStringLiteral("Sichere Wette: Der Fairniss-Index liegt unter 1. Mit der quotengewichteten "
                                 "Verteilung des Planers gewinnt jeder Ausgang.");
    return zeilen.join(QLatin1Char('\n'));
}
