#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QCategoryAxis>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/ordner.h"
#include "journal/logic/wettbuch.h"
#include "journal/logic/wettliste.h"
#include "journal/verlaufsbild.h"
#include "journal/wettbuchfenster.h"
#include "journal/wetteeintragen.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/systemfenster.h"
#include "planner/planerfenster.h"
#include "files/optionensatz.h"
#include "files/zuletzt.h"
#include "modal.h"
#include "schreibfehler.h"
#include "testhilfen.h"
#include "testumgebung.h"
#include "widgets/bausteine.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"

namespace {

// Amounts worked out here, apart from the program: euros to whole cents,
// rounded half away from zero, as "1.234,56 EUR".
long long cent(long double euro) { return std::llround(euro * 100.0L); }
QString eur(long long c)
{
    const QString vorzeichen = c < 0 ? QStringLiteral("-") : QString();
    const long long b = std::llabs(c);
    QString ganz = QString::number(b / 100);
    for (int i = static_cast<int>(ganz.size()) - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3 EUR").arg(vorzeichen, ganz).arg(b % 100, 2, 10, QLatin1Char('0'));
}

void klick(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
}

void eintippen(QLineEdit *e, const QString &neu)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, neu);
}

TFWetteEintragen *dialog()
{
    return qobject_cast<TFWetteEintragen *>(FensterSuchen(QStringLiteral("FWetteEintragen")));
}

QString panel(QWidget *w, const char *name) { return kind<TPanel>(w, name)->text(); }

} // namespace

// The journal's windows: a bet from each of the three windows into the
// entry dialog and the journal, settled in the journal window, its figures
// against a calculation of the test's own.
class TestWettbuch : public QObject
{
    Q_OBJECT

private:
    TFMain *blatt = nullptr;

