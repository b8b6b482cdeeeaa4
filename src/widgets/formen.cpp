#include "widgets/formen.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QDataStream>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include "widgets/bilder.h"
#include "widgets/dialoge.h"

#include "core/zahlen.h"
#include "files/einstellungen.h"
#include "files/zuletzt.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"

QWidget *FensterSuchen(const QString &name)
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (auto it = fenster.crbegin(); it != fenster.crend(); ++it)
        if ((*it)->objectName() == name)
            return *it;
    return nullptr;
}

bool FormVorhanden(const QString &name) { return FensterSuchen(name) != nullptr; }

void FensterZentrieren(QWidget *fenster, const QWidget *mitte)
{
    QRect ziel(QPoint(0, 0), fenster->frameGeometry().size());
    if (mitte && mitte->isVisible())
        ziel.moveCenter(mitte->frameGeometry().center());
    else if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        ziel.moveCenter(bildschirm->availableGeometry().center());
    fenster->move(ziel.topLeft());
    FensterEinpassen(fenster);
}

namespace {

const QScreen *BildschirmVon(const QWidget *fenster)
{
    if (const QScreen *s = QGuiApplication::screenAt(fenster->frameGeometry().center()))
        return s;
    if (const QScreen *s = fenster->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

// What the window manager adds around the client area: known once the window
// was shown, estimated before.
QMargins Rahmen(const QWidget *fenster)
{
    const QRect innen = fenster->geometry(), aussen = fenster->frameGeometry();
    const QMargins bekannt(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                           aussen.bottom() - innen.bottom());
    if (!bekannt.isNull() || fenster->isVisible())
        return bekannt;
    const int rand = 4;
    const int titel = qMax(fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster), 24);
    return QMargins(rand, titel, rand, rand);
}

} // namespace

TRollbereich::TRollbereich(QWidget *eltern) : QScrollArea(eltern)
{
    setFrameStyle(QFrame::NoFrame);
    setWidgetResizable(true);
}

void TRollbereich::setNachlass(QSize n)
{
    nachlass = n.expandedTo(QSize(0, 0));
    updateGeometry();
}

QSize TRollbereich::minimumSizeHint() const
{
    if (!widget())
        return QScrollArea::minimumSizeHint();
    QSize ganz = widget()->minimumSizeHint();
    if (widget()->hasHeightForWidth()) // wrapped texts are higher at the smallest width
        ganz.setHeight(qMax(ganz.height(), widget()->heightForWidth(ganz.width())));
    return (ganz - nachlass).expandedTo(QSize(0, 0));
}

bool TRollbereich::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == widget() && ereignis->type() == QEvent::LayoutRequest)
        updateGeometry(); // the content's minimum may have changed
    return QScrollArea::eventFilter(objekt, ereignis);
}

void FensterEinpassen(QWidget *fenster, TRollbereich *rollen)
{
    const QScreen *bildschirm = BildschirmVon(fenster);
    if (!bildschirm || !fenster->isWindow())
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QMargins rahmen = Rahmen(fenster);
    const QSize platz = frei.size().shrunkBy(rahmen);
    if (rollen) {
        rollen->setNachlass(QSize(0, 0));
        rollen->setNachlass(fenster->minimumSizeHint() - platz);
    }
    const QSize groesse = fenster->size();
    const QSize passend = groesse.boundedTo(platz).expandedTo(fenster->minimumSize());
    if (passend != groesse)
        fenster->resize(passend);

    // The frame's top left, as move() takes it; a frame wider or higher than
    // the area keeps its left and top edge (the title bar) inside.
    const QSize aussen = passend.grownBy(rahmen);
    QPoint ecke = fenster->frameGeometry().topLeft();
    ecke.setX(qMax(frei.left(), qMin(ecke.x(), frei.right() + 1 - aussen.width())));
    ecke.setY(qMax(frei.top(), qMin(ecke.y(), frei.bottom() + 1 - aussen.height())));
    if (ecke != fenster->frameGeometry().topLeft())
        fenster->move(ecke);
}

