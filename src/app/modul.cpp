/*
 * Looks up one entry point through a local TBibliothek, which doesn't close its handle, so the
 * returned pointer outlives the object.
 */
#include "app/modul.h"

#include <QCoreApplication>
#include <QFile>

#include "app/logic/bibliothek.h"

QFunctionPointer ModulEingang(const QString &pfad, const QString &datei, const char *eingang, const QString &meldung)
{
    TBibliothek modul(
        QFile::encodeName(pfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + datei : pfad),
        meldung);
    return modul.funktion<void()>(eingang);
}
