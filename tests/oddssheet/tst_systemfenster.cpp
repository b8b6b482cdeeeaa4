/*
 * Drives the system-bet window the way a user does, by clicks and key strokes on widgets found by
 * object name, and compares the texts it shows with figures worked out by hand. For each test
 * function and data row, init() clears the stored settings, builds a fresh odds sheet and fills in
 * the example; cleanup() deletes the sheet and the window with it. A test therefore starts with no
 * system window and must call oeffnen() before it uses the helpers that look inside that window.
 * Dialogs, messages and help calls are recorded by the test hooks, so tests read them back as
 * data. Tests about remembered settings delete the sheet and build a second one to stand for the
 * next run.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "help/logic/chm.h"
#include "help/logic/hilfetext.h"
#include "core/ordner.h"
#include "oddssheet/logic/spielzeile.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/systembild.h"
#include "oddssheet/systemfenster.h"
#include "planner/planerfenster.h"
#include "schreibfehler.h"
#include "files/einstellungen.h"
#include "files/optionensatz.h"
#include "files/zuletzt.h"
#include "testhilfen.h"
#include "testumgebung.h"
#include "hilfe_kontexte.h"

// The system-bet window, opened from a real odds sheet with the example of
// its help page: odds 3,10, 3,20 and 3,35, tips "1", "0" and "2".
class TestSystemfenster : public QObject
{
    Q_OBJECT

private:
    // Owned by the tests: built in init(), deleted in cleanup(). A test that replaces it halfway
    // must store the new sheet here, or cleanup() would delete the wrong one.
    TFMain *blatt = nullptr;
    // Filled by the help recorder that initTestCase() installs once; cleanup() empties it, so a
    // test sees its own calls alone.
    QStringList hilfeAufrufe;
    // Lives as long as the test object, so the printed PDF is removed only at the end of the whole
    // run.
    QTemporaryDir ordner;

    // Games count from 1, as in the object names frSpiel1 to frSpiel15.
    TfrfrTippFeld *zeile(int i) { return kind<TfrfrTippFeld>(blatt, QStringLiteral("frSpiel%1").arg(i).toLatin1()); }
    void spielSetzen(int i, const char *quote, int tipp)
    {
        // The tip items stand in the order "1", "0", "2", so item 1 belongs to Edit0 and item 0 to
        // Edit1. Indexing by the tip's own digit would set the odds of the wrong outcome.
        const char *felder[3] = {"Edit1", "Edit0", "Edit2"}; // by tip item
        for (const char *f : {"Edit0", "Edit1", "Edit2"})
            kind<QLineEdit>(zeile(i), f)->setText(QStringLiteral("3"));
        // Comes after the loop, which gives all three outcomes odds of 3; the other two have to
        // hold something other than 0, because the sheet rejects zero odds even where they are not
        // tipped.
        kind<QLineEdit>(zeile(i), felder[tipp])->setText(QLatin1String(quote));
        kind<TRadioGroup>(zeile(i), "RGTipp")->setItemIndex(tipp);
        kind<QCheckBox>(zeile(i), "cbTippen")->setChecked(true);
    }
    void beispielBlatt()
    {
        // Clears all 15 games first, so that a sheet changed earlier in a test holds exactly the
        // three example games again.
        for (int i = 1; i <= 15; ++i)
            kind<QCheckBox>(zeile(i), "cbTippen")->setChecked(false);
        spielSetzen(1, "3,10", 0);
        spielSetzen(2, "3,20", 1);
        spielSetzen(3, "3,35", 2);
    }
    // Null as long as the window has not been built; a window that is closed but still exists is
    // found too.
    TFSystem *fenster() { return qobject_cast<TFSystem *>(FensterSuchen(QStringLiteral("FSystem"))); }
    // Clicks the sheet's button and returns the window, or null if the sheet refused to build one.
    // A window that never gets exposed gives only a warning and is still returned. Because a
    // hidden window is found as well, a null result proves a refusal only before the first
    // successful opening.
    TFSystem *oeffnen()
    {
        QTest::mouseClick(kind<QToolButton>(blatt, "BSystem"), Qt::LeftButton);
        TFSystem *f = fenster();
        if (f && !QTest::qWaitForWindowExposed(f))
            qWarning("Systemwette nicht gezeigt");
        return f;
    }
    // This and the lookups below search inside fenster(), so they need the window to exist.
    QString panel(const char *name) { return kind<TPanel>(fenster(), name)->text(); }
    QCheckBox *system(int k) { return kind<QCheckBox>(fenster(), QStringLiteral("cbSystem%1").arg(k).toLatin1()); }
    // The number is the game's number on the sheet, not its row in the window: with games 1, 2, 3
    // and 5 tipped, the last row has cbBank5.
    QCheckBox *bank(int spiel) { return kind<QCheckBox>(fenster(), QStringLiteral("cbBank%1").arg(spiel).toLatin1()); }
    QLineEdit *feld(const char *name) { return kind<QLineEdit>(fenster(), name); }
    // Clicks 6 pixels from the left edge, where a check box or radio button has its indicator. The
    // middle of a box stretched by its layout can lie beyond its label, where a click does
    // nothing.
    void klick(QAbstractButton *knopf) { QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2)); }

    // The payout table as lines "Richtige|Gewinnreihen|mindestens|höchstens".
    QStringList gewinne()
    {
        QStringList zeilen;
        auto *t = kind<QTableWidget>(fenster(), "TGewinne");
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < t->columnCount(); ++c)
                z << t->item(r, c)->text();
            zeilen << z.join(QLatin1Char('|'));
        }
        return zeilen;
    }
    void steuerWaehlen(const char *knopf) { klick(kind<QRadioButton>(fenster(), knopf)); }
    // Types key by key instead of calling setText(), so that the field's handling of single keys,
    // such as the point that becomes a comma, takes part. The Backspace matters for an empty text,
    // which would otherwise leave the old stake standing.
    void einsatzTippen(const QString &text)
    {
        QLineEdit *e = feld("EReiheneinsatz");
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }

private slots:
    void initTestCase()
    {
        // Comes before anything that touches settings or files, since the tests delete and write
        // both.
        TestumgebungEinrichten();
        QVERIFY(ordner.isValid());
        HilfeAufzeichnen(hilfeAufrufe);
    }
    void init()
    {
        // Both the old ini file and the settings keys go, including the mark that the old file was
        // taken over. Otherwise the tax or window place of one test would turn up in the next.
        QFile::remove(SystemwetteEinstellungen());
        for (const char *schluessel :
             {"Systemwette/Steuerart", "Systemwette/Steuersatz", "Systemwette/AlteDateiUebernommen", "Fenster/FSystem"})
            Einstellungen::entfernen(QLatin1String(schluessel));
        // The options are a global object, so they are reset before the sheet is built.
        Optionen = TOptionenSatz();
        blatt = new TFMain;
        QVERIFY(zeigenUndWarten(blatt));
        beispielBlatt();
    }
    void cleanup()
    {
        // Done before the checks below, because a failing QVERIFY leaves the function at once and
        // would skip whatever follows it.
        delete blatt; // takes the system window with it
        blatt = nullptr;
        QVERIFY(!fenster());
        delete FPlaner;
        Dialoge::Test::zuruecksetzen();
        hilfeAufrufe.clear();
    }

    // The window is built on first use and then kept: the menu entry creates it, and the tool
    // button must bring back the same object.
    void erstBeimOeffnenGebaut()
    {
        QVERIFY(!fenster());
        auto *knopf = kind<QToolButton>(blatt, "BSystem");
        QCOMPARE(knopf->toolTip(), QStringLiteral("Systemwette"));
        QCOMPARE(knopf->accessibleName(), QStringLiteral("Systemwette"));
        QVERIFY(!knopf->icon().pixmap(34, 34).toImage().isNull());

        // The menu entry stands after the planner and the calendar (the journal after it), and opens the same window.
        QMenu *extras = nullptr;
        for (QAction *a : blatt->menuBar()->actions())
            if (a->text() == QLatin1String("E&xtras"))
                extras = a->menu();
        QVERIFY(extras);
        QStringList eintraege;
        for (QAction *a : extras->actions())
            eintraege << a->text();
        // The whole menu is compared in order, with the separator as an empty text; this also
        // justifies the fixed index 2 used next.
        QCOMPARE(eintraege, (QStringList{"&Planer (Fuchs sein)", "&Kalendar", "&Systemwette...", "&Faire Quoten...",
                                         "&Wettbuch...", QString(), "Programm&einstellungen"}));
        extras->actions().at(2)->trigger();
        TFSystem *f = fenster();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Systemwette"));
        QVERIFY(meldungen().isEmpty());

        // Opened again: the same window.
        QCOMPARE(oeffnen(), f);
        // The sheet deletes this window, yet it must be a top-level window of its own, and only
        // those are in this list.
        QCOMPARE(QApplication::topLevelWidgets().count(fenster()), 1);
    }

    // The payout table's captions are never cut, the window at its smallest.
    // (The window's font is fixed in pixels: at 150 % everything scales alike.)
    void gewinnreihenNichtAbgeschnitten()
    {
        TFSystem *f = oeffnen();
        QVERIFY(f);
        // The smallest size the layout allows is the hardest case for the captions. The events are
        // processed afterwards so that the header has its final column widths before they are
        // measured.
        f->resize(f->minimumSizeHint());
        QCoreApplication::processEvents();
        auto *tabelle = kind<QTableWidget>(f, "TGewinne");
        QHeaderView *kopf = tabelle->horizontalHeader();
        for (int i = 0; i < tabelle->columnCount(); ++i)
            QVERIFY2(kopf->sectionSize(i) >= kopf->sectionSizeHint(i),
                     qPrintable(tabelle->horizontalHeaderItem(i)->text()));
    }

    // Each game shows its remark (its teams) beside its number; a long one is
    // cut in the table and whole in the tooltip.
    void spieleMitBemerkung()
    {
        // Edit3 is the game's remark. It is set before opening, because the window takes its games
        // from the sheet when it opens or when BUebernehmen is clicked.
        kind<QLineEdit>(zeile(2), "Edit3")->setText(QStringLiteral("Bayern – Dortmund"));
        kind<QLineEdit>(zeile(3), "Edit3")->setText(QString(200, QLatin1Char('x')));
        QVERIFY(oeffnen());
        auto *spiele = kind<QTableWidget>(fenster(), "TSpiele");
        QCOMPARE(spiele->item(0, 0)->text(), QStringLiteral("Spiel 1"));
        QCOMPARE(spiele->item(1, 0)->text(), QStringLiteral("Spiel 2: Bayern – Dortmund"));
        QCOMPARE(spiele->item(2, 0)->toolTip(), QStringLiteral("Spiel 3: ") + QString(200, QLatin1Char('x')));
        // 200 characters must not widen the window beyond the screen, which is why the table cuts
        // the text.
        QVERIFY(fenster()->width() <= fenster()->screen()->availableGeometry().width());
    }

    // The plain case: three games, no banker, no tax. Two of three gives 3 rows; at 10,00 each
    // they cost 30,00.
    void zweiAusDrei()
    {
        QVERIFY(oeffnen());
        auto *spiele = kind<QTableWidget>(fenster(), "TSpiele");
        QCOMPARE(spiele->rowCount(), 3);
        // Columns are name, tip and the odds of the tipped outcome; odds typed as 3,10 are shown
        // without the trailing zero.
        const QStringList erwartet[3] = {{"Spiel 1", "1", "3,1"}, {"Spiel 2", "0", "3,2"}, {"Spiel 3", "2", "3,35"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(spiele->item(r, c)->text(), erwartet[r][c]);

        // "2 aus 3" is chosen for three games; only systems up to 3 can be played.
        QVERIFY(system(2)->isChecked());
        QCOMPARE(system(2)->text(), QStringLiteral("2 aus 3"));
        QVERIFY(system(3)->isEnabled() && !system(4)->isEnabled() && !system(15)->isEnabled());

        einsatzTippen(QStringLiteral("10.00")); // a point becomes the comma
        QCOMPARE(feld("EReiheneinsatz")->text(), QStringLiteral("10,00"));
        QCOMPARE(panel("PReihen"), QStringLiteral("3"));
        QCOMPARE(panel("PGesamteinsatz"), QStringLiteral("30,00"));
        // With two correct, one row wins: at least 3,10 x 3,20 x 10 = 99,20 and at most 3,20 x
        // 3,35 x 10 = 107,20. With three correct all rows win: 99,20 + 103,85 + 107,20 = 310,25.
        // One correct pays nothing, as each row needs two.
        QCOMPARE(gewinne(), (QStringList{"0|0|0,00|0,00", "1|0|0,00|0,00", "2|1|99,20|107,20", "3|3|310,25|310,25"}));
        // The threshold is the first line whose lowest payout reaches the total stake: 99,20
        // against 30,00.
        QCOMPARE(
            panel("PSchwelle"),
            QStringLiteral("Ab 2 Richtigen deckt schon die niedrigste Auszahlung den Gesamteinsatz von 30,00 EUR."));
        QCOMPARE(kind<QLabel>(fenster(), "LBank")->text(), QStringLiteral("Richtige: unter allen 3 Spielen."));

        // Every change counts at once: the full system 2 and 3 of 3, then a stake of 2,50.
        klick(system(3));
        // The three pairs plus one treble. The treble pays 3,10 x 3,20 x 3,35 x 10 = 332,32, and
        // 310,25 + 332,32 = 642,57.
        QCOMPARE(panel("PReihen"), QStringLiteral("4"));
        QCOMPARE(gewinne().last(), QStringLiteral("3|4|642,57|642,57"));
        einsatzTippen(QStringLiteral("2,5"));
        QCOMPARE(panel("PGesamteinsatz"), QStringLiteral("10,00"));
        // Four rows at 2,50 cost 10,00; the lowest pair now pays 9,92 x 2,50 = 24,80 and the
        // highest 10,72 x 2,50 = 26,80.
        QCOMPARE(gewinne()[2], QStringLiteral("2|1|24,80|26,80"));
        QVERIFY(meldungen().isEmpty());
    }

    // A banker is part of every row and no longer counts among the games to choose from, so the
    // system names, the number of rows and the counts of correct tips refer to the remaining
    // games.
    void bankUndEinsAusZwei()
    {
        QVERIFY(oeffnen());
        klick(bank(1));
        QCOMPARE(system(2)->text(), QStringLiteral("2 aus 2"));
        QVERIFY(!system(3)->isEnabled() && !system(3)->isChecked());
        // The default tick on system 2 survives the banker, so the first click removes it and the
        // second chooses 1 of 2.
        klick(system(2));
        klick(system(1));
        QCOMPARE(panel("PReihen"), QStringLiteral("2"));
        QCOMPARE(panel("PGesamteinsatz"), QStringLiteral("20,00"));
        // The rows are game 1 with game 2 (99,20) and game 1 with game 3 (103,85); both together
        // pay 203,05. The count ends at 2, as the banker is assumed correct.
        QCOMPARE(gewinne(), (QStringList{"0|0|0,00|0,00", "1|1|99,20|103,85", "2|2|203,05|203,05"}));
        QCOMPARE(
            panel("PSchwelle"),
            QStringLiteral("Ab 1 Richtigen deckt schon die niedrigste Auszahlung den Gesamteinsatz von 20,00 EUR."));
        QCOMPARE(kind<QLabel>(fenster(), "LBank")->text(),
                 QStringLiteral("Richtige: unter den 2 Spielen ohne Bank, jede Bank richtig. Ist eine Bank falsch "
                                "(Spiel 1), verliert jede Reihe: Auszahlung 0,00."));

        // The sheet changes; the games are taken again and the banker stays.
        spielSetzen(5, "2,00", 0);
        // A change on the sheet reaches the open window through this button. The fourth game is
        // number 5, so the banker has to be kept by game number and not by row.
        klick(kind<QPushButton>(fenster(), "BUebernehmen"));
        QCOMPARE(kind<QTableWidget>(fenster(), "TSpiele")->rowCount(), 4);
        QVERIFY(bank(1)->isChecked() && !bank(5)->isChecked());
        // Taking the games again must not leave the earlier check box behind: a second one of the
        // same name would make the lookup by name ambiguous.
        QCOMPARE(fenster()->findChildren<QCheckBox *>(QStringLiteral("cbBank1")).size(), 1);
        QCOMPARE(system(1)->text(), QStringLiteral("1 aus 3"));
        QCOMPARE(panel("PReihen"), QStringLiteral("3"));

        // Every game a banker: nothing to play.
        klick(bank(2));
        klick(bank(3));
        klick(bank(5));
        // All four games are bankers now, so no game is left to choose; the reason is shown in the
        // window, and table and export are out of use.
        QVERIFY(!system(1)->isEnabled());
        QCOMPARE(kind<QLabel>(fenster(), "PHinweis")->text(),
                 QStringLiteral("Mindestens ein Spiel darf keine Bank sein."));
        QCOMPARE(kind<QTableWidget>(fenster(), "TGewinne")->rowCount(), 0);
        QVERIFY(!kind<QPushButton>(fenster(), "BExport")->isEnabled());
    }

    // The same 2 of 3 bet under each kind of tax, at the preset rate of 5,3 %. Only the lines for
    // two and three correct are listed, since the others pay nothing.
    void steuer_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("gesamt");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("schwelle");
        // The tax comes off the stake that is played, so payouts shrink by the rate: 99,20 x 0,947
        // = 93,94. The total paid stays 30,00.
        QTest::newRow("vom Einsatz") << "rbVomEinsatz"
                                     << "30,00" << QStringList{"2|1|93,94|101,52", "3|3|293,81|293,81"} << "30,00";
        // The tax is paid on top: 30,00 x 1,053 = 31,59, with payouts unchanged. The threshold has
        // to use this higher total.
        QTest::newRow("zum Einsatz") << "rbZumEinsatz"
                                     << "31,59" << QStringList{"2|1|99,20|107,20", "3|3|310,25|310,25"} << "31,59";
        // Only the profit over the whole stake is taxed: (99,20 - 30,00) x 0,053 = 3,67, which
        // leaves 95,53. Counting only the winning row's 10,00 as cost would give a different
        // figure.
        QTest::newRow("vom Reingewinn") << "rbVomReingewinn"
                                        << "30,00" << QStringList{"2|1|95,53|103,11", "3|3|295,40|295,40"} << "30,00";
    }
    // Checks a kind of tax three ways: its figures, its return after a restart, and the limits of
    // the rate.
    void steuer()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, gesamt);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, schwelle);
        // The program's own options record stays as it was.
        const QByteArray optionen = QByteArray("Optionen ").repeated(50);
        // A recognisable filler of 450 bytes; comparing it at the end shows that saving the tax
        // never wrote to this file.
        QVERIFY(dateiSchreiben(OptionenDateiPfad(), optionen));

        QVERIFY(oeffnen());
        QVERIFY(kind<QRadioButton>(fenster(), "rbKeineSteuer")->isChecked());
        QVERIFY(!feld("ESteuersatz")->isEnabled());
        QCOMPARE(feld("ESteuersatz")->text(), QStringLiteral("5,3"));
        steuerWaehlen(knopf.toLatin1());
        QVERIFY(feld("ESteuersatz")->isEnabled());
        QCOMPARE(panel("PGesamteinsatz"), gesamt);
        // Skips the lines for 0 and 1 correct.
        QCOMPARE(gewinne().mid(2), zeilen);
        QVERIFY(panel("PSchwelle").endsWith(QStringLiteral("Gesamteinsatz von %1 EUR.").arg(schwelle)));

        // Kept between runs in the program's settings file, not in a file of its own.
        QCOMPARE(Einstellungen::wert(QStringLiteral("Systemwette/Steuersatz")).toString(), QStringLiteral("5,3"));
        QVERIFY(!QFile::exists(SystemwetteEinstellungen()));
        // Deleting the sheet deletes the window too, so the second window can know the tax only
        // from the stored settings. The example is set again so that the same figures apply.
        delete blatt;
        blatt = new TFMain;
        blatt->show();
        beispielBlatt();
        QVERIFY(oeffnen());
        QVERIFY(kind<QRadioButton>(fenster(), knopf.toLatin1())->isChecked());
        QCOMPARE(gewinne().mid(2), zeilen);

        // A rate of 0 is no tax; a rate of 100 can't be.
        feld("ESteuersatz")->setText(QStringLiteral("0"));
        // Holds for all three kinds of tax: at 0 % each gives the untaxed 99,20 to 107,20.
        QCOMPARE(gewinne()[2], QStringLiteral("2|1|99,20|107,20"));
        // 100 is just outside the allowed range; the table empties instead of keeping the figures
        // of the last valid rate.
        feld("ESteuersatz")->setText(QStringLiteral("100"));
        QCOMPARE(kind<QLabel>(fenster(), "PHinweis")->text(),
                 QStringLiteral("Der Steuersatz muss mindestens 0 und kleiner als 100 % sein."));
        QCOMPARE(gewinne(), QStringList());
        QCOMPARE(dateiLesen(OptionenDateiPfad()), optionen);
        QVERIFY(QFile::remove(OptionenDateiPfad()));
    }

    // What the sheet must hold before the window opens: the messages of
    // "Berechnen", and one game is no system.
    void meldungenBeimOeffnen()
    {
        kind<QCheckBox>(zeile(2), "cbTippen")->setChecked(false);
        kind<QCheckBox>(zeile(3), "cbTippen")->setChecked(false);
        QVERIFY(!oeffnen());
        QCOMPARE(meldungen(), QStringList{"Für eine Systemwette brauchen Sie mindestens zwei getippte Spiele; im "
                                          "Quotenblatt ist nur Spiel 1 getippt.\r\rIch breche erst einmal ab."});
        // Drops the recorded message, so that the next comparison sees only the one from the
        // second attempt.
        Dialoge::Test::zuruecksetzen();
        kind<QCheckBox>(zeile(1), "cbTippen")->setChecked(false);
        QVERIFY(!oeffnen());
        QCOMPARE(meldungen(), QStringList{"Bitte tippen Sie mindestens ein Spiel, sonst gibt es nichts zu "
                                          "berechnen.\r\rIch breche erst einmal ab."});

        // The window open, the sheet broken: its games stay, the message tells why.
        beispielBlatt();
        QVERIFY(oeffnen());
        Dialoge::Test::zuruecksetzen();
        // Game 2 is tipped "0", whose odds are in Edit0. The zero goes into the untipped Edit2, so
        // the check has to cover all three odds of a tipped game.
        kind<QLineEdit>(zeile(2), "Edit2")->setText(QStringLiteral("0"));
        klick(kind<QPushButton>(fenster(), "BUebernehmen"));
        // The count is checked first, because the lines below index the first message.
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen()[0].hilfeKontext, 1040);
        QCOMPARE(meldungen()[0],
                 QStringLiteral("Keine der Quoten darf den Wert 0 haben (s. Tipp 2).\r\rIch breche erst einmal ab."));
        // The failed attempt must leave the three games taken earlier in place.
        QCOMPARE(kind<QTableWidget>(fenster(), "TSpiele")->rowCount(), 3);
    }

    // Input that can't be calculated is explained in the window itself, never in a message box,
    // and the reason disappears as soon as the input is valid.
    void eingabenMitGrund()
    {
        QVERIFY(oeffnen());
        auto *hinweis = kind<QLabel>(fenster(), "PHinweis");
        // One case per rule: no number, a number that is too small, and one with three decimals,
        // which the field lets through to be judged here.
        const struct
        {
            const char *einsatz;
            const char *grund;
        } faelle[] = {{"", "Bitte geben Sie den Einsatz je Reihe in Euro an."},
                      {"0", "Der Einsatz je Reihe muss größer als 0 sein."},
                      {"1,005", "Der Einsatz je Reihe hat höchstens zwei Nachkommastellen (Cent)."}};
        for (const auto &f : faelle) {
            einsatzTippen(QLatin1String(f.einsatz));
            QCOMPARE(hinweis->text(), QString::fromUtf8(f.grund));
            // No old result may stay beside the reason, so the number of rows goes blank; the
            // picture's description carries the reason for screen readers.
            QCOMPARE(panel("PReihen"), QString());
            QVERIFY(kind<TSystemBild>(fenster(), "Bild")->accessibleDescription().contains(QString::fromUtf8(f.grund)));
        }
        einsatzTippen(QStringLiteral("1"));
        QCOMPARE(hinweis->text(), QString());
        // System 2 was the only one ticked, so this click leaves none.
        klick(system(2));
        QCOMPARE(hinweis->text(), QStringLiteral("Bitte wählen Sie mindestens ein System."));
        QVERIFY(meldungen().isEmpty());
    }

    // Checks the picture twice: through its accessible description, which holds the figures as
    // text, and through the colours of its pixels.
    void bildFolgtJederAenderung()
    {
        QVERIFY(oeffnen());
        auto *bild = kind<TSystemBild>(fenster(), "Bild");
        QCOMPARE(bild->accessibleName(), QStringLiteral("Bild der Auszahlungen"));
        // No stake was typed here: 30,00 for three rows comes from the preset 10,00 per row. Where
        // lowest and highest payout are equal, one figure is given instead of a range.
        QCOMPARE(bild->accessibleDescription(),
                 QStringLiteral("Für jede Zahl Richtiger ein Balken von der niedrigsten bis zur höchsten Auszahlung, "
                                "die Linie quer beim Gesamteinsatz von 30,00 EUR. 0 Richtige: nichts. 1 Richtige: "
                                "nichts. 2 Richtige: 99,20 bis 107,20 EUR. 3 Richtige: 310,25 EUR."));
        // With game 3 as banker, 2 of 2 leaves a single row of all three games, which pays 332,32
        // and only if both others are correct.
        klick(bank(3));
        QVERIFY(bild->accessibleDescription().contains(QStringLiteral("1 Richtige: nichts. 2 Richtige: 332,32 EUR.")));

        // Light and dark: the background is the palette's base, the bars its
        // highlight, the cost line a red that stands out from the base.
        for (const QColor &grund : {QColor(Qt::white), QColor(30, 30, 30)}) {
            QPalette p = bild->palette();
            p.setColor(QPalette::Base, grund);
            p.setColor(QPalette::Text, grund.lightness() > 128 ? Qt::black : Qt::white);
            p.setColor(QPalette::Highlight, QColor(40, 110, 200));
            bild->setPalette(p);
            // Grabbing renders the widget anew, so the image already has the palette set just
            // above.
            const QImage b = bild->grab().toImage();
            int hintergrund = 0, balken = 0, linie = 0;
            // The expected red is asked of the class, since it depends on the background. The
            // check below wants more than 90 steps of lightness between them: under 165 on white,
            // over 120 on the dark grey of 30.
            const QColor rot = TSystemBild::linienFarbe(grund);
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const QColor c = b.pixelColor(x, y);
                    // Only exact matches count, so blended pixels at the edges of text and lines
                    // are left out; the limits below are therefore lower bounds and not areas.
                    hintergrund += c == grund;
                    balken += c == QColor(40, 110, 200);
                    linie += c == rot;
                }
            QVERIFY2(hintergrund > b.width() * b.height() / 2, qPrintable(grund.name()));
            QVERIFY2(balken > 50, qPrintable(grund.name()));
            QVERIFY2(linie > 30, qPrintable(grund.name()));
            // The line's red is far from the base in lightness.
            QVERIFY(qAbs(rot.lightness() - grund.lightness()) > 90);
        }
    }

    // Uses the banker example, whose two rows are short enough to compare the whole file byte for
    // byte.
    void csvExport()
    {
        QVERIFY(oeffnen());
        klick(bank(1));
        klick(system(2));
        klick(system(1));
        QTemporaryDir eigener;
        // Given without an ending, so that the appended .csv is tested as well.
        const QString ziel = eigener.filePath(QStringLiteral("reihen"));
        Dialoge::Test::dateiWaehlen(ziel);
        // With no export folder remembered, the first dialog has to fall back to the documents
        // folder.
        Einstellungen::entfernen(QStringLiteral("Ordner/Export"));
        klick(kind<QPushButton>(fenster(), "BExport"));
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Die Reihen wurden in %1.csv gespeichert.").arg(ziel)});
        const Dialoge::DateiDialog d = Dialoge::Test::dateiDialoge().last();
        QCOMPARE(d.titel, QStringLiteral("Reihen exportieren"));
        QCOMPARE(d.standardEndung, QStringLiteral("csv"));
        QCOMPARE(d.ordner, Zuletzt::dokumente()); // never the hidden data folder
        // An empty name stands for a cancelled dialog; the folder it was opened with is recorded
        // all the same.
        Dialoge::Test::dateiWaehlen(QString());
        klick(kind<QPushButton>(fenster(), "BExport"));
        QCOMPARE(Dialoge::Test::dateiDialoge().last().ordner, eigener.path()); // the folder last used
        Dialoge::Test::zuruecksetzen();
        // The file starts with the UTF-8 byte order mark and uses semicolons, because the comma is
        // the decimal sign. A game that is not in a row leaves its cell empty, and the odds are
        // the unrounded product: 3,10 x 3,35 = 10,385.
        QCOMPARE(
            dateiLesen(ziel + QStringLiteral(".csv")),
            QByteArray("\xEF\xBB\xBF"
                       "Reihe;Spiel 1 (Bank);Spiel 2;Spiel 3;Quote;Einsatz;Auszahlung bei Gewinn (ohne Wettsteuer)\r\n"
                       "1;1;0;;9,92;10,00;99,20\r\n"
                       "2;1;;2;10,385;10,00;103,85\r\n"
                       "Summe;;;;;20,00;203,05\r\n"));

        // The same file again with tax on top; a cancelled dialog writes nothing.
        steuerWaehlen("rbZumEinsatz");
        // This time the name has its ending already and must not get a second one; the listing at
        // the end would show a reihen.csv.csv. The stake column now includes the tax: 10,00 x
        // 1,053 = 10,53.
        Dialoge::Test::dateiWaehlen(ziel + QStringLiteral(".csv"));
        klick(kind<QPushButton>(fenster(), "BExport"));
        QVERIFY(dateiLesen(ziel + QStringLiteral(".csv"))
                    .contains("Einsatz mit Wettsteuer;Auszahlung bei Gewinn (Wettsteuer zusätzlich zum Einsatz "
                              "bezahlt)\r\n"
                              "1;1;0;;9,92;10,53;99,20\r\n"));
        Dialoge::Test::dateiWaehlen(QString());
        klick(kind<QPushButton>(fenster(), "BExport"));
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), QStringList{"reihen.csv"});
    }

    // Faults below the program: no file, no temporary file, the error's text.
    void exportMitSchreibfehler_data()
    {
        // Only the index is passed on, since the real cases depend on the size of the CSV, which
        // is known once the window is open.
        QTest::addColumn<int>("fall");
        const auto faelle = Schreibfehler::faelle(0); // the names; the sizes below
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(faelle[i].name) << i;
    }
    void exportMitSchreibfehler()
    {
        QFETCH(int, fall);
        QVERIFY2(Schreibfehler::geladen(), "the fault library must be preloaded (LD_PRELOAD from CTest)");
        QVERIFY(oeffnen());
        // The size is taken from the very input that is about to be exported, so that faults
        // placed by size fall inside the file being written.
        const Schreibfehler::Fall f = Schreibfehler::faelle(SystemCsv(fenster()->Eingabe()).size()).at(fall);
        QTemporaryDir eigener;
        {
            // The faults are active only within this block; they end before the folder is listed
            // and before it is deleted.
            Schreibfehler::Scharf scharf(eigener.path(), f.art, f.nr, f.ab);
            Dialoge::Test::dateiWaehlen(eigener.filePath(QStringLiteral("reihen.csv")));
            klick(kind<QPushButton>(fenster(), "BExport"));
        }
        QCOMPARE(meldungen(), QStringList{f.text});
        // Lists the folder rather than looking for reihen.csv, so that a temporary file left
        // behind fails the test too.
        QCOMPARE(Schreibfehler::alleEintraege(eigener.path()), QStringList());
    }

    // Prints into a PDF and has the command-line tool pdfimages list its pictures, so that tool
    // must be installed where the tests run.
    void drucken()
    {
        QVERIFY(oeffnen());
        const QString pdf = ordner.filePath(QStringLiteral("system.pdf"));
        Dialoge::Test::druckenIn(pdf);
        klick(kind<QToolButton>(fenster(), "BPrint"));
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(Dialoge::Test::druckDialoge(), 1);
        // One page with one picture: the main panel at four times its size.
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(p.waitForFinished(30000));
        const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // pdfimages prints two heading lines and then one line per picture, so three lines mean
        // exactly one picture.
        QCOMPARE(zeilen.size(), 3);
        const QStringList felder = zeilen[2].simplified().split(u' ');
        auto *haupt = kind<QWidget>(fenster(), "PHaupt");
        QCOMPARE(felder[0], QStringLiteral("1")); // page
        // Fields 3 and 4 of the listing are width and height in pixels; simplified() has reduced
        // the padded columns to single blanks, so the split gives fixed positions.
        QCOMPARE(felder[3].toInt(), haupt->width() * 4);
        QCOMPARE(felder[4].toInt(), haupt->height() * 4);
    }

    void tastaturUndHilfe()
    {
        TFSystem *f = oeffnen();
        QVERIFY(f);
        f->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and every focus check
        // below would fail.
        QVERIFY(QTest::qWaitForWindowActive(f));

        QCOMPARE(QApplication::focusWidget(), bank(1)); // where a keyboard user starts

        // Enter in a field moves on; Tab goes from the stake to the tax.
        feld("EReiheneinsatz")->setFocus();
        // Return must act as a move to the next field here, not as a click on some default button.
        QTest::keyClick(feld("EReiheneinsatz"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kind<QWidget>(f, "rbKeineSteuer"));
        bank(1)->setFocus();
        QTest::keyClick(bank(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bank(2));
        bank(3)->setFocus();
        QTest::keyClick(bank(3), Qt::Key_Tab);
        // From the last game the focus goes on to the button that takes the games again, and from
        // there to the systems.
        QCOMPARE(QApplication::focusWidget(), kind<QWidget>(f, "BUebernehmen"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), system(1));

        // Space ticks a system; the figures follow.
        system(3)->setFocus();
        // 2 of 3 is ticked already, so adding 3 of 3 gives 3 + 1 = 4 rows.
        QTest::keyClick(system(3), Qt::Key_Space);
        QCOMPARE(panel("PReihen"), QStringLiteral("4"));

        // The key and the button must lead to the same topic, hence two equal entries in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        klick(kind<QToolButton>(f, "BHilfe"));
        QCOMPARE(hilfeAufrufe, (QStringList{"Thema 1120", "Thema 1120"}));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        // Escape keeps the object, so opening again shows the same window and not a new one.
        QCOMPARE(fenster(), f); // only hidden
    }

    // The window's help topic is a page of the real help file, and its
    // keyword index leads to it.
    void hilfeSeiteUndIndex()
    {
        ChmArchiv hilfe;
        QCOMPARE(hilfe.oeffnen(QStringLiteral(SVX_HILFE_ECHT)), ChmArchiv::Zustand::Offen);
        // Goes from the topic number to the page, the same way a help call does, so a wrong number
        // or a missing mapping shows up here.
        const QString seite = hilfe.seiteZuThema(IDH_SYSTEMWETTE);
        QVERIFY2(seite.endsWith(QLatin1String("/systemwette.html")), qPrintable(seite));
        const QString text = SeitenText(QString::fromUtf8(hilfe.lesen(seite).value_or(QByteArray())));
        // These are the results the tests above expect from the window, so page and program can't
        // drift apart unnoticed.
        for (const char *zahl : {"99,20", "107,20", "310,25", "103,85", "203,05"})
            QVERIFY2(text.contains(QLatin1String(zahl)), zahl);

        const auto index = SitemapLesen(QString::fromUtf8(hilfe.lesen(hilfe.indexDatei()).value_or(QByteArray())));
        // Collects every keyword that points to the page; one keyword may have several places, so
        // all of them are searched.
        QStringList zurSeite;
        for (const SitemapEintrag &e : index)
            if (e.orte.contains(QStringLiteral("seiten/systemwette.html")))
                zurSeite << e.name;
        for (const char *wort : {"Systemwette", "Bank", "Wettsteuer"})
            QVERIFY2(zurSeite.contains(QLatin1String(wort)), wort);
    }

    // Place and size come back in the next run, inside the screen.
    void platzGemerkt()
    {
        TFSystem *f = oeffnen();
        QVERIFY(f);
        const QRect frei = f->screen()->availableGeometry();
        QVERIFY2(f->frameGeometry().width() <= frei.width() && f->frameGeometry().height() <= frei.height(),
                 "the window fits the screen");
        f->resize(500, 400);
        f->move(frei.topLeft() + QPoint(30, 20));
        // Read back after the move instead of reusing the requested point, so that the comparison
        // uses the position the window really got.
        const QPoint platz = f->pos();
        f->close();
        // Closing the window is what stores its place, so this check has to follow close().
        QVERIFY(FensterplatzGlaubhaft(Einstellungen::wert(QStringLiteral("Fenster/FSystem")).toByteArray()));
        QVERIFY(!QFile::exists(SystemwetteEinstellungen()));

        delete blatt;
        blatt = new TFMain;
        blatt->show();
        beispielBlatt();
        f = oeffnen();
        QCOMPARE(f->size(), QSize(500, 400));
        QCOMPARE(f->pos(), platz);
    }

    // An earlier version's Systemwette.ini is taken over once: its tax and its
    // place, moved and shrunk into this screen; later the settings file wins.
    void alteEinstellungenEinmalUebernommen()
    {
        // Taken from the sheet's screen, because the system window doesn't exist yet and must not
        // before the ini file is written.
        const QRect frei = blatt->screen()->availableGeometry();
        {
            // The block ends the QSettings object, whose destructor writes the file; the window
            // opened next would otherwise find nothing to take over.
            QSettings ini(SystemwetteEinstellungen(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Wettsteuer/Art"), QStringLiteral("vomEinsatz"));
            ini.setValue(QStringLiteral("Wettsteuer/Satz"), QStringLiteral("4,5"));
            // Ten pixels from the right edge with a width of 5000: the window has to be both
            // shrunk and moved left to fit.
            ini.setValue(QStringLiteral("Fenster/Links"), frei.right() - 10);
            ini.setValue(QStringLiteral("Fenster/Oben"), frei.top() + 5);
            ini.setValue(QStringLiteral("Fenster/Breite"), 5000);
            ini.setValue(QStringLiteral("Fenster/Hoehe"), 300);
        }
        TFSystem *f = oeffnen();
        QVERIFY(f);
        QVERIFY(kind<QRadioButton>(f, "rbVomEinsatz")->isChecked());
        QCOMPARE(feld("ESteuersatz")->text(), QStringLiteral("4,5"));
        QVERIFY(f->width() < frei.width());
        // QRect::right() is the last column inside the rectangle, so the outer edge is one more.
        QVERIFY(f->x() >= frei.left() && f->x() + f->width() <= frei.right() + 1);

        // Differs from the ini file's 4,5, so the last check can tell which of the two sources was
        // read after the restart.
        feld("ESteuersatz")->setText(QStringLiteral("7"));
        f->close();
        delete blatt;
        blatt = new TFMain;
        blatt->show();
        beispielBlatt();
        QVERIFY(oeffnen());
        QCOMPARE(feld("ESteuersatz")->text(), QStringLiteral("7"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSystemfenster)
#include "tst_systemfenster.moc"
