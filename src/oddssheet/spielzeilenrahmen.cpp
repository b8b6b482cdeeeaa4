/*
 * Lays out one game row from child widgets at fixed positions and turns edits into signals,
 * together with a radio group addressed by index. The constructor creates the widgets first,
 * because the tab order and the connections need the finished pointers. Editing an odds field
 * marks the FI panel stale and, in a marked row, emits wetteGeaendert. Button1Click passes the
 * fields to SpielFI and writes the result to PFI, whose beschrieben signal refreshes the fair-odds
 * hint. AnzTipps counts the marked games and is shown in PT, a panel the caller supplies.
 */
#include "oddssheet/spielzeilenrahmen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/ausgaenge.h"
#include "core/befehle.h"
#include "widgets/bilder.h"
#include "widgets/dialoge.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "oddssheet/logic/fairequoten.h"
#include "oddssheet/logic/spielzeile.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"

namespace {

// This limit is passed to the three odds fields only; the remark has its own limit of 255.
constexpr int QuotenLaenge = 5; // characters that can be typed into an odds field

// Right part of the row, which moves with the row's width.
constexpr int BemerkungLinks = 638;
constexpr int BDelBreite = 40;

// The parent owns the button. The icon starts at 30 x 30; BitBtn1 reduces it to 20 x 20 afterwards
// because it also carries a text.
QPushButton *bildKnopf(const char *name, int bild, const QString &hinweis, QWidget *eltern)
{
    auto *knopf = new QPushButton(eltern);
    knopf->setObjectName(QLatin1String(name));
    knopf->setIcon(Bild(bild));
    knopf->setIconSize(QSize(30, 30));
    knopf->setToolTip(hinweis);
    return knopf;
}

} // namespace

// The button ids are the positions in `eintraege`, counted from 0, so itemIndex and setItemIndex
// can use the group's ids directly.
TRadioGroup::TRadioGroup(const QString &titel, const QStringList &eintraege, QWidget *eltern)
    : QGroupBox(titel, eltern), gruppe(new QButtonGroup(this))
{
    auto *reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(8, 0, 4, 0);
    for (int i = 0; i < eintraege.size(); ++i) {
        auto *knopf = new QRadioButton(eintraege[i], this);
        gruppe->addButton(knopf, i);
        reihe->addWidget(knopf);
    }
    // Moving the choice toggles two buttons: going from 0 to 2 reports 0 as off and 2 as on. Only
    // the "on" report is passed along, so one change gives one geaendert.
    connect(gruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            emit geaendert();
    });
}

// Gives -1 while no button is chosen, which setItemIndex relies on to tell whether there was a
// choice to clear.
int TRadioGroup::itemIndex() const { return gruppe->checkedId(); }

// An index without a button, such as -1, clears the choice. Choosing the button that is already
// checked emits nothing, since its state doesn't change.
void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *knopf = gruppe->button(index)) {
        knopf->setChecked(true);
        return;
    }
    // An exclusive group keeps its choice; "none" needs it lifted for a moment.
    gruppe->setExclusive(false);
    // Has to be read before the loop unchecks the buttons; afterwards it would be false in any
    // case.
    const bool warGewaehlt = itemIndex() >= 0;
    for (QAbstractButton *knopf : gruppe->buttons())
        knopf->setChecked(false);
    gruppe->setExclusive(true);
    // Unchecking produces only "off" reports, which the constructor's handler drops, so the
    // cleared choice is announced here, and only if there was one.
    if (warGewaehlt)
        emit geaendert();
}

TfrfrTippFeld::TfrfrTippFeld(TPanel *pt, QWidget *eltern) : QFrame(eltern), PT(pt)
{
    // Resizing a widget that isn't shown yet delivers no resize event at once, so the children
    // that FrameResize needs may still be missing here. For the same reason the constructor calls
    // FrameResize itself at the end.
    resize(900, 45);
    spielBauen();
    quotenBauen();
    ergebnisBauen();
    bemerkungBauen();
    reihenfolgeSetzen();
    verdrahten();
    FrameResize();
}

