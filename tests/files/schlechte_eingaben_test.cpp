// Input a user or a file can bring that no feature asks for: files of every
// length around each record, texts of every length around each slot, odds
// at the ends of the number range and stakes beyond 32 bits. Each must give
// a clear error or the reading the formats define, never a crash, and a
// read must never change the file.

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "files/ansi.h"
#include "core/fehler.h"
#include "files/satzdatei.h"
#include "oddssheet/logic/akkumulator.h"
#include "oddssheet/logic/quotenblatt.h"
#include "planner/logic/planersatz.h"
#include "planner/logic/verteilung.h"
#include "files/optionensatz.h"

namespace {

QByteArray muster(int laenge)
{
    QByteArray bytes(laenge, '\0');
    for (int i = 0; i < laenge; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7); // length bytes above every slot, high bytes, zeros
    return bytes;
}

TEST(SchlechteDateien, JedeLaengeVonNullBisSatzPlusEins)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("datei"));
    const struct
    {
        const char *name;
        int groesse;
        std::function<void(const QByteArray &)> lesen;
    } records[] = {
        {"Quotenblatt", TQuotenblatt::Groesse, [](const QByteArray &b) { TQuotenblatt::ausBytes(b); }},
        {"Planer", TPlanerSatz::Groesse, [](const QByteArray &b) { TPlanerSatz::ausBytes(b); }},
        {"Optionen", TOptionenSatz::Groesse,
         [](const QByteArray &b) {
             TOptionenSatz o;
             o.bytes = b;
             o.StartDateiQuotenblatt(), o.StartDateiPlaner(), o.EinsatzQuotenblatt(), o.EinsatzPlaner(), o.TippAnzahl();
         }},
    };
    for (const auto &r : records) {
        SCOPED_TRACE(r.name);
        for (int laenge = 0; laenge <= r.groesse + 1; ++laenge) {
            const QByteArray bytes = muster(laenge);
            {
                QFile f(pfad);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(f.write(bytes), laenge);
            }
            QString fehler;
            try {
                const QByteArray satz = SatzDatei::lesen(pfad, r.groesse);
                ASSERT_EQ(satz.size(), r.groesse);
                r.lesen(satz);
            } catch (const EFehler &e) {
                fehler = e.text();
            }
            const QString erwartet = laenge < r.groesse ? QStringLiteral("Read beyond end of file") : QString();
            if (fehler != erwartet)
                FAIL() << "length " << laenge << ": " << fehler.toStdString();
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            if (f.readAll() != bytes)
                FAIL() << "reading changed the file of length " << laenge;
        }
    }
}

// Every text length from empty to far beyond the slot, with characters that
// need the code page and a NUL inside: the value is cut at the capacity and
// nothing outside the slot moves.
TEST(SchlechteTexte, JedeLaengeUmJedenSlot)
{
    const QString zeichen = QStringLiteral("a€ü") + QChar(0) + QLatin1Char('x');
    for (int groesse : {3, 6, 8, 256}) {
        for (int laenge = 0; laenge <= groesse + 40; ++laenge) {
            QString text;
            for (int i = 0; i < laenge; ++i)
                text += zeichen[i % zeichen.size()];
            QByteArray satz(groesse + 4, '\x55');
            SchreibeKurzString(satz, 2, groesse, text);
            const int kapazitaet = groesse - 1;
            ASSERT_EQ(static_cast<unsigned char>(satz[2]), qMin(laenge, kapazitaet)) << groesse << "/" << laenge;
            EXPECT_EQ(LeseKurzString(satz, 2, groesse), text.left(kapazitaet)) << groesse << "/" << laenge;
            EXPECT_EQ(satz.left(2), QByteArray("\x55\x55"));
            EXPECT_EQ(satz.right(2), QByteArray("\x55\x55"));
        }
    }
}

class SchlechteQuoten : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

// One marked game tipped "1" whose odds for "1" are the text under test.
TEST_F(SchlechteQuoten, Kombiwette)
{
    const struct
    {
        const char *quote, *einsatz;
        const char *fehler; // the error that ends the run, or "" for none
        bool nullHinweis;   // the message that odds may not be 0
        const char *faktor; // combined odds shown, or nullptr when none
    } faelle[] = {
        {"nan", "10", "'nan' is not a valid floating point value", false, nullptr},
        {"inf", "10", "'inf' is not a valid floating point value", false, nullptr},
        {"-0", "10", "", true, nullptr},
        {"0,0000001", "10", "", false, "0"},
        {"1e308", "10", "Floating point overflow", false, nullptr},
        {"1e309", "10", "Floating point overflow", false, nullptr},
        {"1,5", "99999999999", "", false, "1,5"},
        {"1,5", "1e400", "Floating point overflow", false, "1,5"},
        {"1,5", "1e99999", "'1e99999' is not a valid floating point value", false, "1,5"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.quote) + " / " + f.einsatz);
        TSpielZeilen zeilen;
        zeilen[0].markiert = true;
        zeilen[0].tipp = 0;
        zeilen[0].texte = {QStringLiteral("3"), QString::fromLatin1(f.quote), QStringLiteral("3"), QString()};
        const TAkkuErgebnis erg = AkkuBerechnen(zeilen, QString::fromLatin1(f.einsatz), false);
        EXPECT_EQ(erg.fehler, QString::fromLatin1(f.fehler));
        EXPECT_EQ(erg.hinweis.has_value(), f.nullHinweis);
        if (f.faktor) {
            ASSERT_TRUE(erg.summen);
            EXPECT_EQ(erg.summen->faktor, QString::fromLatin1(f.faktor));
        }
    }
}

// The planner's stakes are whole 32-bit numbers: a stake or a share beyond
// them is an error, never a wrapped number.
TEST_F(SchlechteQuoten, PlanerBleibtIn32Bit)
{
    const PlanerTexte zuGross{QStringLiteral("4294967296"),
                              {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}};
    EXPECT_THROW(EingabenLesen(zuGross, false, PlanerEingaben{}), EFehler);

    const PlanerEingaben gross{2147483647, {0.0000001, 1.6, 8.0}};
    EXPECT_THROW(Verteilen(gross, Kombi::Alle, true, Ausgaenge(0b001), false), EFehler);
    EXPECT_THROW(Gewichten(PlanerEingaben{2147483647, {1e308, 1e308, 1e308}}, false), EFehler);
    EXPECT_THROW(Umverteilen(PlanerEingaben{-2147483647 - 1, {3, 2, 4}}, Kombi::EinsNull, 0, 1, false), EFehler);
    const Verteilung v = Verteilen(PlanerEingaben{100, {1e308, 1.6, 8.0}}, Kombi::Alle, false, Ausgaenge(), false);
    EXPECT_EQ(v.einsatz[0], 0);
}

} // namespace