void FensterDaneben(QWidget *fenster, const QWidget *nachbar, int mindestBreite)
{
    if (!nachbar || !nachbar->isVisible()) {
        FensterEinpassen(fenster);
        return;
    }
    const QScreen *bildschirm = BildschirmVon(nachbar);
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QRect n = nachbar->frameGeometry();
    const QMargins rahmen = Rahmen(fenster);
    int breite = fenster->width() + rahmen.left() + rahmen.right();
    const int rechtsFrei = frei.right() - n.right(), linksFrei = n.left() - frei.left();
    const int mehr = qMax(rechtsFrei, linksFrei);
    if (breite > mehr && mindestBreite > 0 && mehr >= mindestBreite + rahmen.left() + rahmen.right() &&
        mehr - rahmen.left() - rahmen.right() >= fenster->minimumWidth()) {
        fenster->resize(mehr - rahmen.left() - rahmen.right(), fenster->height());
        breite = mehr;
    }
    int x;
    if (rechtsFrei >= breite)
        x = n.right() + 1;
    else if (linksFrei >= breite)
        x = n.left() - breite;
    else
        x = rechtsFrei >= linksFrei ? frei.right() + 1 - breite : frei.left();
    fenster->move(x, n.top());
    FensterEinpassen(fenster);
}

QToolButton *Werkzeugknopf(const QString &name, int bild, const QString &hinweis)
{
    auto *knopf = new QToolButton;
    knopf->setObjectName(name);
    knopf->setIcon(Bild(bild));
    knopf->setIconSize(QSize(34, 34));
    knopf->setFixedSize(44, 40);
    knopf->setAutoRaise(true);
    knopf->setToolTip(hinweis);
    return knopf;
}

QAction *Aktion(QWidget *fenster, const QString &name, const QString &text, std::function<void()> aktion,
                const QList<QKeySequence> &tasten)
{
    auto *a = new QAction(text, fenster);
    a->setObjectName(name);
    a->setShortcuts(tasten);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setIconVisibleInMenu(false); // the menus stay as they were, pictures only on the toolbar
    QObject::connect(a, &QAction::triggered, fenster, [aktion = std::move(aktion)] { Schutz(aktion); });
    return a;
}

QList<QKeySequence> StandardTasten(Standardbefehl befehl)
{
    switch (befehl) {
    case Standardbefehl::Neu:
        return QKeySequence::keyBindings(QKeySequence::New);
    case Standardbefehl::Oeffnen:
        return QKeySequence::keyBindings(QKeySequence::Open);
    case Standardbefehl::Speichern:
        return QKeySequence::keyBindings(QKeySequence::Save);
    case Standardbefehl::SpeichernUnter:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case Standardbefehl::Drucken:
        return QKeySequence::keyBindings(QKeySequence::Print);
    case Standardbefehl::Beenden:
        return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case Standardbefehl::Schliessen:
        return {QKeySequence(Qt::CTRL | Qt::Key_W)};
    case Standardbefehl::Rueckgaengig:
        return QKeySequence::keyBindings(QKeySequence::Undo);
    case Standardbefehl::Wiederholen: {
        // Ctrl+Shift+Z first, so that the menu shows it, whatever the platform lists first.
        QList<QKeySequence> tasten{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        for (const QKeySequence &t : QKeySequence::keyBindings(QKeySequence::Redo))
            if (!tasten.contains(t))
                tasten << t;
        return tasten;
    }
    }
    return {};
}

QAction *Aktion(QWidget *fenster, Standardbefehl befehl, std::function<void()> aktion)
{
    struct Wortlaut
    {
        const char *name;
        const char *text;
    };
    static const Wortlaut woerter[] = {
        {"Neu1", "&Neu"},
        {"ffnen1", "Ö&ffnen..."},
        {"Speichern1", "&Speichern"},
        {"Speichernunter1", "Speichern &unter..."},
        {"Drucken1", "&Drucken..."},
        {"Beenden1", "&Beenden"},
        {"Schliessen1", "Sch&ließen"},
        {"Rueckgaengig1", "&Rückgängig"},
        {"Wiederholen1", "&Wiederholen"},
    };
    const Wortlaut &w = woerter[static_cast<int>(befehl)];
    return Aktion(fenster, QLatin1String(w.name), QString::fromUtf8(w.text), std::move(aktion), StandardTasten(befehl));
}

void SchliessenTasten(QWidget *fenster, std::function<void()> schliessen)
{
    if (!schliessen)
        schliessen = [fenster] { fenster->close(); };
    for (const QKeySequence &taste : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        auto *kurz = new QShortcut(taste, fenster);
        QObject::connect(kurz, &QShortcut::activated, fenster, [schliessen] { Schutz(schliessen); });
    }
}

TWerkzeugleiste::TWerkzeugleiste(QWidget *eltern) : QFrame(eltern), reihe(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("PTool"));
    setFixedHeight(40);
    setFrameShape(QFrame::NoFrame);
    reihe->setContentsMargins(2, 0, 2, 0);
    reihe->setSpacing(0);
}

