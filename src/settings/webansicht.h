#pragma once

// Loads the module with the browser view (libsorvenix_web.so beside the
// program) and builds the view. Loading happens once, on first use; before
// it the browser engine is neither loaded nor started. As root the engine's
// sandbox can't start, so it is switched off then, and only then.

#include <QString>

class QWidget;

namespace WebAnsicht {

// The view, named "web1", as a child of `eltern`. Throws EFehler with a
// German message when the module can't be loaded.
QWidget *erzeugen(QWidget *eltern);

// Where the module is looked for; empty = beside the program (tests point
// this at the build's module).
void setzeModulPfad(const QString &pfad);

} // namespace WebAnsicht
