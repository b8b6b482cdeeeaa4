#pragma once

// The planner window: one game, one total stake in whole euros, laid out as
// five numbered steps. Steps 1 to 3 (Button5Click) read stake and odds and
// show the bet weighted by the reciprocals of all odds with its fairness
// index; steps 4 and 5 (BBerechnenClick) spread the stake over the chosen
// tip combination, optionally hedging marked outcomes, and set one stake
// panel, bar and win panel per outcome. Moving a bar (scroll1Change) gives the
// rest of the stake to the other outcomes of the combination. The arithmetic
// lives in planner/logic; the handlers here read the controls, call it and
// write the captions, so a failing calculation changes nothing on screen.
//
// Program changes of the combination, a hedge box or a bar run that
// control's handler directly, and only when the value really changes; the
// control's own signal is blocked meanwhile, so the handler never runs twice
// and its errors end the whole command that made the change. The bar moves of
// steps 4 and 5 run no handler at all.
//
// The window is built once and only hidden on close; it keeps its state
// until the program ends.

#include <array>
#include <cstdint>
#include <functional>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "widgets/dialoge.h"
#include "planner/logic/verteilung.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QScrollBar;
class QUndoStack;
class TPanel;
class TBearbeitungsverlauf;
struct TStand;

// Passes the wheel over a stake bar to the page (planerfenster.cpp).
class TRadZurSeite : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
};

class TFPlaner : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFPlaner(QWidget *eltern = nullptr);
    ~TFPlaner() override;

    // Selected index of "Tipp-Kombi", 0 "1 und 0" .. 3 "1, 0 und 2".
    // Selecting a different one runs the combination change.
    int tippKombi() const;
    void setTippKombi(int index);

    void Button5Click();    // steps 1 to 3, then 4 and 5
    void BBerechnenClick(); // steps 4 and 5
    void PlanerLaden(const QString &pfad);

    // True when stake, odds, combination, hedging or bars differ from the
    // last open or save (or from the plan shown at creation).
    bool geaendert() const;
    // Before the plan is replaced by a file from outside: with changes, asks
    // whether to save them first. True when the plan may be replaced (no
    // changes, saved, or discarded); false on cancel or a save that didn't
    // happen.
    bool AenderungenKlaeren();

    // The undo history of the user's edits ("Bearbeiten" › "Rückgängig",
    // "Wiederholen"), cleared on open. A change made for the user to several
    // controls at once is one step; alsSchritt names it.
    void alsSchritt(const QString &text, const std::function<void()> &aenderung);
    QUndoStack *verlaufStapel() const;

    // A game row's odds (outcomes 1, 0, 2) taken over as they stand, without
    // a calculation; the window then comes to the front.
    void QuotenUebernehmen(const QString &quote1, const QString &quote0, const QString &quote2);
    // A text from the clipboard pasted into odds field `feld` (0 "0", 1 "1",
    // 2 "2"): one number goes into the field as if typed, one line of three
    // odds into the three fields (its remark is left out); anything else
    // changes nothing and says why.
    void Einfuegen(int feld, const QString &text);

    // The Kelly stakes of the fair-odds window (whole euros by outcome 0, 1,
    // 2) as the distribution: the odds (the draw's field kept when `quote0` is
    // empty, a game of two outcomes), their sum as the stake, the combination
    // holding every staked outcome, no hedging, each bar and stake panel at
    // its stake. The window then comes to the front.
    void VerteilungUebernehmen(const QString &quote1, const QString &quote0, const QString &quote2,
                               const std::array<std::int32_t, 3> &einsatz);

    // The fairness-index tooltip anew, after the fair-odds method changed.
    void FIHinweisSetzen();

    // "Ins Wettbuch...": the stakes per outcome as they stand (after hedging
    // and shifting), after the window's own checks; and the journal window.
    void BWettbuchPlanerClick();

    // "Faire Quoten..." and BFairPlaner: the fair-odds window for this game.
    void BFairPlanerClick();

    // The smallest size is set just before the window is first shown (one layout pass less at start).
    void setVisible(bool sichtbar) override;

    // Name of the plan file last opened or saved; the save dialog proposes it.
    QString PlanerDatei;

