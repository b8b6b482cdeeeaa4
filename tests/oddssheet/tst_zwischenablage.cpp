// The clipboard in the odds fields of the odds sheet and the planner: blocks
// of odds pasted by the keys and the context menu, a number alone through
// the field's key rule, rows copied as tab-separated lines.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "imports/einfuegetext.h"
#include "oddssheet/quotenblattfenster.h"
#include "planner/planerfenster.h"
#include "testhilfen.h"
#include "testumgebung.h"
#include "widgets/dialoge.h"

namespace {

// A row as "1 0 2 | remark".
QString Zeile(const TFMain &f, int r)
{
    // Field 0 belongs to outcome 0 and field 1 to outcome 1, so the indexes run 1, 0, 2 to give
    // the order in which the sheet shows the odds; field 3 is the remark.
    const auto &e = f.Edits[static_cast<std::size_t>(r)];
    return QStringLiteral("%1 %2 %3 | %4").arg(e[1]->text(), e[0]->text(), e[2]->text(), e[3]->text());
}

// A picture of the whole sheet, not just of the target rows: a paste that also touches a row above
// or below its block makes the comparison fail.
QStringList Blatt(const TFMain &f)
{
    QStringList b;
    for (int r = 0; r < AnzSpiele; ++r)
        b << Zeile(f, r);
    return b;
}

// The field's context menu, its entry `name` ("edit-paste", "edit-copy") chosen.
void KontextmenueWaehlen(QLineEdit *feld, const char *name)
{
    // Queued before the request is emitted, because a menu that runs its own event loop does not
    // return until it is closed; the timer then fires inside that loop. A QVERIFY in here marks
    // the test as failed but leaves only the lambda.
    QTimer::singleShot(0, feld, [name] {
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menue);
        QAction *eintrag = menue->findChild<QAction *>(QLatin1String(name));
        QVERIFY(eintrag);
        QVERIFY(eintrag->isEnabled());
        eintrag->trigger();
        menue->close();
    });
    emit feld->customContextMenuRequested(QPoint(4, 4));
    // Gives the timer its turn as well when the menu opens without blocking.
    QTest::qWait(50);
}

enum class Weg { StrgV, UmschaltEinfg, Kontextmenue };

// Replaces the system clipboard before the paste is started, so what was copied earlier is lost;
// callers that paste a copied row read the clipboard into `text` first.
void Einfuegen(QLineEdit *feld, const QString &text, Weg weg)
{
    QApplication::clipboard()->setText(text);
    feld->setFocus();
    switch (weg) {
    case Weg::StrgV:
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::UmschaltEinfg:
        QTest::keyClick(feld, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Weg::Kontextmenue:
        KontextmenueWaehlen(feld, "edit-paste");
        break;
    }
}

} // namespace

// The data table stores its columns by meta type, which QFETCH needs to hand the value back. The
// macro specialises a Qt template and so has to stand at global scope, after the unnamed namespace
// is closed.
Q_DECLARE_METATYPE(Weg)

class TestZwischenablage : public QObject
{
    Q_OBJECT

private:
    // Built by init() and deleted by cleanup() around each test function and each data row, so no
    // undo history passes from one to the next.
    TFMain *fenster = nullptr;

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init()
    {
        fenster = new TFMain;
        QVERIFY(zeigenUndWarten(fenster));
        // Clears the demonstration bet: every row empty.
        for (auto &zeile : fenster->Edits)
            for (QLineEdit *e : zeile)
                e->clear();
    }
    void cleanup()
    {
        delete fenster;
        fenster = nullptr;
        // Planner windows may have been created through this global pointer; deleting a null
        // pointer does nothing, so no check is needed.
        delete FPlaner;
        Dialoge::Test::zuruecksetzen();
    }

    void bloeckeInDieZeilen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeile"); // of the focused field, from 1
        QTest::addColumn<int>("feld");  // 0, 1, 2
        QTest::addColumn<Weg>("weg");
        QTest::addColumn<QStringList>("erwartet"); // the rows from `zeile` on
        QTest::addColumn<QString>("meldung");      // part of the one message; empty: none

