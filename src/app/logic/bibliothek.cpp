/*
 * Opens a shared library on the first lookup, keeps its handle for later ones and turns loader
 * failures into EFehler.
 */
#include "app/logic/bibliothek.h"

#include <utility>

#include <dlfcn.h>

#include "app/logic/fehler.h"

namespace {

QString LaderGrund()
{
    const char *grund = dlerror();
    return grund ? QString::fromLocal8Bit(grund) : QString();
}

} // namespace

TBibliothek::TBibliothek(QByteArray datei, QString meldung) : datei(std::move(datei)), meldung(std::move(meldung)) {}

void *TBibliothek::adresse(const char *name)
{
    if (!griff) {
        griff = dlopen(datei.constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!griff)
            throw EFehler(meldung + QLatin1Char('\r') + LaderGrund());
    }
    // Clears any older loader error, so that LaderGrund reports the one from dlsym.
    dlerror();
    void *funktion = dlsym(griff, name);
    if (!funktion)
        throw EFehler(meldung + QLatin1Char('\r') + LaderGrund());
    return funktion;
}
