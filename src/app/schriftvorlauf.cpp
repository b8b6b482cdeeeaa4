#include "app/schriftvorlauf.h"

#include <future>
#include <thread>

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace {

struct Vorlauf
{
    std::thread faden;
    std::promise<std::function<void()>> anwendung; // empty: Qt's fonts are not to be touched
    std::shared_future<void> gelesen;

    ~Vorlauf() { beenden(); }

    void ansagen(std::function<void()> danach)
    {
        try {
            anwendung.set_value(std::move(danach));
        } catch (const std::future_error &) {
            // already announced
        }
    }

    void beenden()
    {
        if (!faden.joinable())
            return;
        ansagen({});
        faden.join();
    }
};

Vorlauf &vorlauf()
{
    static Vorlauf v;
    return v;
}

} // namespace

void SchriftvorlaufStarten()
{
    Vorlauf &v = vorlauf();
    if (v.faden.joinable())
        return;
    v.anwendung = std::promise<std::function<void()>>();
    std::promise<void> gelesen;
    v.gelesen = gelesen.get_future().share();
    v.faden = std::thread([anwendungDa = v.anwendung.get_future(), gelesen = std::move(gelesen)]() mutable {
        FcInit();
        const std::function<void()> danach = anwendungDa.get();
        const bool anwendung = static_cast<bool>(danach);
        if (anwendung)
            QFontDatabase::families();
        gelesen.set_value();
        if (anwendung)
            danach();
    });
}

void SchriftvorlaufAnwendungDa(std::function<void()> danach)
{
    if (!danach)
        danach = [] {};
    vorlauf().ansagen(std::move(danach));
}

void SchriftenGelesenAbwarten()
{
    Vorlauf &v = vorlauf();
    if (!v.faden.joinable())
        return;
    v.ansagen({}); // not announced: the thread ends after the configuration
    v.gelesen.wait();
}

void SchriftvorlaufBeenden() { vorlauf().beenden(); }
