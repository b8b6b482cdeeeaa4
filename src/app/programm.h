#pragma once

class QApplication;

// Loads Qt's German texts for its own dialogs and buttons.
void DeutscheTexteLaden(QApplication &app);

// The start-up in its binding order: the start window (folders, help,
// options), then the odds sheet, the planner and the options window, then
// "Weiter" is enabled. The caller runs the event loop afterwards.
void ProgrammStarten();
