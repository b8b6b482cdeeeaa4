#include "oddssheet/main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

#include "app/hilfe.h"
#include "planner/planer.h"
#include "settings/optionen.h"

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

// The calendar and the program information arrive with their own windows.
void TFMain::BKalClick() {}
void TFMain::Info1Click() {}

void TFMain::BOptionenClick()
{
    if (FOptionen) {
        FOptionen->show();
        FOptionen->raise();
        FOptionen->activateWindow();
    }
}

void TFMain::BPlanerClick()
{
    if (FPlaner) {
        FPlaner->show();
        FPlaner->raise();
        FPlaner->activateWindow();
    }
}

void TFMain::Suchen1Click() { HilfeSuchen(); }

void TFMain::ProgrammordnerinAnwendungsdateienffnen1Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(DatenPfad)); // the result is ignored
}
