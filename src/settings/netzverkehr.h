#pragma once

// The requests themselves, on Qt's network library: the connected-state
// query, one HEAD and one GET, each waiting in a local event loop.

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

// The platform's connected state; no server is asked.
bool plattformOnline();
// The status of one HEAD; 0 when no answer came.
int kopf(const QUrl &url, int zeitMs);
// One GET, redirects not followed, ended when nothing arrives for
// `stillstandMs`. True when the whole body of a 200 answer arrived and the
// receiver took every piece.
bool holen(const QUrl &url, int stillstandMs, Empfaenger &empfaenger);

} // namespace Netzverkehr