// Game number on its marking colour, "tippen" below, "Alle" beside.
void TfrfrTippFeld::spielBauen()
{
    PSpiel = new TPanel(QStringLiteral("PSpiel"), QString(), this);
    PSpiel->setGeometry(0, 2, 80, 18);
    // Farben[0] stands for an unmarked game and Farben[1] for a marked one; cbTippenClick switches
    // between them.
    PSpiel->setFarbe(Farben[0]);
    LNr = new QLabel(PSpiel);
    LNr->setObjectName(QStringLiteral("LNr"));
    LNr->setGeometry(4, 0, 76, 18);
    SchriftSetzen(LNr, Farbwert::Weiss, true);

    cbTippen = new QCheckBox(QStringLiteral("tippen"), this);
    cbTippen->setObjectName(QStringLiteral("cbTippen"));
    cbTippen->setGeometry(2, 23, 78, 20);

    BitBtn1 = bildKnopf("BitBtn1", BildQuotenLoeschen, QStringLiteral("Alle drei Quoten löschen"), this);
    BitBtn1->setText(QStringLiteral("Alle"));
    BitBtn1->setIconSize(QSize(20, 20));
    BitBtn1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    BitBtn1->setGeometry(84, 2, 54, 41);
}

// Columns "1", "0", "2": header with a clear icon, odds field below.
void TfrfrTippFeld::quotenBauen()
{
    // One entry describes a column; `edit` and `image` point at the row's own members, so the loop
    // can store the new widgets there. The image numbers follow the columns from left to right,
    // not the outcomes: Image2 clears Edit0 and Image3 clears Edit2.
    struct Spalte
    {
        const char *kopf;
        const char *feld;
        const char *bild;
        QLineEdit **edit;
        QToolButton **image;
    };
    const Spalte spalten[] = {{"1", "Edit1", "Image1", &Edit1, &Image1},
                              {"0", "Edit0", "Image2", &Edit0, &Image2},
                              {"2", "Edit2", "Image3", &Edit2, &Image3}};
    // Each column is 60 wide with a gap of 2, which puts them at 142, 204 and 266. The last one
    // ends at 326, just before Button1 at 330, so a wider column means moving everything to its
    // right.
    int x = 142;
    for (const Spalte &s : spalten) {
        auto *kopf = new TPanel(QString(), QLatin1String(s.kopf), this);
        kopf->setGeometry(x, 2, 60, 18);
        kopf->setSchrift(Farbwert::Schwarz, true);
        auto *bild = new QToolButton(kopf);
        bild->setObjectName(QLatin1String(s.bild));
        bild->setIcon(Bild(BildLoeschen));
        bild->setIconSize(QSize(13, 13));
        bild->setAutoRaise(true);
        bild->setFocusPolicy(Qt::NoFocus);
        bild->setToolTip(QStringLiteral("Quote löschen"));
        bild->setGeometry(44, 1, 16, 16);
        *s.image = bild;

        QLineEdit *edit = Eingabefeld(QLatin1String(s.feld), QuotenLaenge, this);
        edit->setAlignment(Qt::AlignCenter);
        SchriftSetzen(edit, Farbwert::Schwarz, true);
        edit->setGeometry(x, 21, 60, 22);
        TFeldregel::setzen(edit, TFeldregel::Regel::Quote)->enterWechseltFokus = true;
        *s.edit = edit;
        x += 62;
    }
}

