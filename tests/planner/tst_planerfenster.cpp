/*
 * Drives the planner window with clicks, keys and bar moves and compares fields, panels, bar
 * positions, captions, messages and saved bytes with fixed expected values. Many tests start from
 * the demo plan: odds 4,5 / 1,6 / 8,0 for outcomes 0, 1, 2 and a stake of 100, which split into
 * 23, 64 and 13. No dialog waits for a person: Dialoge::Test is given the file or answer
 * beforehand and records what was shown. The tests share that recorder, the global Optionen and
 * one temporary folder; cleanup() resets the first two. Start options have to be written before a
 * TFPlaner is constructed, because its construction reads them.
 */
#include <cmath>

#include <QAction>
#include <QMenuBar>
#include <QToolButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

#include "widgets/bilder.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "files/ansi.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "planner/logic/planersatz.h"
#include "planner/planerfenster.h"
#include "schreibfehler.h"
#include "files/optionensatz.h"
#include "testhilfen.h"
#include "testumgebung.h"

namespace {

// Messages are compared in full, so the carriage returns that separate the paragraphs belong to
// the expected text.
const QString M1 = QStringLiteral("Bitte geben Sie Ihren gesamten Wetteinsatz an.\r\rIch breche erst einmal ab.");
const QString M4 = QStringLiteral("Sie können nur Spielausgang 1 oder 0 absichern.\r\rIch breche erst einmal ab.");

// Looks for an input field first and falls back to a panel, so callers can read inputs and results
// by name alike.
QString text(QWidget *w, const char *name)
{
    if (auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(name)))
        return e->text();
    return kind<TPanel>(w, name)->text();
}

// The three panels or fields of a kind, by outcome: "PQE" gives PQE0, PQE1, PQE2.
QStringList drei(QWidget *w, const char *stamm)
{
    // The list runs by outcome 0, 1, 2, not in the order 1, 0, 2 of the odds sheet: the demo odds
    // read 4,5 for the draw, then 1,6 and 8,0.
    QStringList t;
    for (int k = 0; k < 3; ++k)
        t << text(w, QStringLiteral("%1%2").arg(QLatin1String(stamm)).arg(k).toLatin1().constData());
    return t;
}

QScrollBar *bar(QWidget *w, int k)
{
    return kind<QScrollBar>(w, QStringLiteral("scroll%1").arg(k).toLatin1().constData());
}

// Bar positions are read apart from the stake panels because the two may differ: after a move by
// hand the other bars keep their place. With bar 2 moved to 20 the panels show 21, 59, 20 and the
// bars stand at 23, 64, 20.
QList<int> positionen(QWidget *w) { return {bar(w, 0)->value(), bar(w, 1)->value(), bar(w, 2)->value()}; }

// Found by caption, while tippKombi() counts: "1 und 0" is 0, "0 und 2" is 1, "1 und 2" is 2, and
// 3 is all three outcomes. qFatal ends the program, so the function needs no return value after
// the loop.
QRadioButton *kombi(QWidget *w, const char *text)
{
    for (auto *r : kind<QGroupBox>(w, "RGTipp")->findChildren<QRadioButton *>())
        if (r->text() == QLatin1String(text))
            return r;
    qFatal("keine Kombination %s", text);
}

// Clicks reach a window only once it is on screen.
void zeige(TFPlaner &p) { QVERIFY(zeigenUndWarten(&p)); }

// Near the left edge: check boxes and radio buttons only take clicks on their
// indicator and caption, not on the empty rest of a stretched row.
void klick(QAbstractButton *b)
{
    // In a button narrower than 16 pixels the middle is taken instead: a width of 10 gives x = 5.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
}
void klick(QWidget *w, const char *name) { klick(kind<QAbstractButton>(w, name)); }

// Goes through key events instead of setText, so that the field's own key rules act on each
// character; "2.a5" typed into an odds field ends up as "2,5". The Backspace removes the selected
// old text.
void eintippen(QWidget *w, const char *name, const QString &neu)
{
    auto *e = kind<QLineEdit>(w, name);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, neu);
}

// A QVERIFY in a helper returns from the helper alone: the test is marked as failed, but its next
// lines still run.
void schreibeDatei(const QString &pfad, const QByteArray &bytes) { QVERIFY(dateiSchreiben(pfad, bytes)); }

// The record of the plan a new window shows; speichernByteGenau() holds it against a saved demo
// plan. Tests alter single fields of it to build their files. The lists run by outcome 0, 1, 2.
TPlanerSatz demoSatz()
{
    TPlanerSatz s;
    s.QuotenTexte = {QStringLiteral("4,5"), QStringLiteral("1,6"), QStringLiteral("8,0")};
    s.Positionen = {23, 64, 13};
    s.EinsatzText = QStringLiteral("100");
    s.TippKombi = 3;
    return s;
}

} // namespace

