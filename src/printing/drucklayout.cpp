/*
 * Works out in whole printer pixels where a picture stands on the page; DruckRechteck sends every
 * measure through MulDivGerundet.
 */
#include "printing/drucklayout.h"

#include <cstdlib>
#include <limits>

std::int32_t MulDivGerundet(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const std::int64_t produkt = std::int64_t(a) * b;
    // The sign is set aside so that halves round away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4,
    // and -7 gives -4.
    const bool negativ = (produkt < 0) != (c < 0);
    const std::int64_t betrag = (std::llabs(produkt) + std::llabs(std::int64_t(c)) / 2) / std::llabs(std::int64_t(c));
    const std::int64_t ergebnis = negativ ? -betrag : betrag;
    if (ergebnis > std::numeric_limits<std::int32_t>::max() || ergebnis < std::numeric_limits<std::int32_t>::min())
        return -1;
    return std::int32_t(ergebnis);
}

QRect DruckRechteck(int seitenBreite, int seitenHoehe, int bildBreite, int bildHoehe)
{
    if (bildBreite <= 0 || bildHoehe <= 0 || seitenBreite <= 0 || seitenHoehe <= 0)
        return {};
    // A page of 4960 x 7016 and a picture of 800 x 600 give width 3968, height 2976, left 496, top
    // 702.
    const int breite = MulDivGerundet(seitenBreite, 80, 100);
    const int hoehe = MulDivGerundet(breite, bildHoehe, bildBreite);
    const int links = MulDivGerundet(seitenBreite, 10, 100);
    const int oben = MulDivGerundet(seitenHoehe, 10, 100);
    return QRect(links, oben, breite, hoehe);
}
