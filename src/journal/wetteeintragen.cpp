#include "journal/wetteeintragen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ausgaenge.h"
#include "core/fehler.h"
#include "files/einstellungen.h"
#include "hilfe_kontexte.h"
#include "journal/logic/wettbuch.h"
#include "widgets/dialoge.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"

namespace {

// Euros and cents, odds, a rate: the odds key rule (a point is the comma), Enter moves on.
QLineEdit *dezimalFeld(const QString &name, int grenze, QWidget *eltern)
{
    QLineEdit *feld = Eingabefeld(name, grenze, eltern);
    feld->setAlignment(Qt::AlignRight);
    TFeldregel::setzen(feld, TFeldregel::Regel::Quote)->enterWechseltFokus = true;
    return feld;
}

TPanel *wertPanel(const QString &name, QWidget *eltern)
{
    auto *panel = new TPanel(name, QString(), eltern);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMargin(2);
    return panel;
}

QLabel *beschriftung(const QString &text, QWidget *fuer, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setBuddy(fuer);
    return l;
}

} // namespace

TSteuer StandardSteuer()
{
    TSteuer s;
    s.profil = SteuerProfilAusSchluessel(Einstellungen::wert(QStringLiteral("Wettbuch/Steuer")).toString())
                   .value_or(TSteuerProfil::Keine);
    bool ok = false;
    const int satz = Einstellungen::wert(QStringLiteral("Wettbuch/Steuersatz"), StandardSteuersatz).toInt(&ok);
    s.satz = ok && satz >= 0 && satz < 10000 ? satz : StandardSteuersatz;
    return s;
}

void StandardSteuerSetzen(const TSteuer &steuer)
{
    Einstellungen::setzen(QStringLiteral("Wettbuch/Steuer"), SteuerProfilSchluessel(steuer.profil));
    Einstellungen::setzen(QStringLiteral("Wettbuch/Steuersatz"), steuer.satz);
}

TFWetteEintragen::TFWetteEintragen(TWettbuch &buch, const TWettFormular &formular, const TWette &basis, bool aendern,
                                   QWidget *eltern)
    : QDialog(eltern), buch(buch), vorlage(formular), basis(basis), aendern(aendern)
{
    setObjectName(QStringLiteral("FWetteEintragen"));
    setWindowTitle(aendern ? QStringLiteral("Wette ändern") : QStringLiteral("Wette eintragen"));
    setFont(Fensterschrift());

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(kopfBauen());
    if (vorlage.art == TWettArt::Planer)
        spalte->addWidget(planerBauen());
    spalte->addWidget(spieleBauen(), 1);

    auto *knoepfe = new QDialogButtonBox(this);
    BEintragen = knoepfe->addButton(aendern ? QStringLiteral("Ä&ndern") : QStringLiteral("&Eintragen"),
                                    QDialogButtonBox::AcceptRole);
    BEintragen->setObjectName(QStringLiteral("BEintragen"));
    BEintragen->setDefault(true);
    QPushButton *abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("BAbbrechen"));
    QPushButton *hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    hilfe->setObjectName(QStringLiteral("BHilfe"));
    // The box's accepted signal would close the dialog: the click checks first.
    connect(BEintragen, &QPushButton::clicked, this, [this] { Schutz([this] { BEintragenClick(); }); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeThema(IDH_WETTBUCH); });
    spalte->addWidget(knoepfe);

    KontextHilfe(this, IDH_WETTBUCH);
    SchliessenTasten(this);      // Ctrl+W and Escape
    FensterplatzVerfolgen(this); // the place of the last entry, where there is one
    zugangBenennen();
    buchmacherGewaehlt();
    steuerGewaehlt();
    einsatzAbleiten();
}

