#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include "desktop/logic/uebergabeformat.h"

using namespace Uebergabeformat;

namespace {

QByteArray wieQtStrom(const QStringList &liste)
{
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom << liste;
    return daten;
}

// The reader behind a buffer that grows as bytes arrive, as a socket's does.
class TEingang
{
public:
    explicit TEingang(qsizetype grenze = HoechstGroesse) : leser(&puffer, grenze) { puffer.open(QIODevice::ReadOnly); }
    Stand weiter(const char *daten, qsizetype laenge)
    {
        puffer.buffer().append(daten, laenge);
        return leser.weiter();
    }
    Stand weiter(const QByteArray &daten) { return weiter(daten.constData(), daten.size()); }
    const QStringList &dateien() const { return leser.dateien(); }

private:
    QBuffer puffer;
    TLeser leser;
};

std::string text(const QStringList &liste) { return liste.join(QLatin1Char('|')).toStdString(); }

// Older builds sent and read the list through Qt's data stream: the same
// bytes both ways, whether they come at once or one by one.
TEST(Uebergabeformat, GleicheBytesWieQtsDatenstromUndStueckweiseLesbar)
{
    const QList<QStringList> faelle{
        {},
        {QStringLiteral("/home/u/Wette.qsvx")},
        {QStringLiteral("/tmp/Größe €.psvx"), QStringLiteral("/a/\U0001F600.qsvx"), QStringLiteral("/b")},
    };
    for (const QStringList &liste : faelle) {
        const QByteArray daten = verpacken(liste);
        EXPECT_EQ(daten, wieQtStrom(liste)) << text(liste);

        TEingang ganz;
        EXPECT_EQ(ganz.weiter(daten.constData(), daten.size()), Stand::Fertig);
        EXPECT_EQ(text(ganz.dateien()), text(liste));

        TEingang einzeln;
        for (qsizetype i = 0; i + 1 < daten.size(); ++i)
            ASSERT_EQ(einzeln.weiter(daten.constData() + i, 1), Stand::Unvollstaendig) << text(liste) << " at " << i;
        EXPECT_EQ(einzeln.weiter(daten.constData() + daten.size() - 1, 1), Stand::Fertig);
        EXPECT_EQ(text(einzeln.dateien()), text(liste));
    }
}

// Split at every byte, a message reads as it does whole; any part of it
// alone waits for the rest; one over the limit is refused however it comes,
// and never taken for complete.
TEST(Uebergabeformat, StueckweiseAbgeschnittenUndZuGross)
{
    const QString lang(20, QLatin1Char('x'));
    const struct
    {
        const char *name;
        QStringList liste;
        qsizetype grenze;
        Stand erwartet;
    } faelle[] = {
        {"two paths", {QStringLiteral("/ä/1.qsvx"), QStringLiteral("/2.psvx")}, 64, Stand::Fertig},
        {"null and empty between",
         {QString(), QStringLiteral("/a"), QStringLiteral(""), QStringLiteral("/b")},
         64,
         Stand::Fertig},
        {"at the limit exactly", {lang}, 48, Stand::Fertig},
        {"one byte over the limit", {lang}, 47, Stand::Ungueltig},
        {"second path over the limit", {QStringLiteral("/a"), lang}, 55, Stand::Ungueltig},
    };
    for (const auto &fall : faelle) {
        const QByteArray daten = verpacken(fall.liste);
        QStringList ohneLeere = fall.liste;
        ohneLeere.removeAll(QString());
        for (qsizetype teil = 0; teil <= daten.size(); ++teil) {
            TEingang eingang(fall.grenze);
            const Stand erst = eingang.weiter(daten.left(teil));
            const Stand dann = eingang.weiter(daten.mid(teil));
            EXPECT_EQ(dann, fall.erwartet) << fall.name << " split at " << teil;
            if (fall.erwartet == Stand::Ungueltig)
                EXPECT_NE(erst, Stand::Fertig) << fall.name << " cut at " << teil;
            else
                EXPECT_EQ(erst, teil < daten.size() ? Stand::Unvollstaendig : Stand::Fertig)
                    << fall.name << " cut at " << teil;
            EXPECT_EQ(text(eingang.dateien()), fall.erwartet == Stand::Fertig ? text(ohneLeere) : "")
                << fall.name << " split at " << teil;
        }
    }
}

TEST(Uebergabeformat, LeereUndNullPfadeFallenWeg)
{
    const QByteArray daten = wieQtStrom({QString(), QStringLiteral("/a.qsvx"), QStringLiteral("")});
    TEingang leser;
    EXPECT_EQ(leser.weiter(daten.constData(), daten.size()), Stand::Fertig);
    EXPECT_EQ(text(leser.dateien()), "/a.qsvx");
}

TEST(Uebergabeformat, NachDerNachrichtZaehltNichtsMehr)
{
    const QByteArray daten = verpacken({QStringLiteral("/a")}) + QByteArray(100, '\xff');
    TEingang leser(64);
    EXPECT_EQ(leser.weiter(daten.constData(), daten.size() - 100), Stand::Fertig);
    EXPECT_EQ(leser.weiter(daten.constData(), daten.size()), Stand::Fertig);
    EXPECT_EQ(text(leser.dateien()), "/a");
}

QByteArray zahl(quint32 z) { return QByteArray::fromHex(QByteArray::number(z, 16).rightJustified(8, '0')); }

// Refused as soon as the header shows it: nothing of the announced size is
// waited for or held.
TEST(Uebergabeformat, UngueltigeNachrichtenFruehAbgewiesen)
{
    const struct
    {
        const char *name;
        QByteArray daten;
    } faelle[] = {
        {"count beyond the limit", zahl(0xFFFFFFFFu)},
        {"count just beyond the limit", zahl(16)},
        {"odd byte length", zahl(1) + zahl(3) + "abc"},
        {"path longer than the limit", zahl(1) + zahl(1000)},
        {"path just longer than the rest allows", zahl(1) + zahl(58)},
        {"more bytes than the limit", zahl(2) + zahl(40) + QByteArray(40, 'a') + zahl(40) + QByteArray(40, 'a')},
    };
    for (const auto &fall : faelle) {
        TEingang leser(64);
        EXPECT_EQ(leser.weiter(fall.daten.constData(), fall.daten.size()), Stand::Ungueltig) << fall.name;
        EXPECT_TRUE(leser.dateien().isEmpty()) << fall.name;
        const QByteArray gut = verpacken({QStringLiteral("/a")});
        EXPECT_EQ(leser.weiter(gut.constData(), gut.size()), Stand::Ungueltig) << fall.name;
    }
    // At the limit exactly: still read.
    const QByteArray grenzfall = zahl(1) + zahl(56) + QByteArray(56, 'a');
    TEingang leser(64);
    EXPECT_EQ(leser.weiter(grenzfall.constData(), grenzfall.size()), Stand::Fertig);
}

} // namespace
