#pragma once

// Window-side helpers shared by every window: finding an open window by name,
// the colour table, fonts, toolbar and menus, captioned panels and input
// fields (their key rules: widgets/feldregel.h).

#include <functional>

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QScrollArea>
#include <QStringList>

class QAction;
class QUrl;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;

// The program's colours.
namespace Farbwert {
inline constexpr QColor Schwarz{0, 0, 0};
inline constexpr QColor Weiss{255, 255, 255};
inline constexpr QColor Rot{255, 0, 0};
inline constexpr QColor Dunkelblau{0, 0, 128};   // step numbers
inline constexpr QColor Hellblau{110, 160, 255}; // step numbers on a dark theme
inline constexpr QColor Dunkelgrau{92, 92, 92};  // result panels
inline constexpr QColor Hellgelb{255, 255, 159}; // the win
inline constexpr QColor Feldblau{168, 211, 255}; // behind the game rows
inline constexpr QColor Eingabe{249, 222, 162};  // every input field
// Not a colour (invalid): the text keeps the colour of the desktop theme, for
// text on the window's own background.
inline constexpr QColor Thema{};
} // namespace Farbwert

// A font of the family, or of the system's sans serif where it is missing.
QFont Schrift(const QString &familie);
// The font of every window: Tahoma (or the system's sans serif), 11 pixels.
QFont Fensterschrift();
// Text colour and weight of a label or panel; pixel 0 keeps the size.
void SchriftSetzen(QWidget *w, const QColor &farbe, bool fett = true, int pixel = 0);
// A filled background in one of the program's colours. Its text turns black
// or white, whichever reads on it, unless a text colour was set before, so
// that a dark desktop theme never puts its light text on a light fill. The
// colour passes on to the labels, check boxes and radio buttons inside.
void HintergrundSetzen(QWidget *w, const QColor &farbe);
// Black or white, whichever reads better on that background.
QColor TextFarbeAuf(const QColor &hintergrund);
// The contrast ratio of two colours after WCAG 2: 1 (none) to 21.
double Kontrastverhaeltnis(const QColor &a, const QColor &b);
// The colour itself where it reaches 4.5:1 on the background, else the
// colour made darker (on a light background) or lighter (on a dark one) just
// so far that it does.
QColor LesbarAuf(const QColor &farbe, const QColor &hintergrund);
// A label's text colour made readable on the background it stands on
// (LesbarAuf), for a colour of the program on the desktop theme's window.
void TextLesbarMachen(QWidget *w);

// An input field of the program: named, in the input colour, with a typing
// limit (see Eingabegrenze; 0 = none).
QLineEdit *Eingabefeld(const QString &name, int grenze = 0, QWidget *eltern = nullptr);

// A toolbar button of the program: 44 x 40 with a 34 x 34 picture from the
// shared picture list, no caption, the hint as tooltip.
QToolButton *Werkzeugknopf(const QString &name, int bild, const QString &hinweis);

// One command of a window: a QAction owned by the window, named, with its
// menu text (mnemonic included) and its shortcuts, which the menu shows
// beside the text. Its handler runs through Schutz. The same action stands in
// the menu (Menue) and on the toolbar (TWerkzeugleiste::knopf): one handler,
// one enabled state, one shortcut. The shortcuts work while the window is
// active, also where the action is on the toolbar only.
QAction *Aktion(QWidget *fenster, const QString &name, const QString &text, std::function<void()> aktion,
                const QList<QKeySequence> &tasten = {});

// The commands every window words the same way: menu text, action name and
// the desktop's standard shortcuts (Ctrl+Shift+S and Ctrl+Q set explicitly,
// since some platforms leave them unbound; Schliessen is Ctrl+W).
enum class Standardbefehl {
    Neu,            // "&Neu", Ctrl+N
    Oeffnen,        // "Ö&ffnen...", Ctrl+O
    Speichern,      // "&Speichern", Ctrl+S
    SpeichernUnter, // "Speichern &unter...", Ctrl+Shift+S
    Drucken,        // "&Drucken...", Ctrl+P
    Beenden,        // "&Beenden", Ctrl+Q
    Schliessen,     // "Sch&ließen", Ctrl+W
    Rueckgaengig,   // "&Rückgängig", Ctrl+Z
    Wiederholen,    // "&Wiederholen", Ctrl+Shift+Z
};
QAction *Aktion(QWidget *fenster, Standardbefehl befehl, std::function<void()> aktion);
QList<QKeySequence> StandardTasten(Standardbefehl befehl);

// Ctrl+W and Escape close a secondary window (or run `schliessen`, e.g. a
// window's own close command).
void SchliessenTasten(QWidget *fenster, std::function<void()> schliessen = {});