QToolButton *TWerkzeugleiste::knopf(const QString &name, int bild, const QString &hinweis, QAction *aktion)
{
    QToolButton *b = Werkzeugknopf(name, bild, hinweis);
    if (aktion->icon().isNull())
        aktion->setIcon(b->icon());
    aktion->setToolTip(hinweis);
    b->setDefaultAction(aktion); // takes picture, hint and enabled state from the action
    ZugangSetzen(b, hinweis);    // not the menu text the action gave it
    b->setFocusPolicy(Qt::NoFocus);
    reihe->addWidget(b);
    return b;
}

QToolButton *TWerkzeugleiste::knopf(const QString &name, int bild, const QString &hinweis, std::function<void()> aktion)
{
    return knopf(name, bild, hinweis, Aktion(this, name, hinweis, std::move(aktion)));
}

void TWerkzeugleiste::trenner()
{
    auto *linie = new QFrame;
    linie->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    linie->setFixedSize(8, 32);
    reihe->addWidget(linie);
}

void TWerkzeugleiste::luecke() { reihe->addStretch(); }

void Menueintrag(QMenu *menu, QAction *aktion)
{
    if (!aktion)
        return;
    aktion->setParent(menu);
    menu->addAction(aktion);
}

QMenu *Menue(QMenuBar *leiste, const QString &titel, std::initializer_list<QAction *> eintraege)
{
    QMenu *menu = leiste->addMenu(titel);
    for (QAction *a : eintraege) {
        if (a)
            Menueintrag(menu, a);
        else
            menu->addSeparator();
    }
    return menu;
}

bool AdresseOeffnen(const QUrl &adresse)
{
    if (QDesktopServices::openUrl(adresse))
        return true;
    const bool mail = adresse.scheme() == QLatin1String("mailto");
    const QString text = mail ? adresse.path() : QDir::toNativeSeparators(adresse.toLocalFile());
    Dialoge::zeige(Dialoge::Typ::Information,
                   (mail ? QStringLiteral("Für E-Mail ist auf diesem Rechner kein Programm eingerichtet. Die Adresse "
                                          "zum Kopieren:\r")
                         : QStringLiteral("Für Ordner ist auf diesem Rechner kein Dateimanager eingerichtet. Der Pfad "
                                          "zum Kopieren:\r")) +
                       text,
                   Dialoge::OK, 0, text);
    return false;
}

QMenu *ZuletztMenue(QMenu *menu, QAction *nach, std::function<QStringList()> dateien,
                    std::function<void(const QString &)> oeffnen)
{
    auto *zuletzt = new QMenu(QStringLiteral("&Zuletzt geöffnet"), menu);
    zuletzt->setObjectName(QStringLiteral("Zuletztgeoeffnet1"));
    const QList<QAction *> eintraege = menu->actions();
    const qsizetype i = eintraege.indexOf(nach);
    QAction *vor = i >= 0 && i + 1 < eintraege.size() ? eintraege[i + 1] : nullptr;
    menu->insertMenu(vor, zuletzt);
    // Filled each time it opens: the list may have changed in any window.
    QObject::connect(zuletzt, &QMenu::aboutToShow, zuletzt, [zuletzt, dateien, oeffnen] {
        zuletzt->clear();
        const QStringList liste = dateien();
        int n = 0;
        for (const QString &datei : liste) {
            ++n;
            QString text = QFileInfo(datei).fileName() + QStringLiteral("  (") +
                           QDir::toNativeSeparators(QFileInfo(datei).absolutePath()) + QLatin1Char(')');
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *a = zuletzt->addAction(QStringLiteral("&%1 ").arg(n) + text);
            a->setToolTip(datei);
            a->setData(datei);
            QObject::connect(a, &QAction::triggered, zuletzt, [oeffnen, datei] { Schutz([&] { oeffnen(datei); }); });
        }
        if (liste.isEmpty())
            zuletzt->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    });
    return zuletzt;
}

QMenu *ExtrasMenue(QMenuBar *leiste, QAction *planer, QAction *kalender, QAction *optionen)
{
    QMenu *menu = leiste->addMenu(QStringLiteral("E&xtras"));
    Menueintrag(menu, planer);
    Menueintrag(menu, kalender);
    menu->addSeparator();
    Menueintrag(menu, optionen);
    return menu;
}

QMenu *HilfeMenue(QMenuBar *leiste, QAction *inhalt, QAction *suchen, QAction *programmordner, QAction *info)
{
    QMenu *menu = leiste->addMenu(QStringLiteral("&Hilfe"));
    Menueintrag(menu, inhalt);
    Menueintrag(menu, suchen);
    menu->addSeparator();
    Menueintrag(menu, programmordner);
    Menueintrag(menu, info);
    return menu;
}

