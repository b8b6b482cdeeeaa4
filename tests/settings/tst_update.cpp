#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include "widgets/dialoge.h"
#include "core/fehler.h"
#include "core/ordner.h"
#include "settings/logic/herausgabe.h"
#include "settings/logic/signatur.h"
#include "settings/netzverbindung.h"
#include "settings/optionenfenster.h"
#include "pruefgruppe.h"
#include "testserver.h"
#include "testhilfen.h"
#include "testumgebung.h"

namespace {

const QString Installer = QStringLiteral("/downloads/svxupgrade.exe");
const QString Gescheitert = QStringLiteral("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal .");
const QString Offline = QStringLiteral(
    "Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.\r\rIch breche ab.");
const QString SignaturFalsch =
    QStringLiteral("Die Installations-Datei hat die Prüfung ihrer Signatur nicht bestanden und wird nicht gestartet.");

QString Frage(const QString &f)
{
    return QStringLiteral("Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. Die "
                          "Programm-Datei wird gelöscht und das Update gestartet. Wenn etwas schief läuft, bitte das "
                          "Update manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           f + QStringLiteral(" starten.\r\rSoll fortgefahren werden?");
}
QString Abgebrochen(const QString &f)
{
    return QStringLiteral("Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch "
                          "Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           f +
           QStringLiteral(" starten.\r\rZuvor muss das Programm geschlossen und die Datei \"Sorvenix.exe\" "
                          "gelöscht werden.");
}
QString NichtGestartet(const QString &f)
{
    return QStringLiteral("Update konnte nicht gestartet werden. Bitte schließen Sie das Programm und starten Sie das "
                          "Update manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
           f + QStringLiteral(".");
}

QByteArray Inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void Schreibe(const QString &pfad, const QByteArray &bytes) { QVERIFY(dateiSchreiben(pfad, bytes)); }

bool Ausfuehrbar(const QString &pfad)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 && (st.st_mode & S_IXUSR);
}

// Sends a 200 answer piece by piece, one piece per beat, so that the client
// reports progress between the pieces; optionally without a length.
class TropfServer : public QObject
{
public:
    QByteArray koerper;
    int stueck = 1024;
    int takt = 150;
    bool ohneLaenge = false;

    TropfServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
        });
    }
    QString basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

private:
    void lesen(QTcpSocket *s)
    {
        QByteArray &anfrage = anfragen[s];
        const bool schonDa = anfrage.contains("\r\n\r\n");
        anfrage += s->readAll();
        if (schonDa || !anfrage.contains("\r\n\r\n"))
            return;
        QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
        if (!ohneLaenge)
            kopf += "Content-Length: " + QByteArray::number(koerper.size()) + "\r\n";
        s->write(kopf + "Connection: close\r\n\r\n");
        auto *uhr = new QTimer(s);
        auto gesendet = std::make_shared<int>(0);
        connect(uhr, &QTimer::timeout, s, [this, s, uhr, gesendet] {
            s->write(koerper.mid(*gesendet, stueck));
            *gesendet += stueck;
            if (*gesendet >= koerper.size()) {
                uhr->stop();
                s->disconnectFromHost();
            }
        });
        uhr->start(takt);
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> anfragen;
};

// What the download area shows, each distinct state once, in order, while
// the event loop runs.
class Beobachter
{
public:
    explicit Beobachter(QWidget *fenster) : fenster(fenster)
    {
        QObject::connect(&uhr, &QTimer::timeout, [this] { ansehen(); });
        uhr.start(5);
    }
    void ansehen()
    {
        const QString zustand =
            kind<QLabel>(fenster, "Label10")->text() +
            (kind<QWidget>(fenster, "PDown")->isEnabled() ? QStringLiteral(" | Download") : QString()) +
            (kind<QWidget>(fenster, "PInst")->isVisible() ? QStringLiteral(" | Installieren") : QString());
        if (zustaende.isEmpty() || zustaende.last() != zustand)
            zustaende << zustand;
    }
    QStringList zustaende;

private:
    QWidget *fenster;
    QTimer uhr;
};

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    TestServer server;
    std::unique_ptr<TFOptionen> fenster;
    QTemporaryDir ablage; // installer marks, the program file the clean-up removes
    Signatur::OeffentlicherSchluessel oeffentlich{};
    Signatur::GeheimerSchluessel geheim{};
    int beendet = 0;

