/*
 * Builds the widgets, menus and fonts that the windows share, and passes what the user triggers
 * through Schutz. Toolbar buttons, menu entries and the key filter's Enter callback hand their
 * action to it instead of calling it directly. An input field comes from Eingabefeld, which sets
 * name, limit and colour; a TastenFilter can then be installed on it to judge key presses before
 * the field sees them. Colours travel as one integer, which Farbe unpacks just before it enters a
 * palette.
 */
#include "app/formen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

#include "app/bilder.h"

#include "app/logic/var_def.h"
#include "app/schutz.h"
#include "app/zugang.h"

QWidget *FensterSuchen(const QString &name)
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    // Searched from the back, so of several windows with the same name the one nearest the list's
    // end is returned.
    for (auto it = fenster.crbegin(); it != fenster.crend(); ++it)
        if ((*it)->objectName() == name)
            return *it;
    return nullptr;
}

bool FormVorhanden(const QString &name) { return FensterSuchen(name) != nullptr; }

void FensterZentrieren(QWidget *fenster, const QWidget *mitte)
{
    // The size includes title bar and borders, and move() places the frame too, so the window is
    // centred as a whole. With neither a visible `mitte` nor a screen it goes to (0, 0).
    QRect ziel(QPoint(0, 0), fenster->frameGeometry().size());
    if (mitte && mitte->isVisible())
        ziel.moveCenter(mitte->frameGeometry().center());
    else if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        ziel.moveCenter(bildschirm->availableGeometry().center());
    fenster->move(ziel.topLeft());
}

QToolButton *Werkzeugknopf(const QString &name, int bild, const QString &hinweis)
{
    // Created without a parent: the caller owns the button until a layout takes it over, as in
    // knopf().
    auto *knopf = new QToolButton;
    knopf->setObjectName(name);
    knopf->setIcon(Bild(bild));
    knopf->setIconSize(QSize(34, 34));
    knopf->setFixedSize(44, 40);
    knopf->setAutoRaise(true);
    knopf->setToolTip(hinweis);
    return knopf;
}

TWerkzeugleiste::TWerkzeugleiste(QWidget *eltern) : QFrame(eltern), reihe(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("PTool"));
    setFixedHeight(40);
    setFrameShape(QFrame::NoFrame);
    reihe->setContentsMargins(2, 0, 2, 0);
    reihe->setSpacing(0);
}

QToolButton *TWerkzeugleiste::knopf(const QString &name, int bild, const QString &hinweis, std::function<void()> aktion)
{
    QToolButton *b = Werkzeugknopf(name, bild, hinweis);
    reihe->addWidget(b);
    // The toolbar is the context object, so the connection ends with it and the action can't run
    // afterwards.
    connect(b, &QToolButton::clicked, this, [aktion = std::move(aktion)] { Schutz(aktion); });
    return b;
}

void TWerkzeugleiste::trenner()
{
    auto *linie = new QFrame;
    linie->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    linie->setFixedSize(8, 32);
    reihe->addWidget(linie);
}

void TWerkzeugleiste::luecke() { reihe->addStretch(); }

void Menueintrag(QMenu *menu, const QString &text, QObject *fenster, Menuebefehl aktion)
{
    // An empty command leaves its entry out, so a window can use the shared menus without offering
    // everything in them. The separators are added regardless.
    if (!aktion)
        return;
    // `fenster` is the context object: once it is destroyed, the entry no longer runs the action.
    QObject::connect(menu->addAction(text), &QAction::triggered, fenster,
                     [aktion = std::move(aktion)] { Schutz(aktion); });
}

QMenu *DateiMenue(QMenuBar *leiste, QObject *fenster, Menuebefehl oeffnen, Menuebefehl speichern, Menuebefehl drucken,
                  Menuebefehl beenden)
{
    QMenu *menu = leiste->addMenu(QStringLiteral("&Datei"));
    Menueintrag(menu, QStringLiteral("Ö&ffnen..."), fenster, std::move(oeffnen));
    Menueintrag(menu, QStringLiteral("Speichern &unter..."), fenster, std::move(speichern));
    menu->addSeparator();
    Menueintrag(menu, QStringLiteral("&Drucken..."), fenster, std::move(drucken));
    menu->addSeparator();
    Menueintrag(menu, QStringLiteral("&Beenden"), fenster, std::move(beenden));
    return menu;
}

QMenu *ExtrasMenue(QMenuBar *leiste, QObject *fenster, Menuebefehl planer, Menuebefehl kalender, Menuebefehl optionen)
{
    QMenu *menu = leiste->addMenu(QStringLiteral("E&xtras"));
    Menueintrag(menu, QStringLiteral("&Planer (Fuchs sein)"), fenster, std::move(planer));
    Menueintrag(menu, QStringLiteral("&Kalendar"), fenster, std::move(kalender));
    menu->addSeparator();
    Menueintrag(menu, QStringLiteral("Programm&einstellungen"), fenster, std::move(optionen));
    return menu;
}

