#include "planner/planerfenster.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ausgaenge.h"
#include "core/befehle.h"
#include "imports/einfuegetext.h"
#include "widgets/bausteine.h"
#include "widgets/bilder.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "printing/drucken.h"
#include "widgets/kontexthilfe.h"
#include "core/fehler.h"
#include "files/satzdatei.h"
#include "files/zuletzt.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "core/zahlen.h"
#include "widgets/schutz.h"
#include "widgets/verlauf.h"
#include "widgets/zugang.h"
#include "planner/logic/planersatz.h"
#include "files/optionensatz.h"
#include "hilfe_kontexte.h"

TFPlaner *FPlaner = nullptr;

namespace {

using Farbwert::Dunkelblau;
using Farbwert::Dunkelgrau;
using Farbwert::Schwarz;
using Farbwert::Weiss;

// Demonstration inputs for Edit0, Edit1, Edit2, Edit3.
const std::array<QString, 4> DemoPlaner = {QStringLiteral("4,5"), QStringLiteral("1,6"), QStringLiteral("8,0"),
                                           QStringLiteral("100")};

QLabel *Text(const QString &text)
{
    auto *l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

QLabel *Kopf(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A step: its big number beside the explaining text.
QWidget *Schritt(const QString &nummer, const QString &text)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *nr = new QLabel(nummer);
    const bool dunkel = TextFarbeAuf(nr->palette().color(QPalette::Window)) == Qt::white;
    SchriftSetzen(nr, dunkel ? Farbwert::Hellblau : Dunkelblau, true, 18);
    nr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h->addWidget(nr, 0, Qt::AlignTop);
    h->addWidget(Text(text), 1);
    return w;
}

// The planner's panels stand at least 56 x 22.
TPanel *Panel(const QString &name, const QColor &hintergrund, const QColor &schrift)
{
    TPanel *p = FarbPanel(name, hintergrund, schrift);
    p->setMinimumSize(56, 22);
    return p;
}

TPanel *Ergebnis(const QString &name) { return Panel(name, Dunkelgrau, Weiss); }

QLineEdit *Eingabe(const QString &name)
{
    auto *e = Eingabefeld(name, 5);
    e->setAlignment(Qt::AlignCenter);
    QFont f = Fensterschrift(); // the field has no window yet to take the family from
    f.setBold(true);
    f.setPointSize(12);
    e->setFont(f);
    e->setFixedWidth(72);
    return e;
}

QGroupBox *Gruppe(const QString &titel, QLayout *inhalt) { return ::Gruppe(titel, inhalt, {4, 2, 4, 4}, 3); }

// Hidden columns keep their place, so the others don't move.
void PlatzBehalten(QWidget *w)
{
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

} // namespace

// The mouse wheel over a stake bar that hasn't the focus scrolls the page
// (a wheel turned to scroll must not move a stake on its way); with the
// focus the bar takes it.
bool TRadZurSeite::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::Wheel)
        return false;
    auto *bar = qobject_cast<QScrollBar *>(objekt);
    if (!bar || bar->hasFocus())
        return false;
    auto *rollen = qobject_cast<QScrollArea *>(parent());
    if (rollen)
        QCoreApplication::sendEvent(rollen->verticalScrollBar(), ereignis);
    return true;
}

TFPlaner::TFPlaner(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FPlaner"));
    setWindowTitle(QStringLiteral("FPlaner"));
    setFont(Fensterschrift());
    verlauf = new TBearbeitungsverlauf(
        this, [this] { return verlaufLesen(); }, [this](const TStand &s) { verlaufSchreiben(s); });
    bauen();
    zugangBenennen();
    verbinde(PFI, &TPanel::beschrieben, this, &TFPlaner::FIHinweisSetzen);
    verlaufVerbinden();
    FormCreate();
    verlauf->neuBeginnen();
    FensterPlatzMerken(this);
    FensterplatzVerfolgen(this); // between runs, too
    // The plan lives while the program runs: its changes are asked for at the end.
    Dialoge::amEndeKlaeren(
        this, [this] { return geaendert(); }, [this] { return AenderungenKlaeren(); });
}

void TFPlaner::setVisible(bool sichtbar)
{
    const bool erstesMal = sichtbar && !mindestGroesseGesetzt;
    if (erstesMal) {
        mindestGroesseGesetzt = true;
        FensterEinpassen(this, findChild<TRollbereich *>(QStringLiteral("PRollen")));
        mindestGroesseSetzen();
    }
    QMainWindow::setVisible(sichtbar);
    // Where the page scrolls, it opens just so far down that "Berechnen" is
    // in view; the steps above it stay a short scroll away.
    if (erstesMal)
        if (auto *rollen = findChild<TRollbereich *>(QStringLiteral("PRollen"))) {
            centralWidget()->layout()->activate();
            rollen->widget()->layout()->activate();
            rollen->ensureWidgetVisible(findChild<QPushButton *>(QStringLiteral("BBerechnen")), 0, 6);
        }
}

TFPlaner::~TFPlaner()
{
    Befehle::setzeEndePruefung(QStringLiteral("FPlaner"), {});
    if (FPlaner == this)
        FPlaner = nullptr;
}

// ----------------------------------------------------------------------------
// Layout and wiring

void TFPlaner::bauen()
{
    auto *zentral = new QWidget;
    auto *fenster = Spalte(zentral);
    fenster->setSpacing(0);
    setCentralWidget(zentral);
    aktionenBauen();
    fenster->addWidget(werkzeugleisteBauen());

    auto *PHaupt = new QFrame;
    PHaupt->setObjectName(QStringLiteral("PHaupt"));
    PHaupt->setAutoFillBackground(true);
    auto *haupt = new QVBoxLayout(PHaupt);
    haupt->setContentsMargins(6, 4, 6, 6);
    haupt->setSpacing(4);
    // On a screen too small for the whole body it scrolls below the toolbar.
    auto *rollen = new TRollbereich;
    rollen->setObjectName(QStringLiteral("PRollen"));
    rollen->setFocusPolicy(Qt::NoFocus);
    rollen->setWidget(PHaupt);
    radZurSeite = new TRadZurSeite(rollen);
    fenster->addWidget(rollen, 1);

    // Band one: 1. stake, 2. odds
    auto *band1 = new QHBoxLayout;
    band1->addWidget(einsatzBauen(), 4);
    band1->addWidget(quotenBauen(), 5);
    haupt->addLayout(band1);
    // Band two: 3. the odds-weighted bet
    haupt->addWidget(wettergebnisBauen());
    // Band three: 4. combination, 5. manipulation
    auto *band3 = new QHBoxLayout;
    band3->addWidget(kombiBauen());
    band3->addWidget(manipulationBauen(), 1);
    haupt->addLayout(band3, 1);

    menueBauen();
    verdrahten();
}

