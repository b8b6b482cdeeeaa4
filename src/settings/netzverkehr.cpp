#include "settings/netzverkehr.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A network-information backend where one loads (NetworkManager, else GLib's
// monitor), else any interface that is up and has an address besides the
// loopback.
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

int Kopf(const QUrl &url, int zeitMs)
{
    QNetworkAccessManager netz;
    QNetworkReply *antwort = netz.head(Anfrage(url, zeitMs));
    Warten(antwort);
    const int status = antwort->error() == QNetworkReply::NoError ? Status(antwort) : 0;
    delete antwort;
    return status;
}

class Abruf
{
public:
    Abruf(QNetworkReply *antwort, Netzverkehr::Empfaenger &empfaenger) : antwort(antwort), empfaenger(empfaenger)
    {
        QObject::connect(antwort, &QNetworkReply::metaDataChanged, [this] { kopf(); });
        QObject::connect(antwort, &QNetworkReply::readyRead, [this] { lesen(); });
        QObject::connect(antwort, &QNetworkReply::downloadProgress, [this](qint64 empfangen, qint64 gesamt) {
            if (!abgebrochen)
                this->empfaenger.fortschritt(empfangen, gesamt);
        });
    }

    bool ausfuehren()
    {
        Warten(antwort);
        if (antwort->isOpen())
            lesen(); // what is left after the last readyRead
        return !abgebrochen && antwort->error() == QNetworkReply::NoError && Status(antwort) == 200;
    }

private:
    void abbrechen()
    {
        // Aborting from inside the reply's own signal makes it report its
        // error twice; the body is ignored from here on anyway.
        abgebrochen = true;
        QMetaObject::invokeMethod(antwort, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    void kopf()
    {
        if (abgebrochen)
            return;
        const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
        if (!empfaenger.kopf(Status(antwort), laenge.isValid() ? laenge.toLongLong() : -1))
            abbrechen();
    }

    void lesen()
    {
        if (!abgebrochen && !empfaenger.stueck(antwort->readAll()))
            abbrechen();
    }

    QNetworkReply *antwort;
    Netzverkehr::Empfaenger &empfaenger;
    bool abgebrochen = false;
};

} // namespace

namespace Netzverkehr {

bool plattformOnline() { return PlattformOnline(); }

int kopf(const QUrl &url, int zeitMs) { return Kopf(url, zeitMs); }

bool holen(const QUrl &url, int stillstandMs, Empfaenger &empfaenger)
{
    QNetworkAccessManager netz;
    QNetworkReply *antwort = netz.get(Anfrage(url, stillstandMs));
    const bool ok = Abruf(antwort, empfaenger).ausfuehren();
    delete antwort;
    return ok;
}

} // namespace Netzverkehr