QWidget *TFWetteEintragen::kopfBauen()
{
    auto *kopf = new QWidget(this);
    auto *l = new QGridLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);

    EDatum = new QDateTimeEdit(vorlage.zeit.isValid() ? vorlage.zeit : QDateTime::currentDateTime(), kopf);
    EDatum->setObjectName(QStringLiteral("EDatum"));
    EDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    EDatum->setCalendarPopup(true);
    PArt = wertPanel(QStringLiteral("PArt"), kopf);
    PArt->setText(WettArtAnzeige(vorlage.art));
    buchmacherBauen(kopf);
    QHBoxLayout *steuer = steuerBauen(kopf);
    QHBoxLayout *einsatz = einsatzBauen(kopf);
    ENotiz = Eingabefeld(QStringLiteral("ENotiz"), 500, kopf);
    ENotiz->setText(vorlage.notiz);
    ENotiz->setCursorPosition(0);

    int r = 0;
    l->addWidget(beschriftung(QStringLiteral("&Datum und Uhrzeit"), EDatum, kopf), r, 0);
    l->addWidget(EDatum, r, 1);
    l->addWidget(new QLabel(QStringLiteral("Art"), kopf), r, 2);
    l->addWidget(PArt, r++, 3);
    l->addWidget(beschriftung(QStringLiteral("&Buchmacher"), CBBuchmacher, kopf), r, 0);
    l->addWidget(CBBuchmacher, r++, 1, 1, 3);
    l->addWidget(beschriftung(QStringLiteral("&Wettsteuer"), CBSteuer, kopf), r, 0);
    l->addLayout(steuer, r++, 1, 1, 3);
    l->addWidget(beschriftung(QStringLiteral("E&insatz"), EEinsatz, kopf), r, 0);
    l->addLayout(einsatz, r++, 1, 1, 3);
    if (vorlage.art == TWettArt::System) {
        QHBoxLayout *reihe = systemBauen(kopf);
        l->addWidget(new QLabel(QStringLiteral("System"), kopf), r, 0);
        l->addLayout(reihe, r++, 1, 1, 3);
    }
    l->addWidget(beschriftung(QStringLiteral("&Notiz"), ENotiz, kopf), r, 0);
    l->addWidget(ENotiz, r++, 1, 1, 3);
    l->setColumnStretch(1, 1);

    // A system's and a planner's stake follow from their parts.
    const bool abgeleitet = vorlage.art == TWettArt::System || vorlage.art == TWettArt::Planer;
    EEinsatz->setReadOnly(abgeleitet);
    EEinsatz->setFocusPolicy(abgeleitet ? Qt::NoFocus : Qt::StrongFocus);
    connect(EEinsatz, &QLineEdit::textChanged, this, [this] { Schutz([this] { steuerGewaehlt(); }); });
    connect(ESteuersatz, &QLineEdit::textChanged, this, [this] { Schutz([this] { steuerGewaehlt(); }); });
    return kopf;
}

// The bookmaker: the journal's names to choose, the last one used for a new bet.
void TFWetteEintragen::buchmacherBauen(QWidget *kopf)
{
    CBBuchmacher = new QComboBox(kopf);
    CBBuchmacher->setObjectName(QStringLiteral("CBBuchmacher"));
    CBBuchmacher->setEditable(true);
    CBBuchmacher->setInsertPolicy(QComboBox::NoInsert);
    CBBuchmacher->addItems(buch.buchmacher());
    QString name = vorlage.buchmacher;
    if (name.isEmpty() && !aendern)
        name = Einstellungen::wert(QStringLiteral("Wettbuch/Buchmacher")).toString();
    CBBuchmacher->setCurrentText(name);
    CBBuchmacher->lineEdit()->setMaxLength(100);
    connect(CBBuchmacher, &QComboBox::currentTextChanged, this, [this] { Schutz([this] { buchmacherGewaehlt(); }); });
}

// The tax profile and its rate in percent.
QHBoxLayout *TFWetteEintragen::steuerBauen(QWidget *kopf)
{
    CBSteuer = new QComboBox(kopf);
    CBSteuer->setObjectName(QStringLiteral("CBSteuer"));
    CBSteuer->addItems(SteuerProfilTexte());
    CBSteuer->setCurrentIndex(static_cast<int>(vorlage.steuer.profil));
    ESteuersatz = dezimalFeld(QStringLiteral("ESteuersatz"), 6, kopf);
    ESteuersatz->setText(vorlage.steuersatzText.isEmpty() ? SteuersatzText(vorlage.steuer.satz)
                                                          : vorlage.steuersatzText);
    ESteuersatz->setMaximumWidth(70);
    connect(CBSteuer, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Schutz([this] { steuerGewaehlt(); }); });
    auto *steuer = new QHBoxLayout;
    steuer->addWidget(CBSteuer, 1);
    steuer->addWidget(beschriftung(QStringLiteral("&Satz"), ESteuersatz, kopf));
    steuer->addWidget(ESteuersatz);
    steuer->addWidget(new QLabel(QStringLiteral("%"), kopf));
    return steuer;
}

