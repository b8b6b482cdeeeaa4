/*
 * Sets up a titled 628 by 528 main window, whose destructor clears the global pointer to it.
 */
#include "settings/optionen.h"

#include "app/logic/var_def.h"

TFOptionen *FOptionen = nullptr;

TFOptionen::TFOptionen(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FOptionen"));
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    resize(628, 528);
}

TFOptionen::~TFOptionen()
{
    if (FOptionen == this)
        FOptionen = nullptr;
}
