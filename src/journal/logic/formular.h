#pragma once

// The bet as the entry dialog holds it: texts as typed, one per field. A
// window's proposal (core/wettvorschlag.h) and a stored bet both become such
// a form, and the form becomes a bet again only when every field reads: the
// first field that doesn't is named in German, so the dialog can say why and
// keep what the user typed.

#include <array>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/wettsteuer.h"
#include "core/wettvorschlag.h"
#include "journal/logic/wette.h"

struct TWettFormular
{
    struct Spiel
    {
        QString text;
        int tipp = -1; // 0 = "1", 1 = "0", 2 = "2"; -1 none chosen
        QString quoteText;
        bool bank = false;
        // Kept from a stored bet; a new one starts open and without closing odds.
        TErgebnis ergebnis = TErgebnis::Offen;
        QString schlussquoteText;
    };

    TWettArt art = TWettArt::Kombi;
    QDateTime zeit;
    QString buchmacher;
    QString einsatzText; // Kombi/Einzel: the stake; System and Planer derive theirs
    TSteuer steuer;
    QString steuersatzText; // the rate as typed ("5,3")
    QString notiz;
    std::vector<Spiel> spiele;
    std::uint32_t systeme = 0;
    QString reiheneinsatzText;
    std::array<QString, 3> planerEinsaetze; // index 0 = "1", 1 = "0", 2 = "2"
    std::array<QString, 3> planerQuoten;
};

// A window's bet as a form, placed `zeit`. An accumulator of one game is a
// single; the system bet keeps its tax choice (`steuerVorgabe` otherwise).
TWettFormular FormularAusVorschlag(const TWettvorschlag &v, const QDateTime &zeit, const TSteuer &steuerVorgabe);

// A stored bet as a form, for editing.
TWettFormular FormularAusWette(const TWette &w);

// A system bet with the form's systems and its games' bankers, nothing else:
// enough to count its rows and name its systems.
TWette SystemGeruest(const TWettFormular &f);

// The stake of a system bet (rows × row stake) or a planner bet (the sum of
// its stakes) as the dialog shows it; empty while a part doesn't read.
QString AbgeleiteterEinsatz(const TWettFormular &f);

// The form as a bet, or the German reason it is none. `basis` gives what
// the form doesn't hold (id, results of a bet being edited, cash-out).
// Checks stake, rate, then every game, then the whole bet (WettePruefen).
struct TFormularLesung
{
    TWette wette;
    QString fehler; // empty: the bet reads
};
TFormularLesung WetteAusFormular(const TWettFormular &f, const TWette &basis = TWette());
