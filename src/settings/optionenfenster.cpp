#include "settings/optionenfenster.h"

#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/befehle.h"
#include "widgets/bausteine.h"
#include "widgets/bilder.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "core/ordner.h"
#include "widgets/schutz.h"
#include "hilfe_kontexte.h"
#include "files/optionensatz.h"
#include "files/zuletzt.h"
#include "files/einstellungen.h"
#include "settings/logic/verinfo.h"
#include "settings/logic/versionsliste.h"
#include "settings/webansicht.h"

TFOptionen *FOptionen = nullptr;

namespace {

constexpr int HilfeKontextInhalt = IDH_STARTFENSTER; // the help's first page
using Farbwert::Dunkelblau;
using Farbwert::Schwarz;
using Farbwert::Weiss;

const QString VerInfoPfad = QStringLiteral("/downloads/verinfos.svx");
const QString VerInfoSignaturPfad = QStringLiteral("/downloads/verinfos.svx.sig");
// The highest serial number of a version list this user has accepted.
const QString SchluesselSerie = QStringLiteral("Aktualisierung/Seriennummer");
const QString NeuigkeitenPfad = QStringLiteral("/SVX/aktuell.html");
const QString TextOffline = QStringLiteral("Für die Aktualisierung muss eine Verbindung zum Internet bestehen.");
const QString TextGescheitert = QStringLiteral("Die Aktualisierung hat leider nicht geklappt.\r");
const QString TextSeiteOffline = QStringLiteral("Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.");

void Information(const QString &text) { Dialoge::zeige(Dialoge::Typ::Information, text, Dialoge::OK); }

// The failed check's message, with the reason in the box's details.
void Gescheitert(const QString &grund)
{
    Dialoge::zeige(Dialoge::Typ::Information, TextGescheitert, Dialoge::OK, 0, grund);
}

QLabel *Ueberschrift(const QString &name, const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(11);
    l->setFont(f);
    return l;
}

QLabel *Beschriftung(const QString &name, const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QGroupBox *Gruppe(const QString &name, const QString &titel, QLayout *inhalt)
{
    return ::Gruppe(titel, inhalt, {6, 4, 6, 6}, 4, name);
}

// The tip count takes whole numbers, the default stakes whole euros.
QLineEdit *Zahlfeld(const QString &name, int grenze, TFeldregel::Regel regel = TFeldregel::Regel::GanzeEuro)
{
    auto *e = Eingabefeld(name, grenze);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(60);
    TFeldregel::setzen(e, regel);
    return e;
}

QGroupBox *Einsatzgruppe(const QString &name, QLineEdit *feld, const QString &label)
{
    auto *h = new QHBoxLayout;
    h->addWidget(feld);
    h->addWidget(Beschriftung(label, QStringLiteral("EUR")));
    h->addStretch();
    return Gruppe(name, QStringLiteral("Wetteinsatz"), h);
}

QToolButton *Knopf(const QString &name, const QString &hinweis)
{
    auto *k = new QToolButton;
    k->setObjectName(name);
    k->setToolTip(hinweis);
    k->setFixedSize(26, 24);
    return k;
}

// "Datei" label, the read-only path field, "..." and the clear button.
QGroupBox *Dateigruppe(const QString &name, const QString &label, QLineEdit *&feld, QToolButton *&waehlen,
                       QToolButton *&leeren, const QString &feldName, const QString &waehlenName,
                       const QString &leerenName)
{
    feld = new QLineEdit;
    feld->setObjectName(feldName);
    feld->setReadOnly(true);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    waehlen = Knopf(waehlenName, QStringLiteral("Datei wählen"));
    waehlen->setText(QStringLiteral("..."));
    leeren = Knopf(leerenName, QStringLiteral("Keine Datei"));
    leeren->setIcon(Bild(BildLoeschen));
    leeren->setIconSize(QSize(18, 18));
    auto *h = new QHBoxLayout;
    h->addWidget(Beschriftung(label, QStringLiteral("Datei")));
    h->addWidget(feld, 1);
    h->addWidget(waehlen);
    h->addWidget(leeren);
    return Gruppe(name, QStringLiteral("Datei mit Programmstart einlesen..."), h);
}

// The dark blue explanation that stands where the download area appears.
QWidget *BlauesPanel()
{
    auto *blau = new TPanel(QStringLiteral("PBlau"));
    blau->setFarbe(Dunkelblau);
    auto *Label9 = new QLabel(QStringLiteral("Wenn die Update-Prüfung positiv verläuft, dann wird hier ein Download- "
                                             "und ein Installations- Button eingeblendet."));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setWordWrap(true);
    Label9->setAlignment(Qt::AlignCenter);
    QFont f = Label9->font();
    f.setBold(true);
    Label9->setFont(f);
    QPalette p = Label9->palette();
    p.setColor(QPalette::WindowText, Weiss);
    Label9->setPalette(p);
    auto *blauInhalt = new QVBoxLayout(blau);
    blauInhalt->setContentsMargins(10, 10, 10, 10);
    blauInhalt->addWidget(Label9);
    return blau;
}

} // namespace

// ----------------------------------------------------------------------------
// A button with a two-line caption

QSize ZweizeilenKnopf::sizeHint() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QSize inhalt = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
    if (!icon().isNull())
        inhalt = QSize(inhalt.width() + iconSize().width() + 4, qMax(inhalt.height(), iconSize().height()));
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, inhalt, this).expandedTo(QSize(80, 0));
}

