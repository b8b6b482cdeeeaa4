/* Fault injection below the program: loaded with LD_PRELOAD, this library
 * makes the system calls of a save fail the way a full or broken disk does.
 * It reads its settings from the environment at every call, so a test arms
 * and disarms it while it runs (qputenv). Only descriptors and paths inside
 * the folder SVX_FEHLER_ORDNER are touched; every other call passes through.
 *
 *   SVX_FEHLER_ORDNER           absolute, canonical folder the faults apply to
 *   SVX_FEHLER_SCHREIBEN_AB     N: a write reaching file offset N is cut there;
 *                               a write starting at or after N fails
 *   SVX_FEHLER_SCHREIBEN_ERRNO  the error of that failure (default ENOSPC)
 *   SVX_FEHLER_STUECK           K: every write passes at most K bytes (short
 *                               writes that succeed, as a signal may cause)
 *   SVX_FEHLER_SYNC             error number for fsync() and fdatasync()
 *   SVX_FEHLER_UMBENENNEN       error number for rename() and renameat()/renameat2()
 *   SVX_FEHLER_SCHLIESSEN       error number for close(); the descriptor is
 *                               released all the same, as Linux does
 *
 * Failing open() after N calls is armed by a function instead (below).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Lets a test see that the library is really in the process. */
int svx_schreibfehler_geladen(void) { return 1; }

static void *echt(const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "schreibfehler: %s nicht gefunden\n", name);
        abort();
    }
    return f;
}

/* dlsym gives an object pointer; copying it keeps ISO C quiet about the
 * conversion to a function pointer. */
#define LADEN(f, name)                                                                                                 \
    do {                                                                                                               \
        if (!(f)) {                                                                                                    \
            void *p_ = echt(name);                                                                                     \
            memcpy(&(f), &p_, sizeof(f));                                                                              \
        }                                                                                                              \
    } while (0)

static int zahl(const char *variable, long long *wert)
{
    const char *text = getenv(variable);
    char *ende = NULL;
    if (!text || !*text)
        return 0;
    *wert = strtoll(text, &ende, 10);
    return *ende == '\0';
}

static int imOrdner(const char *pfad)
{
    const char *ordner = getenv("SVX_FEHLER_ORDNER");
    size_t n;
    if (!ordner || !*ordner || !pfad)
        return 0;
    n = strlen(ordner);
    return strncmp(pfad, ordner, n) == 0 && (pfad[n] == '/' || pfad[n] == '\0');
}

static int fdImOrdner(int fd)
{
    char link[64], pfad[PATH_MAX];
    ssize_t n;
    if (!getenv("SVX_FEHLER_ORDNER"))
        return 0;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    n = readlink(link, pfad, sizeof pfad - 1);
    if (n < 0)
        return 0;
    pfad[n] = '\0';
    return imOrdner(pfad);
}

/* The descriptor's file offset, or -1 (for a pipe), errno untouched. */
static off_t position(int fd)
{
    const int gesichert = errno;
    const off_t pos = lseek(fd, 0, SEEK_CUR);
    errno = gesichert;
    return pos;
}

/* How many of `anzahl` bytes written at `pos` may go through; -1 (errno
 * set) when none may. `pos` -1 asks the descriptor. */
static ssize_t erlaubt(int fd, off_t pos, size_t anzahl)
{
    long long ab, nr = ENOSPC, stueck;
    if (zahl("SVX_FEHLER_STUECK", &stueck) && stueck > 0 && (long long)anzahl > stueck && fdImOrdner(fd))
        anzahl = (size_t)stueck;
    if (!zahl("SVX_FEHLER_SCHREIBEN_AB", &ab) || !fdImOrdner(fd))
        return (ssize_t)anzahl;
    if (pos == -1)
        pos = position(fd);
    if (pos < 0)
        return (ssize_t)anzahl;
    zahl("SVX_FEHLER_SCHREIBEN_ERRNO", &nr);
    if (pos >= ab) {
        errno = (int)nr;
        return -1;
    }
    if ((long long)anzahl > ab - pos)
        return (ssize_t)(ab - pos);
    return (ssize_t)anzahl;
}