// Every command is one action, shared by its menu entry and its toolbar button.
void TFPlaner::aktionenBauen()
{
    auto befehl = [this](void (TFPlaner::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    Befehl.neu = Aktion(this, Standardbefehl::Neu, befehl(&TFPlaner::NeuClick));
    Befehl.oeffnen = Aktion(this, Standardbefehl::Oeffnen, befehl(&TFPlaner::Button4Click));
    Befehl.speichern = Aktion(this, Standardbefehl::Speichern, befehl(&TFPlaner::SpeichernClick));
    Befehl.speichernUnter = Aktion(this, Standardbefehl::SpeichernUnter, befehl(&TFPlaner::Button3Click));
    Befehl.drucken = Aktion(this, Standardbefehl::Drucken, befehl(&TFPlaner::BPrintClick));
    // It closes (hides) the planner only, so it takes the window's close key, not Ctrl+Q.
    Befehl.beenden = Aktion(this, QStringLiteral("Beenden1"), QStringLiteral("&Beenden"),
                            befehl(&TFPlaner::BBeendenClick), StandardTasten(Standardbefehl::Schliessen));
    Befehl.rueckgaengig = Aktion(this, Standardbefehl::Rueckgaengig, [this] { verlauf->rueckgaengig(); });
    Befehl.wiederholen = Aktion(this, Standardbefehl::Wiederholen, [this] { verlauf->wiederholen(); });
    verlauf->aktionenVerbinden(Befehl.rueckgaengig, Befehl.wiederholen);
    Befehl.kalender = KalenderAktion(this, befehl(&TFPlaner::BKalClick));
    Befehl.optionen = OptionenAktion(this, befehl(&TFPlaner::BOptionenClick));
    Befehl.wettbuch = Aktion(this, QStringLiteral("InsWettbuch1"), QStringLiteral("Ins Wett&buch..."),
                             befehl(&TFPlaner::BWettbuchPlanerClick));
    Befehl.wettbuchOeffnen = Aktion(this, QStringLiteral("Wettbuch1"), QStringLiteral("&Wettbuch..."),
                                    [] { Befehle::ausfuehren(Befehle::WettbuchZeigen); });
    Befehl.faireQuoten = Aktion(this, QStringLiteral("FaireQuoten1"), QStringLiteral("&Faire Quoten..."),
                                befehl(&TFPlaner::BFairPlanerClick));
    Befehl.inhalt = InhaltAktion(this, befehl(&TFPlaner::Inhalt1Click));
    Befehl.suchen = SuchenAktion(this, befehl(&TFPlaner::Suchen1Click));
    Befehl.programmordner = ProgrammordnerAktion(this, befehl(&TFPlaner::Programmordner1Click));
    Befehl.info = InfoAktion(this, befehl(&TFPlaner::Info1Click));
}

QWidget *TFPlaner::werkzeugleisteBauen()
{
    auto *leiste = new TWerkzeugleiste;
    leiste->knopf(QStringLiteral("BBeenden"), BildBeenden, QStringLiteral("Beenden"), Befehl.beenden);
    leiste->knopf(QStringLiteral("Button4"), BildOeffnen, QStringLiteral("Öffnen"), Befehl.oeffnen);
    leiste->knopf(QStringLiteral("Button3"), BildSpeichern, QStringLiteral("Speichern unter"), Befehl.speichernUnter);
    leiste->knopf(QStringLiteral("BPrint"), BildDrucken, QStringLiteral("Drucken"), Befehl.drucken);
    leiste->knopf(QStringLiteral("BKal"), BildKalender, QStringLiteral("Kalender"), Befehl.kalender);
    leiste->knopf(QStringLiteral("BOptionen"), BildOptionen, QStringLiteral("Programmeinstellungen"), Befehl.optionen);
    leiste->knopf(QStringLiteral("BWettbuchPlaner"), BildWettbuchEintragen,
                  QStringLiteral("Ins Wettbuch (die Einsätze, wie sie stehen)"), Befehl.wettbuch);
    leiste->luecke();
    // Opens the help's start topic; "&Inhalt der Hilfe" its contents.
    leiste->knopf(QStringLiteral("BHilfe"), BildHilfe, QStringLiteral("Hilfe"), [this] { BHilfeClick(); });
    return leiste;
}

// Step 1: the stake, and the button that runs steps 1 to 5.
QWidget *TFPlaner::einsatzBauen()
{
    Edit3 = Eingabe(QStringLiteral("Edit3"));
    auto *Button5 = Werkzeugknopf(QStringLiteral("Button5"), BildBerechnen, QStringLiteral("Berechnen"));
    verbinde(Button5, &QToolButton::clicked, this, &TFPlaner::Button5Click);
    auto *einsatzZeile = new QHBoxLayout;
    einsatzZeile->addWidget(new QLabel(QStringLiteral("Wetteinsatz")));
    einsatzZeile->addWidget(Edit3);
    einsatzZeile->addWidget(new QLabel(QStringLiteral("EUR")));
    einsatzZeile->addStretch();
    einsatzZeile->addWidget(Button5);
    auto *schritt1 = new QVBoxLayout;
    schritt1->addWidget(
        Schritt(QStringLiteral("1."), QStringLiteral("Legen Sie zunächst Ihren geplanten Gesamt-Einsatz fest.")));
    schritt1->addStretch();
    schritt1->addLayout(einsatzZeile);
    return Gruppe(QStringLiteral("Wetteinsatz"), schritt1);
}

// Step 2: the odds by outcome, each with its clear icon.
QWidget *TFPlaner::quotenBauen()
{
    cbAus = new QCheckBox(QStringLiteral("Nur zwei Spielausgänge möglich"));
    cbAus->setObjectName(QStringLiteral("cbAus"));
    auto *quotenZeile = new QHBoxLayout;
    quotenZeile->setSpacing(10);
    const char *bildNamen[3] = {"Image2", "Image3", "Image1"}; // clear icons by outcome
    for (int k : AusgangReihe) {
        Edit[k] = Eingabe(QStringLiteral("Edit%1").arg(k));
        auto *leeren = new QToolButton;
        leeren->setObjectName(QString::fromLatin1(bildNamen[k]));
        leeren->setIcon(Bild(BildLoeschen));
        leeren->setIconSize(QSize(16, 16));
        leeren->setAutoRaise(true);
        leeren->setToolTip(QStringLiteral("Quote löschen"));
        leeren->setFocusPolicy(Qt::NoFocus); // a picture to click, as in the odds sheet
        QLineEdit *feld = Edit[k];
        connect(leeren, &QToolButton::clicked, feld, &QLineEdit::clear);

        auto *spalte = new QWidget;
        auto *h = new QHBoxLayout(spalte);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(Kopf(AusgangText(k)));
        h->addWidget(leeren);
        h->addWidget(Edit[k]);
        if (k == 0) {
            Panel7 = spalte;
            Panel7->setObjectName(QStringLiteral("Panel7"));
            PlatzBehalten(Panel7);
        }
        quotenZeile->addWidget(spalte);
    }
    quotenZeile->addStretch();
    auto *schritt2 = new QVBoxLayout;
    schritt2->addWidget(Schritt(QStringLiteral("2."), QStringLiteral("Stellen Sie dann die Einzel-Quoten für das "
                                                                     "Spiel ein, auf das Sie wetten wollen.")));
    schritt2->addWidget(cbAus);
    schritt2->addLayout(quotenZeile);
    return Gruppe(QStringLiteral("Quoten für das Spiel"), schritt2);
}

// Step 3: the bet weighted by the odds, and its fairness index.
QWidget *TFPlaner::wettergebnisBauen()
{
    auto *gewichtet = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const int k = AusgangReihe[static_cast<std::size_t>(i)];
        PGew[k] = Ergebnis(QStringLiteral("PGew%1").arg(k));
        auto *spalte = new QWidget;
        auto *v = Spalte(spalte);
        v->addWidget(Kopf(AusgangText(k)));
        v->addWidget(PGew[k]);
        if (k == 0) {
            Panel16 = spalte;
            Panel16->setObjectName(QStringLiteral("Panel16"));
            PlatzBehalten(Panel16);
        }
        gewichtet->addWidget(spalte, 0, i);
    }
    PFI = Ergebnis(QStringLiteral("PFI"));
    PFIProzent = Ergebnis(QStringLiteral("PFIProzent"));
    PFIEuro = Ergebnis(QStringLiteral("PFIEuro"));
    auto *fairniss = new QGridLayout;
    fairniss->setVerticalSpacing(2);
    const std::pair<const char *, TPanel *> fairnissSpalten[] = {
        {"FI", PFI}, {"in %", PFIProzent}, {"in Euro", PFIEuro}};
    for (int i = 0; i < 3; ++i) {
        fairniss->addWidget(Kopf(QString::fromUtf8(fairnissSpalten[i].first)), 0, i);
        fairniss->addWidget(fairnissSpalten[i].second, 1, i);
    }
    // The fair odds, value and Kelly stakes of this game in their own window.
    auto *BFairPlaner =
        Werkzeugknopf(QStringLiteral("BFairPlaner"), BildFair, QStringLiteral("Faire Quoten und Value"));
    verbinde(BFairPlaner, &QToolButton::clicked, this, &TFPlaner::BFairPlanerClick);
    fairniss->addWidget(BFairPlaner, 0, 3, 2, 1, Qt::AlignCenter);
    auto *ergebnisse = new QHBoxLayout;
    ergebnisse->addWidget(Gruppe(QStringLiteral("Quotengewichteter Einsatz in Euro"), gewichtet));
    ergebnisse->addWidget(Gruppe(QStringLiteral("Ergebnis nach Fairniss-Index"), fairniss));
    auto *schritt3 = new QVBoxLayout;
    schritt3->addWidget(
        Schritt(QStringLiteral("3."), QStringLiteral("Information über Ergebnis einer Wette, bei der die Höhe der "
                                                     "Einsätze quotenabhängig gewichtet wurden.")));
    schritt3->addLayout(ergebnisse);
    return Gruppe(QStringLiteral("Wettergebnis"), schritt3);
}

// Step 4: the combination of outcomes.
QWidget *TFPlaner::kombiBauen()
{
    auto *RGTipp = new QGroupBox(QStringLiteral("Tipp-Kombi"));
    RGTipp->setObjectName(QStringLiteral("RGTipp"));
    RGTippKnoepfe = new QButtonGroup(RGTipp);
    auto *kombis = new QVBoxLayout(RGTipp);
    kombis->setSpacing(2);
    const char *kombiTexte[] = {"1 und 0", "0 und 2", "1 und 2", "1, 0 und 2"};
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(kombiTexte[i]));
        RGTippKnoepfe->addButton(r, i);
        kombis->addWidget(r);
    }
    RGTippKnoepfe->button(0)->setChecked(true);
    auto *schritt4 = new QVBoxLayout;
    schritt4->addWidget(
        Schritt(QStringLiteral("4."),
                QStringLiteral("Wählen Sie die Kom-\nbination der Spiel-\nausgänge, auf die Sie setzen wollen.")));
    schritt4->addWidget(RGTipp);
    schritt4->addStretch();
    GrWie = Gruppe(QStringLiteral("Wie tippen Sie?"), schritt4);
    GrWie->setObjectName(QStringLiteral("GrWie"));
    GrWie->setFixedWidth(170);
    PlatzBehalten(GrWie);

    return GrWie;
}

