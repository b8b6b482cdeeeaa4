#pragma once

// The update check group of the options window as the tests see it.

#include <QString>
#include <QWidget>

#include "testumgebung.h"

// The panel states of the check group: PProof, PVersAnzeige, PBlau, PLos.
inline QString Zustand(QWidget *w)
{
    QString z;
    for (const char *name : {"PProof", "PVersAnzeige", "PBlau", "PLos"})
        z += kind<QWidget>(w, name)->isVisibleTo(w) ? QLatin1Char('x') : QLatin1Char('-');
    return z;
}
inline const QString VorPruefung = QStringLiteral("x-x-");
inline const QString Gleich = QStringLiteral("-xx-");
inline const QString Anders = QStringLiteral("-x-x");
