/*
 * Builds and runs the window that calculates a system bet from the games marked on the odds sheet.
 * The games come in through SpieleSetzen as a snapshot; bankers, systems, stake and tax are kept
 * only in the controls. A change to one of them leads to Berechnen, which collects the controls
 * with Eingabe, checks them, and fills the tables, the texts and the picture or clears them with a
 * reason. The tax choice is written to the settings as it changes, the window's place when it is
 * hidden or the program quits. SystemwetteZeigen is the entry point and reuses an open window.
 */
#include "oddssheet/systemfenster.h"

#include <algorithm>
#include <optional>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QAction>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/bilder.h"
#include "printing/drucken.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "core/ausgaenge.h"
#include "core/befehle.h"
#include "core/fehler.h"
#include "files/einstellungen.h"
#include "files/satzdatei.h"
#include "files/zuletzt.h"
#include "core/ordner.h"
#include "core/zahlen.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"
#include "hilfe_kontexte.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/systembild.h"

namespace {

const QString Titel = QStringLiteral("Systemwette");

// Names of the tax modes in the settings file, by TWettsteuer.
// The keys are those of SteuerProfilSchluessel (core/wettsteuer.h).
constexpr int SteuerArten = 6;
// The index is the TWettsteuer value, the button id and the grid row at once, so the three arrays
// must keep the same order and length. These keys are stored in the settings file: a renamed key
// is no longer recognised there, and the first mode stays chosen.
const char *const SteuerSchluessel[SteuerArten] = {"keine",         "vomEinsatz", "zumEinsatz",
                                                   "vomReingewinn", "imHundert",  "vomGewinn"};
const char *const SteuerTexte[SteuerArten] = {
    "&keine Wettsteuer", "vom Einsatz &abgezogen", "&zusätzlich zum Einsatz", "vom Rein&gewinn", "im &Hundert",
    "vom Ge&winn"};
const char *const SteuerKnoepfe[SteuerArten] = {"rbKeineSteuer",   "rbVomEinsatz", "rbZumEinsatz",
                                                "rbVomReingewinn", "rbImHundert",  "rbVomGewinn"};

// A field for euros and cents or a percentage: key rule of the odds fields
// (a point is entered as the comma), Enter moves on.
QLineEdit *dezimalFeld(const char *name, int grenze, QWidget *eltern)
{
    QLineEdit *feld = Eingabefeld(QLatin1String(name), grenze, eltern);
    feld->setAlignment(Qt::AlignRight);
    TFeldregel::setzen(feld, TFeldregel::Regel::Quote)->enterWechseltFokus = true;
    return feld;
}

TPanel *wertPanel(const char *name, QWidget *eltern)
{
    auto *panel = new TPanel(QLatin1String(name), QString(), eltern);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(90);
    panel->setMargin(2);
    return panel;
}

QTableWidget *tabelle(const char *name, const QStringList &spalten, QWidget *eltern)
{
    auto *t = new QTableWidget(0, static_cast<int>(spalten.size()), eltern);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(spalten);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    t->setWordWrap(false);
    t->horizontalHeader()->setHighlightSections(false);
    return t;
}

// The item has no owner until it is given to a table with setItem, which then deletes it when it
// is replaced or its row goes.
QTableWidgetItem *zelle(const QString &text, Qt::Alignment ausrichtung = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *z = new QTableWidgetItem(text);
    z->setTextAlignment(ausrichtung);
    return z;
}

QString spielText(int nummer) { return QStringLiteral("Spiel %1").arg(nummer); }

// The sheet's marked games, as the window takes them over; when they can't
// be taken, the message of "Berechnen" (or its error) and nothing.
std::optional<std::vector<TSystemSpiel>> markierteSpiele(const TFSystem::BlattLeser &blattLesen)
{
    // Reads the sheet now, not when the window was opened. There are three ways out: a hint is
    // shown here and gives nullopt, an error text is thrown as EFehler, otherwise the games are
    // returned. Callers that get nullopt leave what they have untouched.
    const TSystemUebernahme u = SystemSpieleLesen(blattLesen());
    if (u.hinweis) {
        HinweisZeigen(*u.hinweis);
        return std::nullopt;
    }
    if (!u.fehler.isEmpty())
        throw EFehler(u.fehler);
    return u.spiele;
}

} // namespace

QString SystemwetteEinstellungen() { return DatenPfad + QStringLiteral("Systemwette.ini"); }

