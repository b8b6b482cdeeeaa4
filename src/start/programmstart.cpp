#include "start/programmstart.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "start/startfenster.h"
#include "core/befehle.h"
#include "widgets/bilder.h"
#include "desktop/dateiuebergabe.h"
#include "desktop/logic/befehlszeile.h"
#include "help/hilfefenster.h"
#include "core/programm.h"
#include "core/zahlen.h"
#include "core/ordner.h"
#include "oddssheet/logic/fairequoten.h"
#include "widgets/formen.h"
#include "widgets/schutz.h"
#include "start/verbrauch.h"
#include "extras/kalenderfenster.h"
#include "extras/infofenster.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/fairequotenfenster.h"
#include "planner/planerfenster.h"
#include "settings/optionenfenster.h"
#include "journal/wettbuchfenster.h"

void DeutscheTexteLaden(QApplication &app)
{
    // Qt's own widgets and dialogs speak German too, whatever LANG says.
    QLocale::setDefault(Deutsch());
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
    setzeFaireQuotenHinweis([](const QStringList &texte) { return FaireQuotenHinweis(texte, GewaehlteMethode()); });
    // The journal: its window and its file are made on first use only.
    setze(Befehle::WettbuchZeigen, [] { ::WettbuchZeigen(); });
    setzeWetteEintragen(
        [](const TWettvorschlag &vorschlag) { WetteEintragenZeigen(vorschlag, QApplication::activeWindow()); });
    setzeSteuerHinweis(&AuszahlungNachSteuer);
    setzeQuotenAnPlaner([](const QString &q1, const QString &q0, const QString &q2) {
        if (FPlaner)
            FPlaner->QuotenUebernehmen(q1, q0, q2);
    });
    // The planner's game in the fair-odds window: no accumulator line there.
    setzeFaireQuotenZeigen([](const QString &q1, const QString &q0, const QString &q2) {
        FaireQuotenZeigen(FPlaner ? static_cast<QWidget *>(FPlaner) : FMain, q1, q0, q2, {});
    });
    setzeFaireQuotenMethodeGeaendert([] {
        if (FPlaner)
            FPlaner->FIHinweisSetzen();
    });
    setzeVerteilungAnPlaner([](const QString &q1, const QString &q0, const QString &q2, int e1, int e0, int e2) {
        if (FPlaner)
            FPlaner->VerteilungUebernehmen(q1, q0, q2, {e0, e1, e2});
    });
}

namespace {

void nachVorn(QWidget *fenster)
{
    fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    zeigen(fenster);
}

// Before a file from outside replaces a window's unsaved work, the window
// comes to the front and asks (save, discard, cancel); true when it may.
template <class Fenster> bool DarErsetzen(Fenster *fenster)
{
    if (!fenster)
        return false;
    if (fenster->geaendert())
        nachVorn(fenster);
    return fenster->AenderungenKlaeren();
}

// Returns the window that shows the file, null when nothing was opened.
QWidget *DateiOeffnen(const QString &pfad)
{
    QWidget *fenster = nullptr;
    switch (DateiartVon(pfad)) {
    case Dateiart::Quotenblatt:
        if (!DarErsetzen(FMain)) // unsaved work is never replaced unasked
            break;
        Schutz([&] {
            FMain->QuotenblattLaden(pfad);
            fenster = FMain;
        });
        if (fenster)
            Schutz([] { FMain->Berechnen(true); });
        break;
    case Dateiart::Plan:
        if (DarErsetzen(FPlaner))
            Schutz([&] {
                FPlaner->PlanerLaden(pfad);
                fenster = FPlaner;
            });
        break;
    case Dateiart::Unbekannt:
        Dialoge::zeige(Dialoge::Typ::Information,
                       QStringLiteral("Sorvenix öffnet Quotenblätter (*.qsvx) und Pläne (*.psvx), diese Datei "
                                      "nicht:\r") +
                           pfad);
        break;
    }
    return fenster;
}

} // namespace

void DateienOeffnen(const QStringList &dateien)
{
    if (dateien.isEmpty())
        return;
    if (FStart) {
        // Queued: the fade's close handler has ended before a message box can appear.
        QObject::connect(
            FStart, &TFStart::ausgeblendet, qApp, [dateien] { DateienOeffnen(dateien); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    QWidget *vorn = nullptr;
    for (const QString &pfad : dateien) {
        if (QWidget *fenster = DateiOeffnen(pfad))
            vorn = fenster;
    }
    if (vorn)
        nachVorn(vorn);
}

bool DateiEmpfangStarten()
{
    auto *empfaenger = new Dateiuebergabe::TEmpfaenger(&DateienOeffnen, qApp);
    return empfaenger->lauscht();
}

void ProgrammStarten(const QStringList &dateien)
{
    BildStilEinrichten();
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
    // Qt would polish every new widget at the next turn of the event loop,
    // shown or not. The hidden windows are polished as they are first shown
    // or measured, as Qt does it for every window it shows; the start window
    // has been polished as it was shown.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    if (FStart) {
        FStart->setHauptfenster(FMain);
        FStart->setInitializationDone(true);
    } else if (FMain) {
        FMain->show();
    }
    // Otherwise the fade shows the main window: a desktop without a compositor
    // can't make a window transparent, and it must not cover the start window.
    DateienOeffnen(dateien);
}

void BereitMeldenEinrichten()
{
    if (!qEnvironmentVariableIsSet("SORVENIX_BEREIT_MELDEN"))
        return;
    QTimer::singleShot(0, qApp, [] {
        const bool bereit =
            FStart && FStart->isVisible() && FStart->BWeiter->isEnabled() && FMain && FPlaner && FOptionen;
        std::puts(bereit ? "bereit" : "nicht bereit");
        // What the start-up cost up to here, for the start-up benchmark.
        VerbrauchMelden();
        // Where the help would be opened from, so a test of the installed
        // program sees that the help file beside it is the one it finds.
        std::printf("Hilfe-Datei: %s (%s)\n", qPrintable(HilfeDatei),
                    QFileInfo::exists(HilfeDatei) ? "gefunden" : "fehlt");
        std::fflush(stdout);
        QCoreApplication::exit(bereit ? 0 : 1);
    });
}
