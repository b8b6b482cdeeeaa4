#include "files/satzdatei.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>

#include "core/fehler.h"

namespace SatzDatei {

namespace {

QString fehlerVon(const QFileDevice &datei, int err)
{
    if (datei.error() == QFileDevice::PermissionsError)
        return Fehlertext::ZugriffVerweigert;
    return Fehlertext::ausErrno(err);
}

[[noreturn]] void scheitern(int err) { throw EFehler(Fehlertext::ausErrno(err)); }

QByteArray ordnerVon(const QByteArray &ziel)
{
    const int schnitt = ziel.lastIndexOf('/');
    if (schnitt < 0)
        return QByteArrayLiteral(".");
    return schnitt == 0 ? QByteArrayLiteral("/") : ziel.left(schnitt);
}

// Whether a save may follow the link at `pfad` (lstat in `link`): only where
// the kernel would follow it in a sticky folder, that is when the link is the
// user's own, or when no one but the user (or root) can write in the folder
// that holds it. Else another user could plant it in a shared folder and
// make the save replace a file of the user's choosing.
bool verweisVertraut(const QByteArray &pfad, const struct stat &link)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat ordner;
    if (::stat(ordnerVon(pfad).constData(), &ordner) != 0)
        return false;
    const bool eigenerOrdner = ordner.st_uid == ::geteuid() || ordner.st_uid == 0;
    return eigenerOrdner && (ordner.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the save replaces: the file a symbolic link points at (when it is to
// be followed and every link on the way may be followed), else the path.
// Throws "File access denied" for a link that must not be followed.
QByteArray zielVon(const QString &pfad, Schreiber::Verweis verweis)
{
    QByteArray ziel = QFile::encodeName(pfad);
    if (verweis != Schreiber::Verweis::Folgen)
        return ziel;
    for (int schritt = 0;; ++schritt) {
        struct stat st;
        if (::lstat(ziel.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        if (schritt >= 40)
            scheitern(ELOOP);
        if (!verweisVertraut(ziel, st))
            throw EFehler(Fehlertext::ZugriffVerweigert);
        QByteArray inhalt(4096, '\0');
        const ssize_t n = ::readlink(ziel.constData(), inhalt.data(), size_t(inhalt.size()));
        if (n < 0 || n >= inhalt.size())
            scheitern(n < 0 ? errno : ENAMETOOLONG);
        inhalt.truncate(int(n));
        ziel = inhalt.startsWith('/') ? inhalt : ordnerVon(ziel) + '/' + inhalt;
    }
    // The folders on the way may be links too; the file is replaced where it really lies.
    if (char *echt = ::realpath(ordnerVon(ziel).constData(), nullptr)) {
        const QByteArray ordner(echt);
        std::free(echt);
        const QByteArray name = ziel.mid(ziel.lastIndexOf('/') + 1);
        return (ordner == "/" ? QByteArray() : ordner) + '/' + name;
    }
    return ziel;
}

// The permission bits the new file gets: the old file's, or the owner's
// alone for a new file (a record is a person's betting record). The new file
// is always the user's own; it never takes over the old file's owner, which
// would let a file planted by another user be handed back to them. Refuses
// what a save must not replace, as opening it for writing would: a folder, a
// device, a file the user may not write.
struct AlteDatei
{
    bool vorhanden = false;
    mode_t modus = 0600;
};

AlteDatei altePruefen(const QByteArray &ziel, Schreiber::Verweis verweis)
{
    AlteDatei alt;
    struct stat st;
    const bool folgen = verweis == Schreiber::Verweis::Folgen;
    if ((folgen ? ::stat(ziel.constData(), &st) : ::lstat(ziel.constData(), &st)) != 0) {
        if (errno != ENOENT)
            scheitern(errno);
        return alt; // a missing folder shows when the temporary file is made
    }
    if (S_ISLNK(st.st_mode))
        return alt; // replaced as a link, so nothing of what it points at is taken over
    if (S_ISDIR(st.st_mode))
        scheitern(EISDIR);
    if (!S_ISREG(st.st_mode))
        scheitern(EACCES);
    if (::access(ziel.constData(), W_OK) != 0)
        scheitern(errno);
    alt.vorhanden = true;
    alt.modus = st.st_mode & 0777;
    return alt;
}

// Creates the temporary file in `ordner`; returns its descriptor and sets `name`.
int anlegen(const QByteArray &ordner, const AlteDatei &alt, QByteArray &name)
{
    int fd = -1;
    for (int versuch = 0;; ++versuch) {
        name = ordner + "/.sorvenix-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // The old file's bits are at most narrowed by the umask here, so the
        // record is never readable by more users than the old file was.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, alt.modus);
        if (fd >= 0)
            break;
        const int err = errno;
        if (err == ENOENT)
            throw EFehler(Fehlertext::PfadNichtGefunden);
        if ((err != EEXIST && err != EINTR) || versuch >= 100)
            scheitern(err);
    }
    if (!alt.vorhanden)
        return fd;
    // Best effort: some file systems can't hold the bits, and the record
    // matters more than its permissions.
    (void)!::fchmod(fd, alt.modus);
    return fd;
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

Schreiber::Schreiber(const QString &pfad, Verweis verweis) : m_ziel(zielVon(pfad, verweis)), m_ordner(ordnerVon(m_ziel))
{
    m_fd = anlegen(m_ordner, altePruefen(m_ziel, verweis), m_name);
}

Schreiber::~Schreiber()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_name.isEmpty() && !m_uebergeben)
        ::unlink(m_name.constData());
}

void Schreiber::schreiben(const QByteArray &teil)
{
    if (m_fd < 0)
        scheitern(EBADF); // already finished or failed while finishing
    allesSchreiben(m_fd, teil);
}

void Schreiber::abschliessen()
{
    if (m_fd < 0)
        scheitern(EBADF);
    if (::fdatasync(m_fd) != 0)
        scheitern(errno);
    const int fd = m_fd;
    m_fd = -1;
    // EINTR from close still releases the descriptor on Linux, and the data
    // are on the disk already.
    if (::close(fd) != 0 && errno != EINTR)
        scheitern(errno);
    if (::rename(m_name.constData(), m_ziel.constData()) != 0)
        scheitern(errno);
    m_uebergeben = true;
    ordnerSichern(m_ordner);
}

void schreiben(const QString &pfad, const QByteArray &satz)
{
    Schreiber schreiber(pfad);
    schreiber.schreiben(satz);
    schreiber.abschliessen();
}

} // namespace SatzDatei
