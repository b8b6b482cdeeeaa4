#pragma once

// The program's modules (libsorvenix_*.so beside the program), loaded on
// first use so that no start pays for the libraries behind them.

#include <QString>

// The entry point `eingang` of the module at `pfad`, or of `datei` beside
// the program when `pfad` is empty. A module that can't be loaded or lacks
// the entry point throws EFehler: `meldung`, a line break and the loader's
// reason. The module stays loaded for the rest of the run.
QFunctionPointer ModulEingang(const QString &pfad, const QString &datei, const char *eingang, const QString &meldung);