// The stake and, beside it, what is paid with the tax.
QHBoxLayout *TFWetteEintragen::einsatzBauen(QWidget *kopf)
{
    EEinsatz = dezimalFeld(QStringLiteral("EEinsatz"), 14, kopf);
    EEinsatz->setText(vorlage.einsatzText);
    auto *einsatz = new QHBoxLayout;
    einsatz->addWidget(EEinsatz, 1);
    einsatz->addWidget(new QLabel(QStringLiteral("EUR"), kopf));
    PBezahlt = wertPanel(QStringLiteral("PBezahlt"), kopf);
    einsatz->addWidget(PBezahlt, 1);
    return einsatz;
}

// A system bet's systems and its stake per row.
QHBoxLayout *TFWetteEintragen::systemBauen(QWidget *kopf)
{
    EReiheneinsatz = dezimalFeld(QStringLiteral("EReiheneinsatz"), 12, kopf);
    EReiheneinsatz->setText(vorlage.reiheneinsatzText);
    connect(EReiheneinsatz, &QLineEdit::textChanged, this, [this] { Schutz([this] { einsatzAbleiten(); }); });
    PSystem = wertPanel(QStringLiteral("PSystem"), kopf);
    PSystem->setText(SystemText(SystemGeruest(vorlage)));
    auto *reihe = new QHBoxLayout;
    reihe->addWidget(PSystem, 1);
    reihe->addWidget(beschriftung(QStringLiteral("Einsatz je &Reihe"), EReiheneinsatz, kopf));
    reihe->addWidget(EReiheneinsatz);
    reihe->addWidget(new QLabel(QStringLiteral("EUR"), kopf));
    return reihe;
}

