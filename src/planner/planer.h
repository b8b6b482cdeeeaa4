#pragma once

// The planner window: one game, one stake, spread over the outcomes.

#include <QMainWindow>

class TFPlaner : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFPlaner(QWidget *eltern = nullptr);
    ~TFPlaner() override;
};

extern TFPlaner *FPlaner;
