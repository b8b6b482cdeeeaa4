#pragma once

// The system bet over the marked games of the odds sheet. Bankers ("Bank")
// stand in every row; of the m other games, a system "k aus m" plays every
// row of k of them, C(m, k) rows, and several k can be played at once. One
// stake is placed on every row; a row wins when all its games are right.
//
// What a bettor wants to know before placing the bet is, for every number j
// of right tips among the m other games (every banker right), how many rows
// win and what the bet pays at least and at most. The payout of a j-set of
// right games is the stake times the bankers' product times the sum, over the
// chosen k, of the products of every k of the j games: the elementary
// symmetric sums e_k. Products of positive odds grow with each factor, so the
// lowest payout comes from the j lowest odds and the highest from the j
// highest; one pass over the odds sorted upwards (and one downwards) gives
// e_k of every prefix, so every j costs O(m) and the whole table O(m^2).
//
// The betting tax is charged in one of five ways, all at one rate:
//  - ImHundert: every row runs with its stake divided by 1 + the rate;
//  - VomEinsatz: every row runs with its stake less the rate;
//  - ZumEinsatz: the bettor pays the stake plus the rate, the rows run with
//    the stake;
//  - VomReingewinn: the bet's payout less its total stake, when positive, is
//    taxed; this is charged on the whole bet (one betting slip), not per row;
//  - VomGewinn: the rate of the bet's whole payout is withheld.
// The payout after tax is a non-decreasing function of the payout before it,
// so the lowest and highest outcomes stay those of the lowest and highest
// odds.
//
// Amounts are computed unrounded; they are rounded half away from zero to
// the cent only when shown (SystemBetrag) and when compared with the cost,
// which is done on the cents shown, so that a threshold never contradicts
// the figures beside it.

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/wettsteuer.h"
#include "oddssheet/logic/akkumulator.h"
#include "oddssheet/logic/spielzeile.h"

// More than this many odds can't be marked on a sheet.
inline constexpr int MaxSystemSpiele = AnzSpiele;

// The values are those stored by older versions; ImHundert and VomGewinn
// came later and are numbered after them.
enum class TWettsteuer { Keine = 0, VomEinsatz = 1, ZumEinsatz = 2, VomReingewinn = 3, ImHundert = 4, VomGewinn = 5 };

// The same tax as the program-wide profiles (core/wettsteuer.h), both ways.
TSteuerProfil SteuerProfilVon(TWettsteuer steuer);
TWettsteuer WettsteuerVon(TSteuerProfil profil);

struct TSystemSpiel
{
    int nummer = 0;     // the game's row on the odds sheet, 1..15
    int tipp = 0;       // item of "Ihr Tipp" (core/ausgaenge.h: TippText)
    double quote = 0.0; // odds of the tip
    bool bank = false;
    QString bemerkung; // the row's remark, usually its teams
};

struct TSystemEingabe
{
    std::vector<TSystemSpiel> spiele;
    std::uint32_t systeme = 0;  // bit k set: "k aus m" is played
    double reiheneinsatz = 0.0; // euros per row
    TWettsteuer steuer = TWettsteuer::Keine;
    double steuersatz = 0.0; // percent

    int banken() const;
    int andere() const; // m, the games that are no bankers
};

// What the bet pays when j of the other games are right.
struct TSystemZeile
{
    int richtige = 0;
    std::int64_t gewinnreihen = 0;
    double mindestens = 0.0; // the j right games are those with the lowest odds
    double hoechstens = 0.0; // ... with the highest odds
};

struct TSystemErgebnis
{
    std::int64_t reihen = 0;
    double gesamteinsatz = 0.0;       // what the bettor pays, a tax on top included
    double steuerAufEinsatz = 0.0;    // tax taken from or added to the stakes; 0 for the other modes
    std::vector<TSystemZeile> zeilen; // j = 0 .. m
    int schwelle = -1;                // smallest j whose lowest payout covers gesamteinsatz; -1: none
};

// The sentences shown beside the table: from how many right tips the bet
// surely pays back its cost (or that it never does), what the right tips are
// counted among and what a wrong banker costs, and what the tax amounts to.
struct TSystemTexte
{
    QString schwelle;
    QString bank;
    QString steuer;
};
TSystemTexte SystemTexte(const TSystemEingabe &e, const TSystemErgebnis &erg);

// Binomial coefficient C(n, k); 0 outside 0 <= k <= n.
std::int64_t Binomial(int n, int k);

// The systems that can be played with m other games: bits 1..m.
std::uint32_t SpielbareSysteme(int andere);

// Why the input can't be calculated, in German; empty when it can. Checks
// games, systems, stake and rate, in that order.
QString SystemPruefen(const TSystemEingabe &e);

// The table of the bet. Throws EFehler with the text of SystemPruefen, or
// the overflow text when an amount can't be shown to the cent.
TSystemErgebnis SystemBerechnen(const TSystemEingabe &e);

// The payout of the whole bet after tax, from the sum of the winning rows'
// odds products (each row's product including the bankers'). The brute-force
// check and the rows below use it too.
double SystemAuszahlung(const TSystemEingabe &e, double quotensumme);

// One row of the bet.
struct TSystemReihe
{
    std::uint32_t spiele = 0; // bit i: e.spiele[i] is in the row
    double quote = 0.0;       // product of the row's odds
    double einsatz = 0.0;     // what the bettor pays for the row, a tax on top included
    double auszahlung = 0.0;  // paid if the row wins; before tax for VomReingewinn and VomGewinn
};

// Every row: by k upwards, then by the games in sheet order, earliest first.
// Throws like SystemBerechnen.
std::vector<TSystemReihe> SystemReihen(const TSystemEingabe &e);

// The rows as a CSV file for spreadsheets: UTF-8 with a byte-order mark,
// semicolons, German decimal commas without grouping, lines ending in CR LF,
// a header line. Columns: row number, one column per game ("Spiel 3: <remark>",
// "Spiel 1 (Bank)", quoted where the remark needs it) holding the tip when the
// game is in the row, combined odds, stake, payout if it wins (its caption
// names the tax it includes). A line "Summe" with the stakes' and the
// payouts' totals ends the file. Throws like SystemBerechnen.
QByteArray SystemCsv(const TSystemEingabe &e);

// "Spiel 3: <remark>", or "Spiel 3" without a remark.
QString SpielName(const TSystemSpiel &s);
// The payout column's caption, naming the tax it includes.
QString AuszahlungsSpalte(TWettsteuer steuer);

// An amount as shown in the system bet: rounded half away from zero to the
// cent, always two decimals, thousands grouped ("1.234,50", "99,20").
QString SystemBetrag(double wert, bool gruppiert = true);
// The same amount in whole cents.
std::int64_t SystemCent(double wert);

// The row stake and the tax rate as typed: the value, or the German text of
// what is wrong with it.
struct TSystemZahl
{
    std::optional<double> wert;
    QString fehler;
};
TSystemZahl ReiheneinsatzLesen(const QString &text); // > 0, at most two decimals
TSystemZahl SteuersatzLesen(const QString &text);    // 0 <= rate < 100

// The marked games of the sheet, after the same checks and with the same
// messages as "Berechnen"; fewer than two such games give a message of their
// own. Never throws: a conversion error is returned in `fehler`.
struct TSystemUebernahme
{
    std::vector<TSystemSpiel> spiele;
    std::optional<THinweis> hinweis;
    QString fehler;
};
TSystemUebernahme SystemSpieleLesen(const TSpielZeilen &zeilen);