// One row per game: its text, tip, odds and (system bets) banker mark.
QWidget *TFWetteEintragen::spieleBauen()
{
    auto *gruppe =
        new QGroupBox(vorlage.art == TWettArt::Planer ? QStringLiteral("Spiel") : QStringLiteral("Spiele"), this);
    gruppe->setObjectName(QStringLiteral("GSpiele"));
    auto *aussen = new QVBoxLayout(gruppe);
    auto *rollen = new QScrollArea(gruppe);
    rollen->setWidgetResizable(true);
    rollen->setFrameStyle(QFrame::NoFrame);
    auto *innen = new QWidget;
    auto *l = new QGridLayout(innen);
    l->setContentsMargins(0, 0, 0, 0);
    const bool planer = vorlage.art == TWettArt::Planer;
    const bool system = vorlage.art == TWettArt::System;
    l->addWidget(new QLabel(QStringLiteral("Spiel (Heim - Gast)"), innen), 0, 0);
    if (!planer) {
        l->addWidget(new QLabel(QStringLiteral("Tipp"), innen), 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Quote"), innen), 0, 2);
        if (system)
            l->addWidget(new QLabel(QStringLiteral("Bank"), innen), 0, 3);
    }
    for (std::size_t i = 0; i < vorlage.spiele.size(); ++i)
        spielFelder.push_back(spielZeileBauen(l, static_cast<int>(i) + 1, vorlage.spiele[i]));
    l->setColumnStretch(0, 1);
    l->setRowStretch(static_cast<int>(vorlage.spiele.size()) + 1, 1);
    rollen->setWidget(innen);
    aussen->addWidget(rollen);
    // Up to five games without scrolling.
    const int zeilen = std::min<int>(5, static_cast<int>(vorlage.spiele.size()) + 1);
    rollen->setMinimumHeight(zeilen * (fontMetrics().height() + 14));
    return gruppe;
}

// The fields of game `r` (counted from 1) in row `r` of `l`.
TFWetteEintragen::SpielFelder TFWetteEintragen::spielZeileBauen(QGridLayout *l, int r, const TWettFormular::Spiel &s)
{
    QWidget *innen = l->parentWidget();
    SpielFelder f;
    f.text = Eingabefeld(QStringLiteral("ESpiel%1").arg(r), 200, innen);
    f.text->setText(s.text);
    f.text->setCursorPosition(0); // a long "Heim - Gast" shows its start, not its end
    l->addWidget(f.text, r, 0);
    ZugangSetzen(f.text, QStringLiteral("Spiel %1").arg(r), QStringLiteral("Heim - Gast"));
    if (vorlage.art == TWettArt::Planer)
        return f;
    f.tipp = new QComboBox(innen);
    f.tipp->setObjectName(QStringLiteral("CBTipp%1").arg(r));
    f.tipp->addItems(TippTexte());
    f.tipp->setCurrentIndex(s.tipp);
    ZugangSetzen(f.tipp, QStringLiteral("Tipp von Spiel %1").arg(r));
    f.quote = dezimalFeld(QStringLiteral("EQuote%1").arg(r), 10, innen);
    f.quote->setText(s.quoteText);
    f.quote->setMaximumWidth(80);
    ZugangSetzen(f.quote, QStringLiteral("Quote von Spiel %1").arg(r));
    l->addWidget(f.tipp, r, 1);
    l->addWidget(f.quote, r, 2);
    if (vorlage.art == TWettArt::System) {
        f.bank = new QCheckBox(innen);
        f.bank->setObjectName(QStringLiteral("cbBank%1").arg(r));
        f.bank->setChecked(s.bank);
        f.bank->setEnabled(false); // the rows were computed with these bankers
        ZugangSetzen(f.bank, QStringLiteral("Spiel %1 als Bank").arg(r));
        l->addWidget(f.bank, r, 3, Qt::AlignCenter);
    }
    return f;
}

// The planner's stakes and odds per outcome, in screen order 1, 0, 2.
QWidget *TFWetteEintragen::planerBauen()
{
    auto *gruppe = new QGroupBox(QStringLiteral("Einsätze je Ausgang"), this);
    gruppe->setObjectName(QStringLiteral("GPlaner"));
    auto *l = new QGridLayout(gruppe);
    l->addWidget(new QLabel(QStringLiteral("Ausgang"), gruppe), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Einsatz in EUR"), gruppe), 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Quote"), gruppe), 0, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        const QString a = TippText(static_cast<int>(i));
        const int r = static_cast<int>(i) + 1;
        EPlanEinsatz[i] = dezimalFeld(QStringLiteral("EPlanEinsatz%1").arg(a), 12, gruppe);
        EPlanEinsatz[i]->setText(vorlage.planerEinsaetze[i]);
        EPlanQuote[i] = dezimalFeld(QStringLiteral("EPlanQuote%1").arg(a), 10, gruppe);
        EPlanQuote[i]->setText(vorlage.planerQuoten[i]);
        ZugangSetzen(EPlanEinsatz[i], QStringLiteral("Einsatz auf %1 in EUR").arg(a));
        ZugangSetzen(EPlanQuote[i], QStringLiteral("Quote von %1").arg(a));
        connect(EPlanEinsatz[i], &QLineEdit::textChanged, this, [this] { Schutz([this] { einsatzAbleiten(); }); });
        l->addWidget(beschriftung(QStringLiteral("&%1").arg(a), EPlanEinsatz[i], gruppe), r, 0);
        l->addWidget(EPlanEinsatz[i], r, 1);
        l->addWidget(EPlanQuote[i], r, 2);
    }
    return gruppe;
}

TWettFormular TFWetteEintragen::formular() const
{
    TWettFormular f = vorlage;
    f.zeit = EDatum->dateTime();
    f.buchmacher = CBBuchmacher->currentText();
    f.steuer.profil = static_cast<TSteuerProfil>(std::max(0, CBSteuer->currentIndex()));
    f.steuersatzText = ESteuersatz->text();
    f.einsatzText = EEinsatz->text();
    f.notiz = ENotiz->text();
    if (EReiheneinsatz)
        f.reiheneinsatzText = EReiheneinsatz->text();
    for (std::size_t i = 0; i < spielFelder.size(); ++i) {
        const SpielFelder &s = spielFelder[i];
        f.spiele[i].text = s.text->text();
        if (s.tipp)
            f.spiele[i].tipp = s.tipp->currentIndex();
        if (s.quote)
            f.spiele[i].quoteText = s.quote->text();
    }
    if (f.art == TWettArt::Planer)
        for (std::size_t i = 0; i < 3; ++i) {
            f.planerEinsaetze[i] = EPlanEinsatz[i]->text();
            f.planerQuoten[i] = EPlanQuote[i]->text();
        }
    return f;
}

