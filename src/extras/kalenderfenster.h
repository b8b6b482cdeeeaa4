#pragma once

// The calendar window: a large month calendar (MC1) with week numbers for
// looking up dates, and a strip with "Schließen" below it. It is created on
// first use, centred on the main window, and from then on lives until the
// program ends: closing only hides it, so the next opening shows the date the
// user selected last. Today is selected once, at creation. F1 opens its help
// topic.

#include <QWidget>

#include "hilfe_kontexte.h"

class QFrame;
class QPushButton;
class TMonatskalender;

inline constexpr int HilfeKontextKalender = IDH_KALENDER;

class TFKal : public QWidget
{
    Q_OBJECT
public:
    // hauptfenster: the window it is centred on (the odds sheet); it is not
    // its parent, the calendar belongs to the application.
    explicit TFKal(QWidget *hauptfenster = nullptr);
    ~TFKal() override;

    void BitBtn8Click(); // closes the window

    TMonatskalender *MC1 = nullptr;
    QFrame *PUnten = nullptr;
    QPushButton *BitBtn8 = nullptr;

private:
    void FormCreate();
};

extern TFKal *FKal;
