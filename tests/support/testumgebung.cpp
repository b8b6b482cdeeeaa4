#include "testumgebung.h"

#include <clocale>
#include <cmath>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <QStandardPaths>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "core/ordner.h"
#include "start/programmstart.h"
#include "settings/webansicht.h"

void TestumgebungEinrichten()
{
    // The window tests run where users run: under the locale their environment
    // names, generated as on every desktop. Qt falls back to "C" without a
    // word where it is missing, which would hide every decimal-comma fault.
    if (std::setlocale(LC_ALL, "") == nullptr)
        qFatal("Die Sprachumgebung LANG=%s ist nicht erzeugt (scripts/pakete.sh erzeugt sie).",
               qgetenv("LANG").constData());
    Dialoge::Test::aktivieren();
    DatenPfad = SpezialOrdner(CSIDL_APPDATA) + QStringLiteral("/Sorvenix/");
    QDir().mkpath(DatenPfad);
    TempPfad = TempOrdner();
    BefehleEinrichten();
    TastaturRegelnEinrichten(); // as the program does at start
    WebAnsicht::setzePluginPfad(QStringLiteral(SVX_WEB_PLUGIN));
}

QStringList meldungen()
{
    QStringList texte;
    for (const Dialoge::Meldung &m : Dialoge::Test::meldungen())
        texte << m.text;
    return texte;
}

bool zeigenUndWarten(QWidget *fenster)
{
    fenster->show();
    return QTest::qWaitForWindowExposed(fenster);
}

double Kontrast(const QColor &a, const QColor &b)
{
    auto hell = [](const QColor &c) {
        auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = hell(a), y = hell(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

void HilfeAufzeichnen(QStringList &aufrufe)
{
    SetzeHilfeBetrachter({[&aufrufe](int n) { aufrufe << QStringLiteral("Thema %1").arg(n); },
                          [&aufrufe](int n) { aufrufe << QStringLiteral("Inhalt %1").arg(n); },
                          [&aufrufe] { aufrufe << QStringLiteral("Suchen"); }});
}