// The window has no parent, so Qt doesn't delete it with the sheet; SystemwetteZeigen ties the two
// together. Within the body the name blattLesen means the parameter, which has been moved from:
// the reader may be called only through the member, in the other methods.
TFSystem::TFSystem(BlattLeser blattLesen, QWidget *hauptfenster)
    : QWidget(nullptr, Qt::Window), blattLesen(std::move(blattLesen))
{
    // SystemwetteZeigen finds an open window by this name; with another one it would build a
    // second window at each call.
    setObjectName(QStringLiteral("FSystem"));
    setWindowTitle(Titel);
    setFont(Fensterschrift());

    // platzLaden asks this layout for items 0 and 2, the toolbar and the bottom bar, so the order
    // in which the three parts are added matters.
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(werkzeugleisteBauen());

    // The main panel, the part that is printed, scrolls on a screen too small for it.
    auto *flaeche = new QScrollArea(this);
    flaeche->setObjectName(QStringLiteral("PFlaeche"));
    flaeche->setFrameStyle(QFrame::NoFrame);
    // Lets the panel grow with the window; without it the panel would stay at its own size and the
    // picture would get none of the extra height.
    flaeche->setWidgetResizable(true);
    flaeche->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget below hands it to the scroll area, which owns it
    // from then on.
    PHaupt = new QWidget;
    PHaupt->setObjectName(QStringLiteral("PHaupt"));
    auto *haupt = new QGridLayout(PHaupt);
    haupt->setContentsMargins(8, 8, 8, 8);
    haupt->setSpacing(8);
    // Grid of three columns: the games on the left and the payouts on the right span rows 0 and 1,
    // the systems stand above the tax in the middle, and the picture takes the whole of row 2,
    // which gets the spare height.
    haupt->addWidget(spieleBauen(PHaupt), 0, 0, 2, 1);
    haupt->addWidget(systemeBauen(PHaupt), 0, 1);
    haupt->addWidget(steuerBauen(PHaupt), 1, 1);
    haupt->addWidget(gewinneBauen(PHaupt), 0, 2, 2, 1);
    Bild = new TSystemBild(PHaupt);
    haupt->addWidget(Bild, 2, 0, 1, 3);
    haupt->setRowStretch(2, 1);
    haupt->setColumnStretch(2, 1);
    flaeche->setWidget(PHaupt);
    spalte->addWidget(flaeche, 1);
    spalte->addWidget(untenBauen());

    KontextHilfe(this, IDH_SYSTEMWETTE);
    // hideEvent saves the place when the window is closed. This covers quitting while it is still
    // open; a hidden window has already been saved and is left out.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible())
            platzSichern();
    });

    SDExport = {QStringLiteral("Reihen exportieren"),
                QStringLiteral("CSV-Datei für Tabellen|*.csv"),
                1,
                QStringLiteral("csv"),
                DatenPfad,
                QStringLiteral("Systemwette.csv")};
    zugangBenennen();
    // Comes after all parts are built, because choosing the stored tax mode can run
    // steuerGeaendert and through it Berechnen, which writes to widgets of every group. The
    // ergebnisLeeren below then removes the reason such a run leaves in the hint line.
    steuerLaden();
    systemeAnpassen(false);
    ergebnisLeeren(QString());
    platzLaden(hauptfenster);
}

TFSystem::~TFSystem() = default;

QWidget *TFSystem::werkzeugleisteBauen()
{
    auto *leiste = new TWerkzeugleiste(this);
    // Turns a method pointer into a callable bound to this window, the form in which the toolbar
    // and the actions take their handlers.
    auto befehl = [this](void (TFSystem::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // The window has no menu: its commands are the toolbar's, with their keys.
    QAction *schliessen = Aktion(this, Standardbefehl::Schliessen, befehl(&TFSystem::BSchliessenClick));
    // Adds Escape to the keys the action already has instead of replacing them. A plain QWidget
    // window, unlike a QDialog, doesn't close on Escape by itself.
    schliessen->setShortcuts(schliessen->shortcuts() << QKeySequence(Qt::Key_Escape));
    leiste->knopf(QStringLiteral("BSchliessen"), BildBeenden, QStringLiteral("Schließen"), schliessen);
    leiste->trenner();
    leiste->knopf(QStringLiteral("BPrint"), BildDrucken, QStringLiteral("Drucken"),
                  Aktion(this, Standardbefehl::Drucken, befehl(&TFSystem::BPrintClick)));
    leiste->luecke();
    leiste->knopf(QStringLiteral("BHilfe"), BildHilfe, QStringLiteral("Hilfe"), befehl(&TFSystem::BHilfeClick));
    return leiste;
}

// The games with tip and odds, each with its banker box.
QWidget *TFSystem::spieleBauen(QWidget *eltern)
{
    auto *gruppe = new QGroupBox(QStringLiteral("Spiele"), eltern);
    gruppe->setObjectName(QStringLiteral("GSpiele"));
    auto *l = new QVBoxLayout(gruppe);
    TSpiele = tabelle(
        "TSpiele", {QStringLiteral("Spiel"), QStringLiteral("Tipp"), QStringLiteral("Quote"), QStringLiteral("Bank")},
        gruppe);
    TSpiele->setFocusPolicy(Qt::NoFocus); // Tab goes through the banker boxes
    TSpiele->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A long remark is cut with an ellipsis rather than widening the window.
    TSpiele->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TSpiele->setTextElideMode(Qt::ElideRight);
    TSpiele->setMinimumWidth(230);
    l->addWidget(TSpiele, 1);
    BUebernehmen = knopf("BUebernehmen", QStringLiteral("Spiele &übernehmen"),
                         QStringLiteral("Die getippten Spiele noch einmal aus dem Quotenblatt übernehmen"),
                         &TFSystem::BUebernehmenClick, gruppe);
    l->addWidget(BUebernehmen);
    return gruppe;
}

// A push button of the window: named, with its hint, its clicks run `handler`.
QPushButton *TFSystem::knopf(const char *name, const QString &text, const QString &hinweis, void (TFSystem::*handler)(),
                             QWidget *eltern)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hinweis);
    verbinde(b, &QPushButton::clicked, this, handler);
    return b;
}