QAction *PlanerAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("PlanerFuchssein1"), QStringLiteral("&Planer (Fuchs sein)"),
                  std::move(aktion));
}
QAction *KalenderAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("Kalendar1"), QStringLiteral("&Kalendar"), std::move(aktion));
}
QAction *OptionenAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("Programmeinstellungen1"), QStringLiteral("Programm&einstellungen"),
                  std::move(aktion));
}
QAction *InhaltAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("Inhalt1"), QStringLiteral("&Inhalt der Hilfe"), std::move(aktion));
}
QAction *SuchenAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("Suchen1"), QStringLiteral("&Suchen in der Hilfe..."), std::move(aktion));
}
QAction *ProgrammordnerAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("ProgrammordnerinAnwendungsdateienffnen1"),
                  QStringLiteral("Programmordner in &Anwendungsdateien öffnen"), std::move(aktion));
}
QAction *InfoAktion(QWidget *fenster, std::function<void()> aktion)
{
    return Aktion(fenster, QStringLiteral("Info1"), QStringLiteral("In&fo..."), std::move(aktion));
}

QFont Schrift(const QString &familie)
{
    // Where the family is missing, the system's sans serif stands in. The
    // stand-in is looked up once per family: every font asked for by a family
    // the system lacks would otherwise run the whole fallback search again,
    // for each size and weight of each window.
    static QHash<QString, QString> ersatz;
    auto gefunden = ersatz.constFind(familie);
    if (gefunden == ersatz.constEnd()) {
        QFont gesucht(familie);
        gesucht.setStyleHint(QFont::SansSerif);
        // At the windows' own size: the font loaded to learn the family is
        // then the one the windows draw with, not one more of another size.
        gesucht.setPixelSize(11);
        gefunden = ersatz.insert(familie, QFontInfo(gesucht).family());
    }
    QFont schrift(*gefunden);
    schrift.setStyleHint(QFont::SansSerif);
    return schrift;
}

QFont Fensterschrift()
{
    QFont schrift = Schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(11);
    return schrift;
}

void SchriftSetzen(QWidget *w, const QColor &farbe, bool fett, int pixel)
{
    if (farbe.isValid()) { // else the theme's
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, farbe);
        p.setColor(QPalette::Text, farbe); // the text of an input field
        w->setPalette(p);
    }
    QFont f = w->font();
    f.setBold(fett);
    if (pixel > 0)
        f.setPixelSize(pixel);
    w->setFont(f);
}

QColor TextFarbeAuf(const QColor &hintergrund)
{
    // Relative luminance after ITU-R BT.709, in 0..255.
    const double hell = 0.2126 * hintergrund.red() + 0.7152 * hintergrund.green() + 0.0722 * hintergrund.blue();
    return hell >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

double Kontrastverhaeltnis(const QColor &a, const QColor &b)
{
    auto hell = [](const QColor &c) {
        auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = hell(a), y = hell(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

QColor LesbarAuf(const QColor &farbe, const QColor &hintergrund)
{
    constexpr double Ziel = 4.5;
    if (Kontrastverhaeltnis(farbe, hintergrund) >= Ziel)
        return farbe;
    const QColor richtung = TextFarbeAuf(hintergrund);
    for (int anteil = 1; anteil <= 100; ++anteil) {
        const double t = anteil / 100.0;
        const QColor gemischt = QColor::fromRgbF(float(farbe.redF() + (richtung.redF() - farbe.redF()) * t),
                                                 float(farbe.greenF() + (richtung.greenF() - farbe.greenF()) * t),
                                                 float(farbe.blueF() + (richtung.blueF() - farbe.blueF()) * t));
        if (Kontrastverhaeltnis(gemischt, hintergrund) >= Ziel)
            return gemischt.toRgb();
    }
    return richtung;
}

void TextLesbarMachen(QWidget *w)
{
    QPalette p = w->palette();
    for (auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        const QColor grund = p.color(gruppe, w->backgroundRole());
        p.setColor(gruppe, QPalette::WindowText, LesbarAuf(p.color(gruppe, QPalette::WindowText), grund));
    }
    w->setPalette(p);
}

void HintergrundSetzen(QWidget *w, const QColor &farbe)
{
    QPalette p = w->palette();
    const bool textFest =
        p.isBrushSet(QPalette::Active, QPalette::WindowText) && p.isBrushSet(QPalette::Inactive, QPalette::WindowText);
    p.setColor(QPalette::Window, farbe);
    if (!textFest) // a later fill keeps the text colour chosen for the first
        p.setColor(QPalette::WindowText, TextFarbeAuf(farbe));
    if (TextFarbeAuf(farbe) == Qt::black) {
        // On a light fill the boxes and buttons inside are light as well,
        // their marks dark, whatever the desktop's palette: a dark theme's
        // dark boxes would otherwise carry marks drawn in the fill's black
        // text colour by some styles, or stand out as holes in the row.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, Qt::white);
            p.setColor(g, QPalette::Text, Qt::black);
            p.setColor(g, QPalette::Button, QColor(240, 240, 240));
            p.setColor(g, QPalette::ButtonText, Qt::black);
            p.setColor(g, QPalette::Light, Qt::white);
            p.setColor(g, QPalette::Midlight, QColor(227, 227, 227));
            p.setColor(g, QPalette::Mid, QColor(160, 160, 160));
            p.setColor(g, QPalette::Dark, QColor(120, 120, 120));
            p.setColor(g, QPalette::Shadow, QColor(80, 80, 80));
        }
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
        p.setColor(QPalette::Disabled, QPalette::Button, QColor(240, 240, 240));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void Eingabegrenze(QLineEdit *feld, int grenze)
{
    feld->setMaxLength(qMax(grenze, static_cast<int>(feld->text().size())));
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld, grenze](const QString &text) {
        feld->setMaxLength(qMax(grenze, static_cast<int>(text.size())));
    });
}

QLineEdit *Eingabefeld(const QString &name, int grenze, QWidget *eltern)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    if (grenze > 0)
        Eingabegrenze(feld, grenze);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, Farbwert::Eingabe);
    p.setColor(QPalette::Text, TextFarbeAuf(Farbwert::Eingabe));
    feld->setPalette(p);
    return feld;
}

void FeldTextSetzen(QLineEdit *feld, const QString &text)
{
    if (text.size() > feld->maxLength())
        feld->setMaxLength(static_cast<int>(text.size())); // Qt would cut the text to the limit
    feld->setText(text);
}

TPanel::TPanel(const QString &name, const QString &caption, QWidget *eltern) : QLabel(caption, eltern)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    ZugangEinrichten();
}

