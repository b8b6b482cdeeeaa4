#include "oddssheet/main.h"

#include <QApplication>
#include <QCloseEvent>

#include "app/logic/var_def.h"

TFMain *FMain = nullptr;

TFMain::TFMain(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowOpacity(0.0);
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    resize(920, 670);
}

TFMain::~TFMain()
{
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::closeEvent(QCloseEvent *ereignis)
{
    ereignis->accept();
    QCoreApplication::quit(); // the main window ends the program, whatever else is open
}
