/*
 * Builds the error texts for rejected numbers and for POSIX error numbers, where several causes
 * share one text.
 */
#include "app/logic/fehler.h"

#include <cerrno>

namespace Fehlertext {

QString keineGleitkommazahl(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString keineGanzzahl(const QString &text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

QString ausErrno(int err)
{
    switch (err) {
    case ENOENT:
        return DateiNichtGefunden;
    case ENOTDIR:
        return PfadNichtGefunden;
    // A used-up quota and a file over the size limit count as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return PlatteVoll;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case 0: // Qt failed without a system error: treat like a refused access
        return ZugriffVerweigert;
    default:
        // EIO, 5 on Linux, gives "I/O error 5".
        return QStringLiteral("I/O error %1").arg(err);
    }
}

} // namespace Fehlertext
