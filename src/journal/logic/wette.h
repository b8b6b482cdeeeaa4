#pragma once

// One bet of the journal and the rules by which it is settled. Money is in
// whole cents throughout; odds are kept as the text the user saw and as the
// number read from it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/ausgaenge.h"
#include "core/wettsteuer.h"

// "Kombi": an accumulator of two or more games; "Einzel": one game from the
// odds sheet; "System": a system bet; "Planer": the planner's stakes on the
// outcomes of one game.
enum class TWettArt { Kombi = 0, System = 1, Einzel = 2, Planer = 3 };
QString WettArtText(TWettArt art); // "Kombi", "System", "Einzel", "Planer": the file's names
// The kind as the user sees it in lists and filters: the planner's stakes are
// single bets on one game, so they show (and filter) as "Einzel".
TWettArt SichtbareArt(TWettArt art);
QString WettArtAnzeige(TWettArt art);
std::optional<TWettArt> WettArtAusText(const QString &text);

// A game's result: open, one of the three outcomes, or void ("ausgefallen":
// the game counts with odds 1,00).
enum class TErgebnis { Offen = 0, Eins = 1, Null = 2, Zwei = 3, Ausgefallen = 4 };
QString ErgebnisText(TErgebnis e); // "offen", "1", "0", "2", "ausgefallen"
QStringList ErgebnisTexte();       // in enum order
std::optional<TErgebnis> ErgebnisAusText(const QString &text);

// Tips are numbered like the odds sheet's "Ihr Tipp" (core/ausgaenge.h: TippText).
// The result that makes tip `tipp` right.
TErgebnis ErgebnisDesTipps(int tipp);

struct TWettSpiel
{
    QString text;       // "Heim - Gast", or the row's remark
    int tipp = 0;       // 0..2; unused for a planner bet
    QString quoteText;  // odds of the tip as the user saw them ("2,05")
    double quote = 0.0; // the same as a number (> 1 for a valid bet)
    bool bank = false;  // system bet: a banker, in every row
    TErgebnis ergebnis = TErgebnis::Offen;
    QString schlussquoteText;  // closing odds as typed; empty: none
    double schlussquote = 0.0; // 0: none
};

// A planner bet's stake and odds on one outcome (index 0 = "1", 1 = "0",
// 2 = "2"). A zero stake means the outcome is not played.
struct TPlanerAusgang
{
    std::int64_t einsatz = 0; // cents
    QString quoteText;
    double quote = 0.0;
};

struct TWette
{
    QString id;     // stable UUID text, lower case without braces; made when entered
    QDateTime zeit; // when the bet was placed (local time, to the minute or second)
    TWettArt art = TWettArt::Kombi;
    QString buchmacher;
    std::int64_t einsatz = 0; // cents: the accumulator's stake, a system's total, a planner's sum
    TSteuer steuer;
    QString notiz;
    std::vector<TWettSpiel> spiele;         // a planner bet has exactly one
    std::uint32_t systeme = 0;              // system bet: bit k set plays "k aus m" (m = games without bankers)
    std::int64_t reiheneinsatz = 0;         // system bet: cents per row; einsatz = rows × reiheneinsatz
    std::array<TPlanerAusgang, 3> planer;   // planner bet only
    std::optional<std::int64_t> ausgezahlt; // cash-out: what the bookmaker paid, in cents
};

// A new id (UUID version 4 text).
QString NeueWettId();

// The number of rows of a system bet (0 when it is none or invalid).
std::int64_t SystemReihenAnzahl(const TWette &w);
// "2 aus 3", "2 aus 3, 3 aus 3", with "+ 1 Bank" / "+ 2 Bänke" when it has bankers.
QString SystemText(const TWette &w);

// Why the bet can't be stored, in German; empty when it can. Checks kind and
// games, odds, stake, systems, tax rate, cash-out amount, lengths of texts.
QString WettePruefen(const TWette &w);

enum class TWettZustand { Offen = 0, Gewonnen = 1, Verloren = 2, Ausgezahlt = 3 };
QString WettZustandText(TWettZustand z); // "offen", "gewonnen", "verloren", "ausgezahlt"

// The bet settled as far as its results go.
//  - Kombi/Einzel: lost as soon as one game is lost; won when every game is
//    decided and right (void games at 1,00); open otherwise.
//  - System: every row is lost, won or open; the bet is open while a row is
//    open, won when the settled rows pay anything, lost otherwise.
//  - Planer: the stake on the outcome that came times its odds; a void game
//    gives every stake back.
//  - A cash-out ends the bet at the amount paid, whatever the results.
// The tax of the bet's profile is applied to every payout.
struct TAbrechnung
{
    TWettZustand zustand = TWettZustand::Offen;
    std::int64_t bezahlt = 0;    // what the bettor paid, tax included
    std::int64_t auszahlung = 0; // decided: the payout; open: what has been won so far
    std::int64_t hoechstens = 0; // the most the bet can pay at the end (decided: = auszahlung)
    std::int64_t gewinn = 0;     // auszahlung − bezahlt (meaningful when decided)
    double quote = 0.0;          // Kombi/Einzel: the product of the odds taken; 0 for the others
    std::optional<double> clv;   // taken / closing − 1 over the games with closing odds
                                 // (for an accumulator the products); none without any
    bool entschieden() const { return zustand != TWettZustand::Offen; }
};
TAbrechnung Abrechnen(const TWette &w);

// The closing-line value of a bet alone (see TAbrechnung::clv): games that are
// void or have no closing odds are left out; a planner bet has none.
std::optional<double> WetteClv(const TWette &w);

// Amounts as shown and typed: "1.234,50" / "1234,50"; typed text with at
// most two decimals and no grouping, nullopt when it is no amount >= 0.
QString CentText(std::int64_t cent, bool gruppiert = true);
std::optional<std::int64_t> CentAusText(const QString &text);
// Odds as typed ("2,05"): a number > 1 with at most four decimals, nullopt otherwise.
std::optional<double> QuoteAusText(const QString &text);