// Systems, the row stake and the resulting number of rows and total stake.
QWidget *TFSystem::systemeBauen(QWidget *eltern)
{
    auto *gruppe = new QGroupBox(QStringLiteral("System"), eltern);
    gruppe->setObjectName(QStringLiteral("GSystem"));
    auto *l = new QGridLayout(gruppe);
    // Three boxes to a row: k = 5 gives row 4 / 3 = 1 and column 4 % 3 = 1. The fields below start
    // in row 5, which leaves rows 0 to 4, room for 15 boxes. The captions set here are
    // provisional; systemeAnpassen rewrites them.
    for (int k = 1; k <= MaxSystemSpiele; ++k) {
        auto *cb = new QCheckBox(QString::number(k), gruppe);
        cb->setObjectName(QStringLiteral("cbSystem%1").arg(k));
        cbSystem[static_cast<std::size_t>(k - 1)] = cb;
        l->addWidget(cb, (k - 1) / 3, (k - 1) % 3);
        // Goes straight to Berechnen and not through systemeAnpassen, so the user can uncheck the
        // last system without another one being chosen in its place.
        verbinde(cb, &QCheckBox::toggled, this, &TFSystem::Berechnen);
    }

    auto *werte = new QGridLayout;
    werte->setContentsMargins(0, 8, 0, 0);
    auto *lEinsatz = new QLabel(QStringLiteral("&Einsatz je Reihe"), gruppe);
    EReiheneinsatz = dezimalFeld("EReiheneinsatz", 10, gruppe);
    // Set before the signal is connected: Berechnen would otherwise run while the panels and the
    // payout table it writes to don't exist yet.
    EReiheneinsatz->setText(QStringLiteral("10,00"));
    lEinsatz->setBuddy(EReiheneinsatz);
    verbinde(EReiheneinsatz, &QLineEdit::textChanged, this, &TFSystem::Berechnen);
    PReihen = wertPanel("PReihen", gruppe);
    PGesamteinsatz = wertPanel("PGesamteinsatz", gruppe);
    werte->addWidget(lEinsatz, 0, 0);
    werte->addWidget(EReiheneinsatz, 0, 1);
    werte->addWidget(new QLabel(QStringLiteral("EUR"), gruppe), 0, 2);
    werte->addWidget(new QLabel(QStringLiteral("Reihen"), gruppe), 1, 0);
    werte->addWidget(PReihen, 1, 1);
    werte->addWidget(new QLabel(QStringLiteral("Gesamteinsatz"), gruppe), 2, 0);
    werte->addWidget(PGesamteinsatz, 2, 1);
    werte->addWidget(new QLabel(QStringLiteral("EUR"), gruppe), 2, 2);
    werte->setColumnStretch(3, 1);
    l->addLayout(werte, 5, 0, 1, 3);
    return gruppe;
}

// How the betting tax is charged, and its rate.
QWidget *TFSystem::steuerBauen(QWidget *eltern)
{
    RGSteuer = new QGroupBox(QStringLiteral("Wettsteuer"), eltern);
    RGSteuer->setObjectName(QStringLiteral("RGSteuer"));
    auto *l = new QGridLayout(RGSteuer);
    steuerWahl = new QButtonGroup(RGSteuer);
    for (int i = 0; i < SteuerArten; ++i) {
        // The captions hold umlauts in UTF-8 and need fromUtf8; the object names are plain ASCII,
        // for which QLatin1String is enough.
        auto *knopf = new QRadioButton(QString::fromUtf8(SteuerTexte[i]), RGSteuer);
        knopf->setObjectName(QLatin1String(SteuerKnoepfe[i]));
        steuerWahl->addButton(knopf, i);
        l->addWidget(knopf, i, 0, 1, 3);
    }
    // Checked before the connection below, so steuerGeaendert doesn't run while ESteuersatz is
    // still missing. It also means that a button is checked from the start.
    steuerWahl->button(0)->setChecked(true);
    // A change of mode emits idToggled twice, once for the button that goes off and once for the
    // one that goes on. Reacting only to the second saves and calculates once, with the new mode
    // in place.
    connect(steuerWahl, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            Schutz([this] { steuerGeaendert(); });
    });

    auto *lSatz = new QLabel(QStringLiteral("Steuer&satz"), RGSteuer);
    ESteuersatz = dezimalFeld("ESteuersatz", 5, RGSteuer);
    ESteuersatz->setText(QStringLiteral("5,3"));
    ESteuersatz->setMaximumWidth(70);
    lSatz->setBuddy(ESteuersatz);
    verbinde(ESteuersatz, &QLineEdit::textChanged, this, &TFSystem::steuerGeaendert);
    l->addWidget(lSatz, SteuerArten, 0);
    l->addWidget(ESteuersatz, SteuerArten, 1);
    l->addWidget(new QLabel(QStringLiteral("%"), RGSteuer), SteuerArten, 2);
    PSteuer = new TPanel(QStringLiteral("PSteuer"), QString(), RGSteuer);
    PSteuer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PSteuer->setWordWrap(true);
    l->addWidget(PSteuer, SteuerArten + 1, 0, 1, 4);
    l->setColumnStretch(3, 1);
    return RGSteuer;
}

