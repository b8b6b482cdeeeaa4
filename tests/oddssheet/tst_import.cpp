// The import of games from a football-data file into the odds sheet: the
// dialog FImport on the sample files, and the whole command from the odds
// sheet's window with a real modal dialog, a broken file and a large file
// whose reading is cancelled.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "files/einstellungen.h"
#include "files/zuletzt.h"
#include "modal.h"
#include "oddssheet/importfenster.h"
#include "oddssheet/quotenblattfenster.h"
#include "planner/planerfenster.h"
#include "testhilfen.h"
#include "testumgebung.h"
#include "widgets/dialoge.h"

namespace {

// SVX_TESTDATEN has to be a macro holding a string literal, because it is joined to the "/" at
// compile time. The name is read as Latin-1.
QString Daten(const char *name) { return QStringLiteral(SVX_TESTDATEN "/") + QLatin1String(name); }

// Ends the whole test program when a sample can't be read: QVERIFY returns without a value, so it
// can't be used in a function that returns one.
Import::Spieldatei Lies(const char *name)
{
    Import::Leseergebnis e = Import::LeseSpieldateiAusDatei(Daten(name));
    if (!e.ok())
        qFatal("%s: %s", name, qPrintable(e.fehler));
    // A member of a local object isn't moved by itself on return; without std::move the parsed
    // games would be copied.
    return std::move(e.datei);
}

// Stands for an empty odds sheet: true marks a row as free, so the dialog may place games from row
// 1 on.
std::array<bool, AnzSpiele> AlleLeer()
{
    // std::array leaves its elements uninitialised here, hence the fill.
    std::array<bool, AnzSpiele> l;
    l.fill(true);
    return l;
}

// Keeps the box's order, so a comparison with the result checks the order of the entries too.
QStringList Eintraege(QComboBox *box)
{
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

// Ticks (or unticks) the game in the table's line `zeile`; false when refused.
bool Waehlen(TFImport &d, int zeile, bool an = true)
{
    // Goes through the model's check-state role, the way a view ticks a box, so the dialog's own
    // refusals apply and come back as the return value.
    QAbstractItemModel *m = d.TImportSpiele->model();
    return m->setData(m->index(zeile, TFImport::SpalteWahl), an ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QString Zelle(TFImport &d, int zeile, int spalte)
{
    return d.TImportSpiele->model()->index(zeile, spalte).data().toString();
}

QString Zeilentext(const TImportZeile &z)
{
    // `zeile` counts from 0 and is printed from 1. The four texts go in with one arg call, so a
    // percent sign in a remark isn't taken for a placeholder. The odds stand as home, draw, away:
    // "1: 2,3 3,3 3,2 | ...".
    return QStringLiteral("%1: %2 %3 %4 | %5").arg(z.zeile + 1).arg(z.quoten[0], z.quoten[1], z.quoten[2], z.bemerkung);
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private:
    // Holds the broken and the large file the cases write; it is removed with the test object.
    QTemporaryDir ordner;

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        QVERIFY(ordner.isValid());
    }
    // An accepted import stores its source and its closing-odds choice, and the next dialog opens
    // with them. Dropping the settings before and after a case keeps the cases independent of
    // their order.
    void init() { Einstellungen::verwerfen(); }
    void cleanup()
    {
        // Clears the recorded messages, which the cases count from zero.
        Dialoge::Test::zuruecksetzen();
        Einstellungen::verwerfen();
    }

    void quellenFilterUndHinweise()
    {
        TFImport d(Lies("spiele-beispiel.csv"), AlleLeer());
        QCOMPARE(Eintraege(d.CBQuelle), QStringList({"B365 – Bet365", "BW – Bet&Win", "PS – Pinnacle",
                                                     "WH – William Hill", "Max – Höchstquote", "Avg – Durchschnitt"}));
        QCOMPARE(d.CBQuelle->currentText(), QStringLiteral("PS – Pinnacle"));
        QVERIFY(d.cbSchlussquoten->isEnabled());
        // Bet&Win and William Hill drop out of the list here. The selection follows the source and
        // not its position: Pinnacle moves from index 2 to 1 and stays chosen, while the first
        // home odds change from 2,38 to 2,54.
        d.cbSchlussquoten->setChecked(true);
        QCOMPARE(Eintraege(d.CBQuelle),
                 QStringList({"B365 – Bet365", "PS – Pinnacle", "Max – Höchstquote", "Avg – Durchschnitt"}));
        QCOMPARE(d.CBQuelle->currentText(), QStringLiteral("PS – Pinnacle"));
        QCOMPARE(Zelle(d, 0, TFImport::SpalteQuote1), QStringLiteral("2,54"));
        d.cbSchlussquoten->setChecked(false);
        QCOMPARE(Zelle(d, 0, TFImport::SpalteQuote1), QStringLiteral("2,38"));

        QCOMPARE(Eintraege(d.CBLiga), QStringList({"alle", "Z1"}));
        QCOMPARE(d.EVon->date(), QDate(2026, 8, 14));
        // Cast because rowCount() is an int. Before any filter is set, the model has one line for
        // each game the dialog counts as visible.
        const int alle = static_cast<int>(d.sichtbareSpiele().size());
        QCOMPARE(d.TImportSpiele->model()->rowCount(), alle);

        // FC Talheim - Nordstadt lacks bet&win's draw odds: not to be ticked with that source, and says why.
        d.CBQuelle->setCurrentIndex(1);
        QCOMPARE(Zelle(d, 5, TFImport::SpalteHeim), QStringLiteral("FC Talheim"));
        QCOMPARE(Zelle(d, 5, TFImport::SpalteQuote1 + 1), QStringLiteral("–"));
        QCOMPARE(Zelle(d, 5, TFImport::SpalteHinweis), QStringLiteral("nicht wählbar: Quote für „0“ fehlt"));
        // Flag and setData are checked apart: the flag decides whether the view offers a box,
        // setData has to refuse a direct call as well.
        QVERIFY(!(d.TImportSpiele->model()->flags(d.TImportSpiele->model()->index(5, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!Waehlen(d, 5));
        // The counterpart that must keep its tick through both source changes below.
        QVERIFY(Waehlen(d, 4));
        // A source change that spoils a ticked game's odds takes its tick.
        d.CBQuelle->setCurrentIndex(0);
        QVERIFY(Waehlen(d, 5));
        d.CBQuelle->setCurrentIndex(1);
        QCOMPARE(d.gewaehlteSpiele(), std::vector<int>({4}));

        // The dates are inclusive; a game filtered away loses its tick.
        d.EVon->setDate(QDate(2026, 8, 16));
        d.EBis->setDate(QDate(2026, 8, 16));
        // Both ends on the same day leave that day's two games; an exclusive bound would leave
        // none.
        QCOMPARE(d.TImportSpiele->model()->rowCount(), 2);
        QCOMPARE(Zelle(d, 0, TFImport::SpalteDatum), QStringLiteral("16.08.2026"));
        QCOMPARE(Zelle(d, 1, TFImport::SpalteDatum), QStringLiteral("16.08.2026"));
        QCOMPARE(d.gewaehlteSpiele(), std::vector<int>({}));
        // A game without its odds explains itself in the hint column, so no message box may have
        // appeared in the whole case.
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
    }

    void ligenDerFixtures()
    {
        TFImport d(Lies("fixtures-beispiel.csv"), AlleLeer());
        QCOMPARE(Eintraege(d.CBLiga), QStringList({"alle", "Z1", "Z2"}));
        QVERIFY(!d.cbSchlussquoten->isEnabled());
        d.CBLiga->setCurrentText(QStringLiteral("Z2"));
        // Makes sure that the loop below has lines to look at; an empty table would pass it
        // without a check.
        QVERIFY(d.TImportSpiele->model()->rowCount() > 0);
        for (int z = 0; z < d.TImportSpiele->model()->rowCount(); ++z)
            QCOMPARE(Zelle(d, z, TFImport::SpalteLiga), QStringLiteral("Z2"));
    }

    // A file with closing odds only opens on them, so its games can be ticked at once.
    void nurSchlussquoten()
    {
        // The text goes in as bytes, without a file. This layout names its columns League, Home
        // and Away where the other texts here have Div, HomeTeam and AwayTeam.
        Import::Leseergebnis e = Import::LeseSpieldatei(
            "Country,League,Season,Date,Time,Home,Away,HG,AG,Res,PSCH,PSCD,PSCA,AvgCH,AvgCD,AvgCA\n"
            "Brazil,Serie A,2025,29/03/2025,23:30,Gremio,Atletico-MG,1,2,A,2.3,3.3,3.2,2.2,3.2,3.1\n");
        QVERIFY(e.ok());
        TFImport d(std::move(e.datei), AlleLeer());
        QVERIFY(d.cbSchlussquoten->isChecked());
        QCOMPARE(Eintraege(d.CBQuelle), QStringList({"PS – Pinnacle", "Avg – Durchschnitt"}));
        QCOMPARE(Zelle(d, 0, TFImport::SpalteQuote1), QStringLiteral("2,3"));
        QVERIFY(Waehlen(d, 0));
        // Called directly, without an event loop for the dialog; the result can be read from the
        // object afterwards.
        d.BUebernehmenClick();
        // The decimal points become commas, 29/03/2025 becomes 29.03.2025, and the remark is put
        // together from teams, date and league.
        QCOMPARE(Zeilentext(d.Ergebnis().at(0)),
                 QStringLiteral("1: 2,3 3,3 3,2 | Gremio - Atletico-MG (29.03.2025, Serie A)"));

        // The coming games have empty closing cells: even when the closing odds were chosen last time,
        // the dialog opens on the odds before the game.
        Einstellungen::setzen(QStringLiteral("Import/Schlussquoten"), true);
        // The three closing columns exist but their cells are empty, so the header alone can't
        // decide which odds the dialog opens on.
        Import::Leseergebnis kommend = Import::LeseSpieldatei("Div,Date,HomeTeam,AwayTeam,PSH,PSD,PSA,PSCH,PSCD,PSCA\n"
                                                              "Z1,29/08/2026,A,B,2.3,3.3,3.2,,,\n");
        QVERIFY(kommend.ok());
        TFImport k(std::move(kommend.datei), AlleLeer());
        QVERIFY(!k.cbSchlussquoten->isChecked());
        // Works with the opening odds 2,3 3,3 3,2; on the empty closing cells the tick would be
        // refused.
        QVERIFY(Waehlen(k, 0));
    }

    void hoechstensFuenfzehnUndDieFreienZeilen()
    {
        // Forty identical games, so that sixteen can be tried.
        QByteArray text = "Div,Date,HomeTeam,AwayTeam,PSH,PSD,PSA\n";
        for (int i = 0; i < 40; ++i)
            text += "Z1,01/08/2026,Heim " + QByteArray::number(i) + ",Gast,2,3,4\n";
        Import::Leseergebnis e = Import::LeseSpieldatei(text);
        QVERIFY(e.ok());

        // The games are copied, not moved, because a second dialog is built from them further
        // down.
        TFImport d(e.datei, AlleLeer());
        for (int i = 0; i < 15; ++i)
            QVERIFY(Waehlen(d, i));
        // Index 15 is the sixteenth game: refused with one message, and the fifteen ticks before
        // it stay.
        QVERIFY(!Waehlen(d, 15));
        QCOMPARE(d.gewaehlteSpiele().size(), 15u);
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QVERIFY(Dialoge::Test::meldungen()[0].text.contains(QStringLiteral("höchstens fünfzehn")));

        std::array<bool, AnzSpiele> leer = AlleLeer();
        // False marks a row as taken. Indexes 0, 2, 3 and 6 upwards are taken, which leaves 1, 4
        // and 5.
        for (int r : {0, 2, 3})
            leer[static_cast<std::size_t>(r)] = false;
        for (int r = 6; r < AnzSpiele; ++r)
            leer[static_cast<std::size_t>(r)] = false;
        // Free: rows 2, 5 and 6.
        Dialoge::Test::zuruecksetzen();
        TFImport f(e.datei, leer);
        for (int i = 0; i < 3; ++i)
            QVERIFY(Waehlen(f, i));
        QVERIFY(!Waehlen(f, 3));
        QVERIFY(Dialoge::Test::meldungen().value(0).text.contains(QStringLiteral("nur noch 3 freie Zeilen")));
        // Counting from row 1 uses the taken rows as well, so a fourth game fits again.
        f.cbAbZeile1->setChecked(true);
        QVERIFY(Waehlen(f, 3));
        // Back to the free rows only would leave a tick without a row: refused, the box stays ticked.
        f.cbAbZeile1->setChecked(false);
        QVERIFY(f.cbAbZeile1->isChecked());
        // Three ticks are left for three free rows, so the box can now be cleared.
        QVERIFY(Waehlen(f, 3, false));
        f.cbAbZeile1->setChecked(false);
        QVERIFY(!f.cbAbZeile1->isChecked());
        f.BUebernehmenClick();
        // Cast because result() returns an int and QDialog::Accepted is an enumerator.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QStringList zeilen;
        for (const TImportZeile &z : f.Ergebnis())
            zeilen << QString::number(z.zeile + 1);
        QCOMPARE(zeilen, QStringList({"2", "5", "6"}));
    }

    void uebernehmenInDerTabellenreihenfolge()
    {
        TFImport d(Lies("spiele-beispiel.csv"), AlleLeer());
        d.BUebernehmenClick();
        QVERIFY(Dialoge::Test::meldungen().value(0).text.contains(QStringLiteral("kein Spiel gewählt")));
        // A new dialog's result is Rejected too, so this shows that the click with nothing ticked
        // accepted nothing.
        QCOMPARE(d.result(), int(QDialog::Rejected));

        d.cbSchlussquoten->setChecked(true);
        // Ticked in the order 3, 0. The rows follow the table, so game 0 goes into row 1 and game
        // 3 into row 2.
        QVERIFY(Waehlen(d, 3));
        QVERIFY(Waehlen(d, 0));
        d.BUebernehmenClick();
        QStringList zeilen;
        for (const TImportZeile &z : d.Ergebnis())
            zeilen << Zeilentext(z);
        QCOMPARE(zeilen, QStringList({"1: 2,54 4,54 2,6 | Eintracht Weißenberg - SpVgg Hainholz (14.08.2026, Z1)",
                                      "2: 1,61 3,32 10,11 | SV Ostmark - Union Kleinau (15.08.2026, Z1)"}));
        // The choice is kept for the next import.
        QCOMPARE(Einstellungen::wert(QStringLiteral("Import/Quelle")).toString(), QStringLiteral("PS"));
        QCOMPARE(Einstellungen::wert(QStringLiteral("Import/Schlussquoten")).toBool(), true);
        TFImport wieder(Lies("spiele-beispiel.csv"), AlleLeer());
        QVERIFY(wieder.cbSchlussquoten->isChecked());
        wieder.CBQuelle->setCurrentIndex(0);
        wieder.BUebernehmenClick(); // nothing ticked: the choice stays
        QCOMPARE(Einstellungen::wert(QStringLiteral("Import/Quelle")).toString(), QStringLiteral("PS"));
    }

    // Space ticks the game of the line the cursor stands in, wherever in the line; F1 and "Hilfe" open the topic.
    void tastaturUndHilfe()
    {
        // Collects the help topics asked for, in order; F1 and the button must each add the same
        // one.
        QStringList hilfe;
        HilfeAufzeichnen(hilfe);
        TFImport d(Lies("spiele-beispiel.csv"), AlleLeer());
        // Key events and focus need a window that is shown.
        QVERIFY(zeigenUndWarten(&d));
        d.TImportSpiele->setFocus();
        // The cursor stands in the away team's column, so Space has to work outside the tick
        // column.
        d.TImportSpiele->setCurrentIndex(d.TImportSpiele->model()->index(2, TFImport::SpalteGast));
        QTest::keyClick(d.TImportSpiele, Qt::Key_Space);
        QCOMPARE(d.gewaehlteSpiele(), std::vector<int>({2}));
        QTest::keyClick(d.TImportSpiele, Qt::Key_Down);
        QTest::keyClick(d.TImportSpiele, Qt::Key_Space);
        QTest::keyClick(d.TImportSpiele, Qt::Key_Up);
        QTest::keyClick(d.TImportSpiele, Qt::Key_Space);
        QCOMPARE(d.gewaehlteSpiele(), std::vector<int>({3}));
        // What a screen reader says for the tick.
        QCOMPARE(d.TImportSpiele->model()->index(3, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("gewählt"));
        QTest::keyClick(d.TImportSpiele, Qt::Key_F1);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BHilfe")), Qt::LeftButton);
        QCOMPARE(hilfe, QStringList({"Thema 1300", "Thema 1300"}));
        // Enter takes the ticked games.
        QTest::keyClick(d.TImportSpiele, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Ergebnis().size(), 1u);
    }

    // The command from the odds sheet: the file dialog, the real modal dialog, the rows.
    void ausDemQuotenblatt()
    {
        TFMain fenster;
        QVERIFY(zeigenUndWarten(&fenster));
        // The answer has to be queued before the click, because the click runs the whole command.
        Dialoge::Test::dateiWaehlen(Daten("spiele-beispiel-alt.csv"));
        // Set up before the click too: the click returns only once the modal dialog is closed, so
        // the steps must run from inside its event loop. A QVERIFY in the lambda leaves only the
        // lambda, which is why the time limit and the count of steps are checked afterwards.
        ModalWaechter waechter({[](QWidget *w) {
                                   auto *d = qobject_cast<TFImport *>(w);
                                   QVERIFY(d);
                                   QCOMPARE(d->CBQuelle->currentText(), QStringLiteral("P – Pinnacle"));
                                   QVERIFY(Waehlen(*d, 2));
                                   QVERIFY(Waehlen(*d, 3));
                                   QTest::mouseClick(d->BUebernehmen, Qt::LeftButton);
                               }},
                               10000);
        auto *knopf = fenster.findChild<QToolButton *>(QStringLiteral("BImport"));
        QVERIFY(knopf);
        // Without a focus policy, a click on the button leaves the cursor in the field being
        // edited.
        QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!waechter.zeitUeberschritten());
        QCOMPARE(waechter.schritteGetan(), 1);
        // Rows 1 to 3 hold the demonstration bet; the games go into rows 4 and 5.
        QCOMPARE(fenster.Edits[0][1]->text(), QStringLiteral("4,45"));
        // The second index is the outcome, not the place on screen: 1 is the home win, 0 the draw,
        // 2 the away win and 3 the remark.
        QCOMPARE(fenster.Edits[3][1]->text(), QStringLiteral("2,38"));
        QCOMPARE(fenster.Edits[3][0]->text(), QStringLiteral("3,81"));
        QCOMPARE(fenster.Edits[3][2]->text(), QStringLiteral("2,82"));
        QCOMPARE(fenster.Edits[3][3]->text(), QStringLiteral("Fortuna Südhafen - VfB Heidekamp (18.08.2012, Z1)"));
        QCOMPARE(fenster.Edits[4][3]->text(), QStringLiteral("Eintracht Weißenberg - Nordstadt (19.08.2012, Z1)"));
        QVERIFY(fenster.Edits[5][1]->text().isEmpty());
        QVERIFY(fenster.geaendert());
        // The import is one step of the history.
        QCOMPARE(fenster.verlaufStapel()->undoText(), QStringLiteral("Spiele importieren"));
        // One undo empties both imported rows and leaves the demonstration bet alone.
        fenster.Befehl.rueckgaengig->trigger();
        QVERIFY(fenster.Edits[3][1]->text().isEmpty());
        QVERIFY(fenster.Edits[4][3]->text().isEmpty());
        QCOMPARE(fenster.Edits[0][1]->text(), QStringLiteral("4,45"));
        QCOMPARE(Zuletzt::ordner(Zuletzt::Spieltabelle), QStringLiteral(SVX_TESTDATEN));
        // value(0) gives an empty entry when no dialog was recorded, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(Dialoge::Test::dateiDialoge().value(0).titel, QStringLiteral("Spiele importieren"));
        // The first dialog starts in the documents, never in the hidden data folder.
        QCOMPARE(Dialoge::Test::dateiDialoge().value(0).ordner, Zuletzt::dokumente());
        // FPlaner is a global pointer, not part of the window object on the stack, so the case
        // clears it itself; deleting a null pointer does nothing.
        delete FPlaner;
    }

    void kaputteDateiAendertNichts()
    {
        TFMain fenster;
        QVERIFY(zeigenUndWarten(&fenster));
        // The name is that of an ordinary league file; the content has to give the web page away.
        const QString html = ordner.filePath(QStringLiteral("E0.csv"));
        QVERIFY(dateiSchreiben(html, "<!DOCTYPE html>\n<html><body>Fehler 404</body></html>\n"));
        Dialoge::Test::dateiWaehlen(html);
        // The menu entry is the toolbar's command.
        QAction *eintrag = nullptr;
        for (QAction *a : fenster.menuBar()->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Spiele &importieren..."))
                eintrag = a;
        QVERIFY(eintrag);
        // The same QAction object, so triggering the menu entry below tests the button's command
        // as well.
        QCOMPARE(eintrag, fenster.findChild<QToolButton *>(QStringLiteral("BImport"))->defaultAction());
        eintrag->trigger();
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen()[0].typ, Dialoge::Typ::Fehler);
        QVERIFY(Dialoge::Test::meldungen()[0].text.contains(QStringLiteral("Webseite (HTML)")));
        QVERIFY(!fenster.geaendert());
        delete FPlaner;
    }

    // 50 MB: a progress bar that the user can cancel; nothing is shown or changed then.
    void grosseDateiMitFortschrittUndAbbruch()
    {
        // The inner block closes the file before the import reads it, so its last bytes are on
        // disk.
        const QString gross = ordner.filePath(QStringLiteral("gross.csv"));
        {
            QFile f(gross);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray kopf = "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR";
            QByteArray zeile = "E0,01/08/2026,15:00,Heimverein,Gastverein,1,0,H";
            // 36 sources of three odds add 108 columns to the first 8. A line then has 47 + 36 *
            // 15 = 587 characters, 589 with its line end.
            for (int q = 0; q < 36; ++q) {
                kopf +=
                    ",Q" + QByteArray::number(q) + "H,Q" + QByteArray::number(q) + "D,Q" + QByteArray::number(q) + "A";
                zeile += ",2.15,3.45,3.75";
            }
            QVERIFY(f.write(kopf + "\r\n") > 0);
            QByteArray block;
            // Written in blocks of a thousand lines, 589000 bytes at a time; the 50 * 1024 * 1024
            // bytes are passed with the ninetieth block.
            for (int i = 0; i < 1000; ++i)
                block += zeile + "\r\n";
            while (f.size() < 50 * 1024 * 1024)
                QVERIFY(f.write(block) == block.size());
        }
        TFMain fenster;
        QVERIFY(zeigenUndWarten(&fenster));
        Dialoge::Test::dateiWaehlen(gross);
        bool balkenGesehen = false;
        // The first modal window has to be the progress box. findChild without a name takes its
        // first button, and the click must come while the reading is still going on.
        ModalWaechter waechter({[&](QWidget *w) {
                                   balkenGesehen = w->objectName() == QLatin1String("PFortschritt");
                                   QTest::mouseClick(w->findChild<QPushButton *>(), Qt::LeftButton);
                               }},
                               20000);
        fenster.BImportClick();
        QVERIFY(balkenGesehen);
        QVERIFY(!waechter.zeitUeberschritten());
        // A cancel by the user is no error, so nothing is reported.
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
        QVERIFY(!fenster.geaendert());
        delete FPlaner;
    }
};

// Supplies main() with a QApplication. The .moc file has to follow because a class with Q_OBJECT
// is defined in this source file.
QTEST_MAIN(TestImport)
#include "tst_import.moc"
