#include "desktop/dateiuebergabe.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include "desktop/logic/uebergabeformat.h"
#include "widgets/schutz.h"

namespace Dateiuebergabe {

namespace {

using Uebergabeformat::Bestaetigung;

// Creates the folder with mode 0700 and accepts it only when it is a real
// folder of this user that nobody else may enter.
bool eigenerOrdner(const QString &ordner)
{
    const QByteArray pfad = QFile::encodeName(ordner);
    ::mkdir(pfad.constData(), 0700);
    struct stat info
    {
    };
    if (::lstat(pfad.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(pfad.constData(), 0700) != 0)
        return false;
    return true;
}

bool vomSelbenBenutzer(const QLocalSocket &socket)
{
    struct ucred wer
    {
    };
    socklen_t laenge = sizeof wer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return false;
    return wer.uid == ::geteuid();
}

int rest(const QDeadlineTimer &frist) { return int(qMax<qint64>(0, frist.remainingTime())); }

// Whatever is at `pfad` is a socket of this user that nobody listens on any
// more: left behind by a program that ended abruptly. Anything else, a
// program listening there or busy, or a file of another kind, is left alone.
bool verwaist(const QString &pfad)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(pfad).constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    QLocalSocket probe;
    probe.connectToServer(pfad);
    return !probe.waitForConnected(1000) && probe.error() == QLocalSocket::ConnectionRefusedError;
}

// Two programs starting together must not both take the socket for stale and
// remove each other's: the check and the new socket happen under a lock.
// Should the lock not come within a while, the start goes on without it.
// Not ".sperre": earlier versions leave a plain file of that name behind,
// which QLockFile would wait out at every start.
struct TSperre
{
    explicit TSperre(const QString &pfad) : datei(pfad + QStringLiteral(".lock")) { datei.tryLock(2000); }
    QLockFile datei;
};

} // namespace

QString socketPfad()
{
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    QString ordner;
    if (!laufzeit.isEmpty() && QDir(QFile::decodeName(laufzeit)).exists()) {
        ordner = QFile::decodeName(laufzeit) + QStringLiteral("/sorvenix");
    } else {
        // Below the user's own home, never a name in the shared temporary
        // folder, which another user could make first.
        const QString zwischenspeicher = QDir::homePath() + QStringLiteral("/.cache");
        ::mkdir(QFile::encodeName(zwischenspeicher).constData(), 0700);
        ordner = zwischenspeicher + QStringLiteral("/sorvenix");
    }
    if (!eigenerOrdner(ordner))
        return {};
    return ordner + QStringLiteral("/dateien");
}

bool uebergeben(const QStringList &dateien, int wartezeitMs)
{
    const QDeadlineTimer frist(wartezeitMs);
    const QString pfad = socketPfad();
    if (pfad.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(pfad);
    if (!socket.waitForConnected(rest(frist)))
        return false;
    // The folder is this user's alone; a socket someone else listens on is
    // not told which files are opened.
    if (!vomSelbenBenutzer(socket))
        return false;
    socket.write(Uebergabeformat::verpacken(dateien));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(rest(frist)))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(rest(frist)))
            return false;
    char antwort = 0;
    return socket.getChar(&antwort) && antwort == Bestaetigung;
}

// One sender: its socket, the reader of what it has sent so far, and its
// time limit.
class TEmpfaenger::TVerbindung : public QObject
{
public:
    TVerbindung(QLocalSocket *socket, QObject *eltern)
        : QObject(eltern), socket(socket), uhr(new QTimer(this)), leser(socket)
    {
        socket->setParent(this);
        uhr->setSingleShot(true);
    }

    QLocalSocket *socket;
    QTimer *uhr;
    Uebergabeformat::TLeser leser;
};