class TestPlaner : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, not for each test: files stay until the test object goes, so
    // tests use file names of their own.
    QTemporaryDir ordner;
    QString pfad(const char *name) const { return ordner.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        BildStilEinrichten(); // the program's style, as the start sets it
    }

    void cleanup()
    {
        Dialoge::Test::zuruecksetzen();
        // A start file or preset stake left in the global options would shape the window of the
        // next test.
        Optionen = TOptionenSatz();
    }

    // Menu entry and toolbar button are one action; "Beenden" hides the
    // planner only and so takes the window's close key, not Ctrl+Q.
    void befehleTeilenMenueKnopfUndTaste()
    {
        TFPlaner p;
        zeige(p);
        const std::pair<const char *, QAction *> knoepfe[] = {
            {"BBeenden", p.Befehl.beenden}, {"Button4", p.Befehl.oeffnen}, {"Button3", p.Befehl.speichernUnter},
            {"BPrint", p.Befehl.drucken},   {"BKal", p.Befehl.kalender},   {"BOptionen", p.Befehl.optionen}};
        for (const auto &[name, aktion] : knoepfe) {
            // Comparing the action itself, not its text, shows that button and menu entry share
            // one handler, one enabled state and one shortcut.
            auto *knopf = kind<QToolButton>(&p, name);
            QVERIFY2(knopf->defaultAction() == aktion, name);
            QVERIFY2(p.menuBar()->findChildren<QAction *>().contains(aktion), name);
            // A click on the toolbar leaves the keyboard focus in the field being edited.
            QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(p.Befehl.beenden->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        QCOMPARE(p.Befehl.speichernUnter->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

        // Qt matches shortcuts in the active window, so the key presses below would go unanswered
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        // An empty name stands for a cancelled dialog: Ctrl+O is recorded, but no file is opened.
        Dialoge::Test::dateiWaehlen(QString());
        QTest::keyClick(kind<QLineEdit>(&p, "Edit3"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Dialoge::Test::dateiDialoge().size(), 1);
        QCOMPARE(Dialoge::Test::dateiDialoge()[0].filter, QStringLiteral("Planer-Datei|*.psvx"));
        QTest::keyClick(kind<QLineEdit>(&p, "Edit3"), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!p.isVisible());
    }

    void demoDatenBeimErstellen()
    {
        TFPlaner p;
        zeige(p);
        QCOMPARE(p.objectName(), QStringLiteral("FPlaner"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));
        QCOMPARE(drei(&p, "Edit"), (QStringList{"4,5", "1,6", "8,0"}));
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("100"));
        // 1/4,5 + 1/1,6 + 1/8 = 0,2222 + 0,625 + 0,125 = 0,9722. Each stake is the outcome's share
        // of this sum: 0,2222 / 0,9722 of 100 is 22,86, shown as 23.
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,9722"));
        QCOMPARE(drei(&p, "PGew"), (QStringList{"23", "64", "13"}));
        // The gain is 1/0,9722 - 1 = 2,86 percent, and with a stake of 100 the same figure in
        // euros.
        QCOMPARE(text(&p, "PFIProzent"), QStringLiteral("2,86"));
        QCOMPARE(text(&p, "PFIEuro"), QStringLiteral("2,86"));
        QCOMPARE(p.tippKombi(), 3);
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        // Net wins come from the rounded stakes: 23 · 4,5 - 100 = 3,5, 64 · 1,6 - 100 = 2,4 and 13
        // · 8 - 100 = 4. That is why they are not equal.
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"3,5", "2,4", "4"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(bar(&p, k)->minimum(), 0);
            QCOMPARE(bar(&p, k)->maximum(), 100);
        }
        QVERIFY(kind<QCheckBox>(&p, "cbRein")->isChecked());
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(p.centralWidget()->size(), QSize(620, 515));
    }

    void enterImEinsatzRechnetEnterInQuoteNicht()
    {
        TFPlaner p;
        zeige(p);
        eintippen(&p, "Edit3", QStringLiteral("50"));
        QCOMPARE(text(&p, "PFIEuro"), QStringLiteral("2,86")); // typing alone calculates nothing
        QTest::keyClick(kind<QLineEdit>(&p, "Edit3"), Qt::Key_Return);
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("50"));
        // Each stake is rounded by itself: 11,43, 32,14 and 6,43 give 11, 32 and 6, together 49
        // and not 50.
        QCOMPARE(drei(&p, "PGew"), (QStringList{"11", "32", "6"}));
        QCOMPARE(text(&p, "PFIProzent"), QStringLiteral("2,86"));
        QCOMPARE(text(&p, "PFIEuro"), QStringLiteral("1,43"));
        // The bars span the whole stake, so their maximum follows it.
        QCOMPARE(bar(&p, 1)->maximum(), 50);

        eintippen(&p, "Edit1", QStringLiteral("2.a5"));
        QCOMPARE(text(&p, "Edit1"), QStringLiteral("2,5")); // the point is the comma, the letter discarded
        QTest::keyClick(kind<QLineEdit>(&p, "Edit1"), Qt::Key_Return);
        // Return in an odds field calculates nothing; with 2,5 the sum would be 0,7472.
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,9722"));
        QCOMPARE(drei(&p, "PGew"), (QStringList{"11", "32", "6"}));

        klick(&p, "Image3"); // clears Edit1 and nothing else
        QCOMPARE(text(&p, "Edit1"), QString());
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,9722"));
        QVERIFY(meldungen().isEmpty());
    }

    // With the draw switched off, its odds may be missing and step 3 works with outcomes 1 and 2
    // alone. The draw's panels are hidden but keep their last texts.
    void zweiAusgaenge()
    {
        TFPlaner p;
        zeige(p);
        klick(&p, "cbAus");
        for (const char *name : {"Panel7", "Panel16", "PBasis0", "GrWie"})
            QVERIFY2(kind<QWidget>(&p, name)->isHidden(), name);
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,9722"));

        eintippen(&p, "Edit1", QStringLiteral("1,8"));
        eintippen(&p, "Edit2", QStringLiteral("2,1"));
        kind<QLineEdit>(&p, "Edit0")->clear(); // the draw is not needed
        klick(&p, "Button5");
        // 1/1,8 + 1/2,1 = 1,0317. That is above 1, so the gain is negative: 1/1,0317 - 1 = -3,08
        // percent.
        QCOMPARE(text(&p, "PFI"), QStringLiteral("1,0317"));
        // Outcomes 1 and 2 share the 100 as 54 and 46; the 23 is the draw's old text, not part of
        // this sum.
        QCOMPARE(drei(&p, "PGew"), (QStringList{"23", "54", "46"}));
        QCOMPARE(text(&p, "PFIProzent"), QStringLiteral("-3,08"));
        QCOMPARE(text(&p, "PFIEuro"), QStringLiteral("-3,08"));
        // In this mode the calculation leaves the distribution of step 5 and its bars as they
        // were.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));

        // the visible bars still redistribute, with the draw's odds read before:
        // rest 80 over 1/4,5 + 1/1,8
        bar(&p, 2)->setValue(20);
        // Of the rest of 80 the draw gets 22,86 and outcome 1 gets 57,14. The draw counts with 4,5
        // although its field is empty.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "57", "20"}));

        // The second click brings the four widgets back, so hiding them is no one-way step.
        klick(&p, "cbAus");
        for (const char *name : {"Panel7", "Panel16", "PBasis0", "GrWie"})
            QVERIFY2(!kind<QWidget>(&p, name)->isHidden(), name);
        QVERIFY(meldungen().isEmpty());
    }

    void kombinationWechseln()
    {
        TFPlaner p;
        zeige(p);
        // Two outcomes share the stake by their inverse odds: 0,625 and 0,125 give 83,3 and 16,7
        // of 100. The outcome left out loses its widgets but not its text.
        klick(kombi(&p, "1 und 2"));
        QCOMPARE(p.tippKombi(), 2);
        QVERIFY(kind<QWidget>(&p, "PQEbig0")->isHidden());
        QVERIFY(kind<QWidget>(&p, "Check0")->isHidden());
        QVERIFY(!kind<QWidget>(&p, "PQEbig1")->isHidden());
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "83", "17"})); // outcome 0 keeps its text
        QCOMPARE(positionen(&p), (QList<int>{23, 83, 17}));

        klick(kombi(&p, "1 und 0"));
        QVERIFY(!kind<QWidget>(&p, "PQEbig0")->isHidden());
        QVERIFY(kind<QWidget>(&p, "PQEbig2")->isHidden());
        QVERIFY(kind<QWidget>(&p, "Check2")->isHidden());
        // 26 and 74 are the new shares of 0 and 1; the 17 remains from "1 und 2" and is hidden.
        // Reading all three panels as one distribution would be wrong here.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"26", "74", "17"}));

        klick(kombi(&p, "0 und 2"));
        // 0,2222 and 0,125 share 100 as 64 and 36, and the middle 74 is again a leftover.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"64", "74", "36"}));

        // a program change runs the combination change only when the selection changes
        kind<QLineEdit>(&p, "Edit3")->clear();
        // "0 und 2" is already number 1, so nothing runs and the emptied stake goes unnoticed. The
        // change to 3 does calculate and reports it.
        p.setTippKombi(1);
        QVERIFY(meldungen().isEmpty());
        p.setTippKombi(3);
        QCOMPARE(meldungen(), QStringList{M1});
        QVERIFY(!kind<QWidget>(&p, "PQEbig1")->isHidden());
    }

    // A hedged outcome gets just the stake that wins back the total; the outcomes without a mark
    // share what is left by their inverse odds. CBAbs switches the marks on and off as a whole.
    void absichern()
    {
        TFPlaner p;
        zeige(p);
        auto *ja = kind<QCheckBox>(&p, "CBAbs");
        klick(&p, "Check0");
        QVERIFY(ja->isChecked());
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"})); // marks act at the next run
        klick(&p, "BBerechnen");
        // 100 / 4,5 gives 22 for the hedged draw. The other 78 are split 0,625 to 0,125 into 65
        // and 13.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"22", "65", "13"}));
        // The hedge is worked out in whole euros: 22 · 4,5 = 99 misses the stake by 1, while 65 ·
        // 1,6 and 13 · 8 both pay 104.
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"-1", "4", "4"}));

        klick(&p, "Check2");
        klick(&p, "BBerechnen");
        // 100 / 4,5 gives 22, 100 / 8 = 12,5 gives 12, and outcome 1, the one without a mark,
        // takes the remaining 66.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"22", "66", "12"}));
        QCOMPARE(positionen(&p), (QList<int>{22, 66, 12}));

        klick(ja); // "Ja" off: marks kept, distribution unhedged
        klick(&p, "BBerechnen");
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));

        // "1 und 0" with 0 and 1 marked is refused and changes nothing
        klick(&p, "Check2");
        // With Check2 just cleared, this leaves marks on 0 and 1. Both outcomes of "1 und 0" would
        // then be hedged and none would be left to take the rest.
        klick(&p, "Check1");
        klick(kombi(&p, "1 und 0"));
        QCOMPARE(meldungen(), QStringList{M4});
        QCOMPARE(Dialoge::Test::meldungen().constFirst().typ, Dialoge::Typ::Fehler);
        QCOMPARE(Dialoge::Test::meldungen().constFirst().knoepfe, Dialoge::OK | Dialoge::Hilfe);
        QCOMPARE(Dialoge::Test::meldungen().constFirst().hilfeKontext, 1110);
        // The refusal comes before any result is written, so panels and bars still show the split
        // of all three outcomes.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));
    }

    // The tick in the box and the mark used for calculating are two things. A tick that fails its
    // input check for want of a stake stays visible but is not taken over, and CBAbs is not
    // switched on.
    void hakenOhneEinsatzMerktNichts()
    {
        TFPlaner p;
        zeige(p);
        kind<QLineEdit>(&p, "Edit3")->clear();
        klick(&p, "Check0");
        QVERIFY(kind<QCheckBox>(&p, "Check0")->isChecked());
        QVERIFY(!kind<QCheckBox>(&p, "CBAbs")->isChecked());
        QCOMPARE(meldungen(), QStringList{M1});

        kind<QLineEdit>(&p, "Edit3")->setText(QStringLiteral("100"));
        klick(&p, "CBAbs");
        klick(&p, "BBerechnen");
        // Had the mark counted, the split would be 22, 65, 13 as in absichern().
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"})); // 0 is not marked
    }

    // Step 3 works with a stake of 0, but a bar range of 0 is refused. The bar is moved beforehand
    // so that the old distribution, 21, 59, 20, can be told apart from a freshly calculated 23,
    // 64, 13.
    void einsatzNullMeldetBalkenbereich()
    {
        TFPlaner p;
        zeige(p);
        bar(&p, 2)->setValue(20);
        eintippen(&p, "Edit3", QStringLiteral("0"));
        QTest::keyClick(kind<QLineEdit>(&p, "Edit3"), Qt::Key_Enter);
        QCOMPARE(drei(&p, "PGew"), (QStringList{"0", "0", "0"}));
        // The percentage depends on the odds alone, so it survives a stake of 0; the amount in
        // euros does not.
        QCOMPARE(text(&p, "PFIProzent"), QStringLiteral("2,86"));
        QCOMPARE(text(&p, "PFIEuro"), QStringLiteral("0"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Scrollbar property out of range")});
        QCOMPARE(drei(&p, "PQE"), (QStringList{"21", "59", "20"}));
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"-5,5", "-5,6", "60"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 20}));
        // The refused range leaves the bar's old maximum in place.
        QCOMPARE(bar(&p, 0)->maximum(), 100);
    }

    void balkenVerschieben()
    {
        TFPlaner p;
        zeige(p);
        bar(&p, 2)->setValue(20);
        // The moved bar fixes its outcome at 20, and the other 80 are shared by the inverse odds
        // of 0 and 1: 20,98 and 59,02.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"21", "59", "20"}));
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"-5,5", "-5,6", "60"}));
        // Moving the other bars along would look like further moves by hand; they stay at 23 and
        // 64.
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 20}));

        // "Reingewinn anzeigen" off recomputes the distribution, with gross wins
        klick(&p, "cbRein");
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        // Gross wins leave out the deduction of the stake: 23 · 4,5 = 103,5 where the net win was
        // 3,5.
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"103,5", "102,4", "104"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));

        QScrollBar *b0 = bar(&p, 0); // its right arrow
        // Four pixels from the right edge lies the arrow button, which moves the bar by one single
        // step.
        QTest::mouseClick(b0, Qt::LeftButton, {}, QPoint(b0->width() - 4, b0->height() / 2));
        QCOMPARE(bar(&p, 0)->value(), 24);
        // 24 for the draw leaves 76, split into 63,3 and 12,7. The 13 is thus calculated anew even
        // though its text does not change.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"24", "63", "13"}));
        QCOMPARE(drei(&p, "PQEG"), (QStringList{"108", "100,8", "104"}));

        klick(kombi(&p, "1 und 0"));
        bar(&p, 1)->setValue(70);
        // With two outcomes the rest goes entirely to the other one. The third panel is cut from
        // the comparison because it is hidden and holds an old text.
        QCOMPARE(drei(&p, "PQE").mid(0, 2), (QStringList{"30", "70"}));
        QVERIFY(kind<QWidget>(&p, "PQEbig2")->isHidden());
        QVERIFY(meldungen().isEmpty());
    }

    // Closing hides the window and does not destroy it, so a plan moved by hand is still there
    // when the window is shown again.
    void schliessenUndWiederZeigen()
    {
        TFPlaner p;
        zeige(p);
        p.show();
        bar(&p, 0)->setValue(30);
        klick(&p, "BBeenden");
        QVERIFY(p.isHidden());
        p.show();
        // 30 leaves 70, split into 58,3 and 11,7. The panel of outcome 2 says 12 while its bar
        // stays at 13.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"30", "58", "12"}));
        QCOMPARE(positionen(&p), (QList<int>{30, 64, 13}));
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,9722"));
    }

    // Odds taken over are not calculated: the results of the old odds stay,
    // drawn greyed as stale, until the next calculation.
    void quotenUebernehmen()
    {
        // Not shown through zeige(), because QuotenUebernehmen() has to bring up the window
        // itself, which is checked below.
        TFPlaner p;
        const QString vorher = text(&p, "PFI");
        // The order matters: the first six names are results of step 3 and the last six of step 5,
        // so mid(6) picks out the distribution.
        const QStringList ergebnisse = {"PFI",  "PFIProzent", "PFIEuro", "PGew0", "PGew1", "PGew2",
                                        "PQE0", "PQE1",       "PQE2",    "PQEG0", "PQEG1", "PQEG2"};
        // Collects names in the order of `ergebnisse`, so the result can be compared directly with
        // that list or a part of it.
        auto veraltet = [&p, &ergebnisse] {
            QStringList alt;
            for (const QString &name : ergebnisse)
                if (kind<TPanel>(&p, name.toLatin1().constData())->veraltet())
                    alt << name;
            return alt;
        };
        QCOMPARE(veraltet(), QStringList());
        p.QuotenUebernehmen(QStringLiteral("2,5"), QStringLiteral("3,2"), QStringLiteral("2,9")); // outcomes 1, 0, 2
        QVERIFY(p.isVisible());
        // The call takes outcomes 1, 0, 2, the fields are read as 0, 1, 2; so 3,2, the second
        // argument, comes first.
        QCOMPARE(drei(&p, "Edit"), (QStringList{"3,2", "2,5", "2,9"}));
        QCOMPARE(text(&p, "PFI"), vorher); // taken over, not calculated
        QCOMPARE(veraltet(), ergebnisse);
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        klick(&p, "Button5");
        // 1/3,2 + 1/2,5 + 1/2,9 = 1,0573. The shares 29,56, 37,83 and 32,61 round to 30, 38 and
        // 33, together 101.
        QCOMPARE(text(&p, "PFI"), QStringLiteral("1,0573"));
        QCOMPARE(drei(&p, "PGew"), (QStringList{"30", "38", "33"}));
        QCOMPARE(text(&p, "PFIProzent"), QStringLiteral("-5,42"));
        QCOMPARE(veraltet(), QStringList());

        // A hedge changes step 5's distribution, not step 3's.
        klick(&p, "Check0");
        QCOMPARE(veraltet(), ergebnisse.mid(6));
        klick(&p, "BBerechnen");
        QCOMPARE(veraltet(), QStringList());
    }

    // The stake refuses a comma and says why; a point typed into an odds
    // field, from the keypad too, is the decimal comma.
    void kommaImEinsatzPunktInDerQuote()
    {
        TFPlaner p;
        zeige(p);
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto *einsatz = kind<QLineEdit>(&p, "Edit3");
        einsatz->setFocus();
        // The cursor goes behind the 100 with nothing selected. The comma is dropped and the 5
        // appended, which gives 1005, so one refused key does not block the following ones.
        einsatz->end(false);
        QTest::keyClick(einsatz, Qt::Key_Comma);
        QTest::keyClick(einsatz, Qt::Key_5);
        QCOMPARE(einsatz->text(), QStringLiteral("1005"));
        auto *abweisung = kind<QLabel>(&p, "Edit3Abweisung"); // stays after the next key
        QVERIFY(abweisung->isVisible());
        QVERIFY(abweisung->text().contains(QStringLiteral("ganze Euro")));
        einsatz->setText(QStringLiteral("100"));

        auto *quote = kind<QLineEdit>(&p, "Edit1");
        quote->clear();
        // The keypad modifier makes these keys events of the number block, whose point has to
        // become a comma as well.
        for (Qt::Key taste : {Qt::Key_2, Qt::Key_Period, Qt::Key_5})
            QTest::keyClick(quote, taste, Qt::KeypadModifier);
        QCOMPARE(quote->text(), QStringLiteral("2,5"));
        klick(&p, "Button5");
        QVERIFY(meldungen().isEmpty());
        // 1/4,5 + 1/2,5 + 1/8 = 0,7472; the calculation has read the typed point as a decimal
        // comma.
        QCOMPARE(text(&p, "PFI"), QStringLiteral("0,7472"));
    }

    // Every Tab stop of step 5 shows clearly that it has the focus: the mark
    // reaches a contrast of 3:1 against what was drawn there without it.
    void fokusIstDeutlichZuSehen()
    {
        TFPlaner p;
        zeige(p);
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        for (const char *name : {"scroll1", "BBerechnen", "cbRein"}) {
            QWidget *w = kind<QWidget>(&p, name);
            // The focus is parked elsewhere first, so that `ohne` shows the widget without its
            // mark.
            kind<QWidget>(&p, "Edit3")->setFocus();
            const QImage ohne = w->grab().toImage();
            // Reached with Tab as a user would, so the widget has to be a Tab stop. The limit of
            // 40 turns a missing stop into a failed comparison instead of an endless loop.
            for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w);
            const QImage mit = w->grab().toImage();
            QCOMPARE(mit.size(), ohne.size());
            // Two equal colours have a contrast of 1, so this is the result if nothing changes.
            // One pixel pair at 3 or above is enough, as the mark may be a thin frame.
            double staerkste = 1;
            for (int y = 0; y < mit.height(); ++y)
                for (int x = 0; x < mit.width(); ++x)
                    staerkste = qMax(staerkste, Kontrast(mit.pixelColor(x, y), ohne.pixelColor(x, y)));
            QVERIFY2(staerkste >= 3, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(staerkste)));
        }
    }

    void hilfeUndBefehleOhneQuotenblatt()
    {
        QStringList aufrufe;
        // From here on help calls are written to `aufrufe` instead of opening a viewer. The
        // recorder is taken out again below, before the list goes out of scope.
        HilfeAufzeichnen(aufrufe);
        TFPlaner p;
        zeige(p);
        klick(&p, "BHilfe");
        klick(&p, "BitBtn1");
        QTest::keyClick(kind<QLineEdit>(&p, "Edit0"), Qt::Key_F1);
        for (QAction *a : p.findChildren<QAction *>())
            if (a->text() == QStringLiteral("&Inhalt der Hilfe"))
                a->trigger();
        // The calls in order: the two help buttons, F1 in an odds field and the menu entry. The
        // buttons ask for a topic, while F1 and the menu ask for the contents.
        QCOMPARE(aufrufe, (QStringList{"Thema 1010", "Thema 1010", "Inhalt 1110", "Inhalt 1010"}));
        SetzeHilfeBetrachter({});

        // without the odds sheet the commands it runs for the planner do nothing
        for (const char *name : {"BKal", "BOptionen", "BPrint"})
            klick(&p, name);
        for (QAction *a : p.findChildren<QAction *>())
            if (a->text().startsWith(QStringLiteral("&Suchen")) || a->text() == QStringLiteral("In&fo..."))
                a->trigger();
        QVERIFY(meldungen().isEmpty());
        QVERIFY(p.isVisible());
    }

    // A start file that is not found gives an empty window without a message of its own; what is
    // reported comes from the calculations that run on empty fields.
    void fehlendeStartdateiUndBalkenOhneQuoten()
    {
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffStartDateiPlaner, TOptionenSatz::GrStartDatei,
                           pfad("gibtesnicht.psvx"));
        TFPlaner p;
        zeige(p);
        QCOMPARE(p.windowTitle(), QStringLiteral("FPlaner"));
        QCOMPARE(text(&p, "Edit3"), QString());
        QCOMPARE(text(&p, "PFI"), QString());
        // The window makes two first calculations when it is built, and each misses the stake.
        QCOMPARE(meldungen(), (QStringList{M1, M1}));
        QCOMPARE(Dialoge::Test::meldungen().constFirst().hilfeKontext, 1110);

        Dialoge::Test::zuruecksetzen();
        // A bar moved on an empty plan starts a calculation. It reports the missing stake and then
        // fails on the missing odds, and the panels stay empty.
        bar(&p, 0)->setValue(5);
        QCOMPARE(p.tippKombi(), 3);
        QCOMPARE(meldungen(), (QStringList{M1, QStringLiteral("Floating point division by zero")})); // one calculation
        QCOMPARE(drei(&p, "PQE"), (QStringList{"", "", ""}));

        // with inputs, a first move computes steps 4 and 5, whose bar position wins
        kind<QLineEdit>(&p, "Edit0")->setText(QStringLiteral("4,5"));
        kind<QLineEdit>(&p, "Edit1")->setText(QStringLiteral("1,6"));
        kind<QLineEdit>(&p, "Edit2")->setText(QStringLiteral("8,0"));
        kind<QLineEdit>(&p, "Edit3")->setText(QStringLiteral("100"));
        // Drops the messages of the empty plan, so that the check below sees those of the next
        // move alone.
        Dialoge::Test::zuruecksetzen();
        bar(&p, 2)->setValue(20);
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));
    }

    void voreinstellungEinsatz()
    {
        // Written into the options before the window exists, since the preset stake is read while
        // it is built. It replaces the demo stake of 100, and the bars get 50 as their maximum.
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffEinsatzPlaner, TOptionenSatz::GrEinsatz,
                           QStringLiteral("50"));
        TFPlaner p;
        zeige(p);
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("50"));
        QCOMPARE(drei(&p, "PGew"), (QStringList{"11", "32", "6"}));
        QCOMPARE(bar(&p, 0)->maximum(), 50);
    }

    void speichernByteGenau()
    {
        TFPlaner p;
        zeige(p);
        const QString datei = pfad("demo.psvx");
        // Chosen without an ending; the program appends it, so the file to read is demo.psvx.
        Dialoge::Test::dateiWaehlen(pfad("demo"));
        klick(&p, "Button3");
        QCOMPARE(dateiLesen(datei), demoSatz().alsBytes());
        // The layout is also spelled out byte by byte: alsBytes() could contain the same error as
        // the save, and then the two would agree with each other.
        QCOMPARE(dateiLesen(datei).toHex(), QByteArray("03342c350000"
                                                       "03312c360000"
                                                       "03382c300000"
                                                       "0000"
                                                       "17000000"
                                                       "40000000"
                                                       "0d000000"
                                                       "033130300000"
                                                       "000000"
                                                       "00"
                                                       "03"
                                                       "00"));
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - demo.psvx -"));
        // After a save the bare name is kept, whereas opening stores the full path, as oeffnen()
        // checks.
        QCOMPARE(p.PlanerDatei, QStringLiteral("demo.psvx"));

        const Dialoge::DateiDialog d = Dialoge::Test::dateiDialoge().constFirst();
        QCOMPARE(d.titel, QStringLiteral("Datei speichern"));
        QCOMPARE(d.filter, QStringLiteral("Planer-Datei|*.psvx"));
        QCOMPARE(d.standardEndung, QStringLiteral("psvx"));
        QVERIFY(QDir::cleanPath(d.ordner) != QDir::cleanPath(DatenPfad)); // never the hidden data folder
        // The demo plan has no file yet, so the dialog suggests no name; the second save suggests
        // demo.psvx.
        QCOMPARE(d.dateiName, QString());

        // a manual move: the moved bar's position is saved, not the panels' stakes
        bar(&p, 2)->setValue(20);
        Dialoge::Test::dateiWaehlen(datei);
        klick(&p, "Button3");
        QCOMPARE(Dialoge::Test::dateiDialoge().at(1).dateiName, QStringLiteral("demo.psvx"));
        // The panels now show 21, 59, 20, but the file holds the bars at 23, 64, 20, so one field
        // of the record differs from the demo plan.
        TPlanerSatz erwartet = demoSatz();
        erwartet.Positionen[2] = 20;
        QCOMPARE(dateiLesen(datei), erwartet.alsBytes());

        Dialoge::Test::dateiWaehlen(QString()); // cancelled
        klick(&p, "Button3");
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - demo.psvx -"));
    }

    // Faults below the program, in a folder of their own: the old file stays
    // byte for byte, no temporary file is left, PlanerDatei and the caption stay.
    void fehlgeschlagenesSpeichernLaesstAllesStehen_data()
    {
        // The row carries the index of a fault and the test fetches the list anew; both calls pass
        // the same record size, so an index means the same fault in both.
        QTest::addColumn<int>("fall");
        const auto faelle = Schreibfehler::faelle(TPlanerSatz::Groesse);
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(faelle[i].name) << i;
    }
    void fehlgeschlagenesSpeichernLaesstAllesStehen()
    {
        QFETCH(int, fall);
        QVERIFY2(Schreibfehler::geladen(), "the fault library must be preloaded (LD_PRELOAD from CTest)");
        const Schreibfehler::Fall f = Schreibfehler::faelle(TPlanerSatz::Groesse).at(fall);
        TFPlaner p;
        zeige(p);
        // A successful save comes first, so that file name and caption have a value which a failed
        // save could wrongly replace.
        Dialoge::Test::dateiWaehlen(pfad("vorher.psvx"));
        klick(&p, "Button3");
        const QString titel = p.windowTitle();
        QTemporaryDir eigener;
        const QString datei = eigener.filePath(QStringLiteral("alt.psvx"));
        // 13 characters ten times are 130 bytes, more than a saved plan has. A file that was
        // overwritten at its start or cut short would therefore differ.
        const QByteArray altInhalt = QByteArray("alter Inhalt ").repeated(10);
        schreibeDatei(datei, altInhalt);
        {
            // The fault is armed for this block alone: `scharf` goes at its end, before the folder
            // and the old file are read back.
            Schreibfehler::Scharf scharf(eigener.path(), f.art, f.nr, f.ab);
            Dialoge::Test::dateiWaehlen(datei);
            klick(&p, "Button3");
        }
        QCOMPARE(meldungen(), QStringList{f.text});
        QCOMPARE(dateiLesen(datei), altInhalt);
        // The folder belongs to this test, so a temporary file left behind shows up as a second
        // entry.
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), QStringList{"alt.psvx"});
        QCOMPARE(p.windowTitle(), titel);
        QCOMPARE(p.PlanerDatei, QStringLiteral("vorher.psvx"));
    }

    void speichernAufVolleTmpfs()
    {
        QTemporaryDir eigener;
        // Declared after the folder and therefore destroyed before it: the mount is gone by the
        // time the folder is removed.
        Schreibfehler::VolleTmpfs tmpfs(eigener.path());
        // Mounting may not be possible on every machine; the test is then skipped with the reason
        // and not counted as failed.
        if (!tmpfs.eingehaengt())
            QSKIP(qPrintable(tmpfs.grund()));
        TFPlaner p;
        zeige(p);
        const QString datei = eigener.filePath(QStringLiteral("alt.psvx"));
        // Written before the file system is filled, as there is no room for it afterwards.
        schreibeDatei(datei, "alter Inhalt");
        QVERIFY(tmpfs.fuellen());
        Dialoge::Test::dateiWaehlen(datei);
        klick(&p, "Button3");
        QCOMPARE(meldungen(), QStringList{"Disk full"});
        QCOMPARE(dateiLesen(datei), QByteArray("alter Inhalt"));
        // The second entry is the filler; a half-written new plan would be a third.
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), (QStringList{"alt.psvx", "~fuellung"}));
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));
        QCOMPARE(p.PlanerDatei, QString());
    }

    // Every byte value in an odds slot and in the stake slot comes back from
    // an open and a save as it was, five bytes a file.
    void alleBytewerteBleiben()
    {
        TFPlaner p;
        zeige(p);
        const QString datei = pfad("bytes.psvx"), wieder = pfad("wieder.psvx");
        // 52 files cover the 256 values. The last one starts at 255 and wraps round through the
        // mask to 0, 1, 2 and 3.
        for (int erster = 0; erster < 256; erster += 5) {
            QByteArray satz = demoSatz().alsBytes();
            for (int offset : {TPlanerSatz::OffQuotenTexte, TPlanerSatz::OffEinsatzText}) {
                // Sets the length in front of the text to 5, so that all five bytes written next
                // count as text, a zero byte included.
                satz[offset] = 5;
                for (int i = 0; i < 5; ++i)
                    satz[offset + 1 + i] = static_cast<char>((erster + i) & 0xFF);
            }
            schreibeDatei(datei, satz);
            Dialoge::Test::dateiWaehlen(datei);
            klick(&p, "Button4");
            Dialoge::Test::dateiWaehlen(wieder);
            klick(&p, "Button3");
            // Compared as hexadecimal text, so that a failure shows which byte changed.
            QCOMPARE(dateiLesen(wieder).toHex(' '), satz.toHex(' '));
        }
        // The bytes are mostly not numbers, so no message also means that opening and saving do
        // not read these texts as such.
        QCOMPARE(meldungen(), QStringList());
    }

    // Each edit is one step: undone, inputs and results are as shown before it,
    // redone as after it; consecutive moves of one bar are one step.
    void rueckgaengigUndWiederholen_data()
    {
        // The numbers are the cases of the switch in the test; a new row needs a branch there, or
        // nothing changes and the test fails.
        QTest::addColumn<int>("fall");
        QTest::newRow("Einsatz getippt und berechnet") << 0;
        QTest::newRow("Kombination") << 1;
        QTest::newRow("Absichern") << 2;
        QTest::newRow("Balken mehrmals") << 3;
        QTest::newRow("nur zwei Ausgänge") << 4;
        QTest::newRow("Quote geleert") << 5;
    }
    void rueckgaengigUndWiederholen()
    {
        QFETCH(int, fall);
        TFPlaner p;
        zeige(p);
        // Takes in everything an edit may change: inputs, results, combination, bar positions and
        // ranges, hidden parts and ticks. An undo that restores the numbers but not, say, a bar's
        // maximum is noticed.
        auto bild = [&p] {
            QStringList t = drei(&p, "Edit") + drei(&p, "PQE") + drei(&p, "PQEG") + drei(&p, "PGew");
            t << text(&p, "Edit3") << text(&p, "PFI") << QString::number(p.tippKombi());
            for (int k = 0; k < 3; ++k)
                t << QString::number(bar(&p, k)->value()) << QString::number(bar(&p, k)->maximum())
                  << QString::number(kind<QWidget>(&p, QStringLiteral("PQEbig%1").arg(k).toLatin1())->isHidden())
                  << QString::number(kind<QCheckBox>(&p, QStringLiteral("Check%1").arg(k).toLatin1())->isChecked());
            t << QString::number(kind<QCheckBox>(&p, "cbAus")->isChecked());
            return t;
        };
        const QStringList vorher = bild();
        switch (fall) {
        case 0:
            eintippen(&p, "Edit3", QStringLiteral("200"));
            klick(&p, "Button5");
            break;
        case 1:
            klick(kombi(&p, "1 und 2"));
            break;
        case 2:
            klick(&p, "Check1");
            break;
        case 3:
            for (int v : {30, 35, 40})
                bar(&p, 1)->setValue(v);
            break;
        case 4:
            klick(&p, "cbAus");
            break;
        case 5:
            klick(&p, "Image3");
            break;
        }
        // A history step takes in all changes up to the next pass of the event loop; this pass
        // completes it before the steps are counted.
        QCoreApplication::processEvents();
        const QStringList nachher = bild();
        // Without a visible change the comparisons after undo and redo would hold even if neither
        // did anything.
        QVERIFY(nachher != vorher);
        QCOMPARE(p.verlaufStapel()->count(), 1); // all within one pass of the event loop
        auto *rueck = p.findChild<QAction *>(QStringLiteral("Rueckgaengig1"));
        auto *wieder = p.findChild<QAction *>(QStringLiteral("Wiederholen1"));
        while (rueck->isEnabled())
            rueck->trigger();
        QCOMPARE(bild(), vorher);
        while (wieder->isEnabled())
            wieder->trigger();
        QCOMPARE(bild(), nachher);
        QVERIFY(meldungen().isEmpty());
        // After an undo, the bars still redistribute the stake that is shown.
        rueck->trigger();
        bar(&p, 2)->setValue(bar(&p, 2)->value() + 1);
        // The move needs the odds and stake that belong to the restored plan; missing values would
        // show up as a message here.
        QVERIFY(meldungen().isEmpty());
    }

    // "Neu" asks for the changed plan, then empties it and its history.
    void neuLeertDenPlan()
    {
        Optionen = TOptionenSatz();
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffEinsatzPlaner, TOptionenSatz::GrEinsatz,
                           QStringLiteral("50"));
        TFPlaner p;
        zeige(p);
        // Marks the plan as changed. Without this move "Neu" would have no reason to ask.
        bar(&p, 1)->setValue(30);
        QCoreApplication::processEvents();
        // The answer has to be given beforehand, because the question is asked during the
        // trigger() call. "Nein" throws the change away.
        Dialoge::Test::antworteMit(Dialoge::Nein);
        p.findChild<QAction *>(QStringLiteral("Neu1"))->trigger();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Der Plan wurde geändert. Sollen die Änderungen gespeichert "
                                                         "werden?")});
        QCOMPARE(drei(&p, "Edit"), (QStringList{"", "", ""}));
        // The emptied plan gets the preset stake from the options; the odds, in contrast, stay
        // empty.
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("50"));
        QCOMPARE(drei(&p, "PQE"), (QStringList{"", "", ""}));
        QCOMPARE(positionen(&p), (QList<int>{0, 0, 0}));
        QCOMPARE(p.tippKombi(), 3);
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1"));
        QVERIFY(!p.geaendert());
        QVERIFY(!p.findChild<QAction *>(QStringLiteral("Rueckgaengig1"))->isEnabled());
        // the empty plan takes odds and calculates as any other
        eintippen(&p, "Edit0", QStringLiteral("3,5"));
        eintippen(&p, "Edit1", QStringLiteral("2,1"));
        eintippen(&p, "Edit2", QStringLiteral("3,8"));
        klick(&p, "Button5");
        // The one message is still the question from above, so the calculation itself has reported
        // nothing.
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(!text(&p, "PQE1").isEmpty());
    }

    void oeffnen()
    {
        TFPlaner p;
        zeige(p);
        bar(&p, 2)->setValue(20);
        const QString datei = pfad("plan.psvx");
        TPlanerSatz s = demoSatz();
        // In a file, position 0 means that the bar is not to be moved.
        s.Positionen = {0, 0, 0};
        schreibeDatei(datei, s.alsBytes());

        // positions 0 leave the bars where they are; the moved bar is asked for first
        const QString frage = QStringLiteral("Der Plan wurde geändert. Sollen die Änderungen gespeichert werden?");
        Dialoge::Test::antworteMit(Dialoge::Nein);
        Dialoge::Test::dateiWaehlen(datei);
        klick(&p, "Button4");
        QCOMPARE(meldungen(), QStringList{frage});
        QCOMPARE(Dialoge::Test::dateiDialoge().size(), 1);
        // Copied before the reset, which empties the record of dialogs; title and filter are
        // checked further down.
        const Dialoge::DateiDialog d = Dialoge::Test::dateiDialoge().constFirst();
        Dialoge::Test::zuruecksetzen();
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 20}));
        // The distribution is the moved one, not a new 23, 64, 13: the opened plan equals the
        // shown one but for the positions.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"21", "59", "20"}));
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - plan.psvx -"));
        QCOMPARE(p.PlanerDatei, datei);
        QCOMPARE(d.titel, QStringLiteral("Datei öffnen"));
        QCOMPARE(d.filter, QStringLiteral("Planer-Datei|*.psvx"));
        QVERIFY(QDir::cleanPath(d.ordner) != QDir::cleanPath(DatenPfad)); // never the hidden data folder

        // a combination above 3 is the last one; hedge marks come back and count
        p.setTippKombi(0);
        s = demoSatz();
        // The combination is set to 0 beforehand, so the 3 found after opening must come from the
        // limited 7 and not from the old state.
        s.TippKombi = 7;
        s.Absichern = {true, false, false};
        s.NurAbsichern = true;
        schreibeDatei(datei, s.alsBytes());
        // The question comes again because the combination was changed since the last opening.
        Dialoge::Test::antworteMit(Dialoge::Nein);
        Dialoge::Test::dateiWaehlen(datei);
        klick(&p, "Button4");
        QCOMPARE(meldungen(), QStringList{frage});
        Dialoge::Test::zuruecksetzen();
        QCOMPARE(p.tippKombi(), 3);
        QVERIFY(kind<QCheckBox>(&p, "Check0")->isChecked());
        QVERIFY(kind<QCheckBox>(&p, "CBAbs")->isChecked());
        klick(&p, "BBerechnen");
        // The same split as after a click on Check0 in absichern(), so loaded marks act like
        // clicked ones.
        QCOMPARE(drei(&p, "PQE"), (QStringList{"22", "65", "13"}));
        QVERIFY(meldungen().isEmpty());
    }

    // Loading a plan equal to the one shown triggers no change of field, tick or combination; the
    // results must still be there and right. PlanerLaden() is called directly, without dialog or
    // question.
    void oeffnenImGleichenZustandAendertNichts()
    {
        TFPlaner p;
        zeige(p);
        const QString datei = pfad("gleich.psvx");
        schreibeDatei(datei, demoSatz().alsBytes());
        p.PlanerLaden(datei);
        QCOMPARE(drei(&p, "PQE"), (QStringList{"23", "64", "13"}));
        QCOMPARE(positionen(&p), (QList<int>{23, 64, 13}));
    }

    void oeffnenFehlerAendernNichts()
    {
        TFPlaner p;
        zeige(p);
        p.PlanerLaden(pfad("fehlt.psvx"));
        // A file that does not exist is passed over in silence, while one that is too short is
        // reported below.
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));

        const QString kurz = pfad("kurz.psvx");
        TPlanerSatz s = demoSatz();
        // Stake and combination differ from the demo plan, so a record taken over in part would be
        // seen.
        s.EinsatzText = QStringLiteral("7");
        s.TippKombi = 0;
        // One byte short of the full 44. The record has to be read completely before the first
        // field is set.
        schreibeDatei(kurz, s.alsBytes().left(43));
        Dialoge::Test::dateiWaehlen(kurz);
        klick(&p, "Button4");
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Read beyond end of file")});
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("100"));
        QCOMPARE(p.tippKombi(), 3);
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));
        QCOMPARE(p.PlanerDatei, QString());
    }

    void oeffnenEndetBeimHakenMitQuoteOhneZahl()
    {
        TFPlaner p;
        zeige(p);
        const QString datei = pfad("keinezahl.psvx");
        TPlanerSatz s = demoSatz();
        s.QuotenTexte = {QStringLiteral("1,,6"), QStringLiteral("2,0"), QStringLiteral("3,0")};
        // The mark on outcome 0 is what starts the input check during opening; it then reads the
        // odds "1,,6" that were filled in just before.
        s.Absichern[0] = true;
        schreibeDatei(datei, s.alsBytes());
        Dialoge::Test::dateiWaehlen(datei);
        klick(&p, "Button4");
        QCOMPARE(meldungen(), QStringList{"'1,,6' is not a valid floating point value"});
        // box 0's check stopped the opening: later fields and the caption stay
        QCOMPARE(drei(&p, "Edit"), (QStringList{"1,,6", "1,6", "8,0"}));
        QVERIFY(kind<QCheckBox>(&p, "Check0")->isChecked());
        QVERIFY(!kind<QCheckBox>(&p, "CBAbs")->isChecked());
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));
        QCOMPARE(p.PlanerDatei, QString());
    }

    void planMitGroesseremEinsatzKommtWieGespeichert()
    {
        const QString datei = pfad("gross.psvx");
        QList<int> gespeichert;
        {
            TFPlaner p;
            zeige(p);
            eintippen(&p, "Edit3", QStringLiteral("200"));
            klick(&p, "Button5");
            // The shares of 200 are 45,7, 128,6 and 25,7, rounded to 46, 129 and 26.
            QCOMPARE(positionen(&p), (QList<int>{46, 129, 26}));
            bar(&p, 1)->setValue(150);
            gespeichert = positionen(&p);
            Dialoge::Test::dateiWaehlen(datei);
            klick(&p, "Button3");
        }
        TFPlaner p;
        zeige(p);
        // The new window starts with a range up to 100, and a scroll bar cuts a value down to its
        // range. The stake of 200 must widen it before position 150 is set.
        QCOMPARE(bar(&p, 1)->maximum(), 100);
        p.PlanerLaden(datei);
        QCOMPARE(text(&p, "Edit3"), QStringLiteral("200"));
        QCOMPARE(bar(&p, 1)->maximum(), 200);
        QCOMPARE(positionen(&p), gespeichert);
        QVERIFY(meldungen().isEmpty());
    }

    void planMitZweierKombiKommtWieGespeichert()
    {
        // Under "1 und 0" bar 2 is hidden and keeps an older position, which
        // the file stores as well.
        const QString datei = pfad("zweier.psvx");
        {
            TFPlaner p;
            zeige(p);
            klick(kombi(&p, "1 und 0"));
            // 26 and 74 share the stake; bar 2 still has the 13 from the split of all three
            // outcomes.
            QCOMPARE(positionen(&p), (QList<int>{26, 74, 13}));
            Dialoge::Test::dateiWaehlen(datei);
            klick(&p, "Button3");
        }
        TFPlaner p;
        zeige(p);
        // A smaller stake brings every bar below its saved position and the maximum down to 50.
        // Loading has to restore combination, range and position together to arrive at 74.
        eintippen(&p, "Edit3", QStringLiteral("50"));
        QTest::keyClick(kind<QLineEdit>(&p, "Edit3"), Qt::Key_Return);
        QCOMPARE(positionen(&p), (QList<int>{11, 32, 6}));
        p.PlanerLaden(datei);
        QCOMPARE(p.tippKombi(), 0);
        QCOMPARE(positionen(&p), (QList<int>{26, 74, 13}));
        QCOMPARE(drei(&p, "PQE").mid(0, 2), (QStringList{"26", "74"}));
        // 26 · 4,5 - 100 = 17 and 74 · 1,6 - 100 = 18,4, so the wins belong to the loaded stakes
        // and not to the 50 typed before.
        QCOMPARE(drei(&p, "PQEG").mid(0, 2), (QStringList{"17", "18,4"}));
        QVERIFY(kind<QWidget>(&p, "PQEbig2")->isHidden());
        QVERIFY(meldungen().isEmpty());
    }

    void startdatei()
    {
        const QString datei = pfad("start.psvx");
        TPlanerSatz s = demoSatz();
        s.EinsatzText = QStringLiteral("50");
        s.TippKombi = 2;
        schreibeDatei(datei, s.alsBytes());
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffStartDateiPlaner, TOptionenSatz::GrStartDatei, datei);
        {
            TFPlaner p;
            zeige(p);
            QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - start.psvx -"));
            QCOMPARE(p.tippKombi(), 2);
            QCOMPARE(drei(&p, "PGew"), (QStringList{"11", "32", "6"}));
            // With "1 und 2" the 50 split into 41,7 and 8,3. Outcome 0 is left out of the
            // comparison, since it does not belong to the combination.
            QCOMPARE(drei(&p, "PQE").mid(1), (QStringList{"42", "8"}));
            QVERIFY(meldungen().isEmpty());
        }

        // unreadable: reported, and the window still finishes its creation
        schreibeDatei(datei, QByteArray(10, '\0'));
        TFPlaner p;
        zeige(p);
        // First the failed read, then the two calculations on the empty plan, each missing the
        // stake.
        QCOMPARE(meldungen(), (QStringList{QStringLiteral("Read beyond end of file"), M1, M1}));
        Dialoge::Test::dateiWaehlen(QString());
        klick(&p, "Button4");
        QVERIFY(QDir::cleanPath(Dialoge::Test::dateiDialoge().constFirst().ordner) !=
                QDir::cleanPath(DatenPfad)); // never the hidden data folder
    }

    // A hedge box that the start file ticks runs its input check while the
    // window is built, with the fields filled so far.
    // The bars by keyboard: a Tab stop each, moved by the same redistribution
    // as the mouse; Right and Up raise the outcome's stake.
    void balkenMitTasten_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("einsatz1");
        // From the demo's 64 an arrow key moves by 1 and a page key by 5, so the page rows expect
        // 69 and 59.
        QTest::newRow("rechts") << int(Qt::Key_Right) << 65;
        QTest::newRow("hoch") << int(Qt::Key_Up) << 65;
        QTest::newRow("links") << int(Qt::Key_Left) << 63;
        QTest::newRow("runter") << int(Qt::Key_Down) << 63;
        QTest::newRow("Bild hoch") << int(Qt::Key_PageUp) << 69;
        QTest::newRow("Bild runter") << int(Qt::Key_PageDown) << 59;
    }
    void balkenMitTasten()
    {
        QFETCH(int, taste);
        QFETCH(int, einsatz1);
        TFPlaner p;
        zeige(p);
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        kind<QAbstractButton>(&p, "cbRein")->setFocus();
        QWidget *vorher = QApplication::focusWidget();
        // At most 20 presses, so that a bar outside the Tab order fails the comparison below and
        // does not hang the test.
        for (int i = 0; i < 20 && QApplication::focusWidget() != bar(&p, 1); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar(&p, 1));
        QVERIFY(vorher != bar(&p, 1));

        QTest::keyClick(bar(&p, 1), Qt::Key(taste));
        QCOMPARE(bar(&p, 1)->value(), einsatz1);
        const QStringList einsaetze = drei(&p, "PQE");
        QCOMPARE(einsaetze[1], QString::number(einsatz1));
        // For the six keys the rounded stakes do add up to 100: at 65 the other 35 are shared as
        // 22 and 13.
        QCOMPARE(einsaetze[0].toInt() + einsaetze[1].toInt() + einsaetze[2].toInt(), 100);
        // One of the others has to change, but not both: at 65 outcome 2 keeps its 13 and the draw
        // goes from 23 to 22.
        QVERIFY(einsaetze[0] != QLatin1String("23") || einsaetze[2] != QLatin1String("13"));
    }

    // Tab never stops on the waste-bin pictures of the odds.
    void papierkoerbeSindKeineTabHalte()
    {
        TFPlaner p;
        // The bit for Tab is tested alone, so focus by mouse click is not ruled out.
        for (const char *name : {"Image1", "Image2", "Image3"})
            QVERIFY2(!(kind<QWidget>(&p, name)->focusPolicy() & Qt::TabFocus), name);
    }

    // At its smallest the window still shows every panel whole.
    void kleinsteGroesseZeigtAllesGanz()
    {
        TFPlaner p;
        zeige(p);
        p.resize(p.minimumSize());
        // The window system may carry out a new size later, so the comparison is repeated until it
        // holds or times out. The short wait after it lets the layout settle.
        QTRY_COMPARE(p.size(), p.minimumSize());
        QTest::qWait(20);
        for (const char *stamm : {"PQEG", "PQE", "PGew"}) {
            for (int k = 0; k < 3; ++k) {
                auto *panel = kind<TPanel>(&p, QStringLiteral("%1%2").arg(QLatin1String(stamm)).arg(k).toLatin1());
                // Moves the panel's rectangle into the coordinates of the central widget, as
                // panels nested in groups count from their own parent.
                const QRect platz(panel->mapTo(p.centralWidget(), QPoint(0, 0)), panel->size());
                QVERIFY2(p.centralWidget()->rect().contains(platz), qPrintable(panel->objectName()));
                // A panel can lie inside the window and still be squashed so that its text is cut
                // off; the size hint is the height the text needs.
                QVERIFY2(panel->height() >= panel->minimumSizeHint().height(), qPrintable(panel->objectName()));
            }
        }
    }

    void startdateiMeldungen_data()
    {
        // Each digit in `haken` is the number of a box to tick, and `quote1` replaces the odds of
        // outcome 1.
        QTest::addColumn<QString>("haken");
        QTest::addColumn<QString>("quote1");
        QTest::addColumn<QStringList>("erwartet");
        const QString M3 = QStringLiteral("Keine der Quoten darf den Wert 0 haben.\r\rIch breche erst einmal ab.");
        // box 0 comes before the odds of "1": missing odds are not reported while building
        QTest::newRow("fehlende Quote still") << QStringLiteral("0") << QStringLiteral("1,6") << QStringList();
        // zero odds are reported also while building, then by both first calculations
        QTest::newRow("Quote 0 immer") << QStringLiteral("2") << QStringLiteral("0") << QStringList{M3, M3, M3};
    }

    void startdateiMeldungen()
    {
        QFETCH(QString, haken);
        QFETCH(QString, quote1);
        QFETCH(QStringList, erwartet);
        const QString datei = pfad("meldungen.psvx");
        TPlanerSatz s = demoSatz();
        s.QuotenTexte[1] = quote1;
        // Zero positions keep the bars out of it, so no move by the file adds messages.
        s.Positionen = {0, 0, 0};
        // Turns the digit into the index of the mark: "2" sets Absichern[2].
        for (QChar z : haken)
            s.Absichern[z.digitValue()] = true;
        schreibeDatei(datei, s.alsBytes());
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffStartDateiPlaner, TOptionenSatz::GrStartDatei, datei);
        TFPlaner p;
        // Checked without showing the window: these messages all come from its construction.
        QCOMPARE(meldungen(), erwartet);
        // Input errors found while building are given as information, whereas the refused
        // combination in absichern() is an error.
        for (const auto &m : Dialoge::Test::meldungen())
            QCOMPARE(m.typ, Dialoge::Typ::Information);
        // In both rows the plan counts as opened in spite of the messages, and the caption names
        // its file.
        QCOMPARE(p.windowTitle(), QStringLiteral("Sorvenix 1.3.1   - meldungen.psvx -"));
    }
};

QTEST_MAIN(TestPlaner)
#include "tst_planerfenster.moc"
