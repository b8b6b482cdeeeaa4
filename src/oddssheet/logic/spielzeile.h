#pragma once

// What one game row of the odds sheet holds, as texts and states. The window
// reads its rows into this form for the calculation and the file, and writes
// an opened file back from it.

#include <array>
#include <cstdint>

#include <QString>

inline constexpr int AnzSpiele = 15;

// Number of odds-sheet rows whose "tippen" box is ticked.
inline std::int32_t AnzTipps = 0;

struct TSpielZeile
{
    // Indexed like the window's Edits: 0 odds of "0" (draw), 1 odds of "1"
    // (home win), 2 odds of "2" (away win), 3 the remark.
    std::array<QString, 4> texte;
    QString fiText;        // caption of the row's FI panel
    bool markiert = false; // "tippen" ticked
    int tipp = -1;         // item of "Ihr Tipp": 0 = "1", 1 = "0", 2 = "2", -1 none
};

using TSpielZeilen = std::array<TSpielZeile, AnzSpiele>;