void TPanel::setText(const QString &caption)
{
    const QString alt = text();
    setVeraltet(false);
    QLabel::setText(caption);
    ErgebnisAnsagen(this, alt);
    emit beschrieben();
}

void TPanel::setVeraltet(bool an)
{
    if (an == istVeraltet)
        return;
    istVeraltet = an;
    if (an) {
        // The stale colour is worked out from the panel's colours as they are
        // now; the text keeps its own colour role untouched for later.
        QPalette p = palette();
        for (QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor text = p.color(gruppe, QPalette::WindowText);
            const QColor grund = p.color(gruppe, QPalette::Window);
            p.setColor(gruppe, QPalette::PlaceholderText,
                       QColor((text.red() + grund.red()) / 2, (text.green() + grund.green()) / 2,
                              (text.blue() + grund.blue()) / 2));
        }
        setPalette(p);
        setForegroundRole(QPalette::PlaceholderText);
    } else {
        setForegroundRole(QPalette::WindowText);
    }
    update();
}

void TPanel::setFarbe(const QColor &farbe)
{
    hintergrund = farbe;
    HintergrundSetzen(this, farbe);
}

void TPanel::setSchrift(const QColor &farbe, bool fett, int pixel) { SchriftSetzen(this, farbe, fett, pixel); }

void TPanel::setEinpassen(bool an)
{
    einpassen = an;
    updateGeometry();
    update();
}

int TPanel::textBreite() const { return qMax(0, contentsRect().width() - 2 * margin() - 4); }

QFont TPanel::anzeigeSchrift() const
{
    QFont schrift = font();
    if (!einpassen)
        return schrift;
    int pixel = QFontInfo(schrift).pixelSize();
    const int breite = textBreite();
    while (pixel > MindestPixel && QFontMetrics(schrift).horizontalAdvance(text()) > breite)
        schrift.setPixelSize(--pixel);
    return schrift;
}

QString TPanel::angezeigterText() const
{
    if (!einpassen)
        return text();
    return QFontMetrics(anzeigeSchrift()).elidedText(text(), Qt::ElideRight, textBreite());
}

QSize TPanel::sizeHint() const
{
    if (!einpassen)
        return QLabel::sizeHint();
    // Room for four digits; the layout gives the rest.
    const QFontMetrics fm(font());
    const int rand = 2 * (frameWidth() + margin()) + 4;
    return {fm.horizontalAdvance(QStringLiteral("0000")) + rand, fm.height() + rand};
}

