/*
 * Drives the fair-odds window through real widgets and compares the texts it shows with fixed
 * figures. Before a test function runs, init() clears the stored settings, shows a new sheet and
 * fills its row 1; cleanup() deletes the sheet and checks that the window went with it. The tests
 * open the window from a row with ausZeile() or from a menu, type with tippen() and read results
 * through panel() and methode(). These helpers look the window up by object name at each call, so
 * they need it open but keep working after it is rebuilt. Planner tests store their planner in the
 * global FPlaner, which cleanup() deletes.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "files/einstellungen.h"
#include "files/optionensatz.h"
#include "oddssheet/fairequotenfenster.h"
#include "oddssheet/logic/spielzeile.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "planner/planerfenster.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "testumgebung.h"
#include "hilfe_kontexte.h"

// The fair-odds window opened from a real odds sheet. The game of its help
// page: 2,10 / 3,40 / 3,60, own probabilities 50 / 20 / 30 %, a bankroll of
// 1.000 EUR at a quarter of full Kelly. The expected figures were worked out
// apart from the program (bisection in a script of our own, the Kelly stakes
// by hand as the help page shows them).
class TestFaireQuotenFenster : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(), so no test sees the sheet of another.
    TFMain *blatt = nullptr;
    // Filled by the recorder that initTestCase() installs. cleanup() empties this same list
    // instead of replacing the recorder.
    QStringList hilfeAufrufe;

    // Row numbers start at 1, as in the object names "frSpiel1", "frSpiel2" and so on.
    TfrfrTippFeld *zeile(int i) { return kind<TfrfrTippFeld>(blatt, QStringLiteral("frSpiel%1").arg(i).toLatin1()); }
    // Gives nullptr when no such window exists, which is what cleanup() relies on. The pointer is
    // never stored in the class because a test may delete the window and open a new one.
    TFFaireQuoten *fenster() { return qobject_cast<TFFaireQuoten *>(FensterSuchen(QStringLiteral("FFaireQuoten"))); }
    QLineEdit *feld(const char *name) { return kind<QLineEdit>(fenster(), name); }
    QString panel(const char *name) { return kind<TPanel>(fenster(), name)->text(); }
    // Sends real key events, so the window reacts as it does to a user and passes through the
    // states in between: "1,1" arrives as nothing, "1", "1," and "1,1". An empty text leaves the
    // field empty, because only the Backspace is sent.
    void tippen(const char *name, const QString &text)
    {
        QLineEdit *e = feld(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // The odds come in the order 1, 0, 2, which is also the column order of the methods table. An
    // empty q0 makes a game with two outcomes.
    void spielSetzen(int i, const char *q1, const char *q0, const char *q2)
    {
        kind<QLineEdit>(zeile(i), "Edit1")->setText(QLatin1String(q1));
        kind<QLineEdit>(zeile(i), "Edit0")->setText(QLatin1String(q0));
        kind<QLineEdit>(zeile(i), "Edit2")->setText(QLatin1String(q2));
    }
    // Clicks the row's button and hands back the window, or nullptr if none came up. A window that
    // is not exposed in time only gives a warning, so the checks that follow still run and report
    // for themselves.
    TFFaireQuoten *ausZeile(int i)
    {
        QTest::mouseClick(kind<QToolButton>(zeile(i), "BFair"), Qt::LeftButton);
        TFFaireQuoten *f = fenster();
        if (f && !QTest::qWaitForWindowExposed(f))
            qWarning("Faire Quoten nicht gezeigt");
        return f;
    }
    // One line of TMethoden as "Methode|1|0|2|Quote 1|Quote 0|Quote 2|Kennzahl".
    QString methode(int zeile)
    {
        auto *t = kind<QTableWidget>(fenster(), "TMethoden");
        QStringList z;
        // Takes the columns in order and turns a cell without an item into an empty string, so
        // that section(n) on the result is always column n. A message that spans the row stands in
        // section 1.
        for (int c = 0; c < t->columnCount(); ++c)
            z << (t->item(zeile, c) ? t->item(zeile, c)->text() : QString());
        return z.join(QLatin1Char('|'));
    }

private slots:
    // Runs once, before the first init().
    void initTestCase()
    {
        TestumgebungEinrichten();
        HilfeAufzeichnen(hilfeAufrufe);
    }
    void init()
    {
        // The window reads its stored method, bankroll and fraction when it is built, so they have
        // to be gone before a test opens it. The tests count on what then applies: Shin, no
        // bankroll and a fraction of 25 %.
        Einstellungen::entfernen(QStringLiteral("FaireQuoten/Methode"));
        Einstellungen::entfernen(QStringLiteral("Fenster/FFaireQuoten"));
        Einstellungen::entfernen(QStringLiteral("FaireQuoten/Bankroll"));
        Einstellungen::entfernen(QStringLiteral("FaireQuoten/KellyAnteil"));
        Optionen = TOptionenSatz();
        blatt = new TFMain;
        QVERIFY(zeigenUndWarten(blatt));
        spielSetzen(1, "2,10", "3,40", "3,60");
    }
    void cleanup()
    {
        delete blatt; // takes the fair-odds window with it
        blatt = nullptr;
        // Proves that the sheet owns the window: one left over would be found by name in the next
        // test.
        QVERIFY(!fenster());
        delete FPlaner;
        Dialoge::Test::zuruecksetzen();
        hilfeAufrufe.clear();
    }

    // Opens the window from row 1 and checks the margin and the line of each method, then fills
    // the same window from row 2 with a game of two outcomes.
    void zeigtJedeMethodeFuerDasSpielDerZeile()
    {
        auto *knopf = kind<QToolButton>(zeile(1), "BFair");
        QCOMPARE(knopf->toolTip(), QStringLiteral("Faire Quoten und Value"));
        QVERIFY(!knopf->icon().isNull());
        TFFaireQuoten *f = ausZeile(1);
        QVERIFY(f);
        QVERIFY(f->isWindow());
        QCOMPARE(f->windowModality(), Qt::NonModal);
        QCOMPARE(f->windowTitle(), QStringLiteral("Faire Quoten und Value"));
        QCOMPARE(feld("EQuote1")->text(), QStringLiteral("2,10"));
        QCOMPARE(feld("EQuote0")->text(), QStringLiteral("3,40"));
        QCOMPARE(feld("EQuote2")->text(), QStringLiteral("3,60"));
        // 1/2,10 + 1/3,40 + 1/3,60 = 1,0481, so the margin is 4,81 % and the payout 1/1,0481 =
        // 95,41 %.
        QCOMPARE(panel("PMarge"), QStringLiteral("4,81 %"));
        QCOMPARE(panel("PAusschuettung"), QStringLiteral("95,41 %"));
        // The last column is the method's parameter and stays empty for the first two.
        // Proportional divides by the sum: 0,4762 / 1,0481 = 45,43 %. Additive takes a third of
        // the margin from each outcome: 47,62 − 1,60 = 46,02 %.
        const QStringList erwartet{
            "proportional|45,43 %|28,06 %|26,50 %|2,201|3,5635|3,7731|",
            "additiv|46,02 %|27,81 %|26,17 %|2,1731|3,596|3,8205|",
            "Potenz|46,02 %|27,80 %|26,18 %|2,1731|3,5974|3,819|1,0461",
            "Odds-Ratio|45,78 %|27,90 %|26,32 %|2,1844|3,5841|3,7995|1,0767",
            "Shin|45,87 %|27,87 %|26,26 %|2,1802|3,5876|3,8081|0,0241",
        };
        for (int m = 0; m < erwartet.size(); ++m)
            QCOMPARE(methode(m), erwartet[m]);

        // Without own probabilities the value is the chosen method's (Shin): below 0 by the margin.
        QCOMPARE(panel("PEV1"), QStringLiteral("-3,68 %"));
        QCOMPARE(panel("PSumme"), QStringLiteral("100,00 %"));
        QVERIFY(kind<QLabel>(f, "LSummenWarnung")->isHidden());

        // A second row's button fills the same window, which stays one.
        spielSetzen(2, "1,5", "", "2,6");
        QCOMPARE(ausZeile(2), f);
        QCOMPARE(feld("EQuote0")->text(), QString());
        QCOMPARE(methode(0).section('|', 2, 2), QStringLiteral("–"));           // two outcomes: no draw
        // Only the probabilities are compared, not the parameter column. 1/1,5 and 1/2,6 add up to
        // 105,13 %; taking 2,56 from each leaves 64,10 % and 35,90 %.
        QCOMPARE(methode(1).section('|', 1, 3), methode(4).section('|', 1, 3)); // Shin = additive
        QCOMPARE(panel("PEV0"), QStringLiteral("–"));
    }

    // Takes the window through three inputs that fail in different ways: one method without a
    // solution, a negative margin, and odds that cannot be used at all.
    void ohneGueltigeAntwortStehtDerGrund()
    {
        ausZeile(1);
        auto *t = kind<QTableWidget>(fenster(), "TMethoden");
        // The implied probabilities are 90,91, 12,50 and 1,67 %, together 105,08 %. The additive
        // method would take 1,69 from each and push outcome 2 below zero, so it has no valid
        // answer here.
        tippen("EQuote1", "1,1");
        tippen("EQuote0", "8");
        tippen("EQuote2", "60");
        QVERIFY(methode(1).startsWith(QStringLiteral("additiv|Keine gültige Lösung")));
        QCOMPARE(t->columnSpan(1, 1), 7);
        QCOMPARE(methode(4).section('|', 1, 1), QStringLiteral("88,50 %")); // the others go on
        QCOMPARE(t->columnSpan(4, 1), 1);

        // A sure bet across bookmakers: Shin has no answer; with Shin chosen neither value nor Kelly.
        tippen("EQuote1", "2,2");
        tippen("EQuote0", "4,5");
        tippen("EQuote2", "4,5");
        // 1/2,2 + 2/4,5 = 0,8990, which is 10,10 % short of 1.
        QCOMPARE(panel("PMarge"), QStringLiteral("-10,10 %"));
        QVERIFY(methode(4).startsWith(QStringLiteral("Shin|Keine gültige Lösung: Ohne Marge")));
        QCOMPARE(panel("PEV1"), QStringLiteral("–"));
        QVERIFY(kind<QLabel>(fenster(), "LKellyHinweis")->text().contains(QStringLiteral("keine gültige Lösung")));
        QVERIFY(!kind<QPushButton>(fenster(), "BAnPlaner")->isEnabled());

        // Odds that are no number over 0: one German line, no figures.
        tippen("EQuote0", "0");
        auto *fehler = kind<QLabel>(fenster(), "LFehler");
        QCOMPARE(fehler->text(), QStringLiteral("Die Quote für „0“ ist keine Zahl über 0."));
        QVERIFY(!fehler->isHidden());
        QCOMPARE(panel("PMarge"), QString());
        // The method's name stays while the seven cells after it are emptied, so no figures of the
        // former odds remain beside the error.
        QCOMPARE(methode(0), QStringLiteral("proportional|||||||"));
    }

    // Follows the figures from own probabilities to value and stake, then spoils the probabilities
    // in two ways: a wrong sum is tolerated, a number out of range is not.
    void valueUndKellyMitEigenenWahrscheinlichkeiten()
    {
        ausZeile(1);
        QCOMPARE(feld("EKellyAnteil")->text(), QStringLiteral("25"));
        tippen("EEigen1", "50");
        tippen("EEigen0", "20");
        tippen("EEigen2", "30");
        // Value is probability times odds minus 1: 0,5 × 2,1 − 1 = 5 %, 0,2 × 3,4 − 1 = −32 %, 0,3
        // × 3,6 − 1 = 8 %.
        QCOMPARE(panel("PEV1"), QStringLiteral("5,00 %"));
        QCOMPARE(panel("PEV0"), QStringLiteral("-32,00 %"));
        QCOMPARE(panel("PEV2"), QStringLiteral("8,00 %"));
        // Farben[1] marks an outcome with positive value; PEV0 is negative and must not have it.
        QCOMPARE(kind<TPanel>(fenster(), "PEV1")->farbe(), Farben[1]);
        QVERIFY(kind<TPanel>(fenster(), "PEV0")->farbe() != Farben[1]);
        QCOMPARE(panel("PKelly1"), QStringLiteral("–")); // no bankroll yet
        tippen("EBankroll", "1000");
        // Both valuable outcomes together, not two single stakes (11,36 and 7,69).
        QCOMPARE(panel("PKelly1"), QStringLiteral("28,23"));
        QCOMPARE(panel("PKelly0"), QStringLiteral("–"));
        QCOMPARE(panel("PKelly2"), QStringLiteral("18,55"));
        // Full Kelly for 1 and 2 together: 0,2 / (1 − 1/2,1 − 1/3,6) = 0,8129. Then 0,5 −
        // 0,8129/2,1 = 11,29 % and 0,3 − 0,8129/3,6 = 7,42 % of 1.000. A quarter of each gives the
        // 28,23 and 18,55 above.
        tippen("EKellyAnteil", "100");
        QCOMPARE(panel("PKelly1"), QStringLiteral("112,90"));
        QCOMPARE(panel("PKelly2"), QStringLiteral("74,19"));

        // Own probabilities that don't make 100 %: said, and still used.
        tippen("EEigen2", "20");
        auto *warnung = kind<QLabel>(fenster(), "LSummenWarnung");
        QVERIFY(!warnung->isHidden());
        QCOMPARE(warnung->text(), QStringLiteral("Die Wahrscheinlichkeiten ergeben zusammen 90,00 %, nicht 100 %."));
        QCOMPARE(panel("PEV2"), QStringLiteral("-28,00 %"));
        tippen("EEigen2", "130");
        QVERIFY(warnung->text().contains(QStringLiteral("von 0 bis 100")));
        QCOMPARE(panel("PKelly1"), QStringLiteral("–"));
    }

    // Sends the stakes to the planner twice, first with two valuable outcomes of three, then with
    // one of two, and afterwards goes the other way, from the planner back into the window.
    void anDenPlanerAlsVerteilung()
    {
        FPlaner = new TFPlaner;
        ausZeile(1);
        tippen("EEigen1", "50");
        tippen("EEigen0", "20");
        tippen("EEigen2", "30");
        tippen("EBankroll", "1000");
        QTest::mouseClick(kind<QPushButton>(fenster(), "BAnPlaner"), Qt::LeftButton);
        QVERIFY(meldungen().isEmpty());
        // The test never shows the planner itself, so the button must have done it.
        QVERIFY(FPlaner->isVisible());
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit1")->text(), QStringLiteral("2,10"));
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit0")->text(), QStringLiteral("3,40"));
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit2")->text(), QStringLiteral("3,60"));
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit3")->text(), QStringLiteral("47")); // 28 + 19
        QCOMPARE(FPlaner->tippKombi(), 2);                                         // "1 und 2"
        // The planner gets whole amounts: 28,23 becomes 28 and 18,55 becomes 19.
        QCOMPARE(kind<TPanel>(FPlaner, "PQE1")->text(), QStringLiteral("28"));
        QCOMPARE(kind<TPanel>(FPlaner, "PQE2")->text(), QStringLiteral("19"));
        QCOMPARE(kind<QScrollBar>(FPlaner, "scroll1")->value(), 28);
        QCOMPARE(kind<QScrollBar>(FPlaner, "scroll2")->value(), 19);
        QCOMPARE(kind<TPanel>(FPlaner, "PQEG2")->text(), QStringLiteral("21,4")); // 19 × 3,6 − 47

        // Two outcomes, one of them valuable: (0,7 × 1,5 − 1) / 0,5 = 10 % of 1.000, a quarter of it.
        tippen("EQuote1", "1,5");
        // Clearing the draw turns the game into one with two outcomes. The own 20 % for the draw
        // stay in their field, yet the stake below comes out as if they were not there.
        tippen("EQuote0", "");
        tippen("EQuote2", "2,6");
        tippen("EEigen1", "70");
        tippen("EEigen2", "30");
        QCOMPARE(panel("PKelly1"), QStringLiteral("25,00"));
        QCOMPARE(panel("PKelly2"), QStringLiteral("–"));
        QTest::mouseClick(kind<QPushButton>(fenster(), "BAnPlaner"), Qt::LeftButton);
        QVERIFY(kind<QCheckBox>(FPlaner, "cbAus")->isChecked());
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit0")->text(), QStringLiteral("3,40")); // kept for later
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit3")->text(), QStringLiteral("25"));
        QCOMPARE(kind<TPanel>(FPlaner, "PQE1")->text(), QStringLiteral("25"));
        QCOMPARE(kind<TPanel>(FPlaner, "PQE2")->text(), QStringLiteral("0"));
        QVERIFY(meldungen().isEmpty());

        // The planner's own button opens the window for its game, without the accumulator line.
        kind<QLineEdit>(FPlaner, "Edit1")->setText(QStringLiteral("1,9"));
        QTest::mouseClick(kind<QToolButton>(FPlaner, "BFairPlaner"), Qt::LeftButton);
        QCOMPARE(feld("EQuote1")->text(), QStringLiteral("1,9"));
        QVERIFY(kind<QLabel>(fenster(), "LKombi")->isHidden());

        // Its "Extras" menu does the same, for the game as it stands then.
        kind<QLineEdit>(FPlaner, "Edit2")->setText(QStringLiteral("4,75"));
        QAction *menue = nullptr;
        // Finds the entry by its exact text, ampersand included. If a text changes, menue stays
        // nullptr and the check after the loop fails before trigger() is reached.
        for (QAction *a : FPlaner->menuBar()->actions())
            if (a->text() == QLatin1String("E&xtras"))
                for (QAction *b : a->menu()->actions())
                    if (b->text() == QLatin1String("&Faire Quoten..."))
                        menue = b;
        QVERIFY(menue);
        menue->trigger();
        QCOMPARE(feld("EQuote1")->text(), QStringLiteral("1,9"));
        QCOMPARE(feld("EQuote0")->text(), QString()); // the planner is on two outcomes
        QCOMPARE(feld("EQuote2")->text(), QStringLiteral("4,75"));
    }

    // Changes the method in the window and expects the row's and the planner's tooltips to follow
    // at once, then rebuilds the window to see what was kept.
    void gewaehlteMethodeGiltImProgrammUndBleibt()
    {
        FPlaner = new TFPlaner; // its demonstration plan, worked out
        auto *planerFi = kind<TPanel>(FPlaner, "PFI");
        QVERIFY(planerFi->toolTip().contains(QStringLiteral("Faire Quoten (Shin)")));
        auto *fi = kind<TPanel>(zeile(1), "PFI");
        QTest::mouseClick(kind<QPushButton>(zeile(1), "Button1"), Qt::LeftButton);
        QVERIFY(fi->toolTip().contains(QStringLiteral("Faire Quoten (Shin): 2,18 / 3,59 / 3,81")));
        ausZeile(1);
        auto *wahl = kind<QComboBox>(fenster(), "CBMethode");
        QCOMPARE(wahl->currentText(), QStringLiteral("Shin"));
        QCOMPARE(wahl->count(), 5);
        auto *t = kind<QTableWidget>(fenster(), "TMethoden");
        // The table lines have the same order as the combo box, so index 4 is the Shin line. Bold
        // type marks the chosen one.
        QVERIFY(t->item(4, 1)->font().bold() && !t->item(0, 1)->font().bold());
        // Setting the index from code emits currentIndexChanged but not activated, so the window
        // has to react to the change itself for the checks below to hold.
        wahl->setCurrentIndex(0);
        QVERIFY(!t->item(4, 1)->font().bold() && t->item(0, 1)->font().bold());
        // The method is stored by name, not by index.
        QCOMPARE(Einstellungen::wert(QStringLiteral("FaireQuoten/Methode")).toString(), QStringLiteral("proportional"));
        QVERIFY(fi->toolTip().contains(QStringLiteral("Faire Quoten (proportional): 2,2 / 3,56 / 3,77")));
        // With the proportional method the value equals the payout minus 1: 0,9541 − 1 = −4,59 %.
        QCOMPARE(panel("PEV1"), QStringLiteral("-4,59 %")); // 1 / FI − 1
        QVERIFY(planerFi->toolTip().contains(QStringLiteral("Faire Quoten (proportional)")));

        // A window built anew (the next run) starts with the method, bankroll and fraction kept.
        tippen("EBankroll", "500");
        tippen("EKellyAnteil", "50");
        // The window is deleted without being closed first, so keeping the inputs must not depend
        // on closing it.
        delete fenster();
        QCOMPARE(kind<QComboBox>(ausZeile(1), "CBMethode")->currentText(), QStringLiteral("proportional"));
        QCOMPARE(feld("EBankroll")->text(), QStringLiteral("500"));
        QCOMPARE(feld("EKellyAnteil")->text(), QStringLiteral("50"));

        // A stored text longer than any field holds is not taken; a bad number is shown and refused.
        Einstellungen::setzen(QStringLiteral("FaireQuoten/Bankroll"), QString(5000, QLatin1Char('9')));
        Einstellungen::setzen(QStringLiteral("FaireQuoten/KellyAnteil"), QStringLiteral("900"));
        // The two values just written have to survive this deletion: the new window shows 900, not
        // the 50 that the old one held.
        delete fenster();
        ausZeile(1);
        QCOMPARE(feld("EBankroll")->text(), QString());
        QCOMPARE(feld("EKellyAnteil")->text(), QStringLiteral("900"));
        tippen("EBankroll", "100");
        QVERIFY(kind<QLabel>(fenster(), "LKellyHinweis")->text().contains(QStringLiteral("Kelly-Anteil muss")));
    }

    // Builds an accumulator from two rows and expects the same text in the sheet's tooltip and in
    // the window's accumulator line.
    void kombiwetteImTooltipUndImFenster()
    {
        // Clears the tick in all 15 rows first, so that only rows 1 and 2 count, whatever a new
        // sheet starts with.
        for (int i = 1; i <= 15; ++i)
            kind<QCheckBox>(zeile(i), "cbTippen")->setChecked(false);
        spielSetzen(2, "2,7", "2,3", "4,4");
        kind<TRadioGroup>(zeile(1), "RGTipp")->setItemIndex(0); // "1" at 2,10
        kind<TRadioGroup>(zeile(2), "RGTipp")->setItemIndex(1); // "0" at 2,3
        kind<QCheckBox>(zeile(1), "cbTippen")->setChecked(true);
        kind<QCheckBox>(zeile(2), "cbTippen")->setChecked(true);
        // The total odds are 2,1 × 2,3 = 4,83, and the value is 4,83 / 5,1513 − 1 = −6,24 %.
        QTest::mouseClick(kind<QPushButton>(blatt, "BBerechnen"), Qt::LeftButton);
        // Shin's fair odds 2,1802 and 2,3627: 5,1513 against 4,83, a value of −6,24 %.
        const QString text = kind<TPanel>(blatt, "PFIGes")->toolTip();
        QCOMPARE(text, QStringLiteral("Faire Gesamtquote (Shin): 5,1513 bei einer Gesamtquote von 4,83\n"
                                      "Value der Kombiwette: -6,24 %"));
        QVERIFY(kind<TPanel>(blatt, "PFIGes")->accessibleDescription().contains(text));

        // From the menu: the fields as they were, the accumulator line below.
        QAction *menue = nullptr;
        for (QAction *a : blatt->menuBar()->actions())
            if (a->text() == QLatin1String("E&xtras"))
                for (QAction *b : a->menu()->actions())
                    if (b->text() == QLatin1String("&Faire Quoten..."))
                        menue = b;
        QVERIFY(menue);
        menue->trigger();
        QVERIFY(fenster());
        QVERIFY(QTest::qWaitForWindowExposed(fenster()));
        // Opened from the menu, the new window gets no game from a row, so its odds stay empty.
        QCOMPARE(feld("EQuote1")->text(), QString());
        auto *kombi = kind<QLabel>(fenster(), "LKombi");
        QVERIFY(!kombi->isHidden());
        QCOMPARE(kombi->text(), text);

        // Back in front after the sheet changed, it reads the sheet anew.
        kind<QCheckBox>(zeile(2), "cbTippen")->setChecked(false);
        // Real activation depends on the window system, so the event is sent by hand. sendEvent()
        // delivers it before returning, which is why it may live on the stack. With row 2 unticked
        // only the 2,1 of row 1 is left.
        QEvent aktiv(QEvent::WindowActivate);
        QApplication::sendEvent(fenster(), &aktiv);
        QVERIFY(kombi->text().startsWith(
            QStringLiteral("Faire Gesamtquote (Shin): 2,1802 bei einer Gesamtquote von 2,1\n")));
    }

    // Hints that wrap at a narrow width need more height than the layout's
    // smallest size says; the window must grow instead of stacking its parts.
    void langeHinweiseUeberdeckenNichts()
    {
        TFFaireQuoten *f = ausZeile(1);
        // This source returns no rows, so what the window reads from the sheet no longer depends
        // on the sheet.
        f->BlattSetzen([] { return TSpielZeilen{}; });
        // An own probability out of range: its hint under the value and under Kelly.
        tippen("EQuote1", "2,2");
        tippen("EQuote0", "4,5");
        tippen("EQuote2", "4,5");
        tippen("EBankroll", "1000");
        tippen("EEigen1", "130");
        QVERIFY(!kind<QLabel>(f, "LSummenWarnung")->isHidden());
        QVERIFY(!kind<QLabel>(f, "LKellyHinweis")->isHidden());
        f->resize(f->minimumSize()); // as small as the window lets itself be made
        // Lets pending layout and resize events run, so that the positions measured below are the
        // final ones.
        QApplication::processEvents();
        const char *teile[] = {"GSpiel",        "TMethoden", "CBMethode", "LSummenWarnung",
                               "LKellyHinweis", "BAnPlaner", "LKombi",    "BHilfe"};
        QList<QRect> flaechen;
        for (const char *name : teile) {
            auto *w = kind<QWidget>(f, name);
            // The parts may sit in different parents, so each rectangle is converted to the
            // window's coordinates before they are compared.
            const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
            QVERIFY2(f->rect().contains(r), name);
            // Compares each part with those before it, so each pair is checked once. flaechen
            // grows in the order of teile, which lets the same index name the part that was hit.
            // Rectangles that merely touch do not intersect.
            for (qsizetype i = 0; i < flaechen.size(); ++i)
                QVERIFY2(!flaechen[i].intersects(r),
                         qPrintable(QStringLiteral("%1 über %2").arg(QLatin1String(name), QLatin1String(teile[i]))));
            flaechen << r;
        }
    }

    // Checks the names given to assistive tools, the help key, closing by keyboard and the
    // remembered position.
    void tastaturHilfeUndPlatz()
    {
        TFFaireQuoten *f = ausZeile(1);
        for (const char *name : {"EQuote1", "EQuote0", "EQuote2", "EEigen1", "EBankroll", "EKellyAnteil"}) {
            QAccessibleInterface *z = QAccessible::queryAccessibleInterface(feld(name));
            // The interface is tested first, so a field without one fails with its name instead of
            // crashing.
            QVERIFY2(z && !z->text(QAccessible::Name).isEmpty(), name);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(kind<TPanel>(f, "PKelly2"))->text(QAccessible::Name),
                 QStringLiteral("Kelly-Einsatz für Ausgang 2"));
        QVERIFY(!kind<QTableWidget>(f, "TMethoden")->accessibleName().isEmpty());

        QTest::keyClick(f, Qt::Key_F1);
        // Comparing the whole list also proves that F1 called the help exactly once.
        QCOMPARE(hilfeAufrufe, QStringList{QStringLiteral("Thema %1").arg(IDH_FAIRE_QUOTEN)});

        f->move(f->x() + 40, f->y() + 30);
        const QPoint platz = f->pos();
        // Escape hides the window but must not delete it, as f is used again below. The next click
        // on the row's button has to bring it back at the same place.
        QTest::keyClick(feld("EQuote1"), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(Einstellungen::enthaelt(QStringLiteral("Fenster/FFaireQuoten")));
        ausZeile(1);
        QCOMPARE(f->pos(), platz);
        QTest::keyClick(feld("EQuote1"), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!f->isVisible());
    }
};

// Supplies main() with an application object and runs the private slots. The include after it is
// needed because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TestFaireQuotenFenster)
#include "tst_fairequotenfenster.moc"
