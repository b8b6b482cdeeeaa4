#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>

#include "desktop/uebergabeformat.h"

using namespace Uebergabeformat;

namespace {

QByteArray wieQtStrom(const QStringList &liste)
{
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom << liste;
    return daten;
}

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

        TLeser ganz;
        EXPECT_EQ(ganz.weiter(daten.constData(), daten.size()), Stand::Fertig);
        EXPECT_EQ(text(ganz.dateien()), text(liste));

        TLeser einzeln;
        for (qsizetype i = 0; i + 1 < daten.size(); ++i)
            ASSERT_EQ(einzeln.weiter(daten.constData() + i, 1), Stand::Unvollstaendig) << text(liste) << " at " << i;
        EXPECT_EQ(einzeln.weiter(daten.constData() + daten.size() - 1, 1), Stand::Fertig);
        EXPECT_EQ(text(einzeln.dateien()), text(liste));
    }
}

TEST(Uebergabeformat, LeereUndNullPfadeFallenWeg)
{
    const QByteArray daten = wieQtStrom({QString(), QStringLiteral("/a.qsvx"), QStringLiteral("")});
    TLeser leser;
    EXPECT_EQ(leser.weiter(daten.constData(), daten.size()), Stand::Fertig);
    EXPECT_EQ(text(leser.dateien()), "/a.qsvx");
}

TEST(Uebergabeformat, NachDerNachrichtZaehltNichtsMehr)
{
    const QByteArray daten = verpacken({QStringLiteral("/a")}) + QByteArray(100, '\xff');
    TLeser leser(64);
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
        TLeser leser(64);
        EXPECT_EQ(leser.weiter(fall.daten.constData(), fall.daten.size()), Stand::Ungueltig) << fall.name;
        EXPECT_TRUE(leser.dateien().isEmpty()) << fall.name;
        const QByteArray gut = verpacken({QStringLiteral("/a")});
        EXPECT_EQ(leser.weiter(gut.constData(), gut.size()), Stand::Ungueltig) << fall.name;
    }
    // At the limit exactly: still read.
    const QByteArray grenzfall = zahl(1) + zahl(56) + QByteArray(56, 'a');
    TLeser leser(64);
    EXPECT_EQ(leser.weiter(grenzfall.constData(), grenzfall.size()), Stand::Fertig);
}

} // namespace
