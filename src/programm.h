#pragma once

// The composition root: the only place that knows every window. It runs the
// start-up in its binding order and connects the windows' commands to each
// other through the command table (app/befehle.h).

class QApplication;

// Loads Qt's German texts for its own dialogs and buttons.
void DeutscheTexteLaden(QApplication &app);

// The start-up in its binding order: the start window (folders, help,
// options), then the odds sheet, the planner and the options window, then
// "Weiter" is enabled. The caller runs the event loop afterwards.
void ProgrammStarten();

// Registers the commands that windows run in each other. Each command looks
// its window up when it runs, so a window that does not exist yet is skipped.
void BefehleEinrichten();

// For the start-up benchmark (bench/): when the environment variable
// SORVENIX_BEREIT_MELDEN is set, the program prints "bereit" on standard
// output as soon as the first turn of the event loop has shown the start
// window with "Weiter" enabled and every permanent window built, then the
// help file's path and whether it is there, and ends.
void BereitMeldenEinrichten();