// The payouts by number of right tips, the threshold, the banker rule.
QWidget *TFSystem::gewinneBauen(QWidget *eltern)
{
    auto *gruppe = new QGroupBox(QStringLiteral("Was die Wette auszahlt (EUR)"), eltern);
    gruppe->setObjectName(QStringLiteral("GGewinne"));
    auto *l = new QVBoxLayout(gruppe);
    TGewinne = tabelle("TGewinne",
                       {QStringLiteral("Richtige"), QStringLiteral("Gewinnreihen"), QStringLiteral("mindestens"),
                        QStringLiteral("höchstens")},
                       gruppe);
    TGewinne->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Never narrower than its captions need ("Gewinnreihen"), whatever the
    // font: the columns share the width equally, so each gets the widest.
    int breiteste = 0;
    for (int i = 0; i < TGewinne->columnCount(); ++i)
        breiteste = qMax(breiteste, TGewinne->horizontalHeader()->sectionSizeHint(i));
    TGewinne->setMinimumWidth(qMax(330, TGewinne->columnCount() * breiteste + 2 * TGewinne->frameWidth()));
    l->addWidget(TGewinne, 1);
    LBank = new QLabel(gruppe);
    LBank->setObjectName(QStringLiteral("LBank"));
    LBank->setWordWrap(true);
    l->addWidget(LBank);
    PSchwelle = new TPanel(QStringLiteral("PSchwelle"), QString(), gruppe);
    PSchwelle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PSchwelle->setWordWrap(true);
    PSchwelle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PSchwelle->setMargin(4);
    QFont fett = PSchwelle->font();
    fett.setBold(true);
    PSchwelle->setFont(fett);
    l->addWidget(PSchwelle);
    return gruppe;
}

// Below the printed panel: why nothing can be calculated, and the export.
QWidget *TFSystem::untenBauen()
{
    auto *PUnten = new QFrame(this);
    PUnten->setObjectName(QStringLiteral("PUnten"));
    PUnten->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *l = new QHBoxLayout(PUnten);
    l->setContentsMargins(8, 4, 8, 4);
    PHinweis = new QLabel(PUnten);
    PHinweis->setObjectName(QStringLiteral("PHinweis"));
    PHinweis->setWordWrap(true);
    QPalette p = PHinweis->palette();
    // The label draws its text in WindowText. The red is picked for the window colour behind it,
    // by the same rule as the cost line in the picture.
    p.setColor(QPalette::WindowText, TSystemBild::linienFarbe(p.color(QPalette::Window)));
    PHinweis->setPalette(p);
    l->addWidget(PHinweis, 1);
    BExport = knopf("BExport", QStringLiteral("Reihen e&xportieren..."),
                    QStringLiteral("Jede Reihe als CSV-Datei für die Tabellenkalkulation speichern"),
                    &TFSystem::BExportClick, PUnten);
    l->addWidget(BExport);
    BWettbuchSystem = knopf("BWettbuchSystem", QStringLiteral("Ins &Wettbuch..."),
                            QStringLiteral("Die Systemwette mit Spielen, Bänken, Systemen und Einsatz ins Wettbuch "
                                           "eintragen"),
                            &TFSystem::BWettbuchSystemClick, PUnten);
    l->addWidget(BWettbuchSystem);
    return PUnten;
}

void TFSystem::zugangBenennen()
{
    // The first entry of each line is the object name given when the control was built; a control
    // renamed there has to be renamed here too.
    ZugangBenennen(
        this,
        {{"TSpiele", QStringLiteral("Spiele"), QStringLiteral("Die übernommenen Spiele mit Tipp, Quote und Bank")},
         {"EReiheneinsatz", QStringLiteral("Einsatz je Reihe in EUR"), QStringLiteral("Euro und Cent, mit Komma")},
         {"PReihen", QStringLiteral("Reihen"), QStringLiteral("Zahl der Reihen der gewählten Systeme")},
         {"PGesamteinsatz", QStringLiteral("Gesamteinsatz in EUR"),
          QStringLiteral("Was die ganze Systemwette kostet, eine zusätzliche Wettsteuer eingeschlossen")},
         {"RGSteuer", QStringLiteral("Wettsteuer"), QStringLiteral("Wie der Buchmacher die Wettsteuer berechnet")},
         {"ESteuersatz", QStringLiteral("Steuersatz in Prozent"), {}},
         {"PSteuer", QStringLiteral("Wettsteuer"), {}},
         {"TGewinne", QStringLiteral("Auszahlungen"),
          QStringLiteral("Je Zahl Richtiger: Gewinnreihen, niedrigste und höchste Auszahlung in EUR")},
         {"PSchwelle", QStringLiteral("Gewinnschwelle"), {}},
         {"BUebernehmen", QStringLiteral("Spiele übernehmen"), {}},
         {"BExport", QStringLiteral("Reihen exportieren"), {}},
         {"BWettbuchSystem", QStringLiteral("Ins Wettbuch"), {}}});
    BildknoepfeBenennen(this);
}

// Tab from the banker boxes through the systems, stake, tax and the table
// of payouts to the export.
void TFSystem::reihenfolgeSetzen()
{
    // Links the controls pairwise in the order of this list. SpieleSetzen calls it after each
    // refill, because newly created banker boxes would otherwise stand at the end of the tab
    // chain.
    std::vector<QWidget *> kette(cbBanken.begin(), cbBanken.end());
    kette.push_back(BUebernehmen);
    kette.insert(kette.end(), cbSystem.begin(), cbSystem.end());
    kette.push_back(EReiheneinsatz);
    for (QAbstractButton *knopf : steuerWahl->buttons())
        kette.push_back(knopf);
    kette.push_back(ESteuersatz);
    kette.push_back(TGewinne);
    kette.push_back(BExport);
    kette.push_back(BWettbuchSystem);
    for (std::size_t i = 1; i < kette.size(); ++i)
        setTabOrder(kette[i - 1], kette[i]);
}

