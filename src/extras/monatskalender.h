#pragma once

// A month calendar that shows as many whole months side by side and in rows
// as its size allows, like the month calendar of a desktop. Each month is a
// QCalendarWidget without its own navigation, limited to its month, so that
// it never turns its page by itself; the calendar as a whole decides which
// months are shown. One date is the selection of the whole calendar: the
// month that holds it marks it, every other month marks nothing. Arrow keys
// move the date by a day or a week, Page Up/Down by a month, Home/End to the
// first or last day of its month, crossing from one month to the next; a
// date that leaves the shown months scrolls them. The arrows in the top row's
// titles turn the months by one. Today carries a frame, and the line below
// the months names it and selects it when clicked.

#include <QCalendarWidget>
#include <QDate>
#include <QVector>
#include <QWidget>

class QLabel;
class QToolButton;

// One month of the calendar: the days of its month only (its date range), the
// neighbouring months' days drawn where the calendar asks for them, and the
// one date it marks when the calendar's selection lies in its month.
class TMonatsblatt : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit TMonatsblatt(QWidget *eltern = nullptr);

    QDate monat() const { return erster; } // its first day
    void setzeMonat(QDate ersterTag);
    QDate markiert() const { return marke; } // invalid when it marks nothing
    void setzeMarke(QDate datum);            // dates outside its month clear the mark
    void nachbarnZeigen(bool vorher, bool nachher);
    QLabel *titel() const { return kopf; }     // the month's title bar above it
    QWidget *rahmen() const { return huelle; } // title, day names and days together
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter *maler, const QRect &rechteck, QDate datum) const override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void ersteZeileAnpassen();
    bool wocheSichtbar(QDate montag) const; // one of its days is drawn
    void wochennummerMalen(QPainter *maler, const QRect &zelle, int woche) const;

    QDate erster;
    QDate marke;
    bool vorherZeigen = false;
    bool nachherZeigen = false;
    QLabel *kopf = nullptr;
    QWidget *huelle = nullptr;
};

class TMonatskalender : public QWidget
{
    Q_OBJECT
public:
    explicit TMonatskalender(QWidget *eltern = nullptr);

    QDate datum() const { return auswahl; }
    // Selects the date and scrolls the months only as far as needed to show it.
    void setzeDatum(QDate datum);

    QDate ersterMonat() const { return erster; } // first day of the top-left month
    void blaettern(int monate);                  // turns every month, the selection stays
    int spalten() const { return anzahlSpalten; }
    int zeilen() const { return anzahlZeilen; }
    // The months in reading order, for drawing and for tests.
    const QVector<TMonatsblatt *> &blaetter() const { return monate; }

    // Size of one month at the current font; the grid is built from it.
    QSize blattGroesse() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void datumGeaendert(QDate datum);

protected:
    void resizeEvent(QResizeEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;
    void focusInEvent(QFocusEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void anordnen();     // number and places of the months for the current size
    void seitenSetzen(); // each month to its place in the sequence
    TMonatsblatt *neuesBlatt();
    bool taste(int schluessel);
    TMonatsblatt *blattFuer(QDate datum) const;
    void fokusZurAuswahl();

    QDate auswahl;
    QDate erster;
    int anzahlSpalten = 0;
    int anzahlZeilen = 0;
    QVector<TMonatsblatt *> monate;
    QWidget *flaeche = nullptr;
    QToolButton *heute = nullptr;
    QToolButton *zurueck = nullptr;
    QToolButton *vor = nullptr;
};
