#pragma once

// The composition root: the only place that knows every window. It runs the
// start-up in its binding order and connects the windows' commands to each
// other through the command table (core/befehle.h).

#include <QStringList>

class QApplication;

// Loads Qt's German texts for its own dialogs and buttons.
void DeutscheTexteLaden(QApplication &app);

// The start-up in its binding order: the start window (folders, help,
// options), then the odds sheet, the planner and the options window, then
// "Weiter" is enabled. The caller runs the event loop afterwards. `dateien`
// (odds sheets and plans from the command line) open once the start window
// has faded out.
void ProgrammStarten(const QStringList &dateien = {});

// Opens odds sheets (".qsvx") and plans (".psvx") from the desktop, each in
// turn, and brings the window that shows the last of them to the front. An
// odds sheet opens as the start file does, with the quiet first calculation;
// a plan opens as through its open command, and the planner is shown. A file
// that can't be read is reported as when it is opened by hand, and the next
// one follows. While the start window is up, the files wait for its fade.
void DateienOeffnen(const QStringList &dateien);

// Takes the files of later starts of the program (see desktop/dateiuebergabe.h)
// for as long as the application runs; false when another copy takes them.
bool DateiEmpfangStarten();

// Registers the commands that windows run in each other. Each command looks
// its window up when it runs, so a window that does not exist yet is skipped.
void BefehleEinrichten();

// For the start-up benchmark (bench/): when the environment variable
// SORVENIX_BEREIT_MELDEN is set, the program prints "bereit" on standard
// output as soon as the first turn of the event loop has shown the start
// window with "Weiter" enabled and every permanent window built, then the
// help file's path and whether it is there, and ends.
void BereitMeldenEinrichten();
