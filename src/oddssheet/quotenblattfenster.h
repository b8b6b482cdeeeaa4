#pragma once

// The odds-sheet window, the program's main window; closing it ends the program.
//
// It builds fifteen game rows (TfrfrTippFeld) into its scroll box and keeps
// their controls in row arrays, through which the calculation and the file
// routines address every field by row and column. The arithmetic and the
// record layout live in oddssheet/logic; the handlers here read the rows into
// plain values, call the logic and write its captions back. At creation the
// window fills the sheet from the start file of the options or from the
// demonstration bet and calculates once, quietly when no game is marked.

#include <array>
#include <functional>

#include <QMainWindow>
#include <QStringList>

#include "widgets/dialoge.h"
#include "oddssheet/logic/spielzeile.h"

class QAction;
class QCheckBox;
class QUndoStack;
class TBearbeitungsverlauf;
struct TStand;
class QLineEdit;
class QPushButton;
class TPanel;
class TRadioGroup;

class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *eltern = nullptr);
    ~TFMain() override;

    // Commands that the planner and options windows run as well.
    void BKalClick();
    void Info1Click(); // program information
    void BOptionenClick();
    void BPlanerClick();
    void Suchen1Click();                                 // the help's search page
    void ProgrammordnerinAnwendungsdateienffnen1Click(); // the data folder in the file manager

    void BBeendenClick();
    void NeuClick();                          // an empty sheet
    void Button2Click();                      // opens an odds-sheet file
    void ZuletztOeffnen(const QString &pfad); // an entry of "Zuletzt geöffnet"
    void SpeichernClick();                    // into the current file; without one, as BSaveClick
    void BSaveClick();                        // saves under a name
    void BPrintClick();
    void BHilfeClick();
    void Inhalt1Click(); // the help's contents
    void BBerechnenClick();
    // The calculation of "Berechnen"; `leise` keeps quiet when no game is
    // marked, as the calculation after opening a sheet at start or from the
    // desktop does.
    void Berechnen(bool leise);
    void BQDelClick();
    void cbAlleClick();
    void AlleTippsMarkierenClick();
    void EEinsatzChange();
    void Image1Click(); // help on the commission
    void Image2Click(); // help on the payout share
    void Image3Click(); // help on the fairness index
    void FormHelp();
    void BSystemClick(); // the system-bet window (oddssheet/systemfenster.h)
    // "Ins Wettbuch...": the accumulator of the marked games, after the
    // checks of "Berechnen"; and the journal window.
    void BWettbuchClick();
    void BWettbuchOeffnenClick();
    void BImportClick(); // games from a football-data file (oddssheet/importfenster.h)
    // The fair-odds window (oddssheet/fairequotenfenster.h) for a row's odds
    // (outcomes 1, 0, 2); from the menu without odds, keeping its fields.
    void FaireQuotenClick(const QString &quote1 = {}, const QString &quote0 = {}, const QString &quote2 = {});
    // The fairness tooltips of the rows and of the whole bet anew, by the
    // method now chosen in the fair-odds window.
    void FaireHinweiseErneuern();

    // A text from the clipboard pasted into odds field `feld` (0 "0", 1 "1",
    // 2 "2") of row `zeile` (0..14): one number goes into the field as if
    // typed, a block of lines fills the rows from this one down to row 15
    // and names the lines beyond; a text that cannot be read changes nothing
    // and says why.
    void Einfuegen(int zeile, int feld, const QString &text);
    // The row as one tab-separated line: odds "1", "0", "2" and the remark.
    QString ZeileAlsText(int zeile) const;
    static constexpr int BemerkungLaenge = 255;

    // Opens an odds-sheet file; a path without a file is ignored.
    void QuotenblattLaden(const QString &pfad);

    // True when stake, odds, marks, tips or remarks differ from the last open
    // or save (or from the sheet shown at creation).
    bool geaendert() const;
    // Before the sheet is replaced by a file from outside: with changes, asks
    // whether to save them first. True when the sheet may be replaced (no
    // changes, saved, or discarded); false on cancel or a save that didn't
    // happen.
    bool AenderungenKlaeren();

    // Row arrays; row i (1..15) sits at index i - 1. Edits[.][j]: 0 odds "0",
    // 1 odds "1", 2 odds "2", 3 remark.
    std::array<TPanel *, AnzSpiele> PSpiele{};
    std::array<TPanel *, AnzSpiele> PFIs{};
    std::array<std::array<QLineEdit *, 4>, AnzSpiele> Edits{};
    std::array<TRadioGroup *, AnzSpiele> RGTipps{};
    std::array<QCheckBox *, AnzSpiele> cbTipps{};

    // The undo history of the user's edits ("Bearbeiten" › "Rückgängig",
    // "Wiederholen"), cleared on open and "Neu". A change the program makes
    // to many fields at once for the user (a paste, an import) is one step
    // by itself when it is made within one event; to give it a name, run it
    // as
    //     FMain->alsSchritt(QStringLiteral("Einfügen"), [&] { ...set the fields... });
    // Undo then restores every row as it was before.
    void alsSchritt(const QString &text, const std::function<void()> &aenderung);
    QUndoStack *verlaufStapel() const;

    QString LFile;     // the current odds-sheet file
    QString DateiPfad; // its whole path, for "Speichern"
    // The record of the last open or save. A save writes the fields over it,
    // so a file opened and saved unchanged keeps every byte, also those the
    // format gives no meaning (behind the texts, the padding).
    QByteArray Satzpuffer;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void aufbauen();
    void aktionenBauen();
    void zugangBenennen();
    QWidget *werkzeugleisteBauen(QWidget *eltern);
    QWidget *kopfBauen(QWidget *eltern);
    QWidget *zeilenBauen(QWidget *eltern);
    QWidget *ergebnisBandBauen(QWidget *eltern);
    QWidget *gewinnBauen(QWidget *eltern);
    QWidget *summenBauen(QWidget *eltern);
    QWidget *hilfeBilderBauen(QWidget *eltern);
    void menueBauen();
    void FormCreate();
    void speichernNach(const QString &pfad);
    bool BemerkungenSpeicherbar(); // asks where a remark has characters the file can't hold
    TStand verlaufLesen() const;
    void verlaufSchreiben(const TStand &stand);
    void verlaufVerbinden();
    TBearbeitungsverlauf *verlauf = nullptr;
    TSpielZeilen zeilenLesen() const;
    QStringList stand() const;
    void ergebnisVeraltet();             // the combined bet's results no longer match the rows
    void kombiHinweisSetzen();           // PFIGes: the accumulator's fair odds and value
    QString gewinnSteuerHinweis() const; // PGewinn's tooltip: the payout after the journal's default tax
    void zeilenSchreiben(const TSpielZeilen &zeilen);

    QLineEdit *EEinsatz;
    TPanel *PT, *Panel4, *PFaktor, *PEinsatz2, *PGewinn, *PFIGes, *PAT, *PProvi;
    QCheckBox *cbAlle;
    QPushButton *BQDel;

    Dialoge::DateiDialog OD1, SD1;
    QStringList gespeicherterStand;

public:
    // The window's commands (widgets/formen.h: Aktion), each shared by its
    // menu entry and toolbar button. Other actions of the window are found
    // by their names (findChild<QAction *>).
    struct
    {
        QAction *neu, *oeffnen, *speichern, *speichernUnter, *importieren, *drucken, *beenden;
        QAction *rueckgaengig, *wiederholen;
        QAction *alleTipps, *quotenLoeschen, *berechnen;
        QAction *planer, *system, *faireQuoten, *kalender, *optionen;
        QAction *wettbuch, *wettbuchOeffnen; // "Ins Wettbuch...", "Extras" > "Wettbuch..."
        QAction *inhalt, *suchen, *programmordner, *info;
    } Befehl{};
};

extern TFMain *FMain;
