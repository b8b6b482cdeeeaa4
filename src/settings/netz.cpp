#include "settings/netz.h"

#include <QApplication>
#include <QCursor>
#include <QFile>

#include <optional>

#include "core/fehler.h"
#include "files/satzdatei.h"
#include "settings/netzverkehr.h"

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
} // namespace

void setzeOnlineAbfrage(std::function<bool()> abfrage) { onlineAbfrage() = std::move(abfrage); }

} // namespace Netz

bool IstOnline()
{
    if (Netz::onlineAbfrage())
        return Netz::onlineAbfrage()();
    return Netzverkehr::plattformOnline();
}

bool UrlErreichbar(const QUrl &url)
{
    if (!url.isValid())
        return false;
    return Netzverkehr::kopf(url, Netz::zeiten().kopf) == 200;
}

namespace {

// One GET through the program's file writer, so that a failing write, flush
// or replace shows at the system call that failed instead of in a buffer;
// only a complete 200 body within the limit takes the target's place. The
// targets have fixed names, one of them in the shared temporary folder: a
// symbolic link found there is replaced, never followed. A failure of the
// disk is a failed download like any other (false, no exception), so the
// caller reports it with its own message.
class Download : public Netzverkehr::Empfaenger
{
public:
    Download(const QString &ziel, qint64 grenze, const Netz::Fortschritt &fortschritt)
        : ziel(ziel), grenze(grenze), melden(fortschritt)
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
        if (!Netzverkehr::holen(url, Netz::zeiten().stillstand, *this))
            return false; // the temporary file goes with `datei`
        try {
            datei->abschliessen();
        } catch (const EFehler &) {
            return false;
        }
        return true;
    }

private:
    bool kopf(int status, qint64 laenge) override { return status == 200 && (grenze < 0 || laenge <= grenze); }

    bool stueck(const QByteArray &daten) override
    {
        empfangen += daten.size();
        if (grenze >= 0 && empfangen > grenze)
            return false;
        try {
            datei->schreiben(daten);
        } catch (const EFehler &) {
            return false; // called from the transfer's signal: nothing may be thrown through it
        }
        return true;
    }

    void fortschritt(qint64 bisher, qint64 gesamt) override
    {
        if (melden)
            melden(bisher, gesamt);
    }

    QString ziel;
    std::optional<SatzDatei::Schreiber> datei;
    qint64 grenze;
    const Netz::Fortschritt &melden;
    qint64 empfangen = 0;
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