// One outcome's column of step 5: stake panel, bar, win panel.
QWidget *TFPlaner::ausgangSpalteBauen(int k)
{
    PQE[k] = Panel(QStringLiteral("PQE%1").arg(k), Farbwert::Eingabe, Schwarz);
    PQEG[k] = Ergebnis(QStringLiteral("PQEG%1").arg(k));
    scroll[k] = new QScrollBar(Qt::Horizontal);
    scroll[k]->setObjectName(QStringLiteral("scroll%1").arg(k));
    scroll[k]->setRange(0, 100);
    scroll[k]->setSingleStep(1);
    scroll[k]->setPageStep(5);
    // A Tab stop; Right and Up raise the outcome's stake, Left and Down
    // lower it (a scroll bar inverts Up and Down by default).
    scroll[k]->setFocusPolicy(Qt::StrongFocus);
    scroll[k]->setInvertedControls(false);
    scroll[k]->installEventFilter(radZurSeite);

    auto *PBasis = new QWidget;
    PBasis->setObjectName(QStringLiteral("PBasis%1").arg(k));
    PQEbig[k] = new QWidget;
    PQEbig[k]->setObjectName(QStringLiteral("PQEbig%1").arg(k));
    PlatzBehalten(PQEbig[k]);
    Spalte(PBasis)->addWidget(PQEbig[k]);
    auto *v = Spalte(PQEbig[k]);
    v->addWidget(Kopf(AusgangText(k)));
    v->addWidget(PQE[k]);
    v->addWidget(scroll[k]);
    v->addWidget(Kopf(QStringLiteral("Gewinn")));
    v->addWidget(PQEG[k]);
    v->addStretch();
    if (k == 0) {
        PBasis0 = PBasis;
        PlatzBehalten(PBasis0);
    }
    return PBasis;
}

