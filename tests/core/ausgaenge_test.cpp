#include <gtest/gtest.h>

#include "core/ausgaenge.h"

namespace {

// Each tip with the caption it is shown as and the odds field (by outcome)
// that holds its odds.
TEST(Ausgaenge, TippTextUndQuotenfeld)
{
    const struct
    {
        int tipp;
        const char *text;
        int ausgang;
    } faelle[] = {{0, "1", 1}, {1, "0", 0}, {2, "2", 2}};
    for (const auto &f : faelle) {
        EXPECT_EQ(TippText(f.tipp), QLatin1String(f.text)) << f.tipp;
        EXPECT_EQ(AusgangVonTipp(f.tipp), f.ausgang) << f.tipp;
        EXPECT_EQ(TippAusText(QLatin1String(f.text)), f.tipp) << f.text;
    }
    EXPECT_EQ(TippTexte(), (QStringList{"1", "0", "2"}));
    for (int ohne : {-1, 3})
        EXPECT_EQ(TippText(ohne), QString()) << ohne;
    for (const char *fremd : {"", "3", " 1", "x"})
        EXPECT_EQ(TippAusText(QLatin1String(fremd)), std::nullopt) << fremd;
}

} // namespace
