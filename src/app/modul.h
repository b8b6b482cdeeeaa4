#pragma once

// The program's modules (libsorvenix_*.so beside the program), loaded on
// first use so that no start pays for the libraries behind them.

#include <utility>

#include <QString>

// The entry point `eingang` of the module at `pfad`, or of `datei` beside
// the program when `pfad` is empty. A module that can't be loaded or lacks
// the entry point throws EFehler: `meldung`, a line break and the loader's
// reason. The module stays loaded for the rest of the run.
QFunctionPointer ModulEingang(const QString &pfad, const QString &datei, const char *eingang, const QString &meldung);

// A module whose entry point hands out its table of functions, taken on first
// use and kept for the rest of the run.
template <class Funktionen> class TModul
{
public:
    TModul(QString datei, const char *eingang, QString meldung)
        : datei(std::move(datei)), eingang(eingang), meldung(std::move(meldung))
    {
    }

    const Funktionen &funktionen()
    {
        if (!geladen) {
            using Eingang = const Funktionen *(*)();
            geladen = reinterpret_cast<Eingang>(ModulEingang(pfad, datei, eingang, meldung))();
        }
        return *geladen;
    }

    // The module to load instead of the one beside the program (tests).
    void setzePfad(const QString &anderer)
    {
        pfad = anderer;
        geladen = nullptr;
    }

private:
    QString datei;
    const char *eingang;
    QString meldung;
    QString pfad;
    const Funktionen *geladen = nullptr;
};
