#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/ordner.h"
#include "datenordner.h"
#include "files/einstellungen.h"
#include "files/zuletzt.h"

namespace {

class ZuletztListe : public TDatenordnerTest
{
protected:
    QString pfad(int i) const { return ordner.filePath(QStringLiteral("d%1.qsvx").arg(i)); }
};

// Newest first, each file once, eight at most, each kind its own list.
TEST_F(ZuletztListe, NeuesteZuerstEinmalHoechstensAcht)
{
    for (int i = 1; i <= 10; ++i)
        Zuletzt::merken(Zuletzt::Quotenblatt, pfad(i));
    Zuletzt::merken(Zuletzt::Quotenblatt, pfad(5));
    Zuletzt::merken(Zuletzt::Plan, pfad(1));
    const QStringList liste = Zuletzt::dateien(Zuletzt::Quotenblatt);
    ASSERT_EQ(liste.size(), Zuletzt::Anzahl);
    EXPECT_EQ(liste.first(), pfad(5));
    EXPECT_EQ(liste.at(1), pfad(10));
    EXPECT_EQ(liste.last(), pfad(3)); // 1 and 2 fell out; 5 moved up
    EXPECT_EQ(liste.count(pfad(5)), 1);
    EXPECT_EQ(Zuletzt::dateien(Zuletzt::Plan), QStringList{pfad(1)});

    Zuletzt::vergessen(Zuletzt::Quotenblatt, pfad(10));
    EXPECT_FALSE(Zuletzt::dateien(Zuletzt::Quotenblatt).contains(pfad(10)));
}

// The lists survive the settings file, and a hand-edited one is taken with care.
TEST_F(ZuletztListe, BehaeltUndPrueftDieDatei)
{
    Zuletzt::merken(Zuletzt::Plan, pfad(1));
    ASSERT_TRUE(Einstellungen::speichern());
    Einstellungen::verwerfen();
    EXPECT_EQ(Zuletzt::dateien(Zuletzt::Plan), QStringList{pfad(1)});

    QStringList roh{QStringLiteral("relativ.qsvx"), QString(), QString(5000, QLatin1Char('a')).prepend('/'),
                    pfad(2) + QStringLiteral("/../d2.qsvx")};
    for (int i = 3; i < 20; ++i)
        roh << pfad(i);
    Einstellungen::setzen(QStringLiteral("Zuletzt/Quotenblatt"), roh);
    const QStringList liste = Zuletzt::dateien(Zuletzt::Quotenblatt);
    ASSERT_EQ(liste.size(), Zuletzt::Anzahl);
    EXPECT_EQ(liste.first(), QDir::cleanPath(pfad(2) + QStringLiteral("/../d2.qsvx")));
    EXPECT_EQ(liste.at(1), pfad(3));
    Einstellungen::setzen(QStringLiteral("Zuletzt/Quotenblatt"), 42);
    EXPECT_TRUE(Zuletzt::dateien(Zuletzt::Quotenblatt).isEmpty());
}

// A dialog starts in the kind's last folder while it exists, else in the
// documents folder; never in the data folder.
TEST_F(ZuletztListe, OrdnerJeArt)
{
    EXPECT_EQ(Zuletzt::ordner(Zuletzt::Export), Zuletzt::dokumente());
    EXPECT_NE(QDir::cleanPath(Zuletzt::dokumente()), QDir::cleanPath(DatenPfad));
    QTemporaryDir anderer;
    Zuletzt::ordnerMerken(Zuletzt::Export, anderer.filePath(QStringLiteral("r.csv")));
    Zuletzt::merken(Zuletzt::Quotenblatt, pfad(1));
    EXPECT_EQ(Zuletzt::ordner(Zuletzt::Export), anderer.path());
    EXPECT_EQ(Zuletzt::ordner(Zuletzt::Quotenblatt), ordner.path());
    EXPECT_EQ(Zuletzt::ordner(Zuletzt::Plan), Zuletzt::dokumente());
    anderer.remove();
    EXPECT_EQ(Zuletzt::ordner(Zuletzt::Export), Zuletzt::dokumente());
}

} // namespace
