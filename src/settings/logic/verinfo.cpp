#include "settings/logic/verinfo.h"

#include <cstring>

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
