#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/fehler.h"
#include "settings/netzverbindung.h"
#include "testserver.h"
#include "testumgebung.h"

namespace {

TestServer::Antwort Koerper(const QByteArray &koerper, TestServer::Art art = TestServer::Art::Normal,
                            bool ohneLaenge = false)
{
    TestServer::Antwort a;
    a.koerper = koerper;
    a.art = art;
    a.ohneLaenge = ohneLaenge;
    return a;
}

QByteArray Muster(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(i * 7);
    return b;
}

} // namespace

class TestNetz : public QObject
{
    Q_OBJECT

    TestServer server;
    Netzverbindung netz;

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        netz.zeiten = {800, 800};
    }
    void cleanup() { server.leeren(); }

    void serveradresse()
    {
        qputenv("SORVENIX_SERVER", "http://127.0.0.1:8080/");
        QCOMPARE(Netzverbindung::Adresse(QStringLiteral("/SVX/aktuell.html")),
                 QUrl("http://127.0.0.1:8080/SVX/aktuell.html"));
        qunsetenv("SORVENIX_SERVER");
        QCOMPARE(Netzverbindung::Server(), QStringLiteral(SORVENIX_SERVER_DEFAULT));
    }

    void urlErreichbar_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("erreichbar");
        TestServer::Antwort umleitung;
        umleitung.status = 301;
        umleitung.ort = "/anders";
        TestServer::Antwort fehler;
        fehler.status = 500;
        QTest::newRow("200") << Koerper("x") << true;
        QTest::newRow("301") << umleitung << false;
        QTest::newRow("500") << fehler << false;
        QTest::newRow("stumm") << Koerper("x", TestServer::Art::Stumm) << false;
    }
    void urlErreichbar()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, erreichbar);
        server.setze(QStringLiteral("/datei"), antwort);
        server.setze(QStringLiteral("/anders"), 200, "x");
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(netz.UrlErreichbar(QUrl(server.basis() + QStringLiteral("/datei"))).ok, erreichbar);
        QVERIFY(uhr.elapsed() < 4000);
        QCOMPARE(server.anfragen().size(), 1);
        QCOMPARE(server.anfragen().first().methode, QByteArray("HEAD"));
        QVERIFY(!netz.UrlErreichbar(QUrl(server.basis() + QStringLiteral("/fehlt"))));
    }

    // A failed download leaves the folder as it was: no partial file, no
    // temporary file, an older file at the target untouched; its reason
    // comes with the result.
    void herunterladen_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("grenze");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("grund"); // how the reason begins
        const QString zuGross = QStringLiteral("Die Datei ist größer als erlaubt (1000 Bytes).");
        const QString zeit = QStringLiteral("Zeitüberschreitung");
        QTest::newRow("ganz") << Koerper(Muster(200000)) << qint64(-1) << true << QString();
        QTest::newRow("genau an der Grenze") << Koerper(Muster(1000)) << qint64(1000) << true << QString();
        QTest::newRow("ohne Laenge") << Koerper(Muster(3000), TestServer::Art::Normal, true) << qint64(-1) << true
                                     << QString();
        QTest::newRow("zu gross") << Koerper(Muster(1001)) << qint64(1000) << false << zuGross;
        QTest::newRow("zu gross ohne Laenge")
            << Koerper(Muster(300000), TestServer::Art::Normal, true) << qint64(1000) << false << zuGross;
        QTest::newRow("stockt") << Koerper(Muster(5000), TestServer::Art::Stocken) << qint64(-1) << false << zeit;
        QTest::newRow("stumm") << Koerper(Muster(10), TestServer::Art::Stumm) << qint64(-1) << false << zeit;
        TestServer::Antwort fehlt = Koerper("nicht hier");
        fehlt.status = 404;
        QTest::newRow("404") << fehlt << qint64(-1) << false
                             << QStringLiteral("Der Server hat mit dem HTTP-Status 404 geantwortet.");
    }
    void herunterladen()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, grenze);
        QFETCH(bool, ok);
        QFETCH(QString, grund);
        server.setze(QStringLiteral("/svxupgrade.exe"), antwort);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("Update.exe"));
        QFile alt(ziel);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();

        qint64 empfangen = -1, gesamt = -2;
        QElapsedTimer uhr;
        uhr.start();
        const Netzverbindung::Ergebnis geladen = netz.HerunterladenMitFortschritt(
            QUrl(server.basis() + QStringLiteral("/svxupgrade.exe")), ziel, grenze, [&](qint64 e, qint64 g) {
                QVERIFY(e >= empfangen);
                empfangen = e;
                gesamt = g;
            });
        QCOMPARE(geladen.ok, ok);
        QVERIFY2(ok ? geladen.grund.isEmpty() : geladen.grund.startsWith(grund), qPrintable(geladen.grund));
        QVERIFY(uhr.elapsed() < 4000);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("Update.exe")});
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), ok ? antwort.koerper : QByteArray("alt"));
        if (ok) {
            QCOMPARE(empfangen, qint64(antwort.koerper.size()));
            if (!antwort.ohneLaenge)
                QCOMPARE(gesamt, qint64(antwort.koerper.size()));
        }
    }

    void zielordnerFehlt()
    {
        server.setze(QStringLiteral("/datei"), 200, "x");
        QVERIFY(!netz.HerunterladenMitFortschritt(QUrl(server.basis() + QStringLiteral("/datei")),
                                                  QStringLiteral("/nicht/da/datei"), -1));
    }

    // The probing download asks first: nothing is fetched offline or when the
    // HEAD is not answered with 200.
    void herunterladenMitProbe()
    {
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("verinfos.svx"));
        const QUrl url(server.basis() + QStringLiteral("/v"));
        server.setze(QStringLiteral("/v"), 200, "123");
        netz.setzeOnlineAbfrage([] { return false; });
        QVERIFY(!netz.Herunterladen(url, ziel));
        QVERIFY(server.anfragen().isEmpty());
        netz.setzeOnlineAbfrage([] { return true; });
        QVERIFY(netz.Herunterladen(url, ziel));
        QCOMPARE(server.anzahl("HEAD", QStringLiteral("/v")), 1);
        QCOMPARE(server.anzahl("GET", QStringLiteral("/v")), 1);
        QVERIFY(QFile::exists(ziel));
        netz.setzeOnlineAbfrage({});
    }
};

QTEST_MAIN(TestNetz)
#include "tst_netz.moc"
