#pragma once

// The odds-sheet window, the program's main window. Closing it ends the program.

#include <QMainWindow>

class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *eltern = nullptr);
    ~TFMain() override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;
};

extern TFMain *FMain;
