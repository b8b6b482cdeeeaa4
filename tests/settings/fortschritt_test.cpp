#include <gtest/gtest.h>

#include "settings/logic/fortschritt.h"

namespace {

struct Fall
{
    qint64 empfangen, gesamt;
    int position, maximum;
    const char *text;
    bool heruntergeladen;
};

class Fortschritt : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Fortschritt, BalkenTextUndAbschluss)
{
    const Fall &f = GetParam();
    const DownloadStand s = DownloadFortschritt(f.empfangen, f.gesamt);
    EXPECT_EQ(s.position, f.position);
    EXPECT_EQ(s.maximum, f.maximum);
    EXPECT_EQ(s.text, QString::fromUtf8(f.text));
    EXPECT_EQ(s.heruntergeladen, f.heruntergeladen);
}

INSTANTIATE_TEST_SUITE_P(
    Regel, Fortschritt,
    ::testing::Values(Fall{1024, 2048, 1024, 2048, "Heruntergeladen: 1024 von 2048 bytes", false},
                      Fall{2048, 2048, 2048, 2048, "Heruntergeladen: 2048 von 2048 bytes", true},
                      Fall{0, 0, 0, 0, "Heruntergeladen: 0 von 0 bytes", false},
                      // the server named no total: the first bytes count as done
                      Fall{17, 0, 17, 0, "Heruntergeladen: 17 von 0 bytes", true},
                      Fall{17, -1, 17, 0, "Heruntergeladen: 17 von 0 bytes", true},
                      Fall{0, 2048, 0, 2048, "Heruntergeladen: 0 von 2048 bytes", false},
                      Fall{2047, 2048, 2047, 2048, "Heruntergeladen: 2047 von 2048 bytes", false},
                      // a report beyond the total (a lying header) is done too
                      Fall{4096, 2048, 4096, 2048, "Heruntergeladen: 4096 von 2048 bytes", true},
                      // beyond what a bar can hold: the count stays exact, the bar stops at its end
                      Fall{5000000000LL, 5000000000LL, 2147483647, 2147483647,
                           "Heruntergeladen: 5000000000 von 5000000000 bytes", true}));

} // namespace