// Step 5: one stake panel, bar and win panel per outcome, and the hedging.
QWidget *TFPlaner::manipulationBauen()
{
    auto *manipulation = new QHBoxLayout;
    manipulation->setSpacing(6);
    for (int k : AusgangReihe)
        manipulation->addWidget(ausgangSpalteBauen(k), 1);

    auto *BBerechnen = new QPushButton(QStringLiteral("Berechnen"));
    BBerechnen->setObjectName(QStringLiteral("BBerechnen"));
    verbinde(BBerechnen, &QPushButton::clicked, this, &TFPlaner::BBerechnenClick);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(absichernBauen());
    rechts->addStretch();
    rechts->addWidget(BBerechnen);
    manipulation->addLayout(rechts);

    cbRein = new QCheckBox(QStringLiteral("Reingewinn anzeigen"));
    cbRein->setObjectName(QStringLiteral("cbRein"));
    cbRein->setChecked(true);
    verbinde(cbRein, &QCheckBox::toggled, this, &TFPlaner::BBerechnenClick);
    auto *schritt5 = new QVBoxLayout;
    schritt5->addWidget(Schritt(QStringLiteral("5."), QStringLiteral("Manipulieren Sie die voreingestellte "
                                                                     "Einsatz-Verteilung in Abhängig-\nkeit Ihres "
                                                                     "favorisierten Spielausgangs.")));
    schritt5->addWidget(cbRein);
    schritt5->addWidget(Gruppe(QStringLiteral("Quotengewichteter Einsatz in Euro"), manipulation));
    auto *gruppe5 = Gruppe(QStringLiteral("Einsatz-Manipulation"), schritt5);

    return gruppe5;
}

// The hedge question with its boxes by outcome.
QWidget *TFPlaner::absichernBauen()
{
    auto *PAbsichern = new QFrame;
    PAbsichern->setObjectName(QStringLiteral("PAbsichern"));
    PAbsichern->setFrameShape(QFrame::StyledPanel);
    auto *absichern = new QGridLayout(PAbsichern);
    absichern->setContentsMargins(4, 2, 4, 2);
    absichern->setSpacing(2);
    auto *frage = new QLabel(QStringLiteral("Nur ab-\nsichern?"));
    frage->setWordWrap(true);
    frage->setFixedWidth(52);
    CBAbs = new QCheckBox(QStringLiteral("Ja"));
    CBAbs->setObjectName(QStringLiteral("CBAbs"));
    auto *BitBtn1 = new QToolButton;
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(HilfeBildKlein());
    BitBtn1->setAutoRaise(true);
    BitBtn1->setToolTip(QStringLiteral("Hilfe"));
    verbinde(BitBtn1, &QToolButton::clicked, this, &TFPlaner::BHilfeClick);
    absichern->addWidget(frage, 0, 0, 1, 2);
    absichern->addWidget(CBAbs, 0, 2);
    absichern->addWidget(BitBtn1, 0, 3);
    auto *haken = new QHBoxLayout;
    for (int k : AusgangReihe) {
        Check[k] = new QCheckBox(AusgangText(k));
        Check[k]->setObjectName(QStringLiteral("Check%1").arg(k));
        PlatzBehalten(Check[k]);
        haken->addWidget(Check[k]);
    }
    absichern->addLayout(haken, 1, 0, 1, 4);
    return PAbsichern;
}

void TFPlaner::menueBauen()
{
    QMenu *datei = Menue(menuBar(), QStringLiteral("&Datei"),
                         {Befehl.neu, Befehl.oeffnen, Befehl.speichern, Befehl.speichernUnter, nullptr, Befehl.drucken,
                          nullptr, Befehl.beenden});
    ZuletztMenue(
        datei, Befehl.oeffnen, [] { return Zuletzt::dateien(Zuletzt::Plan); },
        [this](const QString &pfad) { ZuletztOeffnen(pfad); });
    Menue(menuBar(), QStringLiteral("&Bearbeiten"), {Befehl.rueckgaengig, Befehl.wiederholen});
    QMenu *extras = ExtrasMenue(menuBar(), nullptr, Befehl.kalender, Befehl.optionen);
    // The fair odds and the journal's two commands after the calendar, before the settings.
    const QList<QAction *> eintraege = extras->actions();
    QAction *vor = eintraege.size() > 1 ? eintraege[1] : nullptr;
    extras->insertAction(vor, Befehl.faireQuoten);
    extras->insertAction(vor, Befehl.wettbuch);
    extras->insertAction(vor, Befehl.wettbuchOeffnen);
    HilfeMenue(menuBar(), Befehl.inhalt, Befehl.suchen, Befehl.programmordner, Befehl.info);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [] { Schutz([] { HilfeInhalt(IDH_PLANER); }); });
}

void TFPlaner::verdrahten()
{
    for (Dialoge::DateiDialog *d : {&OD1, &SD1}) {
        d->filter = QStringLiteral("Planer-Datei|*.psvx");
        d->standardEndung = QStringLiteral("psvx");
    }
    OD1.titel = QStringLiteral("Datei öffnen");
    SD1.titel = QStringLiteral("Datei speichern");

    verbinde(cbAus, &QCheckBox::toggled, this, &TFPlaner::cbAusClick);
    connect(RGTippKnoepfe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            Schutz([this] { RGTippClick(); });
    });
    for (int k = 0; k < 3; ++k) {
        connect(Check[k], &QCheckBox::toggled, this, [this, k] { Schutz([this, k] { Check1Click(k); }); });
        connect(scroll[k], &QScrollBar::valueChanged, this, [this, k] { Schutz([this, k] { scroll1Change(k); }); });
    }
    TFeldregel::setzen(Edit3, TFeldregel::Regel::GanzeEuro)->beiEnter = [this] { Button5Click(); };
    for (QLineEdit *e : Edit)
        TFeldregel::setzen(e, TFeldregel::Regel::Quote);
    // A line of three odds pasted into any of the fields fills all three; Ctrl+C copies them as such a line.
    for (int k = 0; k < 3; ++k)
        ZwischenablageUmleiten(
            Edit[k], [this, k](const QString &text) { Einfuegen(k, text); },
            [this] { return quotenTexte().join(QLatin1Char('\t')); });

    // Results worked out from other inputs than those shown look stale until
    // the next calculation writes them. Stake and odds feed steps 3 and 5,
    // the hedging step 5 only; the combination, the net-win box and the bars
    // calculate at once.
    for (QLineEdit *e : {Edit3, Edit[0], Edit[1], Edit[2]})
        connect(e, &QLineEdit::textChanged, this, [this] { ergebnisVeraltet(true); });
    connect(cbAus, &QCheckBox::toggled, this, [this] { ergebnisVeraltet(true); });
    for (QCheckBox *haken : {CBAbs, Check[0], Check[1], Check[2]})
        connect(haken, &QCheckBox::toggled, this, [this] { ergebnisVeraltet(false); });
}

void TFPlaner::ergebnisVeraltet(bool schritt3)
{
    if (schritt3)
        for (TPanel *p : {PGew[0], PGew[1], PGew[2], PFI, PFIProzent, PFIEuro})
            p->setVeraltet(true);
    for (int k = 0; k < 3; ++k) {
        PQE[k]->setVeraltet(true);
        PQEG[k]->setVeraltet(true);
    }
}

QStringList TFPlaner::stand() const
{
    QStringList werte{Edit3->text(), QString::number(tippKombi()), QString::number(CBAbs->isChecked())};
    for (int k = 0; k < 3; ++k)
        werte << Edit[k]->text() << QString::number(Check[k]->isChecked()) << QString::number(scroll[k]->value());
    return werte;
}

