#pragma once

// The accumulator bet over the marked rows of the odds sheet, and the fairness
// index (FI) of a single game. Both work on the texts of the rows and return
// the captions to show; the window only applies them.
//
// The FI of a game is the sum of the reciprocals of its three odds: 1 for a
// fair book, above 1 by the bookmaker's margin. The FI of the bet is the
// product of the FIs of its games; payout share and commission follow from it.

#include <optional>

#include <QString>

#include "core/hinweis.h"
#include "oddssheet/logic/spielzeile.h"

struct TAkkuSummen
{
    QString faktor;        // combined odds, "#0.##,"
    QString fiGes;         // FI of the bet, "#0.####,"
    QString ausschuettung; // payout share in %, "#0.##,"
    QString provision;     // bookmaker's commission in %, "#0.##,"
};

// What a run changed. A run that stops half-way keeps what it got so far: the
// FI captions of rows handled before a row with a zero or a bad number, the
// totals before a bad stake. Empty optionals leave their captions alone.
struct TAkkuErgebnis
{
    std::array<std::optional<QString>, AnzSpiele> fiTexte;
    std::optional<TAkkuSummen> summen;
    std::optional<QString> gewinn; // winnings, or "Einsatz?" for an empty stake
    std::optional<THinweis> hinweis;
    QString fehler; // a conversion or arithmetic error that ended the run
};

// Runs the calculation. `leise` suppresses only the message that no game is
// marked (the start-up calculation). Never throws EFehler: see `fehler`.
TAkkuErgebnis AkkuBerechnen(const TSpielZeilen &zeilen, const QString &einsatz, bool leise);

// FI of one game from the odds texts of "0", "1" and "2": the caption, or
// the message that stops it. A text that is not a number throws EFehler.
struct TSpielFI
{
    std::optional<THinweis> hinweis;
    QString text;
};
TSpielFI SpielFI(const QString &quote0, const QString &quote1, const QString &quote2);