// Calculate, hand over, the row's FI and the tip.
void TfrfrTippFeld::ergebnisBauen()
{
    Button1 = bildKnopf("Button1", BildBerechnen, QStringLiteral("Berechnen"), this);
    Button1->setGeometry(330, 2, 42, 41);
    Button2 = bildKnopf("Button2", BildPlaner, QStringLiteral("Quoten in den Planer übernehmen"), this);
    Button2->setGeometry(376, 2, 42, 41);

    auto *fiKopf = new TPanel(QString(), QStringLiteral("FI"), this);
    fiKopf->setGeometry(424, 2, 60, 18);
    fiKopf->setSchrift(Farbwert::Schwarz, true);
    // Beside the FI, in its header as the clear icons sit in theirs.
    BFair = new QToolButton(fiKopf);
    BFair->setObjectName(QStringLiteral("BFair"));
    BFair->setIcon(Bild(BildFair));
    BFair->setIconSize(QSize(15, 15));
    BFair->setAutoRaise(true);
    // Reachable with the Tab key, but a mouse click doesn't take the focus away from the field
    // being edited.
    BFair->setFocusPolicy(Qt::TabFocus);
    BFair->setToolTip(QStringLiteral("Faire Quoten und Value"));
    BFair->setGeometry(42, 0, 18, 18);
    PFI = new TPanel(QStringLiteral("PFI"), QStringLiteral("1,1765"), this);
    PFI->setGeometry(424, 21, 60, 22);
    PFI->setFarbe(Farbwert::Dunkelgrau);
    PFI->setSchrift(Farbwert::Weiss, true);
    PFI->setEinpassen(true);

    RGTipp = new TRadioGroup(QStringLiteral("Ihr Tipp"), TippTexte(), this);
    RGTipp->setObjectName(QStringLiteral("RGTipp"));
    RGTipp->setGeometry(490, 0, 140, 45);
}

