// The plug-in with the news page's browser view. Only it links the browser
// engine; the program talks to the view through QWidget and its "url" and
// "title" properties.
//
// The news page is a page to read, not a program: no script, no plug-in, no
// access from local content to files or the network, nothing kept on the
// disk, and the view stays on the origin of the address the program set.
// A link to anywhere else opens in the user's own browser; a redirect or
// refresh to another origin goes nowhere. When the page can't be loaded the
// view shows the program's own German text instead of the engine's error
// page.

#include <QDesktopServices>
#include <QObject>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "settings/neuigkeitenansicht.h"

namespace {

const QString TextNichtGeladen =
    QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Neuigkeiten</title></head>"
                   "<body style=\"font-family: sans-serif\"><p><b>Die Neuigkeiten können gerade nicht geladen "
                   "werden.</b></p><p>Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen. Bitte "
                   "versuchen Sie es später noch einmal.</p></body></html>");

bool gleicheHerkunft(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// Nothing the page asks for is read from the machine itself: only http and
// https leave the view (and the program's own text, set as data).
class TAnfragenFilter : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString schema = info.requestUrl().scheme().toLower();
        if (schema != QLatin1String("http") && schema != QLatin1String("https") && schema != QLatin1String("data"))
            info.block(true);
    }
};

class TNeuigkeitenSeite : public QWebEnginePage
{
public:
    TNeuigkeitenSeite(QWebEngineProfile *profil, QObject *eltern) : QWebEnginePage(profil, eltern)
    {
        connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !info.isErrorPage() &&
                info.url().scheme() != QLatin1String("data"))
                setHtml(TextNichtGeladen);
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType typ, bool hauptRahmen) override
    {
        // The program's own loads (the news address, its own text) set where
        // the page belongs.
        if (typ == NavigationTypeTyped) {
            if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
                herkunft = url;
            return true;
        }
        if (gleicheHerkunft(url, herkunft))
            return true;
        if (typ == NavigationTypeLinkClicked && hauptRahmen) {
            const QString schema = url.scheme().toLower();
            if (schema == QLatin1String("http") || schema == QLatin1String("https") ||
                schema == QLatin1String("mailto"))
                QDesktopServices::openUrl(url);
        }
        return false; // redirects, refreshes, forms and frames to elsewhere
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    QUrl herkunft; // the news page's address, set by the program
};

// The view owns an off-the-record profile of its own; its page must go
// before the profile does.
class TAnsicht : public QWebEngineView
{
public:
    explicit TAnsicht(QWidget *eltern) : QWebEngineView(eltern)
    {
        profil = new QWebEngineProfile(this); // no storage name: off the record
        profil->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profil->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profil->setUrlRequestInterceptor(new TAnfragenFilter(profil));
        QWebEngineSettings *s = profil->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        seite = new TNeuigkeitenSeite(profil, this);
        setPage(seite);
    }

    ~TAnsicht() override { delete seite; }

private:
    QWebEngineProfile *profil;
    TNeuigkeitenSeite *seite;
};

} // namespace

class TNeuigkeitenseite : public QObject, public INeuigkeitenAnsicht
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID INeuigkeitenAnsicht_iid)
    Q_INTERFACES(INeuigkeitenAnsicht)

public:
    QWidget *erzeugen(QWidget *eltern) override
    {
        auto *ansicht = new TAnsicht(eltern);
        ansicht->setObjectName(QStringLiteral("web1"));
        return ansicht;
    }
};

#include "neuigkeitenseite.moc"
