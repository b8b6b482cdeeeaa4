#include <gtest/gtest.h>

#include "desktop/logic/befehlszeile.h"

namespace {

TEST(Befehlszeile, DateiartNachEndung)
{
    EXPECT_EQ(DateiartVon("/a/Wette.qsvx"), Dateiart::Quotenblatt);
    EXPECT_EQ(DateiartVon("/a/WETTE.QSVX"), Dateiart::Quotenblatt);
    EXPECT_EQ(DateiartVon("plan.Psvx"), Dateiart::Plan);
    EXPECT_EQ(DateiartVon("/a/qsvx"), Dateiart::Unbekannt);
    EXPECT_EQ(DateiartVon("/a.qsvx/plan.txt"), Dateiart::Unbekannt);
    EXPECT_EQ(DateiartVon("Optionen.osvx"), Dateiart::Unbekannt);
}

TEST(Befehlszeile, DateienWerdenAbsolutUndOptionenUebersprungen)
{
    const QStringList dateien =
        DateienAusArgumenten({"Wette.qsvx", "-style", "../b/plan.psvx", "/abs/c.qsvx", "file:///x/Ein%20Plan.psvx",
                              "http://h/d.qsvx", "", "--", "-strich.qsvx"},
                             "/home/u/Daten");
    const QStringList erwartet{"/home/u/Daten/Wette.qsvx", "/home/u/b/plan.psvx", "/abs/c.qsvx", "/x/Ein Plan.psvx",
                               "/home/u/Daten/-strich.qsvx"};
    EXPECT_EQ(dateien.join('|').toStdString(), erwartet.join('|').toStdString());
}

} // namespace