bool TFPlaner::geaendert() const { return stand() != gespeicherterStand; }

// The history's state: stake, odds, the switches and the bars as inputs; the
// result panels, the hidden columns, the hedged outcomes and the inputs as
// last read come back with them, so an undone step shows what was shown.
TStand TFPlaner::verlaufLesen() const
{
    TStand s;
    s.eingaben << Edit3->text() << cbAus->isChecked() << tippKombi() << CBAbs->isChecked() << cbRein->isChecked();
    for (int k = 0; k < 3; ++k)
        s.eingaben << Edit[k]->text() << Check[k]->isChecked() << scroll[k]->value();
    for (const TPanel *p :
         {PGew[0], PGew[1], PGew[2], PFI, PFIProzent, PFIEuro, PQE[0], PQE[1], PQE[2], PQEG[0], PQEG[1], PQEG[2]})
        s.anzeige << p->text() << p->veraltet();
    for (int k = 0; k < 3; ++k)
        s.anzeige << PQEbig[k]->isHidden() << Check[k]->isHidden() << scroll[k]->maximum() << eingaben.quoten[k];
    s.anzeige << static_cast<int>(MAbs.to_ulong()) << eingaben.einsatz;
    return s;
}

void TFPlaner::verlaufSchreiben(const TStand &s)
{
    const QVariantList &e = s.eingaben, &a = s.anzeige;
    FeldTextSetzen(Edit3, e.value(0).toString());
    auto still = [](QAbstractButton *knopf, bool an) {
        const QSignalBlocker stumm(knopf);
        knopf->setChecked(an);
    };
    still(cbAus, e.value(1).toBool());
    cbAusClick(); // the columns of two outcomes
    if (QAbstractButton *kombi = RGTippKnoepfe->button(e.value(2).toInt())) {
        const QSignalBlocker stumm(RGTippKnoepfe);
        kombi->setChecked(true);
    }
    still(CBAbs, e.value(3).toBool());
    still(cbRein, e.value(4).toBool());
    for (int k = 0; k < 3; ++k) {
        FeldTextSetzen(Edit[k], e.value(5 + 3 * k).toString());
        still(Check[k], e.value(6 + 3 * k).toBool());
    }
    int i = 0;
    for (TPanel *p :
         {PGew[0], PGew[1], PGew[2], PFI, PFIProzent, PFIEuro, PQE[0], PQE[1], PQE[2], PQEG[0], PQEG[1], PQEG[2]}) {
        p->setText(a.value(i).toString());
        p->setVeraltet(a.value(i + 1).toBool());
        i += 2;
    }
    for (int k = 0; k < 3; ++k, i += 4) {
        PQEbig[k]->setHidden(a.value(i).toBool());
        Check[k]->setHidden(a.value(i + 1).toBool());
        const QSignalBlocker stumm(scroll[k]);
        scroll[k]->setRange(0, a.value(i + 2).toInt());
        scroll[k]->setValue(e.value(7 + 3 * k).toInt());
        eingaben.quoten[k] = a.value(i + 3).toDouble();
    }
    MAbs = Ausgaenge(static_cast<unsigned long>(a.value(i).toInt()));
    eingaben.einsatz = a.value(i + 1).toInt();
}

void TFPlaner::verlaufVerbinden()
{
    auto melden = [this] { verlauf->geaendert(); };
    verlauf->feldBeobachten(Edit3, 0);
    connect(Edit3, &QLineEdit::textChanged, verlauf, melden);
    for (int k = 0; k < 3; ++k) {
        verlauf->feldBeobachten(Edit[k], 5 + 3 * k);
        connect(Edit[k], &QLineEdit::textChanged, verlauf, melden);
        connect(Check[k], &QCheckBox::toggled, verlauf, melden);
        // A bar moved on and on (dragged, or key by key) is one step.
        connect(scroll[k], &QScrollBar::valueChanged, verlauf, [this, k] { verlauf->getippt(7 + 3 * k); });
    }
    for (QCheckBox *haken : {cbAus, CBAbs, cbRein})
        connect(haken, &QCheckBox::toggled, verlauf, melden);
    connect(RGTippKnoepfe, &QButtonGroup::idToggled, verlauf, melden);
    for (TPanel *p :
         {PGew[0], PGew[1], PGew[2], PFI, PFIProzent, PFIEuro, PQE[0], PQE[1], PQE[2], PQEG[0], PQEG[1], PQEG[2]})
        connect(p, &TPanel::beschrieben, verlauf, melden);
}

void TFPlaner::alsSchritt(const QString &text, const std::function<void()> &aenderung)
{
    verlauf->alsSchritt(text, aenderung);
}

QUndoStack *TFPlaner::verlaufStapel() const { return verlauf->stapel(); }

bool TFPlaner::AenderungenKlaeren()
{
    return Dialoge::aenderungenKlaeren(
        QStringLiteral("Der Plan wurde geändert. Sollen die Änderungen gespeichert werden?"),
        [this] { return geaendert(); }, [this] { Button3Click(); });
}

// ----------------------------------------------------------------------------
// Creation

void TFPlaner::FormCreate()
{
    amLaden = true;
    // The client area lies below the menu. The window is fitted into its
    // screen as it is first shown (setVisible): laying out the hidden window
    // here would cost the start-up the measuring of all its texts.
    resize(620, 515 + menuBar()->sizeHint().height());
    const QString startDatei = Optionen.StartDateiPlaner();
    if (!startDatei.isEmpty()) {
        Schutz([&] { PlanerLaden(startDatei); }); // an unreadable file is reported; the window is built anyway
    } else {
        const QString einsatz = Optionen.EinsatzPlaner();
        Edit[0]->setText(DemoPlaner[0]);
        Edit[1]->setText(DemoPlaner[1]);
        Edit[2]->setText(DemoPlaner[2]);
        Edit3->setText(einsatz.isEmpty() ? DemoPlaner[3] : einsatz);
        Schutz([this] { setTippKombi(static_cast<int>(Kombi::Alle)); });
        setWindowTitle(Fenstertitel(QStringLiteral("Demo-Daten")));
    }
    amLaden = false;

    OD1.ordner = Zuletzt::ordner(Zuletzt::Plan); // set again before each dialog
    SD1.ordner = OD1.ordner;

    Schutz([this] { Button5Click(); });
    Schutz([this] { BBerechnenClick(); });
    gespeicherterStand = stand();
}

// The smallest size that shows every control whole. The wrapped step texts
// need more lines at the narrowest width than the layout's minimum allows for.
void TFPlaner::mindestGroesseSetzen()
{
    QLayout *inhalt = centralWidget()->layout();
    inhalt->activate();
    const QSize kleinst = inhalt->totalMinimumSize();
    const int hoehe = inhalt->hasHeightForWidth() ? inhalt->totalHeightForWidth(kleinst.width()) : 0;
    setMinimumSize(kleinst.width(), qMax(kleinst.height(), hoehe) + menuBar()->sizeHint().height());
}

