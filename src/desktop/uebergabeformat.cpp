#include "desktop/uebergabeformat.h"

#include <QtEndian>

namespace Uebergabeformat {

namespace {

constexpr quint32 NullText = 0xFFFFFFFFu;

void zahlAnhaengen(QByteArray &ziel, quint32 zahl)
{
    char bytes[4];
    qToBigEndian(zahl, bytes);
    ziel.append(bytes, 4);
}

} // namespace

QByteArray verpacken(const QStringList &dateien)
{
    QByteArray daten;
    zahlAnhaengen(daten, static_cast<quint32>(dateien.size()));
    for (const QString &pfad : dateien) {
        if (pfad.isNull()) {
            zahlAnhaengen(daten, NullText);
            continue;
        }
        zahlAnhaengen(daten, static_cast<quint32>(pfad.size() * 2));
        for (const QChar zeichen : pfad) {
            char bytes[2];
            qToBigEndian(zeichen.unicode(), bytes);
            daten.append(bytes, 2);
        }
    }
    return daten;
}

Stand TLeser::weiter(const char *daten, qsizetype laenge)
{
    if (zustand != Stand::Unvollstaendig)
        return zustand;
    if (laenge > grenze - puffer.size()) {
        zustand = Stand::Ungueltig;
        puffer.clear();
        return zustand;
    }
    puffer.append(daten, laenge);
    zustand = zerlegen();
    if (zustand != Stand::Unvollstaendig)
        puffer.clear();
    return zustand;
}

bool TLeser::zahlLesen(quint32 &zahl)
{
    if (puffer.size() - pos < 4)
        return false;
    zahl = qFromBigEndian<quint32>(puffer.constData() + pos);
    return true;
}

// Resumes where the last call stopped, so a sender trickling bytes costs
// no more than one sending them at once.
Stand TLeser::zerlegen()
{
    quint32 zahl = 0;
    if (anzahl < 0) {
        if (!zahlLesen(zahl))
            return Stand::Unvollstaendig;
        // Every path takes at least its four length bytes.
        if (zahl > static_cast<quint64>(grenze - 4) / 4)
            return Stand::Ungueltig;
        anzahl = zahl;
        pos += 4;
    }
    while (gelesen < anzahl) {
        if (!zahlLesen(zahl))
            return Stand::Unvollstaendig;
        if (zahl == NullText) {
            pos += 4;
            ++gelesen;
            continue;
        }
        if (zahl % 2 != 0 || zahl > static_cast<quint64>(grenze - pos - 4))
            return Stand::Ungueltig;
        if (puffer.size() - pos - 4 < static_cast<qsizetype>(zahl))
            return Stand::Unvollstaendig;
        QString pfad(static_cast<qsizetype>(zahl / 2), Qt::Uninitialized);
        const char *quelle = puffer.constData() + pos + 4;
        for (qsizetype i = 0; i < pfad.size(); ++i)
            pfad[i] = QChar(qFromBigEndian<quint16>(quelle + 2 * i));
        if (!pfad.isEmpty())
            liste << pfad;
        pos += 4 + zahl;
        ++gelesen;
    }
    return Stand::Fertig;
}

} // namespace Uebergabeformat