// The toolbar band PTool at the top of a window, 40 pixels high, filled left
// to right; after luecke() the buttons stand at the right end. Its buttons
// never take the focus: Tab goes from field to field, and every command is
// in the menu and on its shortcut.
class TWerkzeugleiste : public QFrame
{
    Q_OBJECT
public:
    explicit TWerkzeugleiste(QWidget *eltern = nullptr);
    // The button shows the action (its picture, the hint as tooltip); a click
    // triggers it, and it is enabled while the action is.
    QToolButton *knopf(const QString &name, int bild, const QString &hinweis, QAction *aktion);
    // A command on the toolbar only: the action is made here, named as the
    // button, and owned by the window.
    QToolButton *knopf(const QString &name, int bild, const QString &hinweis, std::function<void()> aktion);
    void trenner();
    void luecke();

private:
    QHBoxLayout *reihe;
};

// A menu of the menu bar with these entries in order; a null entry is a
// separator. The actions move into the menu (so a search of the menu bar
// finds them) and stay the window's commands.
QMenu *Menue(QMenuBar *leiste, const QString &titel, std::initializer_list<QAction *> eintraege);
// "Zuletzt geöffnet" in a file menu, after the entry `nach`: one entry per
// file of `dateien()` (read each time the menu opens), numbered with its
// mnemonic, which runs `oeffnen` with the file's path (through Schutz).
QMenu *ZuletztMenue(QMenu *menu, QAction *nach, std::function<QStringList()> dateien,
                    std::function<void(const QString &)> oeffnen);
// Adds one entry; a null action leaves it out.
void Menueintrag(QMenu *menu, QAction *aktion);
// The extras and help menus hold the same entries in every window that has
// them; a null action leaves its entry out.
QMenu *ExtrasMenue(QMenuBar *leiste, QAction *planer, QAction *kalender, QAction *optionen);
QMenu *HilfeMenue(QMenuBar *leiste, QAction *inhalt, QAction *suchen, QAction *programmordner, QAction *info);
// Their actions, by the same texts and names in every window.
QAction *PlanerAktion(QWidget *fenster, std::function<void()> aktion);
QAction *KalenderAktion(QWidget *fenster, std::function<void()> aktion);
QAction *OptionenAktion(QWidget *fenster, std::function<void()> aktion);
QAction *InhaltAktion(QWidget *fenster, std::function<void()> aktion);
QAction *SuchenAktion(QWidget *fenster, std::function<void()> aktion);
QAction *ProgrammordnerAktion(QWidget *fenster, std::function<void()> aktion);
QAction *InfoAktion(QWidget *fenster, std::function<void()> aktion);

// A typing limit that, like the classic edit control, never cuts a text the
// program sets: such a text is shown whole and can be shortened, but not
// lengthened, until it fits the limit again.
void Eingabegrenze(QLineEdit *feld, int grenze);
// Sets a field's text whole, whatever its limit.
void FeldTextSetzen(QLineEdit *feld, const QString &text);

// Hands a mail address or a folder to the desktop. Where no program of the
// desktop takes it, a German message says so and shows the address or path
// to copy (also as the message's details). False then.
bool AdresseOeffnen(const QUrl &adresse);

// True when one of the application's windows (shown or hidden) has this name.
bool FormVorhanden(const QString &name);
// That window, searched from the last to the first; null when there is none.
QWidget *FensterSuchen(const QString &name);

// Moves a window so that it stands centred on another window, or on the
// screen when that one is missing or hidden; either way within the screen
// (FensterEinpassen).
void FensterZentrieren(QWidget *fenster, const QWidget *mitte);

// Fits a top-level window into the available area of its screen (the one
// under its centre, else the primary screen): a window larger than that area
// shrinks to it, down to its minimum size, and a window standing partly
// outside moves in, its title bar never above the area's top or beside it.
// Before the window is first shown its frame is not known yet; a title bar
// and a thin border are kept free for it then.
// With `rollen`, the scroll box holding the window's body: it asks for its
// content's whole minimum size where the screen has room for that, and for
// just as much less as the screen lacks, scrolling instead.
class TRollbereich;
void FensterEinpassen(QWidget *fenster, TRollbereich *rollen = nullptr);

// Places a window beside another one at the same height: right of it where
// the screen has room for it, else left of it. Where neither side has room,
// it narrows to the wider side when that leaves it `mindestBreite`, else it
// stands at that side's screen edge, partly over the other. Fitted into the
// screen (FensterEinpassen); a missing or hidden neighbour only fits it in.
void FensterDaneben(QWidget *fenster, const QWidget *nachbar, int mindestBreite = 0);

// Keyboard rules for the whole program, installed once on the application:
// - Enter presses a focused push or tool button, as Space does (a dialog's
//   push buttons already take Enter as their own default key);
// - Tab into a group of radio buttons lands on the selected one, and Tab
//   out of it leaves the group instead of visiting its other buttons (the
//   arrow keys move inside the group).
// Line edits and every other control keep their own keys.
void TastaturRegelnEinrichten();

