/*
 * Builds the odds-sheet window in code and moves a bet between its widgets, the calculation and a
 * record file. The constructor creates the widgets, names them for accessibility by looking up
 * their object names, then fills them from the start file or the demonstration bet. From then on
 * the widgets themselves hold the bet: zeilenLesen copies the rows out for AkkuBerechnen and for
 * saving, and zeilenSchreiben puts a loaded sheet back. Toolbar buttons and menu entries share
 * their handlers. LFile and Satzpuffer carry the last file name and record from one load or save
 * to the next.
 */
#include "oddssheet/main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/befehle.h"
#include "app/bilder.h"
#include "app/formen.h"
#include "app/hilfe.h"
#include "app/logic/fehler.h"
#include "app/logic/satzdatei.h"
#include "app/logic/var_def.h"
#include "app/schutz.h"
#include "app/zugang.h"
#include "oddssheet/frTippFeld.h"
#include "oddssheet/logic/akkumulator.h"
#include "oddssheet/logic/quotenblatt.h"
#include "settings/logic/optionensatz.h"

// Global access to the window. The destructor sets it back to null, so it must be tested by code
// that can run after the window is gone.
TFMain *FMain = nullptr;
// FormCreate sets this around its first calculation. BBerechnenClick passes it on to
// AkkuBerechnen, which can so tell the run at program start from one started by the user.
bool amStarten = false;

namespace {

// Colours are numbers of the form 0xBBGGRR, with red in the low byte. Rot is therefore 0x0000FF,
// and Hellgelb is 159 * 65536 + 255 * 256 + 255 = 10485759. Written the web way, as RRGGBB, red
// and blue would change places.
constexpr int Weiss = 0xFFFFFF;
constexpr int Rot = 0x0000FF;
constexpr int Grau = 6052956;       // RGB(92, 92, 92)
constexpr int Hellgelb = 10485759;  // RGB(255, 255, 159)
constexpr int Feldfarbe = 16765864; // RGB(168, 211, 255)

// The demonstration bet, shown when no start file is configured. Odds by
// column: "0", "1", "2"; the tip as item index.
const char *const DemoQuoten[3][3] = {{"3,8", "4,45", "1,6"}, {"4,2", "1,48", "5,0"}, {"3,2", "2,85", "2,2"}};
// One tip for each row of DemoQuoten, in the same order. FormCreate runs over r = 0 to 2 in both
// tables, so they must keep the same length.
constexpr int DemoTipps[3] = {2, 0, 2};

// Label and pattern stand on either side of the bar. The open and the save dialog share this text,
// so both offer the same files.
const QString DateiFilter = QStringLiteral("Quotenblatt-Datei|*.qsvx");

// The scroll box's content: rows stay at their place and widen with it.
class TZeilenFlaeche : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Takes effect on direct children only, so widgets inside a row are left to the row. With the
    // minimum width of 860 a row gets 854; as it starts at x = 5 it ends at 859, just inside the
    // right edge.
    void resizeEvent(QResizeEvent *ereignis) override
    {
        QWidget::resizeEvent(ereignis);
        for (auto *zeile : findChildren<TfrfrTippFeld *>(Qt::FindDirectChildrenOnly))
            zeile->resize(width() - 6, zeile->height());
    }
};