QMenu *HilfeMenue(QMenuBar *leiste, QObject *fenster, Menuebefehl inhalt, Menuebefehl suchen,
                  Menuebefehl programmordner, Menuebefehl info)
{
    QMenu *menu = leiste->addMenu(QStringLiteral("&Hilfe"));
    Menueintrag(menu, QStringLiteral("&Inhalt der Hilfe"), fenster, std::move(inhalt));
    Menueintrag(menu, QStringLiteral("&Suchen in der Hilfe..."), fenster, std::move(suchen));
    menu->addSeparator();
    Menueintrag(menu, QStringLiteral("Programmordner in &Anwendungsdateien öffnen"), fenster,
                std::move(programmordner));
    Menueintrag(menu, QStringLiteral("In&fo..."), fenster, std::move(info));
    return menu;
}

QFont Fensterschrift()
{
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    return schrift;
}

void SchriftSetzen(QWidget *w, int farbe, bool fett, int pixel)
{
    // The palette is copied, changed in one role and set back, which keeps the widget's other
    // colours.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Farbe(farbe));
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(fett);
    // Zero or less keeps the size the font already has.
    if (pixel > 0)
        f.setPixelSize(pixel);
    w->setFont(f);
}

void HintergrundSetzen(QWidget *w, int farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Farbe(farbe));
    w->setPalette(p);
    // Without this a plain child widget doesn't fill its area, and the parent's background shows
    // instead of the new colour.
    w->setAutoFillBackground(true);
}

void Eingabegrenze(QLineEdit *feld, int grenze)
{
    // setMaxLength cuts a longer text, so the limit is never set below the current length. With
    // `grenze` 5 and 8 characters it is 8; after deleting two it is 6, and from 5 characters down
    // it stays 5.
    feld->setMaxLength(qMax(grenze, static_cast<int>(feld->text().size())));
    // textChanged, unlike textEdited, also fires for setText, so the limit follows texts set by
    // the program as well as typing.
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld, grenze](const QString &text) {
        feld->setMaxLength(qMax(grenze, static_cast<int>(text.size())));
    });
}

QLineEdit *Eingabefeld(const QString &name, int grenze, QWidget *eltern)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    // Otherwise the field keeps Qt's default limit of 32767 characters.
    if (grenze > 0)
        Eingabegrenze(feld, grenze);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, Farbe(Farbwert::Eingabe));
    feld->setPalette(p);
    return feld;
}

void FeldTextSetzen(QLineEdit *feld, const QString &text)
{
    if (text.size() > feld->maxLength())
        feld->setMaxLength(static_cast<int>(text.size())); // Qt would cut the text to the limit
    feld->setText(text);
}

// Red is the lowest byte, and bits above the third are ignored. Eingabefarbe, 10673913, is
// 0xA2DEF9: red 0xF9 = 249, green 0xDE = 222, blue 0xA2 = 162.
QColor Farbe(int wert) { return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF); }

// The first caption goes straight to QLabel and not through setText, so `beschrieben` is not
// emitted for it.
TPanel::TPanel(const QString &name, const QString &caption, QWidget *eltern) : QLabel(caption, eltern)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    ZugangEinrichten();
}

void TPanel::setText(const QString &caption)
{
    // Read before the base class overwrites it, because ErgebnisAnsagen takes the previous
    // caption.
    const QString alt = text();
    QLabel::setText(caption);
    ErgebnisAnsagen(this, alt);
    emit beschrieben();
}

void TPanel::setFarbe(int wert)
{
    hintergrund = wert;
    HintergrundSetzen(this, wert);
}

void TPanel::setSchrift(int wert, bool fett, int pixel) { SchriftSetzen(this, wert, fett, pixel); }

TastenFilter *TastenFilter::installieren(QLineEdit *feld, Regel regel)
{
    // The field is the filter's parent and deletes it, so callers may keep the pointer only as
    // long as the field exists.
    auto *filter = new TastenFilter(regel, feld);
    feld->installEventFilter(filter);
    return filter;
}

// Returning true discards the event, false passes it on to the field.
bool TastenFilter::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    switch (taste->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Qt moves the focus once, as it should
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
        return false; // no character
    default:
        break;
    }
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    // Both Enter keys become character 13, so the focus check below needs to know only one form.
    const QString text = enter ? QStringLiteral("\r") : taste->text();
    if (text.isEmpty())
        return false; // modifiers and other keys that produce no character
    // Runs while the field still has the focus. The key then goes on to the focus change or,
    // without that, to the key rule.
    if (enter && beiEnter)
        Schutz(beiEnter);

    const QChar zeichen = text.at(0);
    if (enterWechseltFokus && (zeichen == QChar(9) || zeichen == QChar(10) || zeichen == QChar(13))) {
        auto *w = qobject_cast<QWidget *>(objekt);
        // The focus chain is a ring, so the search ends when it is back at the field; if no
        // control qualifies, the focus stays.
        for (QWidget *ziel = w ? w->nextInFocusChain() : nullptr; ziel && ziel != w; ziel = ziel->nextInFocusChain()) {
            if ((ziel->focusPolicy() & Qt::TabFocus) && ziel->isVisibleTo(w->window()) && ziel->isEnabled()) {
                ziel->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        // The key is used up even when no target was found.
        return true;
    }
    // Backspace isn't among the keys passed above; it arrives here as a character, and the rule
    // has to allow it.
    const bool erlaubt = regel == Regel::Ganzzahl ? GanzzahlTasteErlaubt(zeichen) : QuotenTasteErlaubt(zeichen);
    return !erlaubt;
}
