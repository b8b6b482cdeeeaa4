#pragma once

// Shared set-up of the window tests: dialogs answered by the test, German
// number formats, a data folder of the test's own.

#include <QString>
#include <QStringList>

class QColor;
class QWidget;

void TestumgebungEinrichten();

// Shows the window and waits until it is on the screen; false when it never got there.
[[nodiscard]] bool zeigenUndWarten(QWidget *fenster);

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white),
// worked out here apart from the program's own.
double Kontrast(const QColor &a, const QColor &b);

// Lets help requests land in `aufrufe` as "Thema N", "Inhalt N" and
// "Suchen" instead of opening the help window.
void HilfeAufzeichnen(QStringList &aufrufe);

// The texts of the message boxes recorded since the last reset, in order.
QStringList meldungen();

// Finds a child by its object name or fails the test with that name.
template <class T> T *kind(QWidget *eltern, const char *name);

#include "testumgebung_impl.h"