// ----------------------------------------------------------------------------
// Toolbar and menu commands

void TFPlaner::BBeendenClick() { close(); }

void TFPlaner::BPrintClick() { PanelDrucken(findChild<QWidget *>(QStringLiteral("PHaupt")), this); }

void TFPlaner::BKalClick() { Befehle::ausfuehren(Befehle::Kalender); }

void TFPlaner::BOptionenClick() { Befehle::ausfuehren(Befehle::OptionenZeigen); }

void TFPlaner::BHilfeClick() { HilfeThema(IDH_INHALT); }
void TFPlaner::Inhalt1Click() { HilfeInhalt(IDH_INHALT); }

void TFPlaner::Suchen1Click() { Befehle::ausfuehren(Befehle::HilfeSuchen); }

void TFPlaner::Programmordner1Click() { Befehle::ausfuehren(Befehle::Datenordner); }

void TFPlaner::Info1Click() { Befehle::ausfuehren(Befehle::Info); }

// ----------------------------------------------------------------------------
// Switches

int TFPlaner::tippKombi() const { return RGTippKnoepfe->checkedId(); }

void TFPlaner::setTippKombi(int index)
{
    if (index == tippKombi() || !RGTippKnoepfe->button(index))
        return;
    {
        const QSignalBlocker stumm(RGTippKnoepfe);
        RGTippKnoepfe->button(index)->setChecked(true);
    }
    RGTippClick();
}

void TFPlaner::cbAusClick()
{
    NurZwei = cbAus->isChecked();
    for (QWidget *w : {Panel7, Panel16, PBasis0, static_cast<QWidget *>(GrWie)})
        w->setVisible(!NurZwei);
}

void TFPlaner::RGTippClick()
{
    const Ausgaenge drin = AusgaengeVon(static_cast<Kombi>(tippKombi()));
    for (int k = 0; k < 3; ++k) {
        Check[k]->setVisible(drin[k]);
        PQEbig[k]->setVisible(drin[k]);
    }
    BBerechnenClick();
}

void TFPlaner::setzeHaken(int ausgang, bool an)
{
    if (Check[ausgang]->isChecked() == an)
        return;
    {
        const QSignalBlocker stumm(Check[ausgang]);
        Check[ausgang]->setChecked(an);
    }
    Check1Click(ausgang);
}

void TFPlaner::Check1Click(int ausgang)
{
    if (!eingabenHolen())
        return;
    if (Check[ausgang]->isChecked()) {
        MAbs.set(ausgang);
        CBAbs->setChecked(true);
    } else {
        MAbs.reset(ausgang);
    }
}

// ----------------------------------------------------------------------------
// Calculations

PlanerTexte TFPlaner::texte() const { return {Edit3->text(), {Edit[0]->text(), Edit[1]->text(), Edit[2]->text()}}; }

void TFPlaner::melde(Hinweis hinweis)
{
    HinweisZeigen({HinweisIstInformation(hinweis) ? THinweis::Art::Information : THinweis::Art::Fehler,
                   HinweisText(hinweis), IDH_PLANER});
}

bool TFPlaner::eingabenHolen()
{
    const PlanerTexte t = texte();
    const Hinweis hinweis = EingabenPruefen(t, NurZwei);
    if (hinweis != Hinweis::Keiner) {
        if (!(amLaden && HinweisBeimLadenStumm(hinweis)))
            melde(hinweis);
        return false;
    }
    eingaben = EingabenLesen(t, NurZwei, eingaben);
    return true;
}

void TFPlaner::Button5Click()
{
    NurZwei = cbAus->isChecked();
    if (!eingabenHolen())
        return;
    const FairnissErgebnis f = Gewichten(eingaben, NurZwei);
    PFI->setText(FormatQuote(f.fi));
    for (int k = NurZwei ? 1 : 0; k < 3; ++k)
        PGew[k]->setText(QString::number(f.gewichtet[k]));
    PFIProzent->setText(FormatBetrag(f.prozent));
    PFIEuro->setText(FormatBetrag(f.euro));
    verteilenUndZeigen();
}

void TFPlaner::BBerechnenClick()
{
    if (eingabenHolen())
        verteilenUndZeigen();
}

void TFPlaner::verteilenUndZeigen()
{
    if (NurZwei)
        return; // step 5 keeps what it shows
    const Verteilung v =
        Verteilen(eingaben, static_cast<Kombi>(tippKombi()), CBAbs->isChecked(), MAbs, cbRein->isChecked());
    if (v.abweisung != Hinweis::Keiner) {
        melde(v.abweisung);
        return;
    }
    // A bar's maximum may not fall below its page size of 1.
    if (eingaben.einsatz < 1)
        throw EFehler(Fehlertext::BildlaufBereich);
    bereichSetzen(eingaben.einsatz);
    for (int k = 0; k < 3; ++k)
        if (v.aktualisiert[k])
            balkenStill(k, v.einsatz[k]);
    zeigeEinsaetze(v);
}

void TFPlaner::bereichSetzen(int maximum)
{
    for (QScrollBar *bar : scroll) {
        const QSignalBlocker stumm(bar);
        bar->setRange(0, maximum);
    }
}

void TFPlaner::zeigeEinsaetze(const Verteilung &v)
{
    for (int k = 0; k < 3; ++k) {
        if (v.aktualisiert[k]) {
            PQE[k]->setText(QString::number(v.einsatz[k]));
            PQEG[k]->setText(FormatBetrag(v.gewinn[k]));
            PQEG[k]->setToolTip(Befehle::steuerHinweis(std::int64_t{v.einsatz[k]} * 100, eingaben.quoten[k]));
        }
    }
}

void TFPlaner::balkenStill(int ausgang, int position)
{
    const QSignalBlocker stumm(scroll[ausgang]);
    scroll[ausgang]->setValue(position);
}

void TFPlaner::setzePosition(int ausgang, int position, bool ersteVerteilung)
{
    QScrollBar *bar = scroll[ausgang];
    position = qBound(bar->minimum(), position, bar->maximum());
    if (position == bar->value())
        return;
    balkenStill(ausgang, position);
    scroll1Change(ausgang, ersteVerteilung);
}

void TFPlaner::scroll1Change(int ausgang, bool ersteVerteilung)
{
    // A bar moved before any distribution was shown gets one first, over all
    // three outcomes.
    if (ersteVerteilung && PQE[ausgang]->text().isEmpty()) {
        if (tippKombi() != static_cast<int>(Kombi::Alle))
            setTippKombi(static_cast<int>(Kombi::Alle)); // calculates once, as a change of combination does
        else
            BBerechnenClick();
    }
    const Kombi kombi = static_cast<Kombi>(tippKombi());
    const Verteilung v = Umverteilen(eingaben, kombi, ausgang, scroll[ausgang]->value(), cbRein->isChecked());
    zeigeEinsaetze(v);
    for (int k = 0; k < 3; ++k)
        if (!v.aktualisiert[k])
            PQEbig[k]->hide();
}

