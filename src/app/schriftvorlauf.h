#pragma once

#include <functional>

// Reading the system's font configuration is the largest single step of a
// start: fontconfig parses its configuration files and font caches before
// the first text can be measured. None of that needs a window, so a second
// thread does it while the application object and the start window are
// built. Once the application object exists, the thread also fills Qt's list
// of font families and then does the font work handed to it, which needs
// nothing but that list.
//
//   SchriftvorlaufStarten();                  first thing in main()
//   QApplication app(...);
//   const SchriftvorlaufEnde vorlaufEnde;     right after the application object
//   SchriftvorlaufAnwendungDa([] { ... });    Qt's font list may be filled
//   ...
//   SchriftenGelesenAbwarten();               before the first text is measured
//   ...
//   SchriftvorlaufBeenden();                  before the handed work's result is used
//
// Ending without the application being announced stops the thread after
// the configuration is read, so a start that ends early never has Qt's fonts
// filled while the application object goes away. Fontconfig and Qt's font
// database guard themselves against a second thread: a text measured before
// the wait is right too, only not sooner.

void SchriftvorlaufStarten();
void SchriftvorlaufAnwendungDa(std::function<void()> danach);
void SchriftenGelesenAbwarten();
void SchriftvorlaufBeenden();

// Ends the thread on every way out of the scope it is declared in. Qt's font
// database frees fontconfig's configuration when the application object
// goes; were the thread still reading it then, both would load it at once
// and one would free what the other uses. Declared after the application
// object, this ends the thread before.
struct SchriftvorlaufEnde
{
    SchriftvorlaufEnde() = default;
    SchriftvorlaufEnde(const SchriftvorlaufEnde &) = delete;
    SchriftvorlaufEnde &operator=(const SchriftvorlaufEnde &) = delete;
    ~SchriftvorlaufEnde() { SchriftvorlaufBeenden(); }
};
