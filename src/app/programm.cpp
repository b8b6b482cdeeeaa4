#include "app/programm.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/Start.h"
#include "app/bilder.h"
#include "app/logic/var_def.h"
#include "app/schutz.h"
#include "oddssheet/main.h"
#include "planner/planer.h"
#include "settings/optionen.h"

void DeutscheTexteLaden(QApplication &app)
{
    auto *uebersetzer = new QTranslator(&app);
    if (uebersetzer->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(uebersetzer);
}

void ProgrammStarten()
{
    AnzTipps = 0;
    FStart = new TFStart;
    FStart->show();
    FStart->repaint();
    QCoreApplication::processEvents();

    QApplication::setApplicationName(ProgName);
    QApplication::setWindowIcon(Programmsymbol());

    Schutz([] {
        FMain = new TFMain;
        FPlaner = new TFPlaner;
        FOptionen = new TFOptionen;
    });
    if (FStart)
        FStart->setInitializationDone(true);
    else if (FMain)
        FMain->show();
    // Otherwise the fade shows the main window: a desktop without a compositor
    // can't make a window transparent, and it must not cover the start window.
}
