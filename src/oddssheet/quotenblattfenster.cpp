/*
 * Builds and runs the main window of the odds sheet: a stake, fifteen game rows and a band of
 * results. The fields themselves hold the sheet; zeilenLesen copies them into plain rows for
 * AkkuBerechnen, saving and the other windows, and Berechnen and zeilenSchreiben write back.
 * Editing a row or the stake marks the shown results stale until the next calculation. Three
 * snapshots of the fields must stay in step: gespeicherterStand for the question about unsaved
 * changes, the undo history's TStand, and Satzpuffer with the file's last record. Building has a
 * fixed order, since later parts use pointers stored by earlier ones.
 */
#include "oddssheet/quotenblattfenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ausgaenge.h"
#include "core/befehle.h"
#include "widgets/bausteine.h"
#include "widgets/bilder.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "printing/drucken.h"
#include "widgets/kontexthilfe.h"
#include "core/fehler.h"
#include "files/ansi.h"
#include "files/satzdatei.h"
#include "files/zuletzt.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "core/zahlen.h"
#include "oddssheet/logic/spielzeile.h"
#include "widgets/schutz.h"
#include "widgets/verlauf.h"
#include "widgets/zugang.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/logic/akkumulator.h"
#include "oddssheet/logic/quotenblatt.h"
#include "files/optionensatz.h"
#include "imports/einfuegetext.h"
#include "oddssheet/importfenster.h"
#include "oddssheet/systemfenster.h"
#include "oddssheet/fairequotenfenster.h"
#include "oddssheet/logic/fairequoten.h"
#include "hilfe_kontexte.h"

// The constructor doesn't set this pointer; the destructor clears it if it still points to the
// window being destroyed.
TFMain *FMain = nullptr;

namespace {

using namespace Farbwert;

// The demonstration bet, shown when no start file is configured. Odds by
// column: "0", "1", "2"; the tip as item index.
const char *const DemoQuoten[3][3] = {{"3,8", "4,45", "1,6"}, {"4,2", "1,48", "5,0"}, {"3,2", "2,85", "2,2"}};
// An item index is not a column of DemoQuoten: other methods here pass it through AusgangVonTipp
// before they use it as an index into Edits.
constexpr int DemoTipps[3] = {2, 0, 2};

const QString DateiFilter = QStringLiteral("Quotenblatt-Datei|*.qsvx");

// The scroll box's content: rows stay at their place and widen with it.
class TZeilenFlaeche : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Rows lie at x = 5 and get the width less 6, which leaves one pixel free on the right: an
    // area 906 wide gives rows of 900. Their position and height stay as zeilenBauen set them.
    void resizeEvent(QResizeEvent *ereignis) override
    {
        QWidget::resizeEvent(ereignis);
        // The rows are direct children of this area, so the search needn't go down into their many
        // fields. Before zeilenBauen has added rows it finds none, and the loop does nothing.
        for (auto *zeile : findChildren<TfrfrTippFeld *>(Qt::FindDirectChildrenOnly))
            zeile->resize(width() - 6, zeile->height());
    }
};

QLabel *weisseSchrift(const QString &text, Qt::Alignment ausrichtung, QWidget *eltern)
{
    auto *label = new QLabel(text, eltern);
    label->setAlignment(ausrichtung);
    SchriftSetzen(label, Weiss, true);
    return label;
}

// The frame takes ownership of the layout passed in. Callers go on filling that layout afterwards
// and create its widgets as children of the returned frame.
QFrame *band(const char *name, int hoehe, QBoxLayout *inhalt, QWidget *eltern)
{
    auto *rahmen = new QFrame(eltern);
    rahmen->setObjectName(QLatin1String(name));
    rahmen->setFixedHeight(hoehe);
    rahmen->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    rahmen->setLayout(inhalt);
    return rahmen;
}

// A 56 wide column of the result band: caption above its content.
QWidget *kopfUeber(const char *name, const QString &titel, QWidget *inhalt, QWidget *eltern)
{
    auto *box = new QWidget(eltern);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(56);
    auto *l = Spalte(box);
    auto *k = new TPanel(QString(), titel, box);
    k->setSchrift(Thema, true);
    l->addWidget(k);
    // The stretch of 1 gives the content all the height that the caption leaves.
    l->addWidget(inhalt, 1);
    return box;
}

QPushButton *grosserKnopf(const char *name, int bild, const QString &text, QWidget *eltern)
{
    auto *knopf = new QPushButton(Bild(bild), text, eltern);
    knopf->setObjectName(QLatin1String(name));
    knopf->setIconSize(QSize(30, 30));
    knopf->setFixedSize(124, 50);
    return knopf;
}

} // namespace

// The history must exist before aufbauen, because aktionenBauen connects the undo and redo actions
// to it. The fields must exist before verlaufVerbinden, which observes each of them.
TFMain::TFMain(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FMain"));
    AnzTipps = 0;          // the count is the rows', and they start unmarked
    setWindowOpacity(0.0); // the start window fades it in
    setFont(Fensterschrift());
    verlauf = new TBearbeitungsverlauf(
        this, [this] { return verlaufLesen(); }, [this](const TStand &s) { verlaufSchreiben(s); });

    aufbauen();
    zugangBenennen();
    verlaufVerbinden();
    // FormCreate runs under Schutz so that an error while filling the sheet doesn't leave the
    // constructor as an exception and the window is still created.
    Schutz([this] { FormCreate(); });
    // Filling the sheet has already reported changes to the history; starting it anew here keeps
    // the user from undoing the start content.
    verlauf->neuBeginnen();
    Edits[0][1]->setFocus(); // the first odds field, once the window is shown
}

TFMain::~TFMain()
{
    // The test keeps an older window from clearing the pointer when it already refers to another
    // one.
    if (FMain == this)
        FMain = nullptr;
}

// The order of the calls matters: the toolbar and the menu use the actions in Befehl, and
// ergebnisBandBauen places the panel PT that zeilenBauen creates. The object names given on the
// way are used later by printing and by zugangBenennen to find the widgets.
void TFMain::aufbauen()
{
    // Each part is built inside the window: a widget made outside takes the
    // application's font and is laid out again, with every child, when it
    // moves into the window's font.
    auto *zentral = new QWidget(this);
    auto *spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    setCentralWidget(zentral);
    // Toolbar and menu only take over the pointers in Befehl, so these have to be filled before
    // either is built.
    aktionenBauen();
    QWidget *PTool = werkzeugleisteBauen(zentral);
    spalte->addWidget(PTool);

    // Everything below the toolbar: header, rows, result band.
    auto *PHaupt = new QWidget(zentral);
    PHaupt->setObjectName(QStringLiteral("PHaupt"));
    auto *haupt = new QVBoxLayout(PHaupt);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    spalte->addWidget(PHaupt, 1);
    haupt->addWidget(kopfBauen(PHaupt));
    haupt->addWidget(zeilenBauen(PHaupt), 1);
    QWidget *PUnten = ergebnisBandBauen(PHaupt);
    haupt->addWidget(PUnten);
    menueBauen();
    verbinde(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TFMain::FormHelp);

    // Client area below the menu: toolbar, bottom band and 570 for the rest; the rows' width and 20.
    resize(900 + 20, PTool->height() + PUnten->height() + 570 + menuBar()->sizeHint().height());
    // On a small screen it takes the available size; the rows scroll between the header and the result band.
    FensterZentrieren(this, nullptr);
    FensterplatzVerfolgen(this); // the place of the last run, where there is one
}

