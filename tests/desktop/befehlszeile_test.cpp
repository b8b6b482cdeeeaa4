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
    const QStringList dateien = AufrufLesen({"sorvenix", "Wette.qsvx", "-style", "../b/plan.psvx", "/abs/c.qsvx",
                                             "file:///x/Ein%20Plan.psvx", "http://h/d.qsvx", "", "--", "-strich.qsvx"},
                                            "/home/u/Daten")
                                    .dateien;
    const QStringList erwartet{"/home/u/Daten/Wette.qsvx", "/home/u/b/plan.psvx", "/abs/c.qsvx", "/x/Ein Plan.psvx",
                               "/home/u/Daten/-strich.qsvx"};
    EXPECT_EQ(dateien.join('|').toStdString(), erwartet.join('|').toStdString());
}

// Help and version instead of a start; Qt's own options, one word after a
// single dash, are neither, even with an "h" or a "v" in them.
TEST(Befehlszeile, HilfeUndVersion)
{
    const QString hilfe = AufrufLesen({"sorvenix", "--help"}, "/d").ausgabe;
    EXPECT_TRUE(hilfe.startsWith("Aufruf: sorvenix [Optionen] [Dateien …]\n")) << hilfe.toStdString();
    EXPECT_TRUE(hilfe.contains("  -h, --help      Zeigt diese Hilfe.\n")) << hilfe.toStdString();
    EXPECT_TRUE(hilfe.contains("  -v, --version   Zeigt die Version des Programms.\n")) << hilfe.toStdString();

    const struct
    {
        QStringList argumente;
        QString ausgabe;
        QStringList dateien;
    } faelle[] = {
        {{"-h", "a.qsvx"}, hilfe, {}},
        {{"a.qsvx", "--version"}, "Sorvenix 1.3.1\n", {}},
        {{"-v"}, "Sorvenix 1.3.1\n", {}},
        {{"-reverse", "-stylesheet", "a.qsvx"}, "", {"/d/a.qsvx"}},
        {{"-hv", "--hilfe", "-", "a.qsvx"}, "", {"/d/a.qsvx"}},
        {{"--", "--help", "-v"}, "", {"/d/--help", "/d/-v"}},
    };
    for (const auto &fall : faelle) {
        const TAufruf aufruf = AufrufLesen(QStringList("sorvenix") + fall.argumente, "/d");
        EXPECT_EQ(aufruf.ausgabe.toStdString(), fall.ausgabe.toStdString()) << fall.argumente.join(' ').toStdString();
        EXPECT_EQ(aufruf.dateien, fall.dateien) << fall.argumente.join(' ').toStdString();
    }
}

} // namespace