QSize TPanel::minimumSizeHint() const { return einpassen ? sizeHint() : QLabel::minimumSizeHint(); }

void TPanel::paintEvent(QPaintEvent *ereignis)
{
    if (!einpassen) {
        QLabel::paintEvent(ereignis);
        return;
    }
    QFrame::paintEvent(ereignis); // the frame only
    QPainter maler(this);
    maler.setFont(anzeigeSchrift());
    maler.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect feld = contentsRect().adjusted(margin() + 2, margin(), -margin() - 2, -margin());
    maler.drawText(feld, static_cast<int>(alignment()), angezeigterText());
}

bool TPanel::event(QEvent *ereignis)
{
    if (einpassen && ereignis->type() == QEvent::ToolTip && !ganzSichtbar()) {
        // The whole caption, above the panel's own hint if it has one.
        const QString tipp = toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
        QToolTip::showText(static_cast<QHelpEvent *>(ereignis)->globalPos(), tipp, this);
        return true;
    }
    return QLabel::event(ereignis);
}

QString DateiZumLesen(const QString &titel, const QString &filter, const QString &art, QWidget *eltern)
{
    Dialoge::DateiDialog dialog{titel, filter, 1, QString(), Zuletzt::ordner(art), QString()};
    if (!Dialoge::oeffnen(dialog, eltern))
        return {};
    Zuletzt::ordnerMerken(art, dialog.dateiName);
    return dialog.dateiName;
}

void MitLesefortschritt(const QString &pfad, qint64 ab, const QString &titel, QWidget *eltern,
                        const std::function<void(const Weiterfrage &weiter)> &lesen)
{
    const QFileInfo datei(pfad);
    if (datei.size() <= ab) {
        lesen({});
        return;
    }
    QProgressDialog balken(QStringLiteral("Die Datei „%1“ wird gelesen …").arg(datei.fileName()),
                           QStringLiteral("Abbrechen"), 0, 1000, eltern);
    balken.setObjectName(QStringLiteral("PFortschritt"));
    balken.setWindowTitle(titel);
    balken.setWindowModality(Qt::ApplicationModal);
    balken.setMinimumDuration(0);
    balken.setAutoClose(false);
    balken.setAutoReset(false);
    balken.setValue(0);
    lesen([&balken](qint64 erledigt, qint64 gesamt) {
        balken.setValue(gesamt > 0 ? static_cast<int>(std::clamp<qint64>(erledigt * 1000 / gesamt, 0, 1000)) : 0);
        QCoreApplication::processEvents();
        return !balken.wasCanceled();
    });
}

namespace {

class ZwischenablagenFilter : public QObject
{
public:
    ZwischenablagenFilter(QLineEdit *feld, std::function<void(const QString &)> einfuegen,
                          std::function<QString()> kopieren)
        : QObject(feld), einfuegen(std::move(einfuegen)), kopieren(std::move(kopieren)), feld(feld)
    {
    }

    void einfuegenAusfuehren()
    {
        if (feld->isReadOnly())
            return;
        const QString text = QApplication::clipboard()->text();
        Schutz([&] { einfuegen(text); });
    }
    void kopierenAusfuehren()
    {
        Schutz([&] {
            const QString text = kopieren();
            if (!text.isEmpty())
                QApplication::clipboard()->setText(text);
        });
    }

    std::function<void(const QString &)> einfuegen;
    std::function<QString()> kopieren;

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride)
            return false;
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        const bool einfuegenTaste = einfuegen && taste->matches(QKeySequence::Paste);
        const bool kopierenTaste = kopieren && taste->matches(QKeySequence::Copy);
        if (!einfuegenTaste && !kopierenTaste)
            return false;
        if (ereignis->type() == QEvent::ShortcutOverride) {
            ereignis->accept(); // the key belongs to the field, not to a shortcut of the window
            return true;
        }
        if (einfuegenTaste)
            einfuegenAusfuehren();
        else
            kopierenAusfuehren();
        return true;
    }

private:
    QLineEdit *feld;
};

} // namespace