// Every command is one action, shared by its menu entry and its toolbar button.
void TFMain::aktionenBauen()
{
    // Turns a member function without parameters into a callable bound to this window. The inner
    // lambda copies the handler pointer, so it stays valid after this method has returned.
    auto befehl = [this](void (TFMain::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    Befehl.neu = Aktion(this, Standardbefehl::Neu, befehl(&TFMain::NeuClick));
    Befehl.oeffnen = Aktion(this, Standardbefehl::Oeffnen, befehl(&TFMain::Button2Click));
    Befehl.speichern = Aktion(this, Standardbefehl::Speichern, befehl(&TFMain::SpeichernClick));
    Befehl.speichernUnter = Aktion(this, Standardbefehl::SpeichernUnter, befehl(&TFMain::BSaveClick));
    Befehl.importieren = Aktion(this, QStringLiteral("Spieleimportieren1"), QStringLiteral("Spiele &importieren..."),
                                befehl(&TFMain::BImportClick), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)});
    Befehl.drucken = Aktion(this, Standardbefehl::Drucken, befehl(&TFMain::BPrintClick));
    Befehl.beenden = Aktion(this, Standardbefehl::Beenden, befehl(&TFMain::BBeendenClick));
    Befehl.rueckgaengig = Aktion(this, Standardbefehl::Rueckgaengig, [this] { verlauf->rueckgaengig(); });
    Befehl.wiederholen = Aktion(this, Standardbefehl::Wiederholen, [this] { verlauf->wiederholen(); });
    verlauf->aktionenVerbinden(Befehl.rueckgaengig, Befehl.wiederholen);
    Befehl.alleTipps = Aktion(this, QStringLiteral("AlleTippsmarkieren1"), QStringLiteral("Alle &Tipps markieren"),
                              befehl(&TFMain::AlleTippsMarkierenClick));
    Befehl.quotenLoeschen = Aktion(this, QStringLiteral("AlleQuotenlschen1"), QStringLiteral("Alle &Quoten löschen"),
                                   befehl(&TFMain::BQDelClick));
    Befehl.berechnen = Aktion(this, QStringLiteral("Allesberechnen1"), QStringLiteral("Alles be&rechnen"),
                              befehl(&TFMain::BBerechnenClick));
    Befehl.planer = PlanerAktion(this, befehl(&TFMain::BPlanerClick));
    Befehl.system =
        Aktion(this, QStringLiteral("Systemwette1"), QStringLiteral("&Systemwette..."), befehl(&TFMain::BSystemClick));
    Befehl.wettbuch = Aktion(this, QStringLiteral("InsWettbuch1"), QStringLiteral("Ins &Wettbuch..."),
                             befehl(&TFMain::BWettbuchClick));
    Befehl.wettbuchOeffnen = Aktion(this, QStringLiteral("Wettbuch1"), QStringLiteral("&Wettbuch..."),
                                    befehl(&TFMain::BWettbuchOeffnenClick));
    // FaireQuotenClick takes three odds and so doesn't fit the handler type of befehl; from the
    // menu it is called without any odds, from a row with that row's.
    Befehl.faireQuoten = Aktion(this, QStringLiteral("FaireQuoten1"), QStringLiteral("&Faire Quoten..."),
                                [this] { FaireQuotenClick(); });
    Befehl.kalender = KalenderAktion(this, befehl(&TFMain::BKalClick));
    Befehl.optionen = OptionenAktion(this, befehl(&TFMain::BOptionenClick));
    Befehl.inhalt = InhaltAktion(this, befehl(&TFMain::Inhalt1Click)); // BHilfe: the same topic
    Befehl.suchen = SuchenAktion(this, befehl(&TFMain::Suchen1Click));
    Befehl.programmordner = ProgrammordnerAktion(this, befehl(&TFMain::ProgrammordnerinAnwendungsdateienffnen1Click));
    Befehl.info = InfoAktion(this, befehl(&TFMain::Info1Click));
}

// The buttons get their actions from Befehl, which aktionenBauen must have filled. "BSave" runs
// "Speichern unter" and not "Speichern", as its hint says.
QWidget *TFMain::werkzeugleisteBauen(QWidget *eltern)
{
    auto *leiste = new TWerkzeugleiste(eltern);
    leiste->knopf(QStringLiteral("BBeenden"), BildBeenden, QStringLiteral("Beenden"), Befehl.beenden);
    leiste->trenner();
    leiste->knopf(QStringLiteral("Button2"), BildOeffnen, QStringLiteral("Quotenblatt öffnen"), Befehl.oeffnen);
    leiste->knopf(QStringLiteral("BSave"), BildSpeichern, QStringLiteral("Quotenblatt speichern unter"),
                  Befehl.speichernUnter);
    leiste->knopf(QStringLiteral("BImport"), BildImportieren, QStringLiteral("Spiele importieren"), Befehl.importieren);
    leiste->knopf(QStringLiteral("BPrint"), BildDrucken, QStringLiteral("Drucken"), Befehl.drucken);
    leiste->trenner();
    leiste->knopf(QStringLiteral("BPlaner"), BildPlaner, QStringLiteral("Planer (Fuchs sein)"), Befehl.planer);
    leiste->knopf(QStringLiteral("BSystem"), BildSystemwette, QStringLiteral("Systemwette"), Befehl.system);
    leiste->trenner();
    leiste->knopf(QStringLiteral("BWettbuch"), BildWettbuchEintragen,
                  QStringLiteral("Ins Wettbuch (die markierten Spiele)"), Befehl.wettbuch);
    leiste->knopf(QStringLiteral("BWettbuchOeffnen"), BildWettbuch, QStringLiteral("Wettbuch öffnen"),
                  Befehl.wettbuchOeffnen);
    leiste->trenner();
    leiste->knopf(QStringLiteral("BKal"), BildKalender, QStringLiteral("Kalender"), Befehl.kalender);
    leiste->knopf(QStringLiteral("BOptionen"), BildOptionen, QStringLiteral("Programmeinstellungen"), Befehl.optionen);
    leiste->luecke();
    leiste->knopf(QStringLiteral("BHilfe"), BildHilfe, QStringLiteral("Hilfe"), Befehl.inhalt);
    return leiste;
}