    QString ziel() const { return DatenPfad + QStringLiteral("Update.exe"); }
    QString marke() const { return ablage.filePath(QStringLiteral("installiert")); }

    // A shell installer that leaves a mark, padded to several pieces.
    QByteArray installer() const
    {
        QByteArray s = "#!/bin/sh\necho gestartet > '" + QFile::encodeName(marke()) + "'\nexit 0\n";
        s += '#' + QByteArray(200000, 'x') + '\n';
        return s;
    }
    // Signed as the maker's tool signs the release `version`.
    QByteArray signiert(const QByteArray &inhalt, const QString &version = QStringLiteral("1.4")) const
    {
        const QByteArray mitVersion = Signatur::MitVersion(inhalt, version);
        return mitVersion + Signatur::Signieren(mitVersion, geheim);
    }

    template <class T> T *k(const char *name) { return kind<T>(fenster.get(), name); }
    void klick(const char *name) { QTest::mouseClick(k<QPushButton>(name), Qt::LeftButton); }

    // The check finds another version and reveals the download area.
    void losZeigen()
    {
        const QByteArray liste =
            TestHersteller::gestempelt(Herausgabe::VersionsSatz(QStringLiteral("1.4"), QDate(2024, 3, 1)));
        server.setze(QStringLiteral("/downloads/verinfos.svx"), 200, liste);
        server.setze(QStringLiteral("/downloads/verinfos.svx.sig"), 200,
                     Signatur::VersionslisteSignieren(liste, geheim));
        fenster->BProofClick();
        QVERIFY(k<QWidget>("PLos")->isVisible());
        QVERIFY(k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
        Dialoge::Test::zuruecksetzen();
    }

    // Downloads `bytes` as the installer; true when the installation is offered.
    bool herunterladen(const QByteArray &bytes)
    {
        server.setze(Installer, 200, bytes);
        klick("BDown");
        return k<QWidget>("PInst")->isVisible();
    }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        Signatur::NeuesPaar(oeffentlich, geheim);
        QVERIFY(ablage.isValid());
    }

    void init()
    {
        TFOptionen::installation() = {};
        TFOptionen::installation().schluessel = oeffentlich;
        TFOptionen::installation().programmDatei = ablage.filePath(QStringLiteral("Programm/sorvenix"));
        TFOptionen::installation().beenden = [this] { ++beendet; };
        beendet = 0;
        QFile::remove(marke());
        QDir().mkpath(ablage.filePath(QStringLiteral("Programm")));
        Schreibe(TFOptionen::installation().programmDatei, "altes Programm");
        Schreibe(ziel(), "altes Update");
        fenster = std::make_unique<TFOptionen>();
        fenster->netzverbindung().zeiten = {800, 800};
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        QVERIFY(zeigenUndWarten(fenster.get()));
        losZeigen();
    }

    void cleanup()
    {
        fenster.reset();
        Dialoge::Test::zuruecksetzen();
        server.leeren();
        TFOptionen::installation() = {};
        qunsetenv("TMPDIR");
    }

    void downloadMitFortschritt()
    {
        const QByteArray bytes = signiert(installer());
        const QString n = QString::number(bytes.size());
        QVERIFY(herunterladen(bytes));
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(Inhalt(ziel()), bytes); // the old "Update.exe" replaced
        QCOMPARE(k<QLabel>("Label10")->text(), QStringLiteral("Heruntergeladen: %1 von %1 bytes").arg(n));
        QCOMPARE(k<QProgressBar>("Pro1")->maximum(), bytes.size());
        QCOMPARE(k<QProgressBar>("Pro1")->value(), bytes.size());
        QVERIFY(!k<QWidget>("PDown")->isEnabled());
        QVERIFY(!k<QWidget>("BDown")->isEnabled());
        QVERIFY(k<QWidget>("BitBtn3")->isEnabled());
        QVERIFY(!Ausfuehrbar(ziel())); // nothing runs before the check
        QCOMPARE(server.anzahl("GET", Installer), 1);
    }

