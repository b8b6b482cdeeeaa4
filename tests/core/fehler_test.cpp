#include <gtest/gtest.h>

#include "core/fehler.h"

namespace {

TEST(Fehler, TextBleibtGanzAuchMitNullzeichen)
{
    const QString mitNull = QStringLiteral("4") + QChar(0) + QStringLiteral(",5");
    try {
        throw EFehler(Fehlertext::keineGleitkommazahl(mitNull));
    } catch (const std::exception &e) {
        const auto *f = dynamic_cast<const EFehler *>(&e);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->text(), QLatin1Char('\'') + mitNull + QStringLiteral("' is not a valid floating point value"));
    }
}

// The box shortens the offending text inside a conversion error to 60
// characters, "…" included; other texts only when they are very long.
TEST(Fehler, Kurzfassung)
{
    const QString ende = QStringLiteral("' is not a valid floating point value");
    const QString sechzig(60, QLatin1Char('7'));
    const QString paar = QString::fromUcs4(U"\U0001F600", 1); // two UTF-16 units
    const struct
    {
        const char *name;
        QString text, erwartet;
    } faelle[] = {
        {"60 Zeichen bleiben", Fehlertext::keineGleitkommazahl(sechzig), Fehlertext::keineGleitkommazahl(sechzig)},
        {"61 werden gekuerzt", Fehlertext::keineGleitkommazahl(sechzig + QLatin1Char('8')),
         QLatin1Char('\'') + QString(59, QLatin1Char('7')) + QChar(0x2026) + ende},
        {"Ganzzahl", Fehlertext::keineGanzzahl(QString(100001, QLatin1Char('1'))),
         QLatin1Char('\'') + QString(59, QLatin1Char('1')) + QChar(0x2026) +
             QStringLiteral("' is not a valid integer value")},
        {"kein Zeichen wird zerteilt", Fehlertext::keineGleitkommazahl(QString(58, QLatin1Char('7')) + paar + "xx"),
         QLatin1Char('\'') + QString(58, QLatin1Char('7')) + QChar(0x2026) + ende},
        {"anderer kurzer Text", Fehlertext::PlatteVoll, Fehlertext::PlatteVoll},
        {"anderer langer Text", QString(300, QLatin1Char('x')), QString(199, QLatin1Char('x')) + QChar(0x2026)},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Fehlertext::kurzfassung(f.text), f.erwartet);
    }
}

} // namespace
