/*
 * Checks saving and loading of the options record, a block of 527 bytes with five length-prefixed
 * text slots at offsets 0, 256, 512, 518 and 524. OptionenSpeichern puts its five texts into the
 * global Optionen and into the file under DatenPfad; OptionenLesen fills Optionen from that file.
 * The tests compare raw file bytes with the values the record's getters return. Later ones make
 * the save fail and expect file and memory to stay unchanged together.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/fehler.h"
#include "core/ordner.h"
#include "schreibfehler.h"
#include "files/optionensatz.h"
#include "testhilfen.h"

namespace {

// Gives each test a temporary folder and resets the two globals the code works on, DatenPfad and
// Optionen. Without the fresh record, bytes from an earlier test could reach the next file,
// because a save overwrites only the length and text of a slot.
class OptionenDatei : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        DatenPfad = ordner.path() + QLatin1Char('/');
        Optionen = TOptionenSatz();
    }

    QByteArray dateiInhalt() const { return dateiLesen(OptionenDateiPfad()); }
    void schreibeDatei(const QByteArray &inhalt) const { ASSERT_TRUE(dateiSchreiben(OptionenDateiPfad(), inhalt)); }

    QTemporaryDir ordner;
};

TEST_F(OptionenDatei, SpeichernLegtJedesFeldAnSeinenPlatz)
{
    OptionenSpeichern(QStringLiteral("/home/anna/Saison.qsvx"), QStringLiteral("/home/anna/Plan.psvx"),
                      QStringLiteral("25"), QStringLiteral("500"), QStringLiteral("7"));
    const QByteArray d = dateiInhalt();
    ASSERT_EQ(d.size(), 527);
    // 0x16 is 22, the length of the path, so 1 + 22 = 23 bytes are compared.
    EXPECT_EQ(d.mid(0, 23), QByteArray("\x16/home/anna/Saison.qsvx"));
    EXPECT_EQ(d.mid(256, 21), QByteArray("\x14/home/anna/Plan.psvx"));
    EXPECT_EQ(d.mid(512, 3), QByteArray("\x02"
                                        "25"));
    EXPECT_EQ(d.mid(518, 4), QByteArray("\x03"
                                        "500"));
    EXPECT_EQ(d.mid(524, 2), QByteArray("\x01"
                                        "7"));
    EXPECT_EQ(d.at(526), '\0');
}

TEST_F(OptionenDatei, RundreiseMitUmlautenUndLeerenWerten)
{
    OptionenSpeichern(QStringLiteral("/home/jürgen/Überblick.qsvx"), QString(), QString(), QStringLiteral("100"),
                      QString());
    EXPECT_EQ(dateiInhalt().at(0), 27);  // one byte a character in Windows-1252
    EXPECT_EQ(dateiInhalt().at(512), 0); // an empty stake is stored as length 0
    // Emptying the record first makes sure that the values below come from the file.
    Optionen = TOptionenSatz();
    OptionenLesen();
    EXPECT_EQ(Optionen.StartDateiQuotenblatt(), QStringLiteral("/home/jürgen/Überblick.qsvx"));
    EXPECT_EQ(Optionen.StartDateiPlaner(), QString());
    EXPECT_EQ(Optionen.EinsatzQuotenblatt(), QString());
    EXPECT_EQ(Optionen.EinsatzPlaner(), QStringLiteral("100"));
}

TEST_F(OptionenDatei, ZuLangeWerteWerdenAbgeschnitten)
{
    // 301 characters against a slot of 256 bytes: 255 remain after the length byte. The 6-byte and
    // 3-byte slots keep 5 and 2 characters in the same way.
    const QString langerPfad = QLatin1Char('/') + QString(300, QLatin1Char('x'));
    OptionenSpeichern(langerPfad, QString(), QStringLiteral("1234567"), QString(), QStringLiteral("123"));
    const QByteArray d = dateiInhalt();
    EXPECT_EQ(static_cast<unsigned char>(d.at(0)), 255);
    EXPECT_EQ(Optionen.StartDateiQuotenblatt(), langerPfad.left(255));
    EXPECT_EQ(Optionen.EinsatzQuotenblatt(), QStringLiteral("12345"));
    EXPECT_EQ(Optionen.TippAnzahl(), QStringLiteral("12"));
}

TEST_F(OptionenDatei, KuerzererWertLaesstDenRestDesPlatzesStehen)
{
    OptionenSpeichern(QString(), QString(), QStringLiteral("12345"), QString(), QString());
    OptionenSpeichern(QString(), QString(), QStringLiteral("9"), QString(), QString());
    // The second save sets the length to 1 and writes the 9 over the 1; 2345 is left from the
    // first save, and the length keeps it out of the value read.
    EXPECT_EQ(dateiInhalt().mid(512, 6), QByteArray("\x01"
                                                    "9"
                                                    "2345"));
    EXPECT_EQ(Optionen.EinsatzQuotenblatt(), QStringLiteral("9"));
}

TEST_F(OptionenDatei, OhneDateiBleibtAllesLeer)
{
    OptionenLesen();
    EXPECT_EQ(Optionen.bytes, QByteArray(527, '\0'));
}

TEST_F(OptionenDatei, ZuKurzeDateiMeldetDasDateiendeUndBehaeltDasGelesene)
{
    // One byte short of 527. The slot at 512 lies before the end, so its value 30 survives
    // although the read reports an error.
    QByteArray inhalt(526, '\0');
    inhalt[512] = 2;
    inhalt[513] = '3';
    inhalt[514] = '0';
    schreibeDatei(inhalt);
    EXPECT_EQ(fehlerVon([] { OptionenLesen(); }), QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(Optionen.EinsatzQuotenblatt(), QStringLiteral("30"));
    EXPECT_EQ(Optionen.bytes.size(), 527);
}

TEST_F(OptionenDatei, BytesNachDemSatzZaehlenNicht)
{
    // The 73 bytes from offset 527 on lie past the record and must not disturb the read.
    QByteArray inhalt(600, 'z');
    inhalt[524] = 1;
    inhalt[525] = '4';
    schreibeDatei(inhalt);
    OptionenLesen();
    EXPECT_EQ(Optionen.TippAnzahl(), QStringLiteral("4"));
}

// Faults below the program (preloaded library): the old file, the folder and
// the record in memory stay as they were, and the right text is reported.
TEST_F(OptionenDatei, FehlgeschlagenesSpeichernLaesstAllesStehen)
{
    ASSERT_TRUE(Schreibfehler::geladen()) << "the fault library must be preloaded (LD_PRELOAD from CTest)";
    const auto speichern = [](const char *einsatz) {
        OptionenSpeichern(QStringLiteral("/a.qsvx"), QStringLiteral("/b.psvx"), QString::fromLatin1(einsatz), QString(),
                          QStringLiteral("3"));
    };
    // A first good save provides the file and the record that each failed save must leave alone.
    speichern("10");
    const QByteArray vorher = dateiInhalt();
    const QByteArray imSpeicher = Optionen.bytes;
    for (const Schreibfehler::Fall &fall : Schreibfehler::faelle(TOptionenSatz::Groesse)) {
        SCOPED_TRACE(fall.name);
        {
            // The fault lasts until the end of this block, so the checks after it run undisturbed.
            Schreibfehler::Scharf scharf(ordner.path(), fall.art, fall.nr, fall.ab);
            EXPECT_EQ(fehlerVon([&] { speichern("99"); }), fall.text);
        }
        EXPECT_EQ(dateiInhalt(), vorher);
        EXPECT_EQ(Optionen.bytes, imSpeicher);
        EXPECT_EQ(Schreibfehler::alleEintraege(ordner.path()), QStringList{"Optionen.osvx"});
    }
    speichern("99"); // disarmed, the same save goes through
    EXPECT_EQ(Optionen.EinsatzQuotenblatt(), QStringLiteral("99"));
    EXPECT_EQ(dateiInhalt(), Optionen.bytes);
}

TEST_F(OptionenDatei, VolleTmpfsLaesstAllesStehen)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir("tmpfs"));
    Schreibfehler::VolleTmpfs tmpfs(ordner.filePath("tmpfs"));
    if (!tmpfs.eingehaengt())
        GTEST_SKIP() << tmpfs.grund().toStdString();
    // From here the options file lives on the tmpfs, and the save before filling gives it an old
    // version to keep.
    DatenPfad = ordner.filePath("tmpfs") + QLatin1Char('/');
    OptionenSpeichern(QString(), QString(), QStringLiteral("10"), QString(), QString());
    const QByteArray vorher = Optionen.bytes;
    ASSERT_TRUE(tmpfs.fuellen());
    EXPECT_EQ(fehlerVon([] { OptionenSpeichern(QStringLiteral("/x"), QString(), QString(), QString(), QString()); }),
              QStringLiteral("Disk full"));
    EXPECT_EQ(dateiInhalt(), vorher);
    EXPECT_EQ(Optionen.bytes, vorher);
    EXPECT_EQ(Schreibfehler::alleEintraege(DatenPfad), (QStringList{"Optionen.osvx", "~fuellung"}));
}

TEST_F(OptionenDatei, NichtBeschreibbarerOrdnerWirdGemeldet)
{
    // Neither folder exists. Only the arrival of some error text is checked, not its wording.
    DatenPfad = ordner.path() + QStringLiteral("/fehlt/noch/");
    EXPECT_FALSE(fehlerVon([] { OptionenSpeichern(QString(), QString(), QString(), QString(), QString()); }).isEmpty());
}

} // namespace
