#pragma once

// The pieces the windows lay themselves out with: result panels, group boxes,
// rows and columns.

#include <QColor>
#include <QMargins>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TPanel;

// A sunken panel in the program's colours (widgets/formen.h) that fits its
// caption in, so a long figure never widens its window. `pixel` 0 keeps the
// font's size.
TPanel *FarbPanel(const QString &name, const QColor &hintergrund, const QColor &schrift, int pixel = 0,
                  QWidget *eltern = nullptr);
// A result panel: white bold figures on dark grey.
TPanel *ErgebnisPanel(const QString &name, int pixel = 0, QWidget *eltern = nullptr);

// A titled group box around `inhalt`, with its margins and spacing.
QGroupBox *Gruppe(const QString &titel, QLayout *inhalt, const QMargins &rand, int abstand,
                  const QString &name = QString());

// A row or a column of widgets.
QHBoxLayout *Reihe(int rand, int abstand);
QVBoxLayout *Spalte(QWidget *w, int abstand = 2);

// A dialog's push button named `name`. Only the default one (`standard`)
// answers Enter; the others act on their own key and click alone.
QPushButton *Dialogknopf(const QString &name, const QString &text, QWidget *eltern, bool standard = false);