static int fehlerFuer(const char *variable, int betroffen)
{
    long long nr;
    if (!zahl(variable, &nr) || !betroffen)
        return 0;
    errno = (int)nr;
    return 1;
}

ssize_t write(int fd, const void *daten, size_t anzahl)
{
    static ssize_t (*f)(int, const void *, size_t);
    ssize_t n;
    LADEN(f, "write");
    n = erlaubt(fd, -1, anzahl);
    return n < 0 ? -1 : f(fd, daten, (size_t)n);
}

static ssize_t pwriteGemeinsam(const char *name, int fd, const void *daten, size_t anzahl, off_t pos)
{
    ssize_t (*f)(int, const void *, size_t, off_t) = NULL;
    ssize_t n;
    LADEN(f, name);
    n = erlaubt(fd, pos, anzahl);
    return n < 0 ? -1 : f(fd, daten, (size_t)n, pos);
}

ssize_t pwrite(int fd, const void *daten, size_t anzahl, off_t pos)
{
    return pwriteGemeinsam("pwrite", fd, daten, anzahl, pos);
}

ssize_t pwrite64(int fd, const void *daten, size_t anzahl, off_t pos)
{
    return pwriteGemeinsam("pwrite64", fd, daten, anzahl, pos);
}

/* Cuts the vector to `erlaubtN` bytes; returns the number of pieces. */
static int kuerzen(const struct iovec *iov, int n, size_t erlaubtN, struct iovec *aus)
{
    int i;
    for (i = 0; i < n && i < IOV_MAX && erlaubtN > 0; ++i) {
        aus[i] = iov[i];
        if (aus[i].iov_len > erlaubtN)
            aus[i].iov_len = erlaubtN;
        erlaubtN -= aus[i].iov_len;
    }
    return i;
}

static size_t summe(const struct iovec *iov, int n)
{
    size_t s = 0;
    int i;
    for (i = 0; i < n; ++i)
        s += iov[i].iov_len;
    return s;
}

ssize_t writev(int fd, const struct iovec *iov, int n)
{
    static ssize_t (*f)(int, const struct iovec *, int);
    struct iovec gekuerzt[IOV_MAX];
    ssize_t m;
    LADEN(f, "writev");
    if (n < 0 || n > IOV_MAX)
        return f(fd, iov, n);
    m = erlaubt(fd, -1, summe(iov, n));
    return m < 0 ? -1 : f(fd, gekuerzt, kuerzen(iov, n, (size_t)m, gekuerzt));
}

ssize_t pwritev(int fd, const struct iovec *iov, int n, off_t pos)
{
    static ssize_t (*f)(int, const struct iovec *, int, off_t);
    struct iovec gekuerzt[IOV_MAX];
    ssize_t m;
    LADEN(f, "pwritev");
    if (n < 0 || n > IOV_MAX)
        return f(fd, iov, n, pos);
    m = erlaubt(fd, pos, summe(iov, n));
    return m < 0 ? -1 : f(fd, gekuerzt, kuerzen(iov, n, (size_t)m, gekuerzt), pos);
}

int fsync(int fd)
{
    static int (*f)(int);
    LADEN(f, "fsync");
    return fehlerFuer("SVX_FEHLER_SYNC", fdImOrdner(fd)) ? -1 : f(fd);
}

int fdatasync(int fd)
{
    static int (*f)(int);
    LADEN(f, "fdatasync");
    return fehlerFuer("SVX_FEHLER_SYNC", fdImOrdner(fd)) ? -1 : f(fd);
}