void TFSystem::SpieleSetzen(const std::vector<TSystemSpiel> &neu)
{
    // Bankers are remembered by game number, not by row, since rows shift. With games 2, 5 and 7
    // and game 5 as banker, taking over 5 and 7 puts game 5 in row 0 and it is still a banker; a
    // game that is gone loses its mark.
    std::vector<int> banken;
    for (std::size_t i = 0; i < spiele.size(); ++i)
        if (cbBanken[i]->isChecked())
            banken.push_back(spiele[i].nummer);
    const bool ersteMal = spiele.empty();
    // From here to the end of the loop below, cbBanken doesn't match spiele. The rest of the class
    // relies on cbBanken[i] being the box of spiele[i], so nothing that reads both, such as
    // Eingabe or systemeAnpassen, may run before the loop is done.
    spiele = neu;

    // The table would delete its old cell widgets only later: gone now, no
    // stale box answers to its name.
    for (QCheckBox *cb : cbBanken)
        delete cb->parentWidget();
    // The pointers dangle once their holders are deleted, the boxes being children of the holders.
    // The list must be emptied before anything else looks at it.
    cbBanken.clear();
    // Going through zero rows discards all old items, so a shorter or changed list can't keep
    // cells of the previous one.
    TSpiele->setRowCount(0);
    TSpiele->setRowCount(static_cast<int>(spiele.size()));
    for (std::size_t i = 0; i < spiele.size(); ++i) {
        const TSystemSpiel &s = spiele[i];
        const int r = static_cast<int>(i);
        // The number and the remark (its teams); the whole remark in the tooltip.
        QTableWidgetItem *name = zelle(SpielName(s), Qt::AlignLeft | Qt::AlignVCenter);
        name->setToolTip(SpielName(s));
        TSpiele->setItem(r, 0, name);
        TSpiele->setItem(r, 1, zelle(TippText(s.tipp), Qt::AlignCenter));
        TSpiele->setItem(r, 2, zelle(FormatQuote(s.quote)));
        // The holder exists only to centre the box in its cell. setCellWidget passes it to the
        // table, and deleting the holder takes the box with it.
        auto *halter = new QWidget;
        auto *mitte = new QHBoxLayout(halter);
        mitte->setContentsMargins(0, 0, 0, 0);
        auto *cb = new QCheckBox(halter);
        cb->setObjectName(QStringLiteral("cbBank%1").arg(s.nummer));
        // Restores the mark before the signal is connected further down. Connected earlier, it
        // would run bankGeaendert with the list of boxes half filled.
        cb->setChecked(std::find(banken.begin(), banken.end(), s.nummer) != banken.end());
        ZugangSetzen(cb, spielText(s.nummer) + QStringLiteral(" als Bank"),
                     QStringLiteral("Eine Bank steht in jeder Reihe"));
        mitte->addWidget(cb, 0, Qt::AlignCenter);
        TSpiele->setCellWidget(r, 3, halter);
        cbBanken.push_back(cb);
        verbinde(cb, &QCheckBox::toggled, this, &TFSystem::bankGeaendert);
    }
    reihenfolgeSetzen();
    if (ersteMal && !cbBanken.empty())
        cbBanken.front()->setFocus(); // the first thing to decide: the bankers
    // Only the first takeover asks for a default system. Later ones keep the user's choice as far
    // as it is still playable. Berechnen must follow, since systemeAnpassen changes the boxes
    // silently.
    systemeAnpassen(ersteMal);
    Berechnen();
}

TSystemEingabe TFSystem::Eingabe() const
{
    TSystemEingabe e;
    e.spiele = spiele;
    // The banker flag is up to date only in this copy: the boxes are the source, and the member
    // spiele isn't updated when one is clicked. Code that needs the bankers has to go through
    // Eingabe.
    for (std::size_t i = 0; i < spiele.size(); ++i)
        e.spiele[i].bank = cbBanken[i]->isChecked();
    // System k is bit k of the mask and bit 0 stays unused: systems 2 and 3 together give 4 + 8 =
    // 12.
    for (int k = 1; k <= MaxSystemSpiele; ++k) {
        const QCheckBox *cb = cbSystem[static_cast<std::size_t>(k - 1)];
        if (cb->isEnabled() && cb->isChecked())
            e.systeme |= 1u << k;
    }
    e.steuer = steuerArt();
    // An unreadable field isn't reported here; the value simply stays at the default of
    // TSystemEingabe. Callers therefore have to read the fields again for their error texts before
    // they trust the result.
    if (const TSystemZahl einsatz = ReiheneinsatzLesen(EReiheneinsatz->text()); einsatz.wert)
        e.reiheneinsatz = *einsatz.wert;
    if (const TSystemZahl satz = SteuersatzLesen(ESteuersatz->text()); satz.wert)
        e.steuersatz = *satz.wert;
    return e;
}

// checkedId is -1 when no button is checked; max turns that into 0, the first mode, and keeps the
// value usable as an index into the key array.
TWettsteuer TFSystem::steuerArt() const { return static_cast<TWettsteuer>(std::max(0, steuerWahl->checkedId())); }