// A known bookmaker brings the tax profile it was last used with; a system
// bet keeps the one its window computed with.
void TFWetteEintragen::buchmacherGewaehlt()
{
    if (vorlage.art == TWettArt::System || aendern)
        return;
    const std::optional<TSteuer> s = buch.buchmacherSteuer(CBBuchmacher->currentText().trimmed());
    if (!s)
        return;
    CBSteuer->setCurrentIndex(static_cast<int>(s->profil));
    ESteuersatz->setText(SteuersatzText(s->satz));
}

// The rate counts only with a profile; what the bettor pays follows it.
void TFWetteEintragen::steuerGewaehlt()
{
    const auto profil = static_cast<TSteuerProfil>(std::max(0, CBSteuer->currentIndex()));
    ESteuersatz->setEnabled(profil != TSteuerProfil::Keine);
    const std::optional<std::int64_t> einsatz = CentAusText(EEinsatz->text().trimmed());
    const std::optional<int> satz = SteuersatzAusText(ESteuersatz->text().trimmed());
    if (!einsatz || (profil != TSteuerProfil::Keine && !satz)) {
        PBezahlt->clear();
        return;
    }
    const TSteuerEinsatz t = SteuerAufEinsatz(TSteuer{profil, satz.value_or(StandardSteuersatz)}, *einsatz);
    PBezahlt->setText(QStringLiteral("bezahlt %1 EUR").arg(CentText(t.bezahlt)));
}

void TFWetteEintragen::einsatzAbleiten()
{
    if (vorlage.art != TWettArt::System && vorlage.art != TWettArt::Planer)
        return;
    EEinsatz->setText(AbgeleiteterEinsatz(formular()));
}

void TFWetteEintragen::BEintragenClick()
{
    const TFormularLesung l = WetteAusFormular(formular(), basis);
    if (!l.fehler.isEmpty()) {
        Dialoge::zeige(Dialoge::Typ::Fehler, l.fehler + QStringLiteral(" Die Wette ist nicht eingetragen."));
        return;
    }
    if (aendern && Dialoge::zeige(Dialoge::Typ::Bestaetigung, QStringLiteral("Soll die Wette geändert werden?"),
                                  Dialoge::Ja | Dialoge::Nein) != Dialoge::Ja)
        return;
    try {
        if (aendern) {
            buch.aendern(l.wette);
            gespeichert = l.wette.id;
        } else {
            gespeichert = buch.eintragen(l.wette);
        }
    } catch (const EFehler &e) {
        // The store kept its last committed state; the fields stay as typed.
        Dialoge::zeige(Dialoge::Typ::Fehler, QStringLiteral("Die Wette konnte nicht gespeichert werden. Die Eingaben "
                                                            "bleiben stehen.\n\n") +
                                                 e.text());
        return;
    }
    if (!l.wette.buchmacher.isEmpty())
        Einstellungen::setzen(QStringLiteral("Wettbuch/Buchmacher"), l.wette.buchmacher);
    emit eingetragen(gespeichert);
    accept();
}

void TFWetteEintragen::zugangBenennen()
{
    ZugangBenennen(this,
                   {{"EDatum", QStringLiteral("Datum und Uhrzeit der Wette"), {}},
                    {"CBBuchmacher", QStringLiteral("Buchmacher"),
                     QStringLiteral("Ein bekannter Buchmacher bringt sein Steuerprofil mit")},
                    {"CBSteuer", QStringLiteral("Wettsteuer"), QStringLiteral("Wie die Wettsteuer berechnet wird")},
                    {"ESteuersatz", QStringLiteral("Steuersatz in Prozent"), {}},
                    {"EEinsatz", QStringLiteral("Einsatz in EUR"), QStringLiteral("Euro und Cent, mit Komma")},
                    {"PBezahlt", QStringLiteral("Bezahlt"), QStringLiteral("Was die Wette mit der Wettsteuer kostet")},
                    {"PArt", QStringLiteral("Art der Wette"), {}},
                    {"ENotiz", QStringLiteral("Notiz"), {}}});
    if (EReiheneinsatz) // a system bet's fields only
        ZugangBenennen(this, {{"EReiheneinsatz", QStringLiteral("Einsatz je Reihe in EUR"), {}},
                              {"PSystem", QStringLiteral("System"), {}}});
}
