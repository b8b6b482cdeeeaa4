#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "start/startfenster.h"
#include "desktop/dateiuebergabe.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "core/ordner.h"
#include "core/programm.h"
#include "oddssheet/logic/quotenblatt.h"
#include "oddssheet/quotenblattfenster.h"
#include "planner/logic/planersatz.h"
#include "planner/planerfenster.h"
#include "start/programmstart.h"
#include "files/optionensatz.h"
#include "settings/optionenfenster.h"
#include "testhilfen.h"
#include "testumgebung.h"

// Odds sheets and plans named on the command line, and handed over by a
// second start of the program.
class TestDateien : public QObject
{
    Q_OBJECT

    QTemporaryDir ordner;

    QString schreiben(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner.filePath(name);
        if (!dateiSchreiben(pfad, inhalt))
            qFatal("cannot write %s", qPrintable(pfad));
        return pfad;
    }

    // Game 2 ticked with the tip "1", stake 25.
    QString quotenblatt(const QString &name)
    {
        TQuotenblatt blatt;
        blatt.zeilen[1].texte = {QStringLiteral("3,1"), QStringLiteral("2,5"), QStringLiteral("2,9"), QString()};
        blatt.zeilen[1].markiert = true;
        blatt.zeilen[1].tipp = 0;
        blatt.Wetteinsatz = 25;
        return schreiben(name, blatt.alsBytes());
    }

    QString plan(const QString &name)
    {
        TPlanerSatz satz;
        satz.QuotenTexte = {QStringLiteral("3,5"), QStringLiteral("2,1"), QStringLiteral("3,6")};
        satz.EinsatzText = QStringLiteral("50");
        satz.TippKombi = 3;
        return schreiben(name, satz.alsBytes());
    }

