#include "core/fehler.h"

#include <cerrno>

namespace Fehlertext {

namespace {
const QString Gleitkommaende = QStringLiteral("' is not a valid floating point value");
const QString Ganzzahlende = QStringLiteral("' is not a valid integer value");
} // namespace

QString keineGleitkommazahl(const QString &text) { return QLatin1Char('\'') + text + Gleitkommaende; }

QString keineGanzzahl(const QString &text) { return QLatin1Char('\'') + text + Ganzzahlende; }

QString ausErrno(int err)
{
    switch (err) {
    case ENOENT:
        return DateiNichtGefunden;
    case ENOTDIR:
        return PfadNichtGefunden;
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
        return QStringLiteral("I/O error %1").arg(err);
    }
}

QString gekuerzt(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    int laenge = max - 1;
    if (laenge > 0 && text.at(laenge - 1).isHighSurrogate())
        --laenge; // never split a character outside the basic plane
    return text.left(laenge) + QChar(0x2026);
}

QString kurzfassung(const QString &text)
{
    for (const QString &ende : {Gleitkommaende, Ganzzahlende}) {
        if (text.size() > ende.size() && text.startsWith(QLatin1Char('\'')) && text.endsWith(ende)) {
            const QString zitat = text.mid(1, text.size() - 1 - ende.size());
            return QLatin1Char('\'') + gekuerzt(zitat, MaxZitat) + ende;
        }
    }
    return gekuerzt(text, MaxText);
}

} // namespace Fehlertext