// Header with the stake.
QWidget *TFMain::kopfBauen(QWidget *eltern)
{
    QBoxLayout *kopf = Reihe(0, 12);
    kopf->setContentsMargins(8, 4, 8, 4);
    QFrame *Panel2 = band("Panel2", 55, kopf, eltern);
    auto *Label1 = new QLabel(QStringLiteral("Wählen Sie die Spiele, die getippt werden sollen, geben Sie deren Quoten "
                                             "an und bestimmen Sie Ihren Wetteinsatz:"),
                              Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    SchriftSetzen(Label1, Thema, true);
    kopf->addWidget(Label1, 1);

    auto *PEinsatz = new QFrame(Panel2);
    PEinsatz->setObjectName(QStringLiteral("PEinsatz"));
    PEinsatz->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *einsatz = new QHBoxLayout(PEinsatz);
    einsatz->setContentsMargins(8, 2, 8, 2);
    auto *Label2 = new QLabel(QStringLiteral("Wetteinsatz"), PEinsatz);
    Label2->setObjectName(QStringLiteral("Label2"));
    einsatz->addWidget(Label2);
    EEinsatz = Eingabefeld(QStringLiteral("EEinsatz"), 0, PEinsatz); // the stake has no length limit
    // The text is set before the two connections below are made. Their slots write to PEinsatz2
    // and PGewinn, which gewinnBauen creates later, so a change reported now would reach panels
    // that don't exist yet.
    EEinsatz->setText(QStringLiteral("10"));
    EEinsatz->setAlignment(Qt::AlignCenter);
    QFont gross = EEinsatz->font();
    gross.setBold(true);
    gross.setPixelSize(16);
    EEinsatz->setFont(gross);
    EEinsatz->setFixedSize(90, 30);
    TFeldregel::setzen(EEinsatz, TFeldregel::Regel::GanzeEuro);
    verbinde(EEinsatz, &QLineEdit::textChanged, this, &TFMain::EEinsatzChange);
    // A new stake makes only the win stale; a change in a row goes through ergebnisVeraltet, which
    // marks the combined odds and the other sums too.
    connect(EEinsatz, &QLineEdit::textChanged, this, [this] { PGewinn->setVeraltet(true); });
    einsatz->addWidget(EEinsatz);
    auto *Label3 = new QLabel(QStringLiteral("EUR"), PEinsatz);
    Label3->setObjectName(QStringLiteral("Label3"));
    einsatz->addWidget(Label3);
    kopf->addWidget(PEinsatz);

    auto *Label4 = new QLabel(QStringLiteral("Siehe Scrollbalken"), Panel2);
    Label4->setObjectName(QStringLiteral("Label4"));
    SchriftSetzen(Label4, Rot, true);
    TextLesbarMachen(Label4); // a darker red on a light theme, a lighter one on a dark theme
    kopf->addWidget(Label4);
    return Panel2;
}

// The game rows in their scroll box.
QWidget *TFMain::zeilenBauen(QWidget *eltern)
{
    auto *PFeld = new QScrollArea(eltern);
    PFeld->setObjectName(QStringLiteral("PFeld"));
    PFeld->setFrameStyle(QFrame::NoFrame);
    PFeld->setFocusPolicy(Qt::NoFocus); // Tab goes from the stake straight into row 1
    PFeld->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PFeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PFeld->setWidgetResizable(true);
    auto *flaeche = new TZeilenFlaeche;
    // The height fits the rows placed below: row 15 starts at 5 + 14 * 50 = 705 and ends at 750,
    // which leaves 5 of the 755 pixels under it. When the view is narrower than 860, the
    // horizontal scroll bar appears.
    flaeche->setMinimumSize(860, 5 + AnzSpiele * 50);
    HintergrundSetzen(flaeche, Feldblau);
    // The scroll area takes ownership of the content here. Doing it before the rows are created
    // means that they are made inside the window and take its font at once.
    PFeld->setWidget(flaeche);

    // Shown in the result band; the rows count on it from the start.
    PT = new TPanel(QStringLiteral("PT"), QStringLiteral("0"), this);
    TfrfrTippFeld *vorige = nullptr;
    for (int i = 1; i <= AnzSpiele; ++i) {
        auto *zeile = new TfrfrTippFeld(PT, flaeche);
        // zugangBenennen finds the rows by this name, which counts from 1, while the arrays of
        // pointers count from 0: "frSpiel1" is the row at index 0.
        zeile->setObjectName(QStringLiteral("frSpiel%1").arg(i));
        // The width of 900 holds only until the area's next resize event, which fits the rows to
        // the area.
        zeile->setGeometry(5, 5 + (i - 1) * 50, 900, 45);
        const int r = i - 1;
        PSpiele[r] = zeile->PSpiel;
        PFIs[r] = zeile->PFI;
        PSpiele[r]->setFarbe(Farben[0]);
        zeile->LNr->setText(QStringLiteral("Spiel %1").arg(i));
        // The first three indices are outcomes, not places on the screen: 0 is the odds field for
        // "0", 1 for "1", 2 for "2". Index 3 is the remark. Code that has odds in screen order
        // must go through AusgangReihe, and code that has a tip through AusgangVonTipp.
        Edits[r] = {zeile->Edit0, zeile->Edit1, zeile->Edit2, zeile->Edit3};
        RGTipps[r] = zeile->RGTipp;
        cbTipps[r] = zeile->cbTippen;
        if (vorige) // Tab from the last field of one row to the first of the next.
            setTabOrder(vorige->BDel, zeile->cbTippen);
        // ergebnisVeraltet uses the result panels, which are built after the rows, so no row may
        // report a change before ergebnisBandBauen has run.
        connect(zeile, &TfrfrTippFeld::wetteGeaendert, this, &TFMain::ergebnisVeraltet);
        // The row sends its odds in the order "1", "0", "2", which is also the parameter order of
        // FaireQuotenClick but not the index order of Edits.
        connect(zeile, &TfrfrTippFeld::faireQuotenGewuenscht, this,
                [this](const QString &q1, const QString &q0, const QString &q2) {
                    Schutz([&] { FaireQuotenClick(q1, q0, q2); });
                });
        vorige = zeile;
        // The clipboard works by rows, as in a spreadsheet: a block pasted
        // into an odds field fills the rows from this one down, Ctrl+C copies
        // the row. The remark pastes as text and copies a part of it that is
        // selected, else the row.
        for (int j = 0; j < 3; ++j)
            ZwischenablageUmleiten(
                Edits[r][static_cast<std::size_t>(j)], [this, r, j](const QString &text) { Einfuegen(r, j, text); },
                [this, r] { return ZeileAlsText(r); });
        QLineEdit *bemerkung = zeile->Edit3;
        ZwischenablageUmleiten(bemerkung, {}, [this, r, bemerkung] {
            const QString teil = bemerkung->selectedText();
            // A selection of the whole remark counts as no selection: in "A - B", copying with "A"
            // selected gives "A", but with everything selected it gives the complete row as text.
            return !teil.isEmpty() && teil != bemerkung->text() ? teil : ZeileAlsText(r);
        });
    }
    return PFeld;
}

// Bottom band with the results.
QWidget *TFMain::ergebnisBandBauen(QWidget *eltern)
{
    QBoxLayout *unten = Reihe(4, 6);
    QFrame *PUnten = band("PUnten", 60, unten, eltern);
    PT->setFarbe(Farben[0]);
    PT->setSchrift(Weiss, true, 16);
    PT->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // PT was created as a child of the window; adding it to the column's layout moves it into the
    // result band. The rows keep their pointer to the same panel.
    unten->addWidget(kopfUeber("PAnzTipps", QStringLiteral("Tipps"), PT, PUnten));

    Panel4 = new TPanel(QStringLiteral("Panel4"), QString(), PUnten);
    Panel4->setFarbe(Farben[0]);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cbAlle = new QCheckBox(Panel4);
    cbAlle->setObjectName(QStringLiteral("cbAlle"));
    cbAlle->setToolTip(QStringLiteral("Alle Spiele tippen"));
    // The signal is clicked and not toggled, because the box is also set from code, by the history
    // and by "Neu". With toggled, restoring the box would mark or unmark all rows over the
    // restored ones.
    verbinde(cbAlle, &QCheckBox::clicked, this, &TFMain::cbAlleClick);
    auto *mitte = new QHBoxLayout(Panel4);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(cbAlle, 0, Qt::AlignCenter);
    unten->addWidget(kopfUeber("PAlle", QStringLiteral("Alle"), Panel4, PUnten));

    // The button is a member because FormCreate gives it its text on two lines later.
    BQDel = grosserKnopf("BQDel", BildQuotenLoeschen, QString(), PUnten);
    verbinde(BQDel, &QPushButton::clicked, this, &TFMain::BQDelClick);
    unten->addWidget(BQDel);
    QPushButton *BBerechnen = grosserKnopf("BBerechnen", BildBerechnen, QStringLiteral("Berechnen"), PUnten);
    QFont fett = BBerechnen->font();
    fett.setBold(true);
    BBerechnen->setFont(fett);
    verbinde(BBerechnen, &QPushButton::clicked, this, &TFMain::BBerechnenClick);
    unten->addWidget(BBerechnen);

    unten->addWidget(gewinnBauen(PUnten));
    unten->addWidget(summenBauen(PUnten), 1);
    unten->addWidget(hilfeBilderBauen(PUnten));
    return PUnten;
}

// Combined odds, stake and win on dark grey.
QWidget *TFMain::gewinnBauen(QWidget *eltern)
{
    auto *PGewAng = new QFrame(eltern);
    PGewAng->setObjectName(QStringLiteral("PGewAng"));
    HintergrundSetzen(PGewAng, Dunkelgrau);
    auto *gewinn = new QGridLayout(PGewAng);
    gewinn->setContentsMargins(4, 2, 4, 3);
    gewinn->setSpacing(2);
    PFaktor = ErgebnisPanel(QStringLiteral("PFaktor"), 13, PGewAng);
    PEinsatz2 = ErgebnisPanel(QStringLiteral("PEinsatz2"), 13, PGewAng);
    // This repeats the stake that kopfBauen entered, since that text was set before EEinsatzChange
    // was connected. Later changes arrive through the connection.
    PEinsatz2->setText(QStringLiteral("10"));
    PGewinn = ErgebnisPanel(QStringLiteral("PGewinn"), 13, PGewAng);
    PGewinn->setSchrift(Hellgelb, true, 13);
    const QString titel[] = {QStringLiteral("Quote"), QStringLiteral("Einsatz"), QStringLiteral("Gewinn")};
    // Captions and panels are paired by position, so both arrays must keep the same order.
    TPanel *werte[] = {PFaktor, PEinsatz2, PGewinn};
    for (int k = 0; k < 3; ++k) {
        gewinn->addWidget(weisseSchrift(titel[k], Qt::AlignCenter, PGewAng), 0, k);
        gewinn->addWidget(werte[k], 1, k);
        gewinn->setColumnMinimumWidth(k, 76);
    }
    gewinn->setRowStretch(1, 1);
    return PGewAng;
}

// Fairness index, payout share and bookmaker's commission of the whole bet.
QWidget *TFMain::summenBauen(QWidget *eltern)
{
    auto *PRest = new QFrame(eltern);
    PRest->setObjectName(QStringLiteral("PRest"));
    auto *rest = new QGridLayout(PRest);
    rest->setContentsMargins(0, 0, 0, 0);
    rest->setSpacing(1);
    PFIGes = ErgebnisPanel(QStringLiteral("PFIGes"), 13, PRest);
    PAT = ErgebnisPanel(QStringLiteral("PAT"), 13, PRest);
    PProvi = ErgebnisPanel(QStringLiteral("PProvi"), 13, PRest);
    // The hint describes the games behind the shown index, so it is worked out anew when the panel
    // reports that it was written, including when "Neu" clears it.
    verbinde(PFIGes, &TPanel::beschrieben, this, &TFMain::kombiHinweisSetzen);
    const QString namen[] = {QStringLiteral("Fairniss-Index"), QStringLiteral("Ausschüttungsanteil in %"),
                             QStringLiteral("Buchmacherprovision in %")};
    // This order fixes the rows of the grid, and hilfeBilderBauen lists its pictures in the same
    // order; a changed order here needs the same change there.
    TPanel *summen[] = {PFIGes, PAT, PProvi};
    for (int k = 0; k < 3; ++k) {
        auto *name = new QLabel(namen[k], PRest);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rest->addWidget(name, k, 0);
        summen[k]->setMinimumWidth(80);
        rest->addWidget(summen[k], k, 1);
    }
    return PRest;
}

// Help pictures beside the three rows of PRest, top to bottom.
QWidget *TFMain::hilfeBilderBauen(QWidget *eltern)
{
    auto *Panel12 = new QWidget(eltern);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *hilfen = new QVBoxLayout(Panel12);
    hilfen->setContentsMargins(0, 0, 0, 0);
    hilfen->setSpacing(1);
    // The names count downwards from the top: Image3 belongs to the fairness index, Image2 to the
    // payout share and Image1 to the commission. zugangBenennen gives them their accessible names
    // by these object names.
    const std::pair<const char *, void (TFMain::*)()> bilder[] = {
        {"Image3", &TFMain::Image3Click}, {"Image2", &TFMain::Image2Click}, {"Image1", &TFMain::Image1Click}};
    for (const auto &[name, handler] : bilder) {
        auto *bild = new QToolButton(Panel12);
        bild->setObjectName(QLatin1String(name));
        bild->setIcon(HilfeBildKlein());
        bild->setIconSize(QSize(14, 14));
        bild->setAutoRaise(true);
        bild->setFocusPolicy(Qt::NoFocus);
        bild->setToolTip(QStringLiteral("Hilfe dazu"));
        bild->setFixedSize(18, 16);
        hilfen->addWidget(bild);
        verbinde(bild, &QToolButton::clicked, this, handler);
    }
    return Panel12;
}

// Uses the actions in Befehl, so it must run after aktionenBauen. An action shown both here and in
// the toolbar is the same object, so its enabled state is shared.
void TFMain::menueBauen()
{
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *datei = Menue(MainMenu1, QStringLiteral("&Datei"),
                         {Befehl.neu, Befehl.oeffnen, Befehl.speichern, Befehl.speichernUnter, Befehl.importieren,
                          nullptr, Befehl.drucken, nullptr, Befehl.beenden});
    // The list of recent files is handed over as a function and not as a finished list. A chosen
    // entry goes through ZuletztOeffnen, which first asks about unsaved changes.
    ZuletztMenue(
        datei, Befehl.oeffnen, [] { return Zuletzt::dateien(Zuletzt::Quotenblatt); },
        [this](const QString &pfad) { ZuletztOeffnen(pfad); });
    Menue(MainMenu1, QStringLiteral("&Bearbeiten"),
          {Befehl.rueckgaengig, Befehl.wiederholen, nullptr, Befehl.alleTipps, Befehl.quotenLoeschen, Befehl.berechnen,
           nullptr, Befehl.wettbuch});
    // The system bet, after the planner and the calendar; the fair odds and the journal after it.
    Menue(MainMenu1, QStringLiteral("E&xtras"),
          {Befehl.planer, Befehl.kalender, Befehl.system, Befehl.faireQuoten, Befehl.wettbuchOeffnen, nullptr,
           Befehl.optionen});
    HilfeMenue(MainMenu1, Befehl.inhalt, Befehl.suchen, Befehl.programmordner, Befehl.info);
}

// Sets up the title and the dialogs, fills the sheet from the start file or with the demonstration
// bet, and calculates it once. The state is remembered as saved only at the end, so a sheet the
// user hasn't touched closes without a question.
void TFMain::FormCreate()
{
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    BQDel->setText(QStringLiteral("Alle Quoten\nlöschen"));
    // The folder is only a first value: BSaveClick and Button2Click replace it with the one from
    // Zuletzt before they show their dialogs.
    OD1 = {QStringLiteral("Datei öffnen"), DateiFilter, 1, QStringLiteral("qsvx"), DatenPfad, QString()};
    SD1 = {QStringLiteral("Datei speichern"), DateiFilter, 1, QStringLiteral("qsvx"), DatenPfad, QString()};

    // A configured start file excludes the demonstration bet even when it can't be loaded; the
    // rows then stay empty and the stake stays at "10".
    const QString startDatei = Optionen.StartDateiQuotenblatt();
    if (!startDatei.isEmpty()) {
        Schutz([&] { QuotenblattLaden(startDatei); }); // a failed start file doesn't stop the creation
    } else {
        for (int r = 0; r < 3; ++r) {
            for (int j = 0; j < 3; ++j)
                Edits[r][j]->setText(QLatin1String(DemoQuoten[r][j]));
            RGTipps[r]->setItemIndex(DemoTipps[r]);
            cbTipps[r]->setChecked(true);
        }
        setWindowTitle(Fenstertitel(QStringLiteral("Demo-Daten")));
        // The configured stake replaces the "10" from kopfBauen only with the demonstration bet; a
        // loaded file brings its own stake.
        if (!Optionen.EinsatzQuotenblatt().isEmpty())
            EEinsatz->setText(Optionen.EinsatzQuotenblatt());
    }

    // The quiet calculation can still throw, as Berechnen turns an error text into EFehler.
    // Without this Schutz the line after it would be skipped and the fresh sheet would count as
    // changed.
    Schutz([this] { Berechnen(true); });
    gespeicherterStand = stand();
}

// Holds what the user can enter: the stake, then for each row four texts, the mark and the tip, 1
// + 15 * 6 = 91 strings. Calculated results are left out, so "Berechnen" alone doesn't make a
// sheet count as changed.
QStringList TFMain::stand() const
{
    QStringList werte{EEinsatz->text()};
    for (int r = 0; r < AnzSpiele; ++r) {
        for (QLineEdit *edit : Edits[r])
            werte << edit->text();
        werte << QString::number(cbTipps[r]->isChecked()) << QString::number(RGTipps[r]->itemIndex());
    }
    return werte;
}

// Texts are compared, not numbers: an edit that is typed back counts as no change, while "2,5"
// turned into "2,50" does count.
bool TFMain::geaendert() const { return stand() != gespeicherterStand; }

// The state is passed as a function so that it can be read again after saving. BSaveClick returns
// no result; when its dialog is cancelled gespeicherterStand stays as it was and geaendert still
// gives true.
bool TFMain::AenderungenKlaeren()
{
    return Dialoge::aenderungenKlaeren(
        QStringLiteral("Das Quotenblatt wurde geändert. Sollen die Änderungen gespeichert werden?"),
        [this] { return geaendert(); }, [this] { BSaveClick(); });
}

// PEinsatz2 is not in the list, because it follows the stake field directly and so can't be out of
// date.
void TFMain::ergebnisVeraltet()
{
    for (TPanel *p : {PFaktor, PGewinn, PFIGes, PAT, PProvi})
        p->setVeraltet(true);
}

// The main window ends the program, whatever else is open: first the sheet's
// own changes, then those of the other windows (Befehle::endeErlaubt) are
// saved, discarded or the end is cancelled.
void TFMain::closeEvent(QCloseEvent *ereignis)
{
    // Starts as false, so that an error thrown during the questions or during saving keeps the
    // window open instead of losing the changes.
    bool erlaubt = false;
    // The other windows are asked only when the sheet's own question has not been cancelled,
    // because && stops at the first false.
    Schutz([&] { erlaubt = AenderungenKlaeren() && Befehle::endeErlaubt(); });
    if (!erlaubt) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    // Other windows may still be open, so closing this one wouldn't end the event loop by itself.
    QCoreApplication::quit();
}

// The history's state: stake, and per row the four texts, the mark and the
// tip as inputs; the rows' fairness indices and "Alle" come back with them.
TStand TFMain::verlaufLesen() const
{
    // The positions are a contract with verlaufSchreiben and verlaufVerbinden. In eingaben the
    // stake is at 0 and row r fills six places from 1 + 6r, so the third row (r = 2) has 13 to 18.
    // In anzeige row r has 2r and 2r + 1, and "Alle" comes last at 30.
    TStand s;
    s.eingaben << EEinsatz->text();
    for (int r = 0; r < AnzSpiele; ++r) {
        for (QLineEdit *edit : Edits[r])
            s.eingaben << edit->text();
        s.eingaben << cbTipps[r]->isChecked() << RGTipps[r]->itemIndex();
        s.anzeige << PFIs[r]->text() << PFIs[r]->veraltet();
    }
    s.anzeige << cbAlle->isChecked();
    return s;
}

// Reverses verlaufLesen and must read the same positions. The inputs of a row are written before
// its index panel, so whatever the row does to its index while the fields change is overwritten by
// the stored text and flag.
void TFMain::verlaufSchreiben(const TStand &s)
{
    FeldTextSetzen(EEinsatz, s.eingaben.value(0).toString());
    for (int r = 0; r < AnzSpiele; ++r) {
        const int e = 1 + r * 6, a = r * 2;
        for (int j = 0; j < 4; ++j)
            FeldTextSetzen(Edits[r][j], s.eingaben.value(e + j).toString());
        cbTipps[r]->setChecked(s.eingaben.value(e + 4).toBool()); // the row keeps AnzTipps in step
        RGTipps[r]->setItemIndex(s.eingaben.value(e + 5).toInt());
        PFIs[r]->setText(s.anzeige.value(a).toString());
        // The flag is set after the text, so that the stored flag is the one that remains.
        PFIs[r]->setVeraltet(s.anzeige.value(a + 1).toBool());
    }
    const bool alle = s.anzeige.value(2 * AnzSpiele).toBool();
    // Setting the box from code doesn't emit clicked, so cbAlleClick doesn't run over the marks
    // restored above; the panel's colour therefore has to be set here by hand.
    cbAlle->setChecked(alle);
    Panel4->setFarbe(Farben[alle ? 1 : 0]);
}

// Each input that verlaufLesen stores reports its changes here, as do the index panels. "Alle" has
// no connection of its own: a click on it reaches the history through the rows whose mark it
// changes.
void TFMain::verlaufVerbinden()
{
    auto melden = [this] { verlauf->geaendert(); };
    connect(EEinsatz, &QLineEdit::textChanged, verlauf, melden);
    verlauf->feldBeobachten(EEinsatz, 0);
    for (int r = 0; r < AnzSpiele; ++r) {
        for (int j = 0; j < 4; ++j) {
            connect(Edits[r][j], &QLineEdit::textChanged, verlauf, melden);
            // The number is the field's position in TStand::eingaben. The remark of the third row,
            // for example, is 1 + 2 * 6 + 3 = 16.
            verlauf->feldBeobachten(Edits[r][j], 1 + r * 6 + j);
        }
        connect(cbTipps[r], &QCheckBox::toggled, verlauf, melden);
        connect(RGTipps[r], &TRadioGroup::geaendert, verlauf, melden);
        connect(PFIs[r], &TPanel::beschrieben, verlauf, melden);
    }
}

// Pastes and imports write several fields at once; they go through here so that the history
// handles them as one step with the given text.
void TFMain::alsSchritt(const QString &text, const std::function<void()> &aenderung)
{
    verlauf->alsSchritt(text, aenderung);
}

QUndoStack *TFMain::verlaufStapel() const { return verlauf->stapel(); }

// Copies the raw texts without checking them, so invalid odds are found only by the code that gets
// the rows. The result is a snapshot that later edits don't change.
TSpielZeilen TFMain::zeilenLesen() const
{
    TSpielZeilen zeilen;
    for (int r = 0; r < AnzSpiele; ++r) {
        for (int j = 0; j < 4; ++j)
            zeilen[r].texte[j] = Edits[r][j]->text();
        zeilen[r].fiText = PFIs[r]->text();
        zeilen[r].markiert = cbTipps[r]->isChecked();
        zeilen[r].tipp = RGTipps[r]->itemIndex();
    }
    return zeilen;
}

// Writes all rows, including empty ones, so nothing of the former sheet remains in them. The stake
// is not part of the rows; callers set it themselves.
void TFMain::zeilenSchreiben(const TSpielZeilen &zeilen)
{
    for (int r = 0; r < AnzSpiele; ++r) {
        for (int j = 0; j < 4; ++j)
            FeldTextSetzen(Edits[r][j], zeilen[r].texte[j]);
        PFIs[r]->setText(zeilen[r].fiText);
        cbTipps[r]->setChecked(zeilen[r].markiert); // the row keeps AnzTipps in step
        RGTipps[r]->setItemIndex(zeilen[r].tipp);
    }
}

void TFMain::BBerechnenClick() { Berechnen(false); }

// AkkuBerechnen works on a copy of the texts and returns whatever parts it could determine. Those
// parts are shown first and the error is thrown last, so a bet that fails as a whole can still
// update the fairness indices of its rows. Callers must expect EFehler, even with leise set.
void TFMain::Berechnen(bool leise)
{
    const TAkkuErgebnis erg = AkkuBerechnen(zeilenLesen(), EEinsatz->text(), leise);
    // A row without a value keeps the index text it had; an empty optional doesn't mean an empty
    // text.
    for (int r = 0; r < AnzSpiele; ++r)
        if (erg.fiTexte[r])
            PFIs[r]->setText(*erg.fiTexte[r]);
    if (erg.summen) {
        PFaktor->setText(erg.summen->faktor);
        PFIGes->setText(erg.summen->fiGes);
        PAT->setText(erg.summen->ausschuettung);
        PProvi->setText(erg.summen->provision);
    }
    if (erg.gewinn)
        PGewinn->setText(*erg.gewinn);
    // The tax hint is renewed only when both sums and win are there, since it is worked out from
    // the same marked odds and stake.
    if (erg.summen && erg.gewinn)
        PGewinn->setToolTip(gewinnSteuerHinweis());
    if (erg.hinweis)
        HinweisZeigen(*erg.hinweis);
    if (!erg.fehler.isEmpty())
        throw EFehler(erg.fehler);
}

// Clears the three odds of each row and its fairness index; remarks, marks, tips and the stake
// stay.
void TFMain::BQDelClick()
{
    for (const auto &edits : Edits)
        for (int j = 0; j < 3; ++j)
            edits[j]->clear();
    for (TPanel *fi : PFIs)
        fi->clear();
}

void TFMain::cbAlleClick()
{
    const bool alle = cbAlle->isChecked();
    for (QCheckBox *cb : cbTipps)
        cb->setChecked(alle); // only rows that change run their bookkeeping
    Panel4->setFarbe(Farben[alle ? 1 : 0]);
}

void TFMain::AlleTippsMarkierenClick()
{
    // setChecked doesn't emit clicked, so the handler has to be called explicitly to carry the
    // mark to the rows.
    cbAlle->setChecked(true);
    cbAlleClick();
}

void TFMain::EEinsatzChange() { PEinsatz2->setText(EEinsatz->text()); }

void TFMain::BSaveClick()
{
    // LFile holds a full path after loading but only a file name after saving; taking the name
    // part works for both.
    SD1.dateiName = QFileInfo(LFile).fileName();
    if (!OD1.dateiName.isEmpty())
        SD1.dateiName = OD1.dateiName; // the file last chosen for opening wins
    SD1.ordner = Zuletzt::ordner(Zuletzt::Quotenblatt);
    if (!Dialoge::speichern(SD1, this))
        return;
    speichernNach(SD1.dateiName);
}

// "Speichern": into the sheet's file without a question; a sheet that has
// none yet is saved under a name.
void TFMain::SpeichernClick()
{
    // A file that has been deleted or moved since it was opened isn't silently created again at
    // the old place; the user is asked for a name instead.
    if (DateiPfad.isEmpty() || !QFileInfo(DateiPfad).isFile())
        BSaveClick();
    else
        speichernNach(DateiPfad);
}

// Everything that can stop the save comes before the write: a stake that can't be converted
// throws, and a "Nein" to the warning about remarks returns. The window's title, path and saved
// state change only after the write, so a write that throws leaves the sheet counted as changed.
void TFMain::speichernNach(const QString &pfad)
{
    TQuotenblatt blatt;
    blatt.zeilen = zeilenLesen();
    blatt.Wetteinsatz = TQuotenblatt::einsatzAusText(EEinsatz->text()); // may throw: nothing written yet
    if (!BemerkungenSpeicherbar())
        return;
    // The record last loaded or saved is passed along as the basis for the new one; it is empty
    // for a sheet that has no file yet.
    const QByteArray satz = blatt.alsBytes(Satzpuffer);
    SatzDatei::schreiben(pfad, satz);

    setWindowTitle(Fenstertitel(pfad));
    LFile = QFileInfo(pfad).fileName();
    DateiPfad = pfad;
    Satzpuffer = satz;
    // Needed after a successful write, otherwise closing the window would ask about changes that
    // are already in the file.
    gespeicherterStand = stand();
    Zuletzt::merken(Zuletzt::Quotenblatt, pfad);
}

// The file keeps the remarks in its code page: characters it lacks would
// come back as others. They are named before the save, which the user may
// still make (the file's format stays as it is).
bool TFMain::BemerkungenSpeicherbar()
{
    QStringList zeilen;
    for (int r = 0; r < AnzSpiele; ++r) {
        const QStringList fehlend = OhneAnsi(Edits[r][3]->text());
        if (!fehlend.isEmpty())
            zeilen << QStringLiteral("Die Bemerkung von Spiel %1 enthält Zeichen, die in der Datei nicht gespeichert "
                                     "werden können: %2.")
                          .arg(r + 1)
                          .arg(fehlend.join(QStringLiteral(", ")));
    }
    // Without such characters there is no question. Otherwise anything but "Ja" gives false, and
    // speichernNach ends without having written.
    if (zeilen.isEmpty())
        return true;
    return Dialoge::zeige(Dialoge::Typ::Warnung,
                          zeilen.join(QLatin1Char('\r')) + QStringLiteral(" Trotzdem speichern?"),
                          Dialoge::Ja | Dialoge::Nein) == Dialoge::Ja;
}

// "Neu": an empty sheet with the default stake, after the question about
// unsaved changes.
void TFMain::NeuClick()
{
    if (!AenderungenKlaeren())
        return;
    zeilenSchreiben(TSpielZeilen{}); // no odds, marks, tips or remarks
    const QString einsatz = Optionen.EinsatzQuotenblatt();
    EEinsatz->setText(einsatz.isEmpty() ? QStringLiteral("10") : einsatz);
    cbAlle->setChecked(false);
    Panel4->setFarbe(Farben[0]);
    // The panels are cleared after the fields, because writing the rows and the stake marks
    // results as stale. PEinsatz2 needs no clearing; it has followed the new stake.
    for (TPanel *p : {PFaktor, PGewinn, PFIGes, PAT, PProvi})
        p->clear();
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    LFile.clear();
    DateiPfad.clear();
    // Otherwise the first save of the new sheet would be built on the record of the former file.
    Satzpuffer.clear();
    // BSaveClick prefers this name to the one in LFile, so without clearing it the new sheet would
    // be offered under the name of the file opened before.
    OD1.dateiName.clear();
    // Taken from the fields after all of them are written, so that the empty sheet counts as
    // unchanged.
    gespeicherterStand = stand();
    // Comes last, so that the steps recorded while clearing are dropped too and undo can't bring
    // back the former sheet under no file name.
    verlauf->neuBeginnen();
}

void TFMain::Button2Click()
{
    // The question comes before the file dialog; if it is cancelled, neither the sheet nor the
    // dialog's settings change.
    if (!AenderungenKlaeren())
        return;
    OD1.ordner = Zuletzt::ordner(Zuletzt::Quotenblatt);
    if (Dialoge::oeffnen(OD1, this))
        QuotenblattLaden(OD1.dateiName);
}

// An entry of "Zuletzt geöffnet"; a file that is gone leaves the list.
void TFMain::ZuletztOeffnen(const QString &pfad)
{
    if (AenderungenKlaeren() && Dialoge::zuletztVorhanden(Zuletzt::Quotenblatt, pfad))
        QuotenblattLaden(pfad);
}

// The caller has to settle unsaved changes first, as the sheet is replaced without asking. A path
// that isn't a file is ignored without a message. Nothing is calculated here; FormCreate does that
// itself after loading the start file.
void TFMain::QuotenblattLaden(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return;
    // File and record are read completely before the first field is written, so an error in either
    // leaves the present sheet as it is.
    const QByteArray satz = SatzDatei::lesen(pfad, TQuotenblatt::Groesse);
    const TQuotenblatt blatt = TQuotenblatt::ausBytes(satz);
    zeilenSchreiben(blatt.zeilen);
    EEinsatz->setText(TQuotenblatt::einsatzAlsText(blatt.Wetteinsatz));
    setWindowTitle(Fenstertitel(QFileInfo(pfad).fileName()));
    LFile = pfad;
    DateiPfad = pfad;
    // Kept so that the next save can hand this record to alsBytes.
    Satzpuffer = satz;
    // The state is read back from the fields and not from the file's values, so that a text a
    // field shows differently from the file doesn't count as a change by the user.
    gespeicherterStand = stand();
    Zuletzt::merken(Zuletzt::Quotenblatt, pfad);
    verlauf->neuBeginnen();
}

// Goes through closeEvent, so the questions about unsaved changes are the same as for the window's
// own close button.
void TFMain::BBeendenClick() { close(); }

// All fifteen rows at full height, whatever part of them the window shows.
void TFMain::BPrintClick()
{
    // Both widgets are looked up by the object names that aufbauen and zeilenBauen gave them, so a
    // renamed widget would no longer be found for printing.
    PanelDrucken(findChild<QWidget *>(QStringLiteral("PHaupt")), this,
                 findChild<QScrollArea *>(QStringLiteral("PFeld")));
}

void TFMain::BKalClick() { Befehle::ausfuehren(Befehle::Kalender); }
void TFMain::Info1Click() { Befehle::ausfuehren(Befehle::Info); }

void TFMain::BOptionenClick() { Befehle::ausfuehren(Befehle::OptionenZeigen); }
void TFMain::BPlanerClick() { Befehle::ausfuehren(Befehle::PlanerZeigen); }
void TFMain::BSystemClick()
{
    // The rows are handed over as a function, so each call of it gives the sheet as it stands then
    // and not as it was when the window was opened.
    SystemwetteZeigen(this, [this] { return zeilenLesen(); });
}

void TFMain::FaireQuotenClick(const QString &quote1, const QString &quote0, const QString &quote2)
{
    // The window may outlive the sheet's rows by a moment at the end.
    FaireQuotenZeigen(this, quote1, quote0, quote2,
                      [sheet = QPointer<TFMain>(this)] { return sheet ? sheet->zeilenLesen() : TSpielZeilen{}; });
}

// The marked games as the sheet was last worked out, by the chosen method.
void TFMain::kombiHinweisSetzen()
{
    const QString beschreibung = QStringLiteral("Produkt der Fairniss-Indizes der getippten Spiele");
    // An empty index means there is no current result to explain, as after "Neu", so the tooltip
    // is removed too.
    const QString hinweis = PFIGes->text().isEmpty() ? QString() : KombiFairText(zeilenLesen(), GewaehlteMethode());
    PFIGes->setToolTip(hinweis);
    // Setting the description replaces the whole text, so the fixed sentence is always put in
    // front of the hint. The same sentence is in zugangBenennen; a change of wording belongs in
    // both places.
    PFIGes->setAccessibleDescription(hinweis.isEmpty() ? beschreibung : beschreibung + QLatin1Char('\n') + hinweis);
}

// Renews the hints without any field being written, for when only the method returned by
// GewaehlteMethode has changed: the panels then send no signal that would do it.
void TFMain::FaireHinweiseErneuern()
{
    for (auto *zeile : findChildren<TfrfrTippFeld *>())
        zeile->FIHinweisSetzen();
    kombiHinweisSetzen();
}

void TFMain::BHilfeClick() { HilfeThema(IDH_INHALT); }
void TFMain::Inhalt1Click() { HilfeThema(IDH_INHALT); }
void TFMain::Suchen1Click() { HilfeSuchen(); }
void TFMain::FormHelp() { HilfeInhalt(IDH_QUOTENBLATT); }

// Help pictures beside "Buchmacherprovision in %", "Ausschüttungsanteil in %" and "Fairniss-Index".
void TFMain::Image1Click() { HilfeThema(IDH_BUCHMACHERPROVISION); }
void TFMain::Image2Click() { HilfeThema(IDH_AUSSCHUETTUNGSANTEIL); }
void TFMain::Image3Click() { HilfeThema(IDH_FAIRNISS_INDEX); }

void TFMain::ProgrammordnerinAnwendungsdateienffnen1Click()
{
    AdresseOeffnen(QUrl::fromLocalFile(DatenPfad)); // without a file manager: the path to copy
}

// Has to run after aufbauen, since each name below is matched with the object name of a finished
// widget. The first loop uses the names "frSpiel1" to "frSpiel15" directly and needs all of them
// to exist.
void TFMain::zugangBenennen()
{
    for (int r = 1; r <= AnzSpiele; ++r)
        findChild<TfrfrTippFeld *>(QStringLiteral("frSpiel%1").arg(r))->ZugangBenennen(r);
    ZugangBenennen(
        this,
        {{"EEinsatz", QStringLiteral("Wetteinsatz in EUR"), QStringLiteral("Einsatz der Kombiwette in ganzen Euro")},
         {"PT", QStringLiteral("Tipps"), QStringLiteral("Zahl der getippten Spiele")},
         {"Panel4", QStringLiteral("Alle"), QStringLiteral("Grün, wenn alle Spiele getippt werden")},
         {"cbAlle", QStringLiteral("Alle Spiele tippen"), {}},
         {"BQDel", QStringLiteral("Alle Quoten löschen"), QStringLiteral("Löscht die Quoten aller Spiele")},
         {"PFaktor", QStringLiteral("Quote"), QStringLiteral("Gesamtquote der getippten Spiele")},
         {"PEinsatz2", QStringLiteral("Einsatz"), QStringLiteral("Wetteinsatz in EUR")},
         {"PGewinn", QStringLiteral("Gewinn"), QStringLiteral("Gewinn der Kombiwette in EUR")},
         {"PFIGes", QStringLiteral("Fairniss-Index"),
          QStringLiteral("Produkt der Fairniss-Indizes der getippten Spiele")},
         {"PAT", QStringLiteral("Ausschüttungsanteil in %"), {}},
         {"PProvi", QStringLiteral("Buchmacherprovision in %"), {}}});
    // The help pictures share their names with the clear icons of the rows.
    ZugangBenennen(findChild<QWidget *>(QStringLiteral("Panel12")),
                   {{"Image3", QStringLiteral("Hilfe zum Fairniss-Index"), {}},
                    {"Image2", QStringLiteral("Hilfe zum Ausschüttungsanteil"), {}},
                    {"Image1", QStringLiteral("Hilfe zur Buchmacherprovision"), {}}});
    BildknoepfeBenennen(this);
}

// The journal. The bet goes in as the window computes it: "Berechnen"'s
// checks and messages first, so only a bet the sheet can calculate is
// offered for entry, and the figures shown are those of that bet.
void TFMain::BWettbuchClick()
{
    // The result is fetched here because the call below returns nothing; both work on the same
    // inputs. That call shows the figures and the messages and may leave this method with EFehler.
    // If it returns, a hint still prevents the entry, as does a result without sums.
    const TAkkuErgebnis erg = AkkuBerechnen(zeilenLesen(), EEinsatz->text(), false);
    BBerechnenClick();
    if (erg.hinweis || !erg.fehler.isEmpty() || !erg.summen)
        return;
    TWettvorschlag v;
    v.art = TWettvorschlag::Art::Kombi;
    v.einsatzText = EEinsatz->text();
    for (int r = 0; r < AnzSpiele; ++r) {
        const int tipp = RGTipps[r]->itemIndex();
        // Unmarked rows and rows without one of the three tips are left out, so AusgangVonTipp
        // below only gets 0 to 2.
        if (!cbTipps[r]->isChecked() || tipp < 0 || tipp > 2)
            continue;
        // The odds are passed on as typed, taken from the field of the tipped outcome, and the
        // stake above likewise as text; nothing is converted here.
        v.spiele.push_back({Edits[r][3]->text(), tipp, Edits[r][AusgangVonTipp(tipp)]->text(), false});
    }
    Befehle::wetteEintragen(v);
}

void TFMain::BWettbuchOeffnenClick() { Befehle::ausfuehren(Befehle::WettbuchZeigen); }

// Multiplies the odds of the marked tips and passes the product on with the stake in cents. For
// odds "1,5" and "2,0" and a stake of "10" that is 3.0 and 1000. A text that is no number ends in
// the catch block and gives an empty hint.
QString TFMain::gewinnSteuerHinweis() const
{
    try {
        long double quote = 1;
        for (int r = 0; r < AnzSpiele; ++r) {
            const int tipp = RGTipps[r]->itemIndex();
            if (cbTipps[r]->isChecked() && tipp >= 0 && tipp <= 2)
                quote *= TextZuZahl(Edits[r][AusgangVonTipp(tipp)]->text());
        }
        const long double einsatz = TextZuZahl(EEinsatz->text());
        // Written as a negation so that a value that isn't a number is rejected as well. The upper
        // limit keeps the amount in cents below 1e14, far inside the range of a 64-bit integer.
        if (!(einsatz > 0 && einsatz < 1e12L))
            return QString();
        return Befehle::steuerHinweis(static_cast<std::int64_t>(einsatz * 100), static_cast<double>(quote));
    } catch (const EFehler &) {
        return QString(); // a stake "Einsatz?" has no payout to name
    }
}

// Games of a football-data file into the sheet's rows: the dialog FImport
// says which rows get which odds and remark.
void TFMain::BImportClick()
{
    // A row counts as empty only when all four texts are, the remark included; its mark and its
    // tip are not looked at.
    std::array<bool, AnzSpiele> leer{};
    for (int r = 0; r < AnzSpiele; ++r) {
        leer[static_cast<std::size_t>(r)] = true;
        for (QLineEdit *e : Edits[static_cast<std::size_t>(r)])
            leer[static_cast<std::size_t>(r)] = leer[static_cast<std::size_t>(r)] && e->text().isEmpty();
    }
    // No value means that there is nothing to take over. The sheet is untouched up to this point,
    // so returning needs no undoing.
    const std::optional<std::vector<TImportZeile>> zeilen = TFImport::Ausfuehren(leer, this);
    if (!zeilen)
        return;
    alsSchritt(QStringLiteral("Spiele importieren"), [&] {
        for (const TImportZeile &z : *zeilen) {
            auto &edits = Edits[static_cast<std::size_t>(z.zeile)];
            for (std::size_t i = 0; i < 3; ++i) // screen order into the fields by outcome
                FeldTextSetzen(edits[AusgangReihe[i]], z.quoten[i]);
            // Longer remarks are cut at the end to BemerkungLaenge characters.
            FeldTextSetzen(edits[3], z.bemerkung.left(BemerkungLaenge));
            edits[3]->setCursorPosition(0); // the teams in sight, not the end
        }
    });
}

// Passes the odds in the order "1", "0", "2" followed by the remark, hence the indices 1, 0, 2, 3.
QString TFMain::ZeileAlsText(int zeile) const
{
    const auto &e = Edits[static_cast<std::size_t>(zeile)];
    return Import::ZeileAlsText(e[1]->text(), e[0]->text(), e[2]->text(), e[3]->text());
}

// Handles three kinds of text: blank text is ignored, a single number goes into the field that has
// the cursor, and a block fills whole rows from this one down. Only the single number makes use of
// feld; a block lands in the same columns whichever odds field it is pasted into.
void TFMain::Einfuegen(int zeile, int feld, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    QLineEdit *ziel = Edits[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(feld)];
    // The whole text is interpreted before any field is written, so a text with an error changes
    // nothing in the sheet.
    const Import::Einfuegung e = Import::LeseEinfuegung(text);
    if (!e.fehler.isEmpty()) {
        Dialoge::zeige(Dialoge::Typ::Fehler, e.fehler);
        return;
    }
    if (e.einzelneZahl) {
        alsSchritt(QStringLiteral("Einfügen"), [&] { QuoteEintippen(ziel, e.zahl); });
        return;
    }
    // zeile counts from 0: a paste into game 13 has zeile = 12 and room for 15 - 12 = 3 rows. Of a
    // block of five, three are written and two are reported below.
    const int platz = AnzSpiele - zeile;
    const int anzahl = std::min<int>(platz, static_cast<int>(e.zeilen.size()));
    alsSchritt(QStringLiteral("Einfügen"), [&] {
        for (int k = 0; k < anzahl; ++k) {
            const Import::EingefuegteZeile &z = e.zeilen[static_cast<std::size_t>(k)];
            auto &edits = Edits[static_cast<std::size_t>(zeile + k)];
            for (std::size_t i = 0; i < 3; ++i) // screen order into the fields by outcome
                FeldTextSetzen(edits[AusgangReihe[i]], z.quoten[i]);
            // A block without remarks leaves those already in the rows in place, while an empty
            // remark in a block that has them clears the field.
            if (z.mitBemerkung) {
                FeldTextSetzen(edits[3], z.bemerkung.left(BemerkungLaenge));
                edits[3]->setCursorPosition(0);
            }
        }
    });
    if (static_cast<int>(e.zeilen.size()) > platz) {
        const int erste = e.zeilen[static_cast<std::size_t>(platz)].zeile;
        const int letzte = e.zeilen.back().zeile;
        const int ueber = static_cast<int>(e.zeilen.size()) - platz;
        const QString welche = ueber == 1
                                   ? QStringLiteral("die Zeile %1").arg(erste)
                                   : QStringLiteral("%1 Zeilen, von Zeile %2 bis %3").arg(ueber).arg(erste).arg(letzte);
        Dialoge::zeige(Dialoge::Typ::Information,
                       QStringLiteral("Das Quotenblatt hat 15 Spiele; ab Spiel %1 war Platz für %2 Zeilen des "
                                      "eingefügten Texts. Nicht eingefügt wurden %3.")
                           .arg(zeile + 1)
                           .arg(platz)
                           .arg(welche));
    }
}
