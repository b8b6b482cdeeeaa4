#pragma once

// Window-side helpers shared by every window: finding an open window by name,
// the colour encoding, captioned panels and the key rules of input fields.

#include <functional>

#include <QColor>
#include <QLabel>
#include <QObject>

class QLineEdit;
class QToolButton;

// Background of every input field: light orange, RGB(249, 222, 162).
inline constexpr int Eingabefarbe = 10673913;

// An input field of the program: named, in the input colour, with a typing
// limit (see Eingabegrenze; 0 = none).
QLineEdit *Eingabefeld(const QString &name, int grenze = 0, QWidget *eltern = nullptr);

// A toolbar button of the program: 44 x 40 with a 34 x 34 picture from the
// shared picture list, no caption, the hint as tooltip.
QToolButton *Werkzeugknopf(const QString &name, int bild, const QString &hinweis);

// A typing limit that, like the classic edit control, never cuts a text the
// program sets: such a text is shown whole and can be shortened, but not
// lengthened, until it fits the limit again.
void Eingabegrenze(QLineEdit *feld, int grenze);
// Sets a field's text whole, whatever its limit.
void FeldTextSetzen(QLineEdit *feld, const QString &text);

// True when one of the application's windows (shown or hidden) has this name.
bool FormVorhanden(const QString &name);

// Colour in the encoding blue*65536 + green*256 + red.
QColor Farbe(int wert);

// A panel that shows a caption: its text() is the caption. Screen readers
// get the caption as the panel's value (app/zugang.h).
class TPanel : public QLabel
{
    Q_OBJECT
public:
    explicit TPanel(const QString &name, const QString &caption = QString(), QWidget *eltern = nullptr);
    void setFarbe(int wert);                                    // background
    void setSchrift(int wert, bool fett = true, int pixel = 0); // text colour, weight, size
    int farbe() const { return hintergrund; }

    // Every caption the program writes goes through here (QLabel's own are
    // not virtual): a changed caption is announced to assistive technology,
    // and `beschrieben` tells the window each time, changed or not.
    void setText(const QString &caption);
    void clear() { setText(QString()); }

signals:
    void beschrieben();

private:
    int hintergrund = -1;
};

// Filters the characters typed into a line edit by one of the two key rules.
// Keys that produce no character (arrows, delete) pass. Control characters,
// also those of the clipboard shortcuts, are discarded.
class TastenFilter : public QObject
{
    Q_OBJECT
public:
    enum class Regel { Ganzzahl, Quote };

    static TastenFilter *installieren(QLineEdit *feld, Regel regel);

    // Tab, line feed and Enter move the focus to the next control, once per key.
    bool enterWechseltFokus = false;
    // Runs before the filter when Enter is pressed (the key is then discarded).
    std::function<void()> beiEnter;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    TastenFilter(Regel regel, QObject *eltern) : QObject(eltern), regel(regel) {}
    Regel regel;
};