// The systems that can be played with the games that are no bankers; a
// change that leaves none chosen chooses "m-1 aus m" (or "1 aus 1").
void TFSystem::systemeAnpassen(bool vorgabe)
{
    // m counts the games that are no bankers. With five games and one banker m is 4: boxes 1 to 4
    // become "1 aus 4" to "4 aus 4", the higher ones are disabled and show just their number. With
    // no games, as in the constructor, m is 0 and all are disabled.
    const int m = static_cast<int>(spiele.size()) -
                  static_cast<int>(
                      std::count_if(cbBanken.begin(), cbBanken.end(), [](QCheckBox *cb) { return cb->isChecked(); }));
    bool warGewaehlt = false, istGewaehlt = false;
    for (int k = 1; k <= MaxSystemSpiele; ++k) {
        QCheckBox *cb = cbSystem[static_cast<std::size_t>(k - 1)];
        // Blocks toggled, which would otherwise run Berechnen for each box with the systems only
        // partly adjusted. The callers calculate once afterwards.
        const QSignalBlocker still(cb);
        // Has to be read before the box is changed below: it records whether the user had a
        // playable system chosen until now.
        warGewaehlt = warGewaehlt || (cb->isChecked() && cb->isEnabled());
        const bool spielbar = k <= m;
        cb->setEnabled(spielbar);
        if (!spielbar)
            cb->setChecked(false);
        istGewaehlt = istGewaehlt || cb->isChecked();
        cb->setText(spielbar ? QStringLiteral("%1 aus %2").arg(k).arg(m) : QString::number(k));
        ZugangSetzen(cb, spielbar ? QStringLiteral("System %1 aus %2").arg(k).arg(m)
                                  : QStringLiteral("System %1, nicht spielbar").arg(k));
    }
    // Chooses a default only on request or when this call took away the last choice; if the user
    // had unchecked everything, it stays that way. For m = 4 the box is max(1, 3) - 1 = 2, "3 aus
    // 4"; for m = 1 it is box 0, "1 aus 1".
    if (m >= 1 && !istGewaehlt && (vorgabe || warGewaehlt)) {
        const QSignalBlocker still(cbSystem[static_cast<std::size_t>(std::max(1, m - 1) - 1)]);
        cbSystem[static_cast<std::size_t>(std::max(1, m - 1) - 1)]->setChecked(true);
    }
}

void TFSystem::bankGeaendert()
{
    systemeAnpassen(false);
    Berechnen();
}

void TFSystem::steuerGeaendert()
{
    ESteuersatz->setEnabled(steuerArt() != TWettsteuer::Keine);
    // False while steuerLaden is at work, so loading doesn't write back. Saving is independent of
    // whether the calculation succeeds.
    if (steuerGeladen)
        steuerSichern();
    Berechnen();
}

// Leaves the window in one consistent state without a result: no old figure remains beside the
// reason, and the export is off. The journal button stays enabled because its click reports the
// reason itself.
void TFSystem::ergebnisLeeren(const QString &grund)
{
    TGewinne->setRowCount(0);
    PReihen->clear();
    PGesamteinsatz->clear();
    PSteuer->clear();
    PSchwelle->clear();
    LBank->clear();
    PHinweis->setText(grund);
    Bild->leeren(grund);
    BExport->setEnabled(false);
}

void TFSystem::Berechnen()
{
    if (spiele.empty()) {
        ergebnisLeeren(QStringLiteral("Noch keine Spiele übernommen."));
        return;
    }
    const TSystemEingabe e = Eingabe();
    // Games and systems first, then the two fields as typed, each with the
    // reason that names the field.
    TSystemEingabe ohneFelder = e;
    // Values meant to pass the check, so that SystemPruefen can object only to the games and
    // systems. The order decides which reason is shown: with no system chosen and an unreadable
    // stake, the one about the system comes first.
    ohneFelder.reiheneinsatz = 1.0;
    ohneFelder.steuersatz = 0.0;
    QString grund = SystemPruefen(ohneFelder);
    const TSystemZahl einsatz = ReiheneinsatzLesen(EReiheneinsatz->text());
    const TSystemZahl satz = SteuersatzLesen(ESteuersatz->text());
    if (grund.isEmpty() && !einsatz.wert)
        grund = einsatz.fehler;
    // Without a tax the rate has no part in the calculation, so a bad entry in the disabled field
    // doesn't block the result.
    if (grund.isEmpty() && e.steuer != TWettsteuer::Keine && !satz.wert)
        grund = satz.fehler;
    TSystemErgebnis erg;
    if (grund.isEmpty()) {
        // An error raised during the calculation itself becomes a reason in the hint line like the
        // others, instead of a message box at each keystroke.
        try {
            erg = SystemBerechnen(e);
        } catch (const EFehler &f) {
            grund = f.text();
        }
    }
    if (!grund.isEmpty()) {
        ergebnisLeeren(grund);
        return;
    }

    PHinweis->clear();
    BExport->setEnabled(true);
    PReihen->setText(QString::number(erg.reihen));
    PGesamteinsatz->setText(SystemBetrag(erg.gesamteinsatz));
    // Rows are not cleared first: setItem replaces each cell below, and with the old item its bold
    // font goes too.
    TGewinne->setRowCount(static_cast<int>(erg.zeilen.size()));
    for (const TSystemZeile &z : erg.zeilen) {
        // The number of right tips serves as the row index. The table needs lines numbered from 0
        // to size - 1 without gaps; outside that range item(r, c) would be null.
        const int r = z.richtige;
        TGewinne->setItem(r, 0, zelle(QString::number(z.richtige), Qt::AlignCenter));
        TGewinne->setItem(r, 1, zelle(QString::number(z.gewinnreihen)));
        TGewinne->setItem(r, 2, zelle(SystemBetrag(z.mindestens)));
        TGewinne->setItem(r, 3, zelle(SystemBetrag(z.hoechstens)));
        if (erg.schwelle >= 0 && r >= erg.schwelle)
            for (int c = 0; c < 4; ++c) {
                QFont f = TGewinne->item(r, c)->font();
                f.setBold(true);
                TGewinne->item(r, c)->setFont(f);
            }
    }

    const TSystemTexte texte = SystemTexte(e, erg);
    PSteuer->setText(texte.steuer);
    PSchwelle->setText(texte.schwelle);
    LBank->setText(texte.bank);
    Bild->setzen(erg.zeilen, erg.gesamteinsatz);
}