// A window that is hidden (closed) and shown again comes back at the place
// and size it had, instead of where the window manager puts a new window.
void FensterPlatzMerken(QWidget *fenster);

// Places and sizes between runs, in the settings file (files/einstellungen.h)
// under "Fenster/<objectName>". FensterplatzLaden restores the stored place
// before the window is first shown, only where every figure of it is within
// the bounds of a real screen (a hostile or damaged value is passed over),
// and fits the window into the screen it opens on; false where nothing was
// restored. FensterplatzSichern stores the place now. FensterplatzVerfolgen
// does both: it restores now and stores whenever the program hides the
// window, and for every shown window when the program ends.
bool FensterplatzLaden(QWidget *fenster);
void FensterplatzSichern(QWidget *fenster);
void FensterplatzVerfolgen(QWidget *fenster);
// Stores the place of every followed window that is shown (at the end).
void FensterplaetzeSichern();
// Whether a stored place (a saveGeometry() blob) has figures a screen can hold.
bool FensterplatzGlaubhaft(const QByteArray &platz);

// A scroll box that asks for its content's whole minimum size, less a
// given allowance (FensterEinpassen sets it), and follows that size as the
// content changes: it scrolls only where the screen is too small.
class TRollbereich : public QScrollArea
{
public:
    explicit TRollbereich(QWidget *eltern = nullptr);
    void setNachlass(QSize nachlass);
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QSize nachlass{0, 0};
};

// A panel that shows a caption: its text() is the caption. Screen readers
// get the caption as the panel's value (widgets/zugang.h).
//
// A result panel (setEinpassen) takes its width from the layout, never from
// its caption, so a long figure can't widen its window. A caption too wide
// for it is drawn smaller, down to MindestPixel, and only then cut with an
// ellipsis; while it isn't shown whole, its tooltip shows the whole caption.
class TPanel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int MindestPixel = 8;

    explicit TPanel(const QString &name, const QString &caption = QString(), QWidget *eltern = nullptr);
    void setFarbe(const QColor &farbe);                                    // background
    void setSchrift(const QColor &farbe, bool fett = true, int pixel = 0); // text colour, weight, size
    QColor farbe() const { return hintergrund; }

    void setEinpassen(bool an);
    // The caption as drawn, and its font: both as in a plain label unless
    // the panel fits its caption in.
    QString angezeigterText() const;
    QFont anzeigeSchrift() const;
    bool ganzSichtbar() const { return angezeigterText() == text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Every caption the program writes goes through here (QLabel's own are
    // not virtual): a changed caption is announced to assistive technology,
    // and `beschrieben` tells the window each time, changed or not.
    void setText(const QString &caption);
    void clear() { setText(QString()); }

    // A result whose inputs changed since it was worked out keeps its caption
    // but draws it greyed (halfway to the background), so it can't be read as
    // a result of the inputs beside it; the next caption the program writes
    // is current again.
    void setVeraltet(bool an);
    bool veraltet() const { return istVeraltet; }

signals:
    void beschrieben();

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    bool event(QEvent *ereignis) override;

private:
    int textBreite() const;
    QColor hintergrund;
    bool einpassen = false;
    bool istVeraltet = false;
};

// The open dialog titled `titel` with `filter` (widgets/dialoge.h), starting
// in the folder last used for files of kind `art` (files/zuletzt.h), which it
// then remembers. The chosen path; empty when the user cancelled.
QString DateiZumLesen(const QString &titel, const QString &filter, const QString &art, QWidget *eltern);

// Runs `lesen` on the file at `pfad`. Where the file is larger than `ab`
// bytes, a modal progress bar with a cancel button (objectName
// "PFortschritt") shows meanwhile: `lesen` gets a question to ask now and then
// with the part done, which moves the bar, lets the windows paint and says
// whether to go on. For a smaller file the question is empty.
using Weiterfrage = std::function<bool(qint64 erledigt, qint64 gesamt)>;
void MitLesefortschritt(const QString &pfad, qint64 ab, const QString &titel, QWidget *eltern,
                        const std::function<void(const Weiterfrage &weiter)> &lesen);

// Hands a field's clipboard commands to its window. Where `einfuegen` is
// given, Ctrl+V, Shift+Insert and the context menu's "Einfügen" call it with
// the clipboard's text instead of inserting that; where `kopieren` is given,
// Ctrl+C, Ctrl+Insert and the context menu's "Kopieren" put its text on the
// clipboard instead of the selection. Install it after the field's key rule
// (TFeldregel::setzen), whose keys discard these shortcuts.
void ZwischenablageUmleiten(QLineEdit *feld, std::function<void(const QString &text)> einfuegen,
                            std::function<QString()> kopieren = {});
