#include <cstring>

#include <gtest/gtest.h>

#include "app/logic/bibliothek.h"
#include "app/logic/fehler.h"

namespace {

// A library opened on first use hands out its functions; one that can't be
// opened, or lacks the function, is an error that names the feature first
// and then the loader's reason.
TEST(Bibliothek, FunktionOderFehlerMitGrund)
{
    TBibliothek libc("libc.so.6", QStringLiteral("Geht nicht:"));
    EXPECT_EQ(libc.funktion<decltype(std::strlen)>("strlen")("vier"), 4u);

    const struct
    {
        const char *datei, *name, *grund;
    } faelle[] = {
        {"libgibtesnicht.so.7", "strlen", "libgibtesnicht.so.7"},
        {"libc.so.6", "gibt_es_nicht", "gibt_es_nicht"},
    };
    for (const auto &f : faelle) {
        TBibliothek b(f.datei, QStringLiteral("Geht nicht:"));
        try {
            b.funktion<void()>(f.name);
            ADD_FAILURE() << f.datei << " " << f.name << ": kein Fehler";
        } catch (const EFehler &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Geht nicht:\r"))) << qPrintable(e.text());
            EXPECT_TRUE(e.text().contains(QLatin1String(f.grund))) << qPrintable(e.text());
        }
    }
}

} // namespace