void TFSystem::BUebernehmenClick()
{
    // When nothing can be taken over, the window keeps its present games and results.
    if (const auto neu = markierteSpiele(blattLesen))
        SpieleSetzen(*neu);
}

void TFSystem::BExportClick()
{
    const TSystemEingabe e = Eingabe();
    const QByteArray csv = SystemCsv(e); // throws before a dialog when there is nothing to export
    SDExport.ordner = Zuletzt::ordner(Zuletzt::Export);
    if (!Dialoge::speichern(SDExport, this))
        return;
    // The folder is remembered and the success message shown only after this call has returned.
    SatzDatei::schreiben(SDExport.dateiName, csv);
    Zuletzt::ordnerMerken(Zuletzt::Export, SDExport.dateiName);
    Dialoge::zeige(
        Dialoge::Typ::Information,
        QStringLiteral("Die Reihen wurden in %1 gespeichert.").arg(QDir::toNativeSeparators(SDExport.dateiName)));
}

// Prints the main panel alone; the toolbar and the bottom bar with hint and buttons lie outside
// it.
void TFSystem::BPrintClick() { PanelDrucken(PHaupt, this); }
void TFSystem::BHilfeClick() { HilfeThema(IDH_SYSTEMWETTE); }
void TFSystem::BSchliessenClick() { close(); }

void TFSystem::hideEvent(QHideEvent *ereignis)
{
    // Spontaneous events come from the window system, for instance on minimising. Only a hide by
    // the program itself, such as close, saves the place.
    if (!ereignis->spontaneous())
        platzSichern();
    QWidget::hideEvent(ereignis);
}

namespace {

const QString SchluesselArt = QStringLiteral("Systemwette/Steuerart");
const QString SchluesselSatz = QStringLiteral("Systemwette/Steuersatz");
const QString SchluesselUebernommen = QStringLiteral("Systemwette/AlteDateiUebernommen");

// Earlier versions kept the window's settings in Systemwette.ini of their
// own. Its tax mode and rate go into the settings file once, the first time
// the window opens, where a plain file of a sensible size is there; its
// place is returned to be fitted in. The old file is left as it is.
std::optional<QRect> altesUebernehmen()
{
    if (Einstellungen::wert(SchluesselUebernommen).toBool())
        return std::nullopt;
    // Set before the file is looked at, so a missing, linked or oversized file isn't tried again
    // the next time.
    Einstellungen::setzen(SchluesselUebernommen, true);
    const QFileInfo alt(SystemwetteEinstellungen());
    if (!alt.isFile() || alt.isSymLink() || alt.size() > 64 * 1024)
        return std::nullopt;
    const QSettings ini(alt.filePath(), QSettings::IniFormat);
    const QString art = ini.value(QStringLiteral("Wettsteuer/Art")).toString();
    // Only a key from the list is carried over; with another text the settings stay as they are.
    if (std::any_of(std::begin(SteuerSchluessel), std::end(SteuerSchluessel),
                    [&](const char *s) { return art == QLatin1String(s); }))
        Einstellungen::setzen(SchluesselArt, art);
    const QString satz = ini.value(QStringLiteral("Wettsteuer/Satz")).toString();
    if (ini.contains(QStringLiteral("Wettsteuer/Satz")) && satz.size() <= 16)
        Einstellungen::setzen(SchluesselSatz, satz);
    const QRect platz(
        ini.value(QStringLiteral("Fenster/Links")).toInt(), ini.value(QStringLiteral("Fenster/Oben")).toInt(),
        ini.value(QStringLiteral("Fenster/Breite")).toInt(), ini.value(QStringLiteral("Fenster/Hoehe")).toInt());
    if (ini.contains(QStringLiteral("Fenster/Breite")) && platz.width() > 0 && platz.height() > 0 &&
        platz.width() <= 100000 && platz.height() <= 100000)
        return platz;
    return std::nullopt;
}

} // namespace

// The place of the last run from the settings file, fitted into the screen;
// else the place taken over from an old Systemwette.ini, moved and shrunk
// into the screen it was on (or the odds sheet's screen, when that one is
// gone); the first time centred on the odds sheet.
void TFSystem::platzLaden(QWidget *hauptfenster)
{
    const std::optional<QRect> alt = altesUebernehmen();
    if (FensterplatzLaden(this))
        return;
    const bool bekannt = alt.has_value();
    const QRect gemerkt = alt.value_or(QRect());

    QScreen *bildschirm = bekannt ? QGuiApplication::screenAt(gemerkt.center()) : nullptr;
    if (!bildschirm)
        bildschirm = hauptfenster ? hauptfenster->screen() : QGuiApplication::primaryScreen();
    const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);

    // The first time as large as the main panel wants to be, at least 1000 wide.
    const QSize inhalt = PHaupt->sizeHint();
    // Width is the panel's wish but at least 1000; height is the panel plus the toolbar (item 0)
    // and the bottom bar (item 2), since the scroll area's own size hint says little about its
    // content.
    QSize groesse =
        bekannt ? gemerkt.size()
                : QSize(std::max(1000, inhalt.width()), inhalt.height() + layout()->itemAt(0)->sizeHint().height() +
                                                            layout()->itemAt(2)->sizeHint().height());
    // Leaves 16 by 40 pixels of the available area free: 1024 by 768 allows at most 1008 by 728.
    // The lower limit is applied last and so wins on a tiny screen.
    groesse = groesse.boundedTo(frei.size() - QSize(16, 40)).expandedTo(QSize(200, 150));
    resize(groesse);
    if (bekannt) {
        QRect ziel(gemerkt.topLeft(), groesse);
        ziel.moveRight(std::min(ziel.right(), frei.right()));
        ziel.moveBottom(std::min(ziel.bottom(), frei.bottom()));
        ziel.moveLeft(std::max(ziel.left(), frei.left()));
        ziel.moveTop(std::max(ziel.top(), frei.top()));
        move(ziel.topLeft());
    } else {
        FensterZentrieren(this, hauptfenster);
    }
}

