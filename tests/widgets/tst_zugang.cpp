/*
 * Runs both application windows for real and checks the name, description, value and tooltip texts
 * they expose, plus the value-change events they send. Widgets are addressed by slash-separated
 * object-name paths, resolved to a widget and then queried through its accessibility interface.
 * The two windows are built once and shared by all tests, which run in declaration order, so a
 * test that edits fields puts the starting figures back. Announcements go through a file-wide list
 * that is emptied after each test. Expected numbers use the decimal comma and depend on the data
 * the windows start with.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "oddssheet/logic/spielzeile.h"
#include "widgets/zugang.h"
#include "oddssheet/quotenblattfenster.h"
#include "planner/planerfenster.h"
#include "files/optionensatz.h"
#include "testumgebung.h"

namespace {

struct Ansage
{
    // Only compared with a widget's address, never dereferenced, so an entry doesn't keep its
    // object alive.
    QObject *objekt;
    QString wert;
};
// File-wide because the recorder is a plain function pointer and can't carry a test object with
// it.
QList<Ansage> ansagen;

// The type check makes the downcast valid: in Qt, ValueChanged events are
// QAccessibleValueChangeEvent objects. The value is stored as text at once, since the event need
// not outlive the call.
void mitschreiben(QAccessibleEvent *ereignis)
{
    if (ereignis->type() == QAccessible::ValueChanged)
        ansagen << Ansage{ereignis->object(), static_cast<QAccessibleValueChangeEvent *>(ereignis)->value().toString()};
}

// Qt keeps ownership of the returned interface, so callers must not delete it. The result is null
// when Qt has no interface for the widget.
QAccessibleInterface *zugang(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

} // namespace

// What a screen reader learns from the odds sheet and the planner, read
// through Qt's accessibility interface.
class TestZugang : public QObject
{
    Q_OBJECT

    QWidget *steuerelement(const QString &pfad)
    {
        // The first path segment only picks the window: anything not starting with "FPlaner" is
        // looked up in FMain. "FMain/frSpiel3/Edit1" goes from FMain to frSpiel3 to Edit1, which
        // matters because names such as Edit1 recur in several rows.
        QWidget *w = pfad.startsWith(QLatin1String("FPlaner")) ? static_cast<QWidget *>(FPlaner) : FMain;
        for (const QString &name : pfad.split(QLatin1Char('/')).mid(1))
            w = kind<QWidget>(w, name.toLatin1().constData());
        return w;
    }

    QWidget *zeilenFeld(int zeile, const char *name)
    {
        return steuerelement(QStringLiteral("FMain/frSpiel%1/%2").arg(zeile).arg(QLatin1String(name)));
    }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        // Options are reset to their defaults before the windows are constructed, so both start
        // from the same settings.
        Optionen = TOptionenSatz();
        FMain = new TFMain;
        FPlaner = new TFPlaner;
        QVERIFY(zeigenUndWarten(FMain));
    }

    void cleanupTestCase()
    {
        delete FMain;
        delete FPlaner;
    }

    // Qt Test calls this after every test function and every data row, also after a failed one. It
    // resets the recorder and dialogs but not the field contents.
    void cleanup()
    {
        ZugangTest::mithoeren(nullptr);
        ansagen.clear();
        Dialoge::Test::zuruecksetzen();
    }

    void namenAusBeschriftung_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wert");
        QTest::newRow("Quote") << "FMain/frSpiel3/Edit1"
                               << "Quote für Ausgang 1, Spiel 3"
                               << "2,85";
        QTest::newRow("Quote 0") << "FMain/frSpiel1/Edit0"
                                 << "Quote für Ausgang 0, Spiel 1"
                                 << "3,8";
        QTest::newRow("Einsatz") << "FMain/EEinsatz"
                                 << "Wetteinsatz in EUR"
                                 << "10";
        QTest::newRow("Gewinn") << "FMain/PGewinn"
                                << "Gewinn"
                                << "52,1";
        QTest::newRow("FI der Zeile") << "FMain/frSpiel2/PFI"
                                      << "Fairniss-Index, Spiel 2"
                                      << "1,1138";
        QTest::newRow("Provision") << "FMain/PProvi"
                                   << "Buchmacherprovision in %"
                                   << "27,83";
        QTest::newRow("Werkzeug") << "FMain/BBeenden"
                                  << "Beenden"
                                  << "";
        // Object numbers don't follow the outcome: Image3 in a sheet row and Image1 in the planner
        // both clear outcome 2.
        QTest::newRow("Leeren") << "FMain/frSpiel3/Image3"
                                << "Quote für Ausgang 2 löschen, Spiel 3"
                                << "";
        QTest::newRow("Hilfebild") << "FMain/Panel12/Image1"
                                   << "Hilfe zur Buchmacherprovision"
                                   << "";
        QTest::newRow("Planer FI") << "FPlaner/PFI"
                                   << "Fairniss-Index"
                                   << "0,9722";
        QTest::newRow("Planer Einsatz") << "FPlaner/Edit3"
                                        << "Wetteinsatz in EUR"
                                        << "100";
        // With odds 1,6 / 4,5 / 8,0 and a stake of 100, outcome 1 gets 0,625 / 0,9722 of it, or
        // 64,29, shown as 64. Outcome 0 gets 0,2222 / 0,9722, or 22,86, hence the 23 of the slider
        // below.
        QTest::newRow("Planer Anteil") << "FPlaner/PGew1"
                                       << "Quotengewichteter Einsatz für Ausgang 1"
                                       << "64";
        QTest::newRow("Planer Leeren") << "FPlaner/Image1"
                                       << "Quote für Ausgang 2 löschen"
                                       << "";
        QTest::newRow("Planer Balken") << "FPlaner/scroll0"
                                       << "Einsatz für Ausgang 0 verschieben"
                                       << "23";
    }

    void namenAusBeschriftung()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        QFETCH(QString, wert);
        QAccessibleInterface *z = zugang(steuerelement(pfad));
        QVERIFY(z);
        QCOMPARE(z->text(QAccessible::Name), name);
        QVERIFY(!z->text(QAccessible::Description).isEmpty());
        QCOMPARE(z->text(QAccessible::Value), wert);
        if (auto *panel = qobject_cast<TPanel *>(z->object())) { // read as text, too
            QVERIFY(z->textInterface());
            QCOMPARE(z->textInterface()->text(0, z->textInterface()->characterCount()), panel->text());
        }
    }

    void jedesFeldErgebnisUndBildknopfHatEinenNamen()
    {
        for (QWidget *fenster : {static_cast<QWidget *>(FMain), static_cast<QWidget *>(FPlaner)}) {
            QList<QWidget *> pruefen;
            for (QLineEdit *feld : fenster->findChildren<QLineEdit *>())
                pruefen << feld;
            // Only buttons without text need checking here, as a caption can already serve as the
            // name. Check boxes are left out even when their text is empty.
            for (QAbstractButton *knopf : fenster->findChildren<QAbstractButton *>())
                if (knopf->text().isEmpty() && !qobject_cast<QCheckBox *>(knopf) &&
                    !knopf->objectName().startsWith(QLatin1String("qt_"))) // Qt's own menu-bar extension
                    pruefen << knopf;
            for (TPanel *panel : fenster->findChildren<TPanel *>())
                if (!panel->objectName().isEmpty()) // the named ones, not column headers
                    pruefen << panel;
            // Guards against a search that finds too little: with an empty list the loop below
            // would pass without testing anything. The threshold applies to each window
            // separately.
            QVERIFY(pruefen.size() > 20);
            for (QWidget *w : pruefen) {
                const QString was = fenster->objectName() + QLatin1Char('/') + w->objectName() + QLatin1Char(' ') +
                                    QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') +
                                    zugang(w)->text(QAccessible::Name);
                QVERIFY2(!zugang(w)->text(QAccessible::Name).isEmpty(), qPrintable(was));
                QVERIFY2(!zugang(w)->text(QAccessible::Description).isEmpty(), qPrintable(was));
            }
        }
    }

    void neuesErgebnisWirdAngesagt()
    {
        ZugangTest::mithoeren(mitschreiben);
        auto *einsatz = qobject_cast<QLineEdit *>(steuerelement(QStringLiteral("FMain/EEinsatz")));
        auto *gewinn = steuerelement(QStringLiteral("FMain/PGewinn"));
        auto *berechnen = qobject_cast<QPushButton *>(steuerelement(QStringLiteral("FMain/BBerechnen")));
        // The stake is set before the list is emptied, so only announcements caused by the click
        // are counted.
        einsatz->setText(QStringLiteral("20"));
        ansagen.clear();
        QTest::mouseClick(berechnen, Qt::LeftButton);
        QStringList fuerGewinn;
        for (const Ansage &a : ansagen)
            if (a.objekt == gewinn)
                fuerGewinn << a.wert;
        // Comparing whole lists also fixes the count: a second announcement of the same value
        // would fail. 104,19 rather than twice the displayed 52,1 shows that the result is not
        // computed from the rounded figure.
        QCOMPARE(fuerGewinn, QStringList{QStringLiteral("104,19")});
        QCOMPARE(zugang(gewinn)->text(QAccessible::Value), QStringLiteral("104,19"));

        ansagen.clear(); // the same figures again: nothing new to say
        QTest::mouseClick(berechnen, Qt::LeftButton);
        // Covers every widget, not just the winnings panel.
        QVERIFY(ansagen.isEmpty());
        // Restores the starting stake and recalculates, because the window is shared with later
        // tests.
        einsatz->setText(QStringLiteral("10"));
        QTest::mouseClick(berechnen, Qt::LeftButton);
    }

    void fairniss_IndexZeigtMargeUndFaireQuoten()
    {
        // Row 1 holds 4,45 / 3,8 / 1,6: 0,2247 + 0,2632 + 0,625 = 1,1129, a margin of 11,29 %.
        auto *fi = zeilenFeld(1, "PFI");
        // By the method chosen in the fair-odds window, Shin until one is chosen.
        QCOMPARE(fi->toolTip(), QStringLiteral("Marge des Buchmachers: 11,29 %\n"
                                               "Faire Quoten (Shin): 5,23 / 4,38 / 1,72"));
        QVERIFY(zugang(fi)->text(QAccessible::Description).contains(QStringLiteral("5,23 / 4,38 / 1,72")));

        // Typing alone changes nothing: the tooltip follows the FI panel.
        auto *q1 = qobject_cast<QLineEdit *>(zeilenFeld(1, "Edit1"));
        auto *q0 = qobject_cast<QLineEdit *>(zeilenFeld(1, "Edit0"));
        auto *q2 = qobject_cast<QLineEdit *>(zeilenFeld(1, "Edit2"));
        q1->setText(QStringLiteral("2,2"));
        q0->setText(QStringLiteral("4,5"));
        q2->setText(QStringLiteral("4,5"));
        QVERIFY(fi->toolTip().contains(QStringLiteral("11,29 %")));
        // Button1 recalculates the row: 1/2,2 + 1/4,5 + 1/4,5 = 0,899. The margin is that sum
        // minus one, so it turns negative here.
        QTest::mouseClick(qobject_cast<QAbstractButton *>(zeilenFeld(1, "Button1")), Qt::LeftButton);
        QCOMPARE(qobject_cast<TPanel *>(fi)->text(), QStringLiteral("0,899"));
        QVERIFY(fi->toolTip().startsWith(QStringLiteral("Marge des Buchmachers: -10,1 %")));
        QVERIFY(fi->toolTip().contains(QStringLiteral("Sichere Wette")));

        QTest::mouseClick(qobject_cast<QAbstractButton *>(zeilenFeld(1, "BitBtn1")), Qt::LeftButton); // "Alle"
        // Clearing the row must take the tooltip with it, or it would describe odds that are gone.
        QCOMPARE(fi->toolTip(), QString());
        // Puts the row's original odds back; the recalculation and final check confirm that the
        // first margin returns.
        q1->setText(QStringLiteral("4,45"));
        q0->setText(QStringLiteral("3,8"));
        q2->setText(QStringLiteral("1,6"));
        QTest::mouseClick(qobject_cast<QAbstractButton *>(zeilenFeld(1, "Button1")), Qt::LeftButton);
        QVERIFY(fi->toolTip().contains(QStringLiteral("11,29 %")));
    }

    void planerFairniss_IndexMitZweiOderDreiAusgaengen()
    {
        auto *fi = steuerelement(QStringLiteral("FPlaner/PFI"));
        // Demonstration plan 1,6 / 4,5 / 8,0: FI 0,9722, a sure bet.
        // Shin's model needs a margin.
        QVERIFY(fi->toolTip().startsWith(QStringLiteral("Marge des Buchmachers: -2,78 %\n"
                                                        "Faire Quoten (Shin): Keine gültige Lösung")));
        QVERIFY(fi->toolTip().contains(QStringLiteral("Sichere Wette")));

        // Switches the planner to two outcomes, so the 4,5 drops out of the sum. The index is read
        // only after Button5 has been clicked.
        qobject_cast<QCheckBox *>(steuerelement(QStringLiteral("FPlaner/cbAus")))->click();
        QTest::mouseClick(qobject_cast<QAbstractButton *>(steuerelement(QStringLiteral("FPlaner/Button5"))),
                          Qt::LeftButton);
        QCOMPARE(qobject_cast<TPanel *>(fi)->text(), QStringLiteral("0,75")); // 1/1,6 + 1/8
        QVERIFY(fi->toolTip().startsWith(QStringLiteral("Marge des Buchmachers: -25 %\n"
                                                        "Faire Quoten (Shin): Keine gültige Lösung")));
        // A second click toggles the box back to its earlier state.
        qobject_cast<QCheckBox *>(steuerelement(QStringLiteral("FPlaner/cbAus")))->click();
    }
};

// Supplies main(), which creates the application object that widgets need before any test runs.
QTEST_MAIN(TestZugang)
#include "tst_zugang.moc"
