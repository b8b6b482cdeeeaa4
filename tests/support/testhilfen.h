#pragma once

// Helpers shared by the logic and the window tests: the text of a thrown
// program error, whole-file reads and writes. Header-only, so that a logic
// test links no window code.

#include <functional>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "core/fehler.h"

// The text of the EFehler that `aktion` throws; empty when it throws none.
inline QString fehlerVon(const std::function<void()> &aktion)
{
    try {
        aktion();
    } catch (const EFehler &e) {
        return e.text();
    }
    return QString();
}

// The whole file; empty when it can't be read.
inline QByteArray dateiLesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with `inhalt`; false when that failed.
[[nodiscard]] inline bool dateiSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}
