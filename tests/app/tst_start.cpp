#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/Start.h"
#include "app/dialoge.h"
#include "app/logic/var_def.h"
#include "programm.h"
#include "oddssheet/main.h"
#include "planner/planer.h"
#include "settings/logic/optionensatz.h"
#include "settings/optionen.h"
#include "testumgebung.h"

// Start-up and the fade, as the program runs them.
class TestStart : public QObject
{
    Q_OBJECT

    QString datenOrdner() const { return SpezialOrdner(CSIDL_APPDATA) + QStringLiteral("/Sorvenix/"); }

    void optionenDateiSchreiben(const QByteArray &inhalt)
    {
        QDir().mkpath(datenOrdner());
        QFile f(datenOrdner() + QStringLiteral("Optionen.osvx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QStringList meldungstexte() const
    {
        QStringList texte;
        for (const auto &m : Dialoge::Test::meldungen())
            texte << m.text;
        return texte;
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }

    void init()
    {
        QDir(datenOrdner()).removeRecursively();
        Optionen = TOptionenSatz();
        Dialoge::Test::zuruecksetzen();
    }

    void cleanup()
    {
        delete FStart;
        delete FMain;
        delete FPlaner;
        delete FOptionen;
        QVERIFY(!FStart && !FMain && !FPlaner && !FOptionen);
    }

    void ersterStartLegtDenDatenordnerAnUndBlendetEinmalUeber()
    {
        QVERIFY(!QDir(datenOrdner()).exists());
        ProgrammStarten();

        QVERIFY(QDir(datenOrdner()).exists());
        QCOMPARE(DatenPfad, datenOrdner());
        QCOMPARE(ProgPfad, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        QVERIFY(TempPfad.endsWith(QLatin1Char('/')));
        QCOMPARE(HilfeDatei, ProgPfad + QStringLiteral("Sorvenix.chm"));
        QVERIFY(
            meldungstexte().contains(QStringLiteral("Hilfe-Datei ") + HilfeDatei + QStringLiteral(" nicht gefunden.")));
        QCOMPARE(Optionen.bytes, QByteArray(527, '\0'));

        QVERIFY(FStart && FMain && FPlaner && FOptionen);
        QCOMPARE(FStart->windowTitle(), QStringLiteral("Sorvenix 1.3.1   - Willkommen -"));
        QCOMPARE(FStart->size(), QSize(400, 300));
        QVERIFY(FStart->InitializationDone());
        auto *weiter = kind<QPushButton>(FStart, "BWeiter");
        QVERIFY(weiter->isEnabled());
        QCOMPARE(weiter->geometry(), QRect(288, 250, 100, 38));
        QCOMPARE(FMain->windowOpacity(), 0.0);
        QVERIFY(!FMain->isVisible()); // appears with the fade
        QVERIFY(!FPlaner->isVisible());
        QVERIFY(!FOptionen->isVisible());

        QPointer<TFStart> start = FStart;
        QSignalSpy ueberblendungen(FStart, &TFStart::ausgeblendet);
        // A second press and a close request arrive while the fade runs.
        QTimer::singleShot(200, [&] {
            weiter->click();
            if (start)
                start->close();
        });
        QTest::mouseClick(weiter, Qt::LeftButton);
        QCOMPARE(ueberblendungen.count(), 1);
        QCOMPARE(FMain->windowOpacity(), 1.0);
        QVERIFY(FMain->isVisible());
        QVERIFY(!FStart);
        QTRY_VERIFY(!start);
    }

    void auchDasSchliessfeldBlendetUeber()
    {
        ProgrammStarten();
        QPointer<TFStart> start = FStart;
        QSignalSpy ueberblendungen(FStart, &TFStart::ausgeblendet);
        FStart->close();
        QCOMPARE(ueberblendungen.count(), 1);
        QCOMPARE(FMain->windowOpacity(), 1.0);
        QTRY_VERIFY(!start);
    }

    void schliessenDesQuotenblattsBeendetDasProgrammAuchBeiOffenemPlaner()
    {
        ProgrammStarten();
        FStart->close();
        FPlaner->show();
        FOptionen->show();
        QTimer::singleShot(0, FMain, [] { FMain->close(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); }); // the loop must not hang
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void zuKurzeOptionenDateiWirdGemeldetUndDerStartGehtWeiter()
    {
        QByteArray inhalt(526, '\0');
        inhalt[518] = 2;
        inhalt[519] = '5';
        inhalt[520] = '0';
        optionenDateiSchreiben(inhalt);
        ProgrammStarten();

        const auto &meldungen = Dialoge::Test::meldungen();
        QVERIFY(std::any_of(meldungen.begin(), meldungen.end(), [](const Dialoge::Meldung &m) {
            return m.text == QStringLiteral("Read beyond end of file") && m.typ == Dialoge::Typ::Fehler;
        }));
        QCOMPARE(Optionen.EinsatzPlaner(), QStringLiteral("50")); // the bytes read, zeros after them
        QVERIFY(FMain && FPlaner && FOptionen);
        QVERIFY(FStart->InitializationDone());
    }

    void qtsEigeneDialogeSprechenDeutsch()
    {
        DeutscheTexteLaden(*qApp);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    }

    void ganzeOptionenDateiWirdGelesen()
    {
        QByteArray inhalt(527, '\0');
        inhalt[524] = 2;
        inhalt[525] = '1';
        inhalt[526] = '2';
        optionenDateiSchreiben(inhalt);
        ProgrammStarten();
        QCOMPARE(Optionen.TippAnzahl(), QStringLiteral("12"));
        QVERIFY(!meldungstexte().contains(QStringLiteral("Read beyond end of file")));
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"