// Both steps are needed: the palette only stores the colour, and a plain child widget doesn't
// paint its Window colour until automatic filling is turned on.
void setzeHintergrund(QWidget *w, int farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Farbe(farbe));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The panel is returned without a parent. It gets one, and with it an owner, when the caller adds
// it to a layout that is installed on a widget.
TPanel *ergebnisPanel(const char *name, const QString &text = QString())
{
    auto *panel = new TPanel(QLatin1String(name), text);
    panel->setFarbe(Grau);
    panel->setSchrift(Weiss, true, 13);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// QLabel draws its text in the WindowText role, so that role is changed and not Window. The labels
// stand on the dark grey of PGewAng, where the usual dark text would be hard to read.
QLabel *weisseSchrift(const QString &text, Qt::Alignment ausrichtung)
{
    auto *label = new QLabel(text);
    label->setAlignment(ausrichtung);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// The order matters: aufbauen creates the widgets and their object names, zugangBenennen finds
// them by these names, and FormCreate writes into the fields through the arrays that aufbauen
// filled.
TFMain::TFMain(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowOpacity(0.0); // the start window fades it in
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    setFont(schrift);

    aufbauen();
    zugangBenennen();
    // Run inside Schutz so that an error while filling the window doesn't leave the constructor.
    Schutz([this] { FormCreate(); });
    // FormCreate resets the flag itself; this covers the case that it ended early.
    amStarten = false;
}

// Clears the global pointer only if it points to this window, so the end of a second instance
// doesn't cut off the first.
TFMain::~TFMain()
{
    if (FMain == this)
        FMain = nullptr;
}

// Creates the whole window from top to bottom: toolbar, header with the stake, scrolling rows,
// result band, menu. Most widgets start without a parent and get one from the layout they are
// added to. Signals of the input widgets are connected near the end, when the panels their
// handlers write to exist.
void TFMain::aufbauen()
{
    auto *zentral = new QWidget;
    auto *spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    setCentralWidget(zentral);

    // Toolbar
    auto *PTool = new QFrame;
    PTool->setObjectName(QStringLiteral("PTool"));
    PTool->setFixedHeight(40);
    auto *werkzeuge = new QHBoxLayout(PTool);
    werkzeuge->setContentsMargins(2, 0, 2, 0);
    werkzeuge->setSpacing(0);
    // Takes the handler as a member pointer, so one line creates a button, places it and connects
    // it. The order of the calls below is the order on the toolbar.
    auto knopf = [this, werkzeuge](const char *name, int bild, const QString &tipp, void (TFMain::*handler)()) {
        auto *b = Werkzeugknopf(QLatin1String(name), bild, tipp);
        werkzeuge->addWidget(b);
        verbinde(b, &QToolButton::clicked, this, handler);
    };
    auto trenner = [werkzeuge] {
        auto *linie = new QFrame;
        linie->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        linie->setFixedSize(8, 32);
        werkzeuge->addWidget(linie);
    };
    knopf("BBeenden", BildBeenden, QStringLiteral("Beenden"), &TFMain::BBeendenClick);
    trenner();
    knopf("Button2", BildOeffnen, QStringLiteral("Quotenblatt öffnen"), &TFMain::Button2Click);
    knopf("BSave", BildSpeichern, QStringLiteral("Quotenblatt speichern unter"), &TFMain::BSaveClick);
    knopf("BPrint", BildDrucken, QStringLiteral("Drucken"), &TFMain::BPrintClick);
    trenner();
    knopf("BPlaner", BildPlaner, QStringLiteral("Planer (Fuchs sein)"), &TFMain::BPlanerClick);
    trenner();
    knopf("BKal", BildKalender, QStringLiteral("Kalender"), &TFMain::BKalClick);
    knopf("BOptionen", BildOptionen, QStringLiteral("Programmeinstellungen"), &TFMain::BOptionenClick);
    werkzeuge->addStretch();
    knopf("BHilfe", BildHilfe, QStringLiteral("Hilfe"), &TFMain::BHilfeClick);
    spalte->addWidget(PTool);

    // Everything below the toolbar
    auto *PHaupt = new QWidget;
    PHaupt->setObjectName(QStringLiteral("PHaupt"));
    auto *haupt = new QVBoxLayout(PHaupt);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    spalte->addWidget(PHaupt, 1);

    // Header with the stake
    auto *Panel2 = new QFrame;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(55);
    Panel2->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *kopf = new QHBoxLayout(Panel2);
    kopf->setContentsMargins(8, 4, 8, 4);
    kopf->setSpacing(12);
    auto *Label1 = new QLabel(QStringLiteral("Wählen Sie die Spiele, die getippt werden sollen, geben Sie deren Quoten "
                                             "an und bestimmen Sie Ihren Wetteinsatz:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Bold copy of the window font, used again for Label4 and BBerechnen and as the basis of the
    // larger stake font.
    QFont fett = font();
    fett.setBold(true);
    Label1->setFont(fett);
    kopf->addWidget(Label1, 1);

    auto *PEinsatz = new QFrame;
    PEinsatz->setObjectName(QStringLiteral("PEinsatz"));
    PEinsatz->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *einsatz = new QHBoxLayout(PEinsatz);
    einsatz->setContentsMargins(8, 2, 8, 2);
    auto *Label2 = new QLabel(QStringLiteral("Wetteinsatz"));
    Label2->setObjectName(QStringLiteral("Label2"));
    einsatz->addWidget(Label2);
    EEinsatz = Eingabefeld(QStringLiteral("EEinsatz")); // the stake has no length limit
    // textChanged isn't connected yet, so this doesn't reach EEinsatzChange, which would need
    // PEinsatz2. That panel is created further down with the same "10"; both start values must be
    // changed together.
    EEinsatz->setText(QStringLiteral("10"));
    EEinsatz->setAlignment(Qt::AlignCenter);
    QFont gross = fett;
    gross.setPixelSize(16);
    EEinsatz->setFont(gross);
    EEinsatz->setFixedSize(90, 30);
    TastenFilter::installieren(EEinsatz, TastenFilter::Regel::Ganzzahl);
    einsatz->addWidget(EEinsatz);
    auto *Label3 = new QLabel(QStringLiteral("EUR"));
    Label3->setObjectName(QStringLiteral("Label3"));
    einsatz->addWidget(Label3);
    kopf->addWidget(PEinsatz);

    auto *Label4 = new QLabel(QStringLiteral("Siehe Scrollbalken"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(fett);
    QPalette rot = Label4->palette();
    rot.setColor(QPalette::WindowText, Farbe(Rot));
    Label4->setPalette(rot);
    kopf->addWidget(Label4);
    haupt->addWidget(Panel2);

    // The game rows
    auto *PFeld = new QScrollArea;
    PFeld->setObjectName(QStringLiteral("PFeld"));
    PFeld->setFrameStyle(QFrame::NoFrame);
    PFeld->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PFeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The content follows the width of the scroll box but never goes below its minimum size. Under
    // 860 the horizontal bar appears instead of narrower rows.
    PFeld->setWidgetResizable(true);
    auto *flaeche = new TZeilenFlaeche;
    // Row n starts at y = 5 + (n - 1) * 50 and is 45 high, so it ends at n * 50. Row 2, for
    // example, reaches from 55 to 100. The extra 5 leaves the same gap below the last row as
    // between two rows.
    flaeche->setMinimumSize(860, 5 + AnzSpiele * 50);
    setzeHintergrund(flaeche, Feldfarbe);
    PFeld->setWidget(flaeche);
    haupt->addWidget(PFeld, 1);

    // Created before the rows because each row takes it in its constructor. It gets its look and
    // its place in the result band later.
    PT = new TPanel(QStringLiteral("PT"), QStringLiteral("0"));
    for (int i = 1; i <= AnzSpiele; ++i) {
        auto *zeile = new TfrfrTippFeld(PT, flaeche);
        zeile->setObjectName(QStringLiteral("frSpiel%1").arg(i));
        zeile->setGeometry(5, 5 + (i - 1) * 50, 900, 45);
        // Object names and captions count from 1, the arrays from 0: frSpiel1 is found at index 0.
        // The arrays only point to child widgets of the row, which stay owned by it.
        const int r = i - 1;
        PSpiele[r] = zeile->PSpiel;
        PFIs[r] = zeile->PFI;
        PSpiele[r]->setFarbe(Farben[0]);
        zeile->LNr->setText(QStringLiteral("Spiel %1").arg(i));
        // The index equals the digit in the field's name. The tab order below relies on it: from
        // BDel in frSpiel1 it goes to Edits[1][1], which is Edit1 in frSpiel2.
        Edits[r] = {zeile->Edit0, zeile->Edit1, zeile->Edit2, zeile->Edit3};
        RGTipps[r] = zeile->RGTipp;
        cbTipps[r] = zeile->cbTippen;
    }
    // Tab from the last field of one row to the first of the next.
    for (int r = 1; r < AnzSpiele; ++r)
        setTabOrder(flaeche->findChild<TfrfrTippFeld *>(QStringLiteral("frSpiel%1").arg(r))->BDel, Edits[r][1]);

    // Bottom band with the results
    auto *PUnten = new QFrame;
    PUnten->setObjectName(QStringLiteral("PUnten"));
    PUnten->setFixedHeight(60);
    PUnten->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *unten = new QHBoxLayout(PUnten);
    unten->setContentsMargins(4, 4, 4, 4);
    unten->setSpacing(6);
    // Puts a caption above the given content in a box 56 wide. The content takes the remaining
    // height, and adding it to the layout makes it a child of the box.
    auto kopfUeber = [](const char *name, const QString &titel, QWidget *inhalt) {
        auto *box = new QWidget;
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(56);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto *k = new TPanel(QString(), titel);
        k->setSchrift(0, true);
        l->addWidget(k);
        l->addWidget(inhalt, 1);
        return box;
    };
    PT->setFarbe(Farben[0]);
    PT->setSchrift(Weiss, true, 16);
    PT->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    unten->addWidget(kopfUeber("PAnzTipps", QStringLiteral("Tipps"), PT));

    Panel4 = new TPanel(QStringLiteral("Panel4"));
    Panel4->setFarbe(Farben[0]);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cbAlle = new QCheckBox;
    cbAlle->setObjectName(QStringLiteral("cbAlle"));
    cbAlle->setToolTip(QStringLiteral("Alle Spiele tippen"));
    auto *mitte = new QHBoxLayout(Panel4);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(cbAlle, 0, Qt::AlignCenter);
    unten->addWidget(kopfUeber("PAlle", QStringLiteral("Alle"), Panel4));

    // Has no text yet; FormCreate sets the two-line caption.
    BQDel = new QPushButton(Bild(BildQuotenLoeschen), QString());
    BQDel->setObjectName(QStringLiteral("BQDel"));
    BQDel->setIconSize(QSize(30, 30));
    BQDel->setFixedSize(124, 50);
    unten->addWidget(BQDel);
    auto *BBerechnen = new QPushButton(Bild(BildBerechnen), QStringLiteral("Berechnen"));
    BBerechnen->setObjectName(QStringLiteral("BBerechnen"));
    BBerechnen->setIconSize(QSize(30, 30));
    BBerechnen->setFixedSize(124, 50);
    BBerechnen->setFont(fett);
    unten->addWidget(BBerechnen);

    auto *PGewAng = new QFrame;
    PGewAng->setObjectName(QStringLiteral("PGewAng"));
    setzeHintergrund(PGewAng, Grau);
    auto *gewinn = new QGridLayout(PGewAng);
    gewinn->setContentsMargins(4, 2, 4, 3);
    gewinn->setSpacing(2);
    PFaktor = ergebnisPanel("PFaktor");
    PEinsatz2 = ergebnisPanel("PEinsatz2", QStringLiteral("10"));
    PGewinn = ergebnisPanel("PGewinn");
    PGewinn->setSchrift(Hellgelb, true, 13);
    // Titles and panels are matched by their position k: the title goes into grid row 0 and the
    // value into row 1 of the same column.
    const QString titel[] = {QStringLiteral("Quote"), QStringLiteral("Einsatz"), QStringLiteral("Gewinn")};
    TPanel *werte[] = {PFaktor, PEinsatz2, PGewinn};
    for (int k = 0; k < 3; ++k) {
        gewinn->addWidget(weisseSchrift(titel[k], Qt::AlignCenter), 0, k);
        gewinn->addWidget(werte[k], 1, k);
        gewinn->setColumnMinimumWidth(k, 76);
    }
    gewinn->setRowStretch(1, 1);
    unten->addWidget(PGewAng);

    auto *PRest = new QFrame;
    PRest->setObjectName(QStringLiteral("PRest"));
    auto *rest = new QGridLayout(PRest);
    rest->setContentsMargins(0, 0, 0, 0);
    rest->setSpacing(1);
    PFIGes = ergebnisPanel("PFIGes");
    PAT = ergebnisPanel("PAT");
    PProvi = ergebnisPanel("PProvi");
    const QString namen[] = {QStringLiteral("Fairniss-Index"), QStringLiteral("Ausschüttungsanteil in %"),
                             QStringLiteral("Buchmacherprovision in %")};
    // Must keep the order of namen, since the k-th label is placed beside the k-th panel. The help
    // pictures of Panel12 follow the same order.
    TPanel *summen[] = {PFIGes, PAT, PProvi};
    for (int k = 0; k < 3; ++k) {
        auto *name = new QLabel(namen[k]);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rest->addWidget(name, k, 0);
        summen[k]->setMinimumWidth(80);
        rest->addWidget(summen[k], k, 1);
    }
    unten->addWidget(PRest, 1);

    // Help pictures beside the three rows of PRest, top to bottom.
    auto *Panel12 = new QWidget;
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *hilfen = new QVBoxLayout(Panel12);
    hilfen->setContentsMargins(0, 0, 0, 0);
    hilfen->setSpacing(1);
    // The numbers run backwards because the list follows the rows of PRest: Image3 belongs to the
    // fairness index at the top, Image1 to the commission at the bottom.
    const std::pair<const char *, void (TFMain::*)()> bilder[] = {
        {"Image3", &TFMain::Image3Click}, {"Image2", &TFMain::Image2Click}, {"Image1", &TFMain::Image1Click}};
    for (const auto &[name, handler] : bilder) {
        auto *bild = new QToolButton;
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
    unten->addWidget(Panel12);
    haupt->addWidget(PUnten);

    // Menu
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Menu entries take the same handlers as the toolbar, so a command behaves alike from both
    // places.
    auto eintrag = [this](QMenu *menu, const QString &text, void (TFMain::*handler)()) {
        verbinde(menu->addAction(text), &QAction::triggered, this, handler);
    };
    QMenu *datei = MainMenu1->addMenu(QStringLiteral("&Datei"));
    eintrag(datei, QStringLiteral("Ö&ffnen..."), &TFMain::Button2Click);
    eintrag(datei, QStringLiteral("Speichern &unter..."), &TFMain::BSaveClick);
    datei->addSeparator();
    eintrag(datei, QStringLiteral("&Drucken..."), &TFMain::BPrintClick);
    datei->addSeparator();
    eintrag(datei, QStringLiteral("&Beenden"), &TFMain::BBeendenClick);
    QMenu *bearbeiten = MainMenu1->addMenu(QStringLiteral("&Bearbeiten"));
    eintrag(bearbeiten, QStringLiteral("Alle &Tipps markieren"), &TFMain::AlleTippsMarkierenClick);
    eintrag(bearbeiten, QStringLiteral("Alle &Quoten löschen"), &TFMain::BQDelClick);
    eintrag(bearbeiten, QStringLiteral("Alles be&rechnen"), &TFMain::BBerechnenClick);
    QMenu *extras = MainMenu1->addMenu(QStringLiteral("E&xtras"));
    eintrag(extras, QStringLiteral("&Planer (Fuchs sein)"), &TFMain::BPlanerClick);
    eintrag(extras, QStringLiteral("&Kalendar"), &TFMain::BKalClick);
    extras->addSeparator();
    eintrag(extras, QStringLiteral("Programm&einstellungen"), &TFMain::BOptionenClick);
    QMenu *hilfe = MainMenu1->addMenu(QStringLiteral("&Hilfe"));
    eintrag(hilfe, QStringLiteral("&Inhalt der Hilfe"), &TFMain::Inhalt1Click);
    eintrag(hilfe, QStringLiteral("&Suchen in der Hilfe..."), &TFMain::Suchen1Click);
    hilfe->addSeparator();
    eintrag(hilfe, QStringLiteral("Programmordner in &Anwendungsdateien öffnen"),
            &TFMain::ProgrammordnerinAnwendungsdateienffnen1Click);
    eintrag(hilfe, QStringLiteral("In&fo..."), &TFMain::Info1Click);

    verbinde(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TFMain::FormHelp);
    verbinde(BQDel, &QPushButton::clicked, this, &TFMain::BQDelClick);
    verbinde(BBerechnen, &QPushButton::clicked, this, &TFMain::BBerechnenClick);
    // Uses clicked, which a setChecked from code doesn't emit. AlleTippsMarkierenClick therefore
    // has to call cbAlleClick itself.
    verbinde(cbAlle, &QCheckBox::clicked, this, &TFMain::cbAlleClick);
    verbinde(EEinsatz, &QLineEdit::textChanged, this, &TFMain::EEinsatzChange);

    // Client area below the menu: toolbar, bottom band and 570 for the rest; the rows' width and 20.
    resize(900 + 20, PTool->height() + PUnten->height() + 570 + MainMenu1->sizeHint().height());
    // Comes after resize, because rect() must already have the final size for the centres to meet.
    if (QScreen *bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

// Fills the finished widgets and then calculates once, so the window opens with results. Either a
// start file or the demonstration bet is used, never both.
void TFMain::FormCreate()
{
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    BQDel->setText(QStringLiteral("Alle Quoten\nlöschen"));
    // The two dialog settings differ only in their title.
    OD1 = {QStringLiteral("Datei öffnen"), DateiFilter, 1, QStringLiteral("qsvx"), DatenPfad, QString()};
    SD1 = {QStringLiteral("Datei speichern"), DateiFilter, 1, QStringLiteral("qsvx"), DatenPfad, QString()};

    // A configured path that isn't a file makes QuotenblattLaden return without doing anything.
    // The rows then stay empty and the stake stays at 10; the demonstration bet isn't used as a
    // substitute.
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
        // Replaces the plain program title set above. The stake from the options counts only in
        // this branch, as a loaded sheet brings its own.
        setWindowTitle(Fenstertitel(QStringLiteral("Demo-Daten")));
        if (!Optionen.EinsatzQuotenblatt().isEmpty())
            EEinsatz->setText(Optionen.EinsatzQuotenblatt());
    }

    // The flag is up just for this one call. An error from the calculation is kept by Schutz, so
    // the reset after it is still reached.
    amStarten = true;
    Schutz([this] { BBerechnenClick(); });
    amStarten = false;
}

// Reached both through BBeendenClick, which calls close(), and through the close button of the
// window frame.
void TFMain::closeEvent(QCloseEvent *ereignis)
{
    ereignis->accept();
    QCoreApplication::quit(); // the main window ends the program, whatever else is open
}

// Copies all rows as they are, ticked or not, empty or not. Odds stay text here; turning them into
// numbers is left to those who use the copy. As the result is a value, the calculation and saving
// don't touch widgets.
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

// Counterpart of zeilenLesen: it sets the same parts of each row, so a part added to one must be
// added to the other.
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

// Gives AkkuBerechnen a copy of the input and shows what comes back. Each part of the result is
// optional, and a part that is missing leaves the old text in its panel.
void TFMain::BBerechnenClick()
{
    const TAkkuErgebnis erg = AkkuBerechnen(zeilenLesen(), EEinsatz->text(), amStarten);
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
    // The message comes after the panels are filled, so the user sees the values it belongs to.
    if (erg.hinweis)
        HinweisZeigen(*erg.hinweis);
    // Thrown last, so results that could be worked out are shown although the calculation reports
    // an error. At program start the call in FormCreate runs inside Schutz; other callers must
    // expect the exception as well.
    if (!erg.fehler.isEmpty())
        throw EFehler(erg.fehler);
}

// Empties the first three fields of each row and its index panel. The fourth field, the ticks, the
// tips and the stake keep their values.
void TFMain::BQDelClick()
{
    for (const auto &edits : Edits)
        for (int j = 0; j < 3; ++j)
            edits[j]->clear();
    for (TPanel *fi : PFIs)
        fi->clear();
}

// Passes the state of cbAlle on to each row, so clearing the box also clears every tick. The panel
// behind the box takes the second colour when all are ticked and the first otherwise.
void TFMain::cbAlleClick()
{
    const bool alle = cbAlle->isChecked();
    for (QCheckBox *cb : cbTipps)
        cb->setChecked(alle); // only rows that change run their bookkeeping
    Panel4->setFarbe(Farben[alle ? 1 : 0]);
}

// The menu entry only ever ticks. Setting the box alone wouldn't reach the rows, since setChecked
// doesn't emit clicked.
void TFMain::AlleTippsMarkierenClick()
{
    cbAlle->setChecked(true);
    cbAlleClick();
}

// Keeps the stake in the result band equal to the input, character by character, and also when
// code sets the text.
void TFMain::EEinsatzChange() { PEinsatz2->setText(EEinsatz->text()); }

// Asks for a name, builds the complete record in memory and writes it. The window takes over the
// new name only after that, so an exception on the way leaves title, LFile and Satzpuffer as they
// were.
void TFMain::BSaveClick()
{
    // LFile holds a full path after loading but a bare name after saving; fileName() gives the
    // bare name in both cases.
    SD1.dateiName = QFileInfo(LFile).fileName();
    if (!OD1.dateiName.isEmpty())
        SD1.dateiName = OD1.dateiName; // the file last chosen for opening wins
    if (!Dialoge::speichern(SD1, this))
        return;
    const QString pfad = SD1.dateiName;

    TQuotenblatt blatt;
    blatt.zeilen = zeilenLesen();
    blatt.Wetteinsatz = TQuotenblatt::einsatzAusText(EEinsatz->text()); // may throw: nothing written yet
    // Gets the bytes of the record last loaded or saved, along with the values now on screen.
    const QByteArray satz = blatt.alsBytes(Satzpuffer);
    SatzDatei::schreiben(pfad, satz);

    setWindowTitle(Fenstertitel(pfad));
    LFile = QFileInfo(pfad).fileName();
    Satzpuffer = satz;
}

// A cancelled dialog leaves the sheet as it is.
void TFMain::Button2Click()
{
    if (Dialoge::oeffnen(OD1, this))
        QuotenblattLaden(OD1.dateiName);
}

// Shows a stored sheet. A path that is missing, empty or a folder is passed over without a
// message.
void TFMain::QuotenblattLaden(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return;
    // Reading and decoding are finished before the first widget changes, so an exception in either
    // leaves the old sheet on screen.
    const QByteArray satz = SatzDatei::lesen(pfad, TQuotenblatt::Groesse);
    const TQuotenblatt blatt = TQuotenblatt::ausBytes(satz);
    zeilenSchreiben(blatt.zeilen);
    // Setting the text also updates PEinsatz2 through EEinsatzChange.
    EEinsatz->setText(TQuotenblatt::einsatzAlsText(blatt.Wetteinsatz));
    setWindowTitle(Fenstertitel(QFileInfo(pfad).fileName()));
    // Both are kept for the next save: LFile to suggest a name, Satzpuffer as input for alsBytes.
    LFile = pfad;
    Satzpuffer = satz;
}

void TFMain::BBeendenClick() { close(); }

// Printing of PHaupt arrives with the print routine; until then the command does nothing.
void TFMain::BPrintClick() {}

// These commands go through Befehle by their identifier, so this window doesn't create the windows
// behind them.
void TFMain::BKalClick() { Befehle::ausfuehren(Befehle::Kalender); }
void TFMain::Info1Click() { Befehle::ausfuehren(Befehle::Info); }

void TFMain::BOptionenClick() { Befehle::ausfuehren(Befehle::OptionenZeigen); }
void TFMain::BPlanerClick() { Befehle::ausfuehren(Befehle::PlanerZeigen); }

// The toolbar button and the menu entry "Inhalt der Hilfe" open the same topic; a new number has
// to go into both.
void TFMain::BHilfeClick() { HilfeThema(1010); }
void TFMain::Inhalt1Click() { HilfeThema(1010); }
void TFMain::Suchen1Click() { HilfeSuchen(); }
void TFMain::FormHelp() { HilfeInhalt(1100); }

// Help pictures beside "Buchmacherprovision in %", "Ausschüttungsanteil in %" and "Fairniss-Index".
void TFMain::Image1Click() { HilfeThema(1070); }
void TFMain::Image2Click() { HilfeThema(1060); }
void TFMain::Image3Click() { HilfeThema(1040); }

// fromLocalFile turns the folder path into a proper file URL, including blanks and drive letters,
// and the desktop opens it in its file manager.
void TFMain::ProgrammordnerinAnwendungsdateienffnen1Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(DatenPfad)); // the result is ignored
}

// Must run after aufbauen: the row found by name is used at once without a test, so the names
// there and here have to agree.
void TFMain::zugangBenennen()
{
    for (int r = 1; r <= AnzSpiele; ++r)
        findChild<TfrfrTippFeld *>(QStringLiteral("frSpiel%1").arg(r))->ZugangBenennen(r);
    // Each entry gives object name, spoken name and description; {} stands for no description. An
    // object renamed in aufbauen has to be renamed here too.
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
    // Runs over the whole window, as the toolbar's picture buttons have no entry in the lists
    // above.
    BildknoepfeBenennen(this);
}
