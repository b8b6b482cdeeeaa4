#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ordner.h"
#include "datenordner.h"
#include "files/einstellungen.h"
#include "schreibfehler.h"
#include "testhilfen.h"

namespace {

class EinstellungenDatei : public TDatenordnerTest
{
protected:
    QString datei() const { return ordner.filePath(QStringLiteral("Sorvenix.ini")); }
    static mode_t modus(const QString &p)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
};

TEST_F(EinstellungenDatei, WerteUeberstehenEinenNeustartInEinerPrivatenDatei)
{
    Einstellungen::setzen(QStringLiteral("Import/Quelle"), QStringLiteral("B365"));
    Einstellungen::setzen(QStringLiteral("Fenster/FMain"), QByteArray("\x01\x00\xff", 3));
    Einstellungen::setzen(QStringLiteral("Wettbuch/Buchmacher"),
                          QStringList{QStringLiteral("bet365"), QStringLiteral("Ä ö")});
    QString grund;
    ASSERT_TRUE(Einstellungen::speichern(&grund)) << grund.toStdString();
    EXPECT_EQ(modus(datei()), 0600u);
    EXPECT_TRUE(dateiLesen(datei()).contains("[Import]\nQuelle=B365"));

    Einstellungen::verwerfen();
    EXPECT_EQ(Einstellungen::wert(QStringLiteral("Import/Quelle")).toString(), QStringLiteral("B365"));
    EXPECT_EQ(Einstellungen::wert(QStringLiteral("Fenster/FMain")).toByteArray(), QByteArray("\x01\x00\xff", 3));
    EXPECT_EQ(Einstellungen::wert(QStringLiteral("Wettbuch/Buchmacher")).toStringList(),
              (QStringList{QStringLiteral("bet365"), QStringLiteral("Ä ö")}));
    EXPECT_EQ(Einstellungen::wert(QStringLiteral("Gibt/Es/Nicht"), 7).toInt(), 7);

    Einstellungen::entfernen(QStringLiteral("Import/Quelle"));
    ASSERT_TRUE(Einstellungen::speichern());
    Einstellungen::verwerfen();
    EXPECT_FALSE(Einstellungen::enthaelt(QStringLiteral("Import/Quelle")));
}

TEST_F(EinstellungenDatei, EinGelegterVerweisWirdErsetztNieBefolgt)
{
    QTemporaryDir fremd;
    const QString ziel = fremd.filePath(QStringLiteral("fremd.txt"));
    ASSERT_TRUE(dateiSchreiben(ziel, "[Fremd]\nWert=1\n"));
    ASSERT_TRUE(QFile::link(ziel, datei()));

    // Read: the link's target is not taken for the settings.
    EXPECT_FALSE(Einstellungen::enthaelt(QStringLiteral("Fremd/Wert")));
    Einstellungen::setzen(QStringLiteral("A/B"), 1);
    ASSERT_TRUE(Einstellungen::speichern());
    EXPECT_EQ(dateiLesen(ziel), QByteArray("[Fremd]\nWert=1\n"));
    EXPECT_FALSE(QFileInfo(datei()).isSymLink());
    EXPECT_EQ(modus(datei()), 0600u);
}

TEST_F(EinstellungenDatei, UebergrosseDateiWirdNichtGelesen)
{
    QByteArray gross = "[A]\nB=1\n";
    gross.append(QByteArray(Einstellungen::HoechstGroesse, '#'));
    ASSERT_TRUE(dateiSchreiben(datei(), gross));
    EXPECT_FALSE(Einstellungen::enthaelt(QStringLiteral("A/B")));
}

TEST_F(EinstellungenDatei, MisslungenesSchreibenLaesstDieAlteDateiUndSagtWarum)
{
    ASSERT_TRUE(Schreibfehler::geladen());
    Einstellungen::setzen(QStringLiteral("A/B"), 1);
    ASSERT_TRUE(Einstellungen::speichern());
    const QByteArray vorher = dateiLesen(datei());

    Einstellungen::setzen(QStringLiteral("A/B"), 2);
    QString grund;
    {
        Schreibfehler::Scharf fehler(ordner.path(), Schreibfehler::Art::Schreiben, ENOSPC, 3);
        EXPECT_FALSE(Einstellungen::speichern(&grund));
    }
    EXPECT_TRUE(grund.contains(QStringLiteral("Disk full"))) << grund.toStdString();
    EXPECT_EQ(dateiLesen(datei()), vorher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("Sorvenix.ini")});
    // Still in memory, and written once the disk has room again.
    ASSERT_TRUE(Einstellungen::speichern());
    Einstellungen::verwerfen();
    EXPECT_EQ(Einstellungen::wert(QStringLiteral("A/B")).toInt(), 2);
}

} // namespace