void TFSystem::platzSichern() const { FensterplatzSichern(const_cast<TFSystem *>(this)); }

void TFSystem::steuerLaden()
{
    altesUebernehmen();
    const QString art = Einstellungen::wert(SchluesselArt).toString();
    // An unknown or absent key matches nothing and leaves the first mode checked from steuerBauen.
    for (int i = 0; i < SteuerArten; ++i)
        if (art == QLatin1String(SteuerSchluessel[i]))
            steuerWahl->button(i)->setChecked(true);
    const QVariant satz = Einstellungen::wert(SchluesselSatz);
    if (satz.isValid() && satz.toString().size() <= 16)
        FeldTextSetzen(ESteuersatz, satz.toString());
    // Needed as well as the same line in steuerGeaendert: if the stored mode is the one already
    // checked, no button toggles and that method hasn't run.
    ESteuersatz->setEnabled(steuerArt() != TWettsteuer::Keine);
    // Must come last. Choosing the mode above runs steuerGeaendert; if that saved already, it
    // would overwrite the stored rate with the field's initial "5,3" before the rate has been
    // read.
    steuerGeladen = true;
}

void TFSystem::steuerSichern() const
{
    Einstellungen::setzen(SchluesselArt, QLatin1String(SteuerSchluessel[static_cast<int>(steuerArt())]));
    // Stores the text as typed, unreadable or not, so the field comes back the way the user left
    // it.
    Einstellungen::setzen(SchluesselSatz, ESteuersatz->text());
}

void SystemwetteZeigen(QWidget *quotenblatt, TFSystem::BlattLeser blattLesen)
{
    // Comes first for two reasons: without usable games no window opens, and the reader has to be
    // called before it is moved into a new window.
    const auto neu = markierteSpiele(blattLesen);
    if (!neu)
        return;
    // An open window keeps the reader it was built with; the one passed in is then dropped.
    auto *fenster = qobject_cast<TFSystem *>(FensterSuchen(QStringLiteral("FSystem")));
    if (!fenster) {
        fenster = new TFSystem(std::move(blattLesen), quotenblatt);
        // The window reads the sheet's rows: it must not outlive the sheet.
        QObject::connect(quotenblatt, &QObject::destroyed, fenster, [fenster] { delete fenster; });
    }
    fenster->SpieleSetzen(*neu);
    // Removes only the minimised flag, so a maximised window comes back maximised.
    fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

// The journal gets the bet only when the window can calculate it; the reason
// it can't, shown below the figures, is then said in a message.
void TFSystem::BWettbuchSystemClick()
{
    // Reads the fields first because Eingabe silently puts defaults in place of unreadable ones;
    // SystemPruefen alone would then accept a stake the user never typed.
    QString grund = ReiheneinsatzLesen(EReiheneinsatz->text()).fehler;
    const std::optional<int> satz = SteuersatzAusText(ESteuersatz->text().trimmed());
    if (grund.isEmpty() && steuerArt() != TWettsteuer::Keine)
        grund = SteuersatzLesen(ESteuersatz->text()).fehler;
    const TSystemEingabe e = Eingabe();
    if (grund.isEmpty())
        grund = SystemPruefen(e);
    if (!grund.isEmpty()) {
        Dialoge::zeige(Dialoge::Typ::Fehler, grund);
        return;
    }
    // Fetched afresh, only for the remarks: tip, odds and banker come from the window's snapshot,
    // even if the sheet has been changed since.
    const TSpielZeilen zeilen = blattLesen();
    TWettvorschlag v;
    v.art = TWettvorschlag::Art::System;
    for (const TSystemSpiel &s : e.spiele) {
        // Game numbers start at 1, so game 3 is row 2; the clamp keeps the index within the
        // sheet's AnzSpiele rows.
        const TSpielZeile &z = zeilen[static_cast<std::size_t>(std::clamp(s.nummer, 1, AnzSpiele) - 1)];
        // The odds as the window took them over; the row's remark as the game's text.
        v.spiele.push_back({z.texte[3], s.tipp, FormatQuote(s.quote), s.bank});
    }
    v.systeme = e.systeme;
    v.reiheneinsatzText = EReiheneinsatz->text();
    v.steuerProfil = static_cast<int>(SteuerProfilVon(e.steuer));
    // The fallback matters when no tax is charged: the rate field may then hold anything, and the
    // proposal still gets a valid number.
    v.steuersatz = satz.value_or(StandardSteuersatz);
    Befehle::wetteEintragen(v);
}
