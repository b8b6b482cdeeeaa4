#include "settings/logic/verinfo.h"

#include <algorithm>
#include <cstring>

#include <QStringList>

#include <QSysInfo>

#include "files/ansi.h"

namespace VerInfo {

std::optional<QString> LetzteVersion(const QByteArray &daten)
{
    const qsizetype saetze = daten.size() / SatzGroesse;
    if (saetze == 0)
        return std::nullopt;
    const qsizetype anfang = (saetze - 1) * SatzGroesse;
    const int laenge = static_cast<unsigned char>(daten.at(anfang + OffVersion));
    if (laenge > MaxVersionLaenge)
        return std::nullopt;
    return VonAnsi(daten.mid(anfang + OffVersion + 1, laenge));
}

int VersionVergleichen(const QString &a, const QString &b)
{
    const QStringList x = a.split(QLatin1Char('.')), y = b.split(QLatin1Char('.'));
    auto ziffern = [](const QString &t) {
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        if (ziffern(x[i]) && ziffern(y[i])) {
            // Compared as numbers of any length: leading zeros off, then the longer is larger.
            QString p = x[i], q = y[i];
            while (p.size() > 1 && p.startsWith(u'0'))
                p.remove(0, 1);
            while (q.size() > 1 && q.startsWith(u'0'))
                q.remove(0, 1);
            if (p.size() != q.size())
                return p.size() < q.size() ? -1 : 1;
            if (const int c = p.compare(q))
                return c < 0 ? -1 : 1;
        } else if (const int c = x[i].compare(y[i])) {
            return c < 0 ? -1 : 1;
        }
    }
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray Satz(double datum, const QString &version)
{
    QByteArray satz(SatzGroesse, '\0');
    char roh[sizeof datum];
    std::memcpy(roh, &datum, sizeof datum);
    for (int i = 0; i < 8; ++i) // little-endian whatever the host
        satz[i] = roh[QSysInfo::ByteOrder == QSysInfo::LittleEndian ? i : 7 - i];
    SchreibeKurzString(satz, OffVersion, MaxVersionLaenge + 1, version);
    return satz;
}

} // namespace VerInfo
