// Random sheets played through the real odds-sheet window and checked against
// a calculation of their own: the odds and stake typed as a user types them,
// every figure read back from its panel. Run under each system locale the
// program meets (a German C library reads "4.45" only up to the point).

#include <charconv>
#include <cmath>
#include <random>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "oddssheet/logic/spielzeile.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "testumgebung.h"

namespace {

// A panel's German caption as a number: "1.234,5" is 1234.5.
double gezeigt(const QString &text)
{
    QByteArray c = text.toLatin1();
    c.replace(".", "").replace(",", ".");
    double wert = std::nan("");
    const auto erg = std::from_chars(c.data(), c.data() + c.size(), wert);
    return erg.ec == std::errc() && erg.ptr == c.data() + c.size() ? wert : std::nan("");
}

// Whether the caption is `wert` rounded to at most `stellen` decimals (with
// the 15 significant digits the display works with).
bool passt(const QString &text, long double wert, int stellen)
{
    const double g = gezeigt(text);
    const long double toleranz = 0.5L * std::pow(10.0L, -stellen) + 1e-14L * std::fabs(wert);
    return std::isfinite(g) && std::fabs(g - wert) <= toleranz;
}

} // namespace

class TestZufallsblaetter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void cleanup() { Dialoge::Test::zuruecksetzen(); }

    void zufaelligeBlaetterStimmen()
    {
        std::mt19937 zufall(20270101);
        TFMain fenster;
        QVERIFY(zeigenUndWarten(&fenster));
        const auto zeile = [&](int i) {
            return kind<TfrfrTippFeld>(&fenster, QStringLiteral("frSpiel%1").arg(i).toLatin1());
        };
        const auto tippen = [](QLineEdit *feld, const QString &text) {
            feld->selectAll();
            QTest::keyClick(feld, Qt::Key_Backspace);
            QTest::keyClicks(feld, text);
        };
        // The odds column of a tip index: "1" is Edit1, "0" Edit0, "2" Edit2.
        const char *const spalte[] = {"Edit1", "Edit0", "Edit2"};

        for (int blatt = 0; blatt < 200; ++blatt) {
            const int spiele = 1 + static_cast<int>(zufall() % 15);
            long double quote = 1, fiGes = 1;
            QList<long double> fis;
            for (int i = 1; i <= 15; ++i) {
                TfrfrTippFeld *z = zeile(i);
                const bool markiert = i <= spiele;
                kind<QCheckBox>(z, "cbTippen")->setChecked(markiert);
                if (!markiert)
                    continue;
                long double q[3]; // by tip index: "1", "0", "2"
                for (int k = 0; k < 3; ++k) {
                    // 1,01 to 25,99 with none, one or two decimals, as typed.
                    const int ganz = 1 + static_cast<int>(zufall() % 25);
                    const int stellen = static_cast<int>(zufall() % 3);
                    int bruch = stellen == 0 ? 0 : static_cast<int>(zufall() % (stellen == 1 ? 10 : 100));
                    if (ganz == 1 && bruch == 0)
                        bruch = 1;
                    const int teiler = stellen == 2 ? 100 : 10;
                    QString text = QString::number(ganz);
                    if (stellen > 0)
                        text += QLatin1Char(',') + QStringLiteral("%1").arg(bruch, stellen, 10, QLatin1Char('0'));
                    q[k] = stellen == 0 ? ganz : static_cast<long double>(ganz * teiler + bruch) / teiler;
                    tippen(kind<QLineEdit>(z, spalte[k]), text);
                }
                const int tipp = static_cast<int>(zufall() % 3);
                kind<TRadioGroup>(z, "RGTipp")->setItemIndex(tipp);
                quote = static_cast<double>(quote * q[tipp]);
                const double fi = static_cast<double>(1 / q[1] + 1 / q[0] + 1 / q[2]);
                fis << fi;
                fiGes = static_cast<double>(fiGes * fi);
            }
            const int einsatz = 1 + static_cast<int>(zufall() % 500);
            tippen(kind<QLineEdit>(&fenster, "EEinsatz"), QString::number(einsatz));
            QTest::mouseClick(kind<QPushButton>(&fenster, "BBerechnen"), Qt::LeftButton);
            const QStringList gemeldet = meldungen();
            QVERIFY2(gemeldet.isEmpty(), qPrintable(gemeldet.join(QLatin1Char('\n'))));

            const auto panel = [&](const char *name) { return kind<TPanel>(&fenster, name)->text(); };
            const QString was = QStringLiteral("Blatt %1").arg(blatt);
            for (int i = 1; i <= spiele; ++i) {
                const QString fi = kind<TPanel>(zeile(i), "PFI")->text();
                QVERIFY2(passt(fi, fis[i - 1], 4), qPrintable(was + QStringLiteral(", FI %1: %2").arg(i).arg(fi)));
            }
            QVERIFY2(passt(panel("PFaktor"), quote, 2),
                     qPrintable(was + QStringLiteral(": Quote ") + panel("PFaktor")));
            QVERIFY2(passt(panel("PFIGes"), fiGes, 4), qPrintable(was + QStringLiteral(": FI ") + panel("PFIGes")));
            QVERIFY2(passt(panel("PAT"), 100 / fiGes, 2), qPrintable(was + QStringLiteral(": ") + panel("PAT")));
            QVERIFY2(passt(panel("PProvi"), (1 - 1 / fiGes) * 100, 2),
                     qPrintable(was + QStringLiteral(": ") + panel("PProvi")));
            QVERIFY2(passt(panel("PGewinn"), einsatz * quote, 2),
                     qPrintable(was + QStringLiteral(": Gewinn ") + panel("PGewinn")));
        }
    }
};

QTEST_MAIN(TestZufallsblaetter)
#include "tst_zufallsblaetter.moc"
