#pragma once

// One game row of the odds sheet: the odds of the outcomes "1", "0" and "2"
// (shown in that order, named after the outcome: Edit1, Edit0, Edit2), the
// mark "tippen", the tip, a remark and the game's fairness index (FI).
//
// The row keeps no numbers: its state is the texts and states of its
// controls. It filters what may be typed into the odds, computes its own FI
// on request, clears fields, hands its odds to the planner, and keeps the
// sheet-wide count of marked games (AnzTipps) together with its own colour
// and the window's count panel PT in step with its check box.

#include <QColor>
#include <QFrame>
#include <QGroupBox>

#include "oddssheet/logic/akkumulator.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TPanel;

// Marking colours: [0] dark red = not marked, [1] green = marked.
inline constexpr QColor Farben[2] = {QColor(170, 0, 0), QColor(0, 128, 0)};

// A group of radio buttons in one row whose choice is an item index; -1 when
// none is chosen.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &titel, const QStringList &eintraege, QWidget *eltern = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void geaendert(); // another item, or none, is chosen

private:
    QButtonGroup *gruppe;
};

class TfrfrTippFeld : public QFrame
{
    Q_OBJECT
public:
    // `pt` is the window's panel that shows AnzTipps.
    explicit TfrfrTippFeld(TPanel *pt, QWidget *eltern = nullptr);

    TPanel *PSpiel;
    QLabel *LNr;
    QCheckBox *cbTippen;
    QPushButton *BitBtn1;
    QLineEdit *Edit0, *Edit1, *Edit2, *Edit3;
    QToolButton *Image1, *Image2, *Image3;
    QPushButton *Button1, *Button2, *BDel;
    QToolButton *BFair; // "Faire Quoten und Value" for the row's odds
    TPanel *PFI;
    TRadioGroup *RGTipp; // "Ihr Tipp": item 0 = "1", 1 = "0", 2 = "2"
    QLabel *Label1, *LNoch;

    void cbTippenClick();
    void Button1Click(); // the row's fairness index
    void BitBtn1Click(); // clears the three odds and the FI
    void Image1Click();  // clears the odds of "1"
    void Image2Click();  // clears the odds of "0"
    void Image3Click();  // clears the odds of "2"
    void BDelClick();
    void Edit3Change();  // "noch N": characters left for the remark
    void Button2Click(); // hands the row's odds to the planner
    void FrameResize();

    // The fairness-index tooltip anew, after the fair-odds method changed.
    void FIHinweisSetzen();

    // Names the controls for screen readers after the row's number.
    void ZugangBenennen(int nummer);

signals:
    // An input of the combined bet changed: the mark, or the odds or the tip
    // of a marked game. The row's own FI turns stale by itself.
    void wetteGeaendert();
    // BFair: the fair-odds window for the row's odds texts (outcomes 1, 0, 2).
    void faireQuotenGewuenscht(const QString &quote1, const QString &quote0, const QString &quote2);

protected:
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void spielBauen();
    void quotenBauen();
    void ergebnisBauen();
    void bemerkungBauen();
    void reihenfolgeSetzen();
    void verdrahten();

    TPanel *PT;
    QString fiBeschreibung;
};