// ----------------------------------------------------------------------------
// Planner file

void TFPlaner::Button3Click()
{
    SD1.dateiName = QFileInfo(PlanerDatei).fileName();
    SD1.ordner = Zuletzt::ordner(Zuletzt::Plan);
    if (!Dialoge::speichern(SD1, this))
        return;
    speichernNach(SD1.dateiName);
}

// "Speichern": into the plan's file without a question; a plan that has
// none yet is saved under a name.
void TFPlaner::SpeichernClick()
{
    if (DateiPfad.isEmpty() || !QFileInfo(DateiPfad).isFile())
        Button3Click();
    else
        speichernNach(DateiPfad);
}

void TFPlaner::speichernNach(const QString &pfad)
{
    TPlanerSatz satz;
    for (int k = 0; k < 3; ++k) {
        satz.QuotenTexte[k] = Edit[k]->text();
        satz.Positionen[k] = scroll[k]->value();
        satz.Absichern[k] = Check[k]->isChecked();
    }
    satz.NurAbsichern = CBAbs->isChecked();
    satz.TippKombi = static_cast<std::uint8_t>(tippKombi());
    satz.EinsatzText = Edit3->text();
    SatzDatei::schreiben(pfad, satz.alsBytes());
    PlanerDatei = QFileInfo(pfad).fileName();
    DateiPfad = pfad;
    Zuletzt::merken(Zuletzt::Plan, pfad);
    setWindowTitle(Fenstertitel(pfad));
    gespeicherterStand = stand();
}

void TFPlaner::QuotenUebernehmen(const QString &quote1, const QString &quote0, const QString &quote2)
{
    FeldTextSetzen(Edit[1], quote1);
    FeldTextSetzen(Edit[0], quote0);
    FeldTextSetzen(Edit[2], quote2);
    show();
    raise();
    activateWindow();
}

void TFPlaner::Einfuegen(int feld, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const Import::Einfuegung e = Import::LeseEinfuegung(text);
    if (!e.fehler.isEmpty()) {
        Dialoge::zeige(Dialoge::Typ::Fehler, e.fehler);
        return;
    }
    if (e.einzelneZahl) {
        alsSchritt(QStringLiteral("Einfügen"), [&] { QuoteEintippen(Edit[static_cast<std::size_t>(feld)], e.zahl); });
        return;
    }
    if (e.zeilen.size() > 1) {
        Dialoge::zeige(Dialoge::Typ::Fehler,
                       QStringLiteral("Der Planer rechnet mit einem Spiel, der eingefügte Text hat aber %1 Zeilen mit "
                                      "Quoten. Fügen Sie eine Zeile mit den drei Quoten ein. Es wird nichts eingefügt.")
                           .arg(e.zeilen.size()));
        return;
    }
    const Import::EingefuegteZeile &z = e.zeilen.front();
    alsSchritt(QStringLiteral("Einfügen"), [&] {
        for (std::size_t i = 0; i < 3; ++i) // screen order into the fields by outcome
            FeldTextSetzen(Edit[AusgangReihe[i]], z.quoten[i]);
    });
}

void TFPlaner::VerteilungUebernehmen(const QString &quote1, const QString &quote0, const QString &quote2,
                                     const std::array<std::int32_t, 3> &einsatz)
{
    const bool zwei = quote0.trimmed().isEmpty();
    FeldTextSetzen(Edit[1], quote1);
    if (!zwei)
        FeldTextSetzen(Edit[0], quote0);
    FeldTextSetzen(Edit[2], quote2);
    cbAus->setChecked(zwei);
    long long summe = 0;
    for (std::int32_t e : einsatz)
        summe += e;
    Edit3->setText(QString::number(summe));
    CBAbs->setChecked(false);
    for (int k = 0; k < 3; ++k)
        setzeHaken(k, false);
    show();
    raise();
    activateWindow();

    Button5Click(); // steps 1 to 3 for these odds and this stake
    if (!eingabenHolen())
        return;
    setTippKombi(static_cast<int>(KombiFuer(einsatz, zwei)));
    const Kombi kombi = static_cast<Kombi>(tippKombi());
    const Verteilung v = Vorgeben(eingaben, kombi, einsatz, cbRein->isChecked());
    bereichSetzen(eingaben.einsatz);
    for (int k = 0; k < 3; ++k) {
        PQEbig[k]->setVisible(v.aktualisiert[k]);
        if (v.aktualisiert[k])
            balkenStill(k, v.einsatz[k]);
    }
    zeigeEinsaetze(v);
}

// "Neu": an empty plan (no odds, the stake of the options), after the
// question about unsaved changes; nothing is calculated until asked.
void TFPlaner::NeuClick()
{
    if (!AenderungenKlaeren())
        return;
    TStand leer = verlaufLesen();
    QVariantList &e = leer.eingaben, &a = leer.anzeige;
    e[0] = Optionen.EinsatzPlaner();
    e[1] = false;                         // both outcomes and the draw
    e[2] = static_cast<int>(Kombi::Alle); // "1, 0 und 2"
    e[3] = false;                         // no hedging
    for (int k = 0; k < 3; ++k) {
        e[5 + 3 * k] = QString();
        e[6 + 3 * k] = false;
        e[7 + 3 * k] = 0;
    }
    for (int i = 0; i < 24; i += 2) { // the result panels: empty, current
        a[i] = QString();
        a[i + 1] = false;
    }
    for (int k = 0, i = 24; k < 3; ++k, i += 4) {
        a[i] = false;     // every stake column shown
        a[i + 1] = false; // every hedge box shown
        a[i + 2] = 100;
        a[i + 3] = 0.0;
    }
    a[36] = 0; // nothing hedged
    a[37] = 0;
    verlauf->anwenden(leer);
    PlanerDatei.clear();
    DateiPfad.clear();
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
    gespeicherterStand = stand();
    verlauf->neuBeginnen();
}

// An entry of "Zuletzt geöffnet"; a file that is gone leaves the list.
void TFPlaner::ZuletztOeffnen(const QString &pfad)
{
    if (AenderungenKlaeren() && Dialoge::zuletztVorhanden(Zuletzt::Plan, pfad))
        PlanerLaden(pfad);
}

void TFPlaner::Button4Click()
{
    if (!AenderungenKlaeren())
        return;
    OD1.ordner = Zuletzt::ordner(Zuletzt::Plan);
    if (Dialoge::oeffnen(OD1, this))
        PlanerLaden(OD1.dateiName);
}

