#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

#include <memory>

#include <unistd.h>

#include "widgets/dialoge.h"
#include "settings/netzverbindung.h"
#include "settings/optionenfenster.h"
#include "testserver.h"
#include "testumgebung.h"

namespace {

const QString Seite = QStringLiteral("/SVX/aktuell.html");
const QString SeiteOffline = QStringLiteral("Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.");

// Builds an HTML answer whose title the tests read back from the view. The three-argument arg()
// fills all places in one pass, so a %1 or %2 inside an inserted text stays as it is. The texts go
// in unescaped, which lets kopf and koerper carry tags.
TestServer::Antwort Html(const QString &titel, const QString &kopf = QString(), const QString &koerper = QString())
{
    TestServer::Antwort a;
    a.typ = "text/html; charset=utf-8";
    a.koerper = QStringLiteral("<html><head><title>%1</title>%2</head><body><p>Neu in 1.4</p>%3</body></html>")
                    .arg(titel, kopf, koerper)
                    .toUtf8();
    return a;
}

} // namespace

// The browser view is loaded as a module on first use; these tests load it
// for real, offscreen.
class TestNeuigkeiten : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it has to stay a slot taking one QUrl. Being public
    // keeps it from running as a test, since QtTest runs the private slots.
    void externerVerweis(const QUrl &adresse) { extern_ << adresse.toString(); }

