#include "settings/logic/fortschritt.h"

#include <algorithm>
#include <limits>

namespace {
int fuerBalken(qint64 wert) { return static_cast<int>(std::clamp<qint64>(wert, 0, std::numeric_limits<int>::max())); }
} // namespace

DownloadStand DownloadFortschritt(qint64 empfangen, qint64 gesamt)
{
    empfangen = std::max<qint64>(empfangen, 0);
    gesamt = std::max<qint64>(gesamt, 0);
    DownloadStand stand;
    stand.position = fuerBalken(empfangen);
    stand.maximum = fuerBalken(gesamt);
    stand.text = QStringLiteral("Heruntergeladen: %1 von %2 bytes").arg(empfangen).arg(gesamt);
    stand.heruntergeladen = empfangen > 0 && empfangen >= gesamt;
    return stand;
}
