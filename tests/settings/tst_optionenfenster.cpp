/*
 * Drives the options window with simulated clicks and key presses and checks its fields, the saved
 * options file, its messages and the update check. Each test or data row starts from default
 * options and a fresh window in init, and cleanup drops the window and the shared state of the
 * dialogs, server, commands and help viewer. The update tests first place a version list, mostly
 * with a signature, on a local HTTP server and then click BProof. That click returns only when the
 * check has ended, so state and messages can be read right after it. Answers for dialogs have to
 * be set before the click that opens them.
 */
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

#include "core/befehle.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "core/ordner.h"
#include "files/einstellungen.h"
#include "files/optionensatz.h"
#include "settings/logic/signatur.h"
#include "settings/logic/verinfo.h"
#include "settings/netzverbindung.h"
#include "settings/optionenfenster.h"
#include "pruefgruppe.h"
#include "testserver.h"
#include "testumgebung.h"

namespace {

// Shown when the online query says no; no request may have reached the server then.
const QString Offline = QStringLiteral("Für die Aktualisierung muss eine Verbindung zum Internet bestehen.");
// The carriage return at the end is part of the text: messages are compared as whole strings, so
// dropping it here makes the comparisons fail.
const QString Gescheitert = QStringLiteral("Die Aktualisierung hat leider nicht geklappt.\r");
const QString VerInfoPfad = QStringLiteral("/downloads/verinfos.svx");

// One record of 24 bytes with a fixed date, so that only the version differs between the lists.
// Longer lists are made by joining records.
QByteArray Satz(const QString &version) { return VerInfo::Satz(44948.0, version); }

// The varying letters make a path cut at the wrong place show up in a comparison. Lengths below 6
// aren't possible, as "/" and the ending alone take that many.
QString Pfad(int laenge) // "/", letters and ".qsvx", `laenge` characters in all
{
    // Pfad(20), for example, grows from 1 to 15 characters here, and the ending brings it to 20.
    QString p = QStringLiteral("/");
    while (p.size() < laenge - 5)
        p += QChar(char16_t(u'a' + p.size() % 26));
    return p + QStringLiteral(".qsvx");
}

// Returns after the button's handler has run, including a dialog or an update check that the
// handler waits for.
void klick(QWidget *w, const char *name) { QTest::mouseClick(kind<QAbstractButton>(w, name), Qt::LeftButton); }

// QVERIFY returns from the function it stands in, so a failure here marks the test as failed but
// its caller goes on.
void zeige(QWidget *w) { QVERIFY(zeigenUndWarten(w)); }

} // namespace

// QTest runs the private slots in the order they are declared. A slot ending in _data only
// supplies the rows for the test of the same name, and init and cleanup run around each row.
class TestOptionen : public QObject
{
    Q_OBJECT

    TestServer server;
    // Holds the key pair that stands for the maker: its secret key signs the lists, its public key
    // is given to the program in initTestCase.
    TestHersteller hersteller;
    // Declared after the server, so at destruction the window goes before the server it may talk
    // to.
    std::unique_ptr<TFOptionen> fenster;

    // Called by init, and again by tests that need a window built after they changed the stored
    // options or settings.
    void neuesFenster()
    {
        // The new window is built before the old one is destroyed, so for a moment both exist.
        fenster = std::make_unique<TFOptionen>();
        // Short time-outs let the silent and stalling servers fail well within the 5000 ms that
        // pruefung allows.
        fenster->netzverbindung().zeiten = {800, 800};
        // Answers the online question without looking at the real network, so the tests run the
        // same on a machine that is offline.
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        zeige(fenster.get());
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that the settings below are made on the prepared test environment.
        TestumgebungEinrichten();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        // Without this key the lists signed by hersteller would be refused, and each test that
        // expects a successful check would fail.
        TFOptionen::installation().schluessel = hersteller.oeffentlich;
    }

    void init()
    {
        // Several tests check that the file does not exist, so one left by an earlier save would
        // break them.
        QFile::remove(OptionenDateiPfad());
        Optionen = TOptionenSatz();
        // The highest accepted serial outlives a window. One left by an earlier test would make
        // lists with a smaller serial count as outdated.
        Einstellungen::entfernen(QStringLiteral("Aktualisierung/Seriennummer"));
        neuesFenster();
    }