private:
    TestServer server;
    TestServer fremd; // another origin: same host, another port
    QStringList extern_;
    std::unique_ptr<TFOptionen> fenster;

    // Null until the first click made online; only then does the view take the place of web1Platz.
    QWidget *web1() const { return fenster->findChild<QWidget *>(QStringLiteral("web1")); }
    void klickAktuell() { QTest::mouseClick(kind<QPushButton>(fenster.get(), "BAktuell"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        TestumgebungEinrichten();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        // From here on http addresses opened through QDesktopServices end in extern_.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "externerVerweis");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    void init()
    {
        fenster = std::make_unique<TFOptionen>();
        QVERIFY(zeigenUndWarten(fenster.get()));
    }

    void cleanup()
    {
        // The window goes first, so its view is gone before the servers are emptied.
        fenster.reset();
        Dialoge::Test::zuruecksetzen();
        server.leeren();
        fremd.leeren();
        extern_.clear();
    }

    void ohneVerbindungBleibtDerPlatzLeer()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return false; });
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
        // The engine runs without a shared GL context and draws in
        // software; its notes about that stay off the terminal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("WebEngine|graphics backend")));
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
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
        // The engine keeps its log lines and the page console off the terminal.
        QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--disable-logging"));
        QVERIFY(!QLoggingCategory("js").isWarningEnabled());

        server.setze(Seite, Html(QStringLiteral("Zweiter Aufruf")));
        klickAktuell();
        QCOMPARE(web1(), ansicht);
        QTRY_COMPARE_WITH_TIMEOUT(ansicht->property("title").toString(), QStringLiteral("Zweiter Aufruf"), 30000);
        QCOMPARE(server.anzahl("GET", Seite), 2);

        // Offline now: the message, and the page stays as it was.
        fenster->netzverbindung().setzeOnlineAbfrage([] { return false; });
        klickAktuell();
        QCOMPARE(Dialoge::Test::meldungen().size(), 1);
        QCOMPARE(ansicht->property("title").toString(), QStringLiteral("Zweiter Aufruf"));
        QCOMPARE(server.anzahl("GET", Seite), 2);
    }

    // The page's script would call back to its server and to another one,
    // directly and through a picture it adds: with scripts off no request
    // arrives. The page's own title shows it was loaded.
    void seiteOhneSkript()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        const QString skript =
            QStringLiteral("<script>fetch('/rueckruf');fetch('%1/rueckruf');var b=new Image();b.src='/bild';"
                           "document.title='Skript lief';</script>")
                .arg(fremd.basis());
        server.setze(Seite, Html(QStringLiteral("Ohne Skript"), skript));
        klickAktuell();
        QTRY_COMPARE_WITH_TIMEOUT(web1()->property("title").toString(), QStringLiteral("Ohne Skript"), 30000);
        QTest::qWait(1000);
        QCOMPARE(web1()->property("title").toString(), QStringLiteral("Ohne Skript"));
        QCOMPARE(server.anzahl("GET", QStringLiteral("/rueckruf")) + server.anzahl("GET", QStringLiteral("/bild")), 0);
        QVERIFY(fremd.anfragen().isEmpty());
    }

    // A refresh or a redirect to another origin is refused: that server
    // never hears of it, and the view stays on the news page's origin.
    void keineNavigationZuAndererHerkunft_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Refresh") << 0;
        QTest::newRow("Umleitung") << 1;
    }
    void keineNavigationZuAndererHerkunft()
    {
        QFETCH(int, art);
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        const QString ziel = fremd.basis() + QStringLiteral("/ziel.html");
        fremd.setze(QStringLiteral("/ziel.html"), Html(QStringLiteral("Fremde Seite")));
        if (art == 0)
            server.setze(Seite, Html(QStringLiteral("Mit Refresh"),
                                     QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(ziel)));
        else
            server.umleiten(Seite, 302, ziel);
        klickAktuell();
        QTRY_VERIFY_WITH_TIMEOUT(server.anzahl("GET", Seite) == 1, 30000);
        QTest::qWait(2000);
        QVERIFY(fremd.anfragen().isEmpty());
        QVERIFY(web1()->property("title").toString() != QStringLiteral("Fremde Seite"));
        QVERIFY(!web1()->property("url").toUrl().toString().startsWith(fremd.basis()));
    }

    // A link to elsewhere opens in the user's own browser, not in the view.
    void verweisNachAussenGehtZumDesktop()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        const QString ziel = fremd.basis() + QStringLiteral("/woanders.html");
        server.setze(Seite,
                     Html(QStringLiteral("Mit Verweis"), QString(),
                          QStringLiteral("<a href=\"%1\" style=\"position:fixed;left:0;top:0;width:100%;height:100%;"
                                         "display:block\">weiter</a>")
                              .arg(ziel)));
        klickAktuell();
        QTRY_COMPARE_WITH_TIMEOUT(web1()->property("title").toString(), QStringLiteral("Mit Verweis"), 30000);
        QWidget *flaeche = web1()->focusProxy() ? web1()->focusProxy() : web1();
        QTest::qWait(300); // the page is painted and its link laid out
        QTest::mouseClick(flaeche, Qt::LeftButton, {}, flaeche->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(extern_, QStringList{ziel}, 10000);
        QVERIFY(fremd.anfragen().isEmpty());
        QCOMPARE(web1()->property("title").toString(), QStringLiteral("Mit Verweis"));
    }

    // Pictures, style sheets and frames of another origin are never asked
    // for (no tracking pixel), not even through a redirect of the page's own
    // server; the page's own picture is.
    void nurEigeneHerkunft()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        TestServer::Antwort bild;
        bild.typ = "image/gif";
        bild.koerper = QByteArray::fromBase64("R0lGODlhAQABAAAAACwAAAAAAQABAAACAkQBADs=");
        server.setze(QStringLiteral("/eigen.gif"), bild);
        const QString f = fremd.basis();
        server.umleiten(QStringLiteral("/umweg.gif"), 302, f + QStringLiteral("/umgeleitet.gif"));
        server.setze(Seite, Html(QStringLiteral("Mit Fremdem"),
                                 QStringLiteral("<link rel=\"stylesheet\" href=\"%1/stil.css\">").arg(f),
                                 QStringLiteral("<img src=\"/eigen.gif\"><img src=\"%1/pixel.gif\">"
                                                "<img src=\"/umweg.gif\">"
                                                "<iframe src=\"%1/rahmen.html\"></iframe>"
                                                "<div style=\"background-image:url(%1/hinten.png)\">x</div>")
                                     .arg(f)));
        klickAktuell();
        QTRY_COMPARE_WITH_TIMEOUT(web1()->property("title").toString(), QStringLiteral("Mit Fremdem"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(server.anzahl("GET", QStringLiteral("/eigen.gif")), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(server.anzahl("GET", QStringLiteral("/umweg.gif")), 1, 10000);
        QTest::qWait(1000);
        QStringList gefragt;
        for (const TestServer::Anfrage &a : fremd.anfragen())
            gefragt << a.pfad;
        QVERIFY2(gefragt.isEmpty(), qPrintable(gefragt.join(QLatin1Char(' '))));
    }

    // A server that sends the page a byte now and then: at the view's
    // deadline it shows the program's own text.
    void tropfendeSeiteEndetAnDerFrist()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        TestServer::Antwort a = Html(QStringLiteral("Tropfend"));
        a.koerper = QByteArray(200, ' ') + a.koerper; // the title comes late
        a.art = TestServer::Art::Tropfen;
        a.takt = 300;
        server.setze(Seite, a);
        fenster->netzverbindung().zeiten.seite = 2000;
        QElapsedTimer uhr;
        uhr.start();
        klickAktuell();
        QTRY_COMPARE_WITH_TIMEOUT(web1()->property("title").toString(), QStringLiteral("Neuigkeiten"), 20000);
        QVERIFY2(uhr.elapsed() >= 1900 && uhr.elapsed() < 10000, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
    }

    // As root the engine runs only where the administrator switched its
    // sandbox off himself; the program never does, and says why it shows
    // nothing.
    void rootOhneSchalterSiehtNurDieMeldung()
    {
        if (::geteuid() != 0)
            QSKIP("only root's run is refused");
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        server.setze(Seite, Html(QStringLiteral("Sorvenix aktuell")));
        const QByteArray vorher = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray schalter = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const char *wert : {"", "0", "ja"}) {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", wert);
            klickAktuell();
        }
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", vorher);
        QCOMPARE(Dialoge::Test::meldungen().size(), 3);
        for (const Dialoge::Meldung &m : Dialoge::Test::meldungen())
            QVERIFY2(m.text.startsWith(QStringLiteral("Die Neuigkeiten werden nicht angezeigt, weil Sorvenix mit den "
                                                      "Rechten des Administrators (root) läuft.")),
                     qPrintable(m.text));
        QVERIFY(!web1());
        QVERIFY(server.anfragen().isEmpty());
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), schalter);
    }

    // Without an answer from the server the view shows the program's own
    // German text, not the engine's error page with the address in it.
    void seiteNichtErreichbar()
    {
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        QTcpServer zu;
        QVERIFY(zu.listen(QHostAddress::LocalHost));
        const QString basis = QStringLiteral("http://127.0.0.1:%1").arg(zu.serverPort());
        zu.close();
        qputenv("SORVENIX_SERVER", basis.toUtf8());
        klickAktuell();
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(web1()->property("title").toString(), QStringLiteral("Neuigkeiten"), 30000);
        QVERIFY(Dialoge::Test::meldungen().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its .moc has to be included after it.
QTEST_MAIN(TestNeuigkeiten)
#include "tst_neuigkeiten.moc"
