#include "programm.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/Start.h"
#include "app/befehle.h"
#include "app/bilder.h"
#include "app/hilfefenster.h"
#include "app/logic/var_def.h"
#include "app/formen.h"
#include "app/schutz.h"
#include "extras/Kal.h"
#include "extras/info.h"
#include "oddssheet/main.h"
#include "planner/planer.h"
#include "settings/optionen.h"

void DeutscheTexteLaden(QApplication &app)
{
    auto *uebersetzer = new QTranslator(&app);
    if (uebersetzer->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(uebersetzer);
}

namespace {
void zeigen(QWidget *fenster)
{
    if (!fenster)
        return;
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

// The calendar and the program information are created on first use and
// found again by their window name. A found window is restored when it was
// minimised; a maximised one stays maximised.
template <class Fenster> void findenOderErzeugen(const QString &name)
{
    QWidget *fenster = FensterSuchen(name);
    if (fenster)
        fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    else
        fenster = new Fenster(FMain);
    zeigen(fenster);
}
} // namespace

void BefehleEinrichten()
{
    using namespace Befehle;
    setze(HilfeSuchen, [] {
        if (FMain)
            FMain->Suchen1Click();
    });
    setze(Datenordner, [] {
        if (FMain)
            FMain->ProgrammordnerinAnwendungsdateienffnen1Click();
    });
    setze(Kalender, [] { findenOderErzeugen<TFKal>(QStringLiteral("FKal")); });
    setze(Info, [] { findenOderErzeugen<TFInfo>(QStringLiteral("FInfo")); });
    setze(PlanerZeigen, [] { zeigen(FPlaner); });
    setze(OptionenZeigen, [] { zeigen(FOptionen); });
    setzeQuotenAnPlaner([](const QString &q1, const QString &q0, const QString &q2) {
        if (FPlaner)
            FPlaner->QuotenUebernehmen(q1, q0, q2);
    });
}

void ProgrammStarten()
{
    AnzTipps = 0;
    BefehleEinrichten();
    TastaturRegelnEinrichten();
    HilfeFensterEinrichten();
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
    if (FStart) {
        FStart->setHauptfenster(FMain);
        FStart->setInitializationDone(true);
    } else if (FMain) {
        FMain->show();
    }
    // Otherwise the fade shows the main window: a desktop without a compositor
    // can't make a window transparent, and it must not cover the start window.
}