private:
    void FormCreate();
    void zugangBenennen();
    void bauen();
    void mindestGroesseSetzen();
    bool mindestGroesseGesetzt = false;
    void aktionenBauen();
    QWidget *werkzeugleisteBauen();
    QWidget *einsatzBauen();
    QWidget *quotenBauen();
    QWidget *wettergebnisBauen();
    QWidget *kombiBauen();
    QWidget *manipulationBauen();
    QWidget *ausgangSpalteBauen(int k);
    QWidget *absichernBauen();
    void menueBauen();
    void verdrahten();
    void ergebnisVeraltet(bool schritt3); // step 5's results, and step 3's too
    QStringList stand() const;
    QStringList gespeicherterStand;
    QString DateiPfad; // the plan's file, whole, for "Speichern"
    TStand verlaufLesen() const;
    void verlaufSchreiben(const TStand &stand);
    void verlaufVerbinden();
    TBearbeitungsverlauf *verlauf = nullptr;
    TRadZurSeite *radZurSeite = nullptr;

    void BBeendenClick();
    void NeuClick();       // an empty plan
    void Button3Click();   // saves the plan under a name
    void SpeichernClick(); // into the plan's file; without one, as Button3Click
    void speichernNach(const QString &pfad);
    void Button4Click();                      // opens a plan
    void ZuletztOeffnen(const QString &pfad); // an entry of "Zuletzt geöffnet"
    void BPrintClick();
    void BKalClick();
    void BOptionenClick();
    void BHilfeClick();
    void Inhalt1Click();         // the help's contents
    void Suchen1Click();         // the help's search page
    void Programmordner1Click(); // the data folder in the file manager
    void Info1Click();           // program information
    void cbAusClick();
    void RGTippClick();
    void Check1Click(int ausgang); // hedges the outcome or takes the hedge back
    // ersteVerteilung: compute steps 4 and 5 first when the bar's stake panel is
    // still empty; a plan being opened doesn't, it keeps its own combination.
    void scroll1Change(int ausgang, bool ersteVerteilung = true);

    // The one input step of a command: checks stake and odds, reports a
    // refusal (missing inputs stay silent while loading), else reads them into
    // `eingaben`. False when refused.
    bool eingabenHolen();
    void verteilenUndZeigen(); // steps 4 and 5 from `eingaben`
    PlanerTexte texte() const;
    QStringList quotenTexte() const; // the odds as typed, in screen order "1", "0", "2"
    void melde(Hinweis hinweis);
    void zeigeEinsaetze(const Verteilung &v); // stake and win panels of the updated outcomes
    void bereichSetzen(int maximum);          // range of every bar, without running its handler
    void setzeHaken(int ausgang, bool an);
    void balkenStill(int ausgang, int position); // limited to the range, no handler
    void setzePosition(int ausgang, int position, bool ersteVerteilung);
    bool geoeffnetenPlanLesen(); // true when the opened stake and odds were taken

    PlanerEingaben eingaben; // Einsatz and Quoten as last read
    bool NurZwei = false;    // two outcomes only: the draw is left out of every calculation
    bool amLaden = false;
    Ausgaenge MAbs;
    Dialoge::DateiDialog OD1, SD1;

    // Controls by outcome number.
    std::array<QLineEdit *, 3> Edit{};
    std::array<TPanel *, 3> PGew{}, PQE{}, PQEG{};
    std::array<QScrollBar *, 3> scroll{};
    std::array<QCheckBox *, 3> Check{};
    std::array<QWidget *, 3> PQEbig{};
    QLineEdit *Edit3 = nullptr;
    TPanel *PFI = nullptr, *PFIProzent = nullptr, *PFIEuro = nullptr;
    QCheckBox *cbAus = nullptr, *CBAbs = nullptr, *cbRein = nullptr;
    QGroupBox *GrWie = nullptr;
    QButtonGroup *RGTippKnoepfe = nullptr;
    QWidget *Panel7 = nullptr, *Panel16 = nullptr, *PBasis0 = nullptr;

public:
    // The window's commands (widgets/formen.h: Aktion), each shared by its
    // menu entry and toolbar button; others are found by their names.
    struct
    {
        QAction *neu, *oeffnen, *speichern, *speichernUnter, *drucken, *beenden;
        QAction *rueckgaengig, *wiederholen;
        QAction *kalender, *optionen;
        QAction *wettbuch, *wettbuchOeffnen; // "Ins Wettbuch...", "Wettbuch..."
        QAction *faireQuoten;                // "Faire Quoten...", as BFairPlaner
        QAction *inhalt, *suchen, *programmordner, *info;
    } Befehl{};
};

extern TFPlaner *FPlaner;
