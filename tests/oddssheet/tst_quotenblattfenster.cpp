/*
 * Drives the odds sheet's window TFMain with mouse and key events on child widgets found by object
 * name, and compares texts, colours, messages and saved bytes with fixed values. init() writes
 * empty options and builds a new window, so a case starts from the demonstration bet; cleanup()
 * deletes window and planner and clears what was recorded. Dialogs are answered through
 * Dialoge::Test, and an answer has to be queued before the event that asks for it. Small helpers
 * lead from a row number, counted from 1, to that row's widgets. The temporary folder, the options
 * and the settings are shared by the cases, so options have to be set before a window is built.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "files/ansi.h"
#include "files/einstellungen.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "oddssheet/logic/spielzeile.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/quotenblattfenster.h"
#include "planner/planerfenster.h"
#include "oddssheet/logic/quotenblatt.h"
#include "schreibfehler.h"
#include "files/optionensatz.h"
#include "testhilfen.h"
#include "testumgebung.h"

// The private slots without parameters and result are the cases; a slot ending in _data supplies
// the rows for the case of the same name. The first private section holds helpers, which QtTest
// doesn't call.
class TestFMain : public QObject
{
    Q_OBJECT

private:
    // Owned here: neuesFenster() replaces it and cleanup() deletes it.
    TFMain *fenster = nullptr;
    // Registered once for the whole run in initTestCase(), so it is a member and is emptied in
    // place between the cases.
    QStringList hilfeAufrufe;
    // Files stay in it from one case to the next; a case therefore writes the files it reads.
    QTemporaryDir ordner;

    // The options have to be set before the call. A QVERIFY that fails in a helper leaves only the
    // helper, not the case that called it.
    void neuesFenster()
    {
        delete fenster;
        fenster = new TFMain;
        QVERIFY(zeigenUndWarten(fenster));
    }
    // Rows count from 1, as on screen: zeile(1) is "frSpiel1". The Latin-1 bytes live until the
    // end of the expression, long enough for the lookup.
    TfrfrTippFeld *zeile(int i) { return kind<TfrfrTippFeld>(fenster, QStringLiteral("frSpiel%1").arg(i).toLatin1()); }
    // "Edit1", "Edit0" and "Edit2" are the odds for the outcomes 1, 0 and 2, "Edit3" is the
    // remark. The names repeat in the rows, so the search starts at the row.
    QLineEdit *feld(int i, const char *name) { return kind<QLineEdit>(zeile(i), name); }
    QString panel(const char *name) { return kind<TPanel>(fenster, name)->text(); }
    QString fi(int i) { return kind<TPanel>(zeile(i), "PFI")->text(); }
    QCheckBox *tippen(int i) { return kind<QCheckBox>(zeile(i), "cbTippen"); }
    // The index of the chosen button: 2 is the tip "2", -1 means that no tip is chosen.
    int tipp(int i) { return kind<TRadioGroup>(zeile(i), "RGTipp")->itemIndex(); }
    // The text must match exactly, with its "&". qFatal doesn't return, so the function needs no
    // value for an entry that isn't found.
    QAction *menuEintrag(const QString &text)
    {
        for (QAction *a : fenster->menuBar()->findChildren<QAction *>())
            if (a->text() == text)
                return a;
        qFatal("kein Menüeintrag %s", qPrintable(text));
    }
    QString pfad(const char *name) { return ordner.filePath(QLatin1String(name)); }
    void schreibeDatei(const QString &p, const QByteArray &inhalt) { QVERIFY(dateiSchreiben(p, inhalt)); }
    // Takes effect with the next neuesFenster(), since the window reads the options when it
    // starts.
    void setzeOptionen(const QString &startDatei, const QString &einsatz)
    {
        // Begins with a new record, so nothing set by an earlier case remains in it.
        Optionen = TOptionenSatz();
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffStartDateiQuotenblatt, TOptionenSatz::GrStartDatei,
                           startDatei);
        SchreibeKurzString(Optionen.bytes, TOptionenSatz::OffEinsatzQuotenblatt, TOptionenSatz::GrEinsatz, einsatz);
    }
    // An empty path stands for a cancelled dialog. The path is queued first, because the click
    // runs the whole save.
    void speichernUnter(const QString &p)
    {
        Dialoge::Test::dateiWaehlen(p);
        QTest::mouseClick(kind<QToolButton>(fenster, "BSave"), Qt::LeftButton);
    }
    // Opens through the toolbar; a changed sheet is discarded at the question.
    void oeffnen(const QString &p)
    {
        // The "Nein" is queued only when the question will come; otherwise it would be left over
        // for a later one.
        if (fenster->geaendert())
            Dialoge::Test::antworteMit(Dialoge::Nein);
        Dialoge::Test::dateiWaehlen(p);
        QTest::mouseClick(kind<QToolButton>(fenster, "Button2"), Qt::LeftButton);
    }

    // The messages shown, but for the question before a changed sheet goes
    // (its own tests count it).
    static QStringList meldungen()
    {
        // The "::" picks the global function; without it the method would call itself without end.
        QStringList texte = ::meldungen();
        texte.removeAll(Frage);
        return texte;
    }
    // Has to match the window's question word for word, or meldungen() would count the question as
    // a message.
    static inline const QString Frage =
        QStringLiteral("Das Quotenblatt wurde geändert. Sollen die Änderungen gespeichert werden?");

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        QVERIFY(ordner.isValid());
        HilfeAufzeichnen(hilfeAufrufe);
        // Removed before the first window is built, so it opens in its default size, which the
        // first case measures.
        Einstellungen::entfernen(QStringLiteral("Fenster/FMain"));
    }
    void init()
    {
        // The options come first, since the window's start depends on them.
        setzeOptionen(QString(), QString());
        neuesFenster();
    }
    void cleanup()
    {
        delete fenster;
        // Set to null because neuesFenster() deletes the pointer again; otherwise the same window
        // would be deleted twice.
        fenster = nullptr;
        Einstellungen::entfernen(QStringLiteral("Fenster/FMain")); // each case starts as the first run
        delete FPlaner;
        Dialoge::Test::zuruecksetzen();
        hilfeAufrufe.clear();
    }

    void startMitDemoWette()
    {
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -"));
        QCOMPARE(fenster->centralWidget()->size(), QSize(920, 670));
        QCOMPARE(kind<QWidget>(fenster, "PHaupt")->size(), QSize(920, 630));
        for (int i = 1; i <= 15; ++i) {
            QCOMPARE(kind<QLabel>(zeile(i), "LNr")->text(), QStringLiteral("Spiel %1").arg(i));
            // Rows lie 50 pixels apart: row 1 at 5, row 15 at 5 + 14 * 50 = 705.
            QCOMPARE(zeile(i)->geometry().topLeft(), QPoint(5, 5 + (i - 1) * 50));
            QCOMPARE(tippen(i)->isChecked(), i <= 3);
            // Farben[1] is the colour of a marked row, Farben[0] that of an unmarked one; the
            // demonstration bet marks rows 1 to 3.
            QCOMPARE(kind<TPanel>(zeile(i), "PSpiel")->farbe(), Farben[i <= 3 ? 1 : 0]);
        }
        QCOMPARE(feld(1, "Edit1")->text(), QStringLiteral("4,45"));
        // Odds are kept as text, so the closing zero of "5,0" is still there.
        QCOMPARE(feld(2, "Edit2")->text(), QStringLiteral("5,0"));
        QCOMPARE(tipp(1), 2);
        QCOMPARE(tipp(2), 0);
        QCOMPARE(tipp(4), -1);
        QCOMPARE(panel("PT"), QStringLiteral("3"));
        QCOMPARE(kind<TPanel>(fenster, "PT")->farbe(), Farben[1]);
        // The global count has to agree with the number in the panel.
        QCOMPARE(AnzTipps, 3);

        // A row's FI is the sum of the reciprocal odds. Row 2 has 1,48, 4,2 and 5,0: 0,6757 +
        // 0,2381 + 0,2 = 1,1138.
        const QStringList erwartet = {"1,1129", "1,1138", "1,1179", "1,1765", "1,1765"};
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(fi(i), erwartet[i - 1]);
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21"));
        QCOMPARE(panel("PEinsatz2"), QStringLiteral("10"));
        // 10 x 5,2096 = 52,096, rounded to two places and shown without the closing zero.
        QCOMPARE(panel("PGewinn"), QStringLiteral("52,1"));
        // The product of the three marked rows: 1,1129 x 1,1138 x 1,1179 = 1,3857. From it follow
        // PAT, 100 / 1,3857 = 72,17, and PProvi, the 27,83 that are missing to 100.
        QCOMPARE(panel("PFIGes"), QStringLiteral("1,3857"));
        QCOMPARE(panel("PAT"), QStringLiteral("72,17"));
        QCOMPARE(panel("PProvi"), QStringLiteral("27,83"));
        QCOMPARE(kind<QPushButton>(fenster, "BQDel")->text(), QStringLiteral("Alle Quoten\nlöschen"));
        QVERIFY(meldungen().isEmpty());
    }

    // Menu entry and toolbar button are one action, and its key reaches it
    // wherever the focus is in the window.
    void befehleTeilenMenueKnopfUndTaste()
    {
        // One line of the table below: the button's object name, the menu text with its "&", and
        // the key, left empty where the command has none.
        struct Fall
        {
            const char *knopf;
            const char *menue;
            QKeySequence taste;
        };
        const Fall faelle[] = {{"Button2", "Ö&ffnen...", QKeySequence(Qt::CTRL | Qt::Key_O)},
                               {"BSave", "Speichern &unter...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                               {"BPrint", "&Drucken...", QKeySequence(Qt::CTRL | Qt::Key_P)},
                               {"BBeenden", "&Beenden", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                               {"BPlaner", "&Planer (Fuchs sein)", QKeySequence()},
                               {"BSystem", "&Systemwette...", QKeySequence()},
                               {"BKal", "&Kalendar", QKeySequence()},
                               {"BOptionen", "Programm&einstellungen", QKeySequence()},
                               {"BHilfe", "&Inhalt der Hilfe", QKeySequence()}};
        for (const Fall &f : faelle) {
            auto *knopf = kind<QToolButton>(fenster, f.knopf);
            // The table holds plain char literals with umlauts, so they have to be read as UTF-8
            // to match the menu.
            QAction *aktion = menuEintrag(QString::fromUtf8(f.menue));
            // Compares the pointers: one shared action means that text, key and enabled state
            // can't differ between menu and toolbar.
            QVERIFY2(knopf->defaultAction() == aktion, f.knopf);
            QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
            // The action may have more than one key, so the list is searched.
            if (!f.taste.isEmpty())
                QVERIFY2(aktion->shortcuts().contains(f.taste), f.knopf);
        }

        // The keys are sent to an odds field that has the focus, since a line edit sees them first
        // and must let them through.
        QLineEdit *quote = feld(2, "Edit1");
        quote->setFocus();
        Dialoge::Test::dateiWaehlen(QString()); // cancelled
        QTest::keyClick(quote, Qt::Key_O, Qt::ControlModifier);
        Dialoge::Test::dateiWaehlen(QString());
        QTest::keyClick(quote, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The two titles in this order show that each key reached its own command.
        const QList<Dialoge::DateiDialog> &dialoge = Dialoge::Test::dateiDialoge();
        QCOMPARE(dialoge.size(), 2);
        QCOMPARE(dialoge[0].titel, QStringLiteral("Datei öffnen"));
        QCOMPARE(dialoge[1].titel, QStringLiteral("Datei speichern"));
        Dialoge::Test::druckenIn(QString());
        QTest::keyClick(quote, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Dialoge::Test::druckDialoge(), 1);
        QVERIFY(meldungen().isEmpty());

        // The menu shows each key beside its entry.
        QCOMPARE(menuEintrag(QStringLiteral("Ö&ffnen..."))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    }

    void startDateiUndStandardEinsatz()
    {
        // The default stake of the options replaces "10" for the demonstration bet.
        setzeOptionen(QString(), QStringLiteral("25"));
        // The options are read at the start, so a new window is needed to see them.
        neuesFenster();
        QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QStringLiteral("25"));
        // 25 x 5,2096 = 130,24.
        QCOMPARE(panel("PGewinn"), QStringLiteral("130,24"));

        // A start file that has gone: empty sheet, plain caption, no message.
        setzeOptionen(pfad("weg.qsvx"), QStringLiteral("25"));
        neuesFenster();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1"));
        QCOMPARE(feld(1, "Edit1")->text(), QString());
        QCOMPARE(panel("PT"), QStringLiteral("0"));
        // Not the 25 of the options: the empty sheet comes with its own stake of 10.
        QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QStringLiteral("10"));
        QVERIFY(meldungen().isEmpty());
        // The start kept quiet about the empty sheet; the same calculation asked for by the button
        // has to speak up.
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QCOMPARE(meldungen(), QStringList{"Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu "
                                          "berechnen.\r\rIch breche erst einmal ab."});

        // A start file with a marked game without a tip reports it while the program starts.
        tippen(2)->setChecked(true);
        // The sheet is still the empty one, so row 2 is its one marked row and has no tip.
        speichernUnter(pfad("start.qsvx"));
        // Forgets the messages so far; what is counted below comes from the start of the next
        // window.
        Dialoge::Test::zuruecksetzen();
        setzeOptionen(pfad("start.qsvx"), QString());
        neuesFenster();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - start.qsvx -"));
        // A sheet that was opened has its full path in LFile, one saved under a new name only the
        // file name.
        QCOMPARE(fenster->LFile, pfad("start.qsvx"));
        QCOMPARE(panel("PT"), QStringLiteral("1"));
        QCOMPARE(meldungen(), QStringList{"Bitte entscheiden Sie sich bei bei dem Spiel 2 noch für das Ergebnis "
                                          "(1 0 2).\r\rIch breche erst einmal ab."});
        // The quiet start-up calculation is over, error or not: "Berechnen"
        // without a marked game says so again.
        Dialoge::Test::zuruecksetzen();
        tippen(2)->setChecked(false);
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QCOMPARE(meldungen(), QStringList{"Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu "
                                          "berechnen.\r\rIch breche erst einmal ab."});
    }

    // The key rule and the five-character limit of odds fields are tested
    // with the shared filter; here: every odds field of a row has them, and a
    // point from the main keys or the keypad is the decimal comma, so the
    // odds are worked out as typed, not tenfold.
    void quotenfelderHabenRegelUndGrenze()
    {
        for (const char *name : {"Edit1", "Edit0", "Edit2"}) {
            QLineEdit *edit = feld(5, name);
            // The point becomes a comma; the letter, the minus and the space are dropped. "2,567"
            // then has five characters, so the 8 is refused.
            QTest::keyClicks(edit, QStringLiteral("2.a-5 678"));
            QCOMPARE(edit->text(), QStringLiteral("2,567"));
            QLineEdit *block = feld(6, name);
            // The keypad modifier is what tells the keypad's point from the one on the main keys.
            for (Qt::Key taste : {Qt::Key_3, Qt::Key_Period, Qt::Key_7})
                QTest::keyClick(block, taste, Qt::KeypadModifier);
            QCOMPARE(block->text(), QStringLiteral("3,7"));
        }
        QTest::mouseClick(kind<QPushButton>(zeile(6), "Button1"), Qt::LeftButton);
        // 3 / 3,7 = 0,8108. Had the point been lost, 37 would give 0,0811.
        QCOMPARE(fi(6), QStringLiteral("0,8108"));
    }

    // A comma or a point typed into the stake stays refused, and the field
    // says why at once.
    void einsatzInGanzenEuroSagtWarum()
    {
        auto *einsatz = kind<QLineEdit>(fenster, "EEinsatz");
        einsatz->setFocus();
        // Puts the cursor behind "10" without selecting it, so the 5 is added and the stake
        // becomes 105.
        einsatz->end(false);
        QTest::keyClick(einsatz, Qt::Key_Comma);
        auto *zeile = kind<QLabel>(fenster, "EEinsatzAbweisung");
        QVERIFY(zeile->isVisible());
        QTest::keyClick(einsatz, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(einsatz, Qt::Key_5);
        QCOMPARE(einsatz->text(), QStringLiteral("105"));
        QVERIFY(zeile->isVisible()); // the next key doesn't hide it
        // Below the field, not cut off by the header band it stands in.
        QVERIFY(zeile->mapTo(fenster, QPoint()).y() >= einsatz->mapTo(fenster, QPoint(0, einsatz->height())).y());
        // Leaving the field is what hides the line again.
        feld(1, "Edit1")->setFocus();
        QVERIFY(!zeile->isVisible());
    }

    void enterWechseltDenFokusEinmal()
    {
        // QApplication has a focus widget only while one of its windows is active.
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        feld(4, "Edit1")->setFocus();
        // The key goes to whatever has the focus. If field and window both handled Enter, the
        // focus would move two fields on and the next comparison would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), feld(4, "Edit0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), feld(4, "Edit2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), kind<QWidget>(zeile(4), "Button1"));
        QCOMPARE(feld(4, "Edit0")->text(), QString());
    }

    // Keyboard: Tab from the stake lands in row 1 and follows the row from
    // left to right ("tippen" first, the chosen tip as one stop) into row 2;
    // Enter presses a focused button.
    void tastaturWegDurchZeileEins()
    {
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        QLineEdit *einsatz = kind<QLineEdit>(fenster, "EEinsatz");
        einsatz->setFocus();
        // Null for the first stop, which has nothing to its left to be compared with.
        QWidget *vorige = nullptr;
        QStringList weg;
        QTest::keyClick(einsatz, Qt::Key_Tab);
        for (int i = 0; i < 10; ++i) {
            QWidget *w = QApplication::focusWidget();
            // A radio button is listed by its label, since that shows which of the three took the
            // focus: Tab enters such a group at its checked button.
            weg << (qobject_cast<QRadioButton *>(w) ? QStringLiteral("Tipp ") + static_cast<QRadioButton *>(w)->text()
                                                    : w->objectName());
            // Takes only stops that are direct children of the row; a radio button sits in its
            // group and is left out. mapTo needs the row as an ancestor of both widgets.
            if (vorige && w->parentWidget() == zeile(1)) // left to right on screen
                QVERIFY2(w->mapTo(zeile(1), QPoint()).x() > vorige->mapTo(zeile(1), QPoint()).x(),
                         qPrintable(weg.join(' ')));
            vorige = w;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QCOMPARE(weg, (QStringList{"cbTippen", "Edit1", "Edit0", "Edit2", "Button1", "Button2", "BFair", "Tipp 2",
                                   "Edit3", "BDel"})); // row 1 tips "2"
        // Ten stops were noted and Tab was pressed after each, so the focus is now on the
        // eleventh.
        QCOMPARE(QApplication::focusWidget(), tippen(2));

        // With one of the odds missing the button answers with a message, which proves that Enter
        // pressed it.
        feld(2, "Edit0")->clear();
        kind<QWidget>(zeile(2), "Button1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(meldungen().size(), 1); // the row's FI: an odds field is empty
    }

    // Results that no longer match their inputs are drawn greyed, keeping
    // their values, until the next calculation writes them; a calculation
    // that fails leaves them grey.
    void ergebnisseOhnePassendeEingabenSehenVeraltetAus()
    {
        // PEinsatz2 isn't in the list, because it follows the stake as it is typed.
        const char *summen[] = {"PFaktor", "PGewinn", "PFIGes", "PAT", "PProvi"};
        auto veraltet = [this](const char *name) { return kind<TPanel>(fenster, name)->veraltet(); };
        // True when all five panels are in the expected state, so alleSummen(false) means that
        // none of them is stale.
        auto alleSummen = [&](bool erwartet) {
            for (const char *name : summen)
                if (veraltet(name) != erwartet)
                    return false;
            return true;
        };
        TPanel *fi1 = kind<TPanel>(zeile(1), "PFI");
        QVERIFY(alleSummen(false) && !fi1->veraltet());
        // Kept to show further down that the grey can be seen and that it goes without a trace.
        const QImage frisch = kind<TPanel>(fenster, "PFaktor")->grab().toImage();

        // Makes "4,45" into "4,455". The old results stay in view; only their look changes.
        QTest::keyClicks(feld(1, "Edit1"), QStringLiteral("5")); // a marked game's odds
        QVERIFY(alleSummen(true));
        QVERIFY(fi1->veraltet());
        QVERIFY(!kind<TPanel>(zeile(2), "PFI")->veraltet());
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21"));
        QCOMPARE(fi(1), QStringLiteral("1,1129"));
        QVERIFY(kind<TPanel>(fenster, "PFaktor")->grab().toImage() != frisch);

        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QVERIFY(alleSummen(false) && !fi1->veraltet());
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21")); // row 1 tips "2"
        // The factor is the same as before, so the panel has to be equal to the first picture
        // pixel by pixel.
        QCOMPARE(kind<TPanel>(fenster, "PFaktor")->grab().toImage(), frisch);

        // An unmarked game touches only its own FI; the stake only the win.
        QTest::keyClicks(feld(5, "Edit0"), QStringLiteral("2"));
        // Row 5 isn't marked and so doesn't enter the totals.
        QVERIFY(kind<TPanel>(zeile(5), "PFI")->veraltet());
        QVERIFY(alleSummen(false));
        QTest::keyClicks(kind<QLineEdit>(fenster, "EEinsatz"), QStringLiteral("0"));
        QVERIFY(veraltet("PGewinn") && !veraltet("PFaktor"));
        QVERIFY(!veraltet("PEinsatz2")); // it shows the stake as typed

        // Another tip for a marked game; a calculation that fails keeps the grey.
        kind<TRadioGroup>(zeile(2), "RGTipp")->setItemIndex(1);
        QVERIFY(veraltet("PFaktor"));
        // Row 3 is marked, and with its draw odds empty the calculation stops before it writes the
        // totals.
        feld(3, "Edit0")->clear();
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(alleSummen(true));
    }

    // Long figures are fitted into their panels; the window never widens.
    void langeZahlenLassenDasFensterInRuhe()
    {
        // The highest figures the fields take by typing, and below a stake of thirty digits, make
        // the results as long as they can get in practice.
        for (int i = 1; i <= 3; ++i)
            for (const char *name : {"Edit0", "Edit1", "Edit2"})
                feld(i, name)->setText(QStringLiteral("99999"));
        kind<QLineEdit>(fenster, "EEinsatz")->setText(QStringLiteral("123456789012345678901234567890"));
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QVERIFY(meldungen().isEmpty());
        // Layouts are brought up to date by posted events. They are delivered here, so the widths
        // measured below are final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(20);
        // A minimum beyond 920 pixels would force the window to grow sooner or later, even if it
        // hasn't done so yet.
        QVERIFY2(kind<QWidget>(fenster, "PHaupt")->minimumSizeHint().width() <= 920,
                 "the window would have to grow for its panels");
        QCOMPARE(fenster->centralWidget()->width(), 920);
        for (const char *name : {"PGewinn", "PEinsatz2", "PAT"}) {
            auto *p = kind<TPanel>(fenster, name);
            // The panel keeps its width and the figure gives way: ganzSichtbar() has to be false.
            QVERIFY2(p->width() <= 120 && !p->ganzSichtbar(), name);
        }
    }

    void markierenZaehltUndFaerbt()
    {
        QTest::mouseClick(tippen(4), Qt::LeftButton);
        QTest::mouseClick(tippen(5), Qt::LeftButton);
        QCOMPARE(panel("PT"), QStringLiteral("5"));
        QCOMPARE(kind<TPanel>(zeile(5), "PSpiel")->farbe(), Farben[1]);
        // All five are marked by now, so a click takes each mark away.
        for (int i = 1; i <= 5; ++i)
            QTest::mouseClick(tippen(i), Qt::LeftButton);
        QCOMPARE(panel("PT"), QStringLiteral("0"));
        QCOMPARE(kind<TPanel>(fenster, "PT")->farbe(), Farben[0]);
        QCOMPARE(kind<TPanel>(zeile(5), "PSpiel")->farbe(), Farben[0]);

        auto *alle = kind<QCheckBox>(fenster, "cbAlle");
        // One row is marked beforehand: the box for all must arrive at 15 and not count row 7
        // twice.
        QTest::mouseClick(tippen(7), Qt::LeftButton);
        QTest::mouseClick(alle, Qt::LeftButton);
        QCOMPARE(panel("PT"), QStringLiteral("15"));
        QCOMPARE(AnzTipps, 15);
        QCOMPARE(kind<TPanel>(fenster, "Panel4")->farbe(), Farben[1]);
        QTest::mouseClick(alle, Qt::LeftButton);
        QCOMPARE(panel("PT"), QStringLiteral("0"));
        QCOMPARE(kind<TPanel>(fenster, "PT")->farbe(), Farben[0]);
        QCOMPARE(kind<TPanel>(fenster, "Panel4")->farbe(), Farben[0]);

        // The menu ticks every row, also when cbAlle is already ticked.
        QTest::mouseClick(alle, Qt::LeftButton);
        QTest::mouseClick(tippen(9), Qt::LeftButton);
        // With cbAlle already ticked, a command that merely toggled the box would clear the rows;
        // this one has to mark row 9 again.
        menuEintrag(QStringLiteral("Alle &Tipps markieren"))->trigger();
        QCOMPARE(AnzTipps, 15);
        QVERIFY(tippen(9)->isChecked());
    }

    void alleQuotenLoeschen()
    {
        // Only odds and FI may go; this remark, the marks, the tips, the totals and the stake are
        // checked to stay.
        QTest::keyClicks(feld(2, "Edit3"), QStringLiteral("Heimspiel"));
        QTest::mouseClick(kind<QPushButton>(fenster, "BQDel"), Qt::LeftButton);
        for (int i = 1; i <= 15; ++i) {
            for (const char *name : {"Edit0", "Edit1", "Edit2"})
                QCOMPARE(feld(i, name)->text(), QString());
            QCOMPARE(fi(i), QString());
        }
        QCOMPARE(feld(2, "Edit3")->text(), QStringLiteral("Heimspiel"));
        QVERIFY(tippen(1)->isChecked());
        QCOMPARE(tipp(3), 2);
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21"));
        QCOMPARE(panel("PFIGes"), QStringLiteral("1,3857"));
        QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QStringLiteral("10"));
    }

    // Every input of the sheet, to compare before and after a step.
    QStringList blatt()
    {
        QStringList werte{kind<QLineEdit>(fenster, "EEinsatz")->text(), panel("PT")};
        for (int i = 1; i <= 15; ++i)
            werte << feld(i, "Edit0")->text() << feld(i, "Edit1")->text() << feld(i, "Edit2")->text()
                  << feld(i, "Edit3")->text() << QString::number(tippen(i)->isChecked()) << QString::number(tipp(i))
                  << fi(i);
        return werte;
    }
    // Searches by object name and gives null when there is no such action.
    QAction *aktion(const char *name) { return fenster->findChild<QAction *>(QLatin1String(name)); }

    // Each kind of edit is one step: undone, the sheet is as before, redone as after.
    void rueckgaengigUndWiederholen_data()
    {
        // A row carries just the number for the switch below, because the steps themselves need
        // widgets that don't exist when the table is filled.
        QTest::addColumn<int>("fall");
        QTest::newRow("getippte Quote") << 0;
        QTest::newRow("Haken") << 1;
        QTest::newRow("Tipp") << 2;
        QTest::newRow("Alle Quoten löschen") << 3;
        QTest::newRow("Alle einer Zeile") << 4;
        QTest::newRow("Alle Spiele tippen") << 5;
        QTest::newRow("Einsatz") << 6;
        QTest::newRow("als ein Schritt") << 7;
    }
    void rueckgaengigUndWiederholen()
    {
        QFETCH(int, fall);
        // Filling in the demonstration bet doesn't count as a step.
        QVERIFY(!aktion("Rueckgaengig1")->isEnabled());
        const QStringList vorher = blatt();
        switch (fall) {
        case 0:
            feld(4, "Edit1")->setFocus();
            // Four keys, one step: typing into the same field is merged.
            QTest::keyClicks(feld(4, "Edit1"), QStringLiteral("2,75"));
            break;
        case 1:
            QTest::mouseClick(tippen(5), Qt::LeftButton);
            break;
        case 2:
            // The button at index 1; row 1 starts with the one at index 2.
            QTest::mouseClick(kind<TRadioGroup>(zeile(1), "RGTipp")->findChildren<QRadioButton *>().at(1),
                              Qt::LeftButton);
            break;
        case 3:
            aktion("AlleQuotenlschen1")->trigger();
            break;
        case 4:
            QTest::mouseClick(kind<QPushButton>(zeile(2), "BitBtn1"), Qt::LeftButton);
            break;
        case 5:
            // Changes twelve rows, as three are marked already, and still has to count as one
            // step.
            QTest::mouseClick(kind<QCheckBox>(fenster, "cbAlle"), Qt::LeftButton);
            break;
        case 6:
            QTest::keyClicks(kind<QLineEdit>(fenster, "EEinsatz"), QStringLiteral("0"));
            break;
        case 7:
            // alsSchritt joins everything changed inside the function into one step; here that is
            // three fields.
            fenster->alsSchritt(QStringLiteral("Einfügen"), [this] {
                for (int i = 6; i <= 8; ++i)
                    feld(i, "Edit0")->setText(QStringLiteral("3,1"));
            });
            break;
        }
        QCoreApplication::processEvents(); // the step is kept once the event is handled
        const QStringList nachher = blatt();
        // Guards the case itself: an input without effect would pass the comparisons below.
        QVERIFY(nachher != vorher);
        QVERIFY(aktion("Rueckgaengig1")->isEnabled());
        QCOMPARE(fenster->verlaufStapel()->count(), 1);

        // Sent to a field that wasn't edited. A line edit has an undo of its own on this key, and
        // the sheet's undo has to win.
        QTest::keyClick(feld(9, "Edit3"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(blatt(), vorher);
        // The global count isn't part of the list, so it is compared by itself.
        QCOMPARE(AnzTipps, vorher[1].toInt());
        QVERIFY(!aktion("Rueckgaengig1")->isEnabled());
        QTest::keyClick(feld(9, "Edit3"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(blatt(), nachher);
        QVERIFY(!aktion("Wiederholen1")->isEnabled());
        QVERIFY(meldungen().isEmpty());
    }

    // A calculation writes results only: no step of its own.
    void berechnenIstKeinSchritt()
    {
        QTest::keyClicks(feld(4, "Edit3"), QStringLiteral("ab"));
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(fenster->verlaufStapel()->count(), 1); // the two keys into one field merge
        // One undo removes both letters; a step for the calculation would have been taken back
        // first.
        aktion("Rueckgaengig1")->trigger();
        QCOMPARE(feld(4, "Edit3")->text(), QString());
    }

    // "Neu" asks before the changed sheet goes, empties it and starts a new history.
    void neuFragtUndLeert()
    {
        QTest::keyClicks(feld(2, "Edit3"), QStringLiteral("x"));
        // After "Abbrechen" the command has to stop before anything is emptied.
        Dialoge::Test::antworteMit(Dialoge::Abbrechen);
        aktion("Neu1")->trigger();
        QCOMPARE(feld(2, "Edit3")->text(), QStringLiteral("x"));

        Dialoge::Test::antworteMit(Dialoge::Nein);
        aktion("Neu1")->trigger();
        // The global function, since the class's own one leaves this question out.
        QCOMPARE(::meldungen(), (QStringList{Frage, Frage}));
        for (int i = 1; i <= 15; ++i) {
            QCOMPARE(feld(i, "Edit1")->text(), QString());
            QVERIFY(!tippen(i)->isChecked());
        }
        QCOMPARE(panel("PT"), QStringLiteral("0"));
        QCOMPARE(AnzTipps, 0);
        QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QStringLiteral("10"));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1"));
        // The old sheet can't be brought back by undo, and the empty one counts as unchanged.
        QVERIFY(!aktion("Rueckgaengig1")->isEnabled());
        QVERIFY(!fenster->geaendert());
        aktion("Neu1")->trigger(); // nothing changed: no question
        QCOMPARE(::meldungen().size(), 2);
    }

    // "Speichern" writes into the sheet's own file without a dialog; "Speichern unter..." asks.
    void speichernInDieEigeneDatei()
    {
        const QString a = pfad("eigen.qsvx");
        speichernUnter(a);
        // Counted after the first save, so a dialog opened by Ctrl+S would show as one more.
        const int dialoge = Dialoge::Test::dateiDialoge().size();
        QTest::keyClicks(feld(5, "Edit3"), QStringLiteral("neu"));
        QTest::keyClick(feld(5, "Edit3"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialoge::Test::dateiDialoge().size(), dialoge);
        QVERIFY(!fenster->geaendert());
        // Read from the disk, not from the window. Both indexes count from 0: row 5, text 3, the
        // remark.
        QCOMPARE(TQuotenblatt::ausBytes(dateiLesen(a)).zeilen[4].texte[3], QStringLiteral("neu"));
        QVERIFY(meldungen().isEmpty());
    }

    // Ending the program asks for the sheet's and the planner's changes; a
    // cancel or a save that didn't happen keeps the program running.
    void endeFragt_data()
    {
        // The columns: whether the planner has changes too, the answers in the order of the
        // questions, the file for the save dialog, whether the window closes, and how many
        // questions come.
        QTest::addColumn<bool>("planerGeaendert");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("speichernAls"); // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("endet");
        QTest::addColumn<int>("fragen");
        QTest::newRow("abgebrochen") << false << QList<int>{Dialoge::Abbrechen} << QString() << false << 1;
        QTest::newRow("verworfen") << false << QList<int>{Dialoge::Nein} << QString() << true << 1;
        // "Ja" with a cancelled save dialog has saved nothing, so the program must not end and
        // lose the sheet.
        QTest::newRow("Speichern abgebrochen") << false << QList<int>{Dialoge::Ja} << QString() << false << 1;
        QTest::newRow("gespeichert") << false << QList<int>{Dialoge::Ja} << QStringLiteral("ende.qsvx") << true << 1;
        QTest::newRow("Plan abgebrochen")
            << true << QList<int>{Dialoge::Nein, Dialoge::Abbrechen} << QString() << false << 2;
        QTest::newRow("Plan verworfen") << true << QList<int>{Dialoge::Nein, Dialoge::Nein} << QString() << true << 2;
    }
    void endeFragt()
    {
        QFETCH(bool, planerGeaendert);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, speichernAls);
        QFETCH(bool, endet);
        QFETCH(int, fragen);
        // The window reaches the planner through this global pointer; cleanup() deletes it.
        FPlaner = new TFPlaner;
        if (planerGeaendert)
            kind<QLineEdit>(FPlaner, "Edit3")->setText(QStringLiteral("250"));
        // The sheet is changed in all rows of the table, so its question comes first each time.
        QTest::keyClicks(feld(3, "Edit3"), QStringLiteral("x"));
        for (int antwort : antworten)
            Dialoge::Test::antworteMit(antwort);
        // Queued also where no save dialog comes up; cleanup() clears what wasn't used.
        Dialoge::Test::dateiWaehlen(speichernAls.isEmpty() ? QString() : pfad(speichernAls.toLatin1()));
        QTest::keyClick(fenster, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(::meldungen().size(), fragen);
        QCOMPARE(::meldungen().first(), Frage);
        // A hidden window is the sign that the program agreed to end.
        QCOMPARE(fenster->isVisible(), !endet);
        if (!speichernAls.isEmpty())
            QVERIFY(QFile::exists(pfad(speichernAls.toLatin1())));
    }

    void zeilenKommandos()
    {
        TfrfrTippFeld *z = zeile(4);
        QTest::keyClicks(feld(4, "Edit1"), QStringLiteral("1,7"));
        QTest::keyClicks(feld(4, "Edit0"), QStringLiteral("3,4"));
        QTest::keyClicks(feld(4, "Edit2"), QStringLiteral("5"));
        QTest::mouseClick(kind<QPushButton>(z, "Button1"), Qt::LeftButton);
        // 1 / 1,7 + 1 / 3,4 + 1 / 5 = 0,5882 + 0,2941 + 0,2 = 1,0824.
        QCOMPARE(fi(4), QStringLiteral("1,0824"));

        // Pairs each small button with the odds field it empties, in the order 1, 0, 2.
        const std::pair<const char *, const char *> symbole[] = {
            {"Image1", "Edit1"}, {"Image2", "Edit0"}, {"Image3", "Edit2"}};
        for (const auto &[bild, name] : symbole) {
            // Without this, a button that does nothing would pass on a field that was empty
            // anyway.
            QVERIFY(!feld(4, name)->text().isEmpty());
            QTest::mouseClick(kind<QToolButton>(z, bild), Qt::LeftButton);
            QCOMPARE(feld(4, name)->text(), QString());
        }
        // Emptying single fields leaves the FI, and so does the refused calculation after it.
        // BitBtn1 further down clears odds and FI together.
        QCOMPARE(fi(4), QStringLiteral("1,0824"));
        QTest::mouseClick(kind<QPushButton>(z, "Button1"), Qt::LeftButton);
        QCOMPARE(meldungen(), QStringList{"Für die Berechnung des Fairniss-Index müssen alle Quoten angegeben "
                                          "werden.\r\rIch breche erst einmal ab."});
        QCOMPARE(fi(4), QStringLiteral("1,0824"));

        QTest::mouseClick(kind<QPushButton>(zeile(1), "BitBtn1"), Qt::LeftButton);
        for (const char *name : {"Edit0", "Edit1", "Edit2"})
            QCOMPARE(feld(1, name)->text(), QString());
        QCOMPARE(fi(1), QString());
    }

    void bemerkung()
    {
        auto *noch = kind<QLabel>(zeile(6), "LNoch");
        // A remark is stored behind one length byte, which allows 255 characters. "Heimspiel 12"
        // has twelve and leaves 243.
        QCOMPARE(noch->text(), QStringLiteral("noch 255 Zeichen"));
        QTest::keyClicks(feld(6, "Edit3"), QStringLiteral("Heimspiel 12"));
        QCOMPARE(noch->text(), QStringLiteral("noch 243"));
        QTest::mouseClick(kind<QPushButton>(zeile(6), "BDel"), Qt::LeftButton);
        QCOMPARE(feld(6, "Edit3")->text(), QString());
        QCOMPARE(noch->text(), QStringLiteral("noch 255"));

        // "Bemerkung" shows only when the remark field is wider than 220 pixels.
        auto *titel = kind<QLabel>(zeile(6), "Label1");
        QVERIFY(feld(6, "Edit3")->width() <= 220);
        // isHidden() asks for the label's own state, whether or not its parents can be seen.
        QVERIFY(titel->isHidden());
        fenster->resize(fenster->width() + 60, fenster->height());
        // The new width arrives with later layout events, so the check is repeated until it holds.
        QTRY_VERIFY(feld(6, "Edit3")->width() > 220);
        QVERIFY(!titel->isHidden());
    }

    void planerUebernimmtQuoten()
    {
        FPlaner = new TFPlaner;
        // Remembered to show that handing over the odds doesn't start a calculation in the
        // planner.
        const QString vorher = kind<QLabel>(FPlaner, "PFI")->text();
        QTest::mouseClick(kind<QPushButton>(zeile(2), "Button2"), Qt::LeftButton);
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit1")->text(), QStringLiteral("1,48"));
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit0")->text(), QStringLiteral("4,2"));
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit2")->text(), QStringLiteral("5,0"));
        QVERIFY(FPlaner->isVisible());
        QCOMPARE(kind<QLabel>(FPlaner, "PFI")->text(), vorher); // handed over, not calculated

        // A longer odds text opened from a file reaches the planner whole.
        FeldTextSetzen(kind<QLineEdit>(zeile(2), "Edit1"), QStringLiteral("12,3456"));
        QTest::mouseClick(kind<QPushButton>(zeile(2), "Button2"), Qt::LeftButton);
        QCOMPARE(kind<QLineEdit>(FPlaner, "Edit1")->text(), QStringLiteral("12,3456"));
    }

    void berechnenMeldetUndBehaeltAltes()
    {
        auto *berechnen = kind<QPushButton>(fenster, "BBerechnen");
        // Three more complete rows with odds 2, 2, 2, whose FI is 3 x 0,5 = 1,5. The zero in row 6
        // then stops the run there.
        for (int i = 4; i <= 6; ++i) {
            for (const char *name : {"Edit0", "Edit1", "Edit2"})
                feld(i, name)->setText(QStringLiteral("2"));
            kind<TRadioGroup>(zeile(i), "RGTipp")->setItemIndex(0);
            tippen(i)->setChecked(true);
        }
        feld(6, "Edit0")->setText(QStringLiteral("0"));
        QTest::mouseClick(berechnen, Qt::LeftButton);
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        const Dialoge::Meldung m = Dialoge::Test::meldungen().first();
        QCOMPARE(m.typ, Dialoge::Typ::Information);
        QCOMPARE(m.text,
                 QStringLiteral("Keine der Quoten darf den Wert 0 haben (s. Tipp 6).\r\rIch breche erst einmal ab."));
        QCOMPARE(m.knoepfe, Dialoge::OK | Dialoge::Hilfe);
        QCOMPARE(m.hilfeKontext, 1040);
        // Rows 4 and 5 were written before the stop; row 6 keeps its old FI, and the totals aren't
        // touched.
        QCOMPARE(fi(4), QStringLiteral("1,5"));
        QCOMPARE(fi(5), QStringLiteral("1,5"));
        QCOMPARE(fi(6), QStringLiteral("1,1765"));
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21"));

        // A text that isn't a number ends the run with the conversion error; earlier rows keep their FI.
        Dialoge::Test::zuruecksetzen();
        QTest::mouseClick(kind<QPushButton>(fenster, "BQDel"), Qt::LeftButton);
        // Row 1 gives 3 x 1/3 = 1. Row 2 is marked too but has been emptied, so the run ends on
        // its empty text.
        feld(1, "Edit0")->setText(QStringLiteral("3"));
        feld(1, "Edit1")->setText(QStringLiteral("3"));
        feld(1, "Edit2")->setText(QStringLiteral("3"));
        QTest::mouseClick(berechnen, Qt::LeftButton);
        QCOMPARE(meldungen(), QStringList{"'' is not a valid floating point value"});
        QCOMPARE(fi(1), QStringLiteral("1"));
        QCOMPARE(fi(2), QString());
        QCOMPARE(panel("PFaktor"), QStringLiteral("5,21"));

        // Letters don't reach the stake; an empty stake asks for one.
        Dialoge::Test::zuruecksetzen();
        // Only row 1 stays marked, so the factor is its odds of 3.
        for (int i = 2; i <= 15; ++i)
            tippen(i)->setChecked(false);
        auto *einsatz = kind<QLineEdit>(fenster, "EEinsatz");
        QTest::keyClicks(einsatz, QStringLiteral("x5"));
        QCOMPARE(einsatz->text(), QStringLiteral("105"));
        // The panel follows each change of the field without a calculation.
        QCOMPARE(panel("PEinsatz2"), QStringLiteral("105"));
        einsatz->clear();
        QCOMPARE(panel("PEinsatz2"), QString());
        menuEintrag(QStringLiteral("Alles be&rechnen"))->trigger();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(panel("PFaktor"), QStringLiteral("3"));
        // A missing stake doesn't stop the run: the factor is written, and the win's panel asks
        // for the stake.
        QCOMPARE(panel("PGewinn"), QStringLiteral("Einsatz?"));
    }

    void hilfe()
    {
        QTest::mouseClick(kind<QToolButton>(fenster, "BHilfe"), Qt::LeftButton);
        // The rows have buttons with the same object names, so the search is limited to this
        // panel.
        auto *Panel12 = kind<QWidget>(fenster, "Panel12");
        for (const char *bild : {"Image3", "Image2", "Image1"})
            QTest::mouseClick(kind<QToolButton>(Panel12, bild), Qt::LeftButton);
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        QTest::keyClick(fenster, Qt::Key_F1);
        menuEintrag(QStringLiteral("&Suchen in der Hilfe..."))->trigger();
        // Six actions, six entries, in the order in which they were triggered.
        QCOMPARE(hilfeAufrufe,
                 (QStringList{"Thema 1010", "Thema 1040", "Thema 1060", "Thema 1070", "Inhalt 1100", "Suchen"}));
    }

    void speichernUndOeffnen()
    {
        // The demonstration sheet with a remark and a marked row without a tip.
        feld(2, "Edit3")->setText(QStringLiteral("Müller fehlt"));
        // Row 3 is unmarked, loses its tip and is marked again, so it ends as a marked row with
        // tip -1.
        QTest::mouseClick(tippen(3), Qt::LeftButton);
        kind<TRadioGroup>(zeile(3), "RGTipp")->setItemIndex(-1);
        QTest::mouseClick(tippen(3), Qt::LeftButton);
        const QString a = pfad("A.qsvx");
        speichernUnter(pfad("A")); // the dialog adds the extension
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - A.qsvx -"));
        // Only the name after a save; once the file is opened below, LFile holds the whole path.
        QCOMPARE(fenster->LFile, QStringLiteral("A.qsvx"));
        const Dialoge::DateiDialog sd = Dialoge::Test::dateiDialoge().last();
        QCOMPARE(sd.titel, QStringLiteral("Datei speichern"));
        QCOMPARE(sd.filter, QStringLiteral("Quotenblatt-Datei|*.qsvx"));
        QCOMPARE(sd.standardEndung, QStringLiteral("qsvx"));
        QVERIFY(QDir::cleanPath(sd.ordner) != QDir::cleanPath(DatenPfad)); // never the hidden data folder

        const QByteArray satz = dateiLesen(a);
        // 15 rows of 1024 bytes make 15360: four texts of 256 bytes, the odds 0, 1 and 2 at 0, 256
        // and 512 and the remark at 768. Then come 15 FI texts of 8 bytes up to 15480, 15 marks up
        // to 15495, 15 tips up to 15510, two bytes of padding and the stake in four bytes: 15516.
        QCOMPARE(satz.size(), 15516);
        // Row 2's remark begins at 1024 + 768. The first byte is the length, 12, and "ü" is the
        // single byte FC of Windows-1252.
        QCOMPARE(satz.mid(1024 + 768, 13), QByteArray("\x0CM\xFCller fehlt"));
        // The literal is split because a hex escape runs on over all hex digits that follow;
        // joined, the "1" would become part of it.
        QCOMPARE(satz.mid(15360, 7), QByteArray("\x06"
                                                "1,1129"));
        // The length is given because these bytes contain zeros, at which a plain literal would
        // end. Rows 1 to 3 are marked, row 4 isn't.
        QCOMPARE(satz.mid(15480, 4), QByteArray("\x01\x01\x01\x00", 4));
        // One signed byte for each tip: 2, 0 and twice -1 for no tip.
        QCOMPARE(satz.mid(15495, 4), QByteArray("\x02\x00\xFF\xFF", 4));
        // The stake 10 as a 32-bit integer, lowest byte first.
        QCOMPARE(satz.mid(15512, 4), QByteArray("\x0A\x00\x00\x00", 4));

        // Opened into a fresh window: the rows come back; the results stay those of its own start.
        setzeOptionen(QString(), QStringLiteral("7"));
        neuesFenster();
        // Makes the sheet changed, so opening has to ask, and shows that the row is really
        // replaced.
        feld(1, "Edit3")->setText(QStringLiteral("wird überschrieben"));
        oeffnen(a);
        QCOMPARE(::meldungen(), QStringList{Frage}); // asked before the changed sheet went
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - A.qsvx -"));
        QCOMPARE(fenster->LFile, a);
        QCOMPARE(feld(1, "Edit3")->text(), QString());
        QCOMPARE(feld(2, "Edit3")->text(), QStringLiteral("Müller fehlt"));
        QCOMPARE(kind<QLabel>(zeile(2), "LNoch")->text(), QStringLiteral("noch 243"));
        QCOMPARE(feld(3, "Edit1")->text(), QStringLiteral("2,85"));
        QCOMPARE(tipp(1), 2);
        QCOMPARE(tipp(3), -1);
        QCOMPARE(tipp(4), -1);
        // The FI texts are read from the file, while the totals aren't stored in it.
        QCOMPARE(fi(1), QStringLiteral("1,1129"));
        QCOMPARE(fi(9), QStringLiteral("1,1765"));
        QCOMPARE(panel("PT"), QStringLiteral("3"));
        // The stake comes from the file, but opening doesn't calculate, so the win still belongs
        // to the stake of 7.
        QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QStringLiteral("10"));
        QCOMPARE(panel("PEinsatz2"), QStringLiteral("10"));
        QCOMPARE(panel("PGewinn"), QStringLiteral("36,47")); // 7 x 5,2096 from the start
        QCOMPARE(Dialoge::Test::dateiDialoge().last().titel, QStringLiteral("Datei öffnen"));

        // Saving again writes the same bytes.
        speichernUnter(pfad("B.qsvx"));
        // Reading and writing lose nothing, down to the unused bytes.
        QCOMPARE(dateiLesen(pfad("B.qsvx")), satz);

        // The open dialog's file wins over the file saved last.
        speichernUnter(QString());
        QCOMPARE(Dialoge::Test::dateiDialoge().last().dateiName, a);
    }

    // The window comes back at its place and size of the last run, through
    // the settings file.
    void platzZwischenLaeufen()
    {
        // The part of the screen without panels and docks, so the window isn't pushed away from
        // its place.
        const QRect frei = fenster->screen()->availableGeometry();
        fenster->resize(900, 500); // no narrower than the rows
        fenster->move(frei.topLeft() + QPoint(40, 30));
        // Read back after the move, since a window manager may have corrected the position.
        const QPoint platz = fenster->pos();
        FensterplaetzeSichern();
        QVERIFY(Einstellungen::speichern());
        // Drops the settings held in memory, so the new window has to take its place from the
        // file.
        Einstellungen::verwerfen();
        neuesFenster();
        QCOMPARE(fenster->size(), QSize(900, 500));
        QCOMPARE(fenster->pos(), platz);
        Einstellungen::entfernen(QStringLiteral("Fenster/FMain"));
        QVERIFY(Einstellungen::speichern()); // the next run of this test starts without it
    }

    // With a dark desktop palette the check boxes and radio buttons on the
    // light rows show their marks at 3:1 or more against their boxes.
    void markenAufHellenZeilenImDunklenThema()
    {
        const QPalette alt = QApplication::palette();
        QPalette d;
        d.setColor(QPalette::Window, QColor(53, 53, 53));
        d.setColor(QPalette::WindowText, Qt::white);
        d.setColor(QPalette::Base, QColor(35, 35, 35));
        d.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
        d.setColor(QPalette::Text, Qt::white);
        d.setColor(QPalette::Button, QColor(53, 53, 53));
        d.setColor(QPalette::ButtonText, Qt::white);
        d.setColor(QPalette::Light, QColor(80, 80, 80));
        d.setColor(QPalette::Mid, QColor(40, 40, 40));
        d.setColor(QPalette::Dark, QColor(20, 20, 20));
        d.setColor(QPalette::Highlight, QColor(42, 130, 218));
        d.setColor(QPalette::HighlightedText, Qt::black);
        QApplication::setPalette(d);
        neuesFenster();
        // Set back before the checks: a failed check leaves the function at once, and the cases
        // after it would run with the dark palette.
        QApplication::setPalette(alt);
        // Row 1 tips "2", the button at index 2, so there is a mark to look at.
        auto *radio = kind<TRadioGroup>(zeile(1), "RGTipp")->findChildren<QRadioButton *>().at(2);
        QVERIFY(radio->isChecked());
        for (QAbstractButton *knopf :
             {static_cast<QAbstractButton *>(tippen(1)), static_cast<QAbstractButton *>(radio)}) {
            QVERIFY(knopf->isChecked());
            // Describes the button to its style, which then tells where the box or circle lies
            // inside the widget.
            QStyleOptionButton opt;
            opt.initFrom(knopf);
            const bool rund = qobject_cast<QRadioButton *>(knopf);
            const QRect marke = knopf->style()->subElementRect(
                rund ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, knopf);
            const QImage bild = knopf->grab().toImage();
            // The box: the commonest colour in the indicator.
            QHash<QRgb, int> anzahl;
            // The rectangle is in widget pixels, the picture may have more of them. At a scale of
            // 2 a button 100 wide gives a picture 200 wide, and x = 10 is read at 20.
            for (int y = marke.top(); y <= marke.bottom(); ++y)
                for (int x = marke.left(); x <= marke.right(); ++x)
                    ++anzahl[bild.pixel(x * bild.width() / knopf->width(), y * bild.height() / knopf->height())];
            // A colour that wasn't counted has the value 0, so the first colour in the table takes
            // its place.
            QRgb kasten = 0;
            for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
                if (it.value() > anzahl.value(kasten))
                    kasten = it.key();
            // The mark: the indicator's pixel in the strongest contrast to the box.
            double staerkste = 1.0;
            for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
                staerkste = qMax(staerkste, Kontrast(QColor(it.key()), QColor(kasten)));
            QVERIFY2(staerkste >= 3.0, qPrintable(QStringLiteral("%1: %2 auf %3")
                                                      .arg(knopf->objectName())
                                                      .arg(staerkste)
                                                      .arg(QColor(kasten).name())));
        }
    }

    // "Zuletzt geöffnet" lists the sheets opened and saved, newest first, and
    // opens one; a file that is gone is said and leaves the list. The dialogs
    // start in the folder last used.
    void zuletztGeoeffnet()
    {
        // Sheets from earlier cases would otherwise stand in the list.
        Einstellungen::entfernen(QStringLiteral("Zuletzt/Quotenblatt"));
        speichernUnter(pfad("erst.qsvx"));
        feld(4, "Edit3")->setText(QStringLiteral("zweites"));
        speichernUnter(pfad("zweit.qsvx"));
        // The second dialog starts where the first file was saved.
        QCOMPARE(Dialoge::Test::dateiDialoge().last().ordner, ordner.path());
        auto *menu = fenster->menuBar()->findChild<QMenu *>(QStringLiteral("Zuletztgeoeffnet1"));
        QVERIFY(menu);
        // The list is filled when the menu is about to open. Sending the signal by hand does that
        // without a popup, and it has to be repeated after each change.
        emit menu->aboutToShow();
        QList<QAction *> eintraege = menu->actions();
        QCOMPARE(eintraege.size(), 2);
        // The entries are numbered with a mnemonic; the full path is kept in the action's data.
        QVERIFY(eintraege[0]->text().startsWith(QStringLiteral("&1 zweit.qsvx")));
        QCOMPARE(eintraege[1]->data().toString(), pfad("erst.qsvx"));

        eintraege[1]->trigger();
        QCOMPARE(fenster->LFile, pfad("erst.qsvx"));
        // The first file was saved before the remark was written, so an empty field shows that it
        // was really loaded.
        QCOMPARE(feld(4, "Edit3")->text(), QString());

        // Removed behind the program's back; the entry stays in the list until it is chosen.
        QFile::remove(pfad("zweit.qsvx"));
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().at(1)->data().toString(), pfad("zweit.qsvx")); // opened last: erst.qsvx first
        menu->actions().at(1)->trigger();
        QCOMPARE(::meldungen(),
                 QStringList{QStringLiteral("Die Datei %1 gibt es nicht mehr.").arg(pfad("zweit.qsvx"))});
        // The failed opening leaves the current sheet and its file as they were.
        QCOMPARE(fenster->LFile, pfad("erst.qsvx"));
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 1);
    }

    // Characters the file's code page lacks are named before the save; "Nein" writes nothing.
    void bemerkungMitFremdenZeichen()
    {
        const QString a = pfad("zeichen.qsvx");
        feld(3, "Edit3")->setText(QStringLiteral("Łukasz ✓ Müller ✓"));
        Dialoge::Test::antworteMit(Dialoge::Nein);
        speichernUnter(a);
        // The check mark occurs twice and is named once, in the order of appearance. "ü" belongs
        // to Windows-1252 and isn't named.
        QCOMPARE(::meldungen(),
                 QStringList{QStringLiteral("Die Bemerkung von Spiel 3 enthält Zeichen, die in der Datei nicht "
                                            "gespeichert werden können: Ł, ✓. Trotzdem speichern?")});
        QCOMPARE(Dialoge::Test::meldungen().first().typ, Dialoge::Typ::Warnung);
        QVERIFY(!QFile::exists(a));
        // Nothing was saved, so the sheet must still count as changed.
        QVERIFY(fenster->geaendert());

        Dialoge::Test::zuruecksetzen();
        Dialoge::Test::antworteMit(Dialoge::Ja);
        speichernUnter(a);
        QCOMPARE(::meldungen().size(), 1);
        QVERIFY(QFile::exists(a));
        // "Łukasz ✓ " has nine characters. The comparison starts behind them, so what is written
        // for "Ł" isn't laid down here.
        QCOMPARE(TQuotenblatt::ausBytes(dateiLesen(a)).zeilen[2].texte[3].mid(9), QStringLiteral("Müller ?"));
    }

    void speichernSchlaegtFehl()
    {
        const QString a = pfad("alt.qsvx");
        schreibeDatei(a, "alter Inhalt");
        const QString titel = fenster->windowTitle();

        // A stake that isn't a whole number stops the save before the file is touched.
        kind<QLineEdit>(fenster, "EEinsatz")->setText(QStringLiteral("1,5"));
        speichernUnter(a);
        QCOMPARE(meldungen(), QStringList{"'1,5' is not a valid integer value"});
        QCOMPARE(dateiLesen(a), QByteArray("alter Inhalt"));

        QCOMPARE(fenster->windowTitle(), titel);

        // A stake of any length is named whole in the error; the box shortens it.
        Dialoge::Test::zuruecksetzen();
        kind<QLineEdit>(fenster, "EEinsatz")->setText(QString(100001, QLatin1Char('1')));
        // Read back because the field may hold less than the 100001 digits it was given.
        const QString lang = kind<QLineEdit>(fenster, "EEinsatz")->text(); // as long as the field holds
        speichernUnter(a);
        // The box shows the opening quote and 59 digits, 60 characters, and then the ellipsis; the
        // details hold the whole text.
        QCOMPARE(meldungen(), QStringList{QString(59, QLatin1Char('1')).prepend(QLatin1Char('\'')) +
                                          QStringLiteral("…' is not a valid integer value")});
        QCOMPARE(Dialoge::Test::meldungen().first().details,
                 QLatin1Char('\'') + lang + "' is not a valid integer value");

        // The first save proposes the name part of LFile.
        Dialoge::Test::zuruecksetzen();
        kind<QLineEdit>(fenster, "EEinsatz")->setText(QStringLiteral("5"));
        speichernUnter(a);
        // Cancelled, just to record which name the dialog proposes.
        speichernUnter(QString());
        QCOMPARE(Dialoge::Test::dateiDialoge().last().dateiName, QStringLiteral("alt.qsvx"));
    }

    // Faults below the program, in a folder of their own: the old file stays
    // byte for byte, no temporary file is left, the caption and LFile stay.
    void speichernMitSchreibfehler_data()
    {
        QTest::addColumn<int>("fall");
        const auto faelle = Schreibfehler::faelle(TQuotenblatt::Groesse);
        // The row holds the index, and the case fetches the entry again from the same list.
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(faelle[i].name) << i;
    }
    void speichernMitSchreibfehler()
    {
        QFETCH(int, fall);
        // Without the library no write would fail, and the case would end in a misleading
        // comparison.
        QVERIFY2(Schreibfehler::geladen(), "the fault library must be preloaded (LD_PRELOAD from CTest)");
        const Schreibfehler::Fall f = Schreibfehler::faelle(TQuotenblatt::Groesse).at(fall);
        // A save that works first, so there is a caption and a file name that the failed one could
        // wrongly replace.
        speichernUnter(pfad("vorher.qsvx"));
        const QString titel = fenster->windowTitle();
        // The faults are limited to this folder, so the save before it and the other files aren't
        // hit.
        QTemporaryDir eigener;
        const QString alt = eigener.filePath(QStringLiteral("alt.qsvx"));
        // 13 x 1600 = 20800 bytes, more than the 15516 of a sheet, so even a file written over in
        // part would differ.
        const QByteArray altInhalt = QByteArray("alter Inhalt ").repeated(1600);
        schreibeDatei(alt, altInhalt);
        {
            // Armed until the end of the block; the reading and the listing afterwards run without
            // faults.
            Schreibfehler::Scharf scharf(eigener.path(), f.art, f.nr, f.ab);
            speichernUnter(alt);
        }
        QCOMPARE(meldungen(), QStringList{f.text});
        QCOMPARE(dateiLesen(alt), altInhalt);
        // A temporary file left behind would appear here as a second entry.
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), QStringList{"alt.qsvx"});
        QCOMPARE(fenster->windowTitle(), titel);
        QCOMPARE(fenster->LFile, QStringLiteral("vorher.qsvx"));
    }

    void speichernAufVolleTmpfs()
    {
        QTemporaryDir eigener;
        // Declared after the folder and so destroyed before it: the mount has to be gone when the
        // folder is removed.
        Schreibfehler::VolleTmpfs tmpfs(eigener.path());
        // Mounting needs rights that not every system grants, so the case is skipped with the
        // reason.
        if (!tmpfs.eingehaengt())
            QSKIP(qPrintable(tmpfs.grund()));
        const QString alt = eigener.filePath(QStringLiteral("alt.qsvx"));
        schreibeDatei(alt, "alter Inhalt");
        // Filled after the old file was written, so the space runs out during the save.
        QVERIFY(tmpfs.fuellen());
        const QString titel = fenster->windowTitle();
        speichernUnter(alt);
        QCOMPARE(meldungen(), QStringList{"Disk full"});
        QCOMPARE(dateiLesen(alt), QByteArray("alter Inhalt"));
        // "~fuellung" is the file that fills the space; nothing else may have been added.
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), (QStringList{"alt.qsvx", "~fuellung"}));
        QCOMPARE(fenster->windowTitle(), titel);
        QCOMPARE(fenster->LFile, QString());
    }

    // Every byte value in a remark and in an odds slot comes back from an
    // open and a save as it was, also the five Windows-1252 leaves undefined,
    // and so does every byte the format gives no meaning.
    void alleBytewerteBleiben()
    {
        speichernUnter(pfad("quelle.qsvx"));
        QByteArray satz = dateiLesen(pfad("quelle.qsvx"));
        // Writes a full text: the length byte 255 and then 255 values in a row. Starting at 0 it
        // ends at 254, starting at 1 it ends at 255, so two texts cover all 256 values.
        const auto pflanzen = [&satz](int offset, int erster) {
            satz[offset] = static_cast<char>(255);
            for (int i = 0; i < 255; ++i)
                satz[offset + 1 + i] = static_cast<char>(erster + i);
        };
        pflanzen(0 * 1024 + 768, 0); // row 1 remark: 0x00-0xFE
        pflanzen(1 * 1024 + 768, 1); // row 2 remark: 0x01-0xFF
        pflanzen(0 * 1024 + 0, 0);   // row 1 odds "0"
        pflanzen(1 * 1024 + 512, 1); // row 2 odds "2"
        // Bytes without meaning stay too: behind a short remark, the padding.
        satz.replace(4 * 1024 + 768, 8,
                     QByteArray("\x03"
                                "abc\x81\xFF\x00\x7F",
                                8));
        // 15510 and 15511 are the padding between the tips and the stake.
        satz[15510] = '\xAB';
        satz[15511] = '\xCD';
        schreibeDatei(pfad("alle.qsvx"), satz);
        oeffnen(pfad("alle.qsvx"));
        // One character for each byte, the zero byte included; a text cut at the zero would be
        // empty.
        QCOMPARE(feld(1, "Edit3")->text().size(), 255);
        speichernUnter(pfad("wieder.qsvx"));
        QVERIFY(meldungen().isEmpty());
        const QByteArray wieder = dateiLesen(pfad("wieder.qsvx"));
        // The four texts are compared first and in hex, so a failure shows the bytes concerned;
        // the whole record follows.
        for (int offset : {768, 1024 + 768, 0, 1024 + 512})
            QCOMPARE(wieder.mid(offset, 256).toHex(' '), satz.mid(offset, 256).toHex(' '));
        QCOMPARE(wieder, satz);
    }

    // An odds text from a file with a NUL inside is named whole in the error.
    void quoteMitNullzeichen()
    {
        speichernUnter(pfad("quelle.qsvx"));
        QByteArray satz = dateiLesen(pfad("quelle.qsvx"));
        // Put together from pieces, because a literal given as a C string would end at the zero.
        const QString mitNull = QStringLiteral("4") + QChar(0) + QStringLiteral(",5");
        // Offset 256 is the second text of row 1, and 256 is its size with the length byte.
        SchreibeKurzString(satz, 256, 256, mitNull); // row 1 (marked), odds "1"
        schreibeDatei(pfad("null.qsvx"), satz);
        oeffnen(pfad("null.qsvx"));
        QTest::mouseClick(kind<QPushButton>(fenster, "BBerechnen"), Qt::LeftButton);
        QCOMPARE(meldungen(),
                 QStringList{QLatin1Char('\'') + mitNull + QStringLiteral("' is not a valid floating point value")});
    }

    void leererEinsatz()
    {
        kind<QLineEdit>(fenster, "EEinsatz")->clear();
        speichernUnter(pfad("leer.qsvx"));
        // An empty stake is stored as 0; the format has no other sign for it.
        QCOMPARE(dateiLesen(pfad("leer.qsvx")).mid(15512, 4), QByteArray(4, '\0'));
        kind<QLineEdit>(fenster, "EEinsatz")->setText(QStringLiteral("0"));
        speichernUnter(pfad("null.qsvx"));
        for (const char *name : {"leer.qsvx", "null.qsvx"}) {
            // Gives the field something to lose, so an empty field afterwards comes from the file.
            kind<QLineEdit>(fenster, "EEinsatz")->setText(QStringLiteral("99"));
            oeffnen(pfad(name));
            // A stored 0 is shown as an empty field, so both files look the same once opened.
            QCOMPARE(kind<QLineEdit>(fenster, "EEinsatz")->text(), QString());
            QCOMPARE(panel("PEinsatz2"), QString());
        }
        QVERIFY(meldungen().isEmpty());
    }

    void fremdeDateien()
    {
        speichernUnter(pfad("voll.qsvx"));
        QByteArray satz = dateiLesen(pfad("voll.qsvx"));
        // The marks begin at 15480, so this byte belongs to row 3.
        satz[15482] = 0; // row 3 not marked
        // One byte less than a whole sheet. The other file is filled up to 20000 bytes, and what
        // lies behind the sheet has to be ignored.
        schreibeDatei(pfad("kurz.qsvx"), satz.left(15515));
        schreibeDatei(pfad("lang.qsvx"), satz + QByteArray(20000 - 15516, 'x'));
        // Tells whether the sheet was replaced: it has to survive the two failed openings and go
        // with the third.
        feld(1, "Edit1")->setText(QStringLiteral("9"));
        const QString titel = fenster->windowTitle();

        oeffnen(pfad("kurz.qsvx"));
        QCOMPARE(meldungen(), QStringList{"Read beyond end of file"});
        QCOMPARE(feld(1, "Edit1")->text(), QStringLiteral("9"));
        QCOMPARE(fenster->windowTitle(), titel);
        // The name from the save at the beginning; a file that couldn't be read must not take its
        // place.
        QCOMPARE(fenster->LFile, QStringLiteral("voll.qsvx"));

        Dialoge::Test::zuruecksetzen();
        oeffnen(pfad("nicht-da.qsvx"));
        // A file that doesn't exist is passed over without a message here, unlike one chosen from
        // the list of recent files.
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(feld(1, "Edit1")->text(), QStringLiteral("9"));

        oeffnen(pfad("lang.qsvx"));
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(feld(1, "Edit1")->text(), QStringLiteral("4,45"));
        QVERIFY(!tippen(3)->isChecked());
        // Counted anew from the file: three marks less the one cleared above.
        QCOMPARE(panel("PT"), QStringLiteral("2"));
        QCOMPARE(fenster->LFile, pfad("lang.qsvx"));
    }

    void langeQuotenAusDatei()
    {
        // The five-character limit is for typing; odds from a file are shown and saved as they are.
        speichernUnter(pfad("quelle.qsvx"));
        QByteArray satz = dateiLesen(pfad("quelle.qsvx"));
        // Seven characters, two more than can be typed.
        SchreibeKurzString(satz, 256, 256, QStringLiteral("12,3456")); // row 1, odds "1"
        schreibeDatei(pfad("lang-quote.qsvx"), satz);
        oeffnen(pfad("lang-quote.qsvx"));
        QLineEdit *edit = feld(1, "Edit1");
        QCOMPARE(edit->text(), QStringLiteral("12,3456"));
        speichernUnter(pfad("wieder.qsvx"));
        // Equal bytes show that the field neither cut the text nor wrote it anew as a number.
        QCOMPARE(dateiLesen(pfad("wieder.qsvx")), satz);
    }
};

// Supplies main() and the QApplication; the .moc file behind it holds the meta-object code for the
// class defined here.
QTEST_MAIN(TestFMain)
#include "tst_quotenblattfenster.moc"