    TfrfrTippFeld *zeile(int i) { return kind<TfrfrTippFeld>(blatt, QStringLiteral("frSpiel%1").arg(i).toLatin1()); }
    void spielSetzen(int i, const char *quote, int tipp, const char *text)
    {
        const char *felder[3] = {"Edit1", "Edit0", "Edit2"}; // by tip item
        for (const char *f : {"Edit0", "Edit1", "Edit2"})
            kind<QLineEdit>(zeile(i), f)->setText(QStringLiteral("3"));
        kind<QLineEdit>(zeile(i), felder[tipp])->setText(QLatin1String(quote));
        kind<QLineEdit>(zeile(i), "Edit3")->setText(QString::fromUtf8(text));
        kind<TRadioGroup>(zeile(i), "RGTipp")->setItemIndex(tipp);
        kind<QCheckBox>(zeile(i), "cbTippen")->setChecked(true);
    }
    void nurSpiele(int anzahl)
    {
        for (int i = anzahl + 1; i <= 15; ++i)
            kind<QCheckBox>(zeile(i), "cbTippen")->setChecked(false);
    }
    // The journal window, opened by the odds sheet's button.
    TFWettbuch *journal()
    {
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuchOeffnen"), Qt::LeftButton);
        TFWettbuch *f = WettbuchFenster();
        if (f && !QTest::qWaitForWindowExposed(f))
            qWarning("Wettbuch nicht gezeigt");
        return f;
    }
    // Enters the bet of the open dialog; false when the dialog stayed open.
    bool eintragen()
    {
        TFWetteEintragen *d = dialog();
        if (!d)
            return false;
        klick(d->BEintragen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialog();
    }
    // Sets the results of the selected bet's games by keyboard: '1', '0', '2', 'A'.
    void ergebnisseTippen(TFWettbuch *f, const QList<int> &tasten)
    {
        for (int i = 0; i < tasten.size(); ++i) {
            f->TSpieleDerWette->setFocus();
            f->TSpieleDerWette->setCurrentCell(i, 0);
            QTest::keyClick(f->TSpieleDerWette, static_cast<Qt::Key>(tasten[i]));
        }
    }
    QString zelle(TFWettbuch *f, int zeile, int spalte)
    {
        return f->TWetten->model()->index(zeile, spalte).data().toString();
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // The program ends with the journal open: it must be closed before Qt
    // SQL's list of connections is gone, or the end is a crash.
    void cleanupTestCase() { Wettbuch().oeffnen(); }
    void init()
    {
        Wettbuch().schliessen();
        for (const char *endung : {"", "-wal", "-shm"})
            QFile::remove(WettbuchPfad() + QLatin1String(endung));
        QDir(DatenPfad + QStringLiteral("Sicherungen")).removeRecursively();
        StandardSteuerSetzen(TSteuer{});
        QFile::remove(SystemwetteEinstellungen());
        Optionen = TOptionenSatz();
        blatt = new TFMain;
        QVERIFY(zeigenUndWarten(blatt));
    }
    void cleanup()
    {
        delete dialog();
        delete WettbuchFenster();
        delete blatt;
        blatt = nullptr;
        delete FPlaner;
        Dialoge::Test::zuruecksetzen();
    }

    // An accumulator of the odds sheet: prefilled, entered with the tax "im
    // Hundert", settled by keyboard; a single when one game is marked. The
    // journal file appears only then, never with the odds sheet.
    void ausDemQuotenblatt()
    {
        QVERIFY(!QFile::exists(WettbuchPfad()));
        nurSpiele(2);
        spielSetzen(1, "2,05", 0, "Hamburg - Bremen");
        spielSetzen(2, "1,50", 2, "Köln - Mainz");
        eintippen(kind<QLineEdit>(blatt, "EEinsatz"), QStringLiteral("10"));
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
        TFWetteEintragen *d = dialog();
        QVERIFY2(d, qPrintable(meldungen().join(QLatin1Char('|'))));
        QCOMPARE(d->PArt->text(), QStringLiteral("Kombi"));
        QCOMPARE(d->EEinsatz->text(), QStringLiteral("10,00"));
        QCOMPARE(d->spielFelder.size(), std::size_t{2});
        QCOMPARE(d->spielFelder[0].text->text(), QStringLiteral("Hamburg - Bremen"));
        QCOMPARE(d->spielFelder[0].text->cursorPosition(), 0); // a long text shows its start
        QCOMPARE(d->spielFelder[0].quote->text(), QStringLiteral("2,05"));
        QCOMPARE(d->spielFelder[1].tipp->currentText(), QStringLiteral("2"));
        QVERIFY(std::abs(d->EDatum->dateTime().secsTo(QDateTime::currentDateTime())) < 120);
        d->CBBuchmacher->setCurrentText(QStringLiteral("Wettecke"));
        d->CBSteuer->setCurrentText(QStringLiteral("im Hundert"));
        QCOMPARE(d->ESteuersatz->text(), QStringLiteral("5,3"));
        QVERIFY2(eintragen(), qPrintable(meldungen().join(QLatin1Char('|'))));
        QVERIFY(QFile::exists(WettbuchPfad()));

        TFWettbuch *f = journal();
        QVERIFY(f);
        QCOMPARE(f->TWetten->model()->rowCount(), 1);
        QCOMPARE(zelle(f, 0, TWettListe::Art), QStringLiteral("Kombi"));
        QCOMPARE(f->TSpieleDerWette->rowCount(), 2);
        QCOMPARE(f->TSpieleDerWette->horizontalHeaderItem(3)->text(), QStringLiteral("Ergebnis"));
        QCOMPARE(panel(f, "POffen"), eur(1000));
        ergebnisseTippen(f, {Qt::Key_1});
        // The second game's result from its choice in the column "Ergebnis":
        // "offen", "1", "0", "2", "ausgefallen".
        auto *wahl = qobject_cast<QComboBox *>(f->TSpieleDerWette->cellWidget(1, 3));
        QVERIFY(wahl);
        QCOMPARE(wahl->count(), 5);
        QCOMPARE(wahl->itemText(4), QStringLiteral("ausgefallen"));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        wahl->setFocus();
        // Each step is stored and the games shown anew, the focus kept on the choice.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->TSpieleDerWette->cellWidget(1, 3));
        QCOMPARE(qobject_cast<QComboBox *>(f->TSpieleDerWette->cellWidget(1, 3))->currentText(), QStringLiteral("2"));
        // Runs with 10 / 1,053, at 2,05 × 1,50.
        const long long auszahlung = cent(10.0L / 1.053L * 2.05L * 1.5L);
        QCOMPARE(panel(f, "PSummeEinsatz"), eur(1000));
        QCOMPARE(panel(f, "PSummeAuszahlung"), eur(auszahlung));
        QCOMPARE(panel(f, "PGewinnSumme"), eur(auszahlung - 1000));
        QCOMPARE(panel(f, "POffen"), eur(0));
        QCOMPARE(zelle(f, 0, TWettListe::Zustand), QStringLiteral("gewonnen"));
        QVERIFY(f->Verlauf->accessibleDescription().contains(eur(auszahlung - 1000).chopped(4)));

        // Closing odds typed into the last column: taken / closing − 1, for
        // the accumulator with the products of the games that have them.
        auto schlussquote = [&](int spiel, const QString &text) {
            f->TSpieleDerWette->setFocus();
            f->TSpieleDerWette->setCurrentCell(spiel, 4);
            for (const QChar c : text) // the first key opens the cell's editor
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the table commits an edit after the key
        };
        QCOMPARE(panel(f, "PCLV"), QStringLiteral("–"));
        schlussquote(0, QStringLiteral("1,95"));
        QCOMPARE(panel(f, "PCLV"), QStringLiteral("5,1 %"));
        schlussquote(1, QStringLiteral("1,60"));
        QCOMPARE(panel(f, "PCLV"), QStringLiteral("-1,4 %")); // 2,05 × 1,50 / (1,95 × 1,60) − 1
        schlussquote(1, QStringLiteral("x"));
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(f->TSpieleDerWette->item(1, 4)->text(), QStringLiteral("1,60"));

        // One game: a single, and the bookmaker brings its tax.
        nurSpiele(1);
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
        QVERIFY(dialog());
        QCOMPARE(dialog()->PArt->text(), QStringLiteral("Einzel"));
        dialog()->CBBuchmacher->setCurrentText(QStringLiteral("Wettecke"));
        QCOMPARE(dialog()->CBSteuer->currentText(), QStringLiteral("im Hundert"));
        QVERIFY(eintragen());
        QCOMPARE(f->TWetten->model()->rowCount(), 2);
        QCOMPARE(zelle(f, 0, TWettListe::Art), QStringLiteral("Einzel"));
    }

    // The sheet's own checks come first: nothing marked, its message and no dialog.
    void ungueltigesBlattOeffnetNichts()
    {
        nurSpiele(0);
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
        QVERIFY(!dialog());
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(!QFile::exists(WettbuchPfad()));
    }

    // A system bet "2 aus 3" at 1,00 per row: three rows; two games right
    // pay the one row of theirs.
    void ausDerSystemwette()
    {
        nurSpiele(3);
        spielSetzen(1, "3,10", 0, "A - B");
        spielSetzen(2, "3,20", 1, "C - D");
        spielSetzen(3, "3,35", 2, "E - F");
        QTest::mouseClick(kind<QToolButton>(blatt, "BSystem"), Qt::LeftButton);
        auto *s = qobject_cast<TFSystem *>(FensterSuchen(QStringLiteral("FSystem")));
        QVERIFY(s && QTest::qWaitForWindowExposed(s));
        QVERIFY(kind<QCheckBox>(s, "cbSystem2")->isChecked()); // "2 aus 3" is the window's first choice
        eintippen(kind<QLineEdit>(s, "EReiheneinsatz"), QStringLiteral("1"));
        klick(kind<QPushButton>(s, "BWettbuchSystem"));
        QVERIFY2(meldungen().isEmpty(), qPrintable(meldungen().join(QLatin1Char('|'))));
        TFWetteEintragen *d = dialog();
        QVERIFY(d);
        QCOMPARE(d->PArt->text(), QStringLiteral("System"));
        QCOMPARE(d->PSystem->text(), QStringLiteral("2 aus 3"));
        QCOMPARE(d->EEinsatz->text(), QStringLiteral("3,00"));
        QCOMPARE(d->spielFelder.size(), std::size_t{3});
        QVERIFY(eintragen());

        TFWettbuch *f = journal();
        QVERIFY(f);
        QCOMPARE(zelle(f, 0, TWettListe::QuoteSystem), QStringLiteral("2 aus 3"));
        ergebnisseTippen(f, {Qt::Key_1, Qt::Key_0, Qt::Key_1});
        const long long auszahlung = cent(3.10L * 3.20L);
        QCOMPARE(panel(f, "PSummeAuszahlung"), eur(auszahlung));
        QCOMPARE(panel(f, "PGewinnSumme"), eur(auszahlung - 300));
        // The third game void: every row counts, each void game at 1,00.
        ergebnisseTippen(f, {Qt::Key_1, Qt::Key_0, Qt::Key_A});
        QCOMPARE(panel(f, "PSummeAuszahlung"), eur(cent(3.10L * 3.20L + 3.10L + 3.20L)));
    }

    // The planner's stakes as they stand: the outcome that came pays its
    // stake times its odds; a void game gives every stake back.
    void ausDemPlaner()
    {
        FPlaner = new TFPlaner; // made at start-up in the program
        QTest::mouseClick(kind<QToolButton>(blatt, "BPlaner"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(FPlaner));
        eintippen(kind<QLineEdit>(FPlaner, "Edit3"), QStringLiteral("100"));
        eintippen(kind<QLineEdit>(FPlaner, "Edit0"), QStringLiteral("4,5"));
        eintippen(kind<QLineEdit>(FPlaner, "Edit1"), QStringLiteral("1,6"));
        eintippen(kind<QLineEdit>(FPlaner, "Edit2"), QStringLiteral("8,0"));
        FPlaner->setTippKombi(3);
        StandardSteuerSetzen(TSteuer{TSteuerProfil::ImHundert, 530});
        QTest::mouseClick(kind<QToolButton>(FPlaner, "BWettbuchPlaner"), Qt::LeftButton);
        QVERIFY2(meldungen().isEmpty(), qPrintable(meldungen().join(QLatin1Char('\n'))));
        TFWetteEintragen *d = dialog();
        QVERIFY(d);
        QCOMPARE(d->PArt->text(), QStringLiteral("Einzel"));
        QCOMPARE(d->CBSteuer->currentText(), QStringLiteral("im Hundert")); // the default of new bets
        d->CBSteuer->setCurrentText(QStringLiteral("keine"));
        // The planner's stakes on "1", "0" and "2" as its panels show them.
        const QString auf1 = kind<TPanel>(FPlaner, "PQE1")->text(), auf0 = kind<TPanel>(FPlaner, "PQE0")->text(),
                      auf2 = kind<TPanel>(FPlaner, "PQE2")->text();
        QCOMPARE(d->EPlanEinsatz[0]->text(), auf1);
        QCOMPARE(d->EPlanEinsatz[1]->text(), auf0);
        QCOMPARE(d->EPlanEinsatz[2]->text(), auf2);
        QCOMPARE(d->EPlanQuote[0]->text(), QStringLiteral("1,6"));
        // The planner's payout names that tax: the stake on "1" runs with stake / 1,053.
        const QString hinweis = kind<TPanel>(FPlaner, "PQEG1")->toolTip();
        QVERIFY2(hinweis.contains(QStringLiteral("im Hundert")) &&
                     hinweis.contains(eur(cent(auf1.toLongLong() / 1.053L * 1.6L))),
                 qPrintable(hinweis));
        const long long summe = (auf1.toLongLong() + auf0.toLongLong() + auf2.toLongLong()) * 100;
        QCOMPARE(d->EEinsatz->text(), eur(summe).chopped(4));
        QVERIFY(eintragen());

        TFWettbuch *f = journal();
        QVERIFY(f);
        QCOMPARE(zelle(f, 0, TWettListe::Art), QStringLiteral("Einzel"));
        ergebnisseTippen(f, {Qt::Key_1});
        const long long auszahlung = cent(auf1.toLongLong() * 1.6L);
        QCOMPARE(panel(f, "PSummeAuszahlung"), eur(auszahlung));
        QCOMPARE(panel(f, "PGewinnSumme"), eur(auszahlung - summe));
        ergebnisseTippen(f, {Qt::Key_A});
        QCOMPARE(panel(f, "PGewinnSumme"), eur(0));
    }

    // Cash-out, deletion (asked first), undo with Ctrl+Z, editing (asked first).
    void auszahlenLoeschenRueckgaengig()
    {
        TWette w;
        w.zeit = QDateTime(QDate(2026, 12, 20), QTime(18, 30));
        w.art = TWettArt::Einzel;
        w.einsatz = 2000;
        w.spiele.push_back({QStringLiteral("X - Y"), 0, QStringLiteral("2,50"), 2.5, false, TErgebnis::Offen, {}, 0});
        Wettbuch().oeffnen();
        Wettbuch().eintragen(w);
        TFWettbuch *f = journal();
        QVERIFY(f);

        ModalWaechter waechter({[](QWidget *d) {
            auto *frage = qobject_cast<QInputDialog *>(d);
            QVERIFY(frage);
            frage->setTextValue(QStringLiteral("31,50"));
            frage->accept();
        }});
        klick(f->BAusgezahlt);
        QCOMPARE(waechter.schritteGetan(), 1);
        QCOMPARE(zelle(f, 0, TWettListe::Zustand), QStringLiteral("ausgezahlt"));
        QCOMPARE(panel(f, "PGewinnSumme"), eur(1150));
        QCOMPARE(panel(f, "PTrefferquote"), QStringLiteral("100 %"));

        Dialoge::Test::antworteMit(Dialoge::Nein);
        klick(f->BLoeschen);
        QCOMPARE(f->TWetten->model()->rowCount(), 1);
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick(f->BLoeschen);
        QCOMPARE(f->TWetten->model()->rowCount(), 0);
        QCOMPARE(Dialoge::Test::meldungen().size(), 2);
        QVERIFY(Dialoge::Test::meldungen()[0].text.contains(QStringLiteral("gelöscht")));

        QVERIFY(f->aRueckgaengig->isEnabled());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f->TWetten, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->TWetten->model()->rowCount(), 1);
        QCOMPARE(zelle(f, 0, TWettListe::Zustand), QStringLiteral("ausgezahlt"));
        QVERIFY(!f->aRueckgaengig->isEnabled()); // the last change only

        // Editing asks before it stores.
        klick(f->BBearbeiten);
        TFWetteEintragen *d = dialog();
        QVERIFY(d);
        eintippen(d->EEinsatz, QStringLiteral("25"));
        Dialoge::Test::antworteMit(Dialoge::Nein);
        klick(d->BEintragen);
        QVERIFY(dialog());
        QCOMPARE(zelle(f, 0, TWettListe::Einsatz), QStringLiteral("20,00"));
        QCOMPARE(Dialoge::Test::meldungen().last().text, QStringLiteral("Soll die Wette geändert werden?"));
        Dialoge::Test::antworteMit(Dialoge::Ja);
        QVERIFY(eintragen());
        QCOMPARE(zelle(f, 0, TWettListe::Einsatz), QStringLiteral("25,00"));

        // Escape and Ctrl+W close the window; it comes back as it was.
        for (const QKeySequence &taste : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTest::keySequence(f->TWetten, taste);
            QVERIFY2(!f->isVisible(), qPrintable(taste.toString()));
            QCOMPARE(journal(), f);
        }
    }

    // The entry dialog closes on Ctrl+W and on Escape without entering, and
    // opens again at the size it was left at.
    void eintragenSchliessenUndPlatz()
    {
        nurSpiele(1);
        spielSetzen(1, "2,05", 0, "Hamburg - Bremen");
        QSize groesse;
        for (const QKeySequence &taste : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
            QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
            QPointer<TFWetteEintragen> d = dialog();
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (groesse.isValid())
                QCOMPARE(d->size(), groesse);
            groesse = d->size() + QSize(37, 23);
            d->resize(groesse);
            QTest::keySequence(d->EEinsatz, taste);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!d, qPrintable(taste.toString()));
        }
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
        QVERIFY(dialog());
        QCOMPARE(dialog()->size(), groesse);
        QVERIFY(!QFile::exists(WettbuchPfad()) || Wettbuch().wetten().empty());
    }

    // A row clicked with the mouse shows its bet's games and takes the
    // commands, as one reached by the keyboard does.
    void mausWaehltWette()
    {
        TWette einzel;
        einzel.zeit = QDateTime(QDate(2026, 12, 20), QTime(18, 30));
        einzel.art = TWettArt::Einzel;
        einzel.einsatz = 1000;
        einzel.spiele.push_back(
            {QStringLiteral("X - Y"), 0, QStringLiteral("2,50"), 2.5, false, TErgebnis::Offen, {}, 0});
        TWette kombi = einzel;
        kombi.zeit = einzel.zeit.addDays(1);
        kombi.art = TWettArt::Kombi;
        kombi.spiele.push_back(
            {QStringLiteral("U - V"), 2, QStringLiteral("1,80"), 1.8, false, TErgebnis::Offen, {}, 0});
        Wettbuch().oeffnen();
        Wettbuch().eintragen(einzel);
        Wettbuch().eintragen(kombi);
        TFWettbuch *f = journal();
        QVERIFY(f);
        for (const int zeile : {1, 0, 1}) {
            const QRect r = f->TWetten->visualRect(f->TWetten->model()->index(zeile, TWettListe::Spiele));
            QTest::mouseClick(f->TWetten->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(f->TSpieleDerWette->rowCount(), zeile == 0 ? 2 : 1);
            QVERIFY(f->BAusgezahlt->isEnabled());
        }
        ergebnisseTippen(f, {Qt::Key_1});
        QCOMPARE(zelle(f, 1, TWettListe::Zustand), QStringLiteral("gewonnen"));
        QCOMPARE(f->TSpieleDerWette->rowCount(), 1);
    }

    // Period, bookmaker and kind change list, figures and chart together.
    void filterAendertKennzahlen()
    {
        Wettbuch().oeffnen();
        Wettbuch().setzeHeute(QDate(2027, 1, 15));
        struct Fall
        {
            QDate tag;
            const char *buchmacher;
            TWettArt art;
            long long einsatz;
            TErgebnis ergebnis;
        };
        const Fall faelle[] = {{QDate(2027, 1, 10), "Nord", TWettArt::Einzel, 1000, TErgebnis::Eins},
                               {QDate(2026, 12, 28), "Nord", TWettArt::Kombi, 500, TErgebnis::Zwei},
                               {QDate(2026, 6, 1), "Süd", TWettArt::Einzel, 2000, TErgebnis::Eins}};
        for (const Fall &c : faelle) {
            TWette w;
            w.zeit = QDateTime(c.tag, QTime(12, 0));
            w.art = c.art;
            w.buchmacher = QString::fromUtf8(c.buchmacher);
            w.einsatz = c.einsatz;
            for (int i = 0; i < (c.art == TWettArt::Kombi ? 2 : 1); ++i)
                w.spiele.push_back({QString(), 0, QStringLiteral("2,00"), 2.0, false, c.ergebnis, {}, 0});
            Wettbuch().eintragen(w);
        }
        TFWettbuch *f = journal();
        QVERIFY(f);
        struct Sicht
        {
            int zeitraum;
            const char *buchmacher;
            int art; // item of CBFilterArt
            int zeilen;
            long long einsatz, gewinn;
        };
        // Won singles pay double, the lost accumulator nothing.
        const Sicht sichten[] = {{3, "alle Buchmacher", 0, 3, 3500, 1000 + 2000 - 500},
                                 {0, "alle Buchmacher", 0, 1, 1000, 1000},
                                 {1, "alle Buchmacher", 0, 2, 1500, 500},
                                 {3, "Nord", 0, 2, 1500, 500},
                                 {3, "alle Buchmacher", 3, 2, 3000, 3000},
                                 {2, "Süd", 0, 0, 0, 0}};
        for (const Sicht &s : sichten) {
            f->CBZeitraum->setCurrentIndex(s.zeitraum);
            f->CBFilterBuchmacher->setCurrentText(QString::fromUtf8(s.buchmacher));
            f->CBFilterArt->setCurrentIndex(s.art);
            const QString fall =
                QStringLiteral("%1/%2/%3").arg(s.zeitraum).arg(QString::fromUtf8(s.buchmacher)).arg(s.art);
            QVERIFY2(f->TWetten->model()->rowCount() == s.zeilen, qPrintable(fall));
            QVERIFY2(panel(f, "PSummeEinsatz") == eur(s.einsatz), qPrintable(fall));
            QVERIFY2(panel(f, "PGewinnSumme") == eur(s.gewinn), qPrintable(fall));
            QVERIFY2(f->Verlauf->punkte() == s.zeilen, qPrintable(fall));
        }
        // The chart's tooltips name date and amount: the cumulative profit
        // after each settled bet, the profit of each month.
        f->CBZeitraum->setCurrentIndex(3);
        f->CBFilterBuchmacher->setCurrentIndex(0);
        f->CBFilterArt->setCurrentIndex(0);
        QCOMPARE(f->Verlauf->hinweis(0), QStringLiteral("01.06.2026: 20,00 EUR"));
        QCOMPARE(f->Verlauf->hinweis(2), QStringLiteral("10.01.2027: 25,00 EUR"));
        f->CBAnsicht->setCurrentIndex(1);
        QCOMPARE(f->Verlauf->punkte(), 8); // June 2026 to January 2027
        QCOMPARE(f->Verlauf->hinweis(6), QStringLiteral("Dezember 2026: -5,00 EUR"));
        f->CBAnsicht->setCurrentIndex(0);

        // What the filter shows is printed: the window's panel on the first
        // page, every bet listed on the next.
        f->CBZeitraum->setCurrentIndex(3);
        f->CBFilterBuchmacher->setCurrentIndex(0);
        const QString pdf = DatenPfad + QStringLiteral("wettbuch.pdf");
        Dialoge::Test::druckenIn(pdf);
        f->Befehl.drucken->trigger();
        QFile gedruckt(pdf);
        QVERIFY(gedruckt.open(QIODevice::ReadOnly));
        const QByteArray seiten = gedruckt.readAll();
        QVERIFY(seiten.startsWith("%PDF-"));
        QCOMPARE(seiten.count("/Type /Page\n") + seiten.count("/Type /Page\r") + seiten.count("/Type /Page/"), 2);
        gedruckt.close();
        QVERIFY(gedruckt.remove());
    }

    // A commit that fails (the sync of the journal file) keeps the last
    // committed state and everything typed in the dialog, with the reason.
    void fehlgeschlagenerSchreibvorgangBehaeltEingaben()
    {
        QVERIFY(Schreibfehler::geladen());
        nurSpiele(1);
        spielSetzen(1, "1,80", 0, "Eins - Zwei");
        eintippen(kind<QLineEdit>(blatt, "EEinsatz"), QStringLiteral("10"));
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuch"), Qt::LeftButton);
        TFWetteEintragen *d = dialog();
        QVERIFY(d);
        d->ENotiz->setText(QStringLiteral("nicht verlieren"));
        {
            const Schreibfehler::Scharf fehler(DatenPfad, Schreibfehler::Art::Sync, EIO);
            QVERIFY(!eintragen());
        }
        QCOMPARE(meldungen().size(), 1);
        QVERIFY2(meldungen()[0].contains(QStringLiteral("nicht gespeichert")), qPrintable(meldungen()[0]));
        QCOMPARE(dialog()->ENotiz->text(), QStringLiteral("nicht verlieren"));
        QCOMPARE(dialog()->spielFelder[0].quote->text(), QStringLiteral("1,80"));
        QCOMPARE(Wettbuch().anzahl(), 0);
        // Once the disk works again the same input goes in.
        QVERIFY(eintragen());
        QCOMPARE(Wettbuch().anzahl(), 1);
    }

    // A damaged journal is kept as it is: a German message, no window; with
    // a backup the user may put it in its place, the damaged file kept aside.
    void beschaedigtesWettbuch()
    {
        Wettbuch().oeffnen();
        Wettbuch().setzeHeute(QDate(2027, 1, 2));
        TWette w;
        w.zeit = QDateTime(QDate(2027, 1, 1), QTime(20, 0));
        w.art = TWettArt::Einzel;
        w.einsatz = 500;
        w.spiele.push_back(
            {QStringLiteral("Alt - Neu"), 0, QStringLiteral("2,00"), 2.0, false, TErgebnis::Offen, {}, 0});
        const QString erste = Wettbuch().eintragen(w);
        Wettbuch().eintragen(w); // its first change of the day backs up the journal with the first bet
        QCOMPARE(Wettbuch().sicherungen().size(), 1);
        Wettbuch().schliessen();
        QByteArray muell(4096, 'x');
        muell.replace(0, 16, "SQLite format 3");
        QVERIFY(dateiSchreiben(WettbuchPfad(), muell));
        for (const char *endung : {"-wal", "-shm"})
            QFile::remove(WettbuchPfad() + QLatin1String(endung));

        Dialoge::Test::antworteMit(Dialoge::Nein);
        QTest::mouseClick(kind<QToolButton>(blatt, "BWettbuchOeffnen"), Qt::LeftButton);
        QVERIFY(!WettbuchFenster());
        QCOMPARE(meldungen().size(), 1);
        QVERIFY2(meldungen()[0].contains(QStringLiteral("Sicherung")) &&
                     meldungen()[0].contains(QStringLiteral("bleibt, wie sie ist")),
                 qPrintable(meldungen()[0]));
        QFile f(WettbuchPfad());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), muell);
        f.close();

        Dialoge::Test::antworteMit(Dialoge::Ja);
        TFWettbuch *fenster = journal();
        QVERIFY(fenster);
        QCOMPARE(fenster->TWetten->model()->rowCount(), 1);
        QCOMPARE(fenster->gewaehlteId(), erste);
        const QStringList beiseite =
            QDir(DatenPfad).entryList({QStringLiteral("Wettbuch.sqlite.beschaedigt-*")}, QDir::Files);
        QCOMPARE(beiseite.size(), 1);
        // "Sicherung wiederherstellen..." lists the backups and asks before one replaces the journal.
        Wettbuch().eintragen(w);
        fenster->neuLaden();
        QCOMPARE(fenster->TWetten->model()->rowCount(), 2);
        ModalWaechter waechter({[](QWidget *d) {
            auto *frage = qobject_cast<QInputDialog *>(d);
            QVERIFY(frage);
            QCOMPARE(frage->comboBoxItems(), QStringList{QStringLiteral("Wettbuch-2027-01-02.sqlite")});
            frage->accept();
        }});
        Dialoge::Test::antworteMit(Dialoge::Ja);
        fenster->Befehl.sicherung->trigger();
        QCOMPARE(waechter.schritteGetan(), 1);
        QCOMPARE(fenster->TWetten->model()->rowCount(), 1);
        QFile alt(DatenPfad + beiseite[0]);
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), muell);
        alt.close();
        QVERIFY(alt.remove());
    }

    // "Exportieren..." writes the bets shown; "Importieren..." of that file
    // adds only what is missing.
    void exportUndImport()
    {
        Wettbuch().oeffnen();
        for (const char *buchmacher : {"Nord", "Süd"}) {
            TWette w;
            w.zeit = QDateTime(QDate(2026, 11, 3), QTime(9, 15));
            w.art = TWettArt::Einzel;
            w.buchmacher = QString::fromUtf8(buchmacher);
            w.einsatz = 1000;
            w.notiz = QStringLiteral("=1+1");
            w.spiele.push_back(
                {QStringLiteral("A - B"), 2, QStringLiteral("3,40"), 3.4, false, TErgebnis::Zwei, {}, 0});
            Wettbuch().eintragen(w);
        }
        TFWettbuch *f = journal();
        QVERIFY(f);
        f->CBFilterBuchmacher->setCurrentText(QStringLiteral("Nord"));
        // The dialogs start in the documents folder, then in the folder of
        // the last file; the export names the file it wrote.
        QTemporaryDir ablage;
        const QString pfad = ablage.filePath(QStringLiteral("export.csv"));
        Dialoge::Test::dateiWaehlen(pfad);
        f->Befehl.exportieren->trigger();
        QCOMPARE(Dialoge::Test::dateiDialoge().last().ordner, Zuletzt::dokumente());
        QCOMPARE(meldungen().last(),
                 QStringLiteral("Die Wetten wurden in %1 gespeichert.").arg(QDir::toNativeSeparators(pfad)));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        datei.close();
        QVERIFY(inhalt.startsWith("\xEF\xBB\xBF"));
        QVERIFY(inhalt.contains("Nord") && !inhalt.contains(QStringLiteral("Süd").toUtf8()));
        QVERIFY(inhalt.contains("'=1+1"));

        f->CBFilterBuchmacher->setCurrentIndex(0);
        QCOMPARE(f->TWetten->model()->rowCount(), 2);
        Dialoge::Test::dateiWaehlen(pfad);
        f->Befehl.importieren->trigger();
        QCOMPARE(Dialoge::Test::dateiDialoge().last().ordner, ablage.path());
        QCOMPARE(f->TWetten->model()->rowCount(), 2);
        QCOMPARE(meldungen().last(), QStringLiteral("Keine neue Wette eingelesen; 1 stand schon im Wettbuch."));
    }

    // The chart reads on a light and on a dark desktop: its labels and its
    // line stand out from its background in both.
    void verlaufHellUndDunkel()
    {
        TVerlauf bild;
        TAuswertung a;
        a.verlauf = {{QDateTime(QDate(2027, 1, 3), QTime(12, 0)), 1500},
                     {QDateTime(QDate(2027, 1, 9), QTime(12, 0)), -250}};
        bild.setzen(a);
        QPalette dunkel;
        for (auto [rolle, farbe] : {std::pair{QPalette::Window, QColor(45, 45, 45)},
                                    {QPalette::Base, QColor(30, 30, 30)},
                                    {QPalette::WindowText, QColor(230, 230, 230)},
                                    {QPalette::Text, QColor(230, 230, 230)}})
            dunkel.setColor(rolle, farbe);
        for (const QPalette &p : {QApplication::palette(), dunkel}) {
            bild.setPalette(p);
            QChart *c = bild.chart();
            const QColor grund = c->backgroundBrush().color();
            QCOMPARE(grund, p.color(QPalette::Base));
            for (QAbstractAxis *achse : c->axes())
                QVERIFY(Kontrast(achse->labelsColor(), grund) >= 4.5);
            QVERIFY(Kontrast(c->titleBrush().color(), grund) >= 4.5);
            auto *linie = qobject_cast<QLineSeries *>(c->series().value(0));
            QVERIFY(linie);
            QVERIFY(Kontrast(linie->pen().color(), grund) >= 3.0);
        }
        QVERIFY(bild.accessibleDescription().contains(QStringLiteral("-2,50")));
    }

    // The date axis names each of its days once, also for one bet or a few on one day.
    void verlaufAchseZeigtJedenTagEinmal()
    {
        const QDateTime t(QDate(2027, 1, 3), QTime(1, 34));
        for (const std::vector<std::int64_t> &gewinne :
             {std::vector<std::int64_t>{1000}, {1000, -500, 200}, {1000, -500, 200, 300, 100, -50}}) {
            TAuswertung a;
            for (std::size_t i = 0; i < gewinne.size(); ++i)
                a.verlauf.push_back({t.addSecs(static_cast<qint64>(i) * 3 * 3600 * 4), gewinne[i]});
            TVerlauf bild;
            bild.setzen(a);
            QDateTimeAxis *x = nullptr;
            for (QAbstractAxis *achse : bild.chart()->axes())
                if (auto *d = qobject_cast<QDateTimeAxis *>(achse))
                    x = d;
            QVERIFY(x);
            QStringList texte;
            const qint64 von = x->min().toMSecsSinceEpoch(), bis = x->max().toMSecsSinceEpoch();
            for (int k = 0; k < x->tickCount(); ++k)
                texte << QDateTime::fromMSecsSinceEpoch(von + (bis - von) * k / (x->tickCount() - 1))
                             .toString(x->format());
            QCOMPARE(QSet<QString>(texte.begin(), texte.end()).size(), texte.size());
        }
    }

    // Two years of months: every month a bar, but only so many labels that
    // each has room ("Jan 25", "Apr 25", ...) instead of 24 cut to "...".
    void monateBeschriftetMitPlatz()
    {
        TAuswertung a;
        for (int m = 0; m < 24; ++m)
            a.monate.push_back({2025 + m / 12, m % 12 + 1, (m % 3 == 0 ? -1 : 1) * 1000});
        TVerlauf bild;
        bild.resize(560, 260);
        bild.setzen(a);
        bild.setAnsicht(TVerlauf::Ansicht::Monate);
        QCategoryAxis *x = nullptr;
        for (QAbstractAxis *achse : bild.chart()->axes(Qt::Horizontal))
            x = qobject_cast<QCategoryAxis *>(achse);
        QVERIFY(x);
        const QStringList texte = x->categoriesLabels();
        QVERIFY2(texte.size() >= 4 && texte.size() <= 12, qPrintable(texte.join(QLatin1Char('|'))));
        QCOMPARE(texte.first(), QStringLiteral("Jan 25"));
        QCOMPARE(x->endValue(texte.first()), 0.0);
        QVERIFY(x->min() < 0 && x->max() > 23);
    }

    // The odds sheet's payout names the tax when the default profile isn't "keine".
    void gewinnHinweisNenntSteuer()
    {
        nurSpiele(1);
        spielSetzen(1, "2,00", 0, "");
        eintippen(kind<QLineEdit>(blatt, "EEinsatz"), QStringLiteral("10"));
        QAction *berechnen = blatt->findChild<QAction *>(QStringLiteral("Allesberechnen1"));
        QVERIFY(berechnen);
        berechnen->trigger();
        QVERIFY(kind<TPanel>(blatt, "PGewinn")->toolTip().isEmpty());
        StandardSteuerSetzen(TSteuer{TSteuerProfil::VomReingewinn, 530});
        berechnen->trigger();
        const QString hinweis = kind<TPanel>(blatt, "PGewinn")->toolTip();
        QVERIFY2(hinweis.contains(QStringLiteral("vom Reingewinn")) && hinweis.contains(QStringLiteral("19,47")),
                 qPrintable(hinweis));
    }
};

QTEST_MAIN(TestWettbuch)
#include "tst_wettbuch.moc"
