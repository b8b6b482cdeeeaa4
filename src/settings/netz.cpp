#include "settings/netz.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <optional>

#include "app/logic/fehler.h"
#include "app/logic/satzdatei.h"

namespace Netz {

QString Server()
{
    QString basis = qEnvironmentVariable("SORVENIX_SERVER");
    if (basis.isEmpty())
        basis = QStringLiteral(SORVENIX_SERVER_DEFAULT);
    while (basis.endsWith(QLatin1Char('/')))
        basis.chop(1);
    return basis;
}

QUrl Adresse(const QString &pfad) { return QUrl(Server() + pfad); }

Zeiten &zeiten()
{
    static Zeiten z;
    return z;
}

namespace {
std::function<bool()> &onlineAbfrage()
{
    static std::function<bool()> abfrage;
    return abfrage;
}

// The platform's connected state: a network-information backend where one
// loads (NetworkManager, else GLib's monitor), else any interface that is up
// and has an address besides the loopback.
bool PlattformOnline()
{
    static const bool backend =
        QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    if (backend && QNetworkInformation::instance()) {
        switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return false;
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            return true;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    const auto schnittstellen = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &s : schnittstellen) {
        const auto f = s.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack) && !s.addressEntries().isEmpty())
            return true;
    }
    return false;
}
} // namespace

void setzeOnlineAbfrage(std::function<bool()> abfrage) { onlineAbfrage() = std::move(abfrage); }

} // namespace Netz

bool IstOnline()
{
    if (Netz::onlineAbfrage())
        return Netz::onlineAbfrage()();
    return Netz::PlattformOnline();
}

namespace {

QNetworkRequest Anfrage(const QUrl &url, int zeitMs)
{
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    anfrage.setTransferTimeout(zeitMs); // ends a request that receives nothing for this long
    return anfrage;
}

// Waits for the reply in a local loop; the user interface goes on meanwhile.
void Warten(QNetworkReply *antwort)
{
    if (antwort->isFinished())
        return;
    QEventLoop schleife;
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    schleife.exec();
}

int Status(QNetworkReply *antwort) { return antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

} // namespace

bool UrlErreichbar(const QUrl &url)
{
    if (!url.isValid())
        return false;
    QNetworkAccessManager netz;
    QNetworkReply *antwort = netz.head(Anfrage(url, Netz::zeiten().kopf));
    Warten(antwort);
    const bool ok = antwort->error() == QNetworkReply::NoError && Status(antwort) == 200;
    delete antwort;
    return ok;
}

namespace {

// One GET through the program's file writer, so that a failing write, flush
// or replace shows at the system call that failed instead of in a buffer;
// only a complete 200 body within the limit takes the target's place. The
// targets have fixed names, one of them in the shared temporary folder: a
// symbolic link found there is replaced, never followed. A failure of the
// disk is a failed download like any other (false, no exception), so the
// caller reports it with its own message.
class Download
{
public:
    Download(const QString &ziel, qint64 grenze, const Netz::Fortschritt &fortschritt)
        : ziel(ziel), grenze(grenze), fortschritt(fortschritt)
    {
    }

    bool laden(const QUrl &url)
    {
        if (!url.isValid())
            return false;
        try {
            datei.emplace(ziel, SatzDatei::Schreiber::Verweis::Ersetzen);
        } catch (const EFehler &) {
            return false;
        }
        QNetworkAccessManager netz;
        antwort = netz.get(Anfrage(url, Netz::zeiten().stillstand));
        QObject::connect(antwort, &QNetworkReply::metaDataChanged, [this] { kopfPruefen(); });
        QObject::connect(antwort, &QNetworkReply::readyRead, [this] { lesen(); });
        QObject::connect(antwort, &QNetworkReply::downloadProgress, [this](qint64 empfangen, qint64 gesamt) {
            if (fortschritt && !abgebrochen)
                fortschritt(empfangen, gesamt);
        });
        Warten(antwort);
        if (antwort->isOpen())
            lesen(); // what is left after the last readyRead
        const bool ok = !abgebrochen && antwort->error() == QNetworkReply::NoError && Status(antwort) == 200;
        delete antwort;
        antwort = nullptr;
        if (!ok)
            return false; // the temporary file goes with `datei`
        try {
            datei->abschliessen();
        } catch (const EFehler &) {
            return false;
        }
        return true;
    }

private:
    void abbrechen()
    {
        // Aborting from inside the reply's own signal makes it report its
        // error twice; the body is ignored from here on anyway.
        abgebrochen = true;
        QMetaObject::invokeMethod(antwort, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    void kopfPruefen()
    {
        if (abgebrochen)
            return;
        const qint64 laenge = antwort->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (Status(antwort) != 200 || (grenze >= 0 && laenge > grenze))
            abbrechen();
    }

    void lesen()
    {
        if (abgebrochen)
            return;
        const QByteArray stueck = antwort->readAll();
        empfangen += stueck.size();
        if (grenze >= 0 && empfangen > grenze) {
            abbrechen();
            return;
        }
        try {
            datei->schreiben(stueck);
        } catch (const EFehler &) {
            abbrechen(); // called from the reply's signal: nothing may be thrown through it
        }
    }

    QString ziel;
    std::optional<SatzDatei::Schreiber> datei;
    qint64 grenze;
    const Netz::Fortschritt &fortschritt;
    QNetworkReply *antwort = nullptr;
    qint64 empfangen = 0;
    bool abgebrochen = false;
};

} // namespace

bool HerunterladenMitFortschritt(const QUrl &url, const QString &ziel, qint64 grenze,
                                 const Netz::Fortschritt &fortschritt)
{
    Download download(ziel, grenze, fortschritt);
    return download.laden(url);
}

bool Herunterladen(const QUrl &url, const QString &ziel, qint64 grenze, const Netz::Fortschritt &fortschritt)
{
    if (!IstOnline() || !UrlErreichbar(url))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        QCoreApplication::processEvents();
        ok = HerunterladenMitFortschritt(url, ziel, grenze, fortschritt);
        QCoreApplication::processEvents();
        ok = ok && QFile::exists(ziel);
        QCoreApplication::processEvents();
    } catch (...) {
        ok = false;
    }
    QApplication::restoreOverrideCursor();
    return ok;
}
