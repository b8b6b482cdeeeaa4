#include <QPushButton>
#include <QtTest>

#include <memory>

#include "widgets/dialoge.h"
#include "settings/netz.h"
#include "settings/optionenfenster.h"
#include "testserver.h"
#include "testumgebung.h"

namespace {

const QString Seite = QStringLiteral("/SVX/aktuell.html");
const QString SeiteOffline = QStringLiteral("Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.");

TestServer::Antwort Html(const QString &titel)
{
    TestServer::Antwort a;
    a.typ = "text/html; charset=utf-8";
    a.koerper =
        QStringLiteral("<html><head><title>%1</title></head><body><p>Neu in 1.4</p></body></html>").arg(titel).toUtf8();
    return a;
}

} // namespace

// The browser view is loaded as a module on first use; these tests load it
// for real, offscreen.
class TestNeuigkeiten : public QObject
{
    Q_OBJECT

    TestServer server;
    std::unique_ptr<TFOptionen> fenster;

    QWidget *web1() const { return fenster->findChild<QWidget *>(QStringLiteral("web1")); }
    void klickAktuell() { QTest::mouseClick(kind<QPushButton>(fenster.get(), "BAktuell"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
    }

    void init()
    {
        fenster = std::make_unique<TFOptionen>();
        QVERIFY(zeigenUndWarten(fenster.get()));
    }

    void cleanup()
    {
        fenster.reset();
        Dialoge::Test::zuruecksetzen();
        server.leeren();
    }

    void ohneVerbindungBleibtDerPlatzLeer()
    {
        Netz::setzeOnlineAbfrage([] { return false; });
        const QSize platz = kind<QWidget>(fenster.get(), "web1Platz")->size();
        QVERIFY(platz.width() > 200 && platz.height() > 150);
        klickAktuell();
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(Dialoge::Test::meldungen().first().text, SeiteOffline);
        QVERIFY(!web1());
        QVERIFY(server.anfragen().isEmpty());
    }

    void seiteWirdBeiJedemKlickGeladen()
    {
        Netz::setzeOnlineAbfrage([] { return true; });
        server.setze(Seite, Html(QStringLiteral("Sorvenix aktuell")));
        QVERIFY(!web1());
        const QSize platz = kind<QWidget>(fenster.get(), "web1Platz")->size();

        klickAktuell();
        QWidget *ansicht = web1();
        QVERIFY(ansicht);
        QCOMPARE(ansicht->metaObject()->className(), "QWebEngineView");
        QVERIFY(!fenster->findChild<QWidget *>(QStringLiteral("web1Platz")));
        QTRY_COMPARE_WITH_TIMEOUT(ansicht->property("title").toString(), QStringLiteral("Sorvenix aktuell"), 30000);
        QCOMPARE(ansicht->size(), platz);
        QCOMPARE(server.anzahl("GET", Seite), 1);

        server.setze(Seite, Html(QStringLiteral("Zweiter Aufruf")));
        klickAktuell();
        QCOMPARE(web1(), ansicht);
        QTRY_COMPARE_WITH_TIMEOUT(ansicht->property("title").toString(), QStringLiteral("Zweiter Aufruf"), 30000);
        QCOMPARE(server.anzahl("GET", Seite), 2);

        // Offline now: the message, and the page stays as it was.
        Netz::setzeOnlineAbfrage([] { return false; });
        klickAktuell();
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(ansicht->property("title").toString(), QStringLiteral("Zweiter Aufruf"));
        QCOMPARE(server.anzahl("GET", Seite), 2);
    }
};

QTEST_MAIN(TestNeuigkeiten)
#include "tst_neuigkeiten.moc"