// The remark; FrameResize places it.
void TfrfrTippFeld::bemerkungBauen()
{
    Label1 = new QLabel(QStringLiteral("Bemerkung"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LNoch = new QLabel(QStringLiteral("noch 255 Zeichen"), this);
    LNoch->setObjectName(QStringLiteral("LNoch"));
    LNoch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The 255 here, in the first text of LNoch and in Edit3Change has to stay the same number, or
    // the count of remaining characters no longer fits the field.
    Edit3 = Eingabefeld(QStringLiteral("Edit3"), 255, this);
    BDel = bildKnopf("BDel", BildQuotenLoeschen, QStringLiteral("Bemerkung löschen"), this);
}

// Leaves out BitBtn1 and the clear icons of the odds headers, whose focus policies keep them from
// being tab stops.
void TfrfrTippFeld::reihenfolgeSetzen()
{
    // Left to right, as the row reads.
    QList<QWidget *> reihenfolge = {cbTippen, Edit1, Edit0, Edit2, Button1, Button2, BFair};
    // findChildren returns the direct children in the order they were created, so the tips follow
    // in the order of TippTexte.
    for (QRadioButton *knopf : RGTipp->findChildren<QRadioButton *>())
        reihenfolge << knopf;
    reihenfolge << Edit3 << BDel;
    // Each call puts one widget directly behind its predecessor, so the pairs must be set from
    // front to back for the chain to hold.
    for (qsizetype i = 1; i < reihenfolge.size(); ++i)
        setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

void TfrfrTippFeld::verdrahten()
{
    // toggled also fires when the program sets the mark, and not when the state stays the same, so
    // the count in cbTippenClick follows both ways of marking.
    verbinde(cbTippen, &QCheckBox::toggled, this, &TfrfrTippFeld::cbTippenClick);
    verbinde(Button1, &QPushButton::clicked, this, &TfrfrTippFeld::Button1Click);
    verbinde(BitBtn1, &QPushButton::clicked, this, &TfrfrTippFeld::BitBtn1Click);
    verbinde(Image1, &QToolButton::clicked, this, &TfrfrTippFeld::Image1Click);
    verbinde(Image2, &QToolButton::clicked, this, &TfrfrTippFeld::Image2Click);
    verbinde(Image3, &QToolButton::clicked, this, &TfrfrTippFeld::Image3Click);
    verbinde(BDel, &QPushButton::clicked, this, &TfrfrTippFeld::BDelClick);
    verbinde(Edit3, &QLineEdit::textChanged, this, &TfrfrTippFeld::Edit3Change);
    verbinde(Button2, &QPushButton::clicked, this, &TfrfrTippFeld::Button2Click);
    verbinde(PFI, &TPanel::beschrieben, this, &TfrfrTippFeld::FIHinweisSetzen);
    // The texts are read at the moment of the click and sent in the order 1, 0, 2, as
    // TFMain::FaireQuotenClick takes them.
    connect(BFair, &QToolButton::clicked, this,
            [this] { emit faireQuotenGewuenscht(Edit1->text(), Edit0->text(), Edit2->text()); });

    // Results shown for other odds than those in the fields look stale until
    // they are worked out again.
    for (QLineEdit *quote : {Edit1, Edit0, Edit2})
        connect(quote, &QLineEdit::textChanged, this, [this] {
            // textChanged covers odds set by the program as well as typed ones, so filling the
            // fields from code marks the FI stale too.
            PFI->setVeraltet(true);
            // An unmarked game isn't part of the combined bet, so its odds can change without
            // affecting the bet's results.
            if (cbTippen->isChecked())
                emit wetteGeaendert();
        });
    // A new tip doesn't mark PFI stale, because the FI is worked out from the odds alone.
    connect(RGTipp, &TRadioGroup::geaendert, this, [this] {
        if (cbTippen->isChecked())
            emit wetteGeaendert();
    });
    // Passed on for marking and unmarking alike, since either changes which games the bet consists
    // of.
    connect(cbTippen, &QCheckBox::toggled, this, &TfrfrTippFeld::wetteGeaendert);
}

void TfrfrTippFeld::cbTippenClick()
{
    const bool markiert = cbTippen->isChecked();
    PSpiel->setFarbe(Farben[markiert ? 1 : 0]);
    // The count is adjusted, not recounted, so this must run exactly once per change of the mark.
    // With two games marked, unmarking one shows 1 and keeps PT in the marked colour; unmarking
    // the other shows 0 and switches it back.
    AnzTipps += markiert ? 1 : -1;
    PT->setText(QString::number(AnzTipps));
    PT->setFarbe(Farben[AnzTipps != 0 ? 1 : 0]);
}

void TfrfrTippFeld::Button1Click()
{
    // The odds go in as 0, 1, 2 here, whereas the planner and the fair odds get them as 1, 0, 2.
    // If a hint comes back it is shown and PFI keeps its previous text.
    const TSpielFI fi = SpielFI(Edit0->text(), Edit1->text(), Edit2->text());
    if (fi.hinweis)
        HinweisZeigen(*fi.hinweis);
    else
        PFI->setText(fi.text);
}

// Each field that held text runs the textChanged handler when cleared, so a marked row can emit
// wetteGeaendert up to three times. An empty field emits nothing.
void TfrfrTippFeld::BitBtn1Click()
{
    Edit0->clear();
    Edit1->clear();
    Edit2->clear();
    PFI->clear();
}

// The single clear icons leave the text of PFI standing; it is only marked stale through the
// field's textChanged.
void TfrfrTippFeld::Image1Click() { Edit1->clear(); }
void TfrfrTippFeld::Image2Click() { Edit0->clear(); }
void TfrfrTippFeld::Image3Click() { Edit2->clear(); }
void TfrfrTippFeld::BDelClick() { Edit3->clear(); }

// Counts UTF-16 units as QLineEdit does for its maximum length: a remark of 12 units shows "noch
// 243", and an emoji outside the basic plane uses up two.
void TfrfrTippFeld::Edit3Change() { LNoch->setText(QStringLiteral("noch %1").arg(255 - Edit3->text().size())); }

void TfrfrTippFeld::Button2Click() { Befehle::quotenAnPlaner(Edit1->text(), Edit0->text(), Edit2->text()); }

// An odds text longer than can be typed (opened from a file) keeps its
// length; nothing can be added to it, and the limit returns as it shrinks.
void TfrfrTippFeld::FrameResize()
{
    // At the initial width of 900 the delete button starts at 858, and the remark field gets 858 -
    // 4 - 638 = 216.
    const int rechts = width() - BDelBreite - 2;
    BDel->setGeometry(rechts, 2, BDelBreite, 41);
    Edit3->setGeometry(BemerkungLinks, 21, rechts - 4 - BemerkungLinks, 22);
    Label1->setGeometry(BemerkungLinks, 2, 80, 18);
    LNoch->setGeometry(BemerkungLinks, 2, Edit3->width(), 18);
    // LNoch spans the whole field width and so lies over Label1. Label1 therefore shows only when
    // there is room for both, from a row width of 905 (field width 221).
    Label1->setVisible(Edit3->width() > 220);
}

void TfrfrTippFeld::resizeEvent(QResizeEvent *ereignis)
{
    QFrame::resizeEvent(ereignis);
    Schutz([this] { FrameResize(); });
}

// The fair odds belong to the odds the FI was last worked out from, so they
// follow the FI panel, not the typing.
void TfrfrTippFeld::FIHinweisSetzen()
{
    // The method is read anew on each call, so calling this again after another method was chosen
    // is enough to update the hint.
    const QString hinweis = FaireQuotenHinweis({Edit1->text(), Edit0->text(), Edit2->text()}, GewaehlteMethode());
    PFI->setToolTip(hinweis);
    // Built from fiBeschreibung each time, so a new hint replaces the old one instead of being
    // appended to it.
    PFI->setAccessibleDescription(hinweis.isEmpty() ? fiBeschreibung : fiBeschreibung + QLatin1Char('\n') + hinweis);
}

// `nummer` is the number as the user reads it: 3 gives "Quote für Ausgang 1, Spiel 3". The first
// text of each table entry matches an object name given while building the row, so a renamed
// widget must be renamed here too. The leading :: selects the free function; without it the member
// of the same name would be found.
void TfrfrTippFeld::ZugangBenennen(int nummer)
{
    const QString spiel = QStringLiteral(", Spiel %1").arg(nummer);
    const auto quote = [&](int ausgang) { return QStringLiteral("Quote für Ausgang %1").arg(ausgang) + spiel; };
    const auto buchmacher = [&](const char *ausgang) {
        return QStringLiteral("Quote des Buchmachers für %1").arg(QString::fromUtf8(ausgang)) + spiel;
    };
    const auto loeschen = [&](int ausgang) {
        return QStringLiteral("Quote für Ausgang %1 löschen").arg(ausgang) + spiel;
    };
    // Set before the table, which uses it for PFI, and kept as a member because FIHinweisSetzen
    // needs it again later.
    fiBeschreibung = QStringLiteral("Summe der Kehrwerte der drei Quoten") + spiel;
    ::ZugangBenennen(
        this, {{"Edit1", quote(1), buchmacher("den Heimsieg")},
               {"Edit0", quote(0), buchmacher("das Unentschieden")},
               {"Edit2", quote(2), buchmacher("den Auswärtssieg")},
               {"Edit3", QStringLiteral("Bemerkung") + spiel, QStringLiteral("Freie Bemerkung, höchstens 255 Zeichen")},
               {"PSpiel", QStringLiteral("Spiel %1").arg(nummer), QStringLiteral("Grün, wenn das Spiel getippt wird")},
               {"PFI", QStringLiteral("Fairniss-Index") + spiel, fiBeschreibung},
               {"cbTippen", QStringLiteral("tippen") + spiel, QStringLiteral("Spiel in die Kombiwette aufnehmen")},
               {"RGTipp", QStringLiteral("Ihr Tipp") + spiel, {}},
               {"BitBtn1", QStringLiteral("Alle Quoten löschen") + spiel, {}},
               {"Image1", loeschen(1), {}},
               {"Image2", loeschen(0), {}},
               {"Image3", loeschen(2), {}},
               {"Button1", QStringLiteral("Fairniss-Index berechnen") + spiel, {}},
               {"Button2", QStringLiteral("Quoten in den Planer übernehmen") + spiel, {}},
               {"BFair", QStringLiteral("Faire Quoten und Value") + spiel, {}},
               {"BDel", QStringLiteral("Bemerkung löschen") + spiel, {}}});
    // Must follow the table, which gives PFI the plain description; this adds the current hint to
    // it again.
    FIHinweisSetzen();
}