        // Tabs separate the columns, points and commas are both read as the decimal sign, and the
        // two team names are joined with " - " into one remark.
        QTest::newRow("Tabelle mit Mannschaften")
            << QStringLiteral(
                   "FC Talheim\tNordstadt\t2.10\t3.40\t3.55\r\nSV Ostmark\tUnion Kleinau\t1,57\t2,98\t9,94\r\n")
            << 4 << 0 << Weg::StrgV
            << QStringList({"2,10 3,40 3,55 | FC Talheim - Nordstadt", "1,57 2,98 9,94 | SV Ostmark - Union Kleinau"})
            << QString();
        // The focus is in field 2, yet the odds start at outcome 1: a block goes by rows and
        // ignores which field had the focus. The blank line takes up no row of the sheet.
        QTest::newRow("Semikolons, Umschalt+Einfg")
            << QStringLiteral("Derby;2,5;3,2;2,9\n\nohne Text;1,9;3,6;4") << 1 << 2 << Weg::UmschaltEinfg
            << QStringList({"2,5 3,2 2,9 | Derby", "1,9 3,6 4 | ohne Text"}) << QString();
        // Two spaces separate columns, while the single spaces inside the pairing stay part of the
        // remark. Row 15 is the last one, and a block of one line still fits there.
        QTest::newRow("Leerzeichen einer Webseite, Kontextmenü")
            << QStringLiteral("Heimverein - Gastverein  1.85  3.50  4.20\n") << 15 << 1 << Weg::Kontextmenue
            << QStringList({"1,85 3,50 4,20 | Heimverein - Gastverein"}) << QString();
        QTest::newRow("über Zeile 15 hinaus")
            << QStringLiteral("a\t2\t3\t4\nb\t2\t3\t4\nc\t2\t3\t4\n\nd\t2\t3\t4\ne\t2\t3\t4") << 13 << 0 << Weg::StrgV
            << QStringList({"2 3 4 | a", "2 3 4 | b", "2 3 4 | c"})
            << QStringLiteral("ab Spiel 13 war Platz für 3 Zeilen des eingefügten Texts. Nicht eingefügt wurden 2 "
                              "Zeilen, von Zeile 5 bis 6.");
        // Odds of a block are rounded to what five characters hold: 1.5555 becomes 1,556 and
        // 10.126 becomes 10,13. Without a text column the remark is empty.
        QTest::newRow("mehr Nachkommastellen als das Feld fasst")
            << QStringLiteral("1.5555\t3.25\t10.126") << 7 << 0 << Weg::StrgV << QStringList({"1,556 3,25 10,13 | "})
            << QString();
    }
    void bloeckeInDieZeilen()
    {
        QFETCH(QString, text);
        QFETCH(int, zeile);
        QFETCH(int, feld);
        QFETCH(Weg, weg);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, meldung);
        // The rows below the block keep what they hold.
        for (int r = zeile - 1 + static_cast<int>(erwartet.size()); r < AnzSpiele; ++r)
            fenster->Edits[static_cast<std::size_t>(r)][3]->setText(QStringLiteral("bleibt"));
        // Taken after the marker remarks are set, so they belong to the expected state before and
        // after the paste. With two rows from row 4 on, the markers begin at index 5.
        const QStringList vorher = Blatt(*fenster);

        Einfuegen(fenster->Edits[static_cast<std::size_t>(zeile - 1)][static_cast<std::size_t>(feld)], text, weg);

        // The expected sheet is the old one with the block laid over it; `zeile` counts from 1, so
        // row 4 is index 3.
        QStringList soll = vorher;
        for (int k = 0; k < erwartet.size(); ++k)
            soll[zeile - 1 + k] = erwartet[k];
        QCOMPARE(Blatt(*fenster), soll);
        // One step of the history, however many rows it filled.
        QCOMPARE(fenster->verlaufStapel()->undoText(), QStringLiteral("Einfügen"));
        // One undo has to bring back the entire sheet. If each row were a step of its own, the
        // rows pasted before the last would still be filled here.
        fenster->Befehl.rueckgaengig->trigger();
        QCOMPARE(Blatt(*fenster), vorher);
        fenster->Befehl.wiederholen->trigger();
        QCOMPARE(Blatt(*fenster), soll);
        if (meldung.isEmpty()) {
            QVERIFY(Dialoge::Test::meldungen().isEmpty());
        } else {
            // The count is checked first, since index 0 of an empty list is not allowed.
            QCOMPARE(Dialoge::Test::meldungen().size(), 1);
            QVERIFY2(Dialoge::Test::meldungen()[0].text.contains(meldung),
                     qPrintable(Dialoge::Test::meldungen()[0].text));
        }
    }

    // What cannot be read changes nothing and is named.
    void unlesbaresAendertNichts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        // One bad line refuses the whole block, although the lines before and after it could be
        // read. The message counts lines from 1 and quotes the line with its tabs.
        QTest::newRow("eine Zeile ohne drei Quoten")
            << QStringLiteral("A\t2\t3\t4\nB\t2\t3\nC\t2\t3\t4") << QStringLiteral("Zeile 2 („B\t2\t3“)");
        // 0,5 is a number but too small for odds, so the value is refused, not its spelling.
        QTest::newRow("keine Quote") << QStringLiteral("A\t2\t0,5\t4") << QStringLiteral("„0,5“ ist keine Quote");
        QTest::newRow("Wort allein") << QStringLiteral("Bayern") << QStringLiteral("„Bayern“ ist keine Quote");
        // One character above the limit, and digits throughout, so it is the length that is
        // refused.
        QTest::newRow("zu lang") << QString(Import::GroessterEinfuegetext + 1, QLatin1Char('1'))
                                 << QStringLiteral("zu lang");
    }
    void unlesbaresAendertNichts()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        // The paste goes to row 3 and the block A, B, C would reach row 4 with its second line; a
        // value standing there shows whether any part was written before the refusal.
        fenster->Edits[3][1]->setText(QStringLiteral("2,2"));
        const QStringList vorher = Blatt(*fenster);
        Einfuegen(fenster->Edits[2][1], text, Weg::StrgV);
        QCOMPARE(Blatt(*fenster), vorher);
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen()[0].typ, Dialoge::Typ::Fehler);
        QVERIFY2(Dialoge::Test::meldungen()[0].text.contains(meldung), qPrintable(Dialoge::Test::meldungen()[0].text));
    }

    // A number alone goes into the one field as if typed: point as comma, five characters.
    void zahlAlleinNachDerTastenregel_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<bool>("allesMarkiert");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("Punkt, Zeilenumbruch")
            << QString() << false << QStringLiteral("1.85\r\n") << QStringLiteral("1,85");
        // Unlike a block, a number alone is cut off like typed text and not rounded: 12.34567
        // fills the five characters as 12,34, where rounding would give 12,35.
        QTest::newRow("fünf Zeichen") << QString() << false << QStringLiteral("12.34567") << QStringLiteral("12,34");
        QTest::newRow("hinter dem Text") << QStringLiteral("2,") << false << QStringLiteral("5")
                                         << QStringLiteral("2,5");
        QTest::newRow("ersetzt die Markierung")
            << QStringLiteral("9,99") << true << QStringLiteral("3") << QStringLiteral("3");
    }
    void zahlAlleinNachDerTastenregel()
    {
        QFETCH(QString, vorher);
        QFETCH(bool, allesMarkiert);
        QFETCH(QString, text);
        QFETCH(QString, nachher);
        QLineEdit *feld = fenster->Edits[5][0];
        // Text first, then focus, then selection or cursor: setText drops a selection, so the
        // order decides whether the paste replaces the text or is added behind it.
        feld->setText(vorher);
        feld->setFocus();
        if (allesMarkiert)
            feld->selectAll();
        else
            feld->end(false);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(feld->text(), nachher);
        // The row above stays empty. Four empty texts in the pattern of Zeile() leave two
        // separating spaces and " | ", hence three spaces before the bar.
        QCOMPARE(Zeile(*fenster, 4), QStringLiteral("   | "));
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
    }

    // Ctrl+C copies the row as a spreadsheet line; pasted into another row it is the same row.
    void zeileKopierenUndWiederEinfuegen()
    {
        auto &e = fenster->Edits[1];
        e[1]->setText(QStringLiteral("2,38"));
        e[0]->setText(QStringLiteral("3,81"));
        e[2]->setText(QStringLiteral("2,82"));
        e[3]->setText(QStringLiteral("Fortuna Südhafen - VfB Heidekamp"));
        e[0]->setFocus();
        e[0]->selectAll(); // Tab selects the field: still the row
        QTest::keyClick(e[0], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("2,38\t3,81\t2,82\tFortuna Südhafen - VfB Heidekamp"));

        // Pasted with the focus in field 2 of row 10, and still the row arrives from its first
        // odds on.
        Einfuegen(fenster->Edits[9][2], QApplication::clipboard()->text(), Weg::StrgV);
        QCOMPARE(Zeile(*fenster, 9), Zeile(*fenster, 1));

        // An empty remark travels as well: it empties the target's.
        e[3]->clear();
        // Emptied first, so that the text compared next can come from the menu entry alone.
        QApplication::clipboard()->clear();
        KontextmenueWaehlen(e[2], "edit-copy");
        // The tab at the end keeps the empty remark as a fourth column. Row 10 still holds the
        // remark of the first paste, and this column is what clears it.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2,38\t3,81\t2,82\t"));
        Einfuegen(fenster->Edits[9][0], QApplication::clipboard()->text(), Weg::StrgV);
        QCOMPARE(Zeile(*fenster, 9), QStringLiteral("2,38 3,81 2,82 | "));

        // In the remark a part of it that is selected is copied, not the row.
        e[3]->setText(QStringLiteral("Fortuna Südhafen - VfB Heidekamp"));
        e[3]->setFocus();
        // The first seven characters are "Fortuna".
        e[3]->setSelection(0, 7);
        QTest::keyClick(e[3], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Fortuna"));
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
    }

    void planerNimmtEineZeile()
    {
        // The planner has three odds fields and no remark: names in the pasted line are dropped,
        // and a copied line ends after the third number without a tab.
        TFPlaner planer;
        QVERIFY(zeigenUndWarten(&planer));
        std::array<QLineEdit *, 3> edit;
        for (int k = 0; k < 3; ++k)
            edit[static_cast<std::size_t>(k)] = kind<QLineEdit>(&planer, QStringLiteral("Edit%1").arg(k).toLatin1());
        Einfuegen(edit[2], QStringLiteral("SV Ostmark\tUnion Kleinau\t1.57\t2.98\t9.94\n"), Weg::StrgV);
        QCOMPARE(QStringList({edit[1]->text(), edit[0]->text(), edit[2]->text()}),
                 QStringList({"1,57", "2,98", "9,94"}));
        QTest::keyClick(edit[0], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,57\t2,98\t9,94"));
        QCOMPARE(planer.verlaufStapel()->undoText(), QStringLiteral("Einfügen"));

        // The planner holds a single game, so two lines are refused as a whole, even though the
        // first would fit; the odds of the paste before remain.
        Einfuegen(edit[1], QStringLiteral("1.5\t3\t4\n2\t3\t4"), Weg::Kontextmenue);
        QCOMPARE(QStringList({edit[1]->text(), edit[0]->text(), edit[2]->text()}),
                 QStringList({"1,57", "2,98", "9,94"}));
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QVERIFY(Dialoge::Test::meldungen()[0].text.contains(QStringLiteral("2 Zeilen")));

        // A number alone follows the key rule here too and replaces the selection; without
        // selectAll() it would meet the text already in the field.
        edit[0]->selectAll();
        Einfuegen(edit[0], QStringLiteral("3.1"), Weg::UmschaltEinfg);
        QCOMPARE(edit[0]->text(), QStringLiteral("3,1"));
    }
};

QTEST_MAIN(TestZwischenablage)
#include "tst_zwischenablage.moc"
