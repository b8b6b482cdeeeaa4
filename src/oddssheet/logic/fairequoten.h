#pragma once

// The bookmaker's margin of one game and its fair odds with the margin taken
// out, as bettors compare them: proportionally (every implied probability 1/Q
// scaled down by the same factor) and by Shin's method, which assumes a share
// z of insiders among the bettors and so charges more of the margin to long
// shots than to favourites. Plain arithmetic on 64-bit values; the windows
// show the result in the tooltip of their fairness-index panels.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

struct TFaireQuoten
{
    double fi = 0;    // sum of 1/Q, the fairness index
    double marge = 0; // fi - 1; 0.1129 is 11.29 %
    std::vector<double> proportional;
    // Shin's fair odds; absent when the book has no margin (fi < 1) or the
    // model has no solution (only with odds close to 1 or below it).
    std::optional<std::vector<double>> shin;
    double shinZ = 0; // the insiders' share that Shin's method found
};

// Needs at least two odds, each finite and above 0; otherwise nothing.
std::optional<TFaireQuoten> FaireQuoten(const std::vector<double> &quoten);

// Shin's probabilities for the implied probabilities `pi` at the insiders'
// share z; they sum to 1 only at the z that the method solves for.
std::vector<double> ShinWahrscheinlichkeiten(const std::vector<double> &pi, double z);

// The tooltip text of a fairness-index panel for the odds texts in screen
// order (columns "1", "0", "2", or "1", "2" with two outcomes): margin in %,
// both sets of fair odds, and the hint on a sure bet when the FI is below 1.
// Empty when a text is missing or not a valid odds value.
QString FaireQuotenHinweis(const QStringList &quotenTexte);
