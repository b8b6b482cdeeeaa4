#include "settings/netzverbindung.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "core/fehler.h"
#include "files/satzdatei.h"

namespace {

const QString TextFristAbgelaufen = QStringLiteral("Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.");
const QString TextUngueltig = QStringLiteral("Die Adresse ist ungültig.");

// A network-information backend where one loads (NetworkManager, else GLib's
// monitor), else any interface that is up and has an address besides the
// loopback. The backend loads on the first query, not at start.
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

// Why a request failed, as the user's message shows it in its details.
QString Grund(QNetworkReply *antwort, bool zeitAbgelaufen)
{
    const int status = Status(antwort);
    if (zeitAbgelaufen)
        return TextFristAbgelaufen;
    switch (antwort->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::TimeoutError:
        return TextFristAbgelaufen;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Keine Verbindung zum Server: ") + antwort->errorString();
    default:
        if (status == 0)
            return QStringLiteral("Keine Verbindung zum Server: ") + antwort->errorString();
        break;
    }
    return QStringLiteral("Der Server hat mit dem HTTP-Status %1 geantwortet.").arg(status);
}

// A transfer time-out of the request shows as a cancelled operation.
bool Zeitlimit(QNetworkReply *antwort, bool selbstAbgebrochen)
{
    return !selbstAbgebrochen && antwort->error() == QNetworkReply::OperationCanceledError;
}

// The status of one HEAD, ended when its whole answer has not come within
// `zeitMs`; 0 when no answer came. Any status but 200 leaves its reason in
// `grund`.
int Kopf(const QUrl &url, int zeitMs, QString &grund)
{
    QNetworkAccessManager netz;
    const std::unique_ptr<QNetworkReply> antwort(netz.head(Anfrage(url, zeitMs)));
    // Headers that trickle in byte by byte end here too: the time is for the
    // whole answer.
    QTimer uhr;
    uhr.setSingleShot(true);
    uhr.setTimerType(Qt::PreciseTimer); // a coarse timer may end up to 5 % early
    QObject::connect(&uhr, &QTimer::timeout, antwort.get(), &QNetworkReply::abort);
    uhr.start(zeitMs);
    Warten(antwort.get());
    const int status = antwort->error() == QNetworkReply::NoError ? Status(antwort.get()) : 0;
    if (status != 200)
        grund = Grund(antwort.get(), Zeitlimit(antwort.get(), false));
    return status;
}

} // namespace

// One GET, redirects not followed, ended when nothing arrives for the stall
// time, when it has run for its whole time, or by the user. The body goes
// through the program's file writer, so that a failing write shows at the
// system call that failed instead of in a buffer, or into memory when there
// is no writer. A failure of the disk is a failed download like any other
// (no exception): the caller reports it with its own message.
class Netzverbindung::Abruf
{
public:
    Abruf(QNetworkReply *antwort, SatzDatei::Schreiber *datei, qint64 grenze, const Fortschritt &melden, QString &grund)
        : antwort(antwort), datei(datei), grenze(grenze), grund(grund)
    {
        QObject::connect(antwort, &QNetworkReply::metaDataChanged, [this] { kopf(); });
        QObject::connect(antwort, &QNetworkReply::readyRead, [this] { lesen(); });
        QObject::connect(antwort, &QNetworkReply::downloadProgress, [this, melden](qint64 empfangen, qint64 gesamt) {
            if (!abgebrochen && melden)
                melden(empfangen, gesamt);
        });
    }

    // True when the whole body of a 200 answer arrived and every piece was
    // taken; else `grund` says why, unless a refused piece left its own.
    bool ausfuehren(int gesamtMs)
    {
        // However slowly the body trickles in, the transfer ends after this.
        QTimer uhr;
        uhr.setSingleShot(true);
        uhr.setTimerType(Qt::PreciseTimer);
        QObject::connect(&uhr, &QTimer::timeout, antwort, [this] {
            gesamtAbgelaufen = true;
            abbrechen();
        });
        uhr.start(gesamtMs);
        Warten(antwort);
        if (antwort->isOpen())
            lesen(); // what is left after the last readyRead
        const bool ok = !abgebrochen && antwort->error() == QNetworkReply::NoError && Status(antwort) == 200;
        if (ok)
            return true;
        if (vomNutzer)
            grund = QStringLiteral("Der Download wurde abgebrochen.");
        else if (gesamtAbgelaufen)
            grund = QStringLiteral("Zeitüberschreitung: Der Download hat länger als erlaubt gedauert.");
        else if (!abgebrochen || Status(antwort) != 200)
            grund = Grund(antwort, Zeitlimit(antwort, abgebrochen));
        return false;
    }

    void vomNutzerAbbrechen()
    {
        vomNutzer = true;
        abbrechen();
    }

    QByteArray speicher; // the body when there is no file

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
        const int status = Status(antwort);
        if (status != 200)
            abbrechen();
        else if (grenze >= 0 && laenge.isValid() && laenge.toLongLong() > grenze)
            zuGross();
    }

    void lesen()
    {
        if (abgebrochen)
            return;
        const QByteArray daten = antwort->readAll();
        empfangen += daten.size();
        if (grenze >= 0 && empfangen > grenze)
            return zuGross();
        if (!datei) {
            speicher += daten;
            return;
        }
        try {
            datei->schreiben(daten);
        } catch (const EFehler &e) {
            grund = e.text();
            abbrechen(); // called from the transfer's signal: nothing may be thrown through it
        }
    }

    void zuGross()
    {
        grund = QStringLiteral("Die Datei ist größer als erlaubt (%1 Bytes).").arg(grenze);
        abbrechen();
    }

    QNetworkReply *antwort;
    SatzDatei::Schreiber *datei;
    qint64 grenze;
    QString &grund;
    qint64 empfangen = 0;
    bool abgebrochen = false;
    bool gesamtAbgelaufen = false;
    bool vomNutzer = false;
};