    void cleanup()
    {
        // The window goes first, while the commands and the help viewer it can call are still set.
        fenster.reset();
        Dialoge::Test::zuruecksetzen();
        server.leeren();
        // The commands and viewer functions set by befehleUndHilfe refer to a list local to that
        // test, which is gone by now; they must not stay callable.
        Befehle::alleEntfernen();
        SetzeHilfeBetrachter({});
    }

    void aufbauNachDemOptionensatz()
    {
        Optionen = TOptionenSatz();
        // Two path lengths on either side of the display limit: 50 characters are shortened in the
        // field, 20 are shown whole.
        OptionenSpeichern(Pfad(50), Pfad(20), QStringLiteral("25"), QStringLiteral("300"), QStringLiteral("7"));
        // The window from init was built with empty options; only a new one shows the saved
        // values.
        neuesFenster();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Sorvenix 1.3.1"));
        QCOMPARE(fenster->centralWidget()->size(), QSize(628, 528));
        // A long path shows "..." and its last 36 characters, while the tool tip keeps all 50. The
        // tests below therefore read the tool tip to learn the path really chosen.
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EDatei1")->text(), QStringLiteral("...") + Pfad(50).right(36));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EDatei1")->toolTip(), Pfad(50));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EDatei2")->text(), Pfad(20));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EEins1")->text(), QStringLiteral("25"));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EEins2")->text(), QStringLiteral("300"));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EAnz")->text(), QStringLiteral("7"));
        QCOMPARE(kind<QPushButton>(fenster.get(), "BProof")->text(), QStringLiteral("Update-Prüfung\rstarten"));
        QCOMPARE(kind<QPushButton>(fenster.get(), "BAktuell")->text(), QStringLiteral("Neuigkeiten\naufrufen"));
        QCOMPARE(Zustand(fenster.get()), VorPruefung);
        // Building the window must not create the browser view yet.
        QVERIFY(!fenster->findChild<QWidget *>(QStringLiteral("web1")));
    }

    void tastenfilter_data()
    {
        // The field names stand in for the widgets, since the window does not exist yet while the
        // rows are made.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<bool>("ganzeEuro"); // a refused comma says why
        QTest::newRow("EEins1") << "EEins1"
                                << "123" << true;
        QTest::newRow("EEins2") << "EEins2"
                                << "123" << true;
        // The tip count holds two characters, so of the digits 1, 2 and 3 the last is refused as
        // well.
        QTest::newRow("EAnz") << "EAnz"
                              << "12" << false;
    }
    void tastenfilter()
    {
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        QFETCH(bool, ganzeEuro);
        auto *e = kind<QLineEdit>(fenster.get(), feld.toLatin1().constData());
        e->clear();
        // Mixes digits with letters, both decimal signs, a space and a minus. Only 1, 2 and 3 may
        // pass, giving "123", or "12" in EAnz.
        QTest::keyClicks(e, QStringLiteral("1a,. -2x3"));
        QCOMPARE(e->text(), erwartet);
        auto *abweisung = fenster->findChild<QLabel *>(feld + QStringLiteral("Abweisung"));
        // EAnz need not have such a label, hence the null test. For the euro fields the label must
        // still be visible after the keys that follow the comma.
        QCOMPARE(abweisung && abweisung->isVisible(), ganzeEuro);
        if (ganzeEuro)
            QVERIFY(abweisung->text().contains(QStringLiteral("ganze Euro")));
        // The filter must let editing keys through: "123" becomes "12", and "12" becomes "1".
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), erwartet.chopped(1));
    }

    void startdateiWaehlen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        // Counts from 1 into the pairs of the filter text: 1 is the *.qsvx entry, 2 the *.psvx
        // entry.
        QTest::addColumn<int>("filter");
        QTest::newRow("Quotenblatt") << "BDatei"
                                     << "EDatei1" << 1;
        QTest::newRow("Planer") << "BDatei2"
                                << "EDatei2" << 2;
    }
    void startdateiWaehlen()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(int, filter);
        auto *f = kind<QLineEdit>(fenster.get(), feld.toLatin1().constData());
        // Set before the click, because the dialog is answered while the click is still being
        // handled.
        Dialoge::Test::dateiWaehlen(Pfad(36));
        klick(fenster.get(), knopf.toLatin1().constData());
        const Dialoge::DateiDialog d = Dialoge::Test::dateiDialoge().last();
        QCOMPARE(d.filterIndex, filter);
        QCOMPARE(d.filter, QStringLiteral("Quotenblatt-Datei|*.qsvx|Planer-Datei|*.psvx"));
        QVERIFY(QDir::cleanPath(d.ordner) != QDir::cleanPath(DatenPfad)); // never the hidden data folder
        // At 36 characters the dots already appear, though nothing is cut off. In
        // speichernVerbergenWiederOeffnen a path of 35 is shown without them, so the limit lies
        // between the two.
        QCOMPARE(f->text(), QStringLiteral("...") + Pfad(36));
        QCOMPARE(f->toolTip(), Pfad(36));

        Dialoge::Test::dateiWaehlen(QString()); // cancelled: nothing changes
        klick(fenster.get(), knopf.toLatin1().constData());
        QCOMPARE(f->toolTip(), Pfad(36));

        // A path the 255-byte slot can't hold whole is refused; the old choice stays.
        Dialoge::Test::dateiWaehlen(Pfad(256));
        klick(fenster.get(), knopf.toLatin1().constData());
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QVERIFY(Dialoge::Test::meldungen().first().text.contains(QStringLiteral("255")));
        QCOMPARE(f->toolTip(), Pfad(36));
        QCOMPARE(f->text(), QStringLiteral("...") + Pfad(36));
        // Choosing a file changes only the field; the options file is written on saving.
        QVERIFY(!QFile::exists(OptionenDateiPfad()));
    }

    void speichernVerbergenWiederOeffnen()
    {
        // 40 and 35 characters differ, so the length bytes checked below can't be mistaken for
        // each other, and the second path is the longest seen here without dots.
        Dialoge::Test::dateiWaehlen(Pfad(40));
        klick(fenster.get(), "BDatei");
        Dialoge::Test::dateiWaehlen(Pfad(35));
        klick(fenster.get(), "BDatei2");
        // Left empty on purpose, to check that an empty field is stored with length 0.
        kind<QLineEdit>(fenster.get(), "EEins1")->clear();
        QTest::keyClicks(kind<QLineEdit>(fenster.get(), "EEins2"), QStringLiteral("5"));
        QTest::keyClicks(kind<QLineEdit>(fenster.get(), "EAnz"), QStringLiteral("12"));

        // Closing asks; cancelled, the window stays with its edits, nothing written.
        const QString frage =
            QStringLiteral("Die Programmeinstellungen wurden geändert. Sollen die Änderungen gespeichert werden?");
        Dialoge::Test::antworteMit(Dialoge::Abbrechen);
        fenster->close();
        QCOMPARE(meldungen(), QStringList{frage});
        QVERIFY(fenster->isVisible());
        QVERIFY(!QFile::exists(OptionenDateiPfad()));
        // Forgets the question just asked, so the check after the save sees only messages that the
        // save itself raised.
        Dialoge::Test::zuruecksetzen();
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EDatei2")->text(), Pfad(35));
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EEins2")->text(), QStringLiteral("5"));

        klick(fenster.get(), "Button4");
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
        QFile datei(OptionenDateiPfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray satz = datei.readAll();
        // Two path slots of 256 bytes, two amounts of 6 and the tip count of 3: 512 + 12 + 3 =
        // 527. Each slot is a length byte followed by room for the text.
        QCOMPARE(satz.size(), 527);
        // One length byte and 40 characters make the 41 bytes. Only the used part of a slot is
        // compared, not what follows the text.
        QCOMPARE(satz.mid(0, 41), QByteArray(1, char(40)) + Pfad(40).toLatin1());
        // The second path starts at 256, right after the first slot of 1 + 255 bytes.
        QCOMPARE(satz.mid(256, 36), QByteArray(1, char(35)) + Pfad(35).toLatin1());
        QCOMPARE(satz.mid(512, 1), QByteArray(1, '\0'));
        // The literal is split because a hex escape takes all hex digits that follow: "\x015"
        // would be the single byte 0x15 instead of length 1 and the character 5.
        QCOMPARE(satz.mid(518, 2), QByteArray("\x01"
                                              "5"));
        QCOMPARE(satz.mid(524, 3), QByteArray("\x02"
                                              "12"));

        // Clearing the odds-sheet start file and saving through the menu.
        klick(fenster.get(), "BitBtn1");
        QVERIFY(kind<QLineEdit>(fenster.get(), "EDatei1")->text().isEmpty());
        fenster->findChild<QAction *>(QStringLiteral("Speichernunter1"))->trigger();
        QCOMPARE(Optionen.StartDateiQuotenblatt(), QString());
        QCOMPARE(Optionen.StartDateiPlaner(), Pfad(35));
        // The file is opened anew, since the handle above may still read the replaced file.
        QFile neu(OptionenDateiPfad()); // the save replaced the file
        QVERIFY(neu.open(QIODevice::ReadOnly));
        // Length 0 is enough to mark the first path as empty.
        QCOMPARE(neu.readAll().at(0), '\0');
    }

    // Closing with unsaved edits: "Nein" drops them (the fields show the stored
    // options again) and closes; "Ja" saves and closes; a save that fails keeps
    // the window open with the edits. Ctrl+W and Escape ask the same.
    void schliessenFragt_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("schreibbar");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("danach"); // EAnz once the question is answered
        // Init leaves the stored tip count empty, so dropping the edit brings back an empty field.
        QTest::newRow("verworfen") << int(Dialoge::Nein) << true << false << QString();
        QTest::newRow("gespeichert") << int(Dialoge::Ja) << true << false << QStringLiteral("7");
        QTest::newRow("Speichern scheitert") << int(Dialoge::Ja) << false << true << QStringLiteral("7");
    }
    void schliessenFragt()
    {
        QFETCH(int, antwort);
        QFETCH(bool, schreibbar);
        QFETCH(bool, offen);
        QFETCH(QString, danach);
        const QString alterOrdner = DatenPfad;
        QTemporaryDir tmp;
        // A regular file used as a folder makes the save fail even for root, whom missing write
        // permission would not stop.
        QFile sperre(tmp.filePath(QStringLiteral("datei")));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        QTest::keyClicks(kind<QLineEdit>(fenster.get(), "EAnz"), QStringLiteral("7"));
        if (!schreibbar)
            DatenPfad = sperre.fileName() + QLatin1Char('/'); // a folder that can't exist
        Dialoge::Test::antworteMit(antwort);
        QTest::keyClick(fenster.get(), Qt::Key_Escape);
        // Put back before the first check: a failed check leaves the test at once, and later tests
        // would then use the broken path.
        DatenPfad = alterOrdner;
        // Only the first message is the question; when the save fails, more may follow it.
        QVERIFY(Dialoge::Test::meldungen().first().text.startsWith(QStringLiteral("Die Programmeinstellungen")));
        QCOMPARE(fenster->isVisible(), offen);
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EAnz")->text(), danach);
        // The stored option follows the answer only if the save worked; after a failed one it
        // keeps its old empty value.
        QCOMPARE(Optionen.TippAnzahl(), schreibbar ? danach : QString());
        // Of the three rows only the failed save leaves edits open: "Nein" drops them and a good
        // save stores them.
        QCOMPARE(fenster->geaendert(), !schreibbar);
    }

    void speichernScheitertOhneAenderung()
    {
        const QString alterOrdner = DatenPfad;
        QTemporaryDir tmp;
        QFile sperre(tmp.filePath(QStringLiteral("datei")));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        DatenPfad = sperre.fileName() + QLatin1Char('/'); // a folder that can't exist
        QTest::keyClicks(kind<QLineEdit>(fenster.get(), "EAnz"), QStringLiteral("3"));
        klick(fenster.get(), "Button4");
        // Restored before the checks, so that a failing one can't leave the path broken for later
        // tests.
        DatenPfad = alterOrdner;
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen().first().typ, Dialoge::Typ::Fehler);
        // The options in memory must not run ahead of the file: the failed value stays only in the
        // field.
        QCOMPARE(Optionen.TippAnzahl(), QString());
        QCOMPARE(kind<QLineEdit>(fenster.get(), "EAnz")->text(), QStringLiteral("3"));
    }

    void befehleUndHilfe()
    {
        QStringList gelaufen;
        using namespace Befehle;
        const QList<QPair<Befehl, QString>> befehle = {{PlanerZeigen, "Planer"},
                                                       {Kalender, "Kalender"},
                                                       {Befehle::HilfeSuchen, "Suchen"},
                                                       {Datenordner, "Ordner"},
                                                       {Info, "Info"}};
        // The name is copied into each function, while the list is referred to; the order of its
        // entries is the order of the calls.
        for (const auto &b : befehle)
            setze(b.first, [&gelaufen, name = b.second] { gelaufen << name; });
        // The three functions write different words, so the result shows which of them the window
        // called.
        SetzeHilfeBetrachter({[&](int k) { gelaufen << QStringLiteral("Thema %1").arg(k); },
                              [&](int k) { gelaufen << QStringLiteral("Inhalt %1").arg(k); },
                              [&] { gelaufen << QStringLiteral("Hilfesuche"); }});

        QTest::keyClick(fenster.get(), Qt::Key_F1); // F1 has no topic here
        klick(fenster.get(), "BPlaner");
        klick(fenster.get(), "BKal");
        for (const char *a : {"PlanerFuchssein1", "Kalendar1", "Inhalt1", "Suchen1",
                              "ProgrammordnerinAnwendungsdateienffnen1", "Info1"})
            fenster->findChild<QAction *>(QString::fromLatin1(a))->trigger();
        // The buttons give the first two entries, the menu the other six. Inhalt1 opens topic 1001
        // rather than the contents, Suchen1 runs the command rather than the viewer's search, and
        // F1 adds nothing.
        QCOMPARE(gelaufen,
                 QStringList({"Planer", "Kalender", "Planer", "Kalender", "Thema 1001", "Suchen", "Ordner", "Info"}));

        klick(fenster.get(), "BBeenden");
        QVERIFY(fenster->isHidden());
    }

    void pruefung_data()
    {
        QTest::addColumn<QList<TestServer::Antwort>>("antwort"); // empty = no answer set (404)
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QString>("online");
        QTest::addColumn<QString>("meldung");

        // Wraps the answer in a list of one, so that an empty list can mean that nothing is set on
        // the server.
        auto body = [](const QByteArray &b) {
            TestServer::Antwort a;
            a.koerper = b;
            return QList<TestServer::Antwort>{a};
        };
        // The body is a good newer list, so a failure in these rows comes from the way it is sent,
        // not from its content.
        auto art = [](TestServer::Art art) {
            TestServer::Antwort a;
            a.koerper = Satz(QStringLiteral("1.4"));
            a.art = art;
            return QList<TestServer::Antwort>{a};
        };
        QByteArray dreizehn = Satz(QStringLiteral("1.3.1"));
        // Byte 8 is the length of the version text, right after the 8 bytes of the date. The text
        // itself stays "1.3.1", so the length alone makes the record bad.
        dreizehn[8] = 13;
        QTest::newRow("gleiche Version") << body(Satz("1.3.1")) << Gleich << "1.3.1" << QString();
        QTest::newRow("andere Version") << body(Satz("1.3.2")) << Anders << "1.3.2" << QString();
        QTest::newRow("aeltere Version") << body(Satz("1.3.0")) << VorPruefung << "" << Gescheitert;
        // Versions are compared exactly: one trailing space makes it a different version, and it
        // is shown with the space.
        QTest::newRow("Leerzeichen dahinter") << body(Satz("1.3.1 ")) << Anders << "1.3.1 " << QString();
        // With several records the last one counts, here 1.4 and not the installed 1.3.1.
        QTest::newRow("zwei Saetze") << body(Satz("1.3.1") + Satz("1.4")) << Anders << "1.4" << QString();
        // Stray bytes after the records leave no place for the stamp: not a
        // list the maker publishes.
        QTest::newRow("30 Bytes") << body(Satz("1.3.1") + "abcdef") << VorPruefung << "" << Gescheitert;
        QTest::newRow("nicht gefunden") << QList<TestServer::Antwort>() << VorPruefung << "" << Gescheitert;
        QTest::newRow("Laengenbyte 13") << body(dreizehn) << VorPruefung << "" << Gescheitert;
        QTest::newRow("23 Bytes") << body(Satz("1.4").left(23)) << VorPruefung << "" << Gescheitert;
        // 43691 records of 24 bytes are 1048584 bytes, just 8 more than 1 MiB.
        QTest::newRow("ueber 1 MiB") << body(Satz("1.4").repeated(43691)) << VorPruefung << "" << Gescheitert;
        QTest::newRow("antwortet nie") << art(TestServer::Art::Stumm) << VorPruefung << "" << Gescheitert;
        QTest::newRow("stockt") << art(TestServer::Art::Stocken) << VorPruefung << "" << Gescheitert;
    }
    void pruefung()
    {
        QFETCH(QList<TestServer::Antwort>, antwort);
        QFETCH(QString, zustand);
        QFETCH(QString, online);
        QFETCH(QString, meldung);
        if (!antwort.isEmpty())
            hersteller.liste(server, antwort.first());
        QElapsedTimer uhr;
        uhr.start();
        klick(fenster.get(), "BProof");
        QVERIFY(uhr.elapsed() < 5000);
        QCOMPARE(meldungen(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(Zustand(fenster.get()), zustand);
        QCOMPARE(kind<TPanel>(fenster.get(), "POnl")->text(), online);
        // The installed version is shown only next to an online version; after a failed check both
        // fields stay empty.
        QCOMPARE(kind<TPanel>(fenster.get(), "PAkt")->text(), online.isEmpty() ? QString() : QStringLiteral("1.3.1"));
        // The button must be usable again after each outcome, also a failed one.
        QVERIFY(kind<QPushButton>(fenster.get(), "BProof")->isEnabled());
    }

    void pruefungOhneVerbindung()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return false; });
        // A good newer list is ready, so the empty request log shows that the check stopped by
        // itself before asking.
        hersteller.liste(server, Satz("1.4"));
        klick(fenster.get(), "BProof");
        QCOMPARE(meldungen(), QStringList{Offline});
        QCOMPARE(Zustand(fenster.get()), VorPruefung);
        QVERIFY(server.anfragen().isEmpty());
    }

    void umleitungWirdNichtVerfolgt_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("301") << 301;
        QTest::newRow("302") << 302;
    }
    void umleitungWirdNichtVerfolgt()
    {
        QFETCH(int, status);
        server.umleiten(VerInfoPfad, status, server.basis() + QStringLiteral("/neu.svx"));
        // The target would answer with a newer version, so following the redirect would show up in
        // the state as well as in the request counts.
        server.setze(QStringLiteral("/neu.svx"), 200, Satz("1.4"));
        klick(fenster.get(), "BProof");
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QCOMPARE(Zustand(fenster.get()), VorPruefung);
        QCOMPARE(server.anzahl("GET", VerInfoPfad) + server.anzahl("GET", "/neu.svx"), 0);
        // The check starts with a HEAD request; the redirect it gets ends the check before any
        // GET.
        QCOMPARE(server.anzahl("HEAD", VerInfoPfad), 1);
    }

    // The list and its signature stay in memory: nothing in the temporary
    // folder is read or written, so a file planted there under the old fixed
    // name (a FIFO, a huge file, a fake list) has no effect.
    void temporaererOrdnerBleibtUnberuehrt()
    {
        QTemporaryDir temp;
        const QString vorher = TempPfad;
        TempPfad = temp.path() + QLatin1Char('/');
        const QString fifo = temp.filePath(QStringLiteral("verinfos.svx"));
        // Opening a FIFO for reading waits until someone writes to it, so a program that read this
        // file would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
        hersteller.liste(server, Satz("2.0"));
        klick(fenster.get(), "BProof");
        TempPfad = vorher;
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(Zustand(fenster.get()), Anders);
        // QDir::System is needed for the FIFO to be listed at all. Any file the check had left
        // behind would appear as a further entry.
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"verinfos.svx"});
    }

    // A list that is not the maker's, or an older signed list served again,
    // offers nothing; the reason stands in the message's details.
    void versionslisteMussSigniertUndAktuellSein_data()
    {
        // QTest calls this before init, when no window exists; only members such as hersteller may
        // be used here.
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QByteArray>("signatur");
        QTest::addColumn<QString>("grund");
        TestHersteller fremd;
        const QByteArray neu = TestHersteller::gestempelt(Satz("1.4"));
        // Both versions lie below the installed 1.3.1, so the list is refused for its age although
        // its stamp and signature are good.
        const QByteArray alt = TestHersteller::gestempelt(Satz("1.2") + Satz("1.3.0"));
        const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
        // Serial 1, stamped 30 days back, which is past the validity it carries.
        const QByteArray eingefroren = TestHersteller::gestempelt(Satz("1.4"), 1, jetzt - 30 * 24 * 60 * 60);
        QTest::newRow("ohne Signatur") << neu << QByteArray() << "HTTP-Status 404";
        QTest::newRow("fremder Schlüssel")
            << neu << Signatur::VersionslisteSignieren(neu, fremd.geheim) << "keine gültige Signatur";
        // The key is right but the signature belongs to another list: it must cover exactly the
        // bytes that were served.
        QTest::newRow("Signatur der alten Liste")
            << neu << Signatur::VersionslisteSignieren(TestHersteller::gestempelt(Satz("1.3.1")), hersteller.geheim)
            << "keine gültige Signatur";
        QTest::newRow("alte Liste erneut")
            << alt << Signatur::VersionslisteSignieren(alt, hersteller.geheim) << "älter als die installierte";
        QTest::newRow("ohne Stempel") << Satz("1.4") << Signatur::VersionslisteSignieren(Satz("1.4"), hersteller.geheim)
                                      << "Die Versionsliste ist veraltet. Sie trägt weder";
        QTest::newRow("heutige Liste einen Monat später")
            << eingefroren << Signatur::VersionslisteSignieren(eingefroren, hersteller.geheim)
            << "Die Versionsliste ist veraltet. Sie galt nur bis";
    }
    void versionslisteMussSigniertUndAktuellSein()
    {
        QFETCH(QByteArray, liste);
        QFETCH(QByteArray, signatur);
        QFETCH(QString, grund);
        server.setze(VerInfoPfad, 200, liste);
        // With no signature set the server answers 404 for it, the reason the first row expects.
        if (!signatur.isEmpty())
            server.setze(VerInfoPfad + QStringLiteral(".sig"), 200, signatur);
        klick(fenster.get(), "BProof");
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY2(Dialoge::Test::meldungen().first().details.contains(grund),
                 qPrintable(Dialoge::Test::meldungen().first().details));
        QCOMPARE(Zustand(fenster.get()), VorPruefung);
    }

    // Once today's list (serial 5) was accepted, yesterday's (serial 4),
    // still within its validity and signed by the maker, is refused; the
    // serial outlives the run, and today's list itself stays good.
    void gestrigeListeNachDerHeutigen()
    {
        const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
        // Unlike liste, roheListe is given a list that is already stamped, so the test can choose
        // serial and time itself.
        const QByteArray heute = TestHersteller::gestempelt(Satz("1.4"), 5, jetzt);
        const QByteArray gestern = TestHersteller::gestempelt(Satz("1.4"), 4, jetzt - 24 * 60 * 60);
        hersteller.roheListe(server, heute);
        klick(fenster.get(), "BProof");
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(Zustand(fenster.get()), Anders);

        Einstellungen::verwerfen(); // as after a restart: only what was written counts
        hersteller.roheListe(server, gestern);
        // The new window has no memory of the first check, so a refusal must come from the stored
        // serial.
        neuesFenster();
        klick(fenster.get(), "BProof");
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QCOMPARE(Dialoge::Test::meldungen().first().details,
                 QStringLiteral("Die Versionsliste ist veraltet. Ihre Seriennummer 4 ist kleiner als die schon "
                                "angenommene 5."));
        QCOMPARE(Zustand(fenster.get()), VorPruefung);

        // Clears the refusal above, which would otherwise still be counted below.
        Dialoge::Test::zuruecksetzen();
        hersteller.roheListe(server, heute);
        klick(fenster.get(), "BProof");
        // Only a smaller serial is refused; serial 5 after an accepted 5 passes, so repeating the
        // check on the same day works.
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(Zustand(fenster.get()), Anders);
    }

    // Each failure keeps its message and says why in the details.
    void gescheitertePruefungNenntDenGrund_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("404") << 404 << int(TestServer::Art::Normal) << "HTTP-Status 404";
        QTest::newRow("stumm") << 200 << int(TestServer::Art::Stumm) << "Zeitüberschreitung";
        // Status 0 is a mark for the test, not an answer: it sends the program to a closed port,
        // and the server's own answer is never fetched.
        QTest::newRow("keine Verbindung") << 0 << 0 << "Keine Verbindung";
    }
    void gescheitertePruefungNenntDenGrund()
    {
        QFETCH(int, status);
        QFETCH(int, art);
        QFETCH(QString, grund);
        QTcpServer zu; // a port that was free and is closed again: the connection is refused
        QVERIFY(zu.listen(QHostAddress::LocalHost));
        const quint16 port = zu.serverPort();
        zu.close();
        if (status == 0)
            qputenv("SORVENIX_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
        TestServer::Antwort a;
        a.status = status;
        a.art = TestServer::Art(art);
        a.koerper = Satz("1.4");
        hersteller.liste(server, a);
        klick(fenster.get(), "BProof");
        // Restored before the checks, as a failing one would leave the closed port set for the
        // tests that follow.
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY2(Dialoge::Test::meldungen().first().details.contains(grund),
                 qPrintable(Dialoge::Test::meldungen().first().details));
    }

    // A server that sends a byte now and then, never stalling long enough for
    // the stall time-out: the list and its signature share one deadline, so
    // the check ends with it, also where each file alone would fit in it.
    void tropfenderServerEndetAnDerFrist_data()
    {
        QTest::addColumn<int>("taktListe");
        QTest::addColumn<int>("taktSignatur"); // 0: at once
        // At 300 ms a byte only about 13 bytes arrive within 4000 ms, fewer than the 24 of one
        // record.
        QTest::newRow("Liste tropft") << 300 << 0;
        QTest::newRow("beide zusammen zu lang") << 40 << 40;
    }
    void tropfenderServerEndetAnDerFrist()
    {
        QFETCH(int, taktListe);
        QFETCH(int, taktSignatur);
        const QByteArray liste = TestHersteller::gestempelt(Satz("1.4"));
        const QByteArray signatur = Signatur::VersionslisteSignieren(liste, hersteller.geheim);
        constexpr int Frist = 4000;
        // Guards the row's numbers if the formats change. At 40 ms a byte the list must stay below
        // 50 bytes and the signature below 75, yet both together above 100 bytes to pass 4000 ms.
        if (taktSignatur) // each alone well in time, both together not
            QVERIFY(liste.size() * taktListe < Frist / 2 && signatur.size() * taktSignatur < Frist * 3 / 4 &&
                    liste.size() * taktListe + signatur.size() * taktSignatur > Frist);
        auto tropfen = [](const QByteArray &koerper, int takt) {
            TestServer::Antwort a;
            a.koerper = koerper;
            a.art = takt ? TestServer::Art::Tropfen : TestServer::Art::Normal;
            a.takt = takt;
            return a;
        };
        server.setze(VerInfoPfad, tropfen(liste, taktListe));
        server.setze(VerInfoPfad + QStringLiteral(".sig"), tropfen(signatur, taktSignatur));
        // Only the deadline may end it: the other time-outs are far off.
        Netzverbindung::Zeiten &zeiten = fenster->netzverbindung().zeiten;
        // Both lie above the deadline of 4000 ms, so neither can end the check first.
        zeiten.kopf = zeiten.stillstand = 5000;
        zeiten.liste = Frist;
        QElapsedTimer uhr;
        uhr.start();
        klick(fenster.get(), "BProof");
        const qint64 dauer = uhr.elapsed();
        // Ending before 3900 ms would mean that something other than the deadline stopped the
        // check; the upper bound leaves 4000 ms for a slow machine.
        QVERIFY2(dauer >= Frist - 100 && dauer < Frist + 4000, qPrintable(QString::number(dauer)));
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY2(Dialoge::Test::meldungen().first().details.startsWith(QStringLiteral("Zeitüberschreitung")),
                 qPrintable(Dialoge::Test::meldungen().first().details));
        QCOMPARE(Zustand(fenster.get()), VorPruefung);
        // A list that never arrives whole is not followed by a request for its signature; in the
        // other row the signature was begun when the time ran out.
        QCOMPARE(server.anzahl("GET", VerInfoPfad + QStringLiteral(".sig")), taktSignatur ? 1 : 0);
    }

    void BProofGesperrtSolangeDiePruefungLaeuft()
    {
        TestServer::Antwort stumm;
        stumm.art = TestServer::Art::Stumm;
        server.setze(VerInfoPfad, stumm);
        auto *knopf = kind<QPushButton>(fenster.get(), "BProof");
        bool gesperrt = false;
        int gemalt = 0;
        // Set before the click, which blocks until the check ends. The timer fires during that
        // wait, at 200 ms and thus before the 800 ms time-outs.
        QTimer::singleShot(200, fenster.get(), [&] {
            gesperrt = !knopf->isEnabled();
            fenster->repaint(); // the window still paints while the request waits
            ++gemalt;
        });
        klick(fenster.get(), "BProof");
        QVERIFY(gesperrt);
        // Shows that the timer ran during the click: had the wait not handled events, the count
        // would still be 0.
        QCOMPARE(gemalt, 1);
        QVERIFY(knopf->isEnabled());
    }
};

QTEST_MAIN(TestOptionen)
#include "tst_optionenfenster.moc"
