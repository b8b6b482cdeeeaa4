#include <gtest/gtest.h>

#include "printing/drucklayout.h"

namespace {

struct Fall
{
    int seiteB, seiteH, bildB, bildH;
    QRect erwartet;
};

TEST(DruckRechteck, SeitenUndPanels)
{
    const Fall faelle[] = {
        {4960, 7016, 920, 630, QRect(496, 702, 3968, 2717)},   // the odds sheet on a 600-dpi page
        {4958, 7017, 920, 630, QRect(496, 702, 3966, 2716)},   // Qt's A4 at 600 dpi
        {4958, 7017, 620, 515, QRect(496, 702, 3966, 3294)},   // the planner
        {9917, 14033, 920, 630, QRect(992, 1403, 7934, 5433)}, // Qt's A4 at 1200 dpi
        {7016, 4960, 920, 630, QRect(702, 496, 5613, 3844)},   // landscape
        {100, 100, 3, 2, QRect(10, 10, 80, 53)},               // 53.33 rounds down
        {100, 100, 3, 1, QRect(10, 10, 80, 27)},               // 26.67 rounds up
        {15, 15, 1, 1, QRect(2, 2, 12, 12)},                   // 1.5 rounds half away from zero
        {4960, 7016, 0, 630, QRect()},                         // an empty panel prints nothing
        {4960, 7016, 920, 0, QRect()},
        {0, 0, 920, 630, QRect()},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(DruckRechteck(f.seiteB, f.seiteH, f.bildB, f.bildH), f.erwartet)
            << f.seiteB << "x" << f.seiteH << " " << f.bildB << "x" << f.bildH;
}

TEST(MulDivGerundet, RundetUndFaengtNullUndUeberlaufAb)
{
    EXPECT_EQ(MulDivGerundet(5, 1, 2), 3);
    EXPECT_EQ(MulDivGerundet(-5, 1, 2), -3);
    EXPECT_EQ(MulDivGerundet(5, 1, -2), -3);
    EXPECT_EQ(MulDivGerundet(7, 1, 0), -1);
    EXPECT_EQ(MulDivGerundet(2000000000, 2000000000, 2), -1);
    EXPECT_EQ(MulDivGerundet(2000000000, 3, 4), 1500000000); // needs the 64-bit intermediate
}

} // namespace
