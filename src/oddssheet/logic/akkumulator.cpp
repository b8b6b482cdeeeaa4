#include "oddssheet/logic/akkumulator.h"

#include <QList>
#include <QStringList>

#include "core/fehler.h"
#include "core/programm.h"
#include "core/zahlen.h"
#include "hilfe_kontexte.h"

namespace {

// The odds column that holds the odds of a tip: "1" -> 1, "0" -> 0, "2" -> 2.
constexpr int TippSpalte[3] = {1, 0, 2};

// Order in which a row's odds are checked for zero: "1", "0", "2".
constexpr int PruefReihe[3] = {1, 0, 2};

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

void rechnen(const TSpielZeilen &zeilen, const QString &einsatz, TAkkuErgebnis &erg)
{
    double quote = 1.0;
    double fiGes = 1.0;
    for (int r = 0; r < AnzSpiele; ++r) {
        const TSpielZeile &z = zeilen[r];
        if (!z.markiert)
            continue;
        quote = AlsDouble(quote * TextZuZahl(z.texte[TippSpalte[z.tipp]]));
        for (int spalte : PruefReihe) {
            if (TextZuZahl(z.texte[spalte]) == 0) {
                erg.hinweis = THinweis{
                    THinweis::Art::Information,
                    QStringLiteral("Keine der Quoten darf den Wert 0 haben (s. Tipp %1).").arg(r + 1) + AbbruchZusatz,
                    IDH_FAIRNISS_INDEX};
                return;
            }
        }
        // Summed in extended precision, stored as a double.
        const long double summe =
            Teile(1, TextZuZahl(z.texte[0])) + Teile(1, TextZuZahl(z.texte[1])) + Teile(1, TextZuZahl(z.texte[2]));
        const double fi = AlsDouble(summe);
        erg.fiTexte[r] = FormatQuote(fi);
        fiGes = AlsDouble(static_cast<long double>(fiGes) * fi);
    }

    const double ausschuettung = AlsDouble(Teile(100, fiGes));
    const double provision = AlsDouble((1 - Teile(1, fiGes)) * 100);
    erg.summen =
        TAkkuSummen{FormatBetrag(quote), FormatQuote(fiGes), FormatBetrag(ausschuettung), FormatBetrag(provision)};

    erg.gewinn = einsatz.isEmpty() ? QStringLiteral("Einsatz?") : FormatBetrag(AlsDouble(TextZuZahl(einsatz) * quote));
}

} // namespace

TAkkuErgebnis AkkuBerechnen(const TSpielZeilen &zeilen, const QString &einsatz, bool leise)
{
    TAkkuErgebnis erg;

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
            erg.hinweis = keineTipps();
        return erg;
    }
    if (!ohneTipp.isEmpty()) {
        erg.hinweis = ohneErgebnis(ohneTipp);
        return erg;
    }

    try {
        rechnen(zeilen, einsatz, erg);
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
    for (int spalte : PruefReihe)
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
