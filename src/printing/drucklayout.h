#pragma once

// Where a window panel stands on the printed page: 80 % of the page width
// wide with its aspect ratio kept, 10 % of the page width from the left and
// 10 % of the page height from the top. All in printer pixels.

#include <cstdint>

#include <QRect>

// a * b / c with a 64-bit intermediate, rounded to the nearest integer
// (halves away from zero); -1 when c is 0, like the classic MulDiv.
std::int32_t MulDivGerundet(std::int32_t a, std::int32_t b, std::int32_t c);

// The picture's rectangle on a page of seitenBreite x seitenHoehe for a
// bitmap of bildBreite x bildHoehe. An empty bitmap gives an empty rectangle.
QRect DruckRechteck(int seitenBreite, int seitenHoehe, int bildBreite, int bildHoehe);
