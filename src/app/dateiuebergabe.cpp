#include "app/dateiuebergabe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "app/logic/uebergabeformat.h"
#include "app/schutz.h"

namespace Dateiuebergabe {

namespace {

using Uebergabeformat::Bestaetigung;

// Closes its descriptor on every way out.
class TFd
{
public:
    explicit TFd(int fd = -1) : fd(fd) {}
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    ~TFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    int loslassen() { return std::exchange(fd, -1); }

private:
    int fd;
};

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

bool adresse(const QByteArray &pfad, sockaddr_un &ziel)
{
    ziel = {};
    ziel.sun_family = AF_UNIX;
    if (pfad.isEmpty() || static_cast<size_t>(pfad.size()) >= sizeof ziel.sun_path)
        return false;
    std::memcpy(ziel.sun_path, pfad.constData(), static_cast<size_t>(pfad.size()));
    return true;
}

int neuerSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

bool vomSelbenBenutzer(int fd)
{
#ifdef SO_PEERCRED
    struct ucred wer
    {
    };
    socklen_t laenge = sizeof wer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return false;
    return wer.uid == ::geteuid();
#else
    Q_UNUSED(fd);
    return true; // the folder's mode alone keeps others out
#endif
}

// Waits for `ereignis` on `fd` until the deadline; false on time-out or a
// closed or failed socket (for reading, a closed peer still counts as
// readable: the read then sees the end).
bool warten(int fd, short ereignis, QDeadlineTimer frist)
{
    for (;;) {
        pollfd p{fd, ereignis, 0};
        const int n = ::poll(&p, 1, static_cast<int>(frist.remainingTime()));
        if (n > 0)
            return (p.revents & ereignis) != 0 || (ereignis == POLLIN && (p.revents & POLLHUP) != 0);
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// Connects the non-blocking socket; 0 or the error number. A full queue at
// the receiver (EAGAIN) is tried again until the deadline.
int verbinden(int fd, const sockaddr_un &ziel, QDeadlineTimer frist)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&ziel), sizeof ziel) == 0)
            return 0;
        const int fehler = errno;
        if (fehler == EINTR)
            continue;
        if (fehler == EISCONN)
            return 0;
        if (fehler == EINPROGRESS || fehler == EALREADY) {
            if (!warten(fd, POLLOUT, frist))
                return ETIMEDOUT;
            int ergebnis = 0;
            socklen_t laenge = sizeof ergebnis;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &ergebnis, &laenge) != 0)
                return errno;
            return ergebnis;
        }
        if (fehler != EAGAIN)
            return fehler;
        if (frist.hasExpired())
            return EAGAIN;
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(10, frist.remainingTime())));
    }
}

bool allesSenden(int fd, const QByteArray &daten, QDeadlineTimer frist)
{
    qsizetype gesendet = 0;
    while (gesendet < daten.size()) {
        const ssize_t n = ::send(fd, daten.constData() + gesendet, static_cast<size_t>(daten.size() - gesendet),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            gesendet += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && warten(fd, POLLOUT, frist))
            continue;
        return false;
    }
    return true;
}

bool bestaetigt(int fd, QDeadlineTimer frist)
{
    for (;;) {
        char antwort = 0;
        const ssize_t n = ::recv(fd, &antwort, 1, MSG_DONTWAIT);
        if (n == 1)
            return antwort == Bestaetigung;
        if (n == 0)
            return false; // closed without an answer
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !warten(fd, POLLIN, frist))
            return false;
    }
}

// Whatever is at `pfad` is a socket of this user that nobody listens on any
// more: left behind by a program that ended abruptly. Anything else, a
// program listening there or busy, or a file of another kind, is left alone.
bool verwaist(const QByteArray &pfad, const sockaddr_un &ziel)
{
    struct stat info
    {
    };
    if (::lstat(pfad.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    TFd probe(neuerSocket());
    if (probe.get() < 0)
        return false;
    return verbinden(probe.get(), ziel, QDeadlineTimer(1000)) == ECONNREFUSED;
}

// Two programs starting together must not both take the socket for stale
// and remove each other's: the check and the new socket happen under a lock.
// Should the lock not come within a while, the start goes on without it.
int sperren(const QByteArray &pfad)
{
    const int fd = ::open((pfad + ".sperre").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    const QDeadlineTimer frist(2000);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || frist.hasExpired()) {
            ::close(fd);
            return -1;
        }
        QThread::msleep(10);
    }
    return fd;
}

} // namespace

QString socketPfad()
{
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    QString ordner;
    if (!laufzeit.isEmpty() && QDir(QFile::decodeName(laufzeit)).exists())
        ordner = QFile::decodeName(laufzeit) + QStringLiteral("/sorvenix");
    else
        ordner = QDir::tempPath() + QStringLiteral("/sorvenix-") + QString::number(::geteuid());
    if (!eigenerOrdner(ordner))
        return {};
    return ordner + QStringLiteral("/dateien");
}

bool uebergeben(const QStringList &dateien, int wartezeitMs)
{
    const QDeadlineTimer frist(wartezeitMs);
    sockaddr_un ziel;
    if (!adresse(QFile::encodeName(socketPfad()), ziel))
        return false;
    TFd fd(neuerSocket());
    if (fd.get() < 0 || verbinden(fd.get(), ziel, frist) != 0)
        return false;
    // The folder is this user's alone; a socket someone else listens on is
    // not told which files are opened.
    if (!vomSelbenBenutzer(fd.get()))
        return false;
    return allesSenden(fd.get(), Uebergabeformat::verpacken(dateien), frist) && bestaetigt(fd.get(), frist);
}

