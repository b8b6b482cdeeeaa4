#include "app/logic/satzdatei.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>

#include "app/logic/fehler.h"

namespace SatzDatei {

namespace {

QString fehlerVon(const QFileDevice &datei, int err)
{
    if (datei.error() == QFileDevice::PermissionsError)
        return Fehlertext::ZugriffVerweigert;
    return Fehlertext::ausErrno(err);
}

[[noreturn]] void scheitern(int err) { throw EFehler(Fehlertext::ausErrno(err)); }

// The temporary file of one save: closed and removed on every way out
// unless it has replaced the target.
struct Zwischendatei
{
    Zwischendatei() = default;
    Zwischendatei(const Zwischendatei &) = delete;
    Zwischendatei &operator=(const Zwischendatei &) = delete;
    ~Zwischendatei()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty() && !uebergeben)
            ::unlink(name.constData());
    }
    int fd = -1;
    QByteArray name; // set only once the file is ours
    bool uebergeben = false;
};

// What the save replaces: the file a symbolic link points at, else the path.
QByteArray zielVon(const QString &pfad)
{
    const QByteArray roh = QFile::encodeName(pfad);
    struct stat st;
    if (::lstat(roh.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *echt = ::realpath(roh.constData(), nullptr)) {
            const QByteArray ergebnis(echt);
            std::free(echt);
            return ergebnis;
        }
    }
    return roh;
}

QByteArray ordnerVon(const QByteArray &ziel)
{
    const int schnitt = ziel.lastIndexOf('/');
    if (schnitt < 0)
        return QByteArrayLiteral(".");
    return schnitt == 0 ? QByteArrayLiteral("/") : ziel.left(schnitt);
}

// The permission bits the new file gets, with the old file's owner when it
// exists. Refuses what a save must not replace, as opening it for writing
// would: a folder, a device, a file the user may not write.
struct AlteDatei
{
    bool vorhanden = false;
    mode_t modus = 0666;
    uid_t besitzer = 0;
    gid_t gruppe = 0;
};

AlteDatei altePruefen(const QByteArray &ziel)
{
    AlteDatei alt;
    struct stat st;
    if (::stat(ziel.constData(), &st) != 0) {
        if (errno != ENOENT)
            scheitern(errno);
        return alt; // a missing folder shows when the temporary file is made
    }
    if (S_ISDIR(st.st_mode))
        scheitern(EISDIR);
    if (!S_ISREG(st.st_mode))
        scheitern(EACCES);
    if (::access(ziel.constData(), W_OK) != 0)
        scheitern(errno);
    alt.vorhanden = true;
    alt.modus = st.st_mode & 0777;
    alt.besitzer = st.st_uid;
    alt.gruppe = st.st_gid;
    return alt;
}

void anlegen(Zwischendatei &z, const QByteArray &ordner, const AlteDatei &alt)
{
    for (int versuch = 0;; ++versuch) {
        const QByteArray name =
            ordner + "/.sorvenix-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // The old file's bits are at most narrowed by the umask here, so the
        // record is never readable by more users than the old file was.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, alt.modus);
        if (fd >= 0) {
            z.fd = fd;
            z.name = name;
            break;
        }
        const int err = errno;
        if (err == ENOENT)
            throw EFehler(Fehlertext::PfadNichtGefunden);
        if ((err != EEXIST && err != EINTR) || versuch >= 100)
            scheitern(err);
    }
    if (!alt.vorhanden)
        return;
    // Best effort: some file systems can't hold owners or bits, and the
    // record matters more than its permissions.
    if (alt.besitzer != ::geteuid() || alt.gruppe != ::getegid())
        (void)!::fchown(z.fd, alt.besitzer, alt.gruppe);
    (void)!::fchmod(z.fd, alt.modus);
}

void allesSchreiben(int fd, const QByteArray &satz)
{
    const char *p = satz.constData();
    std::size_t rest = static_cast<std::size_t>(satz.size());
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            scheitern(errno);
        }
        if (n == 0)
            scheitern(ENOSPC); // no progress on a regular file: nothing more fits
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
}

// After the rename the new record is in place; a folder that can't be
// flushed doesn't undo that, so a failure here is not reported.
void ordnerSichern(const QByteArray &ordner)
{
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QByteArray lesen(const QString &pfad, int groesse, QByteArray *gelesen)
{
    QFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::ReadOnly))
        throw EFehler(fehlerVon(datei, errno));
    errno = 0;
    QByteArray satz = datei.read(groesse);
    const int err = errno;
    if (satz.size() != groesse) {
        if (gelesen) {
            *gelesen = satz;
            gelesen->append(QByteArray(groesse - satz.size(), '\0'));
        }
        if (datei.error() != QFileDevice::NoError)
            throw EFehler(fehlerVon(datei, err));
        throw EFehler(Fehlertext::LesenHinterEnde);
    }
    return satz;
}

void schreiben(const QString &pfad, const QByteArray &satz)
{
    const QByteArray ziel = zielVon(pfad);
    const QByteArray ordner = ordnerVon(ziel);
    const AlteDatei alt = altePruefen(ziel);

    Zwischendatei z;
    anlegen(z, ordner, alt);
    allesSchreiben(z.fd, satz);
    if (::fdatasync(z.fd) != 0)
        scheitern(errno);
    const int fd = z.fd;
    z.fd = -1;
    // EINTR from close still releases the descriptor on Linux, and the data
    // are on the disk already.
    if (::close(fd) != 0 && errno != EINTR)
        scheitern(errno);
    if (::rename(z.name.constData(), ziel.constData()) != 0)
        scheitern(errno);
    z.uebergeben = true;
    ordnerSichern(ordner);
}

} // namespace SatzDatei
