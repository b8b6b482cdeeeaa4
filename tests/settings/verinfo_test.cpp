#include <gtest/gtest.h>

#include <optional>

#include "files/optionensatz.h"
#include "settings/logic/verinfo.h"

namespace {

QByteArray Satz(const QString &version) { return VerInfo::Satz(44948.0, version); } // 22 January 2023

QByteArray MitLaengenbyte(const QString &version, int laenge)
{
    QByteArray s = Satz(version);
    s[VerInfo::OffVersion] = static_cast<char>(laenge);
    return s;
}

struct VersionFall
{
    const char *name;
    QByteArray daten;
    std::optional<QString> erwartet;
};

class LetzteVersion : public ::testing::TestWithParam<VersionFall>
{
};

TEST_P(LetzteVersion, LiestDenLetztenVollstaendigenSatz)
{
    EXPECT_EQ(VerInfo::LetzteVersion(GetParam().daten), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LetzteVersion,
    ::testing::Values(
        VersionFall{"EinSatz", Satz(QStringLiteral("1.3.1")), QStringLiteral("1.3.1")},
        VersionFall{"ZweiSaetze", Satz(QStringLiteral("1.3.1")) + Satz(QStringLiteral("1.4")), QStringLiteral("1.4")},
        VersionFall{"DreissigBytes", Satz(QStringLiteral("1.3.0")) + QByteArray(6, '\x7f'), QStringLiteral("1.3.0")},
        VersionFall{"RestNachZweitemSatz", Satz("1.0") + Satz("2.0") + QByteArray(23, '\x0c'), QStringLiteral("2.0")},
        VersionFall{"Leer", QByteArray(), std::nullopt},
        VersionFall{"KeinGanzerSatz", Satz(QStringLiteral("1.3.1")).left(23), std::nullopt},
        VersionFall{"LaengeDreizehn", MitLaengenbyte(QStringLiteral("1.3.1"), 13), std::nullopt},
        VersionFall{"LaengeZwoelf", Satz(QStringLiteral("123456789012")), QStringLiteral("123456789012")},
        VersionFall{"LetzterSatzKaputt", Satz("1.3.1") + MitLaengenbyte("1.4", 200), std::nullopt},
        VersionFall{"LaengeNull", Satz(QString()), QString()},
        VersionFall{"CodeSeite", Satz(QStringLiteral("1.3.1ä€")), QStringLiteral("1.3.1ä€")},
        VersionFall{"ZeichenHinterDemText", Satz(QStringLiteral("1.3.1 ")).replace(15, 1, "9"),
                    QStringLiteral("1.3.1 ")}),
    [](const ::testing::TestParamInfo<VersionFall> &info) { return std::string(info.param.name); });

TEST(VerInfoSatz, DatumLittleEndianUndVersionAnIhremPlatz)
{
    const QByteArray s = VerInfo::Satz(44948.0, QStringLiteral("1.3.1"));
    ASSERT_EQ(s.size(), 24);
    EXPECT_EQ(s.left(8), QByteArray::fromHex("0000000080f2e540")); // 44948.0, little-endian
    EXPECT_EQ(s.mid(8, 6), QByteArray("\x05"
                                      "1.3.1"));
}

struct PfadFall
{
    int laenge;
    bool gekuerzt;
};

class PfadKurzTest : public ::testing::TestWithParam<PfadFall>
{
};

TEST_P(PfadKurzTest, AbSechsunddreissigZeichenDreiPunkteUndDieLetzten36)
{
    QString pfad;
    for (int i = 0; i < GetParam().laenge; ++i)
        pfad += QChar(u'a' + i % 26);
    const QString erwartet = GetParam().gekuerzt ? QStringLiteral("...") + pfad.right(36) : pfad;
    EXPECT_EQ(PfadKurz(pfad), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Laengen, PfadKurzTest,
                         ::testing::Values(PfadFall{0, false}, PfadFall{35, false}, PfadFall{36, true},
                                           PfadFall{50, true}));

TEST(PfadKurz, ZaehltZeichenDerCodeSeite)
{
    // "ä" is one byte in the code page: 35 characters stay whole.
    const QString pfad = QStringLiteral("/home/jürgen/Wetten/spieltag_7.qsvx");
    ASSERT_EQ(pfad.size(), 35);
    EXPECT_EQ(PfadKurz(pfad), pfad);
}

TEST(StartDateiFehler, NurPfadeDieDerSlotUnveraendertHaelt)
{
    EXPECT_TRUE(StartDateiFehler(QString()).isEmpty());
    EXPECT_TRUE(StartDateiFehler(QStringLiteral("/") + QString(254, u'ä')).isEmpty());  // 255 bytes
    EXPECT_FALSE(StartDateiFehler(QStringLiteral("/") + QString(255, u'a')).isEmpty()); // 256 bytes
    EXPECT_FALSE(StartDateiFehler(QStringLiteral("/tmp/ćwiczenie.qsvx")).isEmpty());    // no "ć" in the code page
}

} // namespace

namespace {

TEST(VersionVergleichen, NachTeilenUndZahlen)
{
    const struct
    {
        const char *a, *b;
        int ergebnis;
    } faelle[] = {
        {"1.3.1", "1.3.1", 0},   {"1.4", "1.3.1", 1},     {"1.3.0", "1.3.1", -1}, {"1.10", "1.9", 1},
        {"2.0", "1.99.9", 1},    {"1.3.1.1", "1.3.1", 1}, {"1.3", "1.3.1", -1},   {"1.3.1 ", "1.3.1", 1},
        {"1.3.01", "1.3.1", -1}, {"1.3.1b", "1.3.1", 1},  {"", "1.3.1", -1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " / " + f.b);
        EXPECT_EQ(VerInfo::VersionVergleichen(QString::fromLatin1(f.a), QString::fromLatin1(f.b)), f.ergebnis);
        EXPECT_EQ(VerInfo::VersionVergleichen(QString::fromLatin1(f.b), QString::fromLatin1(f.a)), -f.ergebnis);
    }
}

} // namespace