QString Netzverbindung::Server()
{
    QString basis = qEnvironmentVariable("SORVENIX_SERVER");
    if (basis.isEmpty())
        basis = QStringLiteral(SORVENIX_SERVER_DEFAULT);
    while (basis.endsWith(QLatin1Char('/')))
        basis.chop(1);
    return basis;
}

QUrl Netzverbindung::Adresse(const QString &pfad) { return QUrl(Server() + pfad); }

Netzverbindung::Frist::Frist(Netzverbindung &netz, int ms) : netz(netz), vorher(netz.fristEnde)
{
    const QDeadlineTimer ende(ms, Qt::PreciseTimer);
    if (ende < vorher)
        netz.fristEnde = ende;
}

Netzverbindung::Frist::~Frist() { netz.fristEnde = vorher; }

int Netzverbindung::begrenzt(int ms) const
{
    if (fristEnde.isForever())
        return ms;
    const qint64 rest = fristEnde.remainingTime();
    return int(std::min<qint64>(ms, std::max<qint64>(rest, 0)));
}

bool Netzverbindung::IstOnline() const { return onlineAbfrage ? onlineAbfrage() : PlattformOnline(); }

Netzverbindung::Ergebnis Netzverbindung::UrlErreichbar(const QUrl &url) const
{
    Ergebnis e;
    if (!url.isValid())
        e.grund = TextUngueltig;
    else if (const int zeit = begrenzt(zeiten.kopf); zeit <= 0)
        e.grund = TextFristAbgelaufen;
    else
        e.ok = Kopf(url, zeit, e.grund) == 200;
    return e;
}

// Into the file `ziel` (a temporary file beside it until the body is
// complete), or into memory when ziel is empty. The targets have fixed names,
// one of them in the shared temporary folder: a symbolic link found there is
// replaced, never followed.
Netzverbindung::Ergebnis Netzverbindung::laden(const QUrl &url, const QString &ziel, qint64 grenze,
                                               const Fortschritt &fortschritt)
{
    Ergebnis e;
    if (!url.isValid()) {
        e.grund = TextUngueltig;
        return e;
    }
    std::optional<SatzDatei::Schreiber> datei;
    try {
        if (!ziel.isEmpty())
            datei.emplace(ziel, SatzDatei::Schreiber::Verweis::Ersetzen);
    } catch (const EFehler &f) {
        e.grund = f.text();
        return e;
    }
    const int gesamt = begrenzt(zeiten.gesamt);
    if (gesamt <= 0) {
        e.grund = TextFristAbgelaufen;
        return e;
    }
    {
        QNetworkAccessManager netz;
        const std::unique_ptr<QNetworkReply> antwort(netz.get(Anfrage(url, std::min(zeiten.stillstand, gesamt))));
        Abruf abruf(antwort.get(), datei ? &*datei : nullptr, grenze, fortschritt, e.grund);
        Abruf *vorher = std::exchange(laufend, &abruf);
        e.ok = abruf.ausfuehren(gesamt);
        laufend = vorher;
        if (e.ok)
            e.daten = std::move(abruf.speicher);
    }
    if (!e.ok)
        return e; // the temporary file goes with `datei`
    try {
        if (datei)
            datei->abschliessen();
    } catch (const EFehler &f) {
        e.ok = false;
        e.grund = f.text();
    }
    return e;
}

Netzverbindung::Ergebnis Netzverbindung::HerunterladenMitFortschritt(const QUrl &url, const QString &ziel,
                                                                     qint64 grenze, const Fortschritt &fortschritt)
{
    return laden(url, ziel, grenze, fortschritt);
}

Netzverbindung::Ergebnis Netzverbindung::geprueftLaden(const QUrl &url, const QString &ziel, qint64 grenze,
                                                       const Fortschritt &fortschritt)
{
    if (!IstOnline())
        return {false, {}, QStringLiteral("Keine Verbindung zum Internet.")};
    Ergebnis e = UrlErreichbar(url);
    if (!e)
        return e;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QCoreApplication::processEvents();
        e = laden(url, ziel, grenze, fortschritt);
        QCoreApplication::processEvents();
        if (!ziel.isEmpty()) {
            e.ok = e.ok && QFile::exists(ziel);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        e.ok = false;
        e.daten.clear();
    }
    QApplication::restoreOverrideCursor();
    return e;
}

Netzverbindung::Ergebnis Netzverbindung::Herunterladen(const QUrl &url, const QString &ziel, qint64 grenze,
                                                       const Fortschritt &fortschritt)
{
    return geprueftLaden(url, ziel, grenze, fortschritt);
}

Netzverbindung::Ergebnis Netzverbindung::HerunterladenInSpeicher(const QUrl &url, qint64 grenze)
{
    return geprueftLaden(url, QString(), grenze, {});
}

void Netzverbindung::abbrechen()
{
    if (laufend)
        laufend->vomNutzerAbbrechen();
}