// One sender: its socket, what it has sent so far, and its time limit.
class TEmpfaenger::TVerbindung : public QObject
{
public:
    TVerbindung(int fd, QObject *eltern)
        : QObject(eltern), fd(fd), melder(new QSocketNotifier(fd, QSocketNotifier::Read, this)), uhr(new QTimer(this))
    {
        uhr->setSingleShot(true);
    }
    ~TVerbindung() override { schliessen(); }

    void schliessen()
    {
        // The notifier lets go of the descriptor before it is closed.
        melder->setEnabled(false);
        uhr->stop();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int fd;
    QSocketNotifier *melder;
    QTimer *uhr;
    Uebergabeformat::TLeser leser;
};

TEmpfaenger::TEmpfaenger(std::function<void(const QStringList &)> beiDateien, QObject *eltern)
    : QObject(eltern), beiDateien(std::move(beiDateien))
{
    const QByteArray ziel = QFile::encodeName(socketPfad());
    if (ziel.isEmpty())
        return;
    const TFd sperre(sperren(ziel));
    if (!einrichten(ziel))
        return;
    melder = new QSocketNotifier(lauschFd, QSocketNotifier::Read, this);
    connect(melder, &QSocketNotifier::activated, this, [this] { Schutz([this] { verbindungenAnnehmen(); }); });
}

TEmpfaenger::~TEmpfaenger()
{
    qDeleteAll(verbindungen);
    if (lauschFd < 0)
        return;
    melder->setEnabled(false);
    // Removed while still listening, so that no later start can have taken
    // it for stale and put its own there in the meantime.
    struct stat info
    {
    };
    if (::lstat(pfad.constData(), &info) == 0 && info.st_dev == geraet && info.st_ino == knoten)
        ::unlink(pfad.constData());
    ::close(lauschFd);
}

bool TEmpfaenger::einrichten(const QByteArray &ziel)
{
    sockaddr_un adr;
    if (!adresse(ziel, adr))
        return false;
    TFd fd(neuerSocket());
    if (fd.get() < 0)
        return false;
    const auto binden = [&] { return ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&adr), sizeof adr) == 0; };
    if (!binden()) {
        // Another copy of the program receives the files, or something
        // that is not a stale socket of ours is in the way.
        if (errno != EADDRINUSE || !verwaist(ziel, adr))
            return false;
        ::unlink(ziel.constData());
        if (!binden())
            return false;
    }
    ::chmod(ziel.constData(), 0600);
    struct stat info
    {
    };
    if (::listen(fd.get(), 16) != 0 || ::lstat(ziel.constData(), &info) != 0) {
        ::unlink(ziel.constData());
        return false;
    }
    pfad = ziel;
    geraet = info.st_dev;
    knoten = info.st_ino;
    lauschFd = fd.loslassen();
    return true;
}

bool TEmpfaenger::lauscht() const { return lauschFd >= 0; }

void TEmpfaenger::verbindungenAnnehmen()
{
    while (verbindungen.size() < HoechstVerbindungen) {
        const int fd = ::accept4(lauschFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            annehmen(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors or the like: a pause rather than a loop
            // on a socket that stays ready.
            melder->setEnabled(false);
            QTimer::singleShot(100, this, &TEmpfaenger::annahmePruefen);
        }
        return;
    }
    annahmePruefen();
}

void TEmpfaenger::annehmen(int fd)
{
    if (!vomSelbenBenutzer(fd)) {
        ::close(fd);
        return;
    }
    auto *verbindung = new TVerbindung(fd, this);
    verbindungen << verbindung;
    connect(verbindung->melder, &QSocketNotifier::activated, verbindung,
            [this, verbindung] { Schutz([&] { lesen(verbindung, false); }); });
    // Whatever has arrived when the time is up is read once more first: the
    // event loop may have been busy while the message came.
    connect(verbindung->uhr, &QTimer::timeout, verbindung,
            [this, verbindung] { Schutz([&] { lesen(verbindung, true); }); });
    verbindung->uhr->start(fristMs);
}

void TEmpfaenger::lesen(TVerbindung *verbindung, bool zuletzt)
{
    char puffer[16384];
    while (verbindung->leser.stand() == Uebergabeformat::Stand::Unvollstaendig) {
        const ssize_t n = ::recv(verbindung->fd, puffer, sizeof puffer, 0);
        if (n > 0) {
            verbindung->leser.weiter(puffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !zuletzt)
            return;          // the rest is still on its way
        beenden(verbindung); // ended before a whole message, failed, or out of time
        return;
    }
    if (verbindung->leser.stand() == Uebergabeformat::Stand::Ungueltig) {
        beenden(verbindung);
        return;
    }
    const QStringList dateien = verbindung->leser.dateien();
    ssize_t n = 0;
    do {
        n = ::send(verbindung->fd, &Bestaetigung, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    beenden(verbindung);
    // A sender that has gone does not learn of it and opens the files itself.
    if (n != 1)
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
    verbindung->schliessen();
    verbindung->deleteLater();
    annahmePruefen();
}

void TEmpfaenger::annahmePruefen()
{
    if (melder)
        melder->setEnabled(verbindungen.size() < HoechstVerbindungen);
}

} // namespace Dateiuebergabe
