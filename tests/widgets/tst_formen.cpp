#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <cmath>
#include <limits>
#include <QClipboard>
#include <QDataStream>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>

#include "widgets/dialoge.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "files/einstellungen.h"
#include "core/zahlen.h"
#include "widgets/schutz.h"
#include "testumgebung.h"

namespace {

// A dark desktop theme: light text on dark ground.
QPalette DunklePalette()
{
    QPalette p;
    for (auto [rolle, farbe] : {std::pair{QPalette::Window, QColor(45, 45, 45)},
                                {QPalette::Base, QColor(30, 30, 30)},
                                {QPalette::WindowText, QColor(230, 230, 230)},
                                {QPalette::Text, QColor(230, 230, 230)},
                                {QPalette::Button, QColor(55, 55, 55)},
                                {QPalette::ButtonText, QColor(230, 230, 230)}})
        p.setColor(rolle, farbe);
    return p;
}

} // namespace

// The key rules through real key events, the window lookup and the handler guard.
class TestFormen : public QObject
{
    Q_OBJECT

    QWidget *fenster = nullptr;
    QLineEdit *quote1 = nullptr, *quote2 = nullptr, *ganz = nullptr;
    TFeldtasten *ganzTasten = nullptr;

private slots:
    void initTestCase() { TestumgebungEinrichten(); }

    // The stand-in for a family resolves to the font Qt's own search picks
    // for it: installed families, ones the system aliases and ones it lacks.
    void schriftWieQtsSuche_data()
    {
        QTest::addColumn<QString>("familie");
        for (const char *familie :
             {"Tahoma", "Arial", "Courier New", "Times New Roman", "DejaVu Serif", "DejaVu Sans Mono", "Gibt es nicht"})
            QTest::newRow(familie) << QString::fromLatin1(familie);
    }

    void schriftWieQtsSuche()
    {
        QFETCH(QString, familie);
        QFont qt(familie);
        qt.setStyleHint(QFont::SansSerif);
        QCOMPARE(QFontInfo(Schrift(familie)).family(), QFontInfo(qt).family());
    }