void ZweizeilenKnopf::paintEvent(QPaintEvent *)
{
    QStylePainter maler(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    maler.drawControl(QStyle::CE_PushButton, opt);
}

// ----------------------------------------------------------------------------
// Layout and wiring

TFOptionen::TFOptionen(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("FOptionen"));
    QFont schrift = Schrift(QStringLiteral("Tahoma"));
    schrift.setPointSize(8);
    setFont(schrift);
    bauen();
    FormCreate();
    FensterplatzVerfolgen(this); // the place of the last run, where there is one
    // The window only hides: its unsaved edits are asked for at the end, too.
    Dialoge::amEndeKlaeren(
        this, [this] { return geaendert(); }, [this] { return AenderungenKlaeren(); });
}

TFOptionen::~TFOptionen()
{
    Befehle::setzeEndePruefung(QStringLiteral("FOptionen"), {});
    if (FOptionen == this)
        FOptionen = nullptr;
}

QStringList TFOptionen::stand() const { return {PufD1, PufD2, EEins1->text(), EEins2->text(), EAnz->text()}; }

bool TFOptionen::geaendert() const
{
    return stand() != QStringList{Optionen.StartDateiQuotenblatt(), Optionen.StartDateiPlaner(),
                                  Optionen.EinsatzQuotenblatt(), Optionen.EinsatzPlaner(), Optionen.TippAnzahl()};
}

bool TFOptionen::AenderungenKlaeren()
{
    if (!geaendert())
        return true;
    const int antwort = Dialoge::zeige(
        Dialoge::Typ::Bestaetigung,
        QStringLiteral("Die Programmeinstellungen wurden geändert. Sollen die Änderungen gespeichert werden?"),
        Dialoge::Ja | Dialoge::Nein | Dialoge::Abbrechen);
    if (antwort == Dialoge::Nein) {
        felderAusOptionen();
        return true;
    }
    if (antwort != Dialoge::Ja)
        return false;
    Schutz([this] { Button4Click(); });
    return !geaendert(); // a failed save keeps the edits and the window
}

void TFOptionen::closeEvent(QCloseEvent *ereignis)
{
    bool darf = true;
    if (isVisible()) // the program's end asks through Befehle::endeErlaubt
        darf = AenderungenKlaeren();
    if (darf)
        QMainWindow::closeEvent(ereignis);
    else
        ereignis->ignore();
}

