#pragma once

// The part of the network operations that needs Qt's network library. It
// lives in the module libsorvenix_netz.so, which settings/netz loads on the
// first network operation: the library and what it pulls in (Kerberos,
// GSSAPI, the proxy lookup) would cost every start of the program time and
// memory that only the update check and the downloads need.

#include <QByteArray>
#include <QUrl>

namespace Netzverkehr {

// Takes a GET's answer as it arrives; returning false ends the transfer.
class Empfaenger
{
public:
    virtual ~Empfaenger() = default;
    // Status and announced length (-1 when not announced), once per answer.
    virtual bool kopf(int status, qint64 laenge) = 0;
    virtual bool stueck(const QByteArray &daten) = 0;
    virtual void fortschritt(qint64 empfangen, qint64 gesamt) = 0;
};

struct Funktionen
{
    // The platform's connected state; no server is asked.
    bool (*plattformOnline)();
    // The status of one HEAD; 0 when no answer came.
    int (*kopf)(const QUrl &url, int zeitMs);
    // One GET, redirects not followed, ended when nothing arrives for
    // `stillstandMs`. True when the whole body of a 200 answer arrived and
    // the receiver took every piece.
    bool (*holen)(const QUrl &url, int stillstandMs, Empfaenger &empfaenger);
};

} // namespace Netzverkehr

// The module's one entry point: extern "C" const Netzverkehr::Funktionen *SvxNetzverkehr().