void ZwischenablageUmleiten(QLineEdit *feld, std::function<void(const QString &text)> einfuegen,
                            std::function<QString()> kopieren)
{
    auto *filter = new ZwischenablagenFilter(feld, std::move(einfuegen), std::move(kopieren));
    feld->installEventFilter(filter);
    feld->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(feld, &QWidget::customContextMenuRequested, filter, [feld, filter](const QPoint &wo) {
        // The field's own menu, in German and with names a test can find.
        auto *menue = new QMenu(feld);
        menue->setObjectName(QStringLiteral("Kontextmenue"));
        menue->setAttribute(Qt::WA_DeleteOnClose);
        const bool schreibbar = !feld->isReadOnly();
        auto eintrag = [menue](const char *name, const QString &text, QKeySequence::StandardKey taste, bool an,
                               std::function<void()> tun) {
            const QString kurz = QKeySequence(taste).toString(QKeySequence::NativeText);
            QAction *a = menue->addAction(kurz.isEmpty() ? text : text + QLatin1Char('\t') + kurz);
            a->setObjectName(QLatin1String(name));
            a->setEnabled(an);
            QObject::connect(a, &QAction::triggered, menue, [tun] { Schutz(tun); });
        };
        eintrag("edit-undo", QStringLiteral("&Rückgängig"), QKeySequence::Undo, schreibbar && feld->isUndoAvailable(),
                [feld] { feld->undo(); });
        menue->addSeparator();
        eintrag("edit-cut", QStringLiteral("&Ausschneiden"), QKeySequence::Cut, schreibbar && feld->hasSelectedText(),
                [feld] { feld->cut(); });
        if (filter->kopieren)
            eintrag("edit-copy", QStringLiteral("&Kopieren"), QKeySequence::Copy, true,
                    [filter] { filter->kopierenAusfuehren(); });
        else
            eintrag("edit-copy", QStringLiteral("&Kopieren"), QKeySequence::Copy, feld->hasSelectedText(),
                    [feld] { feld->copy(); });
        const bool ablage = !QApplication::clipboard()->text().isEmpty();
        if (filter->einfuegen)
            eintrag("edit-paste", QStringLiteral("&Einfügen"), QKeySequence::Paste, schreibbar && ablage,
                    [filter] { filter->einfuegenAusfuehren(); });
        else
            eintrag("edit-paste", QStringLiteral("&Einfügen"), QKeySequence::Paste, schreibbar && ablage,
                    [feld] { feld->paste(); });
        eintrag("edit-delete", QStringLiteral("&Löschen"), QKeySequence::UnknownKey,
                schreibbar && feld->hasSelectedText(), [feld] { feld->del(); });
        menue->addSeparator();
        eintrag("select-all", QStringLiteral("Alles &markieren"), QKeySequence::SelectAll, !feld->text().isEmpty(),
                [feld] { feld->selectAll(); });
        menue->popup(feld->mapToGlobal(wo));
    });
}

namespace {

// The buttons Tab treats as one stop: the button group, else the radio
// buttons that exclude each other under one parent.
QList<QAbstractButton *> RadioGruppe(QAbstractButton *knopf)
{
    if (!qobject_cast<QRadioButton *>(knopf))
        return {};
    if (knopf->group())
        return knopf->group()->buttons();
    QList<QAbstractButton *> gruppe;
    if (knopf->autoExclusive() && knopf->parentWidget())
        for (QRadioButton *r : knopf->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (r->autoExclusive())
                gruppe << r;
    return gruppe;
}

bool TabStopp(QWidget *w, QWidget *fenster)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(fenster);
}

class TTastaturRegeln : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        auto *knopf = qobject_cast<QAbstractButton *>(objekt);
        if (!knopf)
            return false;
        if (ereignis->type() == QEvent::KeyPress)
            return taste(knopf, static_cast<QKeyEvent *>(ereignis));
        if (ereignis->type() == QEvent::FocusIn)
            hineinGetabt(knopf, static_cast<QFocusEvent *>(ereignis)->reason());
        return false;
    }

