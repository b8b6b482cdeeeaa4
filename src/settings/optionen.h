#pragma once

// The options window: start files, default stakes and the tip count.

#include <QMainWindow>

class TFOptionen : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFOptionen(QWidget *eltern = nullptr);
    ~TFOptionen() override;
};

extern TFOptionen *FOptionen;
