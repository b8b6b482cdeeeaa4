#include "app/modul.h"

#include <QCoreApplication>
#include <QLibrary>

#include "app/logic/fehler.h"

QFunctionPointer ModulEingang(const QString &pfad, const QString &datei, const char *eingang, const QString &meldung)
{
    QLibrary modul(pfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + datei : pfad);
    const QFunctionPointer funktion = modul.resolve(eingang);
    if (!funktion)
        throw EFehler(meldung + QLatin1Char('\r') + modul.errorString());
    return funktion;
}