    // Two pieces a beat apart: the count of the first, then the whole with
    // the installation offered.
    void fortschrittInZweiSchritten()
    {
        TropfServer tropf;
        tropf.koerper = QByteArray(2048, 'z');
        qputenv("SORVENIX_SERVER", tropf.basis().toUtf8());
        Beobachter beobachter(fenster.get());
        klick("BDown");
        beobachter.ansehen();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        QCOMPARE(meldungen(), QStringList());
        const QStringList z = beobachter.zustaende;
        const auto halb = z.indexOf(QStringLiteral("Heruntergeladen: 1024 von 2048 bytes | Download"));
        QVERIFY2(halb >= 0, qPrintable(z.join(QLatin1Char('/'))));
        QCOMPARE(z.last(), QStringLiteral("Heruntergeladen: 2048 von 2048 bytes | Installieren"));
        QCOMPARE(Inhalt(ziel()), tropf.koerper);
    }

    // Without a length the first bytes count as the whole download; when the
    // limit then ends the transfer, the download is offered again.
    void ohneLaengeUeberDerGrenze()
    {
        TropfServer tropf;
        tropf.koerper = QByteArray(4096, 'z');
        tropf.ohneLaenge = true;
        TFOptionen::installation().grenze = 2500;
        qputenv("SORVENIX_SERVER", tropf.basis().toUtf8());
        Beobachter beobachter(fenster.get());
        klick("BDown");
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        QVERIFY2(beobachter.zustaende.contains(QStringLiteral("Heruntergeladen: 1024 von 0 bytes | Installieren")),
                 qPrintable(beobachter.zustaende.join(QLatin1Char('/'))));
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY(k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
        QVERIFY(!QFile::exists(ziel()));
    }

    // The rule as the window applies it, report by report.
    void dataProgress()
    {
        auto *pro1 = k<QProgressBar>("Pro1");
        fenster->DataProgress(0, 0);
        QCOMPARE(k<QLabel>("Label10")->text(), QStringLiteral("Heruntergeladen: 0 von 0 bytes"));
        QVERIFY(k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
        fenster->DataProgress(1024, 2048);
        QCOMPARE(k<QLabel>("Label10")->text(), QStringLiteral("Heruntergeladen: 1024 von 2048 bytes"));
        QCOMPARE(pro1->maximum(), 2048);
        QCOMPARE(pro1->value(), 1024);
        QVERIFY(k<QWidget>("PInst")->isHidden());
        fenster->DataProgress(2048, 2048);
        QCOMPARE(pro1->value(), 2048);
        QVERIFY(!k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isVisible());
    }

    // While the body stalls half-way the window handles events, and neither
    // button can be used.
    void waehrendDesDownloads()
    {
        const QByteArray bytes = signiert(installer());
        TestServer::Antwort a;
        a.koerper = bytes;
        a.art = TestServer::Art::Stocken;
        server.setze(Installer, a);
        bool gelaufen = false, downFrei = true, instFrei = true;
        QTimer::singleShot(400, this, [&] {
            gelaufen = true;
            downFrei = k<QWidget>("BDown")->isEnabled();
            instFrei = k<QWidget>("BitBtn3")->isEnabled();
            klick("BDown");
        });
        klick("BDown");
        QVERIFY(gelaufen);
        QVERIFY(!downFrei);
        QVERIFY(!instFrei);
        QCOMPARE(server.anzahl("GET", Installer), 1);
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY(k<QWidget>("BDown")->isEnabled());
        QVERIFY(k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
    }

    void downloadScheitert_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("grenze");
        const QByteArray bytes = signiert(installer());
        TestServer::Antwort a;
        a.koerper = bytes;
        a.status = 404;
        QTest::newRow("404") << a << Signatur::HoechstGroesse;
        a.status = 200;
        a.art = TestServer::Art::Stumm;
        QTest::newRow("keine Antwort") << a << Signatur::HoechstGroesse;
        a.art = TestServer::Art::Normal;
        QTest::newRow("über der Grenze") << a << qint64(bytes.size() - 1);
        a = {};
        QTest::newRow("leer") << a << Signatur::HoechstGroesse;
    }

    void downloadScheitert()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, grenze);
        TFOptionen::installation().grenze = grenze;
        server.setze(Installer, antwort);
        klick("BDown");
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY(k<QWidget>("PDown")->isEnabled());
        QVERIFY(k<QWidget>("BDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
        QVERIFY(!QFile::exists(ziel()));

        // BDown can be used again.
        Dialoge::Test::zuruecksetzen();
        TFOptionen::installation().grenze = Signatur::HoechstGroesse;
        QVERIFY(herunterladen(signiert(installer())));
    }

    void umleitungWirdNichtBefolgt()
    {
        server.umleiten(Installer, 301, QStringLiteral("/anderswo.exe"));
        server.setze(QStringLiteral("/anderswo.exe"), 200, signiert(installer()));
        klick("BDown");
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QCOMPARE(server.anzahl("GET", QStringLiteral("/anderswo.exe")), 0);
        QVERIFY(k<QWidget>("PInst")->isHidden());
    }

    void ohneVerbindung()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return false; });
        klick("BDown");
        QCOMPARE(meldungen(), QStringList{Offline});
        QVERIFY(server.anfragen().isEmpty() || server.anzahl("GET", Installer) == 0);
        QCOMPARE(Inhalt(ziel()), QByteArray("altes Update"));
    }

    void installationAbgelehnt()
    {
        QVERIFY(herunterladen(signiert(installer())));
        Dialoge::Test::antworteMit(Dialoge::Nein);
        klick("BitBtn3");
        QCOMPARE(meldungen(), (QStringList{Frage(DatenPfad), Abgebrochen(DatenPfad)}));
        const Dialoge::Meldung frage = Dialoge::Test::meldungen().first();
        QCOMPARE(frage.typ, Dialoge::Typ::Bestaetigung);
        QCOMPARE(frage.knoepfe, Dialoge::Ja | Dialoge::Nein);
        QCOMPARE(Dialoge::Test::meldungen().last().typ, Dialoge::Typ::Information);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marke()));
        QVERIFY(!Ausfuehrbar(ziel()));
        QCOMPARE(beendet, 0);
        QVERIFY(k<QWidget>("PInst")->isVisible()); // can be tried again
    }

    void installerOhneGueltigeSignatur_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray gut = signiert(installer());
        Signatur::OeffentlicherSchluessel andererOeffentlich{};
        Signatur::GeheimerSchluessel andererGeheim{};
        Signatur::NeuesPaar(andererOeffentlich, andererGeheim);
        QByteArray gekippt = gut;
        gekippt[20] = char(gekippt[20] ^ 0x01);
        QTest::newRow("ohne Signatur") << installer();
        QTest::newRow("verändert") << gekippt;
        const QByteArray mitVersion = Signatur::MitVersion(installer(), QStringLiteral("1.4"));
        QTest::newRow("fremder Schlüssel") << mitVersion + Signatur::Signieren(mitVersion, andererGeheim);
        // Releases signed in their day, served again as the offered 1.4.
        QTest::newRow("ältere Version") << signiert(installer(), QStringLiteral("1.3.0"));
        QTest::newRow("eigene Version") << signiert(installer(), QStringLiteral("1.3.1"));
        QTest::newRow("nicht die angebotene") << signiert(installer(), QStringLiteral("1.5"));
    }

    void installerOhneGueltigeSignatur()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(herunterladen(bytes));
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick("BitBtn3");
        QCOMPARE(meldungen(), (QStringList{Frage(DatenPfad), SignaturFalsch}));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marke()));
        QVERIFY(!Ausfuehrbar(ziel()));
        QCOMPARE(beendet, 0);
        QVERIFY(QFile::exists(TFOptionen::installation().programmDatei));
        QVERIFY(k<QWidget>("PInst")->isVisible());
    }

    void gebauterSchluesselNimmtTestInstallerNicht()
    {
        TFOptionen::installation().schluessel = Signatur::EingebauterSchluessel();
        QVERIFY(herunterladen(signiert(installer())));
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick("BitBtn3");
        QCOMPARE(meldungen().last(), SignaturFalsch);
    }

    // The whole way: the verified installer runs, the program ends, and once
    // the program's process is gone the script removes its file and folder.
    void installerStartetUndProgrammEndet()
    {
        QProcess programm; // stands for this program's process, which the test can end
        programm.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(programm.waitForStarted());
        TFOptionen::installation().pid = programm.processId();
        const QString datei = TFOptionen::installation().programmDatei;

        QVERIFY(herunterladen(signiert(installer())));
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick("BitBtn3");
        QCOMPARE(meldungen(), QStringList{Frage(DatenPfad)});
        QCOMPARE(beendet, 1);
        QVERIFY(Ausfuehrbar(ziel()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marke()), 5000);
        QCOMPARE(Inhalt(marke()), QByteArray("gestartet\n"));
        QTest::qWait(1200);
        QVERIFY(QFile::exists(datei)); // not while the program runs

        programm.kill();
        programm.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(datei), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QFileInfo(datei).path()), 5000);
        QVERIFY(QFile::exists(ziel())); // the installer stays
    }

    void installerStartetNicht()
    {
        QVERIFY(herunterladen(signiert("kein Programm, kein Skript\n")));
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick("BitBtn3");
        QCOMPARE(meldungen(), (QStringList{Frage(DatenPfad), NichtGestartet(DatenPfad)}));
        QCOMPARE(beendet, 0);
    }

    // A TMPDIR that names no folder: the clean-up script goes to /tmp, never
    // to the current folder or the root.
    void temporaererOrdnerFehlt()
    {
        QVERIFY(herunterladen(signiert(installer())));
        qputenv("TMPDIR", QFile::encodeName(ablage.filePath(QStringLiteral("fehlt"))));
        const QStringList vorher = QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("uis*")}, QDir::Files);
        Dialoge::Test::antworteMit(Dialoge::Ja);
        klick("BitBtn3");
        QCOMPARE(meldungen(), QStringList{Frage(DatenPfad)});
        QCOMPARE(beendet, 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marke()), 5000);
        QVERIFY(!QFileInfo::exists(ablage.filePath(QStringLiteral("fehlt"))));
        const QStringList nachher = QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("uis*")}, QDir::Files);
        QVERIFY2(nachher.size() > vorher.size(), qPrintable(nachher.join(QLatin1Char(','))));
    }

    // Before any download the bar is empty, not the busy bar.
    void balkenLeerVorDemDownload()
    {
        auto *pro1 = k<QProgressBar>("Pro1");
        QVERIFY(pro1->maximum() > pro1->minimum());
        QCOMPARE(pro1->value(), pro1->minimum());
        QVERIFY(!k<QWidget>("BAbbrechen")->isEnabled());
    }

    // A server that sends a byte now and then: the overall limit ends the
    // download, which fails as any other and leaves nothing behind.
    void tropfenderServerEndetAmLimit()
    {
        TropfServer tropf;
        tropf.koerper = QByteArray(100000, 'z');
        tropf.stueck = 1;
        tropf.takt = 100; // always well within the stall time-out
        qputenv("SORVENIX_SERVER", tropf.basis().toUtf8());
        fenster->netzverbindung().zeiten.gesamt = 1500;
        QElapsedTimer uhr;
        uhr.start();
        klick("BDown");
        const qint64 dauer = uhr.elapsed();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        QVERIFY2(dauer >= 1400 && dauer < 6000, qPrintable(QString::number(dauer)));
        QCOMPARE(meldungen(), QStringList{Gescheitert});
        QVERIFY(Dialoge::Test::meldungen().first().details.contains(QStringLiteral("Zeitüberschreitung")));
        QVERIFY(!QFile::exists(ziel()));
        QCOMPARE(QDir(DatenPfad).entryList({QStringLiteral("Update.exe"), QStringLiteral(".sorvenix-*")},
                                           QDir::Files | QDir::Hidden),
                 QStringList{});
        QVERIFY(k<QWidget>("BDown")->isEnabled());
    }

    // "Abbrechen" ends a running download: no message, nothing left behind,
    // and the download can be started again.
    void downloadAbbrechen()
    {
        TestServer::Antwort a;
        a.koerper = signiert(installer());
        a.art = TestServer::Art::Stocken;
        server.setze(Installer, a);
        auto *abbrechen = k<QPushButton>("BAbbrechen");
        QCOMPARE(abbrechen->text(), QStringLiteral("Abbrechen"));
        bool frei = false;
        QTimer::singleShot(300, this, [&] {
            frei = abbrechen->isEnabled();
            QTest::mouseClick(abbrechen, Qt::LeftButton);
        });
        QElapsedTimer uhr;
        uhr.start();
        klick("BDown");
        QVERIFY(frei);
        QVERIFY(uhr.elapsed() < 700); // not the stall time-out
        QCOMPARE(meldungen(), QStringList());
        QVERIFY(!QFile::exists(ziel()));
        QCOMPARE(QDir(DatenPfad).entryList({QStringLiteral("Update.exe"), QStringLiteral(".sorvenix-*")},
                                           QDir::Files | QDir::Hidden),
                 QStringList{});
        QVERIFY(!abbrechen->isEnabled());
        QVERIFY(k<QWidget>("BDown")->isEnabled());
        QVERIFY(k<QWidget>("PInst")->isHidden());
        QVERIFY(herunterladen(signiert(installer())));
    }
};

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