void TFOptionen::bauen()
{
    auto *zentral = new QWidget;
    auto *fenster = new QVBoxLayout(zentral);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    setCentralWidget(zentral);
    fenster->addWidget(bauenWerkzeuge());

    auto *haupt = new QVBoxLayout;
    haupt->setContentsMargins(8, 4, 8, 8);
    haupt->setSpacing(4);
    fenster->addLayout(haupt, 1);

    haupt->addWidget(Ueberschrift(QStringLiteral("Label4"), QStringLiteral("Programmeinstellungen")));
    auto *oben = new QHBoxLayout;
    oben->addWidget(bauenQuotenblatt(), 1);
    oben->addWidget(bauenPlaner(), 1);
    haupt->addLayout(oben);

    haupt->addWidget(Ueberschrift(QStringLiteral("Label6"), QStringLiteral("Neuigkeiten ?")));
    auto *unten = new QHBoxLayout;
    unten->addWidget(bauenPruefung(), 1);
    unten->addWidget(bauenNeuigkeiten(), 1);
    haupt->addLayout(unten, 1);

    bauenMenue();
}

// Every command is one action, shared by its menu entry and its toolbar button.
void TFOptionen::bauenAktionen()
{
    auto befehl = [this](void (TFOptionen::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    Befehl.speichern = Aktion(this, QStringLiteral("Speichernunter1"), QStringLiteral("Speichern"),
                              befehl(&TFOptionen::Button4Click), StandardTasten(Standardbefehl::Speichern));
    Befehl.schliessen =
        Aktion(this, QStringLiteral("Beenden1"), QStringLiteral("Sch&ließen"), befehl(&TFOptionen::BBeendenClick),
               StandardTasten(Standardbefehl::Schliessen) << QKeySequence(Qt::Key_Escape));
    Befehl.planer = PlanerAktion(this, befehl(&TFOptionen::BPlanerClick));
    Befehl.kalender = KalenderAktion(this, befehl(&TFOptionen::BKalClick));
    Befehl.inhalt = InhaltAktion(this, befehl(&TFOptionen::Inhalt1Click));
    Befehl.suchen = SuchenAktion(this, befehl(&TFOptionen::Suchen1Click));
    Befehl.programmordner =
        ProgrammordnerAktion(this, befehl(&TFOptionen::ProgrammordnerinAnwendungsdateienffnen1Click));
    Befehl.info = InfoAktion(this, befehl(&TFOptionen::Info1Click));
}

QWidget *TFOptionen::bauenWerkzeuge()
{
    bauenAktionen();
    auto *PTool = new TWerkzeugleiste;
    PTool->knopf(QStringLiteral("BBeenden"), BildBeenden, QStringLiteral("Schließen"), Befehl.schliessen);
    PTool->knopf(QStringLiteral("Button4"), BildSpeichern, QStringLiteral("Speichern"), Befehl.speichern);
    PTool->knopf(QStringLiteral("BPlaner"), BildPlaner, QStringLiteral("Planer (Fuchs sein)"), Befehl.planer);
    PTool->knopf(QStringLiteral("BKal"), BildKalender, QStringLiteral("Kalender"), Befehl.kalender);
    PTool->luecke();
    return PTool;
}

QGroupBox *TFOptionen::bauenQuotenblatt()
{
    EEins1 = Zahlfeld(QStringLiteral("EEins1"), 5);
    EAnz = Zahlfeld(QStringLiteral("EAnz"), 2, TFeldregel::Regel::Ganzzahl);
    auto *anzahl = new QHBoxLayout;
    anzahl->addWidget(EAnz);
    anzahl->addStretch();
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(Einsatzgruppe(QStringLiteral("GroupBox1"), EEins1, QStringLiteral("Label3")), 1);
    zeile->addWidget(Gruppe(QStringLiteral("GroupBox3"), QStringLiteral("Tipp-Anzahl"), anzahl), 1);

    QToolButton *BDatei = nullptr, *BitBtn1 = nullptr;
    auto *datei = Dateigruppe(QStringLiteral("GroupBox2"), QStringLiteral("Label1"), EDatei1, BDatei, BitBtn1,
                              QStringLiteral("EDatei1"), QStringLiteral("BDatei"), QStringLiteral("BitBtn1"));
    verbinde(BDatei, &QToolButton::clicked, this, &TFOptionen::BDateiClick);
    verbinde(BitBtn1, &QToolButton::clicked, this, &TFOptionen::BitBtn1Click);

    auto *v = new QVBoxLayout;
    v->addLayout(zeile);
    v->addWidget(datei);
    v->addStretch();
    return Gruppe(QStringLiteral("GrQuotenblatt"), QStringLiteral("Einstellungen für Quotenblatt"), v);
}

QGroupBox *TFOptionen::bauenPlaner()
{
    EEins2 = Zahlfeld(QStringLiteral("EEins2"), 5);
    QToolButton *BDatei2 = nullptr, *BitBtn2 = nullptr;
    auto *datei = Dateigruppe(QStringLiteral("GroupBox5"), QStringLiteral("Label5"), EDatei2, BDatei2, BitBtn2,
                              QStringLiteral("EDatei2"), QStringLiteral("BDatei2"), QStringLiteral("BitBtn2"));
    verbinde(BDatei2, &QToolButton::clicked, this, &TFOptionen::BDatei2Click);
    verbinde(BitBtn2, &QToolButton::clicked, this, &TFOptionen::BitBtn2Click);

    auto *v = new QVBoxLayout;
    v->addWidget(Einsatzgruppe(QStringLiteral("GroupBox4"), EEins2, QStringLiteral("Label2")));
    v->addWidget(datei);
    v->addStretch();
    return Gruppe(QStringLiteral("GrPlaner"), QStringLiteral("Einstellungen für Planer"), v);
}

QGroupBox *TFOptionen::bauenPruefung()
{
    PProof = new QWidget;
    PProof->setObjectName(QStringLiteral("PProof"));
    BProof = new ZweizeilenKnopf;
    BProof->setObjectName(QStringLiteral("BProof"));
    BProof->setMinimumHeight(44);
    auto *proof = new QHBoxLayout(PProof);
    proof->setContentsMargins(0, 0, 0, 0);
    proof->addStretch();
    proof->addWidget(BProof);
    proof->addStretch();
    verbinde(BProof, &QPushButton::clicked, this, &TFOptionen::BProofClick);

    PVersAnzeige = new QWidget;
    PVersAnzeige->setObjectName(QStringLiteral("PVersAnzeige"));
    auto versionsfeld = [](const QString &name, bool fett) {
        auto *p = new TPanel(name);
        p->setFarbe(Weiss);
        p->setSchrift(Schwarz, fett);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setMinimumSize(90, 22);
        return p;
    };
    PAkt = versionsfeld(QStringLiteral("PAkt"), false);
    POnl = versionsfeld(QStringLiteral("POnl"), true);
    auto *vers = new QGridLayout(PVersAnzeige);
    vers->setContentsMargins(0, 0, 0, 0);
    vers->addWidget(Beschriftung(QStringLiteral("Label7"), QStringLiteral("Installierte Version")), 0, 0);
    vers->addWidget(PAkt, 0, 1);
    vers->addWidget(Beschriftung(QStringLiteral("Label8"), QStringLiteral("Aktuelle Version")), 1, 0);
    vers->addWidget(POnl, 1, 1);
    PVersAnzeige->hide();

    PBlau = BlauesPanel();

    // The download and installation controls are built into PLos by the
    // update download; here it is the empty, hidden area they will fill.
    PLos = new QWidget;
    PLos->setObjectName(QStringLiteral("PLos"));
    new QVBoxLayout(PLos);
    bauenLos();
    PLos->hide();

    // PProof and PVersAnzeige share the upper place, PBlau and PLos the lower.
    auto *g = new QGridLayout;
    g->addWidget(PProof, 0, 0);
    g->addWidget(PVersAnzeige, 0, 0);
    g->addWidget(PBlau, 1, 0);
    g->addWidget(PLos, 1, 0);
    g->setRowStretch(1, 1);
    return Gruppe(QStringLiteral("GroupBox6"), QStringLiteral("Programmversion auf Aktualität prüfen"), g);
}

QGroupBox *TFOptionen::bauenNeuigkeiten()
{
    auto *Panel8 = new QFrame;
    Panel8->setObjectName(QStringLiteral("Panel8"));
    BAktuell = new ZweizeilenKnopf;
    BAktuell->setObjectName(QStringLiteral("BAktuell"));
    BAktuell->setIcon(Bild(BildInfo));
    BAktuell->setIconSize(QSize(24, 24));
    auto *leiste = new QHBoxLayout(Panel8);
    leiste->setContentsMargins(0, 0, 0, 0);
    leiste->addWidget(BAktuell);
    leiste->addStretch();
    verbinde(BAktuell, &QPushButton::clicked, this, &TFOptionen::BAktuellClick);

    Platzhalter = new QFrame;
    Platzhalter->setObjectName(QStringLiteral("web1Platz"));
    Platzhalter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    seitenFlaeche = new QVBoxLayout;
    seitenFlaeche->addWidget(Panel8);
    seitenFlaeche->addWidget(Platzhalter, 1);
    return Gruppe(QStringLiteral("GroupBox7"), QStringLiteral("Programm-Informationen im Internet"), seitenFlaeche);
}

void TFOptionen::bauenMenue()
{
    Menue(menuBar(), QStringLiteral("&Datei"), {Befehl.speichern, nullptr, Befehl.schliessen});
    Menue(menuBar(), QStringLiteral("E&xtras"), {Befehl.planer, Befehl.kalender});
    HilfeMenue(menuBar(), Befehl.inhalt, Befehl.suchen, Befehl.programmordner, Befehl.info);
}

// ----------------------------------------------------------------------------
// Creation

void TFOptionen::FormCreate()
{
    OD1.titel = QStringLiteral("Datei öffnen");
    OD1.filter = QStringLiteral("Quotenblatt-Datei|*.qsvx|Planer-Datei|*.psvx");
    OD1.standardEndung = QStringLiteral("svx");
    OD1.ordner = Zuletzt::ordner(Zuletzt::Quotenblatt); // set again before each dialog

    resize(628, 528 + menuBar()->sizeHint().height()); // the client area lies below the menu
    FensterZentrieren(this, nullptr);

    felderAusOptionen();

    BProof->setText(QStringLiteral("Update-Prüfung\rstarten"));
    BAktuell->setText(QStringLiteral("Neuigkeiten\naufrufen"));
    setWindowTitle(ProgName + QLatin1Char(' ') + ProgVersion);
}

// ----------------------------------------------------------------------------
// Settings

void TFOptionen::felderAusOptionen()
{
    StartDateiSetzen(PufD1, EDatei1, Optionen.StartDateiQuotenblatt());
    StartDateiSetzen(PufD2, EDatei2, Optionen.StartDateiPlaner());
    FeldTextSetzen(EEins1, Optionen.EinsatzQuotenblatt());
    FeldTextSetzen(EEins2, Optionen.EinsatzPlaner());
    FeldTextSetzen(EAnz, Optionen.TippAnzahl());
}

void TFOptionen::StartDateiSetzen(QString &puffer, QLineEdit *feld, const QString &pfad)
{
    puffer = pfad;
    feld->setText(PfadKurz(pfad));
    feld->setToolTip(pfad); // the hint always shows the whole path
}

bool TFOptionen::StartDateiWaehlen(int filter, QString &puffer, QLineEdit *feld)
{
    OD1.filterIndex = filter;
    const QString art = filter == 2 ? Zuletzt::Plan : Zuletzt::Quotenblatt;
    OD1.ordner = Zuletzt::ordner(art);
    if (!Dialoge::oeffnen(OD1, this))
        return false;
    Zuletzt::ordnerMerken(art, OD1.dateiName);
    const QString fehler = StartDateiFehler(OD1.dateiName);
    if (!fehler.isEmpty()) {
        Information(fehler); // the old choice stays
        return false;
    }
    StartDateiSetzen(puffer, feld, OD1.dateiName);
    return true;
}

void TFOptionen::BDateiClick() { StartDateiWaehlen(1, PufD1, EDatei1); }
void TFOptionen::BDatei2Click() { StartDateiWaehlen(2, PufD2, EDatei2); }
void TFOptionen::BitBtn1Click() { StartDateiSetzen(PufD1, EDatei1, QString()); }
void TFOptionen::BitBtn2Click() { StartDateiSetzen(PufD2, EDatei2, QString()); }

void TFOptionen::Button4Click() { OptionenSpeichern(PufD1, PufD2, EEins1->text(), EEins2->text(), EAnz->text()); }

// ----------------------------------------------------------------------------
// Toolbar and menu commands

void TFOptionen::BBeendenClick() { close(); }
void TFOptionen::BPlanerClick() { Befehle::ausfuehren(Befehle::PlanerZeigen); }
void TFOptionen::BKalClick() { Befehle::ausfuehren(Befehle::Kalender); }
void TFOptionen::Inhalt1Click() { HilfeThema(HilfeKontextInhalt); }
void TFOptionen::Suchen1Click() { Befehle::ausfuehren(Befehle::HilfeSuchen); }
void TFOptionen::ProgrammordnerinAnwendungsdateienffnen1Click() { Befehle::ausfuehren(Befehle::Datenordner); }
void TFOptionen::Info1Click() { Befehle::ausfuehren(Befehle::Info); }

// ----------------------------------------------------------------------------
// Update check

void TFOptionen::BProofClick()
{
    if (!netz.IstOnline()) {
        Information(TextOffline);
        return;
    }
    // The version list and its signature stay in memory: a fixed name in the
    // shared temporary folder could be planted or blocked by another user.
    // Pending events run during the transfer; a second check must not start.
    BProof->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    Netzverbindung::Ergebnis daten, signatur;
    try {
        // Both files are small: together with their probes they get one
        // deadline, however slowly the server sends.
        const Netzverbindung::Frist frist(netz, netz.zeiten.liste);
        daten = netz.HerunterladenInSpeicher(Netzverbindung::Adresse(VerInfoPfad), VerInfo::HoechstGroesse);
        if (daten)
            signatur = netz.HerunterladenInSpeicher(Netzverbindung::Adresse(VerInfoSignaturPfad), Signatur::Laenge);
    } catch (...) {
        daten.ok = false;
    }
    const QString grund = daten ? signatur.grund : daten.grund;
    QApplication::restoreOverrideCursor();
    BProof->setEnabled(true);
    QCoreApplication::processEvents();
    if (!daten || !signatur) {
        Gescheitert(grund);
        return;
    }
    // Signed by the maker, not past its validity, not older than a list
    // accepted before (a frozen or replayed list), naming no older release.
    bool gelesen = false;
    const uint hoechste = Einstellungen::wert(SchluesselSerie).toUInt(&gelesen);
    const Versionsliste::Ergebnis e =
        Versionsliste::Pruefen(daten.daten, signatur.daten, installation().schluessel,
                               QDateTime::currentSecsSinceEpoch(), gelesen ? hoechste : 0, ProgVersion);
    if (!e.ok) {
        Gescheitert(e.grund);
        return;
    }
    if (!gelesen || e.serie > hoechste) {
        // Kept at once: a run that ends without writing its settings must
        // not forget that a newer list has been seen.
        Einstellungen::setzen(SchluesselSerie, e.serie);
        Einstellungen::speichern();
    }
    VersionZeigen(e.version);
}

void TFOptionen::VersionZeigen(const QString &version)
{
    PProof->hide();
    PAkt->setText(ProgVersion);
    POnl->setText(version);
    PVersAnzeige->show();
    const bool gleich = version == ProgVersion;
    PBlau->setVisible(gleich);
    PLos->setVisible(!gleich);
    angeboteneVersion = gleich ? QString() : version;
}

// ----------------------------------------------------------------------------
// News page

void TFOptionen::BAktuellClick()
{
    if (!netz.IstOnline()) {
        Information(TextSeiteOffline);
        return;
    }
    if (!web1) {
        if (const QString grund = WebAnsicht::Verweigert(); !grund.isEmpty()) {
            Information(grund);
            return;
        }
        web1 = WebAnsicht::erzeugen(this);
        seitenFlaeche->replaceWidget(Platzhalter, web1);
        delete Platzhalter;
        Platzhalter = nullptr;
        web1->show();
    }
    web1->setProperty("frist", netz.zeiten.seite); // until the page has loaded
    web1->setProperty("url", Netzverbindung::Adresse(NeuigkeitenPfad));
}
