#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/logic/signatur.h"

namespace {

using namespace Signatur;

class InstallerSignatur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        NeuesPaar(oeffentlich, geheim);
        for (int i = 0; i < 3000; ++i)
            inhalt += char(i * 7 + 3);
        inhalt.prepend("#!/bin/sh\nexit 0\n");
    }

    QByteArray signiert() const { return inhalt + Signieren(inhalt, geheim); }

    QString schreibe(const QByteArray &bytes, const QString &name = QStringLiteral("Update.exe")) const
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ::chmod(QFile::encodeName(pfad).constData(), 0644);
        return pfad;
    }

    static mode_t modus(const QString &pfad)
    {
        struct stat st
        {
        };
        ::lstat(QFile::encodeName(pfad).constData(), &st);
        return st.st_mode & 07777;
    }

    // The check must refuse the file and leave its mode alone.
    void erwarteAbgelehnt(const QByteArray &bytes) const
    {
        const QString pfad = schreibe(bytes);
        EXPECT_FALSE(Gueltig(bytes, oeffentlich));
        EXPECT_FALSE(InstallerFreigeben(pfad, oeffentlich));
        EXPECT_EQ(modus(pfad), mode_t(0644));
    }

    QTemporaryDir ordner;
    OeffentlicherSchluessel oeffentlich{};
    GeheimerSchluessel geheim{};
    QByteArray inhalt;
};

TEST_F(InstallerSignatur, EchteDateiWirdFuerDenBesitzerAusfuehrbar)
{
    const QString pfad = schreibe(signiert());
    EXPECT_TRUE(Gueltig(signiert(), oeffentlich));
    EXPECT_TRUE(InstallerFreigeben(pfad, oeffentlich));
    EXPECT_EQ(modus(pfad), mode_t(0744));
}

TEST_F(InstallerSignatur, FremdSchreibbareDateiVerliertDasSchreibrecht)
{
    const QString pfad = schreibe(signiert());
    ::chmod(QFile::encodeName(pfad).constData(), 0666);
    EXPECT_TRUE(InstallerFreigeben(pfad, oeffentlich));
    EXPECT_EQ(modus(pfad), mode_t(0744));
}

TEST_F(InstallerSignatur, EinGekipptesBitIrgendwoFaellt)
{
    const QByteArray gut = signiert();
    const int signaturAnfang = int(gut.size()) - Laenge;
    for (const int stelle :
         {0, 1, 17, signaturAnfang / 2, signaturAnfang - 1, signaturAnfang, signaturAnfang + 31, int(gut.size()) - 1}) {
        for (const int bit : {0, 7}) {
            SCOPED_TRACE(testing::Message() << "Byte " << stelle << ", Bit " << bit);
            QByteArray b = gut;
            b[stelle] = char(b[stelle] ^ (1 << bit));
            erwarteAbgelehnt(b);
        }
    }
}

TEST_F(InstallerSignatur, VerschnitteneVerschobeneUndFremdeSignaturenFallen)
{
    const QByteArray gut = signiert();
    const QByteArray signatur = gut.right(Laenge);
    OeffentlicherSchluessel andererOeffentlich{};
    GeheimerSchluessel andererGeheim{};
    NeuesPaar(andererOeffentlich, andererGeheim);
    QByteArray ohneKontext(Laenge, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(ohneKontext.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(inhalt.constData()),
                         static_cast<unsigned long long>(inhalt.size()), geheim.data());

    const struct
    {
        const char *fall;
        QByteArray bytes;
    } faelle[] = {
        {"leer", QByteArray()},
        {"nur Inhalt", inhalt},
        {"nur Signatur", signatur},
        {"letztes Byte fehlt", gut.chopped(1)},
        {"erstes Byte fehlt", gut.mid(1)},
        {"Signatur halb", gut.chopped(Laenge / 2)},
        {"Byte angehaengt", gut + 'x'},
        {"Signatur vorn", signatur + inhalt},
        {"Signatur in der Mitte", inhalt.left(100) + signatur + inhalt.mid(100)},
        {"Signatur doppelt", gut + signatur},
        {"anderer Schluessel", inhalt + Signieren(inhalt, andererGeheim)},
        {"ohne Kontext signiert", inhalt + ohneKontext},
        {"Signatur eines anderen Inhalts", inhalt + Signieren(inhalt + 'x', geheim)},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        erwarteAbgelehnt(f.bytes);
    }
}

TEST_F(InstallerSignatur, NurEineGewoehnlicheDateiUnterDemNamen)
{
    const QString echt = schreibe(signiert(), QStringLiteral("echt.exe"));
    const QString verweis = ordner.filePath(QStringLiteral("Update.exe"));
    ASSERT_EQ(::symlink(QFile::encodeName(echt).constData(), QFile::encodeName(verweis).constData()), 0);
    EXPECT_FALSE(InstallerFreigeben(verweis, oeffentlich));
    EXPECT_EQ(modus(echt), mode_t(0644));

    const QString fifo = ordner.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_FALSE(InstallerFreigeben(fifo, oeffentlich)); // and does not wait for a writer
    EXPECT_FALSE(InstallerFreigeben(ordner.path(), oeffentlich));
    EXPECT_FALSE(InstallerFreigeben(ordner.filePath(QStringLiteral("fehlt")), oeffentlich));
}

TEST_F(InstallerSignatur, ZuGrosseDateiWirdNichtGelesen)
{
    const QString pfad = schreibe(signiert());
    ASSERT_EQ(::truncate(QFile::encodeName(pfad).constData(), HoechstGroesse + 1), 0); // sparse, costs nothing
    EXPECT_FALSE(InstallerFreigeben(pfad, oeffentlich));
    EXPECT_EQ(modus(pfad), mode_t(0644));
}

TEST(SchluesselText, NurGenau64HexZiffern)
{
    const QString gut = QStringLiteral("f0e49b14c1bf807ae3c5cb80c6d4a21a16b3e9c006584089df1ff8421a47cc2d");
    const auto s = SchluesselAusHex(gut);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(AlsHex(*s), gut);
    EXPECT_EQ(SchluesselAusHex(gut.toUpper()), s);
    for (const QString &schlecht :
         {gut.left(63), gut + QLatin1Char('0'), QLatin1Char(' ') + gut.left(63), gut.left(63) + QLatin1Char('g'),
          gut.left(62) + QStringLiteral("0x"), gut.left(63) + QChar(0x0660), QString()})
        EXPECT_FALSE(SchluesselAusHex(schlecht).has_value()) << schlecht.toStdString();
}

} // namespace