TEmpfaenger::TEmpfaenger(std::function<void(const QStringList &)> beiDateien, QObject *eltern)
    : QObject(eltern), beiDateien(std::move(beiDateien))
{
    const QString pfad = socketPfad();
    if (pfad.isEmpty())
        return;
    // Waiting senders stay in the system's queue; Qt takes only a few of
    // them into its own before they are served.
    server.setMaxPendingConnections(1);
    const TSperre sperre(pfad);
    if (!einrichten(pfad))
        return;
    connect(&server, &QLocalServer::newConnection, this, [this] { Schutz([this] { annehmen(); }); });
}

TEmpfaenger::~TEmpfaenger()
{
    qDeleteAll(verbindungen);
    if (!server.isListening())
        return;
    // Removed under the lock, so that no later start can take it for stale
    // and put its own there in the meantime.
    const TSperre sperre(server.fullServerName());
    server.close();
}

// No socket options: with them Qt binds elsewhere and renames the socket
// onto the path, replacing whatever is there, even another copy's socket.
// The folder keeps others out; the socket itself is the user's alone too.
bool TEmpfaenger::einrichten(const QString &pfad)
{
    if (!server.listen(pfad)) {
        // Another copy of the program receives the files, or something that
        // is not a stale socket of ours is in the way.
        if (server.serverError() != QAbstractSocket::AddressInUseError || !verwaist(pfad))
            return false;
        QLocalServer::removeServer(pfad);
        if (!server.listen(pfad))
            return false;
    }
    ::chmod(QFile::encodeName(pfad).constData(), 0600);
    return true;
}

void TEmpfaenger::annehmen()
{
    while (verbindungen.size() < HoechstVerbindungen && server.hasPendingConnections()) {
        QLocalSocket *socket = server.nextPendingConnection();
        if (!vomSelbenBenutzer(*socket)) {
            delete socket;
            continue;
        }
        auto *verbindung = new TVerbindung(socket, this);
        verbindungen << verbindung;
        connect(socket, &QLocalSocket::readyRead, verbindung,
                [this, verbindung] { Schutz([&] { lesen(verbindung); }); });
        connect(socket, &QLocalSocket::disconnected, verbindung, [this, verbindung] {
            Schutz([&] {
                lesen(verbindung);
                if (verbindungen.contains(verbindung))
                    beenden(verbindung); // ended before a whole message
            });
        });
        // Whatever has arrived when the time is up is read once more first:
        // the event loop may have been busy while the message came.
        connect(verbindung->uhr, &QTimer::timeout, verbindung, [this, verbindung] {
            Schutz([&] {
                lesen(verbindung);
                if (verbindungen.contains(verbindung))
                    beenden(verbindung);
            });
        });
        verbindung->uhr->start(fristMs);
        lesen(verbindung);
    }
}

void TEmpfaenger::lesen(TVerbindung *verbindung)
{
    if (!verbindungen.contains(verbindung))
        return;
    if (verbindung->leser.weiter() == Uebergabeformat::Stand::Unvollstaendig)
        return; // the rest is still on its way
    if (verbindung->leser.stand() == Uebergabeformat::Stand::Ungueltig) {
        beenden(verbindung);
        return;
    }
    const QStringList dateien = verbindung->leser.dateien();
    QLocalSocket *socket = verbindung->socket;
    const bool beantwortet = socket->putChar(Bestaetigung) && socket->flush() && socket->bytesToWrite() == 0;
    beenden(verbindung);
    // A sender that has gone does not learn of it and opens the files itself.
    if (!beantwortet)
        return;
    // Opening may show message boxes with their own event loops: not while
    // the socket's notice is being handled.
    QTimer::singleShot(0, this, [this, dateien] {
        Schutz([&] {
            if (beiDateien)
                beiDateien(dateien);
        });
    });
}

void TEmpfaenger::beenden(TVerbindung *verbindung)
{
    verbindungen.removeOne(verbindung);
    verbindung->uhr->stop();
    QObject::disconnect(verbindung->socket, nullptr, nullptr, nullptr);
    verbindung->socket->abort();
    verbindung->deleteLater();
    QTimer::singleShot(0, this, [this] { Schutz([this] { annehmen(); }); });
}

} // namespace Dateiuebergabe