    void init()
    {
        fenster = new QWidget;
        auto *lay = new QVBoxLayout(fenster);
        for (QLineEdit **feld : {&quote1, &quote2, &ganz}) {
            *feld = new QLineEdit(fenster);
            lay->addWidget(*feld);
        }
        for (QLineEdit *feld : {quote1, quote2})
            TFeldregel::setzen(feld, TFeldregel::Regel::Quote)->enterWechseltFokus = true;
        ganzTasten = TFeldregel::setzen(ganz, TFeldregel::Regel::Ganzzahl);
        fenster->show();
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
        QTest::newRow("Quote: Buchstabe, Minus, Leerzeichen") << true << "a- 2x+3 "
                                                              << "23";
        QTest::newRow("Quote: Punkt ist das Komma") << true << "2.5"
                                                    << "2,5";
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
        QTest::newRow("getippt bis zur Grenze") << "" << 0 << "1,2345"
                                                << "1,234";
        QTest::newRow("gesetzt lang bleibt ganz") << "12,3456" << 0 << "7"
                                                  << "12,3456";
        QTest::newRow("gekürzt gilt die Grenze wieder") << "12,3456" << 3 << "789"
                                                        << "12,37";
        QTest::newRow("Punkt als Komma an der Grenze") << "" << 0 << "1234.5"
                                                       << "1234,";
    }
    void eingabegrenze()
    {
        QFETCH(QString, gesetzt);
        QFETCH(int, rueck);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        QLineEdit *feld = Eingabefeld(QStringLiteral("Edit1"), 5, fenster);
        fenster->layout()->addWidget(feld);
        TFeldregel::setzen(feld, TFeldregel::Regel::Quote);
        FeldTextSetzen(feld, gesetzt);
        QCOMPARE(feld->text(), gesetzt);
        feld->setFocus();
        feld->end(false);
        for (int i = 0; i < rueck; ++i)
            QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, getippt);
        QCOMPARE(feld->text(), erwartet);
    }

    void ruecktasteUndEntfWirken()
    {
        ganz->setFocus();
        QTest::keyClicks(ganz, "1234");
        QTest::keyClick(ganz, Qt::Key_Backspace);
        QTest::keyClick(ganz, Qt::Key_Home);
        QTest::keyClick(ganz, Qt::Key_Delete);
        QCOMPARE(ganz->text(), QStringLiteral("23"));
    }

    // The keypad's decimal key, whichever character the layout gives it, and
    // the point of the main keys enter the comma into an odds field.
    void dezimaltastenGebenDasKomma_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("zusatz");
        QTest::newRow("Punkt") << int(Qt::Key_Period) << int(Qt::NoModifier);
        QTest::newRow("Ziffernblock, Punkt") << int(Qt::Key_Period) << int(Qt::KeypadModifier);
        QTest::newRow("Ziffernblock, Komma") << int(Qt::Key_Comma) << int(Qt::KeypadModifier);
    }
    void dezimaltastenGebenDasKomma()
    {
        QFETCH(int, taste);
        QFETCH(int, zusatz);
        quote1->setFocus();
        QTest::keyClick(quote1, Qt::Key_3, Qt::KeypadModifier);
        QTest::keyClick(quote1, Qt::Key(taste), Qt::KeyboardModifiers(zusatz));
        QTest::keyClick(quote1, Qt::Key_7, Qt::KeypadModifier);
        QCOMPARE(quote1->text(), QStringLiteral("3,7"));
    }

    // A stake in whole euros refuses the comma and the point and says why at
    // once, and keeps saying it while the user types on, until the text is
    // taken; other refused keys and a plain whole-number field show nothing.
    void ganzeEuroSagenWarum_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<bool>("euro");
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<int>("grenze"); // 0: none
        QTest::newRow("Komma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << true << true << 0;
        QTest::newRow("Punkt") << int(Qt::Key_Period) << int(Qt::NoModifier) << true << true << 0;
        QTest::newRow("Ziffernblock") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << true << true << 0;
        QTest::newRow("Komma im vollen Feld") << int(Qt::Key_Comma) << int(Qt::NoModifier) << true << true << 2;
        QTest::newRow("Buchstabe") << int(Qt::Key_A) << int(Qt::NoModifier) << true << false << 0;
        QTest::newRow("Buchstabe im vollen Feld") << int(Qt::Key_A) << int(Qt::NoModifier) << true << false << 2;
        QTest::newRow("Anzahl: Komma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << false << false << 0;
    }
    void ganzeEuroSagenWarum()
    {
        QFETCH(int, taste);
        QFETCH(int, zusatz);
        QFETCH(bool, euro);
        QFETCH(bool, hinweis);
        QFETCH(int, grenze);
        QLineEdit *feld = ganz;
        if (euro) {
            feld = Eingabefeld(QStringLiteral("EEinsatz"), grenze, fenster);
            fenster->layout()->addWidget(feld);
            TFeldregel::setzen(feld, TFeldregel::Regel::GanzeEuro);
        }
        feld->setFocus();
        QTest::keyClicks(feld, "50");
        QTest::keyClick(feld, Qt::Key(taste), Qt::KeyboardModifiers(zusatz));
        QTest::keyClicks(feld, "5");
        QCOMPARE(feld->text(), grenze ? QStringLiteral("50") : QStringLiteral("505")); // refused either way
        auto *zeile = fenster->findChild<QLabel *>(feld->objectName() + QStringLiteral("Abweisung"));
        QCOMPARE(zeile && zeile->isVisible(), hinweis);
        if (!hinweis)
            return;
        QCOMPARE(zeile->text(), QStringLiteral("Nur ganze Euro"));
        // Just below the field, inside the window.
        const QRect feldRect(feld->mapTo(fenster, QPoint()), feld->size());
        QVERIFY(zeile->geometry().top() > feldRect.bottom() || zeile->geometry().bottom() < feldRect.top());
        QVERIFY(fenster->rect().contains(zeile->geometry()));
        QTest::keyClick(feld, Qt::Key_Return); // the text is taken
        QVERIFY(!zeile->isVisible());
        delete feld;
    }

    // Ctrl+A selects all in a filtered field; the other clipboard shortcuts
    // stay discarded (below).
    void strgASelektiertAlles()
    {
        for (QLineEdit *feld : {quote1, ganz}) {
            feld->setFocus();
            QTest::keyClicks(feld, "12");
            feld->setCursorPosition(1);
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(feld->selectedText(), feld->text());
            QTest::keyClicks(feld, "3");
            QCOMPARE(feld->text(), QStringLiteral("3"));
        }
    }

    void zwischenablageKuerzelWerdenVerworfen()
    {
        QApplication::clipboard()->setText(QStringLiteral("99"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
        quote1->setFocus();
        QTest::keyClicks(quote1, "7");
        QTest::keyClick(quote1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(quote1->text(), QStringLiteral("7"));
    }

    // The rule judges what the user adds, never a text the program set: such
    // a text keeps its point and letters and can be shortened and added to.
    // A paste the field takes itself goes through the rule like typing.
    void regelUrteiltNurUeberDasHinzugefuegte_data()
    {
        QTest::addColumn<QString>("gesetzt");
        QTest::addColumn<int>("rueck");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eingefuegt"); // by Shift+Insert, after typing
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("gesetzter Punkt bleibt") << "1.5" << 0 << "0"
                                                << ""
                                                << "1.50";
        QTest::newRow("gesetzte Buchstaben bleiben") << "zehn" << 1 << "5x"
                                                     << ""
                                                     << "zeh5";
        QTest::newRow("eingefügter Punkt ist das Komma") << "" << 0 << "1"
                                                         << ".25"
                                                         << "1,25";
        QTest::newRow("eingefügter Buchstabe weist alles ab") << "" << 0 << "3"
                                                              << "4a"
                                                              << "3";
    }
    void regelUrteiltNurUeberDasHinzugefuegte()
    {
        QFETCH(QString, gesetzt);
        QFETCH(int, rueck);
        QFETCH(QString, getippt);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, erwartet);
        quote1->setText(gesetzt);
        QCOMPARE(quote1->text(), gesetzt);
        quote1->setFocus();
        quote1->end(false);
        for (int i = 0; i < rueck; ++i)
            QTest::keyClick(quote1, Qt::Key_Backspace);
        QTest::keyClicks(quote1, getippt);
        if (!eingefuegt.isEmpty()) {
            QApplication::clipboard()->setText(eingefuegt);
            QTest::keyClick(quote1, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(quote1->text(), erwartet);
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
        QCOMPARE(quote1->text(), QString());
        QCOMPARE(quote2->text(), QString());
    }

    void enterImEinsatzfeldRechnetZuerstUndWirdVerworfen()
    {
        QString gesehen;
        ganzTasten->beiEnter = [&] { gesehen = ganz->text(); };
        ganz->setFocus();
        QTest::keyClicks(ganz, "50");
        QTest::keyClick(ganz, Qt::Key_Return);
        QCOMPARE(gesehen, QStringLiteral("50"));
        QCOMPARE(ganz->text(), QStringLiteral("50"));
        QCOMPARE(QApplication::focusWidget(), ganz);
    }

    // Under a dark theme the program's fixed fills must not show the theme's light text.
    void festeHintergruendeBleibenLesbarUnterDunklemThema()
    {
        const QPalette vorher = QApplication::palette();
        QApplication::setPalette(DunklePalette());
        QWidget flaeche;
        HintergrundSetzen(&flaeche, Farbwert::Feldblau);
        auto *aufFlaeche = new QLabel(QStringLiteral("tippen"), &flaeche);
        QLineEdit *feld = Eingabefeld(QStringLiteral("Edit1"), 5, &flaeche);
        TPanel grau(QStringLiteral("PFI"));
        grau.setFarbe(Farbwert::Dunkelgrau);
        QApplication::setPalette(vorher);

        QVERIFY(Kontrast(feld->palette().color(QPalette::Text), feld->palette().color(QPalette::Base)) >= 4.5);
        QVERIFY(Kontrast(aufFlaeche->palette().color(QPalette::WindowText), Farbwert::Feldblau) >= 4.5);
        QVERIFY(Kontrast(grau.palette().color(QPalette::WindowText), Farbwert::Dunkelgrau) >= 4.5);
    }

    void enterDruecktDenKnopfMitFokus_data()
    {
        QTest::addColumn<bool>("werkzeug");
        QTest::addColumn<int>("taste");
        QTest::newRow("Knopf, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("Knopf, Ziffernblock-Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("Werkzeugknopf, Enter") << true << int(Qt::Key_Return);
    }
    void enterDruecktDenKnopfMitFokus()
    {
        QFETCH(bool, werkzeug);
        QFETCH(int, taste);
        QAbstractButton *knopf = werkzeug ? static_cast<QAbstractButton *>(new QToolButton(fenster))
                                          : new QPushButton(QStringLiteral("Berechnen"), fenster);
        knopf->setFocusPolicy(Qt::StrongFocus);
        fenster->layout()->addWidget(knopf);
        int geklickt = 0;
        connect(knopf, &QAbstractButton::clicked, this, [&geklickt] { ++geklickt; });
        knopf->setFocus();
        QTRY_VERIFY(knopf->hasFocus());
        QTest::keyClick(knopf, Qt::Key(taste));
        QCOMPARE(geklickt, 1);
        // Enter in a line edit keeps its own meaning: it doesn't press a button.
        quote1->setFocus();
        QTest::keyClick(quote1, Qt::Key_Return);
        QCOMPARE(geklickt, 1);
    }

    // Tab lands on the selected radio button and leaves the group in one step.
    void tabBehandeltRadiogruppeAlsEinenHalt()
    {
        auto *gruppe = new QWidget(fenster);
        auto *reihe = new QHBoxLayout(gruppe);
        QList<QRadioButton *> knoepfe;
        for (const char *t : {"1", "0", "2"})
            reihe->addWidget(knoepfe.emplace_back(new QRadioButton(QLatin1String(t))));
        fenster->layout()->addWidget(gruppe);
        auto *danach = new QLineEdit(fenster);
        fenster->layout()->addWidget(danach);
        QWidget::setTabOrder(ganz, knoepfe[0]);
        QWidget::setTabOrder(knoepfe[0], knoepfe[1]);
        QWidget::setTabOrder(knoepfe[1], knoepfe[2]);
        QWidget::setTabOrder(knoepfe[2], danach);
        knoepfe[2]->setChecked(true);
        QTRY_VERIFY(danach->isVisible() && knoepfe[0]->isVisible()); // shown by the layout later

        ganz->setFocus();
        QTRY_VERIFY(ganz->hasFocus());
        QTest::keyClick(ganz, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), knoepfe[2]);
        QTest::keyClick(knoepfe[2], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), danach);
        QTest::keyClick(danach, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), knoepfe[2]);
        QTest::keyClick(knoepfe[2], Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), ganz);
    }

    // A fitted panel keeps the layout's width: a long figure is drawn smaller
    // or cut, and the tooltip shows it whole.
    void passendesPanelWaechstNichtMitSeinerZahl()
    {
        auto *panel = new TPanel(QStringLiteral("PGewinn"), QStringLiteral("52,1"), fenster);
        panel->setEinpassen(true);
        fenster->layout()->addWidget(panel);
        const int breite = fenster->sizeHint().width();
        QVERIFY(panel->ganzSichtbar());
        const QString lang = QStringLiteral("999.970.000.299.999.000,01");
        panel->setText(lang);
        QCOMPARE(fenster->sizeHint().width(), breite);
        QVERIFY(!panel->ganzSichtbar());
        QVERIFY(QFontInfo(panel->anzeigeSchrift()).pixelSize() <= QFontInfo(panel->font()).pixelSize());
        QHelpEvent hilfe(QEvent::ToolTip, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(panel, &hilfe);
        QTRY_COMPARE(QToolTip::text(), lang);
    }

    void formVorhandenFindetAuchVersteckteFensterNachExaktemNamen()
    {
        QVERIFY(!FormVorhanden(QStringLiteral("FKal")));
        QWidget kal;
        kal.setObjectName(QStringLiteral("FKal"));
        QVERIFY(FormVorhanden(QStringLiteral("FKal")));
        kal.show();
        kal.hide();
        QVERIFY(FormVorhanden(QStringLiteral("FKal")));
        QVERIFY(!FormVorhanden(QStringLiteral("fkal")));
    }

    void fehlerImHandlerWirdGezeigtUndBeendetNurDieAktion()
    {
        Dialoge::Test::zuruecksetzen();
        QPushButton knopf;
        struct Empfaenger : QObject
        {
            int danach = 0;
            void klick()
            {
                TextZuZahl(QStringLiteral("1,2,3"));
                ++danach;
            }
        } empfaenger;
        verbinde(&knopf, &QPushButton::clicked, &empfaenger, &Empfaenger::klick);
        knopf.click();
        QCOMPARE(empfaenger.danach, 0);
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen().first().text,
                 QStringLiteral("'1,2,3' is not a valid floating point value"));
        QCOMPARE(Dialoge::Test::meldungen().first().titel, QStringLiteral("Sorvenix"));
    }

    // A program colour on the theme's window is made readable, keeping its hue;
    // one that reads already stays as it is.
    void lesbarAufHellemUndDunklemGrund_data()
    {
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<bool>("bleibt");
        const QColor hell(239, 239, 239), weiss(Qt::white), dunkel(45, 45, 45), grau(60, 60, 60);
        QTest::newRow("Rot auf hell") << QColor(Qt::red) << hell << false;
        QTest::newRow("Rot auf weiss") << QColor(Qt::red) << weiss << false;
        QTest::newRow("Rot auf dunkel") << QColor(Qt::red) << dunkel << false;
        QTest::newRow("Rot auf grau") << QColor(Qt::red) << grau << false;
        QTest::newRow("Dunkelblau auf dunkel") << Farbwert::Dunkelblau << dunkel << false;
        QTest::newRow("Schwarz auf hell") << QColor(Qt::black) << hell << true;
        QTest::newRow("Dunkelblau auf hell") << Farbwert::Dunkelblau << hell << true;
    }

    void lesbarAufHellemUndDunklemGrund()
    {
        QFETCH(QColor, farbe);
        QFETCH(QColor, grund);
        QFETCH(bool, bleibt);
        const QColor lesbar = LesbarAuf(farbe, grund);
        QVERIFY2(Kontrast(lesbar, grund) >= 4.5, qPrintable(lesbar.name()));
        QCOMPARE(lesbar == farbe, bleibt);
        if (!bleibt && farbe.hue() >= 0)
            QVERIFY(qAbs(lesbar.hue() - farbe.hue()) <= 10);
        QVERIFY(qAbs(Kontrastverhaeltnis(lesbar, grund) - Kontrast(lesbar, grund)) < 1e-6);
    }

    // Windows are fitted into the screen's available area, title bar included.
    void fensterEinpassen_data()
    {
        QTest::addColumn<QRect>("lage");
        QTest::addColumn<QSize>("mindest");
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("passt") << QRect(frei.topLeft() + QPoint(40, 40), QSize(300, 200)) << QSize();
        QTest::newRow("zu gross") << QRect(frei.topLeft(), frei.size() + QSize(300, 400)) << QSize();
        QTest::newRow("links oben hinaus") << QRect(frei.topLeft() - QPoint(150, 90), QSize(300, 200)) << QSize();
        QTest::newRow("rechts unten hinaus") << QRect(frei.bottomRight() - QPoint(100, 50), QSize(300, 200)) << QSize();
        QTest::newRow("mindestens groesser")
            << QRect(frei.topLeft() - QPoint(50, 50), QSize(300, 200)) << frei.size() + QSize(100, 100);
    }

    void fensterEinpassen()
    {
        QFETCH(QRect, lage);
        QFETCH(QSize, mindest);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget f;
        if (mindest.isValid())
            f.setMinimumSize(mindest);
        f.setGeometry(lage);
        FensterEinpassen(&f);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FensterEinpassen(&f);
        const QRect aussen = f.frameGeometry();
        QVERIFY2(aussen.top() >= frei.top() && aussen.left() >= frei.left(),
                 qPrintable(QStringLiteral("%1,%2").arg(aussen.left()).arg(aussen.top())));
        if (mindest.isValid()) {
            QCOMPARE(f.size(), mindest); // can't shrink: the title bar stays on screen
        } else {
            QVERIFY(frei.contains(aussen));
            if (frei.contains(lage))
                QCOMPARE(f.geometry(), lage); // a window that fits stays as it is
            else                              // a window too large takes the available size, less its frame
                QVERIFY(f.width() >= qMin(lage.width(), frei.width() - 20) &&
                        f.height() >= qMin(lage.height(), frei.height() - 60));
        }
    }

    // Beside the neighbour where the screen has room, else narrowed to the wider side.
    void fensterDaneben_data()
    {
        QTest::addColumn<int>("nachbarX");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("seite");
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("rechts") << frei.left() << 200 << QStringLiteral("rechts");
        QTest::newRow("links") << frei.right() - 250 << 200 << QStringLiteral("links");
        QTest::newRow("schmaler rechts") << frei.left() << frei.width() - 200 << QStringLiteral("rechts");
    }

    void fensterDaneben()
    {
        QFETCH(int, nachbarX);
        QFETCH(int, breite);
        QFETCH(QString, seite);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget nachbar;
        nachbar.setGeometry(nachbarX, frei.top() + 30, 250, 200);
        nachbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nachbar));
        QWidget f;
        f.resize(breite, 150);
        FensterDaneben(&f, &nachbar, 100);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect n = nachbar.frameGeometry(), h = f.frameGeometry();
        QVERIFY2(!h.intersects(n),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(h.x()).arg(h.y()).arg(h.width()).arg(h.height())));
        QVERIFY(seite == QLatin1String("rechts") ? h.left() > n.right() : h.right() < n.left());
        QCOMPARE(h.top(), n.top());
        QVERIFY(frei.contains(h));
    }

    // A window's place comes back in the next run; a stored place beyond any
    // screen (a damaged or hostile settings file) is passed over.
    void fensterplatzZwischenLaeufen_data()
    {
        QTest::addColumn<QRect>("rahmen");
        QTest::addColumn<bool>("glaubhaft");
        QTest::newRow("echt") << QRect(40, 50, 300, 200) << true;
        // By their corners, as they are stored: a width added to INT_MAX would overflow here.
        const int groesste = std::numeric_limits<int>::max(), kleinste = std::numeric_limits<int>::min();
        QTest::newRow("x am Rand von int") << QRect(QPoint(groesste, 50), QPoint(groesste, 249)) << false;
        QTest::newRow("y am unteren Rand von int") << QRect(QPoint(40, kleinste), QPoint(339, kleinste + 199)) << false;
        QTest::newRow("Breite am Rand von int") << QRect(QPoint(40, 50), QPoint(groesste, 249)) << false;
        QTest::newRow("negative Hoehe") << QRect(40, 50, 300, -5) << false;
    }

    void fensterplatzZwischenLaeufen()
    {
        QFETCH(QRect, rahmen);
        QFETCH(bool, glaubhaft);
        QByteArray platz;
        {
            QDataStream s(&platz, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_4_0);
            s << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << rahmen << rahmen << qint32(0) << quint8(0)
              << quint8(0) << qint32(QGuiApplication::primaryScreen()->geometry().width()) << rahmen;
        }
        QCOMPARE(FensterplatzGlaubhaft(platz), glaubhaft);
        Einstellungen::setzen(QStringLiteral("Fenster/FProbe"), platz);
        QWidget f;
        f.setObjectName(QStringLiteral("FProbe"));
        f.setGeometry(10, 20, 200, 100);
        QCOMPARE(FensterplatzLaden(&f), glaubhaft);
        if (!glaubhaft)
            QCOMPARE(f.geometry(), QRect(10, 20, 200, 100));

        // Followed: the place the program hides it at is the one the next run opens with.
        f.setGeometry(60, 70, 250, 150);
        FensterplatzVerfolgen(&f);
        QVERIFY(zeigenUndWarten(&f));
        f.setGeometry(80, 90, 260, 160);
        f.hide();
        QVERIFY(FensterplatzGlaubhaft(Einstellungen::wert(QStringLiteral("Fenster/FProbe")).toByteArray()));
        QWidget neu;
        neu.setObjectName(QStringLiteral("FProbe"));
        QVERIFY(FensterplatzLaden(&neu));
        QCOMPARE(neu.size(), QSize(260, 160));
        Einstellungen::entfernen(QStringLiteral("Fenster/FProbe"));
    }
};

QTEST_MAIN(TestFormen)
#include "tst_formen.moc"
