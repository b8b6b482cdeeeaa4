#pragma once

// What one progress report of the installer download does to the options
// window: the bar, the byte count and whether the download counts as done.
// The window applies it; the rule itself lives here so it can be checked
// without a window.

#include <QString>

struct DownloadStand
{
    int position = 0;             // bar position
    int maximum = 0;              // bar maximum; 0 when the total is unknown
    QString text;                 // "Heruntergeladen: N von M bytes"
    bool heruntergeladen = false; // the download area is closed and the installation offered
};

// `empfangen` bytes so far of `gesamt`; a negative total (the server did not
// say) counts as 0. Done means: more than 0 bytes and not fewer than the total,
// so with an unknown total the first bytes already count.
DownloadStand DownloadFortschritt(qint64 empfangen, qint64 gesamt);