void TFPlaner::PlanerLaden(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return;
    const TPlanerSatz satz = TPlanerSatz::ausBytes(SatzDatei::lesen(pfad, TPlanerSatz::Groesse));
    setTippKombi(qMin<int>(satz.TippKombi, static_cast<int>(Kombi::Alle)));
    Edit3->setText(satz.EinsatzText);
    CBAbs->setChecked(satz.NurAbsichern);
    for (int k = 0; k < 3; ++k) {
        Edit[k]->setText(satz.QuotenTexte[k]);
        setzeHaken(k, satz.Absichern[k]);
    }
    const bool planGelesen = geoeffnetenPlanLesen();
    const Ausgaenge kombi = AusgaengeVon(static_cast<Kombi>(tippKombi()));
    for (int k = 0; k < 3; ++k) {
        if (satz.Positionen[k] <= 0)
            continue;
        // The hidden bar of a two-outcome plan only takes its place back: moved
        // through the redistribution it would give its rest to one partner and
        // nothing to the other, which is not the plan that was saved.
        if (planGelesen && !kombi[k])
            balkenStill(k, satz.Positionen[k]);
        else
            setzePosition(k, satz.Positionen[k], !planGelesen);
    }
    PlanerDatei = pfad;
    DateiPfad = pfad;
    Zuletzt::merken(Zuletzt::Plan, pfad);
    setWindowTitle(Fenstertitel(pfad));
    gespeicherterStand = stand();
    verlauf->neuBeginnen();
}

// The stored positions belong to the opened stake and odds: read them and size
// the bars to that stake first, so that a plan comes back as it was saved even
// when its stake exceeds the range shown before. Inputs that a calculation
// would refuse are left to the next calculation, which reports them.
bool TFPlaner::geoeffnetenPlanLesen()
{
    PlanerEingaben gelesen;
    try {
        if (::EingabenPruefen(texte(), NurZwei) != Hinweis::Keiner)
            return false;
        gelesen = ::EingabenLesen(texte(), NurZwei, eingaben);
    } catch (const EFehler &) {
        return false;
    }
    if (gelesen.einsatz < 1)
        return false;
    eingaben = gelesen;
    bereichSetzen(eingaben.einsatz);
    return true;
}

QStringList TFPlaner::quotenTexte() const
{
    QStringList texte;
    for (int k : AusgangReihe)
        texte << Edit[static_cast<std::size_t>(k)]->text();
    return texte;
}

// The fair odds of the odds the FI was worked out from; the draw is left out
// as the calculation leaves it out.
void TFPlaner::FIHinweisSetzen()
{
    QStringList quoten = quotenTexte();
    if (NurZwei)
        quoten.removeAt(1); // the draw's place
    const QString hinweis = Befehle::faireQuotenHinweis(quoten);
    const QString beschreibung = QStringLiteral("Summe der Kehrwerte der Quoten");
    PFI->setToolTip(hinweis);
    PFI->setAccessibleDescription(hinweis.isEmpty() ? beschreibung : beschreibung + QLatin1Char('\n') + hinweis);
}

void TFPlaner::zugangBenennen()
{
    std::vector<ZugangEintrag> eintraege{
        {"Edit3", QStringLiteral("Wetteinsatz in EUR"), QStringLiteral("Geplanter Gesamt-Einsatz in ganzen Euro")},
        {"PFI", QStringLiteral("Fairniss-Index"), QStringLiteral("Summe der Kehrwerte der Quoten")},
        {"PFIProzent", QStringLiteral("Ergebnis nach Fairniss-Index in %"), {}},
        {"PFIEuro", QStringLiteral("Ergebnis nach Fairniss-Index in Euro"), {}},
        {"CBAbs", QStringLiteral("Nur absichern"), {}},
        {"BitBtn1", QStringLiteral("Hilfe zum Absichern"), {}},
        {"BFairPlaner", QStringLiteral("Faire Quoten und Value"),
         QStringLiteral("Faire Quoten, Value und Kelly-Einsätze für dieses Spiel")}};
    static const char *const namen[][7] = {{"Edit0", "Image2", "PGew0", "PQE0", "scroll0", "PQEG0", "Check0"},
                                           {"Edit1", "Image3", "PGew1", "PQE1", "scroll1", "PQEG1", "Check1"},
                                           {"Edit2", "Image1", "PGew2", "PQE2", "scroll2", "PQEG2", "Check2"}};
    static const char *const ausgaenge[3] = {"das Unentschieden", "den Heimsieg", "den Auswärtssieg"};
    for (int k = 0; k < 3; ++k) {
        const auto text = [k](const char *muster) { return QString::fromUtf8(muster).arg(k); };
        const QString buchmacher = QStringLiteral("Quote des Buchmachers für ") + QString::fromUtf8(ausgaenge[k]);
        const char *const *n = namen[k];
        eintraege.insert(
            eintraege.end(),
            {{n[0], text("Quote für Ausgang %1"), buchmacher},
             {n[1], text("Quote für Ausgang %1 löschen"), {}},
             {n[2], text("Quotengewichteter Einsatz für Ausgang %1"), QStringLiteral("in Euro")},
             {n[3], text("Einsatz für Ausgang %1"), QStringLiteral("in Euro, mit dem Schieberegler verschiebbar")},
             {n[4], text("Einsatz für Ausgang %1 verschieben"), {}},
             {n[5], text("Gewinn bei Ausgang %1"), QStringLiteral("in Euro")},
             {n[6], text("Ausgang %1 absichern"), {}}});
    }
    ZugangBenennen(this, eintraege);
    BildknoepfeBenennen(this);
}

// The journal: only a plan the window can calculate goes in. Stakes that no
// longer match the inputs (greyed) or were never worked out are worked out
// first, with the window's own messages.
void TFPlaner::BFairPlanerClick()
{
    Befehle::faireQuotenZeigen(Edit[1]->text(), cbAus->isChecked() ? QString() : Edit[0]->text(), Edit[2]->text());
}

void TFPlaner::BWettbuchPlanerClick()
{
    NurZwei = cbAus->isChecked();
    if (!eingabenHolen())
        return;
    // With two outcomes the planner's stakes are those of step 3, else those of
    // step 5 for the outcomes of the chosen combination.
    const Ausgaenge gespielt = NurZwei ? Ausgaenge(0b110) : AusgaengeVon(static_cast<Kombi>(tippKombi()));
    const std::array<TPanel *, 3> &einsaetze = NurZwei ? PGew : PQE;
    auto offen = [&] {
        for (int k = 0; k < 3; ++k)
            if (gespielt[static_cast<std::size_t>(k)] && (einsaetze[k]->text().isEmpty() || einsaetze[k]->veraltet()))
                return true;
        return false;
    };
    if (offen()) {
        Button5Click();
        if (offen())
            return; // the window said why
    }
    TWettvorschlag v;
    v.art = TWettvorschlag::Art::Planer;
    v.spiele.push_back({});
    // The proposal lists the outcomes in screen order; the planner's index is the outcome itself.
    for (std::size_t i = 0; i < 3; ++i) {
        const int k = AusgangReihe[i];
        if (!gespielt[static_cast<std::size_t>(k)])
            continue;
        v.planerEinsaetze[i] = einsaetze[k]->text();
        v.planerQuoten[i] = Edit[k]->text();
    }
    Befehle::wetteEintragen(v);
}
