#include "desktop/logic/uebergabeformat.h"

#include <QIODevice>

namespace Uebergabeformat {

namespace {

constexpr quint32 NullText = 0xFFFFFFFFu; // the byte length the stream gives a null string

} // namespace

QByteArray verpacken(const QStringList &dateien)
{
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom.setVersion(StromVersion);
    strom << static_cast<quint32>(dateien.size());
    for (const QString &pfad : dateien)
        strom << pfad;
    return daten;
}

TLeser::TLeser(QIODevice *quelle, qsizetype hoechstGroesse) : strom(quelle), grenze(hoechstGroesse)
{
    strom.setVersion(StromVersion);
}

Stand TLeser::weiter()
{
    if (zustand != Stand::Unvollstaendig)
        return zustand;
    // What has arrived counts against the limit whether a whole part of it
    // is there or not.
    if (strom.device()->bytesAvailable() > grenze - verbraucht)
        zustand = Stand::Ungueltig;
    else
        zustand = zerlegen();
    if (zustand == Stand::Ungueltig)
        liste.clear();
    return zustand;
}

// Each part, the count and every path, is read whole or not at all, so the
// next call resumes at the part that was missing: a sender trickling bytes
// costs little more than one sending them at once. The parts answer
// `Fertig` when they are read.
Stand TLeser::zerlegen()
{
    if (anzahl < 0) {
        if (const Stand teil = anzahlLesen(); teil != Stand::Fertig)
            return teil;
    }
    while (gelesen < anzahl) {
        if (const Stand teil = pfadLesen(); teil != Stand::Fertig)
            return teil;
    }
    return Stand::Fertig;
}

Stand TLeser::anzahlLesen()
{
    quint32 zahl = 0;
    strom.startTransaction();
    strom >> zahl;
    if (!strom.commitTransaction())
        return Stand::Unvollstaendig;
    verbraucht += sizeof zahl;
    // Every path takes at least its four length bytes.
    if (zahl > static_cast<quint64>(grenze - verbraucht) / 4)
        return Stand::Ungueltig;
    anzahl = zahl;
    return Stand::Fertig;
}

// A path's length is looked at before the path is read: one that cannot end
// within the limit is refused at once, and one that has not arrived whole
// is not read in vain.
Stand TLeser::pfadPruefen()
{
    QIODevice *quelle = strom.device();
    quint32 bytes = 0;
    strom.startTransaction();
    strom >> bytes;
    const bool gelesenLaenge = strom.status() == QDataStream::Ok;
    const qint64 danach = quelle->bytesAvailable();
    strom.rollbackTransaction(); // the path is read from its length on
    if (!gelesenLaenge)
        return Stand::Unvollstaendig;
    if (bytes == NullText)
        return Stand::Fertig;
    if (bytes % 2 != 0 || bytes > static_cast<quint64>(grenze - verbraucht - 4))
        return Stand::Ungueltig;
    return danach < static_cast<qint64>(bytes) ? Stand::Unvollstaendig : Stand::Fertig;
}

Stand TLeser::pfadLesen()
{
    if (const Stand pruefung = pfadPruefen(); pruefung != Stand::Fertig)
        return pruefung;
    QIODevice *quelle = strom.device();
    const qint64 vorher = quelle->bytesAvailable();
    QString pfad;
    strom.startTransaction();
    strom >> pfad;
    if (!strom.commitTransaction())
        return strom.status() == QDataStream::ReadPastEnd ? Stand::Unvollstaendig : Stand::Ungueltig;
    verbraucht += vorher - quelle->bytesAvailable();
    if (!pfad.isEmpty())
        liste << pfad;
    ++gelesen;
    return Stand::Fertig;
}

} // namespace Uebergabeformat