int close(int fd)
{
    static int (*f)(int);
    int betroffen;
    LADEN(f, "close");
    betroffen = getenv("SVX_FEHLER_SCHLIESSEN") && fdImOrdner(fd);
    if (f(fd) != 0)
        return -1;
    return fehlerFuer("SVX_FEHLER_SCHLIESSEN", betroffen) ? -1 : 0;
}

int rename(const char *alt, const char *neu)
{
    static int (*f)(const char *, const char *);
    LADEN(f, "rename");
    return fehlerFuer("SVX_FEHLER_UMBENENNEN", imOrdner(alt) || imOrdner(neu)) ? -1 : f(alt, neu);
}

/* Relative to a folder descriptor: affected when the folder is, or when the
 * path is absolute and inside. */
static int beiOrdner(int dirfd, const char *pfad)
{
    if (pfad && pfad[0] == '/')
        return imOrdner(pfad);
    return dirfd == AT_FDCWD ? 0 : fdImOrdner(dirfd);
}

int renameat(int altfd, const char *alt, int neufd, const char *neu)
{
    static int (*f)(int, const char *, int, const char *);
    LADEN(f, "renameat");
    return fehlerFuer("SVX_FEHLER_UMBENENNEN", beiOrdner(altfd, alt) || beiOrdner(neufd, neu))
               ? -1
               : f(altfd, alt, neufd, neu);
}

int renameat2(int altfd, const char *alt, int neufd, const char *neu, unsigned int flags)
{
    static int (*f)(int, const char *, int, const char *, unsigned int);
    LADEN(f, "renameat2");
    return fehlerFuer("SVX_FEHLER_UMBENENNEN", beiOrdner(altfd, alt) || beiOrdner(neufd, neu))
               ? -1
               : f(altfd, alt, neufd, neu, flags);
}

/* Opening: after `svx_schreibfehler_oeffnen(n, nr)` the first n opens of a
 * path inside SVX_FEHLER_ORDNER pass and every later one fails with nr, until
 * it is called with nr 0. Set from the test through dlsym, so each arming
 * starts its count afresh. */
static int oeffnenFrei = -1, oeffnenNr = 0;

void svx_schreibfehler_oeffnen(int nach, int nr)
{
    oeffnenFrei = nach;
    oeffnenNr = nr;
}

static int oeffnenScheitert(int betroffen)
{
    if (!oeffnenNr || !betroffen)
        return 0;
    if (oeffnenFrei > 0) {
        --oeffnenFrei;
        return 0;
    }
    errno = oeffnenNr;
    return 1;
}

static mode_t modusArg(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

#define OEFFNEN(name)                                                                                                  \
    int name(const char *pfad, int flags, ...)                                                                         \
    {                                                                                                                  \
        static int (*f)(const char *, int, ...);                                                                       \
        va_list args;                                                                                                  \
        mode_t modus;                                                                                                  \
        LADEN(f, #name);                                                                                               \
        va_start(args, flags);                                                                                         \
        modus = modusArg(flags, args);                                                                                 \
        va_end(args);                                                                                                  \
        return oeffnenScheitert(imOrdner(pfad)) ? -1 : f(pfad, flags, modus);                                          \
    }
OEFFNEN(open)
OEFFNEN(open64)

#define OEFFNEN_AT(name)                                                                                               \
    int name(int dirfd, const char *pfad, int flags, ...)                                                              \
    {                                                                                                                  \
        static int (*f)(int, const char *, int, ...);                                                                  \
        va_list args;                                                                                                  \
        mode_t modus;                                                                                                  \
        LADEN(f, #name);                                                                                               \
        va_start(args, flags);                                                                                         \
        modus = modusArg(flags, args);                                                                                 \
        va_end(args);                                                                                                  \
        return oeffnenScheitert(beiOrdner(dirfd, pfad)) ? -1 : f(dirfd, pfad, flags, modus);                           \
    }
OEFFNEN_AT(openat)
OEFFNEN_AT(openat64)