    static QString planerFeld(const char *name) { return kind<QLineEdit>(FPlaner, name)->text(); }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        QVERIFY(ordner.isValid());
    }

    void init()
    {
        Optionen = TOptionenSatz();
        Dialoge::Test::zuruecksetzen();
    }

    void cleanup()
    {
        delete FStart;
        delete FMain;
        delete FPlaner;
        delete FOptionen;
    }

    void befehlszeileOeffnetNachDemStartJedeDateiDerReiheNach()
    {
        const QString kaputt = schreiben(QStringLiteral("kurz.qsvx"), QByteArray(100, '\0'));
        ProgrammStarten({quotenblatt(QStringLiteral("Wette.qsvx")), kaputt, plan(QStringLiteral("Plan.psvx")),
                         ordner.filePath(QStringLiteral("Notiz.txt"))});
        const int beimStart = Dialoge::Test::meldungen().size();                           // the missing help file
        QCOMPARE(FMain->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Demo-Daten -")); // not before the fade

        FStart->close();
        QTRY_COMPARE(FMain->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Wette.qsvx -"));
        QTRY_VERIFY(FPlaner->isVisible());
        QCOMPARE(FPlaner->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Plan.psvx -"));
        QCOMPARE(planerFeld("Edit1"), QStringLiteral("2,1"));
        QCOMPARE(planerFeld("Edit3"), QStringLiteral("50"));
        // Opened as the start file: game 2 alone is ticked and calculated.
        QCOMPARE(FMain->Edits[1][1]->text(), QStringLiteral("2,5"));
        QCOMPARE(FMain->Edits[0][1]->text(), QString());
        QCOMPARE(kind<TPanel>(FMain, "PGewinn")->text(), QStringLiteral("62,5"));
        QCOMPARE(FMain->PFIs[1]->text(), QStringLiteral("1,0674"));

        // The short file is reported as when it is opened by hand, and the
        // files after it still open.
        const QStringList spaeter = meldungen().mid(beimStart);
        QCOMPARE(spaeter.size(), 2);
        Dialoge::Test::zuruecksetzen();
        Dialoge::Test::dateiWaehlen(kaputt);
        kind<QToolButton>(FMain, "Button2")->click();
        QCOMPARE(meldungen(), QStringList{spaeter.first()});
        QVERIFY(spaeter.last().contains(ordner.filePath(QStringLiteral("Notiz.txt"))));
    }

    void zweiterStartUebergibtSeineDateienDemLaufendenProgramm()
    {
        ProgrammStarten();
        FStart->close();
        QVERIFY(!FPlaner->isVisible());
        Dateiuebergabe::TEmpfaenger empfaenger(&DateienOeffnen);
        QVERIFY(empfaenger.lauscht());
        plan(QStringLiteral("Zweiter.psvx"));

        QProcess zweiter;
        zweiter.setWorkingDirectory(ordner.path()); // a relative path, as a shell passes it
        zweiter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        zweiter.start(QStringLiteral(SORVENIX_PROGRAMM), {QStringLiteral("Zweiter.psvx")});
        QSignalSpy fertig(&zweiter, &QProcess::finished);
        QVERIFY(fertig.wait(15000));
        QCOMPARE(zweiter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweiter.exitCode(), 0);
        QTRY_VERIFY(FPlaner->isVisible());
        QCOMPARE(FPlaner->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Zweiter.psvx -"));
        QCOMPARE(planerFeld("Edit2"), QStringLiteral("3,6"));
    }

    // A file handed over never replaces work changed since the last open or
    // save unasked: the window asks to save (Ja), discard (Nein) or keep it
    // (Abbrechen); a save that doesn't happen keeps it too.
    void uebergabeFragtVorUngespeichertenAenderungen_data()
    {
        QTest::addColumn<bool>("planer");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("speichernIn"); // the save dialog's answer; empty cancels it
        QTest::addColumn<bool>("ersetzt");
        QTest::newRow("Quotenblatt unverändert") << false << false << 0 << QString() << true;
        QTest::newRow("Quotenblatt verwerfen") << false << true << int(Dialoge::Nein) << QString() << true;
        QTest::newRow("Quotenblatt behalten") << false << true << int(Dialoge::Abbrechen) << QString() << false;
        QTest::newRow("Quotenblatt speichern") << false << true << int(Dialoge::Ja) << "Gesichert.qsvx" << true;
        QTest::newRow("Quotenblatt: Speichern abgebrochen") << false << true << int(Dialoge::Ja) << QString() << false;
        QTest::newRow("Plan unverändert") << true << false << 0 << QString() << true;
        QTest::newRow("Plan verwerfen") << true << true << int(Dialoge::Nein) << QString() << true;
        QTest::newRow("Plan behalten") << true << true << int(Dialoge::Abbrechen) << QString() << false;
        QTest::newRow("Plan speichern") << true << true << int(Dialoge::Ja) << "Gesichert.psvx" << true;
    }
    void uebergabeFragtVorUngespeichertenAenderungen()
    {
        QFETCH(bool, planer);
        QFETCH(bool, aendern);
        QFETCH(int, antwort);
        QFETCH(QString, speichernIn);
        QFETCH(bool, ersetzt);
        ProgrammStarten();
        FStart->close();
        QTRY_VERIFY(!FStart);
        Dialoge::Test::zuruecksetzen();
        QWidget *fenster = planer ? static_cast<QWidget *>(FPlaner) : FMain;
        QLineEdit *quote = planer ? kind<QLineEdit>(FPlaner, "Edit1") : FMain->Edits[0][1];
        const QString titel = fenster->windowTitle();
        if (aendern)
            QTest::keyClicks(quote, QStringLiteral("7"));
        const QString getippt = quote->text();
        if (antwort)
            Dialoge::Test::antworteMit(antwort);
        if (antwort == Dialoge::Ja)
            Dialoge::Test::dateiWaehlen(speichernIn.isEmpty() ? QString() : ordner.filePath(speichernIn));

        DateienOeffnen({planer ? plan(QStringLiteral("Neu.psvx")) : quotenblatt(QStringLiteral("Neu.qsvx"))});

        const QString frage =
            planer ? QStringLiteral("Der Plan wurde geändert. Sollen die Änderungen gespeichert werden?")
                   : QStringLiteral("Das Quotenblatt wurde geändert. Sollen die Änderungen gespeichert werden?");
        QCOMPARE(meldungen(), aendern ? QStringList{frage} : QStringList());
        if (aendern) {
            QCOMPARE(Dialoge::Test::meldungen().constFirst().knoepfe, Dialoge::Ja | Dialoge::Nein | Dialoge::Abbrechen);
            QVERIFY(fenster->isVisible()); // brought up to show what the question is about
        }
        QCOMPARE(fenster->windowTitle().contains(QStringLiteral("Neu.")), ersetzt);
        QCOMPARE(quote->text() == getippt, !ersetzt);
        if (!ersetzt)
            QCOMPARE(fenster->windowTitle(), titel);
        if (!speichernIn.isEmpty()) { // the changes are in the file saved before the other opened
            const QByteArray satz = dateiLesen(ordner.filePath(speichernIn));
            const QString gespeichert =
                planer ? TPlanerSatz::ausBytes(satz).QuotenTexte[1] : TQuotenblatt::ausBytes(satz).zeilen[0].texte[1];
            QCOMPARE(gespeichert, getippt);
        }
    }

    void hilfeUndVersionOhneBildschirm_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("--help, deutsch") << "--help"
                                         << "de_DE.UTF-8"
                                         << "Aufruf: sorvenix [Optionen] [Dateien …]\n";
        QTest::newRow("--help, C") << "--help"
                                   << "C"
                                   << "Aufruf: sorvenix [Optionen] [Dateien …]\n";
        QTest::newRow("-v, C") << "-v"
                               << "C"
                               << "Sorvenix 1.3.1\n";
    }

    // Answered in German whatever the language, also where there is no
    // screen to show a window on, and nothing else is started.
    void hilfeUndVersionOhneBildschirm()
    {
        QFETCH(QString, option);
        QFETCH(QString, sprache);
        QFETCH(QString, anfang);
        QProcessEnvironment umgebung;
        umgebung.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        umgebung.insert(QStringLiteral("HOME"), ordner.path());
        umgebung.insert(QStringLiteral("LANG"), sprache);
        QProcess aufruf;
        aufruf.setProcessEnvironment(umgebung);
        aufruf.start(QStringLiteral(SORVENIX_PROGRAMM), {option});
        QVERIFY(aufruf.waitForFinished(15000));
        QCOMPARE(aufruf.exitStatus(), QProcess::NormalExit);
        QCOMPARE(aufruf.exitCode(), 0);
        QCOMPARE(aufruf.readAllStandardError(), QByteArray());
        QVERIFY2(QString::fromUtf8(aufruf.readAllStandardOutput()).startsWith(anfang), qPrintable(anfang));
    }

    void ohneLaufendesProgrammKeineUebergabe()
    {
        QVERIFY(!Dateiuebergabe::uebergeben({ordner.filePath(QStringLiteral("x.qsvx"))}, 500));
    }

    void socketOrdnerNurFuerDenBenutzer()
    {
        QTemporaryDir laufzeit;
        const QByteArray alt = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
        QDir().mkpath(laufzeit.filePath(QStringLiteral("sorvenix")));
        QFile::setPermissions(laufzeit.filePath(QStringLiteral("sorvenix")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::WriteOther);
        QCOMPARE(Dateiuebergabe::socketPfad(), laufzeit.filePath(QStringLiteral("sorvenix/dateien")));
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(laufzeit.filePath(QStringLiteral("sorvenix"))).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u); // a folder open to others is closed first

        // A link in its place could lead into a folder someone else controls.
        QVERIFY(QDir(laufzeit.filePath(QStringLiteral("sorvenix"))).removeRecursively());
        QDir().mkpath(laufzeit.filePath(QStringLiteral("anderswo")));
        QVERIFY(
            QFile::link(laufzeit.filePath(QStringLiteral("anderswo")), laufzeit.filePath(QStringLiteral("sorvenix"))));
        QCOMPARE(Dateiuebergabe::socketPfad(), QString());
        QVERIFY(!Dateiuebergabe::uebergeben({QStringLiteral("/x.qsvx")}, 500));
        qputenv("XDG_RUNTIME_DIR", alt);
    }

    // Without XDG_RUNTIME_DIR the folder lies below the user's home, 0700: a
    // folder another user made first under the old shared name in the
    // temporary folder changes nothing, and nothing is put there.
    void ohneLaufzeitordnerImEigenenHeim()
    {
        QTemporaryDir heim;
        const QByteArray altLaufzeit = qgetenv("XDG_RUNTIME_DIR"), altHeim = qgetenv("HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(heim.path()));
        const QString geteilt = TempOrdner() + QStringLiteral("sorvenix-") + QString::number(::geteuid());
        QDir(geteilt).removeRecursively();
        QVERIFY(QDir().mkdir(geteilt));
        QFile::setPermissions(geteilt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        if (::geteuid() == 0) // made by "nobody", as another user would
            QCOMPARE(::chown(QFile::encodeName(geteilt).constData(), 65534, 65534), 0);
        const QString pfad = Dateiuebergabe::socketPfad();
        qputenv("HOME", altHeim);
        qputenv("XDG_RUNTIME_DIR", altLaufzeit);
        QCOMPARE(pfad, heim.filePath(QStringLiteral(".cache/sorvenix/dateien")));
        struct stat info
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(heim.filePath(QStringLiteral(".cache/sorvenix"))).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0700u);
        QVERIFY(QDir(geteilt).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
        QDir(geteilt).removeRecursively();
    }
};

QTEST_MAIN(TestDateien)
#include "tst_dateien.moc"
