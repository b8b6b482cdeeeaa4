#pragma once

// The odds-sheet window, the program's main window. Closing it ends the program.

#include <QMainWindow>

class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *eltern = nullptr);
    ~TFMain() override;

    // Commands that the planner and options windows run as well.
    void BKalClick();
    void Info1Click();
    void BOptionenClick();
    void BPlanerClick();
    void Suchen1Click();
    void ProgrammordnerinAnwendungsdateienffnen1Click();

protected:
    void closeEvent(QCloseEvent *ereignis) override;
};

extern TFMain *FMain;
