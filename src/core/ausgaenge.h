#pragma once

// The three outcomes of a game and the order they stand in.
//
// An outcome's number is the figure it is shown as: 0 the draw, 1 a home
// win, 2 an away win. Values kept by outcome (the odds fields of a sheet row,
// the planner's columns) are indexed by that number. On screen, in tips and
// in exported rows the outcomes stand in the order "1", "0", "2": a tip (the
// item of "Ihr Tipp", the tip of a journal bet) is the place in that order.

#include <array>
#include <cstddef>
#include <optional>

#include <QString>
#include <QStringList>

// Outcome numbers in screen order. The order is its own inverse: the same
// table gives the place of an outcome.
inline constexpr std::array<int, 3> AusgangReihe = {1, 0, 2};

// The outcome a tip stands for (its odds field); tip 0..2.
constexpr int AusgangVonTipp(int tipp) { return AusgangReihe[static_cast<std::size_t>(tipp)]; }

// The figure an outcome is shown as: "0", "1" or "2".
QString AusgangText(int ausgang);

// "1", "0", "2" for the tips 0, 1, 2; empty for anything else.
QString TippText(int tipp);
std::optional<int> TippAusText(const QString &text);
// The three in screen order, as the tip's radio group and column heads show them.
QStringList TippTexte();
