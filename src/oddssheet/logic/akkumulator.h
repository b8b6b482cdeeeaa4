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

// The checks of the marked games that the accumulator and the system bet
// share, in the order of "Berechnen": a game is marked (unless `leise`: the
// start-up calculation keeps quiet), every marked game has a tip, and then
// game by game its odds are numbers, none of them 0 (looked at as "1", "0",
// "2"). Reading them gives the games' FIs and their products, the combined
// odds and the FI of the bet. The first check that fails ends it, with a
// message or, for a text that is not a number or an overflow, the error
// text; the FIs of the games before it are kept. Never throws EFehler.
struct TTippPruefung
{
    bool bestanden = false; // every check passed; then quote and fiGes hold
    std::optional<THinweis> hinweis;
    QString fehler;
    std::array<std::optional<double>, AnzSpiele> fi; // by row, for the marked games read
    double quote = 1.0;                              // the tips' odds multiplied
    double fiGes = 1.0;                              // the games' FIs multiplied
};
TTippPruefung TippsPruefen(const TSpielZeilen &zeilen, bool leise);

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
