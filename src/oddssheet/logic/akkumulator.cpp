#include "oddssheet/logic/akkumulator.h"

#include <QList>
#include <QStringList>

#include "core/ausgaenge.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "core/zahlen.h"
#include "hilfe_kontexte.h"

namespace {

THinweis keineTipps()
{
    return {THinweis::Art::Fehler,
            QStringLiteral("Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu berechnen.") +
                AbbruchZusatz};
}

// "dem Spiel 3 " or "den Spielen 2, 5, 7 jeweils ".
THinweis ohneErgebnis(const QList<int> &nummern)
{
    QStringList liste;
    for (int nr : nummern)
        liste << QString::number(nr);
    QString spiele = liste.join(QStringLiteral(", ")) + QLatin1Char(' ');
    spiele = nummern.size() == 1 ? QStringLiteral("dem Spiel ") + spiele
                                 : QStringLiteral("den Spielen ") + spiele + QStringLiteral("jeweils ");
    return {THinweis::Art::Fehler, QStringLiteral("Bitte entscheiden Sie sich bei bei ") + spiele +
                                       QStringLiteral("noch für das Ergebnis (1 0 2).") + AbbruchZusatz};
}

// The marked games one by one; false when a game's odds hold a 0.
bool spieleLesen(const TSpielZeilen &zeilen, TTippPruefung &p)
{
    for (int r = 0; r < AnzSpiele; ++r) {
        const TSpielZeile &z = zeilen[r];
        if (!z.markiert)
            continue;
        p.quote = AlsDouble(p.quote * TextZuZahl(z.texte[AusgangVonTipp(z.tipp)]));
        for (int spalte : AusgangReihe) {
            if (TextZuZahl(z.texte[spalte]) == 0) {
                p.hinweis = THinweis{THinweis::Art::Information,
                                     QStringLiteral("Keine der Quoten darf den Wert 0 haben (s. Tipp %1).").arg(r + 1) +
                                         AbbruchZusatz,
                                     IDH_FAIRNISS_INDEX};
                return false;
            }
        }
        // Summed in extended precision, stored as a double.
        const long double summe =
            Teile(1, TextZuZahl(z.texte[0])) + Teile(1, TextZuZahl(z.texte[1])) + Teile(1, TextZuZahl(z.texte[2]));
        const double fi = AlsDouble(summe);
        p.fi[r] = fi;
        p.fiGes = AlsDouble(static_cast<long double>(p.fiGes) * fi);
    }
    return true;
}

} // namespace

TTippPruefung TippsPruefen(const TSpielZeilen &zeilen, bool leise)
{
    TTippPruefung p;
    int markiert = 0;
    QList<int> ohneTipp;
    for (int r = 0; r < AnzSpiele; ++r) {
        if (!zeilen[r].markiert)
            continue;
        ++markiert;
        if (zeilen[r].tipp < 0)
            ohneTipp << r + 1;
    }
    if (markiert == 0) {
        if (!leise)
            p.hinweis = keineTipps();
        return p;
    }
    if (!ohneTipp.isEmpty()) {
        p.hinweis = ohneErgebnis(ohneTipp);
        return p;
    }
    try {
        p.bestanden = spieleLesen(zeilen, p);
    } catch (const EFehler &e) {
        p.fehler = e.text();
    }
    return p;
}

TAkkuErgebnis AkkuBerechnen(const TSpielZeilen &zeilen, const QString &einsatz, bool leise)
{
    TAkkuErgebnis erg;
    const TTippPruefung p = TippsPruefen(zeilen, leise);
    for (int r = 0; r < AnzSpiele; ++r)
        if (p.fi[r])
            erg.fiTexte[r] = FormatQuote(*p.fi[r]);
    erg.hinweis = p.hinweis;
    erg.fehler = p.fehler;
    if (!p.bestanden)
        return erg;
    try {
        const double ausschuettung = AlsDouble(Teile(100, p.fiGes));
        const double provision = AlsDouble((1 - Teile(1, p.fiGes)) * 100);
        erg.summen = TAkkuSummen{FormatBetrag(p.quote), FormatQuote(p.fiGes), FormatBetrag(ausschuettung),
                                 FormatBetrag(provision)};
        erg.gewinn =
            einsatz.isEmpty() ? QStringLiteral("Einsatz?") : FormatBetrag(AlsDouble(TextZuZahl(einsatz) * p.quote));
    } catch (const EFehler &e) {
        erg.fehler = e.text();
    }
    return erg;
}

TSpielFI SpielFI(const QString &quote0, const QString &quote1, const QString &quote2)
{
    const QString *const texte[3] = {&quote0, &quote1, &quote2};
    for (const QString *t : texte)
        if (t->isEmpty())
            return {
                THinweis{THinweis::Art::Information,
                         QStringLiteral("Für die Berechnung des Fairniss-Index müssen alle Quoten angegeben werden.") +
                             AbbruchZusatz},
                {}};
    for (int spalte : AusgangReihe)
        if (TextZuZahl(*texte[spalte]) == 0)
            return {THinweis{THinweis::Art::Information,
                             QStringLiteral("Keine der Quoten darf den Wert 0 haben.") + AbbruchZusatz},
                    {}};

    // Here the sum is kept as a double after every addition.
    double summe = 0.0;
    for (const QString *t : texte)
        summe = AlsDouble(summe + Teile(1, AlsDouble(TextZuZahl(*t))));
    return {std::nullopt, FormatQuote(summe)};
}
