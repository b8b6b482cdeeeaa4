/*
 * Drives line edits with simulated keys and compares the resulting text and focus. Before each
 * test, and before each row of a data table, init builds a fresh window with two odds fields and a
 * whole-number field, and cleanup deletes it, so no text or filter setting carries over. The later
 * tests leave the fields aside: they look up a window by its object name and let a button's
 * handler fail, reading the error box from the recorded messages.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <QPushButton>

#include "app/dialoge.h"
#include "app/formen.h"
#include "app/logic/var_def.h"
#include "app/schutz.h"
#include "testumgebung.h"

// The key rules through real key events, the window lookup and the handler guard.
class TestFormen : public QObject
{
    Q_OBJECT

    QWidget *fenster = nullptr;
    // Children of `fenster`, in tab order. They die with it in cleanup, so the pointers hold for
    // one test run only.
    QLineEdit *quote1 = nullptr, *quote2 = nullptr, *ganz = nullptr;
    TastenFilter *ganzFilter = nullptr;

private slots:
    void initTestCase() { TestumgebungEinrichten(); }

    void init()
    {
        fenster = new QWidget;
        auto *lay = new QVBoxLayout(fenster);
        for (QLineEdit **feld : {&quote1, &quote2, &ganz}) {
            *feld = new QLineEdit(fenster);
            lay->addWidget(*feld);
        }
        // The two odds fields pass the focus on at Enter. The whole-number field keeps the
        // default, which the test of `beiEnter` relies on.
        for (QLineEdit *feld : {quote1, quote2})
            TastenFilter::installieren(feld, TastenFilter::Regel::Quote)->enterWechseltFokus = true;
        ganzFilter = TastenFilter::installieren(ganz, TastenFilter::Regel::Ganzzahl);
        fenster->show();
        // Focus counts only in an active window; without the wait, the comparisons with
        // QApplication::focusWidget() could run too early.
        QVERIFY(QTest::qWaitForWindowActive(fenster));
    }

    void cleanup() { delete fenster; }

    void regeln_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Quote: Komma und Ziffern") << true << "1,5"
                                                  << "1,5";
        QTest::newRow("Quote: Punkt, Buchstabe, Minus, Leerzeichen") << true << "a.- 2x+3 "
                                                                     << "23";
        // The refused comma leaves no gap: the digits around it join to 125.
        QTest::newRow("Ganzzahl: kein Komma") << false << "12,5"
                                              << "125";
        QTest::newRow("Ganzzahl: nur Ziffern") << false << "-1 0e0."
                                               << "100";
    }
    void regeln()
    {
        QFETCH(bool, quote);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        // The flag picks the field, and with it the rule that init installed there.
        QLineEdit *feld = quote ? quote1 : ganz;
        feld->setFocus();
        QTest::keyClicks(feld, getippt);
        QCOMPARE(feld->text(), erwartet);
    }

    // A limit never cuts a text the program sets (a long odds text from a
    // file): nothing can be added to it, and as it shrinks the limit returns.
    void eingabegrenze_data()
    {
        QTest::addColumn<QString>("gesetzt");
        QTest::addColumn<int>("rueck");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet");
        // The limit is 5 characters, the comma included, so the sixth key is refused.
        QTest::newRow("getippt bis zur Grenze") << "" << 0 << "1,2345"
                                                << "1,234";
        // Seven characters set by the program stay, although the limit is 5; the typed 7 is
        // refused.
        QTest::newRow("gesetzt lang bleibt ganz") << "12,3456" << 0 << "7"
                                                  << "12,3456";
        // Three backspaces leave "12,3", four characters. The 7 fills the last place, and 8 and 9
        // are refused.
        QTest::newRow("gekürzt gilt die Grenze wieder") << "12,3456" << 3 << "789"
                                                        << "12,37";
    }
    void eingabegrenze()
    {
        QFETCH(QString, gesetzt);
        QFETCH(int, rueck);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        // The field belongs to the window, so cleanup deletes it with the others.
        QLineEdit *feld = Eingabefeld(QStringLiteral("Edit1"), 5, fenster);
        fenster->layout()->addWidget(feld);
        TastenFilter::installieren(feld, TastenFilter::Regel::Quote);
        FeldTextSetzen(feld, gesetzt);
        QCOMPARE(feld->text(), gesetzt);
        feld->setFocus();
        // Puts the cursor behind the last character, so that the backspaces shorten the text from
        // its end.
        feld->end(false);
        for (int i = 0; i < rueck; ++i)
            QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, getippt);
        QCOMPARE(feld->text(), erwartet);
    }

    // Editing keys must get through the filter: Backspace turns 1234 into 123, then Delete at the
    // start leaves 23.
    void ruecktasteUndEntfWirken()
    {
        ganz->setFocus();
        QTest::keyClicks(ganz, "1234");
        QTest::keyClick(ganz, Qt::Key_Backspace);
        QTest::keyClick(ganz, Qt::Key_Home);
        QTest::keyClick(ganz, Qt::Key_Delete);
        QCOMPARE(ganz->text(), QStringLiteral("23"));
    }

    void zwischenablageKuerzelWerdenVerworfen()
    {
        QApplication::clipboard()->setText(QStringLiteral("99"));
        // Makes sure the clipboard really holds the text. Otherwise the field would stay at 7 even
        // if the paste went through.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
        quote1->setFocus();
        QTest::keyClicks(quote1, "7");
        QTest::keyClick(quote1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(quote1->text(), QStringLiteral("7"));
    }

    void enterZeilenvorschubUndStrgIGehenEinFeldWeiter()
    {
        quote1->setFocus();
        QTest::keyClick(quote1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), quote2);
        QKeyEvent zeilenvorschub(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, QStringLiteral("\n"));
        QApplication::sendEvent(quote2, &zeilenvorschub);
        QCOMPARE(QApplication::focusWidget(), ganz);
        quote1->setFocus();
        QKeyEvent strgI(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier, QStringLiteral("\t"));
        QApplication::sendEvent(quote1, &strgI);
        QCOMPARE(QApplication::focusWidget(), quote2);
        // The keys moved the focus but left no character behind in either field.
        QCOMPARE(quote1->text(), QString());
        QCOMPARE(quote2->text(), QString());
    }

    void enterImEinsatzfeldRechnetZuerstUndWirdVerworfen()
    {
        QString gesehen;
        // The callback notes what the field holds when Enter arrives: the 50 must already be
        // there. It captures a local variable, so no Enter may reach the field after this test.
        ganzFilter->beiEnter = [&] { gesehen = ganz->text(); };
        ganz->setFocus();
        QTest::keyClicks(ganz, "50");
        QTest::keyClick(ganz, Qt::Key_Return);
        QCOMPARE(gesehen, QStringLiteral("50"));
        QCOMPARE(ganz->text(), QStringLiteral("50"));
        // Enter is used up by the callback and the focus stays, since this filter does not have
        // `enterWechseltFokus` set.
        QCOMPARE(QApplication::focusWidget(), ganz);
    }

    void formVorhandenFindetAuchVersteckteFensterNachExaktemNamen()
    {
        QVERIFY(!FormVorhanden(QStringLiteral("FKal")));
        // On the stack and without a parent, so it is a top-level window that disappears again at
        // the end of the test. It must be found before it was ever shown.
        QWidget kal;
        kal.setObjectName(QStringLiteral("FKal"));
        QVERIFY(FormVorhanden(QStringLiteral("FKal")));
        kal.show();
        kal.hide();
        QVERIFY(FormVorhanden(QStringLiteral("FKal")));
        // Upper and lower case count in the name.
        QVERIFY(!FormVorhanden(QStringLiteral("fkal")));
    }

    void fehlerImHandlerWirdGezeigtUndBeendetNurDieAktion()
    {
        Dialoge::Test::zuruecksetzen();
        QPushButton knopf;
        // A local class can't carry Q_OBJECT. It needs none here, because `verbinde` takes a
        // member function pointer and not a slot name.
        struct Empfaenger : QObject
        {
            int danach = 0;
            void klick()
            {
                // Two commas make no number, so this throws. Schutz catches the error outside
                // `klick`, and the increment after it is never reached.
                TextZuZahl(QStringLiteral("1,2,3"));
                ++danach;
            }
        } empfaenger;
        verbinde(&knopf, &QPushButton::clicked, &empfaenger, &Empfaenger::klick);
        knopf.click();
        QCOMPARE(empfaenger.danach, 0);
        // Exactly one message, with the error's own text: the box is neither left out nor shown
        // twice.
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen().first().text,
                 QStringLiteral("'1,2,3' is not a valid floating point value"));
        QCOMPARE(Dialoge::Test::meldungen().first().titel, QStringLiteral("Sorvenix"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the test class is declared in this source file.
QTEST_MAIN(TestFormen)
#include "tst_formen.moc"
