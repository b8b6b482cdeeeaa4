#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <QFontDatabase>
#include <QStringList>
#include <QTest>

#include "app/schriftvorlauf.h"

// The font thread of the start: a start that ends early must not wait
// forever, and the work handed to the thread is done before its end.
class TestSchriftvorlauf : public QObject
{
    Q_OBJECT

    // Runs `schritte` on a thread of its own and ends the whole test program
    // when it has not come back within ten seconds: the start would hang, and
    // the stuck thread would keep the next case from running.
    static void kommtZurueck(const char *fall, const std::function<void()> &schritte)
    {
        std::promise<void> fertig;
        std::future<void> ende = fertig.get_future();
        std::thread([&schritte, fertig = std::move(fertig)]() mutable {
            schritte();
            fertig.set_value();
        }).detach();
        if (ende.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            qFatal("%s: nach 10 s nicht zurückgekehrt", fall);
    }

private slots:
    void endetOhneAngesagteAnwendung()
    {
        // A second start hands its files over and ends before the windows.
        kommtZurueck("Beenden ohne Anwendung", [] {
            SchriftvorlaufStarten();
            SchriftvorlaufBeenden();
        });
    }

    void wartetNichtAufEineAnsageDieNichtKommt()
    {
        kommtZurueck("Warten ohne Anwendung", [] {
            SchriftvorlaufStarten();
            SchriftenGelesenAbwarten();
            SchriftvorlaufBeenden();
        });
    }

    void angesagteArbeitIstVorDemEndeGetan()
    {
        bool familienGefunden = false;
        SchriftvorlaufStarten();
        SchriftvorlaufAnwendungDa([&] { familienGefunden = !QFontDatabase::families().isEmpty(); });
        kommtZurueck("Warten auf die Schriften", [] { SchriftenGelesenAbwarten(); });
        SchriftvorlaufBeenden();
        QVERIFY(familienGefunden);
    }
};

QTEST_MAIN(TestSchriftvorlauf)
#include "tst_schriftvorlauf.moc"