private:
    static bool taste(QAbstractButton *knopf, QKeyEvent *taste)
    {
        const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers mods = taste->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::NoModifier && druecktMitEnter(knopf)) {
            if (!taste->isAutoRepeat() && knopf->isEnabled())
                knopf->click();
            return true;
        }
        const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
        if (tab && (mods & ~Qt::ShiftModifier) == Qt::NoModifier)
            return ausGruppe(knopf, taste->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
        return false;
    }

    static bool druecktMitEnter(QAbstractButton *knopf)
    {
        if (qobject_cast<QToolButton *>(knopf))
            return true;
        auto *druck = qobject_cast<QPushButton *>(knopf);
        return druck && !druck->autoDefault() && !druck->isDefault(); // those take Enter themselves
    }

    // Tab leaves a radio group as a whole.
    static bool ausGruppe(QAbstractButton *knopf, bool zurueck)
    {
        const QList<QAbstractButton *> gruppe = RadioGruppe(knopf);
        if (gruppe.size() < 2)
            return false;
        QWidget *fenster = knopf->window();
        QWidget *w = knopf;
        do {
            w = zurueck ? w->previousInFocusChain() : w->nextInFocusChain();
        } while (w != knopf && (!TabStopp(w, fenster) || gruppe.contains(qobject_cast<QAbstractButton *>(w))));
        if (w == knopf)
            return false;
        w->setFocus(zurueck ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    // Tab into a group lands on its selected button.
    static void hineinGetabt(QAbstractButton *knopf, Qt::FocusReason grund)
    {
        if ((grund != Qt::TabFocusReason && grund != Qt::BacktabFocusReason) || knopf->isChecked())
            return;
        for (QAbstractButton *b : RadioGruppe(knopf)) {
            if (b->isChecked() && b->isEnabled() && b->isVisibleTo(knopf->window())) {
                b->setFocus(grund);
                return;
            }
        }
    }
};

class TPlatzMerker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        auto *fenster = static_cast<QWidget *>(objekt);
        // Spontaneous hides come from minimising; only the program's own hide is kept.
        if (ereignis->type() == QEvent::Hide && !ereignis->spontaneous())
            platz = fenster->saveGeometry();
        else if (ereignis->type() == QEvent::Show && !ereignis->spontaneous() && !platz.isEmpty())
            fenster->restoreGeometry(platz); // before the window is mapped
        return false;
    }

private:
    QByteArray platz;
};

// Follows a window's place into the settings (FensterplatzVerfolgen).
class TPlatzSicherer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Hide && !ereignis->spontaneous())
            FensterplatzSichern(static_cast<QWidget *>(objekt));
        return false;
    }
};

QString platzSchluessel(const QWidget *fenster) { return QStringLiteral("Fenster/") + fenster->objectName(); }

} // namespace

bool FensterplatzGlaubhaft(const QByteArray &platz)
{
    // The layout of QWidget::saveGeometry(): a magic number, a version, the
    // frame and the normal geometry, then the screen's figures.
    QDataStream leser(platz);
    leser.setVersion(QDataStream::Qt_4_0);
    quint32 magie = 0;
    quint16 haupt = 0, neben = 0;
    QRect rahmen, normal;
    leser >> magie >> haupt >> neben >> rahmen >> normal;
    qint32 bildschirm = 0;
    quint8 maximiert = 0, vollbild = 0;
    qint32 bildschirmBreite = 0;
    leser >> bildschirm >> maximiert >> vollbild >> bildschirmBreite;
    if (leser.status() != QDataStream::Ok || magie != 0x1D9D0CB || haupt < 1 || haupt > 3)
        return false;
    constexpr int Grenze = 100000; // more than any screen, far from an overflow
    const auto imRahmen = [](const QRect &r) {
        // In 64 bits: the absolute value of the lowest int is no int.
        return std::abs(qint64(r.x())) <= Grenze && std::abs(qint64(r.y())) <= Grenze && r.width() > 0 &&
               r.width() <= Grenze && r.height() > 0 && r.height() <= Grenze;
    };
    return imRahmen(rahmen) && imRahmen(normal) && bildschirm >= 0 && bildschirm < 64 && bildschirmBreite >= 0 &&
           bildschirmBreite <= Grenze;
}

bool FensterplatzLaden(QWidget *fenster)
{
    const QByteArray platz = Einstellungen::wert(platzSchluessel(fenster)).toByteArray();
    const bool geladen = FensterplatzGlaubhaft(platz) && fenster->restoreGeometry(platz);
    if (geladen)
        FensterEinpassen(fenster);
    return geladen;
}

void FensterplatzSichern(QWidget *fenster)
{
    if (!fenster->objectName().isEmpty())
        Einstellungen::setzen(platzSchluessel(fenster), fenster->saveGeometry());
}

namespace {
QList<QPointer<QWidget>> &verfolgteFenster()
{
    static QList<QPointer<QWidget>> fenster;
    return fenster;
}
} // namespace

void FensterplatzVerfolgen(QWidget *fenster)
{
    FensterplatzLaden(fenster);
    fenster->installEventFilter(new TPlatzSicherer(fenster));
    verfolgteFenster().append(fenster);
}

void FensterplaetzeSichern()
{
    for (const QPointer<QWidget> &fenster : std::as_const(verfolgteFenster()))
        if (fenster && fenster->isVisible())
            FensterplatzSichern(fenster);
}

void TastaturRegelnEinrichten()
{
    static QPointer<TTastaturRegeln> regeln;
    if (!regeln && qApp) {
        regeln = new TTastaturRegeln(qApp);
        qApp->installEventFilter(regeln);
    }
}

void FensterPlatzMerken(QWidget *fenster) { fenster->installEventFilter(new TPlatzMerker(fenster)); }
