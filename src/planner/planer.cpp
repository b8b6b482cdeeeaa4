#include "planner/planer.h"

TFPlaner *FPlaner = nullptr;

TFPlaner::TFPlaner(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FPlaner"));
    setWindowTitle(QStringLiteral("FPlaner"));
    resize(620, 515);
}

TFPlaner::~TFPlaner()
{
    if (FPlaner == this)
        FPlaner = nullptr;
}
